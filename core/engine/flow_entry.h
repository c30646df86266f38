// A copy as the application sees it: its metadata without bytes, its place
// in the Flow for lists, and the text a sequential paste of it writes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tavilune::core {

struct FlowEntry {
  std::string id;
  std::uint64_t created_at = 0;
  std::uint64_t estimated_size = 0;
  std::string kind;
  std::string preview;  // one line, at most 81 characters

  bool operator==(const FlowEntry&) const = default;
};

// One copy of the Flow's list as the pile and the lists show it.
struct EntryView {
  std::string id;
  std::uint64_t created_at = 0;
  std::uint64_t estimated_size = 0;
  std::string kind;
  std::string preview;
  bool consumed = false;
  bool skipped = false;
  std::uint64_t position = 0;  // index in the list, waiting and behind alike
  std::optional<std::string> source_app;
  std::optional<std::string> source_name;
  std::optional<std::string> source_page;

  bool operator==(const EntryView&) const = default;
};

// A copy with the text a sequential paste of it writes, separator included.
struct AugmentedEntry {
  FlowEntry entry;
  std::optional<std::string> modified_text;

  bool operator==(const AugmentedEntry&) const = default;
};

}  // namespace tavilune::core
