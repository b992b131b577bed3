/*
 * Runs the local advert provider on simulated time and checks which events it raises and when. An
 * ad goes from Load through the delay to loaded or failedToLoad, then from Show to opening, a
 * reward if the countdown runs out, and closed. Recorder notes the events on the ad's side and
 * FakeCard the calls on the card's side, so the order of each can be compared as a list of
 * strings. Times are picked just short of and just past a limit, to pin down when a change
 * happens.
 */
#include "engine/device/local_ad_provider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/support/test_app.h"

using namespace engine;
using testing_support::TestApp;

namespace {

// Records what the network raised, in order.
struct Recorder {
  std::vector<std::string> seen;
  // The handlers hold a pointer to this Recorder, so it must live as long as the ad can still
  // raise events.
  void Attach(IAd& ad) {
    ad.events.loaded = [this] { seen.push_back("loaded"); };
    ad.events.failedToLoad = [this](const std::string& m) { seen.push_back("failedToLoad:" + m); };
    ad.events.opening = [this] { seen.push_back("opening"); };
    ad.events.failedToShow = [this](const std::string&) { seen.push_back("failedToShow"); };
    ad.events.userEarnedReward = [this] { seen.push_back("reward"); };
    ad.events.closed = [this] { seen.push_back("closed"); };
  }
  // Matches the start of an entry, so "failedToLoad:" is found whatever message follows it.
  bool Has(const std::string& what) const {
    for (auto& s : seen)
      if (s.rfind(what, 0) == 0) return true;
    return false;
  }
};

// The log belongs to the test and must outlive the card. The close function received in Open is
// kept so that a test can call it as the card's own button would.
struct FakeCard : IAdCardPresenter {
  std::vector<std::string>* log;
  std::function<void()> close;
  explicit FakeCard(std::vector<std::string>* l) : log(l) {}
  void Open(AdKind, double seconds, std::function<void()> c) override {
    log->push_back("open " + std::to_string(static_cast<int>(seconds)));
    close = std::move(c);
  }
  // Ticks before the end are left out of the log; an expected list with a single "watched"
  // therefore also shows that the provider reports it once.
  void Tick(double, bool watched) override {
    if (watched) log->push_back("watched");
  }
  void Close() override { log->push_back("close"); }
  void SetBannerVisible(bool visible) override { log->push_back(visible ? "banner" : "nobanner"); }
};

// Short times for the tests: a load settles after 0.5 s, a rewarded ad runs 2 s and an
// interstitial 1 s.
LocalAdSettings Quick() {
  LocalAdSettings s;
  s.loadDelaySeconds = 0.5;
  s.rewardedSeconds = 2.0;
  s.interstitialSeconds = 1.0;
  return s;
}

}  // namespace

TEST(LocalAdProvider, LoadsAfterTheDelayInEachMode) {
  struct Case {
    LocalAdMode mode;
    const char* expected;  // the one event after the delay, or "" for none
  };
  for (Case c : {Case{LocalAdMode::Fill, "loaded"}, Case{LocalAdMode::Fail, "failedToLoad:"},
                 Case{LocalAdMode::Never, ""}}) {
    TestApp t(0.05);
    LocalAdSettings s = Quick();
    s.mode = c.mode;
    LocalAdProvider provider(s);
    auto ad = provider.CreateRewarded("unit");
    Recorder r;
    r.Attach(*ad);
    ad->Load();
    // 0.45 s is still short of the 0.5 s delay; the next 0.1 s brings the total to 0.55 s and
    // passes it.
    t.RunSeconds(0.45);
    EXPECT_TRUE(r.seen.empty());
    t.RunSeconds(0.1);
    // Tests the first character, which is the terminating zero for "", so the Never case skips the
    // check for one event.
    if (*c.expected) {
      ASSERT_EQ(r.seen.size(), 1u);
      EXPECT_TRUE(r.Has(c.expected)) << r.seen[0];
    }
    // A long wait shows that a result is not raised twice and that Never stays silent.
    t.RunSeconds(60);
    EXPECT_EQ(r.seen.size(), *c.expected ? 1u : 0u);
    EXPECT_EQ(ad->IsLoaded(), c.mode == LocalAdMode::Fill);
  }
}

