// The card shown where something dragged in from another application would
// land: a file's name, or the first line of its text. Read once per drag
// content, under the pasteboard lock, and never with text when the content
// carries a concealed or transient marker.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "kit/Interface/pile_item.h"
#include "kit/Paste/pasteboard_access.h"
#include "platform/data_detector.h"
#include "platform/pasteboard.h"

namespace tavilune::kit {

class DragPreview {
 public:
  static constexpr std::size_t titleLength = 80;  // grapheme clusters
  static constexpr const char* id = "incoming";

  DragPreview(PasteboardAccess& access, const platform::DataDetector* detector)
      : access_(access), detector_(detector) {}

  // The preview of the drag's pasteboard as it stands. The pasteboard is read
  // only when its change count moved since the last read; a lock not had in
  // time gives none and is tried again on the next move.
  std::optional<PileItem> of(platform::Pasteboard& drag);
  // The drag ended: the next one reads afresh.
  void forget() { known_.reset(); }

  // The reading itself; the caller holds the pasteboard lock. Types come
  // first: with a concealed or transient marker no text or file name is read.
  static std::optional<PileItem> read(platform::Pasteboard& drag,
                                      const platform::DataDetector* detector);
  // The title of a text: its first line within the first `titleLength`
  // clusters once white space is trimmed from both ends; none when blank.
  static std::optional<std::string> titleOf(std::string_view text);

 private:
  struct Known {
    const platform::Pasteboard* pasteboard = nullptr;
    int64_t changeCount = 0;
    std::optional<PileItem> preview;
  };
  PasteboardAccess& access_;
  const platform::DataDetector* detector_;
  std::optional<Known> known_;
};

}  // namespace tavilune::kit
