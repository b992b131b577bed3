/*
 * Drives a page-turning book with three state objects over one widget. Pointer events go to the
 * current state: Idle starts a drag, the drag state turns pages with the pointer, and the turning
 * state animates the rest. NextPage or PreviousPage then moves currPage and NowEntityPage together
 * and returns to Idle. Leaving Idle runs RefreshEntityPage, so each drag begins with the page
 * objects holding the right content.
 */
#include "game/ui/page_turn_reuse.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {

// C++ keeps the sign of the dividend in %, so count is added and the remainder taken again:
// Wrap(-1, 3) goes -1, 2, 2. A count of zero or less gives 0.
int Wrap(int value, int count) { return count > 0 ? ((value % count) + count) % count : 0; }

}  // namespace

// ---- states -------------------------------------------------------------------------------------

PageTurnReuseIdle::PageTurnReuseIdle(PageTurnReuse* owner) : aPageTurnState(owner) {
  owner->PageNowState = ePageNowState::Idle;
}

void PageTurnReuseIdle::StateStart() {
  pageTurnReuse->OnDownX = PageTurnReuse::DEFAULT_X;
  pageTurnReuse->OnUpX = PageTurnReuse::DEFAULT_X;
}

// A finished turn only moves the indices; the page object that left the view gets its new content
// here, when the next drag starts.
void PageTurnReuseIdle::StateEnd() { pageTurnReuse->RefreshEntityPage(); }

void PageTurnReuseIdle::StateBeginDrag(engine::PointerEventData& e) {
  pageTurnReuse->OnDownX = e.position.x;
  pageTurnReuse->SetState(ePageNowState::DragPage);
}

PageTurnReuseDragPage::PageTurnReuseDragPage(PageTurnReuse* owner, eNextPageDirect direct)
    : aPageTurnState(owner), NextPageDirect(direct) {
  owner->PageNowState = ePageNowState::DragPage;
}

void PageTurnReuseDragPage::StateDrag(engine::PointerEventData& e) {
  PageTurnReuse* p = pageTurnReuse;
  const float x = e.position.x;
  // With a limit of 200, a 50 pixel drag gives 0.25, so 22.5 degrees: the current page stands at
  // 22.5, or the previous one comes down from 90 to 67.5. A zero limit with no movement is 0/0,
  // which the next line leaves out.
  const float rate = std::clamp(std::fabs(x - p->OnDownX) / p->LimitTotalX(), 0.f, 1.f);
  if (std::isnan(rate)) return;
  const float angle = rate * 90.f;
  // Towards the next page: left of the start for a left spine, right of it for a right spine.
  const bool towardsNext =
      NextPageDirect == eNextPageDirect::Left ? x <= p->OnDownX : x >= p->OnDownX;
  if (towardsNext && p->HasNextPage()) {
    p->SetPageAngle(p->NowEntityPage, angle);
    if (p->NowEntityPage > 0) p->SetPageAngle(p->PrevEntityIdx(), PageTurnReuse::UPRIGHT);
  } else if (!towardsNext && p->HasPrevPage()) {
    p->SetPageAngle(p->PrevEntityIdx(), 90.f - angle);
    if (NextPageDirect == eNextPageDirect::Right && p->HasNextPage())
      p->SetPageAngle(p->NowEntityPage, 0);
  }
}

void PageTurnReuseDragPage::StateEndDrag(engine::PointerEventData& e) {
  pageTurnReuse->OnUpX = e.position.x;
  // Touch no member after this call. If there is no page to turn to, the turning state goes
  // straight back to Idle, and that second change destroys this object while it is still on the
  // call stack.
  pageTurnReuse->SetState(ePageNowState::Turnning);
}

PageTurnReuseTurning::PageTurnReuseTurning(PageTurnReuse* owner, eNextPageDirect direct)
    : aPageTurnState(owner), NextPageDirect(direct) {
  owner->PageNowState = ePageNowState::Turnning;
}

// Only the direction from press to release picks the page, not the distance; equal positions count
// as next. The turn starts from the angle the drag left, so a page released at 22.5 degrees runs
// from there to 90. With no page on that side the state returns to Idle at once.
void PageTurnReuseTurning::StateStart() {
  PageTurnReuse* p = pageTurnReuse;
  const bool left = NextPageDirect == eNextPageDirect::Left;
  const bool next = left ? p->OnDownX >= p->OnUpX : p->OnDownX <= p->OnUpX;
  // The tween's callbacks hold the widget weakly and do nothing once it is gone.
  engine::Weak<PageTurnReuse> owner(p);
  auto turn = [&](int index, float to, void (PageTurnReuse::*done)()) {
    turn_ = engine::Tweens::Float(
                p->PageAngle(index), to, TURN_SECONDS,
                [owner, index](float v) {
                  if (PageTurnReuse* q = owner.Get()) q->SetPageAngle(index, v);
                },
                p)
                .OnComplete([owner, done] {
                  if (PageTurnReuse* q = owner.Get()) (q->*done)();
                });
  };
  if (next && p->HasNextPage())
    turn(p->NowEntityPage, PageTurnReuse::UPRIGHT, &PageTurnReuse::NextPage);
  else if (!next && p->HasPrevPage())
    turn(p->PrevEntityIdx(), 0, &PageTurnReuse::PreviousPage);
  else
    p->SetState(ePageNowState::Idle);
}