TEST(LocalAdProvider, FillRateFailsSomeLoadsRepeatablyForASeed) {
  auto run = [](uint64_t seed) {
    TestApp t(0.1);
    LocalAdSettings s = Quick();
    s.fillRate = 0.5;
    s.seed = seed;
    LocalAdProvider provider(s);
    std::string pattern;
    for (int i = 0; i < 40; ++i) {
      // A fresh ad each round, with 0.6 s to pass the 0.5 s delay, adds one digit per load, hence
      // the 40 characters checked below.
      auto ad = provider.CreateInterstitial("unit");
      ad->events.failedToLoad = [&](const std::string&) { pattern += '0'; };
      ad->events.loaded = [&] { pattern += '1'; };
      ad->Load();
      t.RunSeconds(0.6);
    }
    return pattern;
  };
  std::string a = run(7);
  ASSERT_EQ(a.size(), 40u);
  EXPECT_NE(a.find('0'), std::string::npos);
  EXPECT_NE(a.find('1'), std::string::npos);
  // A new provider with the same seed must repeat the whole pattern, not just the same number of
  // failures.
  EXPECT_EQ(a, run(7));
}

TEST(LocalAdProvider, RewardOnlyWhenTheCountdownRunsOut) {
  TestApp t(0.05);
  // Declared before the provider, so it is destroyed after the card that writes to it.
  std::vector<std::string> cardLog;
  LocalAdProvider provider(Quick());
  provider.SetCardPresenter(std::make_unique<FakeCard>(&cardLog));
  auto ad = provider.CreateRewarded("unit");
  Recorder r;
  r.Attach(*ad);
  ad->Load();
  t.RunSeconds(0.6);
  ad->Show();
  EXPECT_EQ(r.seen, (std::vector<std::string>{"loaded", "opening"}));
  EXPECT_TRUE(provider.IsShowing());
  EXPECT_FALSE(ad->IsLoaded());  // used up
  // 1.9 s of the 2 s countdown pays nothing yet; 0.15 s more makes 2.05 s and earns the reward.
  t.RunSeconds(1.9);
  EXPECT_FALSE(r.Has("reward"));
  EXPECT_GT(provider.SecondsLeft(), 0.0);
  t.RunSeconds(0.15);
  EXPECT_TRUE(r.Has("reward"));
  EXPECT_TRUE(provider.IsWatched());
  EXPECT_TRUE(provider.IsShowing());  // a person still presses close
  // Waiting on after the reward must not pay again, as the full event list below shows.
  t.RunSeconds(5);
  provider.CloseShowing();
  EXPECT_EQ(r.seen, (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));
  EXPECT_EQ(cardLog, (std::vector<std::string>{"open 2", "watched", "close"}));
  EXPECT_FALSE(provider.IsShowing());
}

TEST(LocalAdProvider, ClosingEarlyPaysNothingAndTheCardButtonCloses) {
  TestApp t(0.05);
  std::vector<std::string> cardLog;
  auto card = std::make_unique<FakeCard>(&cardLog);
  FakeCard* cardView = card.get();
  LocalAdProvider provider(Quick());
  provider.SetCardPresenter(std::move(card));
  auto ad = provider.CreateRewarded("unit");
  Recorder r;
  r.Attach(*ad);
  ad->Load();
  t.RunSeconds(0.6);
  ad->Show();
  t.RunSeconds(1.0);
  // Closes through the function handed to the card, not through CloseShowing, halfway into the 2 s
  // countdown. The 5 s that follow would bring out a reward if the countdown kept running after
  // the close.
  cardView->close();
  t.RunSeconds(5);
  EXPECT_EQ(r.seen, (std::vector<std::string>{"loaded", "opening", "closed"}));
  // Shown once: a second show fails.
  ad->Show();
  EXPECT_TRUE(r.Has("failedToShow"));
}

