// What one health check reads of the running application: the permissions
// and tier, the Flow, the key tap, the clipboard watch, the global keys,
// secure input and Screen Recording.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/Features/environment_model.h"
#include "app/HotKeys/hot_keys.h"
#include "app/Services/clipboard_monitor.h"
#include "app/Services/paste_flow_store.h"
#include "app/Services/shortcut_key_translator.h"
#include "kit/Environment/health.h"

namespace tavilune::app {

// The live objects a check reads; the hot-key centre may be none.
struct HealthSources {
  const EnvironmentModel& environment;
  // The probe's paste access, macOS version and secure-input holder.
  SystemProbe probe;
  const PasteFlowStore& store;
  ClipboardMonitor& monitor;
  const HotKeyCenter& hotKeys;
  const ShortcutKeyTranslating& translator;
  // How often the system switched the key tap off since launch (the paste
  // coordinator's count); 0 before there is a coordinator.
  std::function<int64_t()> tapSwitchedOff;
};

// The facts of one check, with the current settings and the answers read
// just before it.
kit::HealthFacts readHealthFacts(const HealthSources& live, const AppSettings& settings,
                                 std::optional<bool> screenRecording,
                                 std::optional<std::string> secureInputHolder);

// The three global keys the check names, in order: the Flow, Yes, and Next
// outside the commandV tier.
std::vector<kit::HealthKey> healthKeys(const AppSettings& settings, kit::Tier tier, const HotKeyCenter& hotKeys,
                                       const ShortcutKeyTranslating& translator);

}  // namespace tavilune::app
