// Several items and paste shapes as the application sees them: what a copy
// reads as, the answer to keeping it as items, and the shaped texts.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "core/engine/records_views.h"
#include "core/several/keep_as_items.h"
#include "core/several/paste_shape.h"
#include "core/several/reading.h"

namespace tavilune::core {

using several::PasteShapeKind;
using several::SeveralKind;

namespace copy_reading {
struct One {
  bool operator==(const One&) const = default;
};
struct Items {
  SeveralKind kind = SeveralKind::Lines;
  std::uint32_t items = 0;
  std::uint32_t blank = 0;
  bool operator==(const Items&) const = default;
};
struct Records {
  TableProposal table;
  bool operator==(const Records&) const = default;
};
}  // namespace copy_reading

using CopyReadingKind = std::variant<copy_reading::One, copy_reading::Items, copy_reading::Records>;

namespace items_keep {
struct Kept {
  SeveralKind kind = SeveralKind::Lines;
  std::uint32_t items = 0;
  std::uint32_t blank = 0;
  bool operator==(const Kept&) const = default;
};
struct NoRoom {
  std::uint32_t items = 0;
  std::uint32_t room = 0;
  bool operator==(const NoRoom&) const = default;
};
// The refusals without counts are the Flow's own.
using several::keep_items::Locked;
using several::keep_items::NotSeveral;
using several::keep_items::TooLarge;
}  // namespace items_keep

using ItemsKeepKind = std::variant<items_keep::Kept, items_keep::NotSeveral, items_keep::Locked,
                                   items_keep::NoRoom, items_keep::TooLarge>;

namespace shaped_kind {
struct Ready {
  std::string text;              // what is pasted
  std::vector<std::string> ids;  // what a paste of it consumes
  std::uint32_t items = 0;       // how many values it was made of
  bool operator==(const Ready&) const = default;
};
struct NothingWaits {
  bool operator==(const NothingWaits&) const = default;
};
struct NotText {
  bool operator==(const NotText&) const = default;
};
}  // namespace shaped_kind

using ShapedKind =
    std::variant<shaped_kind::Ready, shaped_kind::NothingWaits, shaped_kind::NotText>;

struct ShapePreview {
  std::uint32_t items = 0;
  std::vector<std::string> shown;  // each on one line, cut as a preview
  bool unpaired = false;

  bool operator==(const ShapePreview&) const = default;
};

}  // namespace tavilune::core
