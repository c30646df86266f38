// The application's global hot keys: which of its commands are registered
// with the system now, registering and unregistering only the difference,
// remembering chords another application holds, and turning presses into
// commands.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>

#include "app/Shortcuts/shortcut_set.h"
#include "app/Shortcuts/stored_chord.h"
#include "app/Services/settings_store_app_settings.h"
#include "base/weak_callbacks.h"
#include "kit/Diagnostics/journal.h"
#include "kit/Environment/tier.h"
#include "platform/executor.h"
#include "platform/hotkeys.h"

namespace tavilune::app {

// The application's signature on every registration ("TVLN").
inline constexpr uint32_t hotKeySignature = 0x54564C4E;

class HotKeyRegistering {
 public:
  struct Token {
    uint64_t ref = 0;
  };
  virtual ~HotKeyRegistering() = default;
  // None when the system refuses the chord.
  virtual std::optional<Token> registerHotKey(uint32_t keyCode, uint32_t carbonModifiers,
                                              uint32_t id) = 0;
  virtual void unregisterHotKey(const Token& token) = 0;
};

// The registrar on the system's hot keys, with the one handler for pressed
// and released events, which hands each to the main queue.
class CarbonHotKeys final : public HotKeyRegistering {
 public:
  CarbonHotKeys(platform::HotKeys& system, platform::Executor& executor);
  ~CarbonHotKeys() override;
  CarbonHotKeys(const CarbonHotKeys&) = delete;
  CarbonHotKeys& operator=(const CarbonHotKeys&) = delete;

  std::optional<Token> registerHotKey(uint32_t keyCode, uint32_t carbonModifiers,
                                      uint32_t id) override;
  void unregisterHotKey(const Token& token) override;

  std::function<void(uint32_t id)> onPress = [](uint32_t) {};
  std::function<void(uint32_t id)> onRelease = [](uint32_t) {};

 private:
  int32_t handle(platform::HotKeyEventKind kind, std::optional<platform::HotKeyID> id);

  platform::HotKeys& system_;
  platform::Executor& executor_;
  std::optional<uint64_t> handler_;
  // Events handed to the main queue after this registrar is gone do nothing.
  base::WeakCallbacks callbacks_;
};

class HotKeyCenter {
 public:
  // A key the center manages: the command it stands for.
  struct Key {
    ShortcutCommand::Value command;
    uint32_t id() const;
    std::string_view name() const { return ShortcutCommand(command).rawValue(); }
    friend bool operator==(Key, Key) = default;
    friend auto operator<=>(Key a, Key b) { return a.command <=> b.command; }
  };
  static const std::array<Key, 8>& every();

  struct Held {
    StoredChord chord;
    HotKeyRegistering::Token token;
  };

  static constexpr double underTheFingerMost = 2.0;

  HotKeyCenter(HotKeyRegistering& registrar, platform::Executor& executor, kit::Journal& journal);
  HotKeyCenter(const HotKeyCenter&) = delete;
  HotKeyCenter& operator=(const HotKeyCenter&) = delete;

  void apply(bool retrying);
  void pressed(uint32_t id);
  // A released hot key: the Yes key's release ends its grace.
  void released(uint32_t id);
  std::optional<StoredChord> chord(Key heldFor) const;
  void releaseAll();

  const std::map<Key, Held>& held() const { return held_; }
  const std::set<Key>& refused() const { return refused_; }

  AppSettings settings = AppSettings::defaults();
  kit::Tier tier = kit::Tier::commandV;
  bool isSuspended = false;
  bool proposalIsShown = false;
  std::optional<double> yesDownSince;
  std::function<void()> onRefusedChange = [] {};
  std::function<void(Key)> onPress = [](Key) {};

 private:
  std::optional<StoredChord> wanted(Key key) const;
  double now() const { return executor_.clock().uptimeSeconds(); }
  void endYesGrace();

  HotKeyRegistering& registrar_;
  platform::Executor& executor_;
  kit::Journal& journal_;
  std::map<Key, Held> held_;
  std::set<Key> refused_;
  platform::Timer fingerTimer_;
  base::WeakCallbacks callbacks_;
};

}  // namespace tavilune::app
