/*
 * A repeating timer on the main executor samples the pointer and the Escape key, and `watch_`
 * turns each sample into a tick that `look` spreads to the hooks and the presenter. Presses in
 * other applications come by a separate monitor and close the pile without waiting for a sample.
 * Starting afresh and destruction both go through `stop`, which drops the timer and the monitor.
 */
#include "app/Interface/notif_pointer_watch.h"

#include <chrono>

#include "app/Interface/notif_panel_geometry.h"
#include "base/check.h"

namespace tavilune::app {
namespace {

bool escapeIsDown(const platform::KeyEvents& keys) {
  return keys.keyIsDown(platform::KeyStateID::combinedSession, PileInputView::escapeKeyCode);
}

}  // namespace

NotifPointerWatch::NotifPointerWatch(NotifPanelNeeds& needs, const kit::PileMetrics& metrics, PileInputView& input,
                                     Hooks hooks)
    : needs_(needs), metrics_(metrics), input_(input), hooks_(std::move(hooks)) {
  TAVILUNE_CHECK(hooks_.openZone && hooks_.onPileEvents && hooks_.escapePressed);
}

NotifPointerWatch::~NotifPointerWatch() { stop(); }

void NotifPointerWatch::start() {
  stop();
  // The metric is in seconds and may be a fraction: 0.05 becomes 50,000,000 nanoseconds.
  const auto interval = std::chrono::duration_cast<platform::Nanoseconds>(
      std::chrono::duration<double>(metrics_.gesture.pointerWatch));
  timer_ = needs_.executor.main().startRepeatingTimer(interval, callbacks_.bind([this] { look(); }));
  // An Escape already down now is told to the watch, so it can be kept apart from a new press.
  watch_.start(escapeIsDown(needs_.keys));
  outsideClicks_ = needs_.mouse.monitorOtherApplicationsPresses(callbacks_.bind([this](platform::MouseButton) {
    needs_.executor.main().post(callbacks_.bind([this] { needs_.presenter.closePile("outside", true); }));
  }));
}

void NotifPointerWatch::stop() {
  timer_.reset();
  outsideClicks_.reset();
}

void NotifPointerWatch::look() {
  const std::optional<ui::Rect>& openZone = hooks_.openZone();
  const PilePresenterModel::State& state = needs_.presenter.state().value();
  // The dereference of `state.pile` below relies on this return.
  if (!openZone || !state.pile) return;
  const double now = needs_.executor.clock().uptimeSeconds();
  // Must come before `input_.pointer()` is handed to the watch, or this tick would still count a
  // press that is over.
  input_.endThePressIfItsReleaseIsLost();
  const kit::PointerWatch::Seen seen{.mouse = geometry::ui(needs_.mouse.location()),
                                     .escapeDown = escapeIsDown(needs_.keys),
                                     .now = now,
                                     .finding = state.isFinding,
                                     .keyTapTakesEscape = needs_.keyboardServiceTakesEscape()};
  const auto tick = watch_.look(seen, openZone, &*state.pile, input_.pointer());
  if (!tick) return;
  if (!tick->events.empty()) hooks_.onPileEvents(tick->events, now);
  // Asked after the events are handled, so a carry they begin or end is already counted.
  if (needs_.presenter.isCarrying()) needs_.presenter.carryTick(tick->inPile, now);
  if (tick->escape) {
    needs_.journal.record("pile.escape", {{"by", "state"}, {"finding", false}});
    hooks_.escapePressed();
  }
}

}  // namespace tavilune::app
