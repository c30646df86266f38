// The bar's content for each situation of a capture.
#include <string>
#include <utility>

#include "base/overloaded.h"
#include "kit/Capture/capture_say.h"
#include "kit/Capture/capture_words.h"
#include "kit/Destination/fitted_reason.h"

namespace tavilune::kit {

// Named apart: the helpers meet other files of the folder in one batch.
namespace capture_lines {
namespace {

using Run = NotifContent::Run;
using Sign = NotifContent::Sign;

// One run with no styling; the wordings that need no key chord go through here.
ReasonRuns plain(std::string text) { return {Run{std::move(text)}}; }

// The sentence, then Escape as a chord, while Escape cancels.
ReasonRuns escCancels(std::string sentence) {
  // The sentence must bring its own trailing space, since nothing is put between it and the chord:
  // "Or click one. " reads as "Or click one. esc cancels."
  return {Run{std::move(sentence)}, Run{"esc", true}, Run{" cancels."}};
}

// A content with its reason and the narrower reasons the fitting may choose.
struct CaptureLine {
  NotifContent content;
  // When empty, the reason stands as written and no fitting is done.
  std::vector<ReasonRuns> narrower{};
};

CaptureLine line(std::string primary, ReasonRuns reason, std::vector<ReasonRuns> narrower = {},
                 std::optional<std::string_view> button = std::nullopt, Sign sign = Sign::capture) {
  // The button's words are copied into a string, so the content does not depend on the view passed
  // in. Without a button the field keeps its default.
  CaptureLine out;
  out.content.sign = sign;
  out.content.primary = std::move(primary);
  out.content.reason = std::move(reason);
  if (button) out.content.button = std::string(*button);
  out.narrower = std::move(narrower);
  return out;
}

constexpr const char* kDragOver = "Drag over the values to capture";

CaptureLine pick(const CaptureSay::Pick& say) {
  // Without Escape the reason has to name another way to cancel. The empty list of narrower
  // reasons is there only to reach the button argument.
  return line(kDragOver, say.esc ? escCancels("Or click one. ") : plain("Or click one. Capture\u2026 again cancels."),
              {}, CaptureWords::captureEveryValue);
}

CaptureLine dragging(const CaptureSay::Dragging& say) {
  // With nothing under the rectangle there is nothing to release for, so the opening prompt stays
  // and the Escape chord is left out, whatever say.esc holds.
  if (say.values <= 0) return line(kDragOver, plain("No text under the rectangle yet."));
  const std::string sentence = say.values == 1 ? "Release to keep it." : "Release to keep them.";
  // The space is added only before the chord; the plain form ends at its full stop.
  return line(CaptureWords::values(say.values), say.esc ? escCancels(sentence + " ") : plain(sentence));
}

CaptureLine macOSAsks(const CaptureSay::MacOSAsks& say) {
  // The pane's name comes from outside and can be of any length, so both narrower reasons drop it.
  return line("macOS is asking", plain("Turn on Tavilune under " + say.pane + ", then capture again."),
              {plain("Turn on Tavilune in System Settings, then capture again."),
               plain("Turn on Tavilune there, then capture again.")});
}

CaptureLine captured(const CaptureSay::Captured& say) {
  // The tally's wording is made first, then compared by its text with the password line. That is
  // the only line with a shorter form here; any other tally line is shown as it is, however wide.
  const std::string reason = CaptureWords::tallyLine(say.tally);
  std::vector<ReasonRuns> narrower;
  if (reason == CaptureWords::passwordLine) narrower.push_back(plain(std::string(CaptureWords::passwordLineShort)));
  return line(CaptureWords::captured(say.tally), plain(reason), std::move(narrower), CaptureWords::undo, Sign::done);
}

CaptureLine lineOf(const CaptureSay& say) {
  // There is no catch-all case, so a new situation added to the variant fails to compile until it
  // has its words here.
  return std::visit(
      base::overloaded{
          [](const CaptureSay::Pick& s) { return pick(s); },
          [](const CaptureSay::Dragging& s) { return dragging(s); },
          [](const CaptureSay::MacOSAsks& s) { return macOSAsks(s); },
          [](const CaptureSay::Captured& s) { return captured(s); },
          [](const CaptureSay::Undone& s) {
            return line("Capture undone", plain(CaptureWords::values(s.values) + " left the Flow."));
          },
          [](const CaptureSay::Reading&) {
            return line("Tavilune is reading this window", plain("Only its text, and only while this sign shows."));
          },
          [](const CaptureSay::ReadingPicture&) {
            return line("Reading the picture", plain("On this Mac. The picture is not kept."));
          },
          [](const CaptureSay::NeedsScreenRecording&) {
            return line("This is a picture",
                        plain("Reading it on this Mac needs Screen Recording. Nothing is saved or sent."),
                        {plain("Reading it on this Mac needs Screen Recording."),
                         plain("Tavilune needs Screen Recording to read it.")},
                        CaptureWords::letMacOSAsk);
          },
          [](const CaptureSay::ScreenRecordingOff&) {
            return line("Screen Recording is off", plain("This is a picture. Text in apps still captures."),
                        {plain("Text in apps still captures.")}, CaptureWords::checkPermissions);
          },
      },
      say.value);
}

}  // namespace
}  // namespace capture_lines

NotifContent NotifContent::capture(const CaptureSay& say, const PileMetrics& metrics,
                                   const ui::TextMeasurer& measurer) {
  // The line is a local value and c refers into it, so the fitted reason replaces the full one in
  // place before the content is returned by value.
  capture_lines::CaptureLine line = capture_lines::lineOf(say);
  NotifContent& c = line.content;
  // The content still holds its full reason while the fitting runs; the assignment comes after.
  if (!line.narrower.empty()) c.reason = fittedReason(c, line.narrower, metrics, measurer);
  return c;
}

}  // namespace tavilune::kit
