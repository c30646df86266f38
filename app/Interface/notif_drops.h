// The bar's side of drag and drop: whether a drop is taken, how it is read
// (under the pasteboard lock) and handed to the Flow, the landing preview of
// a drag from another application, and what a copy carried out of the pile
// travels in, with its picture until the drag ends. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "app/Interface/notif_panel_needs.h"
#include "app/Interface/pile_input_view.h"
#include "base/weak_callbacks.h"
#include "kit/Interface/drag_preview.h"
#include "kit/Interface/pile_metrics.h"
#include "platform/windows.h"
#include "ui/geometry.h"
#include "ui/image.h"

namespace tavilune::app {

class NotifDrops {
 public:
  // `panel` is the bar's window: its look and its screen draw a copy carried out.
  NotifDrops(NotifPanelNeeds& needs, const kit::PileMetrics& metrics, const platform::Panel& panel);
  NotifDrops(const NotifDrops&) = delete;
  NotifDrops& operator=(const NotifDrops&) = delete;

  // The input view's hooks for drops and drags out.
  void fill(PileInputView::Hooks& h);
  // The picture of the card being dragged out, until the drag ends.
  const std::optional<ui::Image>& carried() const { return dragImage_; }

 private:
  // Reads a drop under the pasteboard lock and hands it to the Flow; whether a copy joined.
  bool take(platform::Pasteboard& pasteboard, bool inPlace);
  void dragOver(std::optional<ui::Point> at, platform::Pasteboard* pasteboard);
  std::optional<PileInputView::DragOut> dragOut(const std::string& id);
  bool drawsDark() const;

  NotifPanelNeeds& needs_;
  const kit::PileMetrics& metrics_;
  const platform::Panel& panel_;
  kit::DragPreview preview_;
  std::optional<ui::Image> dragImage_;
  base::WeakCallbacks callbacks_;
};

}  // namespace tavilune::app
