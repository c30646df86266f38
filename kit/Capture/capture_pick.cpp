/*
 * Turns the reader's pieces into values and answers which of them a gesture takes. values() comes
 * first: the other operations work on its result and join nothing themselves. Text and secure
 * pieces travel in one list, but the picks return only text and merely count or report secure
 * ones. Nothing is kept between calls, so each drag move is worked out afresh from the same
 * values.
 */
#include "kit/Capture/capture_pick.h"

#include <algorithm>
#include <cstddef>

#include "core/item/unicode_text.h"
#include "kit/Destination/form_pick.h"
#include "kit/Destination/reading_order.h"
#include "kit/Destination/standardized_rect.h"

namespace tavilune::kit {

namespace {

// Whether `next` carries on the run `last` ends: the same cell, or the same
// block, the same row and a gap no wider than a share of the smaller height.
bool continues(const CapturePiece& last, const CapturePiece& next) {
  if (last.cell()) return next.cell() == last.cell();
  if (next.cell() || !last.block() || !next.block() || *last.block() != *next.block()) return false;
  const ui::Rect a = standardized(last.frame());
  const ui::Rect b = standardized(next.frame());
  const double h = std::min(a.height, b.height);
  const double overlap = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
  // Negated so that a NaN overlap is refused too. With both heights 20, an overlap of 10 passes
  // and 9 does not.
  if (!(overlap >= 0.5 * h)) return false;
  // The first difference is the distance when next lies to the right, the second when it lies to
  // the left; overlapping runs give a negative gap, which passes.
  const double gap = std::max(b.minX() - a.maxX(), a.minX() - b.maxX());
  return gap <= CapturePick::runGap * h;
}

CapturePiece joined(const CapturePiece& last, const CapturePiece& next) {
  // Starting from last's fields keeps its id, block, cell and page flag for the joined value.
  CapturePiece::Fields fields = last.fields();
  fields.frame = standardized(last.frame()).unionWith(standardized(next.frame()));
  if (last.cell()) {
    // A cell's pieces may lie on separate lines: their own spacing means nothing.
    fields.text = std::string(core::trim_white_space(last.text()));
    fields.text += ' ';
    fields.text += core::trim_white_space(next.text());
  } else {
    // Runs of a line carry their own spaces.
    fields.text += next.text();
  }
  return CapturePiece(std::move(fields));
}

bool hasArea(const ui::Rect& frame) {
  const ui::Rect standard = standardized(frame);
  return !standard.isNull() && standard.width > 0 && standard.height > 0;
}

bool meets(const ui::Rect& frame, const ui::Rect& rectangle) {
  return !standardized(frame).intersection(standardized(rectangle)).isNull();
}

// Copies the chosen values once, in reading order: a drag runs this at every move.
CapturePick::Taken takenInReadingOrder(const std::vector<CapturePiece>& values,
                                       const std::vector<std::size_t>& chosen, int secure,
                                       bool rightToLeft) {
  std::vector<ui::Rect> frames;
  frames.reserve(chosen.size());
  for (const std::size_t at : chosen) frames.push_back(values[at].frame());
  CapturePick::Taken out;
  out.secure = secure;
  out.values.reserve(chosen.size());
  for (const std::vector<std::size_t>& row : ReadingOrder::rowPositions(frames, rightToLeft)) {
    // Positions index frames, and so chosen, hence the double lookup: with chosen {0, 2}, position
    // 1 means values[2].
    for (const std::size_t at : row) out.values.push_back(values[chosen[at]]);
  }
  return out;
}

}  // namespace

std::vector<CapturePiece> CapturePick::values(const std::vector<CapturePiece>& pieces) {
  std::vector<CapturePiece> out;
  out.reserve(pieces.size());
  for (const CapturePiece& piece : pieces) {
    // Tested before blankness, because a secure piece's empty text would get it dropped; once in
    // the list, it keeps the runs on either side apart.
    if (piece.isSecure()) {
      out.push_back(piece);
      continue;
    }
    if (core::trim_white_space(piece.text()).empty()) continue;
    // A dropped blank leaves out.back() alone, so the runs around it can still join. out.back()
    // may itself be a join, so the gap is measured from its grown frame.
    if (!out.empty() && !out.back().isSecure() && continues(out.back(), piece)) {
      out.back() = joined(out.back(), piece);
      continue;
    }
    out.push_back(piece);
  }
  return out;
}

CapturePick::Taken CapturePick::taken(const std::vector<CapturePiece>& values,
                                      const ui::Rect& rectangle, double share, bool rightToLeft) {
  std::vector<std::size_t> chosen;
  int secure = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const CapturePiece& piece = values[i];
    if (piece.isSecure()) {
      // Any meeting counts, whatever the share. A NaN share makes the comparison below false, so
      // no text is taken.
      if (meets(piece.frame(), rectangle)) ++secure;
    } else if (FormPick::covered(piece.frame(), rectangle) >= share) {
      chosen.push_back(i);
    }
  }
  return takenInReadingOrder(values, chosen, secure, rightToLeft);
}

CapturePick::Taken CapturePick::every(const std::vector<CapturePiece>& values, bool rightToLeft) {
  std::vector<std::size_t> chosen;
  int secure = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const CapturePiece& piece = values[i];
    // Secure pieces pass the same filter: a password field outside the page or without an area is
    // not counted.
    if (!piece.isInPage() || !hasArea(piece.frame())) continue;
    if (piece.isSecure()) {
      ++secure;
    } else {
      chosen.push_back(i);
    }
  }
  return takenInReadingOrder(values, chosen, secure, rightToLeft);
}

std::optional<CapturePiece> CapturePick::value(ui::Point at,
                                               const std::vector<CapturePiece>& values) {
  const CapturePiece* best = nullptr;
  double bestArea = 0;
  for (const CapturePiece& piece : values) {
    if (piece.isSecure()) continue;
    const ui::Rect frame = standardized(piece.frame());
    if (!frame.contains(at)) continue;
    const double area = frame.width * frame.height;
    if (best == nullptr || area < bestArea) {
      best = &piece;
      bestArea = area;
    }
  }
  if (best == nullptr) return std::nullopt;
  return *best;
}

bool CapturePick::isSecure(ui::Point at, const std::vector<CapturePiece>& values) {
  // Text values under the same point are ignored, so value() and isSecure() can both answer for
  // one click.
  return std::any_of(values.begin(), values.end(), [&](const CapturePiece& piece) {
    return piece.isSecure() && standardized(piece.frame()).contains(at);
  });
}

}  // namespace tavilune::kit
