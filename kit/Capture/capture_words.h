// The fixed texts of a capture: its button titles and its count words.
#pragma once

#include <string>
#include <string_view>

#include "kit/Capture/capture_say.h"

namespace tavilune::kit {

struct CaptureWords {
  static constexpr std::string_view captureEveryValue = "Capture Every Value";
  static constexpr std::string_view letMacOSAsk = "Let macOS Ask";
  static constexpr std::string_view checkPermissions = "Check Permissions\u2026";
  static constexpr std::string_view undo = "Undo";

  // "1 value", else the count and " values", 0 included.
  static std::string values(int count);
  // The primary line of a finished capture.
  static std::string captured(const CaptureTally& tally);
  // The reason line of a finished capture: the first of the Flow full, a
  // password left out, a picture, one copy, several that applies.
  static std::string tallyLine(const CaptureTally& tally);
  static constexpr std::string_view passwordLine = "A password field was left out: Tavilune never reads one.";
  static constexpr std::string_view passwordLineShort = "A password field was left out.";
};

}  // namespace tavilune::kit
