/*
 * Answers requests for the shareable content and for stills from a serial queue, never inside the
 * call itself. Each request copies the settings it needs under the lock, then reads the screens on
 * the calling thread and posts its answer with the chosen delay. Settings changed after the call
 * therefore do not affect an answer already on its way.
 */
#include "platform/sim/screen_stills.h"

#include <utility>

namespace tavilune::platform::sim {

// The screens and workspace are kept by reference and read at each request, so they must outlive
// this object.
ScreenStills::ScreenStills(Executor& executor, const platform::Screens& screens,
                           const platform::Workspace& workspace)
    : queue_(executor.serialQueue(queueName)), screens_(screens), workspace_(workspace) {}

std::vector<ShareableDisplay> ScreenStills::shareable(const std::vector<Display>& displays) {
  std::vector<ShareableDisplay> out;
  if (displays.empty()) return out;
  // The screens' frames grow upwards from the main display's bottom edge.
  const double top = displays.front().frame.maxY();
  for (const Display& display : displays) {
    const Rect& f = display.frame;
    out.push_back({.id = display.id,
                   .frame = {f.x, top - f.maxY(), f.width, f.height},
                   .scale = display.backingScale});
  }
  return out;
}

void ScreenStills::shareableContent(ContentAnswer answer) {
  std::optional<std::string> error;
  Nanoseconds delay{0};
  {
    // The lock covers only the copying, so no other object is called while it is held.
    std::lock_guard guard(lock_);
    ++contentRequests_;
    delay = contentDelay_;
    error = contentError_;
  }
  ShareableContent content;
  if (!error) {
    if (const std::optional<std::vector<Display>> displays = screens_.activeDisplays()) {
      content.displays = shareable(*displays);
      for (const RunningApplication& running : workspace_.runningApplications()) {
        if (!running.terminated) content.applications.push_back({running.pid, running.bundleID});
      }
    } else {
      error = "the displays cannot be listed";
    }
  }
  queue_.postAfter(delay, [answer = std::move(answer), error = std::move(error),
                           content = std::move(content)]() mutable {
    if (error) return answer(ScreenStillError{*error});
    answer(std::move(content));
  });
}

void ScreenStills::still(const StillRequest& request, StillAnswer answer) {
  std::optional<std::string> error;
  Nanoseconds delay{0};
  Composer composer;
  {
    std::lock_guard guard(lock_);
    // Recorded before any check, so requests that end in an error are listed too.
    requests_.push_back(request);
    error = stillError_;
    delay = stillDelay_;
    composer = composer_;
  }
  std::optional<ShareableDisplay> display;
  if (const std::optional<std::vector<Display>> displays = screens_.activeDisplays()) {
    for (const ShareableDisplay& each : shareable(*displays)) {
      if (each.id == request.display) display = each;
    }
  }
  // An error set by a test wins over an unknown display, and that over an empty size. The composer
  // runs only if none applies, so it can rely on a found display and positive sizes.
  if (!error && !display) error = "no such display";
  if (!error && (request.width <= 0 || request.height <= 0)) error = "an empty picture";
  // What the screen shows is taken now, on the asking thread; only the
  // drawing runs on the queue.
  Drawing drawing = !error && composer ? composer(*display, request) : Drawing{};
  queue_.postAfter(delay, [answer = std::move(answer), error = std::move(error), request,
                           drawing = std::move(drawing)] {
    if (error) return answer(ScreenStillError{*error});
    // An empty drawing, from no composer or from one that returned none, falls through to the
    // black picture.
    if (drawing) return answer(drawing());
    platform::ScreenStill black{.width = request.width,
                                .height = request.height,
                                .scale = request.width / request.source.width};
    // Four bytes a pixel; widening before the multiplication keeps a large picture from
    // overflowing int.
    black.pixels.assign(static_cast<std::size_t>(request.width) * request.height * 4, 0);
    // The fourth byte of each pixel is set to 255 to make the black opaque.
    for (std::size_t at = 3; at < black.pixels.size(); at += 4) black.pixels[at] = 255;
    answer(std::move(black));
  });
}

void ScreenStills::setComposer(Composer composer) {
  std::lock_guard guard(lock_);
  composer_ = std::move(composer);
}

void ScreenStills::failContent(std::optional<std::string> error) {
  std::lock_guard guard(lock_);
  contentError_ = std::move(error);
}

void ScreenStills::failStill(std::optional<std::string> error) {
  std::lock_guard guard(lock_);
  stillError_ = std::move(error);
}

void ScreenStills::setDelays(Nanoseconds content, Nanoseconds still) {
  std::lock_guard guard(lock_);
  contentDelay_ = content;
  stillDelay_ = still;
}

std::vector<StillRequest> ScreenStills::requests() const {
  std::lock_guard guard(lock_);
  return requests_;
}

int ScreenStills::contentRequests() const {
  std::lock_guard guard(lock_);
  return contentRequests_;
}

}  // namespace tavilune::platform::sim
