// What the pointer does over the open pile, presses on the bar's message
// part aside: hovering, pointing a copy after a rest on its place, clicks,
// carrying a copy and dragging the pile's handle. A plain value without
// timers: the caller passes every move with its hit and time and turns the
// events into intents.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "kit/Interface/pile_metrics.h"
#include "kit/Interface/pile_slot.h"
#include "ui/geometry.h"

namespace tavilune::kit {

class PilePointer {
 public:
  struct Event {
    // The hit under the pointer changed; none over nothing.
    struct Hover {
      std::optional<PileHit> hit;
      friend bool operator==(const Hover&, const Hover&) = default;
    };
    struct Point {
      std::string id;
      friend bool operator==(const Point&, const Point&) = default;
    };
    struct Click {
      PileHit hit;
      friend bool operator==(const Click&, const Click&) = default;
    };
    // `at` is where the press began.
    struct CarryBegan {
      std::string id;
      ui::Point at;
      friend bool operator==(const CarryBegan&, const CarryBegan&) = default;
    };
    struct CarryMoved {
      ui::Point to;
      friend bool operator==(const CarryMoved&, const CarryMoved&) = default;
    };
    struct CarryEnded {
      ui::Point at;
      friend bool operator==(const CarryEnded&, const CarryEnded&) = default;
    };
    // A drag out of the pile took the carried copy over.
    struct CarryLeft {
      std::string id;
      friend bool operator==(const CarryLeft&, const CarryLeft&) = default;
    };
    struct HandleBegan {
      PileHit hit;
      friend bool operator==(const HandleBegan&, const HandleBegan&) = default;
    };
    // The pointer's offset from the press point.
    struct HandleMoved {
      ui::Vector by;
      friend bool operator==(const HandleMoved&, const HandleMoved&) = default;
    };
    struct Unpoint {
      friend bool operator==(const Unpoint&, const Unpoint&) = default;
    };
    struct CarryCancelled {
      friend bool operator==(const CarryCancelled&, const CarryCancelled&) = default;
    };
    struct HandleEnded {
      friend bool operator==(const HandleEnded&, const HandleEnded&) = default;
    };

    std::variant<Hover, Point, Click, CarryBegan, CarryMoved, CarryEnded, CarryLeft, HandleBegan,
                 HandleMoved, Unpoint, CarryCancelled, HandleEnded>
        value;

    friend bool operator==(const Event&, const Event&) = default;
  };
  using Events = std::vector<Event>;

  explicit PilePointer(const PileMetrics& metrics);

  // The pointer moved (also with the button up, and while it stands still:
  // a dwell completes only on a move).
  Events moved(ui::Point to, const std::optional<PileHit>& hit, double time);
  // The pointer left the pile.
  Events left(double time);
  // The pile scrolled: pointing waits a moment and a pointed copy is withdrawn.
  Events scrolled(double time);
  Events down(ui::Point at, const std::optional<PileHit>& hit, double time);
  Events dragged(ui::Point to, double time);
  Events up(ui::Point at, double time);
  Events cancel();
  // The carried copy left the pile and a drag out of it takes over.
  Events handOver();
  // Back to the start, keeping the flags and the last position.
  void reset();
  // The presenter points a copy (or none) itself.
  void setPointed(std::optional<std::string> id);

  // The copy a hit stands for, if any.
  static std::optional<std::string> copy(const std::optional<PileHit>& hit);

  bool isCarrying() const;
  std::optional<std::string> carried() const;
  // A dead press counts as pressed.
  bool isPressed() const;
  bool isDragging() const;
  const std::optional<std::string>& pointed() const { return pointed_; }
  const std::optional<PileHit>& hover() const { return hover_; }

  const PileMetrics& metrics() const { return metrics_; }
  void setMetrics(const PileMetrics& metrics) { metrics_ = metrics; }
  bool opensCopies = true;
  bool carriesCopies = true;
  bool dragsHandle = true;

 private:
  struct None {};
  struct Down {
    std::optional<PileHit> hit;
    ui::Point at;
  };
  struct Carrying {
    std::string id;
  };
  struct Dragging {
    ui::Point from;
  };
  struct Dead {};
  using Press = std::variant<None, Down, Carrying, Dragging, Dead>;

  struct Resting {
    std::string id;
    double since = 0;
  };

  void withdrawPointing(Events& events);
  void dwell(const std::optional<PileHit>& hit, double time, Events& events);

  PileMetrics metrics_;
  Press press_ = None{};
  std::optional<PileHit> hover_;
  std::optional<Resting> resting_;
  std::optional<std::string> pointed_;
  std::optional<double> awaySince_;
  double quietUntil_ = 0;
  ui::Point last_;
};

}  // namespace tavilune::kit