void PageTurnState::SetState(std::unique_ptr<aPageTurnState> state) {
  // Moving the old state out first leaves Current() null during its StateEnd. It also drops the
  // state retired before it, so only one earlier state stays alive.
  retired_ = std::move(state_);
  if (retired_) retired_->StateEnd();
  state_ = std::move(state);
  if (state_) state_->StateStart();
}

// ---- the widget ---------------------------------------------------------------------------------

void PageTurnReuse::Awake() {
  if (!PageRoot) PageRoot = node();
  SetState(ePageNowState::Idle);
}

// Ending the state kills a turn still running. Current() is null from here on, which the pointer
// handlers check.
void PageTurnReuse::OnDestroy() { pageTurnStateContext.SetState(nullptr); }

void PageTurnReuse::Initialize(int totalPageNum, const engine::TemplatePtr& pageTemplate) {
  if (!pageTemplate) {
    engine::Log::Error("PageTurnReuse: no page template");
    return;
  }
  Initialize(totalPageNum, [pageTemplate] { return pageTemplate->Build(); });
}

// Pages are only created and bound here; their recalls first run at the next RefreshEntityPage. If
// a page fails, the ones made before it stay.
void PageTurnReuse::Initialize(int totalPageNum, const PageFactory& pageTemplate) {
  numOfContentPages = std::max(totalPageNum, 0);
  if (!PageRoot) PageRoot = node();
  for (int i = 0; i < std::min(numOfContentPages, MAX_ENTITYPAGE_COUNT); ++i) {
    std::unique_ptr<engine::Node> made = pageTemplate ? pageTemplate() : nullptr;
    if (!made) {
      engine::Log::Error("PageTurnReuse: the page template made nothing");
      return;
    }
    made->SetName(fmt::format("Page {0}", i));
    engine::Node* page = PageRoot->AddChild(std::move(made));
    auto* rect = page->GetComponent<engine::RectTransform>();
    iPage* content = nullptr;
    for (const auto& c : page->Components())
      if ((content = dynamic_cast<iPage*>(c.get()))) break;
    if (!rect || !content) {
      engine::Log::Error(
          fmt::format("PageTurnReuse: {0} has no rectangle or page content", page->Name()));
      page->Destroy();
      return;
    }
    content->Initialize(totalPageNum);
    // The raw content pointer relies on SetEntityPage, which calls the recall only while it finds
    // this page's rectangle alive.
    AddPage(rect, [content](int contentPage) { content->Refresh(contentPage); });
  }
}

void PageTurnReuse::AddPage(engine::RectTransform* page, Recall recall) {
  AddPage(page);
  kvp.emplace_back(page, std::move(recall));
}

void PageTurnReuse::AddPage(engine::RectTransform* page) {
  if (!page) return;
  if (!PageRoot) PageRoot = node();
  pageObjects.emplace_back(page);
  // Kept parallel to pageObjects: the same index must name the same page in both.
  angles_.push_back(0);
  engine::Node* n = page->node();
  if (n->Parent() != PageRoot) n->SetParent(PageRoot, /*worldPositionStays=*/false);
  // The pivot moves to the spine edge, so shrinking the width folds the page towards it. Half a
  // width of offset makes up for that: a 600 wide page with a left spine goes to x -300 and still
  // spans -300 to 300. Its earlier x is dropped.
  const float width = page->Width();
  const engine::Vec2 at = page->AnchoredPosition();
  if (NextPageDirect == eNextPageDirect::Right) {
    page->pivot = {1, 0.5f};
    page->SetAnchoredPosition({width * 0.5f, at.y});
  } else {
    page->pivot = {0, 0.5f};
    page->SetAnchoredPosition({width * -0.5f, at.y});
  }
  // Each new page goes beneath the earlier ones, leaving the first added on top.
  n->SetAsFirstSibling();
}

