// The nine actions the Shortcuts pane lets a person put on a chord, in their
// fixed order; the application's own commands begin with these nine.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tavilune::paper {

class ShortcutAction {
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
    pasteAllAs
  };
  static constexpr std::array<Value, 9> allCases = {toggleFlow, showFlow,      yes,
                                                    next,       pasteWhatFits, destinationMode,
                                                    capture,    fillForward,   pasteAllAs};

  constexpr ShortcutAction(Value value) : value_(value) {}

  // The case name, which the journal records for a recorded action.
  static std::optional<ShortcutAction> fromRawValue(std::string_view raw);
  std::string_view rawValue() const;
  // The row's label and the recorder's title.
  std::string_view title() const;
  // The help under the row; the Yes key's is two lines.
  std::string_view sentence() const;

  constexpr operator Value() const { return value_; }

 private:
  Value value_;
};

}  // namespace tavilune::paper
