#include "app/Paper/lesson_clipboard.h"

#include "app/Features/flow_card_actions.h"
#include "base/main_thread.h"
#include "core/engine/incoming_conversions.h"

namespace tavilune::app {

bool LessonClipboard::copy(std::string_view line) {
  TAVILUNE_CHECK_MAIN_THREAD();
  // The lock's wait is cut by the key budget while the main thread answers the tap.
  const auto count = putPlainStringCounted(needs_.pasteboard, needs_.access, line);
  if (!count) return false;
  copied_ = count;
  needs_.monitor.expectCopy();
  return true;
}

std::string LessonClipboard::putBack(const std::vector<core::RepresentationData>& representations) {
  TAVILUNE_CHECK_MAIN_THREAD();
  std::string done = needs_.writer.restore(core::to_representations(representations), needs_.monitor, copied_);
  // The writer's finer words about files are one failure here.
  if (done != "restored" && done != "pasteboardBusy" && done != "overtaken" && done != "ownCopyLeft") {
    done = "failed";
  }
  needs_.journal.record("firstLaunch.tryIt.clipboard", {{"done", done}});
  return done;
}

}  // namespace tavilune::app
