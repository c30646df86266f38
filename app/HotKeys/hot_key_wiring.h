// The settings wiring's hold on the hot keys: it owns the registrar and the
// hot-key center, keeps them told of the settings, the permission tier and
// the bar's question, re-applies on a layout change and retries refused keys
// after a wake; and it routes each pressed key to its command.
#pragma once

#include <functional>
#include <memory>

#include "app/HotKeys/hot_keys.h"
#include "app/Services/global_shortcut_manager.h"
#include "app/Services/settings_store_app_settings.h"
#include "kit/Diagnostics/journal.h"
#include "kit/Environment/tier.h"
#include "platform/executor.h"
#include "platform/hotkeys.h"
#include "platform/keyboard.h"
#include "platform/published.h"
#include "platform/wake.h"

namespace tavilune::app {

class HotKeyWiring {
 public:
  struct Needs {
    platform::HotKeys& hotKeys;
    platform::Executor& executor;
    platform::KeyboardLayout& layout;
    platform::SleepWake& sleepWake;
    kit::Journal& journal;
    GlobalShortcutManager& shortcutManager;
    const platform::Published<AppSettings>& settings;
    const platform::Published<kit::Tier>& tier;
  };
  // What a pressed hot key runs (main thread).
  struct Commands {
    std::function<bool()> flowIsOn;
    std::function<void(bool on)> setFlowMode;
    std::function<void()> yesKeyPressed;
    std::function<void(const std::string& from)> runNext;
    std::function<void(bool finding)> showFlow;
    std::function<void(ShortcutCommand::Value mode)> runFromKey;
  };

  explicit HotKeyWiring(Needs needs);
  HotKeyWiring(const HotKeyWiring&) = delete;
  HotKeyWiring& operator=(const HotKeyWiring&) = delete;

  void connect(Commands commands);
  // Once: registers the stored chords and follows what changes them.
  void start();
  // The bar starts or stops asking something the Yes key answers.
  void setProposalIsShown(bool shown);
  // Recording a chord takes the keys from the hot keys and the key tap.
  void beginRecording();
  void endRecording();
  // The settings window or the health check opened: refused keys are tried again.
  void retryRefused();
  // The key a routed press stands for.
  void pressed(HotKeyCenter::Key key);

  HotKeyCenter& center() { return center_; }

 private:
  void followSettings(const AppSettings& settings);

  Needs needs_;
  std::optional<Commands> commands_;
  CarbonHotKeys carbon_;
  HotKeyCenter center_;
  platform::Subscription settingsWatch_, tierWatch_, layoutWatch_, wakeWatch_;
  bool started_ = false;
};

}  // namespace tavilune::app
