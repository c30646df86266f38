/*
 * Turns pointer calls into events through two pieces of state that run side by side. The press
 * goes from none to down, then past the slop to carrying, dragging or dead, and release brings it
 * back to none. Pointing depends on moves: resting on a place points its copy, and staying away
 * long enough withdraws it. The times passed in are compared with one another, so they must come
 * from one clock, and since nothing here runs by itself, a delay takes effect only at the next
 * call.
 */
#include "kit/Interface/pile_pointer.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace tavilune::kit {

namespace {

using Bare = PileHit::Bare;

// The copy a hit stands for, without copying its id: moves arrive
// continually and must not allocate.
const std::string* copyId(const std::optional<PileHit>& hit) {
  // The result points into the hit itself, so it must not be kept after the hit changes or goes
  // away.
  if (!hit) return nullptr;
  return std::visit(
      [](const auto& h) -> const std::string* {
        using H = std::decay_t<decltype(h)>;
        // The choice is made at compile time because alternatives such as the bare hits have no id
        // to read.
        if constexpr (std::is_same_v<H, PileHit::Place> || std::is_same_v<H, PileHit::Card> ||
                      std::is_same_v<H, PileHit::SplitConfirm> ||
                      std::is_same_v<H, PileHit::Action> ||
                      std::is_same_v<H, PileHit::SplitAtHit>) {
          return &h.id;
        } else {
          return nullptr;
        }
      },
      hit->value);
}

// Narrower than copyId: only a place can start a dwell, while the other hits on a copy merely keep
// it pointed.
const std::string* placeId(const std::optional<PileHit>& hit) {
  if (!hit) return nullptr;
  const auto* place = std::get_if<PileHit::Place>(&hit->value);
  return place ? &place->id : nullptr;
}

bool isHandle(const std::optional<PileHit>& hit) {
  if (!hit) return false;
  const auto* bare = std::get_if<Bare>(&hit->value);
  return bare && (*bare == Bare::pill || *bare == Bare::more);
}

// The copy a press on this hit may carry: a place or an opened card.
const std::string* carriableId(const std::optional<PileHit>& hit) {
  if (!hit) return nullptr;
  if (const auto* place = std::get_if<PileHit::Place>(&hit->value)) return &place->id;
  if (const auto* card = std::get_if<PileHit::Card>(&hit->value)) return &card->id;
  return nullptr;
}

template <typename E>
PilePointer::Event event(E e) {
  return PilePointer::Event{std::move(e)};
}

}  // namespace

PilePointer::PilePointer(const PileMetrics& metrics) : metrics_(metrics) {}

std::optional<std::string> PilePointer::copy(const std::optional<PileHit>& hit) {
  const std::string* id = copyId(hit);
  return id ? std::optional<std::string>(*id) : std::nullopt;
}

// Does nothing when no copy is pointed, so callers need not check and no stray Unpoint is sent.
void PilePointer::withdrawPointing(Events& events) {
  if (!pointed_) return;
  pointed_.reset();
  awaySince_.reset();
  events.push_back(event(Event::Unpoint{}));
}

PilePointer::Events PilePointer::moved(ui::Point to, const std::optional<PileHit>& hit,
                                       double time) {
  Events events;
  last_ = to;
  // Repeated moves over an equal hit send no further Hover. This comes before the carrying check,
  // so hover is still reported during a carry.
  if (hit != hover_) {
    hover_ = hit;
    events.push_back(event(Event::Hover{hit}));
  }
  if (std::holds_alternative<Carrying>(press_)) return events;

  if (pointed_) {
    const std::string* over = copyId(hit);
    // Any hit on the pointed copy counts as being over it, and coming back restarts the wait from
    // nothing.
    if (over && *over == *pointed_) {
      awaySince_.reset();
    } else if (!awaySince_) {
      // The first move away only starts the clock; a later one withdraws the pointing once
      // pointAway has passed.
      awaySince_ = time;
    } else if (time - *awaySince_ >= metrics_.gesture.pointAway) {
      withdrawPointing(events);
    }
  }
  dwell(hit, time, events);
  return events;
}

void PilePointer::dwell(const std::optional<PileHit>& hit, double time, Events& events) {
  const std::string* place = placeId(hit);
  // If any condition fails the rest is forgotten, so time spent on a place before a press or a
  // detour does not count later.
  if (!std::holds_alternative<None>(press_) || !opensCopies || !place ||
      (pointed_ && *pointed_ == *place)) {
    resting_.reset();
    return;
  }
  // A rest begun in the quiet time after a scroll counts from its end: with quiet until 10.5,
  // arriving at 10.2 counts from 10.5, and pointAt must pass after that. Moving to another place
  // starts a new rest.
  if (!resting_ || resting_->id != *place) resting_ = Resting{*place, std::max(time, quietUntil_)};
  if (time - resting_->since < metrics_.gesture.pointAt) return;
  std::string id = std::move(resting_->id);
  resting_.reset();
  // The old copy's Unpoint goes out before the new one's Point, so a listener never sees two
  // pointed at once.
  withdrawPointing(events);
  pointed_ = id;
  awaySince_.reset();
  events.push_back(event(Event::Point{std::move(id)}));
}

