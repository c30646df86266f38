// What a copy is made of as the application hands it over and gets it back:
// one pasteboard representation, and where the copy was made.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavilune::core {

// One pasteboard representation. The bytes are the application's own buffer:
// the engine copies them in and hands out copies, never its shared buffers.
struct RepresentationData {
  std::string type_identifier;
  std::vector<std::uint8_t> data;

  bool operator==(const RepresentationData&) const = default;
};

// Where a copy was made, as the application names it.
struct SourceData {
  std::string app;
  std::string name;
  std::optional<std::string> page;

  bool operator==(const SourceData&) const = default;
};

}  // namespace tavilune::core
