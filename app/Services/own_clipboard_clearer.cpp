#include "app/Services/own_clipboard_clearer.h"

#include "app/Services/clipboard_reading.h"

namespace tavilune::app {

OwnClipboardClearer::Cleared OwnClipboardClearer::clear() {
  const kit::PasteboardAccess::Hold hold = needs_.access.hold();
  if (!hold) return Cleared::busy;
  // Another application's copy, or the person's, is never ours to clear.
  if (!ClipboardReading::carriesOwnWriteMarker(needs_.pasteboard)) return Cleared::notOurs;
  needs_.monitor.accountOwnWrite(needs_.pasteboard.clearContents());
  return Cleared::cleared;
}

}  // namespace tavilune::app
