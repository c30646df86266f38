// The record a stand-in keeps of the calls made to it, one readable line per
// call: the name, then each argument ("setFlowMode true", "openPile open false").
// Only tests read it: the running application keeps nothing, where the lines
// would only grow with use; a test executable turns recording on.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tavilune::app {

class CallLog {
 public:
  // For every log of the process; off until a test turns it on.
  static void record(bool on) { recording_.store(on, std::memory_order_relaxed); }
  static bool recording() { return recording_.load(std::memory_order_relaxed); }

  template <class... Args>
  void add(std::string_view name, const Args&... args) {
    if (!recording()) return;
    std::string line(name);
    ((line += ' ', line += text(args)), ...);
    lines_.push_back(std::move(line));
  }

  const std::vector<std::string>& lines() const { return lines_; }
  const std::string& last() const { return lines_.back(); }
  bool empty() const { return lines_.empty(); }
  void clear() { lines_.clear(); }

 private:
  static std::string text(bool value) { return value ? "true" : "false"; }
  static std::string text(std::string_view value) { return std::string(value); }
  static std::string text(const std::string& value) { return value; }
  static std::string text(const char* value) { return value; }
  template <class Number>
  requires std::is_arithmetic_v<Number>
  static std::string text(Number value) { return std::to_string(value); }
  template <class T>
  static std::string text(const std::optional<T>& value) {
    return value ? text(*value) : std::string("-");
  }

  static inline std::atomic<bool> recording_{false};
  std::vector<std::string> lines_;
};

}  // namespace tavilune::app
