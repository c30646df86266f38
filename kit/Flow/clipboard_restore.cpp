#include "kit/Flow/clipboard_restore.h"

namespace tavilune::kit::ClipboardRestore {

Verdict after(std::string_view done, Nanoseconds since, Nanoseconds now) {
  // A busy lock or a write that failed may go through a moment later.
  const bool worthAnotherTry = done == "pasteboardBusy" || done == "failed";
  if (!worthAnotherTry) return Forget{};
  if (now + retryEvery > since + retryFor) return Keep{};
  return RetryAt{now + retryEvery};
}

}  // namespace tavilune::kit::ClipboardRestore
