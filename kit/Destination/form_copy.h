// A waiting copy as Destination Mode sees it.
#pragma once

#include <string>

#include "kit/Interface/item_kind.h"

namespace tavilune::kit {

struct FormCopy {
  std::string id{};  // the engine's id
  ItemKind kind = ItemKind::text;
  std::string text{};

  // Files and pictures are passed over by a fill and stay waiting.
  bool isText() const { return kind != ItemKind::file && kind != ItemKind::image; }

  friend bool operator==(const FormCopy&, const FormCopy&) = default;
};

}  // namespace tavilune::kit
