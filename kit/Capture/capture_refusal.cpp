/*
 * Turns the reason a capture did not run or took nothing into the notice the bar shows: a title, a
 * message and, for three longer messages, a shorter wording. The title tells whether the capture
 * began: a reason found beforehand says it did not start, the others say nothing was captured.
 */
#include "kit/Capture/capture_refusal.h"

namespace tavilune::kit {

NotifNotice notice(CaptureRefusal refusal) {
  constexpr const char* kDidNotStart = "Capture did not start";
  constexpr const char* kNothing = "Nothing was captured";
  switch (refusal) {
    case CaptureRefusal::flowOff:
      return {kDidNotStart, "Flow is off. Turn it on, then capture."};
    case CaptureRefusal::noWindow:
      return {kDidNotStart, "Bring the window to capture from in front, then start again."};
    case CaptureRefusal::needsAccessibility:
      return {kDidNotStart, "Tavilune needs Accessibility access to read a window\u2019s text."};
    case CaptureRefusal::nothingReadable:
      return {kNothing, "No text could be read under the rectangle."};
    case CaptureRefusal::nothingInWindow:
      // The third text is the shorter wording, here the first sentence alone. Reasons without one
      // leave that field at its default.
      return {kNothing, "This window\u2019s text cannot be read. Drag a rectangle over it instead.",
              "This window\u2019s text cannot be read."};
    case CaptureRefusal::passwordField:
      return {kNothing, "That is a password field. Tavilune never reads one."};
    case CaptureRefusal::passwordBeingTyped:
      return {kNothing, "A password is being typed there. Tavilune takes no picture meanwhile.",
              "A password is being typed there."};
    case CaptureRefusal::windowGone:
      return {kNothing, "The window is no longer in front."};
    case CaptureRefusal::pictureNeedsNewerMac:
      return {kNothing, "Reading a picture needs macOS 14 or later. Text in apps still captures.",
              "Reading a picture needs macOS 14 or later."};
    case CaptureRefusal::pictureFailed:
      return {kNothing, "macOS gave no picture of the rectangle. Try again."};
    case CaptureRefusal::flowFull:
      return {kNothing, "The Flow is full."};
  }
  // The switch has no default, so a compiler that warns about unhandled enumerators can point at a
  // new reason. A value outside the enum ends here with a default notice.
  return {};
}

}  // namespace tavilune::kit
