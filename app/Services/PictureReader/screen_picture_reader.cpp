/*
 * Turns a screen rectangle into text pieces in two awaited steps, the still and then its lines,
 * and journals how they end with the milliseconds since the read began. A still that fails ends
 * the read with its failure, while a still without an image ends it with an empty list. Otherwise
 * the image moves on to the recognizer, and the lines that come back are scaled onto the area left
 * behind in the shared still.
 */
#include "app/Services/PictureReader/screen_picture_reader.h"

#include <chrono>
#include <string>

#include "base/main_thread.h"

namespace tavilune::app {

int64_t ScreenPictureReader::millisecondsSince(platform::Nanoseconds start) const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(clock_.uptime() - start).count();
}

std::vector<kit::CapturePiece> ScreenPictureReader::pieces(const std::vector<RecognizedLine>& lines,
                                                           ui::Rect area) {
  std::vector<kit::CapturePiece> out;
  out.reserve(lines.size());
  for (const RecognizedLine& line : lines) {
    const ui::Rect& box = line.box;
    // The id is built before the piece is added, so the first is "p1". Over an area of {100, 200,
    // 400, 100}, a unit box {0.5, 0.5, 0.25, 0.5} becomes the frame {300, 250, 100, 50}.
    out.emplace_back(kit::CapturePiece::Fields{
        .id = "p" + std::to_string(out.size() + 1),
        .frame = {area.x + box.x * area.width, area.y + box.y * area.height, box.width * area.width,
                  box.height * area.height},
        .text = line.text,
        .isInPage = true});
  }
  return out;
}

platform::Task<PictureRead> ScreenPictureReader::read(ui::Rect rectangle) {
  TAVILUNE_CHECK_MAIN_THREAD();
  const platform::Nanoseconds start = clock_.uptime();
  auto taking = still_.still(rectangle);
  StillTaken taken = co_await std::move(taking);
  if (const StillFailure* failure = std::get_if<StillFailure>(&taken)) {
    journal_.record("capture.still", {{"ok", false},
                                      {"why", stillFailureWords.name(*failure)},
                                      {"ms", millisecondsSince(start)}});
    co_return *failure;
  }
  const std::shared_ptr<Still> still = std::get<std::shared_ptr<Still>>(taken);
  if (!still->image) {
    journal_.record("capture.vision", {{"lines", 0},
                                       {"w", 0},
                                       {"h", 0},
                                       {"ms", millisecondsSince(start)},
                                       {"pictureKept", false}});
    co_return std::vector<kit::CapturePiece>{};
  }
  // The size is copied out now because the image is gone when the last journal entry needs it.
  const int32_t width = still->image->width;
  const int32_t height = still->image->height;
  journal_.record("capture.still", {{"ok", true}, {"w", width}, {"h", height}, {"ms", millisecondsSince(start)}});
  // The recognizer takes the picture and lets it go off the main thread.
  auto recognizing = recognizer_.lines(std::move(*still->image));
  // Moving from the value leaves the optional engaged, so without this reset pictureKept would be
  // journalled as true.
  still->image.reset();
  const std::vector<RecognizedLine> lines = co_await std::move(recognizing);
  journal_.record("capture.vision", {{"lines", lines.size()},
                                     {"w", width},
                                     {"h", height},
                                     {"ms", millisecondsSince(start)},
                                     {"pictureKept", still->image.has_value()}});
  co_return pieces(lines, still->area);
}

}  // namespace tavilune::app
