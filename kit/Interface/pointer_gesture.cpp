#include "kit/Interface/pointer_gesture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavilune::kit {

namespace {

ui::Vector between(ui::Point from, ui::Point to) {
  return {to.x - from.x, to.y - from.y};
}

double length(ui::Vector d) {
  return std::hypot(d.dx, d.dy);
}

template <typename E>
PointerGesture::Event event(E e) {
  return PointerGesture::Event{e};
}

}  // namespace

PointerGesture::PointerGesture(const PileMetrics& metrics, NotifPlacement::Side openSide)
    : metrics_(metrics), openSide_(openSide) {}

double PointerGesture::shown(double travel) const {
  const auto& g = metrics_.gesture;
  const double full = std::min(travel, g.pullFull);
  const double extra =
      std::min(std::max(travel - g.pullFull, 0.0) * g.pullStretchRatio, g.pullStretchMax);
  return full + extra;
}

double PointerGesture::towardsOpenSide(ui::Point p, ui::Point from) const {
  return openSide_ == NotifPlacement::Side::up ? p.y - from.y : from.y - p.y;
}

// Only what the release speed can still read is kept: a sample older than
// the speed window at the newest sample's time is older at the release too.
void PointerGesture::sample(Pulling& pull, double time, double travel) const {
  pull.samples.push_back({time, travel});
  while (pull.samples.size() > 1 &&
         time - pull.samples.front().time > metrics_.gesture.speedWindow) {
    pull.samples.pop_front();
  }
}

void PointerGesture::leaveTheSlop(ui::Point p, ui::Point from, double time, Events& events) {
  const double dy = towardsOpenSide(p, from);
  const double dx = p.x - from.x;
  const double cone = std::tan(metrics_.gesture.pullWithin * std::numbers::pi / 180);
  if (dy > 0 && std::abs(dx) <= dy * cone) {
    Pulling pull{from, {}};
    sample(pull, time, dy);
    phase_ = std::move(pull);
    events.push_back(event(Event::Pull{dy, shown(dy)}));
    return;
  }
  phase_ = Carrying{from};
  events.push_back(event(Event::Lifted{Lift::drag}));
  events.push_back(event(Event::Carried{between(from, p)}));
}

void PointerGesture::endPull(ui::Point p, double time, Events& events) {
  auto* pull = std::get_if<Pulling>(&phase_);
  if (!pull) return;
  const double travel = std::max(towardsOpenSide(p, pull->from), 0.0);
  sample(*pull, time, travel);
  const auto& g = metrics_.gesture;
  const auto first = std::find_if(pull->samples.begin(), pull->samples.end(),
                                  [&](const Sample& s) { return time - s.time <= g.speedWindow; });
  // The sample just taken always qualifies.
  const Sample oldest = first == pull->samples.end() ? pull->samples.back() : *first;
  bool opens = travel > g.pullOpens;
  if (!opens) {
    const double dt = time - oldest.time;
    const double speed = dt > 0 ? (travel - oldest.travel) / dt : 0;
    opens = speed > g.pullOpensSpeed;
  }
  events.push_back(event(Event::Pull{travel, shown(travel)}));
  events.push_back(event(Event::PullEnded{opens}));
}

PointerGesture::Events PointerGesture::down(ui::Point at, double time) {
  phase_ = Pressed{at, time};
  return {};
}

PointerGesture::Events PointerGesture::moved(ui::Point to, double time) {
  Events events;
  if (const auto* pressed = std::get_if<Pressed>(&phase_)) {
    const Pressed press = *pressed;
    const ui::Vector d = between(press.at, to);
    const bool held = time - press.since >= metrics_.gesture.holdToLift;
    const bool beyond = length(d) > metrics_.gesture.slop;
    if (held) {
      phase_ = Carrying{press.at};
      events.push_back(event(Event::Lifted{Lift::hold}));
      if (beyond) events.push_back(event(Event::Carried{d}));
    } else if (beyond) {
      leaveTheSlop(to, press.at, time, events);
    }
  } else if (auto* pull = std::get_if<Pulling>(&phase_)) {
    const double travel = std::max(towardsOpenSide(to, pull->from), 0.0);
    sample(*pull, time, travel);
    events.push_back(event(Event::Pull{travel, shown(travel)}));
  } else if (const auto* carrying = std::get_if<Carrying>(&phase_)) {
    events.push_back(event(Event::Carried{between(carrying->from, to)}));
  }
  return events;
}

PointerGesture::Events PointerGesture::up(ui::Point at, double time) {
  Events events;
  if (const auto* pressed = std::get_if<Pressed>(&phase_)) {
    const Pressed press = *pressed;
    const ui::Vector d = between(press.at, at);
    if (length(d) <= metrics_.gesture.slop) {
      if (time - press.since < metrics_.gesture.click) events.push_back(event(Event::Click{}));
    } else {
      leaveTheSlop(at, press.at, time, events);
      if (std::holds_alternative<Carrying>(phase_)) {
        events.push_back(event(Event::Dropped{d}));
      } else {
        endPull(at, time, events);
      }
    }
  } else if (std::holds_alternative<Pulling>(phase_)) {
    endPull(at, time, events);
  } else if (const auto* carrying = std::get_if<Carrying>(&phase_)) {
    events.push_back(event(Event::Dropped{between(carrying->from, at)}));
  }
  phase_ = Idle{};
  return events;
}

PointerGesture::Events PointerGesture::tick(double time) {
  const auto* pressed = std::get_if<Pressed>(&phase_);
  if (!pressed || time - pressed->since < metrics_.gesture.holdToLift) return {};
  phase_ = Carrying{pressed->at};
  return {event(Event::Lifted{Lift::hold})};
}

PointerGesture::Events PointerGesture::cancel() {
  Events events;
  if (std::holds_alternative<Pulling>(phase_)) {
    events.push_back(event(Event::PullEnded{false}));
  } else if (std::holds_alternative<Carrying>(phase_)) {
    events.push_back(event(Event::PutBack{}));
  } else if (!std::holds_alternative<Pressed>(phase_)) {
    return events;
  }
  phase_ = Dead{};
  return events;
}

std::optional<double> PointerGesture::deadline() const {
  if (const auto* pressed = std::get_if<Pressed>(&phase_)) {
    return pressed->since + metrics_.gesture.holdToLift;
  }
  return std::nullopt;
}

bool PointerGesture::isCarrying() const {
  return std::holds_alternative<Carrying>(phase_);
}

bool PointerGesture::isIdle() const {
  return std::holds_alternative<Idle>(phase_);
}

std::size_t PointerGesture::pullSamples() const {
  const auto* pull = std::get_if<Pulling>(&phase_);
  return pull ? pull->samples.size() : 0;
}

}  // namespace tavilune::kit
