/*
 * Words a finished capture's tally as a primary line and one reason line, and counts copies for
 * the other situations. Each function depends on its argument alone.
 */
#include "kit/Capture/capture_words.h"

namespace tavilune::kit {

std::string CaptureWords::values(int count) {
  if (count == 1) return "1 value";
  return std::to_string(count) + " values";
}

std::string CaptureWords::captured(const CaptureTally& tally) {
  // Tables matter only for a single copy: two copies, one of them a table, read "2 values
  // captured".
  if (tally.kept == 1) return tally.tables == 1 ? std::string("1 table captured") : "1 value captured";
  return std::to_string(tally.kept) + " values captured";
}

std::string CaptureWords::tallyLine(const CaptureTally& tally) {
  if (tally.notKept > 0) return std::to_string(tally.notKept) + " more did not fit: the Flow is full.";
  if (tally.secure > 0) return std::string(passwordLine);
  if (tally.fromPicture) return "Read on this Mac. The picture was not kept.";
  if (tally.kept == 1) return "It waits in the Flow.";
  return "They wait in the Flow, in the order they are read.";
}

}  // namespace tavilune::kit
