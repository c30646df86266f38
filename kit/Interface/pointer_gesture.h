// One press on the bar's message part: a click, a pull that opens the pile
// or lets it fall back, a lift (by dragging or by holding) and carry of the
// bar that ends in a drop, or an abandoned press put back. A plain value
// without timers: the caller passes the events' times and ticks while the
// button is held.
#pragma once

#include <deque>
#include <optional>
#include <variant>
#include <vector>

#include "base/enum_names.h"
#include "kit/Interface/notif_side.h"
#include "kit/Interface/pile_metrics.h"
#include "ui/geometry.h"

namespace tavilune::kit {

class PointerGesture {
 public:
  enum class Lift { drag, hold };
  static constexpr base::EnumNames<Lift, 2> liftNames{
      {{{Lift::drag, "drag"}, {Lift::hold, "hold"}}}};

  struct Event {
    // The pointer's travel towards the open side and the length of pile shown for it.
    struct Pull {
      double travel = 0;
      double shown = 0;
      friend bool operator==(const Pull&, const Pull&) = default;
    };
    struct PullEnded {
      bool opens = false;
      friend bool operator==(const PullEnded&, const PullEnded&) = default;
    };
    struct Lifted {
      Lift by;
      friend bool operator==(const Lifted&, const Lifted&) = default;
    };
    // Offsets from the press point.
    struct Carried {
      ui::Vector by;
      friend bool operator==(const Carried&, const Carried&) = default;
    };
    struct Dropped {
      ui::Vector by;
      friend bool operator==(const Dropped&, const Dropped&) = default;
    };
    struct Click {
      friend bool operator==(const Click&, const Click&) = default;
    };
    struct PutBack {
      friend bool operator==(const PutBack&, const PutBack&) = default;
    };

    std::variant<Pull, PullEnded, Lifted, Carried, Dropped, Click, PutBack> value;
    friend bool operator==(const Event&, const Event&) = default;
  };
  using Events = std::vector<Event>;

  // Points are on the screen, y up; times on the uptime clock, in seconds.
  PointerGesture(const PileMetrics& metrics, NotifPlacement::Side openSide);

  Events down(ui::Point at, double time);
  Events moved(ui::Point to, double time);
  Events up(ui::Point at, double time);
  Events tick(double time);
  Events cancel();

  // While pressed and still: when a tick lifts the bar.
  std::optional<double> deadline() const;
  bool isCarrying() const;
  // An abandoned press is not idle.
  bool isIdle() const;
  // The samples a pull keeps for its release speed.
  std::size_t pullSamples() const;

  const PileMetrics& metrics() const { return metrics_; }
  void setMetrics(const PileMetrics& metrics) { metrics_ = metrics; }
  NotifPlacement::Side openSide() const { return openSide_; }
  void setOpenSide(NotifPlacement::Side side) { openSide_ = side; }

  // The length of pile shown for a travel: beyond a full pull, damped and capped.
  double shown(double travel) const;

 private:
  struct Pressed {
    ui::Point at;
    double since = 0;
  };
  struct Sample {
    double time = 0;
    double travel = 0;
  };
  struct Pulling {
    ui::Point from;
    std::deque<Sample> samples;
  };
  struct Carrying {
    ui::Point from;
  };
  struct Idle {};
  struct Dead {};
  using Phase = std::variant<Pressed, Pulling, Carrying, Idle, Dead>;

  double towardsOpenSide(ui::Point p, ui::Point from) const;
  void leaveTheSlop(ui::Point p, ui::Point from, double time, Events& events);
  void sample(Pulling& pull, double time, double travel) const;
  void endPull(ui::Point p, double time, Events& events);

  PileMetrics metrics_;
  NotifPlacement::Side openSide_;
  Phase phase_ = Idle{};
};

}  // namespace tavilune::kit
