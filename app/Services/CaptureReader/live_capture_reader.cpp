// The walk hops to the capture-read queue and back; the reader's own state
// is touched on the main thread only.
#include "app/Services/CaptureReader/live_capture_reader.h"

#include <string>

#include "app/Services/CaptureReader/capture_walk.h"
#include "app/Services/bounded_accessibility.h"
#include "base/main_thread.h"
#include "kit/Capture/capture_pick.h"

namespace tavilune::app {

LiveCaptureReader::LiveCaptureReader(Needs needs)
    : accessibility_(needs.accessibility),
      workspace_(needs.workspace),
      system_(needs.system),
      clock_(needs.clock),
      executor_(needs.executor),
      forms_({.accessibility = needs.accessibility,
              .workspace = needs.workspace,
              .clock = needs.clock,
              .executor = needs.executor,
              .keyBudget = needs.keyBudget}) {}

// The window is taken by value because the coroutine may still need it after the caller's own has
// gone.
platform::Task<std::optional<std::vector<kit::CapturePiece>>> LiveCaptureReader::pieces(kit::FormWindow window) {
  TAVILUNE_CHECK_MAIN_THREAD();
  const std::optional<platform::AXElement> held = forms_.heldWindow();
  // Refused before a walk number is drawn, so a request for the wrong process does not cut short a
  // walk already under way.
  if (!held || window.processID != forms_.heldProcessID()) co_return std::nullopt;
  const uint64_t walk = ++*walks_;
  // From here to the hop back, the code uses these locals and not the reader's members, which
  // belong to the main thread. The counter is shared and atomic, so both threads may use it.
  const platform::AXElement element = *held;
  const std::shared_ptr<std::atomic<uint64_t>> walks = walks_;
  platform::Accessibility& accessibility = accessibility_;
  const platform::Clock& clock = clock_;
  platform::Executor& executor = executor_;

  co_await platform::hopTo(executor.serialQueue(std::string(readQueue)));
  // Off the main thread a message may wait the application's full time-out.
  BoundedAccessibility patient(accessibility, [] { return LiveFormReader::messagingTimeout; }, false);
  const std::function<bool()> superseded = [&walks, walk] { return walks->load() != walk; };
  std::optional<CaptureWalk> walked = CaptureWalk::of(
      patient, clock, element, {.elements = maxElements, .depth = maxDepth, .seconds = walkSeconds}, superseded);
  co_await platform::hopTo(executor.main());

  // Asked again on the main thread, since a newer walk or forget may have come after the last
  // element was read. A walk that lost its place must not overwrite the newer one's figures.
  if (walks->load() != walk || !walked) co_return std::nullopt;
  // Stored before the test for an empty result, so the cost of a walk that found nothing is known
  // as well.
  lastRead_ = {.elements = walked->elements, .milliseconds = walked->milliseconds};
  if (walked->found.empty()) co_return std::nullopt;
  co_return walked->pieces();
}

bool LiveCaptureReader::publishesOnlyWhenAsked(const kit::FormWindow& window) {
  // A list of frameworks that cannot be read counts as empty, which leaves the bundle identifier
  // to decide.
  const std::vector<std::string> frameworks =
      workspace_.bundleFrameworks(window.processID).value_or(std::vector<std::string>{});
  return kit::CapturePick::publishesOnlyWhenAsked(window.bundleID, frameworks);
}

bool LiveCaptureReader::isTypingAPassword(const kit::FormWindow& window) {
  if (!system_.isSecureEventInputEnabled()) return false;
  // A holder that cannot be told may be this window's.
  const std::optional<int64_t> holder = system_.secureEventInputPid();
  return !holder || *holder == window.processID;
}

void LiveCaptureReader::forget() {
  // Makes a walk in progress out of date: it stops at its next element and answers nothing.
  ++*walks_;
  forms_.forget();
}

}  // namespace tavilune::app
