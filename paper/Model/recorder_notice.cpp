/*
 * Builds two ready-made notices: the refusal of ⌘V, with the reason on its second line, and a
 * plain note whose second line stays empty.
 */
#include "paper/Model/recorder_notice.h"

namespace tavilune::paper {

RecorderNotice RecorderNotice::commandV() {
  return RecorderNotice{
      .kind = Kind::refused,
      .line1 = "⌘V was not set.",
      .line2 =
          "It needs no setting: it is Tavilune’s while items wait, and the Mac’s the rest "
          "of the time."};
}

RecorderNotice RecorderNotice::note(std::string line) {
  return RecorderNotice{.kind = Kind::note, .line1 = std::move(line), .line2 = {}};
}

}  // namespace tavilune::paper
