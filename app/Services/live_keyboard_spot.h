// The keyboard spot read through accessibility on the main thread. One
// spot holds the main thread at most 100 ms in all, less while a key is
// being answered, and once a read meets its time-out no further message
// is sent: a hung application costs one short wait.
#pragma once

#include <cstdint>

#include "app/Services/keyboard_spotting.h"
#include "kit/Paste/key_budget.h"
#include "platform/accessibility.h"
#include "platform/clock.h"
#include "platform/workspace.h"

namespace tavilune::app {

class LiveKeyboardSpot final : public KeyboardSpotting {
 public:
  struct Needs {
    platform::Accessibility& accessibility;
    const platform::Workspace& workspace;
    const platform::Clock& clock;
    const kit::KeyBudget& keyBudget;
  };

  // The most one spot waits on the main thread, all its reads together.
  static constexpr int64_t mainThreadWaitMs = 100;

  explicit LiveKeyboardSpot(Needs needs);

  std::optional<kit::ForwardSpot> spot() override;

 private:
  platform::Accessibility& accessibility_;
  const platform::Workspace& workspace_;
  const platform::Clock& clock_;
  const kit::KeyBudget& keyBudget_;
};

}  // namespace tavilune::app
