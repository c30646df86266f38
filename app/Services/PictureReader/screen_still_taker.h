// Takes the still of a screen rectangle from the display that shows most of
// it: only the part on that display, at its full pixel density, without this
// application's windows or the cursor, and never larger than asked.
#pragma once

#include <cstdint>

#include "app/Services/PictureReader/still.h"
#include "platform/screen_stills.h"

namespace tavilune::app {

class ScreenStillTaker final : public StillTaking {
 public:
  ScreenStillTaker(platform::ScreenStills& service, int32_t ownPid) : service_(service), ownPid_(ownPid) {}

  platform::Task<StillTaken> still(ui::Rect rectangle) override;

  // What the still of `rectangle` asks of the service, with the part of it
  // that is taken; none when no display shows 1 by 1 point of it.
  struct Plan {
    platform::StillRequest request;
    ui::Rect area;
  };
  static std::optional<Plan> plan(const platform::ShareableContent& content, ui::Rect rectangle,
                                  int32_t ownPid);
  // The still cut to at most `width` × `height` pixels from its top-left
  // corner: a service may answer more than was asked. A still shorter than
  // its size says gives an empty one.
  static platform::ScreenStill cropped(platform::ScreenStill still, int32_t width, int32_t height);

 private:
  platform::ScreenStills& service_;
  const int32_t ownPid_;
};

}  // namespace tavilune::app
