// Why the last copy on the clipboard did not join the Flow.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace tavilune::kit {

struct NotKept {
  // The copy came from an application the person excluded.
  struct Excluded {
    std::optional<std::string> app{};
    friend bool operator==(const Excluded&, const Excluded&) = default;
  };
  // The copy was taken as one row made of the copies that wait.
  struct OneRow {
    int64_t waiting = 0;
    friend bool operator==(const OneRow&, const OneRow&) = default;
  };
  // The source marked the copy as concealed (a password manager) or temporary.
  enum Marked : uint8_t { concealed, temporary };

  using Case = std::variant<Excluded, OneRow, Marked>;
  Case value;

  NotKept(Excluded excluded) : value(std::move(excluded)) {}
  NotKept(OneRow oneRow) : value(oneRow) {}
  NotKept(Marked marked) : value(marked) {}

  static NotKept excluded(std::optional<std::string> app) { return Excluded{std::move(app)}; }
  static NotKept oneRow(int64_t waiting) { return OneRow{waiting}; }

  friend bool operator==(const NotKept&, const NotKept&) = default;
};

}  // namespace tavilune::kit
