// PageTurnReuse: a page-turning widget. It shows a book of any number of content pages with at
// most three page objects, reused as the pages advance: a drag sideways turns the current page
// about its spine (a full turn is limitTotalX pixels of drag), and on release the page either
// completes the turn or falls back. Each page object's content is an iPage that is told which
// content page to show.
//
// The page turn about the vertical axis is drawn as the page's width shrinking with the cosine
// of its angle (90 degrees: the page seen edge-on).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/template_registry.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/input/pointer_event.h"
#include "engine/tween/tween.h"

namespace engine {
class Node;
class RectTransform;
}  // namespace engine

namespace game {

// Which way a page turns to the next one: Left folds the page towards a spine on the left (drag
// leftwards for the next page), Right towards a spine on the right.
enum class eNextPageDirect { Left = 0, Right = 1 };
enum class ePageNowState { Idle = 0, DragPage = 1, Turnning = 2 };

// The content of a page object.
class iPage {
 public:
  virtual ~iPage() = default;
  virtual void Initialize(int totalPage) = 0;
  virtual void Refresh(int contentPageNum) = 0;
};

class PageTurnReuse;

class aPageTurnState {
 public:
  explicit aPageTurnState(PageTurnReuse* owner) : pageTurnReuse(owner) {}
  virtual ~aPageTurnState() = default;
  virtual void StateStart() = 0;
  virtual void StateEnd() = 0;
  virtual void StateBeginDrag(engine::PointerEventData&) {}
  virtual void StateDrag(engine::PointerEventData&) {}
  virtual void StateEndDrag(engine::PointerEventData&) {}

 protected:
  PageTurnReuse* pageTurnReuse;
};

class PageTurnReuseIdle : public aPageTurnState {
 public:
  explicit PageTurnReuseIdle(PageTurnReuse* owner);
  void StateStart() override;
  void StateEnd() override;
  void StateBeginDrag(engine::PointerEventData& e) override;
};

class PageTurnReuseDragPage : public aPageTurnState {
 public:
  PageTurnReuseDragPage(PageTurnReuse* owner, eNextPageDirect direct);
  void StateStart() override {}
  void StateEnd() override {}
  void StateDrag(engine::PointerEventData& e) override;
  void StateEndDrag(engine::PointerEventData& e) override;

  eNextPageDirect NextPageDirect;
};

class PageTurnReuseTurning : public aPageTurnState {
 public:
  static constexpr float TURN_SECONDS = 0.25f;

  PageTurnReuseTurning(PageTurnReuse* owner, eNextPageDirect direct);
  void StateStart() override;
  // A turn cut short (the page set from code) stops where it is.
  void StateEnd() override { turn_.Kill(); }

  eNextPageDirect NextPageDirect;

 private:
  engine::Tween turn_;
};

// The context: changing state ends the old state object and starts a new one.
class PageTurnState {
 public:
  void SetState(std::unique_ptr<aPageTurnState> state);
  aPageTurnState* Current() const { return state_.get(); }

 private:
  std::unique_ptr<aPageTurnState> state_;
  // The state just left, kept until the next change: a state may change the state from its
  // own StateStart or from a callback it started.
  std::unique_ptr<aPageTurnState> retired_;
};

class PageTurnReuse : public engine::Component,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
 public:
  using Recall = std::function<void(int contentPage)>;
  using PageFactory = std::function<std::unique_ptr<engine::Node>()>;

  static constexpr int MAX_ENTITYPAGE_COUNT = 3;
  static constexpr float DEFAULT_X = -100000000.f;
  // A page turned edge-on (degrees about the vertical axis).
  static constexpr float UPRIGHT = 90;

  // Pixels of horizontal drag for a whole page turn.
  float limitTotalX = 200;
  float LimitTotalX() const { return limitTotalX; }
  // Where the page objects hang (this node when not set).
  engine::Node* PageRoot = nullptr;
  eNextPageDirect NextPageDirect = eNextPageDirect::Left;
  // The page object showing the current page.
  int NowEntityPage = 0;
  std::vector<engine::Weak<engine::RectTransform>> pageObjects;
  std::vector<std::pair<engine::Weak<engine::RectTransform>, Recall>> kvp;
  ePageNowState PageNowState = ePageNowState::Idle;
  float OnDownX = DEFAULT_X;
  float OnUpX = DEFAULT_X;
  PageTurnState pageTurnStateContext;
  int numOfContentPages = 0;
  int currPage = 0;

  // Starts idle.
  void Awake() override;
  void OnDestroy() override;

  // Makes min(totalPageNum, 3) page objects "Page {i}" from the factory (or template), each with
  // its iPage initialised and bound as the page's recall. Nothing for totalPageNum <= 0.
  void Initialize(int totalPageNum, const PageFactory& pageTemplate);
  void Initialize(int totalPageNum, const engine::TemplatePtr& pageTemplate);
  void AddPage(engine::RectTransform* page, Recall recall);
  void AddPage(engine::RectTransform* page);

  void SetState(ePageNowState state);
  void TurnToPage(int num);
  void PreviousPage();
  void NextPage();

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  // ---- derived values ----
  int NumEntityPages() const;
  bool HasNextPage() const { return currPage < numOfContentPages - 1; }
  bool HasPrevPage() const { return currPage > 0; }
  int PrevContentPage() const;
  int NextContentPage() const;
  int PrevEntityIdx() const;
  int NextEntityIdx() const;

  // ---- page objects ----
  int PageCount() const { return static_cast<int>(pageObjects.size()); }
  engine::RectTransform* Page(int index) const;
  // The page object's turn about the vertical axis, in degrees (0 upright, 90 edge-on).
  float PageAngle(int index) const;
  void SetPageAngle(int index, float degrees);
  // Shows the page objects for the current page (before a drag starts).
  void RefreshEntityPage();
  // Puts the page object on top, turns it to `rotation` and has it show `contentPage`.
  void SetEntityPage(int index, float rotation, int contentPage);

 private:
  std::vector<float> angles_;
};

}  // namespace game
