// The platform queries every feature model asks instead of the platform
// itself, so each model runs in a test on hand-made answers.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/Features/focused_element.h"
#include "kit/Environment/paste_access.h"
#include "platform/system.h"
#include "platform/workspace.h"

namespace tavilune::app {

struct SystemProbe {
  std::function<bool()> isAccessibilityGranted;
  std::function<bool()> isInputMonitoringGranted;
  std::function<std::optional<platform::RunningApplication>()> frontmostApplication;
  std::function<bool()> ownsTheKeyboard;
  std::function<std::optional<std::string>()> frontBundleID;
  std::function<std::optional<std::string>()> focusedRole;
  std::function<kit::PasteAccessReading()> pasteAccess;
  std::function<int()> macOSMajor;
  std::function<std::optional<std::string>()> secureInputHolder;

  // Runs its argument while holding the process-wide pasteboard lock, taken
  // within a limit; none when the lock stayed busy (the probe then keeps its
  // last reading rather than freeze the interface).
  using UnderPasteboardLock =
      std::function<std::optional<int64_t>(const std::function<int64_t()>&)>;

  // The probe of the running system.
  static SystemProbe live(const platform::System& system, const platform::Workspace& workspace,
                          const FocusedElement& focused, UnderPasteboardLock underPasteboardLock);
};

}  // namespace tavilune::app
