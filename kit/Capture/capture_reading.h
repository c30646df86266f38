// How a capture reaches another application's window: the front window, its
// pieces (read off the main thread, answered through a task, the latest
// reading winning), the cost of the last reading, whether the application
// publishes its text only when asked, asking it and putting that back, and
// whether a password is being typed there. Main thread only.
#pragma once

#include <optional>
#include <vector>

#include "kit/Capture/capture_piece.h"
#include "kit/Destination/form_ask.h"
#include "kit/Destination/form_read_stats.h"
#include "kit/Destination/form_window.h"
#include "platform/task.h"
#include "ui/geometry.h"

namespace tavilune::kit {

class CaptureReading {
 public:
  virtual ~CaptureReading() = default;

  virtual std::optional<FormWindow> frontWindow() = 0;
  // Absent when nothing readable was found, or when a later reading took its place.
  virtual platform::Task<std::optional<std::vector<CapturePiece>>> pieces(FormWindow window) = 0;
  // The last answered reading's cost.
  virtual FormReadStats lastRead() const = 0;
  virtual bool publishesOnlyWhenAsked(const FormWindow& window) = 0;
  // The way now in force; none when nothing could be asked.
  virtual FormAsk askForText(const FormWindow& window, FormAsk beyond) = 0;
  virtual void putBackWhatWasAsked() = 0;
  virtual std::optional<ui::Rect> frame(const FormWindow& window) = 0;
  virtual bool isInFront(const FormWindow& window) = 0;
  virtual bool isTypingAPassword(const FormWindow& window) = 0;
  virtual void forget() = 0;
};

}  // namespace tavilune::kit
