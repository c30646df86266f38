// Reads the focused field of the front application through accessibility
// within one budget, on the main thread; a password field and a control are
// described by their role alone, and nothing else of them is asked.
#pragma once

#include "app/Services/focused_field.h"
#include "kit/Paste/key_budget.h"
#include "platform/accessibility.h"
#include "platform/clock.h"
#include "platform/workspace.h"

namespace tavilune::app {

class LiveFocusedField final : public FocusedFieldReading {
 public:
  struct Needs {
    platform::Accessibility& accessibility;
    const platform::Workspace& workspace;
    const platform::Clock& clock;
    const kit::KeyBudget& keyBudget;
  };

  // One reading's budget.
  static constexpr double budgetSeconds = 0.25;
  // The most one message waits on the main thread; after a message met its
  // time-out the rest of the reading is not sent.
  static constexpr int64_t mainThreadWaitMs = 100;

  explicit LiveFocusedField(Needs needs) : needs_(needs) {}

  std::optional<FocusedField> focusedField() override;

 private:
  Needs needs_;
};

}  // namespace tavilune::app
