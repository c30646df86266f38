// The fixed lengths, type sizes and line limits of the Paste All As chooser
// and its land area, in points.
#pragma once

#include <cstdint>

namespace tavilune::kit {

struct ShapeMetrics {
  double landGap = 5;            // between the bar's edge and the land area
  double landRadius = 15;        // corner radius of the land area
  double segmentHeight = 24;     // height of a shape segment of the lid
  double segmentPadding = 11;    // room left and right of a segment's title
  double segmentType = 12;       // type size of the segment titles
  double segmentsTrailing = 7;   // between the last segment and the lid's right end
  double rowTop = 10;            // One Row: inset of the row from the top
  double rowBottom = 11;         // One Row: room under the row
  double rowLeading = 12;        // One Row: inset of the row from the left
  double cellHeight = 26;        // One Row: height of a cell and of a tab sign's box
  double cellRadius = 8;         // One Row: corner radius of a cell
  double cellLeading = 2;        // One Row: inner left padding of a cell
  double cellTrailing = 10;      // One Row: inner right padding of a cell
  double cellGap = 7;            // One Row: between a cell's number cap and its text
  double cellType = 12;          // One Row: type size in a cell
  double numberCap = 20;         // side of every number cap
  double tabSign = 11;           // One Row: drawn size of the tab sign
  double tabRoom = 21;           // One Row: width of a tab sign's box
  double fadeOver = 64;          // One Row: length of the fade at the right edge
  double fadeEnds = 6;           // One Row: the transparent strip after the fade
  double oneType = 12.5;         // With Commas: type size of the joined text
  double oneLine = 19;           // With Commas: height of one text line
  double oneTop = 9;             // With Commas: room above the text
  double oneBottom = 10;         // With Commas: room below the text
  double oneSides = 14;          // With Commas: room left and right of the text
  int64_t oneLinesMax = 3;       // With Commas: most lines of the text
  double lineHeight = 22;        // Lines, Name=Value: height of one row
  double linesTop = 7;           // Lines, Name=Value: room above the rows
  double linesBottom = 8;        // Lines, Name=Value: room below the rows
  double lineLeading = 9;        // Lines, Name=Value: left inset
  double lineTrailing = 14;      // Lines, Name=Value: right inset
  double lineGap = 9;            // Lines, Name=Value: between a row's number cap and its text
  int64_t linesMax = 5;          // Lines, Name=Value: most rows

  // The one instance the chooser reads.
  static const ShapeMetrics& standard() {
    static const ShapeMetrics metrics{};
    return metrics;
  }

  friend bool operator==(const ShapeMetrics&, const ShapeMetrics&) = default;
};

}  // namespace tavilune::kit
