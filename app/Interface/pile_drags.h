// Dragging copies out of the open pile into other applications and back,
// and dropping data from other applications on the pile or the bar. Holds
// the copy dragged out. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/Interface/pile_side.h"

namespace tavilune::app {

class PileDrags {
 public:
  using DragOut = PileDragOut;
  using Dropped = PileDropped;

  explicit PileDrags(PileSide& side);
  PileDrags(const PileDrags&) = delete;
  PileDrags& operator=(const PileDrags&) = delete;

  const std::optional<std::string>& draggedOut() const { return draggedOut_; }

  bool hasLeftThePile(ui::Point at) const;
  std::optional<DragOut> dragOut(const std::string& id);
  // The carried copy left the pile in a drag out of it.
  void handOver(const std::string& id);
  void draggedBackOver(std::optional<ui::Point> at);
  // The dragged-out copy dropped back on the pile; whether it landed.
  bool dropBack();
  void dragOutEnded(const std::string& id, bool taken);
  void dragOver(std::optional<ui::Point> at, std::optional<kit::PileItem> preview);
  bool dropInPlace(const std::vector<Dropped>& dropped);
  // Drops from other applications are taken only while the Flow is on.
  bool takesDrops() const;
  // A drop on the closed bar joins the end of the Flow.
  bool dropAtTheEnd(const std::vector<Dropped>& dropped);
  // A drop whose pasteboard stayed busy: nothing is added, and the bar says so.
  void dropNotRead(bool inPlace);

 private:
  PileCarry& carrying() const;
  PileContents& contents() const;
  PileHits& hits() const;

  PileSide& side_;
  std::optional<std::string> draggedOut_;
};

}  // namespace tavilune::app
