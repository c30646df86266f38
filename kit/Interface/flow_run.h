// The batch operations that hold the Flow's order while they run, so that a
// copy cannot be moved meanwhile.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tavilune::kit {

class FlowRun {
 public:
  enum Value : uint8_t { pasteAll, fill, pasteAllAs, fillForward };

  static constexpr std::array<Value, 4> allCases = {pasteAll, fill, pasteAllAs, fillForward};

  constexpr FlowRun(Value value) : value_(value) {}

  // Only an exact match names a run: the raw values travel through the journal.
  static std::optional<FlowRun> fromRawValue(std::string_view raw);
  std::string_view rawValue() const;
  // The sentence that tells the person why the copy did not move.
  std::string_view holdsTheOrder() const;

  constexpr operator Value() const { return value_; }

 private:
  Value value_;
};

}  // namespace tavilune::kit
