// The fourteen commands a person can put on a keyboard shortcut.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/enum_names.h"
#include "paper/Model/shortcut_action.h"

namespace tavilune::app {

class ShortcutCommand {
 public:
  enum Value : uint8_t {
    toggleFlow,
    showFlow,
    yes,
    next,
    pasteWhatFits,
    destinationMode,
    capture,
    fillForward,
    pasteAllAs,
    pasteAll,
    clearFlow,
    back,
    repeatLast,
    skip
  };
  static constexpr auto names = base::enumNames<Value>({{toggleFlow, "toggleFlow"},
                                                        {showFlow, "showFlow"},
                                                        {yes, "yes"},
                                                        {next, "next"},
                                                        {pasteWhatFits, "pasteWhatFits"},
                                                        {destinationMode, "destinationMode"},
                                                        {capture, "capture"},
                                                        {fillForward, "fillForward"},
                                                        {pasteAllAs, "pasteAllAs"},
                                                        {pasteAll, "pasteAll"},
                                                        {clearFlow, "clearFlow"},
                                                        {back, "back"},
                                                        {repeatLast, "repeatLast"},
                                                        {skip, "skip"}});
  static constexpr std::array<Value, 14> allCases = names.values();

  constexpr ShortcutCommand(Value value) : value_(value) {}

  static std::optional<ShortcutCommand> fromRawValue(std::string_view raw) {
    const auto value = names.value(raw);
    return value ? std::optional<ShortcutCommand>(*value) : std::nullopt;
  }
  std::string_view rawValue() const { return names.name(value_); }
  std::string_view title() const;
  // Its chord is tested against the system's own global hot keys when recorded.
  bool isHotKey() const;
  // The first nine have a row in the settings screens, in the same order.
  constexpr bool hasRow() const { return value_ <= pasteAllAs; }

  constexpr operator Value() const { return value_; }

 private:
  Value value_;
};

// The row of a command; none for the five without one.
std::optional<paper::ShortcutAction> actionOf(ShortcutCommand command);
// The command of a row: the first nine commands are the rows, in order.
ShortcutCommand commandOf(paper::ShortcutAction action);

}  // namespace tavilune::app
