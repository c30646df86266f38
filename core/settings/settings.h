// The engine's settings record: the Flow's bounds, what a full Flow does, and
// the separators. The application gives the whole record; nothing is clamped.
#pragma once

#include <cstdint>
#include <string>

namespace tavilune::core {

enum class SeparatorKind { Space, Newline, Tab, Comma, Custom };

enum class FullBehaviorKind { Refuse, DropOldest };

// A record made without values holds the product's defaults, those a person
// starts with.
struct Settings {
  std::uint64_t max_items = 500;
  std::uint64_t max_memory_bytes = std::uint64_t{100} << 20;
  FullBehaviorKind full_behavior = FullBehaviorKind::Refuse;
  bool remove_after_paste = false;
  SeparatorKind separator = SeparatorKind::Newline;
  std::string custom_separator;
  bool clear_on_quit = true;  // carried for the application; the core decides nothing on it
  bool sequential_separator_on = false;
  SeparatorKind sequential_separator_kind = SeparatorKind::Newline;
  std::string sequential_custom_separator;

  // The Paste-All separator.
  std::string separator_text() const;
  // The separator appended to each textual paste of a sequence but the last.
  std::string sequential_separator_text() const;

  bool operator==(const Settings&) const = default;
};

// The text a separator stands for; Custom stands for the given custom text as it is.
std::string separator_text_of(SeparatorKind kind, const std::string& custom);

}  // namespace tavilune::core
