// The steps of one delivered paste and what each can answer.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tavilune::kit::PasteTransaction {

struct Stage {
  enum Value : uint8_t { target, write, busy, overwritten, post };
  Value value;
  constexpr Stage(Value v) : value(v) {}
  std::string_view rawValue() const;
  static std::optional<Stage> fromRaw(std::string_view raw);
  friend bool operator==(const Stage&, const Stage&) = default;
};

struct Sent {
  friend bool operator==(const Sent&, const Sent&) = default;
};
struct NotSent {
  Stage stage;
  friend bool operator==(const NotSent&, const NotSent&) = default;
};
// The transactor went away before the paste's turn came.
struct Cancelled {
  friend bool operator==(const Cancelled&, const Cancelled&) = default;
};
struct Outcome {
  std::variant<Sent, NotSent, Cancelled> value;
  static Outcome sent() { return {Sent{}}; }
  static Outcome notSent(Stage stage) { return {NotSent{stage}}; }
  static Outcome cancelled() { return {Cancelled{}}; }
  bool wasSent() const { return std::holds_alternative<Sent>(value); }
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

namespace written {
struct Written {
  int64_t change = 0;
  friend bool operator==(const Written&, const Written&) = default;
};
// The pasteboard took nothing: `reason` says why, and `told` whether the
// writer already told the person (a file in the way has its own notice).
struct Refused {
  std::string reason = "unwritable";
  bool told = false;
  friend bool operator==(const Refused&, const Refused&) = default;
};
struct Busy {
  friend bool operator==(const Busy&, const Busy&) = default;
};
struct Overtaken {
  friend bool operator==(const Overtaken&, const Overtaken&) = default;
};
}  // namespace written
struct Written {
  std::variant<written::Written, written::Refused, written::Busy, written::Overtaken> value;
  static Written written(int64_t change) { return {written::Written{change}}; }
  static Written refused(std::string reason = "unwritable", bool told = false) {
    return {written::Refused{std::move(reason), told}};
  }
  static Written busy() { return {written::Busy{}}; }
  static Written overtaken() { return {written::Overtaken{}}; }
  bool wasWritten() const { return std::holds_alternative<written::Written>(value); }
  friend bool operator==(const Written&, const Written&) = default;
};

// The five operations of one paste, run on the main thread in this order.
struct Step {
  std::function<bool()> isTargetReady;
  std::function<Written()> write;
  std::function<int64_t()> currentChangeCount;
  std::function<bool()> post;
  std::function<void()> didSend;
};

}  // namespace tavilune::kit::PasteTransaction
