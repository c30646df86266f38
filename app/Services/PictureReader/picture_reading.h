// Reading a screen rectangle as a picture, as the capture model sees it: the
// access it needs and the pieces it finds, or why no still was had.
#pragma once

#include <variant>
#include <vector>

#include "app/Services/PictureReader/screen_access.h"
#include "app/Services/PictureReader/still.h"
#include "kit/Capture/capture_piece.h"
#include "platform/task.h"
#include "ui/geometry.h"

namespace tavilune::app {

// The pieces read, possibly none, or the failure that kept the still away.
using PictureRead = std::variant<std::vector<kit::CapturePiece>, StillFailure>;

class PictureReading {
 public:
  virtual ~PictureReading() = default;
  virtual const ScreenAccess& access() const = 0;
  // Starts and ends on the main thread; the rectangle in global points, top-left origin.
  virtual platform::Task<PictureRead> read(ui::Rect rectangle) = 0;
};

}  // namespace tavilune::app
