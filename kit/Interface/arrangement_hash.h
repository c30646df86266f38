// The hash behind a pile's arrangement: the same values fed in the same
// order give the same number within one run.
#pragma once

#include <cstdint>
#include <string_view>

namespace tavilune::kit {

class ArrangementHash {
 public:
  void feed(std::string_view text);
  // Negative zero is fed as positive zero.
  void feed(double value);
  int64_t value() const { return static_cast<int64_t>(state_); }

 private:
  void mix(uint64_t word);
  uint64_t state_ = 0xcbf29ce484222325ull;
};

}  // namespace tavilune::kit
