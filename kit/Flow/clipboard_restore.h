// What becomes of the clipboard from before the Flow after the pasteboard
// writer answered a try to put it back: it is forgotten once it is back or
// another application's copy took its place, and tried again a while later
// while the pasteboard is busy or the write failed. Pure.
#pragma once

#include <chrono>
#include <string_view>
#include <variant>

namespace tavilune::kit::ClipboardRestore {

using Nanoseconds = std::chrono::nanoseconds;

inline constexpr Nanoseconds retryEvery = std::chrono::milliseconds(100);
inline constexpr Nanoseconds retryFor = std::chrono::seconds(2);

// The engine lets go of what it kept.
struct Forget {
  bool operator==(const Forget&) const = default;
};
// Try again at `at`.
struct RetryAt {
  Nanoseconds at{};
  bool operator==(const RetryAt&) const = default;
};
// Out of time: kept for the next Flow off, unless a newer clipboard replaces it.
struct Keep {
  bool operator==(const Keep&) const = default;
};
using Verdict = std::variant<Forget, RetryAt, Keep>;

// `done` is the writer's word; `since` when the first try was made.
Verdict after(std::string_view done, Nanoseconds since, Nanoseconds now);

}  // namespace tavilune::kit::ClipboardRestore
