// Stills of the screen: what may be shown in one (the displays with their
// frames and scale, the applications with windows on them) and a still of a
// rectangle of one display, leaving out the windows of given processes and
// the cursor. Both answer on a queue of the service's own, never inline.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/geometry.h"

namespace tavilune::platform {

struct ShareableDisplay {
  uint32_t id = 0;
  // Global points from the main display's top-left corner, y growing downwards.
  Rect frame{};
  double scale = 1;  // pixels per point
  friend bool operator==(const ShareableDisplay&, const ShareableDisplay&) = default;
};

struct ShareableApplication {
  int32_t pid = 0;
  std::optional<std::string> bundleID{};
  friend bool operator==(const ShareableApplication&, const ShareableApplication&) = default;
};

struct ShareableContent {
  std::vector<ShareableDisplay> displays{};  // in the service's order
  std::vector<ShareableApplication> applications{};
};

// A still as the service gives it: 32-bit pixels row after row, each blue,
// green, red and alpha (premultiplied), `width` × 4 bytes a row.
struct ScreenStill {
  int32_t width = 0;
  int32_t height = 0;
  double scale = 1;  // pixels per point of the screen it shows
  std::vector<uint8_t> pixels{};
};

struct StillRequest {
  uint32_t display = 0;
  // The display's own points: from its top-left corner, y growing downwards.
  Rect source{};
  int32_t width = 0;   // pixels
  int32_t height = 0;  // pixels
  // Processes whose windows the still leaves out.
  std::vector<int32_t> excludedPids{};
  bool showsCursor = false;
  friend bool operator==(const StillRequest&, const StillRequest&) = default;
};

// The service's own words for what went wrong.
struct ScreenStillError {
  std::string message;
};

class ScreenStills {
 public:
  using ContentAnswer = std::function<void(std::variant<ShareableContent, ScreenStillError>)>;
  using StillAnswer = std::function<void(std::variant<ScreenStill, ScreenStillError>)>;

  virtual ~ScreenStills() = default;
  // On-screen windows only, the desktop's included.
  virtual void shareableContent(ContentAnswer answer) = 0;
  virtual void still(const StillRequest& request, StillAnswer answer) = 0;
};

}  // namespace tavilune::platform
