// The nine actions the Shortcuts pane lets a person put on a chord, in their
// fixed order; the application's own commands begin with these nine.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "paper/Model/choice.h"

namespace tavilune::paper {

struct ShortcutActionCases {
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
};

class ShortcutAction : public Choice<ShortcutAction, ShortcutActionCases> {
 public:
  using Choice::Choice;
  static constexpr std::array<Value, 9> allCases = {toggleFlow, showFlow,      yes,
                                                    next,       pasteWhatFits, destinationMode,
                                                    capture,    fillForward,   pasteAllAs};

  // The case name, which the journal records for a recorded action.
  std::string_view rawValue() const;
  // The row's label and the recorder's title.
  std::string_view title() const;
  // The help under the row; the Yes key's is two lines.
  std::string_view sentence() const;
};

}  // namespace tavilune::paper
