// What a copy is made of as the application hands it over and gets it back:
// one pasteboard representation, and where the copy was made.
#pragma once

#include <optional>
#include <string>

#include "core/engine/bytes.h"
#include "core/item/representation.h"
#include "core/item/source.h"

namespace tavilune::core {

// One pasteboard representation. Its bytes are shared, never copied, with the
// copy the core keeps.
struct RepresentationData {
  std::string type_identifier;
  Bytes data;
  // Written right after `data` as one representation: a paste's sequential
  // separator, so the copy's own bytes go out shared.
  std::string appended;

  std::size_t size() const { return data.size() + appended.size(); }
  // Equal when the types match and both pieces together hold the same bytes.
  friend bool operator==(const RepresentationData& a, const RepresentationData& b) {
    return a.type_identifier == b.type_identifier &&
           same_content({a.data.data(), a.data.size()}, a.appended,
                        {b.data.data(), b.data.size()}, b.appended);
  }
};

// Where a copy was made, as the application names it: the core's own record.
using SourceData = Source;

}  // namespace tavilune::core
