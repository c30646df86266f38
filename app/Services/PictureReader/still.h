// A still of a screen rectangle, what can keep one from being taken, and the
// taking of it as the picture reader sees it.
#pragma once

#include <memory>
#include <optional>
#include <variant>

#include "base/enum_names.h"
#include "platform/screen_stills.h"
#include "platform/task.h"
#include "ui/geometry.h"

namespace tavilune::app {

// Held by reference by one read, which drops the picture once its text is read.
struct Still {
  std::optional<platform::ScreenStill> image{};
  // The part of the asked rectangle the picture shows: global points from
  // the main display's top-left corner, y growing downwards.
  ui::Rect area{};
};

enum class StillFailure : uint8_t {
  notAvailable,  // no still service on this system; never reported by the taker here
  noDisplay,     // no display shows at least 1 by 1 point of the rectangle
  failed,        // the service gave an error listing the screen or taking the picture
};
inline constexpr base::EnumNames<StillFailure, 3> stillFailureWords{{{
    {StillFailure::notAvailable, "notAvailable"},
    {StillFailure::noDisplay, "noDisplay"},
    {StillFailure::failed, "failed"},
}}};

using StillTaken = std::variant<std::shared_ptr<Still>, StillFailure>;

class StillTaking {
 public:
  virtual ~StillTaking() = default;
  // The rectangle in global points, top-left origin, y down.
  virtual platform::Task<StillTaken> still(ui::Rect rectangle) = 0;
};

}  // namespace tavilune::app
