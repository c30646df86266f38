// How a capture picks from a window's pieces: joining the runs of a line into
// values, which values a dragged rectangle, a click or Capture Every Value
// takes, the texts those values become, and whether an application keeps its
// text to itself until asked. Pure: values in, values out.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/Capture/capture_piece.h"
#include "kit/Capture/captured.h"
#include "ui/geometry.h"

namespace tavilune::kit {

struct CapturePick {
  // The largest gap between two runs of one line, as a share of the smaller run's height.
  static constexpr double runGap = 0.35;

  struct Taken {
    std::vector<CapturePiece> values{};  // text values, in reading order
    int secure = 0;                      // password fields the same gesture touched
    friend bool operator==(const Taken&, const Taken&) = default;
  };

  // The pieces in the reader's order with the runs of each line joined and
  // blank text dropped; what every other operation is given.
  static std::vector<CapturePiece> values(const std::vector<CapturePiece>& pieces);

  // The text values with at least `share` of their area inside the
  // rectangle; secure pieces it touches at all are counted.
  static Taken taken(const std::vector<CapturePiece>& values, const ui::Rect& rectangle,
                     double share, bool rightToLeft);
  // Every value of the page that has an area.
  static Taken every(const std::vector<CapturePiece>& values, bool rightToLeft);

  // The smallest text value under the point; the earlier of equal ones.
  static std::optional<CapturePiece> value(ui::Point at, const std::vector<CapturePiece>& values);
  static bool isSecure(ui::Point at, const std::vector<CapturePiece>& values);

  // The texts the taken values become: a table once, at its first cell,
  // another cell as one line, free text one copy per non-empty line.
  static Captured copies(const std::vector<CapturePiece>& taken);
  // The text's lines, each trimmed of spaces and tabs at both ends, empty ones dropped.
  static std::vector<std::string> lines(std::string_view text);

  // Whether the application publishes its text only when asked: a browser
  // of the known families, or any application built on an embedded browser.
  static bool publishesOnlyWhenAsked(std::string_view bundleID,
                                     const std::vector<std::string>& frameworks);
};

}  // namespace tavilune::kit