void PageTurnReuse::SetState(ePageNowState state) {
  switch (state) {
    case ePageNowState::Idle:
      pageTurnStateContext.SetState(std::make_unique<PageTurnReuseIdle>(this));
      break;
    case ePageNowState::DragPage:
      pageTurnStateContext.SetState(std::make_unique<PageTurnReuseDragPage>(this, NextPageDirect));
      break;
    case ePageNowState::Turnning:
      pageTurnStateContext.SetState(std::make_unique<PageTurnReuseTurning>(this, NextPageDirect));
      break;
  }
}

// The indices are set before SetState because leaving Idle already refreshes from them. Restarting
// at object 0 works as the refresh gives the objects their content anew.
void PageTurnReuse::TurnToPage(int num) {
  if (num == currPage) return;
  currPage = num;
  NowEntityPage = 0;
  SetState(ePageNowState::Idle);
  // Shown at once, also when a drag or a turn was cut short.
  RefreshEntityPage();
}

void PageTurnReuse::PreviousPage() {
  --currPage;
  NowEntityPage = Wrap(NowEntityPage - 1, PageCount());
  SetState(ePageNowState::Idle);
}

// Does not check the range itself; the turning state asks HasNextPage first. The object index
// cycles while the content page counts on: with three objects 0, 1, 2, 0.
void PageTurnReuse::NextPage() {
  ++currPage;
  NowEntityPage = Wrap(NowEntityPage + 1, PageCount());
  SetState(ePageNowState::Idle);
}

// Only Idle reacts to this, so a drag begun during a turn is ignored.
void PageTurnReuse::OnBeginDrag(engine::PointerEventData& e) {
  if (aPageTurnState* s = pageTurnStateContext.Current()) s->StateBeginDrag(e);
}

void PageTurnReuse::OnDrag(engine::PointerEventData& e) {
  if (aPageTurnState* s = pageTurnStateContext.Current()) s->StateDrag(e);
}

void PageTurnReuse::OnEndDrag(engine::PointerEventData& e) {
  if (aPageTurnState* s = pageTurnStateContext.Current()) s->StateEndDrag(e);
}

int PageTurnReuse::NumEntityPages() const {
  return std::min(numOfContentPages, MAX_ENTITYPAGE_COUNT);
}

int PageTurnReuse::PrevContentPage() const { return Wrap(currPage - 1, numOfContentPages); }
int PageTurnReuse::NextContentPage() const { return Wrap(currPage + 1, numOfContentPages); }
int PageTurnReuse::PrevEntityIdx() const { return Wrap(NowEntityPage - 1, PageCount()); }
int PageTurnReuse::NextEntityIdx() const { return Wrap(NowEntityPage + 1, PageCount()); }

engine::RectTransform* PageTurnReuse::Page(int index) const {
  return index >= 0 && index < PageCount() ? pageObjects[index].Get() : nullptr;
}

float PageTurnReuse::PageAngle(int index) const {
  return index >= 0 && index < PageCount() ? angles_[index] : 0;
}

void PageTurnReuse::SetPageAngle(int index, float degrees) {
  engine::RectTransform* page = Page(index);
  if (!page) return;
  angles_[index] = degrees;
  const engine::Vec3 s = page->node()->LocalScale();
  // The x scale is overwritten, not multiplied: at 60 degrees the page is drawn at half its width.
  page->node()->SetLocalScale({std::cos(degrees * engine::kDegToRad), s.y, s.z});
}

void PageTurnReuse::RefreshEntityPage() {
  switch (PageCount()) {
    case 0:
      return;
    case 1:
      SetEntityPage(NowEntityPage, 0, currPage);
      return;
    case 2:
      // With two objects both neighbours are the same one, so it takes a single role: next page
      // beneath when object 0 is current, previous page edge-on when object 1 is.
      if (NowEntityPage == 0) {
        SetEntityPage(NextEntityIdx(), 0, NextContentPage());
        SetEntityPage(NowEntityPage, 0, currPage);
      } else {
        SetEntityPage(NowEntityPage, 0, currPage);
        SetEntityPage(PrevEntityIdx(), UPRIGHT, PrevContentPage());
      }
      return;
    default:
      // Each call puts its page on top, so the order stacks next, current, previous. At content
      // page 4 with object 1 current, object 2 shows 5, object 1 shows 4 and object 0 shows 3,
      // edge-on.
      SetEntityPage(NextEntityIdx(), 0, NextContentPage());
      SetEntityPage(NowEntityPage, 0, currPage);
      SetEntityPage(PrevEntityIdx(), UPRIGHT, PrevContentPage());
      return;
  }
}

void PageTurnReuse::SetEntityPage(int index, float rotation, int contentPage) {
  engine::RectTransform* page = Page(index);
  if (!page) return;
  page->node()->SetAsLastSibling();
  SetPageAngle(index, rotation);
  for (auto& [object, recall] : kvp)
    if (object.Get() == page && recall) recall(contentPage);
}

}  // namespace game
