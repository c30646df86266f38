/*
 * Chooses which form fields a drawn rectangle, or the whole page, picks. Both ways first collect
 * positions in the caller's list and then share one step that orders them and applies the ceiling,
 * so the fields kept are the first ones read, not the first ones listed. Frames are standardized
 * before they are measured, so a rectangle dragged up or to the left works too.
 */
#include "kit/Destination/form_pick.h"

#include <algorithm>
#include <cstddef>

#include "kit/Destination/reading_order.h"
#include "kit/Destination/standardized_rect.h"

namespace tavilune::kit {

namespace {

// Puts the kept fields in reading order and copies only those within the
// ceiling: the preview of a drag runs this at every move.
FormPick::Picked pickedInReadingOrder(const std::vector<FormField>& fields,
                                      const std::vector<std::size_t>& kept, int ceiling,
                                      bool rightToLeft) {
  std::vector<ui::Rect> frames;
  frames.reserve(kept.size());
  for (const std::size_t at : kept) frames.push_back(fields[at].frame);
  // A ceiling of zero or less leaves no room, so everything kept is counted as dropped; the check
  // also keeps a negative number from becoming a huge size.
  const std::size_t room = ceiling > 0 ? static_cast<std::size_t>(ceiling) : 0;
  FormPick::Picked out;
  out.picked.reserve(std::min(room, kept.size()));
  for (const std::vector<std::size_t>& row : ReadingOrder::rowPositions(frames, rightToLeft)) {
    for (const std::size_t at : row) {
      if (out.picked.size() == room) break;
      // `at` is a position within `kept`, not within `fields`, hence the double lookup.
      out.picked.push_back(fields[kept[at]]);
    }
  }
  // Counts only what the ceiling cut off; fields that were not kept to begin with are not
  // included.
  out.dropped = static_cast<int>(kept.size() - out.picked.size());
  return out;
}

bool hasArea(const ui::Rect& frame) {
  const ui::Rect standard = standardized(frame);
  return !standard.isNull() && standard.width != 0 && standard.height != 0;
}

}  // namespace

double FormPick::covered(const ui::Rect& frame, const ui::Rect& rectangle) {
  const ui::Rect standard = standardized(frame);
  // Written so that a size that is not a number counts as none.
  if (!(standard.width > 0) || !(standard.height > 0)) return 0;
  const ui::Rect inside = standard.intersection(standardized(rectangle));
  if (inside.isNull()) return 0;
  return (inside.width * inside.height) / (standard.width * standard.height);
}

FormPick::Picked FormPick::fields(const std::vector<FormField>& fields, const ui::Rect& rectangle,
                                  int ceiling, double share, bool rightToLeft) {
  std::vector<std::size_t> kept;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // A field 100 by 20 with 60 of its width inside gives 1200 / 2000 = 0.6 and passes a share of
    // 0.5. The share must be above 0 to leave out untouched fields, because their cover is 0.
    if (covered(fields[i].frame, rectangle) >= share) kept.push_back(i);
  }
  return pickedInReadingOrder(fields, kept, ceiling, rightToLeft);
}

FormPick::Picked FormPick::every(const std::vector<FormField>& fields, int ceiling,
                                 bool rightToLeft) {
  std::vector<std::size_t> kept;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // Being in the page is asked only here; a drawn rectangle picks by cover alone.
    if (fields[i].isInPage && hasArea(fields[i].frame)) kept.push_back(i);
  }
  return pickedInReadingOrder(fields, kept, ceiling, rightToLeft);
}

std::vector<FormField> FormPick::readingOrder(const std::vector<FormField>& fields,
                                              bool rightToLeft) {
  return ReadingOrder::sorted(fields, rightToLeft, [](const FormField& f) { return f.frame; });
}

std::string FormPick::ordinal(int n) {
  const char* suffix = "th";
  // The last two digits are looked at first, since 11, 12 and 13 break the pattern of the last
  // digit: 21 gives "21st", but 112 gives "112th".
  const int lastTwo = n % 100;
  if (lastTwo != 11 && lastTwo != 12 && lastTwo != 13) {
    switch (n % 10) {
      case 1: suffix = "st"; break;
      case 2: suffix = "nd"; break;
      case 3: suffix = "rd"; break;
      default: break;
    }
  }
  return std::to_string(n) + suffix;
}

}  // namespace tavilune::kit
