// One look at the pointer while the pile is open, sixty times a second: the
// pointer's place in the pile, what it is over, the pile pointer's events
// and whether a new press of Escape should be acted on. Reads no clock and
// keeps no timer; a still pointer costs one hit test and no allocation.
#pragma once

#include <optional>

#include "kit/Interface/pile_layout.h"
#include "kit/Interface/pile_pointer.h"

namespace tavilune::kit {

class PointerWatch {
 public:
  // What the platform says at this tick.
  struct Seen {
    ui::Point mouse{};  // on the screen, y up
    bool escapeDown = false;
    double now = 0;  // uptime seconds
    // The find field takes Escape itself; the key tap may take it too.
    bool finding = false;
    bool keyTapTakesEscape = false;
  };
  struct Tick {
    ui::Point inPile{};  // from the open zone's top-left corner, y down
    PilePointer::Events events;
    // A new press of Escape the pile should act on.
    bool escape = false;
  };

  // The watch starts: an Escape already held is not a new press.
  void start(bool escapeDown) {
    escapeWasDown_ = escapeDown;
    hit_.reset();
  }
  // The find field just took an Escape; a held key is not acted on before then.
  void ignoreEscapeUntil(double time) { ignoreEscapeUntil_ = time; }

  // Nothing, not even the Escape sample, while the pile is not open and laid out.
  std::optional<Tick> look(const Seen& seen, const std::optional<ui::Rect>& openZone,
                           const PileLayout* laid, PilePointer& pointer);

  // The hit the pointer was last over.
  const std::optional<PileHit>& hit() const { return hit_; }

 private:
  bool escapeWasDown_ = false;
  double ignoreEscapeUntil_ = 0;
  std::optional<PileHit> hit_;
};

}  // namespace tavilune::kit
