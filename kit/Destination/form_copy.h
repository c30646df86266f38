// A waiting copy as Destination Mode sees it.
#pragma once

#include <string>
#include <string_view>

#include "core/engine/bytes.h"
#include "kit/Interface/item_kind.h"

namespace tavilune::kit {

struct FormCopy {
  std::string id{};  // the engine's id
  ItemKind kind = ItemKind::text;
  // The copy's preview, for a copy without a plain-text representation.
  std::string text{};
  // The plain-text representation: the store's own shared buffer, never
  // copied, however large the copy is.
  core::Bytes utf8{};
  // Files and pictures are passed over by a fill and stay waiting.
  bool isText() const { return kind != ItemKind::file && kind != ItemKind::image; }
  // The whole text: the representation when the copy has one, else the preview.
  std::string_view whole() const {
    if (utf8.empty()) return text;
    return {reinterpret_cast<const char*>(utf8.data()), utf8.size()};
  }
  friend bool operator==(const FormCopy&, const FormCopy&) = default;
};

}  // namespace tavilune::kit
