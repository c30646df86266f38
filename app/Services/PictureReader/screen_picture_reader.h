// Reads a screen rectangle as a picture: its still, the lines of text found
// in it, and those lines as capture pieces laid over the part of the screen
// the still shows. Each step is journalled; the picture is dropped as soon
// as its lines are known.
#pragma once

#include "app/Services/PictureReader/picture_reading.h"
#include "app/Services/PictureReader/recognized_line.h"
#include "kit/Diagnostics/journal.h"
#include "platform/clock.h"

namespace tavilune::app {

class ScreenPictureReader final : public PictureReading {
 public:
  ScreenPictureReader(StillTaking& still, TextRecognizing& recognizer, ScreenAccess access,
                      const platform::Clock& clock, kit::Journal& journal)
      : still_(still), recognizer_(recognizer), access_(std::move(access)), clock_(clock), journal_(journal) {}

  const ScreenAccess& access() const override { return access_; }
  platform::Task<PictureRead> read(ui::Rect rectangle) override;

  // The lines as pieces "p1", "p2", … in the recogniser's order, each box
  // laid over `area`.
  static std::vector<kit::CapturePiece> pieces(const std::vector<RecognizedLine>& lines, ui::Rect area);

 private:
  int64_t millisecondsSince(platform::Nanoseconds start) const;

  StillTaking& still_;
  TextRecognizing& recognizer_;
  const ScreenAccess access_;
  const platform::Clock& clock_;
  kit::Journal& journal_;
};

}  // namespace tavilune::app
