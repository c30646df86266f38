// The batch operations that hold the Flow's order while they run, so that a
// copy cannot be moved meanwhile.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/enum_names.h"

namespace tavilune::kit {

class FlowRun {
 public:
  enum Value : uint8_t { pasteAll, fill, pasteAllAs, fillForward };

  // Only an exact match names a run: the names travel through the journal.
  static constexpr auto names = base::enumNames<Value>({{pasteAll, "pasteAll"},
                                                        {fill, "fill"},
                                                        {pasteAllAs, "pasteAllAs"},
                                                        {fillForward, "fillForward"}});
  static constexpr std::array<Value, 4> allCases = names.values();

  constexpr FlowRun(Value value) : value_(value) {}

  static std::optional<FlowRun> fromRawValue(std::string_view raw) { return names.value(raw); }
  std::string_view rawValue() const { return names.name(value_); }
  // The sentence that tells the person why the copy did not move.
  std::string_view holdsTheOrder() const;

  constexpr operator Value() const { return value_; }

 private:
  Value value_;
};

}  // namespace tavilune::kit