PilePointer::Events PilePointer::left(double time) {
  // A move over nothing, at the last known position. A pointed copy therefore survives leaving
  // until pointAway has passed on some later call.
  return moved(last_, std::nullopt, time);
}

PilePointer::Events PilePointer::scrolled(double time) {
  Events events;
  quietUntil_ = time + metrics_.gesture.pointAtAfterScroll;
  resting_.reset();
  // Unlike moving away, scrolling withdraws at once, without the pointAway wait.
  withdrawPointing(events);
  return events;
}

PilePointer::Events PilePointer::down(ui::Point at, const std::optional<PileHit>& hit, double) {
  // Sends nothing yet: whether this is a click, a carry or a handle drag is decided by later
  // movement and release.
  press_ = Down{hit, at};
  resting_.reset();
  return {};
}

PilePointer::Events PilePointer::dragged(ui::Point to, double) {
  last_ = to;
  Events events;
  if (std::holds_alternative<Carrying>(press_)) {
    events.push_back(event(Event::CarryMoved{to}));
  } else if (const auto* dragging = std::get_if<Dragging>(&press_)) {
    events.push_back(event(Event::HandleMoved{{to.x - dragging->from.x, to.y - dragging->from.y}}));
  } else if (auto* down = std::get_if<Down>(&press_)) {
    const ui::Vector d{to.x - down->at.x, to.y - down->at.y};
    // Measured straight from the press point, not along the path. At exactly the slop the press
    // can still become a click.
    if (std::hypot(d.dx, d.dy) <= metrics_.gesture.slop) return events;
    const ui::Point from = down->at;
    if (dragsHandle && isHandle(down->hit)) {
      // Copied first, because assigning press_ destroys the Down that this hit lives in.
      PileHit handle = *down->hit;
      press_ = Dragging{from};
      resting_.reset();
      events.push_back(event(Event::HandleBegan{std::move(handle)}));
      // The first offset is the full distance from the press, so the slop is not lost from the
      // drag.
      events.push_back(event(Event::HandleMoved{d}));
    } else if (const std::string* id = carriableId(down->hit); id && carriesCopies) {
      std::string carried = *id;
      // Pointing ends before the carry begins, since moved() no longer tends it while a copy is
      // carried.
      withdrawPointing(events);
      events.push_back(event(Event::CarryBegan{carried, from}));
      events.push_back(event(Event::CarryMoved{to}));
      press_ = Carrying{std::move(carried)};
    } else {
      // The press moved too far for a click and has nothing to take along; it stays dead until
      // release, even if the pointer returns.
      press_ = Dead{};
    }
  }
  return events;
}

PilePointer::Events PilePointer::up(ui::Point at, double) {
  Events events;
  if (auto* down = std::get_if<Down>(&press_)) {
    // A press that began over nothing ends without an event, as does a dead one. The click reports
    // the hit from the press, not what lies under the release.
    if (down->hit) events.push_back(event(Event::Click{std::move(*down->hit)}));
  } else if (std::holds_alternative<Carrying>(press_)) {
    events.push_back(event(Event::CarryEnded{at}));
  } else if (std::holds_alternative<Dragging>(press_)) {
    events.push_back(event(Event::HandleEnded{}));
  }
  // Last, because the branches above still read the state held in press_.
  press_ = None{};
  return events;
}

PilePointer::Events PilePointer::cancel() {
  Events events;
  if (std::holds_alternative<Carrying>(press_)) {
    events.push_back(event(Event::CarryCancelled{}));
  } else if (std::holds_alternative<Dragging>(press_)) {
    // A handle drag has no cancelled event of its own; it ends as on release.
    events.push_back(event(Event::HandleEnded{}));
  } else if (!std::holds_alternative<Down>(press_)) {
    // With no press under way the state must stay none, or a stray cancel would count as a press
    // and block dwelling until the next release.
    return events;
  }
  // The button may still be held, so the coming release must send neither a click nor an end.
  press_ = Dead{};
  return events;
}

PilePointer::Events PilePointer::handOver() {
  Events events;
  if (auto* carrying = std::get_if<Carrying>(&press_)) {
    events.push_back(event(Event::CarryLeft{std::move(carrying->id)}));
    // The drag that takes over owns the copy now; a dead press keeps up() from also sending
    // CarryEnded.
    press_ = Dead{};
  }
  return events;
}

// Sends no events, even if a copy was pointed or carried, so the caller has to clear what it
// showed for them.
void PilePointer::reset() {
  press_ = None{};
  hover_.reset();
  resting_.reset();
  pointed_.reset();
  awaySince_.reset();
  quietUntil_ = 0;
}

void PilePointer::setPointed(std::optional<std::string> id) {
  // No event is sent, as the caller already knows. Both clocks are cleared so that times gathered
  // for the earlier copy cannot affect this one.
  pointed_ = std::move(id);
  awaySince_.reset();
  resting_.reset();
}

bool PilePointer::isCarrying() const {
  return std::holds_alternative<Carrying>(press_);
}

std::optional<std::string> PilePointer::carried() const {
  if (const auto* carrying = std::get_if<Carrying>(&press_)) return carrying->id;
  return std::nullopt;
}

bool PilePointer::isPressed() const {
  return !std::holds_alternative<None>(press_);
}

bool PilePointer::isDragging() const {
  return std::holds_alternative<Dragging>(press_);
}

}  // namespace tavilune::kit
