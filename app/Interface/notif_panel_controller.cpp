/*
 * Joins the presenter, which holds the state, to the bar's windows: the bar itself, its shadow and
 * the find panel. Gestures from the input view go to the presenter as intents, and its published
 * state comes back through subscribe() as layout passes, press windows and the find field. A
 * lifted bar is the exception: its frames are set here directly from where it was lifted. The open
 * zone and the laid out pile are kept here and lent by reference to the helpers. connect() has to
 * be called once before the menu can be shown.
 */
#include "app/Interface/notif_panel_controller.h"

#include "app/Interface/notif_panel_geometry.h"
#include "app/Interface/picture_warmer.h"
#include "base/check.h"
#include "base/overloaded.h"
#include "base/main_thread.h"

namespace tavilune::app {
namespace {

// What a layout pass follows of the presenter's state.
struct BarShown {
  kit::NotifLayout layout;
  bool isShown = false;
  // removeDuplicates compares with this, so a change of the state that leaves the layout and
  // isShown equal schedules no layout pass.
  friend bool operator==(const BarShown&, const BarShown&) = default;
};

// One flag decides both mouse and keyboard. The bar and its shadow are made with false, so clicks
// pass through them and the press windows take the presses instead; the find panel is made with
// true.
platform::PanelStyle panelStyle(bool takesPresses) {
  platform::PanelStyle style;
  style.ignoresMouseEvents = !takesPresses;
  style.canBecomeKey = takesPresses;
  return style;
}

}  // namespace

NotifPanelController::NotifPanelController(Needs needs)
    : needs_(std::move(needs)),
      metrics_(needs_.presenter.metrics()),
      panel_(needs_.windows.makePanel(panelStyle(false))),
      shadow_(needs_.windows.makePanel(panelStyle(false))),
      finder_(needs_.windows.makePanel(panelStyle(true))),
      look_(needs_.preferences, needs_.lookAsked),
      anchors_(kit::NotifAnchors::load(needs_.defaults, displays())),
      presses_(kit::PressWindows::make(needs_.windows, needs_.keys)),
      drops_(std::make_unique<NotifDrops>(needs_, metrics_, *panel_)) {
  TAVILUNE_CHECK(needs_.keyboardServiceTakesEscape != nullptr);
  TAVILUNE_CHECK_MAIN_THREAD();
  const int64_t level = needs_.windows.level(platform::WindowLevelKey::statusBar);
  // The three panels share the status bar's level and start fully transparent. The find field sets
  // its own panel back to 1 when it is built below.
  for (platform::Panel* p : {panel_.get(), shadow_.get(), finder_.get()}) {
    levels_.emplace_back(*p, needs_.unseenWindows, level);
    p->setAlpha(0);
  }
  input_ = std::make_shared<PileInputView>(PileInputView::Needs{
      .metrics = metrics_,
      .executor = needs_.executor,
      .journal = needs_.journal,
      .keys = needs_.keys,
      .drags = needs_.drags,
      .pointerOnScreen = callbacks_.bind([this] { return geometry::ui(needs_.mouse.location()); }),
      .window = callbacks_.bindOr<const platform::Panel*>(nullptr, [this] { return panel_.get(); }),
      .hooks = inputHooks()});
  // Takes *input_ by reference, so the input view is made first. These hooks hold a plain this,
  // unlike those bound through callbacks_, which is why the destructor stops the watch before
  // anything else.
  watch_ = std::make_unique<NotifPointerWatch>(
      needs_, metrics_, *input_,
      NotifPointerWatch::Hooks{
          .openZone = [this]() -> const std::optional<ui::Rect>& { return openZone_; },
          .onPileEvents = [this](const kit::PilePointer::Events& events, double at) { handle(events, at); },
          .escapePressed = [this] { escapePressed(); },
      });
  wire();
  // The reference return types must be spelled out: without them each lambda would return a copy,
  // and the hook a reference to a temporary already gone. The watch has to exist by now, since
  // tookEscape goes to it.
  find_ = std::make_unique<NotifFindField>(
      needs_, metrics_, look_, *panel_, *finder_,
      NotifFindField::Hooks{
          .openZone = [this]() -> const std::optional<ui::Rect>& { return openZone_; },
          .laidPile = [this]() -> const std::optional<kit::PileLayout>& { return laid_; },
          .tookEscape = [this](double uptime) { watch_->ignoreEscapeUntil(uptime); },
          .placeThePresses = [this] { placeThePresses(); },
      });
  presses_->setTarget(input_);
  // A stream begins with the present value, so handlers may run inside this call. The panels, the
  // find field and the press target are therefore in place before it.
  subscribe();
  ahead_ = std::make_unique<PileCardsAhead>(PileCardsAhead::Needs{
      .executor = needs_.executor,
      .presenter = needs_.presenter,
      .detector = &needs_.dataDetector,
      .room = [this] { return roomToOpen(); },
      .environment = [this] { return piecesEnvironment(needs_.appearance.current(), look_.shown().value()); },
      .scale = [this] { return PictureWarmer::scaleOf(needs_.screens); },
  });
  scheduleLayout();
}

NotifPanelController::~NotifPanelController() {
  watch_->stop();
  presses_->removeAll();
}

void NotifPanelController::connect(Connections connections) {
  TAVILUNE_CHECK_MAIN_THREAD();
  // The connections are given once; a second call fails here instead of replacing the menu.
  TAVILUNE_CHECK(!connections_.has_value());
  TAVILUNE_CHECK(connections.menu != nullptr);
  connections_ = std::move(connections);
}

void NotifPanelController::checkConnected() const { TAVILUNE_CHECK(connections_.has_value()); }

// The presenter's window-side hooks.
void NotifPanelController::wire() {
  PilePresenterModel::PanelHooks hooks;
  hooks.onWillOpen = callbacks_.bind([this] { makeRoom(); });
  hooks.onDidClose = callbacks_.bind([this] { takeTheRoomBack(); });
  hooks.windowSizes = callbacks_.bind([this] {
    return std::optional<PilePresenterModel::PanelHooks::Sizes>(
        {.panel = geometry::ui(panel_->frame()).size(), .shadow = geometry::ui(shadow_->frame()).size()});
  });
  hooks.onMenu = callbacks_.bind([this] { showMenu(); });
  hooks.onEscapeKey = callbacks_.bind([this] { escapePressed(); });
  // True only over the closed bar: it must be in, with no pile open, and the pointer inside the
  // capsule rather than merely inside the panel.
  hooks.pointerIsOnTheNotif = callbacks_.bind([this] {
    return isIn_ && !openZone_ && capsule_.contains(geometry::ui(needs_.mouse.location()));
  });
  needs_.presenter.setPanelHooks(std::move(hooks));
}

PileInputView::Hooks NotifPanelController::inputHooks() {
  using Spot = PileInputView::PileSpot;
  PileInputView::Hooks h;
  // While the bar is lifted, the carry margin is taken off each side of the panel. With a margin
  // of 10, a panel of 240 by 60 gives a zone at 10, 10 that is 220 by 40.
  h.notifZone = callbacks_.bind([this] {
    const ui::Rect bounds{0, 0, panel_->frame().width, panel_->frame().height};
    const double m = metrics_.notif.carryMargin;
    return liftedFrom_ ? bounds.inset(m, m) : bounds;
  });
  h.onEvents = callbacks_.bind([this](const kit::PointerGesture::Events& events) {
    for (const auto& event : events) handle(event);
  });
  h.onPileEvents = callbacks_.bind([this](const kit::PilePointer::Events& events, double at) { handle(events, at); });
  // Turns a point of the view into one of the pile: 130, 50 with the origin at 30, 10 becomes 100,
  // 40. No answer means no pile is open, while a spot without a hit lies in the open pile's view
  // but on none of its parts.
  h.pileAt = callbacks_.bind([this](ui::Point p) -> std::optional<Spot> {
    const auto& pile = state().pile;
    if (!openZone_ || !pile) return std::nullopt;
    const ui::Point at{p.x - state().origin.x, p.y - state().origin.y};
    const kit::PileHit* hit = pile->hit(at);
    return Spot{.point = at, .hit = hit ? std::optional<kit::PileHit>(*hit) : std::nullopt};
  });
  h.onScroll = callbacks_.bind([this](double delta, bool precise) { needs_.presenter.scrolled(delta, precise); });
  // The drag and drop hooks come from drops_, which must therefore exist before the input view is
  // built.
  drops_->fill(h);
  h.elements = callbacks_.bind([this] { return elements(); });
  h.onStrayPress = callbacks_.bind([this](std::optional<ui::Point> at) { strayPress(at); });
  h.notifButton = callbacks_.bind([this] { return buttonOfTheClosedNotif(); });
  h.onNotifButton = callbacks_.bind([this] { needs_.presenter.answerTheOffer(); });
  h.onPressOver = callbacks_.bind([this] { presses_->pressEnded(); });
  return h;
}

void NotifPanelController::subscribe() {
  const auto& published = needs_.presenter.state();
  subscriptions_.push_back(look_.shown()
                               .stream()
                               .map([](const kit::NotifLookShown& s) { return s.tone; })
                               .removeDuplicates()
                               .connect(callbacks_.bind([this](const auto& tone) { wear(tone); })));
  // The only subscription here delivered through the executor, so the field may hear of a change
  // after the state has moved on; setFinding() allows for that.
  subscriptions_.push_back(published.stream()
                               .map([](const PilePresenterModel::State& s) { return s.isFinding; })
                               .removeDuplicates()
                               .sink(needs_.executor, callbacks_.bind([this](bool f) { find_->setFinding(f); })));
  subscriptions_.push_back(published.stream()
                               .map([](const PilePresenterModel::State& s) { return s.pile; })
                               .removeDuplicates()
                               .connect(callbacks_.bind([this](const std::optional<kit::PileLayout>& pile) {
                                 // Stored before the calls below, since the find field reads the
                                 // layout through laidPile whenever it is placed.
                                 laid_ = pile;
                                 placeThePresses();
                                 notePileChange();
                               })));
  subscriptions_.push_back(published.stream()
                               .map([](const PilePresenterModel::State& s) {
                                 return BarShown{.layout = s.layout, .isShown = s.isShown};
                               })
                               .removeDuplicates()
                               .connect(callbacks_.bind([this](const BarShown&) { scheduleLayout(); })));
  subscriptions_.push_back(needs_.screens.parametersChanged().changes().connect(callbacks_.bind([this](uint64_t) {
    // The open pile's room was measured on the old arrangement of screens, so the pile closes
    // before the bar is laid out again.
    needs_.presenter.closePile("screen", false);
    scheduleLayout();
  })));
}

// The bar's own gestures.
void NotifPanelController::handle(const kit::PointerGesture::Event& event) {
  using E = kit::PointerGesture::Event;
  using Intent = PilePresenterModel::Intent;
  // A lifted bar's frames are set at once, so it follows the pointer without lag.
  const auto followThePointer = [this] {
    // The shadow's frame is the capsule grown by the reach on each side: 200 by 40 with a reach of
    // 12 gives 224 by 64.
    const double reach = metrics_.notif.shadowReach;
    setFrames(liftedFrames(capsule_), capsule_.inset(-reach, -reach));
    placeThePresses();
  };
  std::visit(base::overloaded{
                 [&](const E::Pull& pull) { needs_.presenter.perform({Intent::Pull{.shown = pull.shown}}); },
                 [&](const E::PullEnded& ended) {
                   needs_.presenter.perform({Intent::PullEnded{.opens = ended.opens}});
                 },
                 [&](const E::Lifted& lifted) {
                   needs_.presenter.perform({Intent::Move{.by = lifted.by}});
                   // Keeps the capsule as it was at the lift. Its being set also marks the bar as
                   // lifted for notifZone and for the cases below.
                   liftedFrom_ = capsule_;
                   needs_.presenter.setLifted(true);
                   followThePointer();
                 },
                 [&](const E::Carried& carried) {
                   // A carry without a lift, as after a put back, moves nothing.
                   if (!liftedFrom_) return;
                   // The screen's y grows upwards, the gesture's offsets too.
                   capsule_ = liftedFrom_->offset(carried.by.dx, carried.by.dy);
                   followThePointer();
                 },
                 [&](const E::Dropped& dropped) {
                   // Landing uses the release's own offset rather than the last carried frame, and
                   // gets no frame when the bar was never lifted.
                   land(liftedFrom_ ? std::optional<ui::Rect>(liftedFrom_->offset(dropped.by.dx, dropped.by.dy))
                                    : std::nullopt);
                 },
                 [&](const E::Click&) { needs_.presenter.perform({Intent::TogglePile{}}); },
                 [&](const E::PutBack&) {
                   // Journalled here because putting the bar back sends the presenter no intent.
                   // The record is made even when there is no lift to undo.
                   needs_.journal.record("notif.intent", {{"name", "move.back"}});
                   if (!liftedFrom_) return;
                   liftedFrom_.reset();
                   needs_.presenter.setLifted(false);
                   layout(false);
                   presses_->pressEnded();
                 },
             },
             event.value);
}

void NotifPanelController::handle(const kit::PilePointer::Events& events, double at) {
  // All the events reach the presenter before the pointed copies are compared, as any one of them
  // may change which copy that is.
  for (const auto& event : events) needs_.presenter.handle(event, at);
  // A click, Escape or a scroll may have pointed another copy, or none; the
  // pointer's rest and its time away then belong to a copy no longer pointed.
  kit::PilePointer& pointer = input_->pointer();
  if (pointer.pointed() != needs_.presenter.pointed()) pointer.setPointed(needs_.presenter.pointed());
}

// No tone gives no name, which leaves the panels to the system's appearance.
std::optional<std::string> NotifPanelController::appearance(const std::optional<kit::ColorScheme>& tone) {
  if (!tone) return std::nullopt;
  return std::string(*tone == kit::ColorScheme::Dark ? platform::appearanceName::darkAqua
                                                     : platform::appearanceName::aqua);
}

void NotifPanelController::wear(const std::optional<kit::ColorScheme>& tone) {
  const std::optional<std::string> worn = appearance(tone);
  // All three change together, so the shadow and the find panel match the bar. NotifDrops also
  // reads the bar panel's look to draw a card carried out.
  for (platform::Panel* p : {panel_.get(), shadow_.get(), finder_.get()}) p->setAppearance(worn);
}

void NotifPanelController::showMenu() {
  // The menu comes from the connections, so this check has to pass before they are read. The menu
  // is asked for at each opening, and none means nothing pops up.
  checkConnected();
  const std::optional<platform::Menu> menu = connections_->menu();
  if (!menu) return;
  needs_.menus.popUp(*menu, needs_.mouse.location());
}

}  // namespace tavilune::app
