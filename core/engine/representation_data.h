// What a copy is made of as the application hands it over and gets it back:
// one pasteboard representation, and where the copy was made.
#pragma once

#include <optional>
#include <string>

#include "core/engine/bytes.h"
#include "core/item/source.h"

namespace tavilune::core {

// One pasteboard representation. Its bytes are shared, never copied, with the
// copy the core keeps.
struct RepresentationData {
  std::string type_identifier;
  Bytes data;

  bool operator==(const RepresentationData&) const = default;
};

// Where a copy was made, as the application names it: the core's own record.
using SourceData = Source;

}  // namespace tavilune::core
