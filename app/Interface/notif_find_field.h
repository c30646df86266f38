// The find field over the open pile's find row: a one-line field in a panel
// of its own that takes the keyboard only while finding, hands what is typed
// to the presenter and takes Escape a layer at a time. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "app/Interface/notif_look_watch.h"
#include "app/Interface/notif_panel_needs.h"
#include "base/weak_callbacks.h"
#include "kit/Interface/pile_layout.h"
#include "kit/Interface/pile_metrics.h"
#include "platform/text_field.h"
#include "platform/windows.h"
#include "ui/geometry.h"
#include "ui/screen_picture.h"

namespace tavilune::app {

class NotifFindField {
 public:
  // What the field needs of the panel controller, every member required.
  struct Hooks {
    // The open pile's room on the screen and its layout; none while it is closed.
    std::function<const std::optional<ui::Rect>&()> openZone;
    std::function<const std::optional<kit::PileLayout>&()> laidPile;
    // The field took an Escape: one still held until `uptime` (seconds) is left alone.
    std::function<void(double uptime)> tookEscape;
    // The field showed or went: the presses over the bar and the pile follow.
    std::function<void()> placeThePresses;
  };

  // How long a held Escape is left alone after the field took one.
  static constexpr double escapePause = 0.4;

  // `bar` is the bar's window, `finder` the field's panel over it.
  NotifFindField(NotifPanelNeeds& needs, const kit::PileMetrics& metrics, const NotifLookWatch& look,
                 platform::Panel& bar, platform::Panel& finder, Hooks hooks);
  NotifFindField(const NotifFindField&) = delete;
  NotifFindField& operator=(const NotifFindField&) = delete;

  platform::TextField& field() const { return *field_; }
  // The presenter began or ended finding.
  void setFinding(bool finding);
  // Finding ended, or the pile closed: the find panel gives the keyboard back.
  void hide();
  // Puts the field over the find row of the pile as laid out now.
  void place();
  // The first Escape clears the search, the next one leaves finding.
  void escape();
  // How the find panel draws itself now.
  ui::ScreenPicture::Content drawing() const;

 private:
  void setUp();

  NotifPanelNeeds& needs_;
  const kit::PileMetrics& metrics_;
  const NotifLookWatch& look_;
  platform::Panel& bar_;
  platform::Panel& finder_;
  const Hooks hooks_;
  std::shared_ptr<platform::TextField> field_;
  base::WeakCallbacks callbacks_;
};

}  // namespace tavilune::app