TEST(LocalAdProvider, ShowFailsWhenNotLoadedOrAnotherIsShowing) {
  TestApp t(0.05);
  LocalAdProvider provider(Quick());
  auto first = provider.CreateInterstitial("a");
  auto second = provider.CreateRewarded("b");
  Recorder r1, r2;
  r1.Attach(*first);
  r2.Attach(*second);
  // Shown before any load: the only event is the failure, with no opening before it.
  second->Show();
  EXPECT_EQ(r2.seen, (std::vector<std::string>{"failedToShow"}));
  first->Load();
  second->Load();
  t.RunSeconds(0.6);
  first->Show();
  // The first ad is still on screen, so this show fails although the second one is loaded.
  second->Show();
  EXPECT_TRUE(r1.Has("opening"));
  EXPECT_EQ(r2.seen, (std::vector<std::string>{"failedToShow", "loaded", "failedToShow"}));
  EXPECT_TRUE(second->IsLoaded());  // not used up by a failed show
}

TEST(LocalAdProvider, AutomatedPlayerClosesTheFrameAfterTheReward) {
  TestApp t(0.05);
  LocalAdSettings s = Quick();
  s.closeWhenWatched = true;
  LocalAdProvider provider(s);
  auto ad = provider.CreateRewarded("unit");
  Recorder r;
  r.Attach(*ad);
  int64_t rewardFrame = -1, closeFrame = -1;
  // Replaces two of the handlers set by Attach, so from here the Recorder no longer hears the
  // reward or the close.
  ad->events.userEarnedReward = [&] { rewardFrame = Time::FrameCount(); };
  ad->events.closed = [&] { closeFrame = Time::FrameCount(); };
  ad->Load();
  t.RunSeconds(0.6);
  ad->Show();
  t.RunSeconds(2.2);
  // Without this check, an ad that never paid would leave -1 here and make the frame comparison
  // below meaningless.
  ASSERT_GT(rewardFrame, 0);
  EXPECT_EQ(closeFrame, rewardFrame + 1);
}

TEST(LocalAdProvider, DroppedAdvertRaisesNothing) {
  TestApp t(0.05);
  LocalAdProvider provider(Quick());
  bool raised = false;
  {
    auto ad = provider.CreateRewarded("unit");
    ad->events.loaded = [&] { raised = true; };
    // The ad is destroyed at the end of this block with its load still waiting; the 2 s below run
    // well past the 0.5 s delay.
    ad->Load();
  }
  t.RunSeconds(2);
  EXPECT_FALSE(raised);
}

TEST(LocalAdSettings, ReadsGoodValuesAndKeepsDefaultsForBadOnes) {
  LogCapture log;
  LocalAdSettings s;
  // Mixes good and bad values in one object to show that a bad one does not stop the others.
  // FillRate 1.5 ends as 1.0 and the text in RewardedSeconds leaves 15, each with a warning, while
  // the values after them are still taken.
  s.Apply(nlohmann::ordered_json::parse(
      R"({"LoadDelaySeconds": 3, "FillRate": 1.5, "RewardedSeconds": "long",
          "InterstitialSeconds": 4, "CloseWhenWatched": true, "Seed": 9})"));
  EXPECT_EQ(s.loadDelaySeconds, 3);
  EXPECT_EQ(s.fillRate, 1.0);
  EXPECT_EQ(s.rewardedSeconds, 15.0);
  EXPECT_EQ(s.interstitialSeconds, 4);
  EXPECT_TRUE(s.closeWhenWatched);
  EXPECT_EQ(s.seed, 9u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "FillRate"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "RewardedSeconds"));

  LocalAdMode mode = LocalAdMode::Fill;
  EXPECT_TRUE(LocalAdSettings::ParseMode("never", mode));
  EXPECT_EQ(mode, LocalAdMode::Never);
  EXPECT_TRUE(LocalAdSettings::ParseMode("fail", mode));
  EXPECT_EQ(mode, LocalAdMode::Fail);
  // An unknown word returns false and leaves mode alone, so it still holds Fail from the call
  // before.
  EXPECT_FALSE(LocalAdSettings::ParseMode("sometimes", mode));
  EXPECT_EQ(mode, LocalAdMode::Fail);
}
