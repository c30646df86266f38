// Puts the bar and the open pile on the screen: the bar's window, its shadow
// window and the find panel, the press windows over them and the input view
// they feed. It follows the presenter's published state, places the bar on
// the display it was left on (remembered per display), grows the windows
// into the pile's room while the pile is open, watches the pointer then
// (`NotifPointerWatch`), takes drops and drags out (`NotifDrops`) and shows
// the find field (`NotifFindField`). One
// object of the main thread, made once by the application delegate.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/Interface/notif_drops.h"
#include "app/Interface/notif_find_field.h"
#include "app/Interface/notif_look_watch.h"
#include "app/Interface/notif_panel_level.h"
#include "app/Interface/notif_panel_needs.h"
#include "app/Interface/notif_pointer_watch.h"
#include "app/Interface/pile_cards_ahead.h"
#include "app/Interface/pile_input_view.h"
#include "app/Interface/pile_presenter_model.h"
#include "base/weak_callbacks.h"
#include "kit/Interface/notif_anchors.h"
#include "kit/Interface/pile_room.h"
#include "kit/Interface/press_windows.h"
#include "platform/windows.h"
#include "ui/screen_picture.h"

namespace tavilune::app {

class NotifPanelController {
 public:
  // Everything it stands on, all of it required.
  using Needs = NotifPanelNeeds;
  // Given once the More menu exists, every member required.
  struct Connections {
    // The menu the bar pops up; none once there is none.
    std::function<std::optional<platform::Menu>()> menu;
  };

  explicit NotifPanelController(Needs needs);
  ~NotifPanelController();
  NotifPanelController(const NotifPanelController&) = delete;
  NotifPanelController& operator=(const NotifPanelController&) = delete;

  void connect(Connections connections);
  // Forgets every remembered place and puts the bar back at its resting place.
  void putBackAtTheBottom();

  platform::Panel& panel() const { return *panel_; }
  platform::Panel& shadow() const { return *shadow_; }
  platform::Panel& finder() const { return *finder_; }
  // The levels of the bar's window, its shadow's and the find panel's.
  const NotifPanelLevel& panelLevel() const { return levels_[0]; }
  const NotifPanelLevel& shadowLevel() const { return levels_[1]; }
  const NotifPanelLevel& finderLevel() const { return levels_[2]; }
  platform::TextField& findField() const { return find_->field(); }
  kit::PressWindows& presses() const { return *presses_; }
  PileInputView& input() const { return *input_; }
  const NotifLookWatch& look() const { return look_; }
  const PileCardsAhead& cardsAhead() const { return *ahead_; }
  // The bar on the screen, y up; empty until it was first placed.
  const ui::Rect& capsule() const { return capsule_; }
  const std::optional<ui::Rect>& openZone() const { return openZone_; }
  // The open pile as last laid out; none while it is closed.
  const std::optional<kit::PileLayout>& laidPile() const { return laid_; }
  bool isIn() const { return isIn_; }
  bool isLifted() const { return liftedFrom_.has_value(); }
  bool isWatchingThePointer() const { return watch_->isWatching(); }
  const kit::NotifAnchors& anchors() const { return anchors_; }
  // The closed bar's answer button in the bar window; none when it shows none.
  std::optional<ui::Rect> buttonOfTheClosedNotif() const;

  // The displays with an identifier, in the platform's order.
  std::vector<kit::NotifDisplay> displays() const;

  // Tells a picture of the screen what the bar's two windows and the find
  // panel show, drawn from the presenter's state in the bar's look whenever
  // it is drawn, and the picture of a card being dragged out; the
  // controller outlives the picture's use.
  void showOn(ui::ScreenPicture& screen) const;
  // How `window`, the bar's, its shadow's or the find panel's, draws itself now; none for another window.
  ui::ScreenPicture::Content drawing(const platform::Panel& window) const;

  // The appearance a window of the bar's look is drawn in: dark or light for
  // a tone, none (the system's) without one. The overlays share it.
  static std::optional<std::string> appearance(const std::optional<kit::ColorScheme>& tone);
  // What the bar's pieces (its capsule, the pile's cards) are drawn in, in
  // the system's `appearance` and the bar's look.
  static ui::Environment piecesEnvironment(const platform::Appearance& appearance, const kit::NotifLookShown& look);

 private:
  using State = PilePresenterModel::State;

  // What the bar's windows are drawn in before the look: the system's appearance.
  static ui::Environment windowEnvironment(const platform::Appearance& appearance);

  const State& state() const { return needs_.presenter.state().value(); }
  void checkConnected() const;
  void wire();
  void subscribe();
  PileInputView::Hooks inputHooks();
  void handle(const kit::PointerGesture::Event& event);
  // The open pile's pointer events, handed to the presenter; the input view's
  // pile pointer then takes the copy the presenter points, when the two differ.
  void handle(const kit::PilePointer::Events& events, double at);
  void wear(const std::optional<kit::ColorScheme>& tone);

  // Placement, frames and fades.
  void scheduleLayout();
  void layout(bool animated);
  void place(const ui::Rect& capsule, bool animated);
  void setFrames(const ui::Rect& panel, const ui::Rect& shadow);
  void animateAlpha(double alpha, double seconds, std::function<void()> then);
  void setShown(bool shown);
  ui::Rect liftedFrames(const ui::Rect& capsule) const;

  // Moving and room.
  void land(std::optional<ui::Rect> at);
  // The room the pile takes when it opens now; none while it cannot open
  // (the bar lifted, or no display to open on) or stands open.
  std::optional<kit::PileRoom> roomToOpen() const;
  void makeRoom();
  void takeTheRoomBack();
  std::optional<std::string> displayInUse() const;

  // Escape, presses and the find panel.
  void escapePressed();
  void strayPress(std::optional<ui::Point> at);
  void placeThePresses();
  void notePileChange();
  void pileChanged();
  void showMenu();
  std::vector<ui::PresentedElement> elements() const;
  bool press(const kit::PileHit& hit) const;


  Needs needs_;
  kit::PileMetrics metrics_;
  std::optional<Connections> connections_;
  std::shared_ptr<platform::Panel> panel_;
  std::shared_ptr<platform::Panel> shadow_;
  std::shared_ptr<platform::Panel> finder_;
  // In the order of the panels above.
  std::vector<NotifPanelLevel> levels_;
  NotifLookWatch look_;
  kit::NotifAnchors anchors_;
  std::shared_ptr<kit::PressWindows> presses_;
  // Made before the input view, whose hooks it fills.
  std::unique_ptr<NotifDrops> drops_;
  std::shared_ptr<PileInputView> input_;
  std::unique_ptr<NotifPointerWatch> watch_;
  std::unique_ptr<NotifFindField> find_;
  std::unique_ptr<PileCardsAhead> ahead_;

  std::optional<ui::Rect> openZone_;
  std::optional<ui::Rect> liftedFrom_;
  ui::Rect capsule_{};
  bool isIn_ = false;
  int64_t fade_ = 0;
  bool layoutScheduled_ = false;
  bool pileChangeNoted_ = false;
  std::optional<kit::PileLayout> laid_;
  std::vector<platform::Subscription> subscriptions_;
  base::WeakCallbacks callbacks_;
};

}  // namespace tavilune::app
