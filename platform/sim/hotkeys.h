// The simulated hot-key registry: chords other applications hold, the
// system's own shortcuts, and presses the person makes.
#pragma once

#include <map>
#include <mutex>
#include <set>
#include <tuple>

#include "platform/hotkeys.h"

namespace tavilune::platform::sim {

class HotKeys final : public platform::HotKeys {
 public:
  Registration registerHotKey(uint32_t keyCode, uint32_t modifiers, HotKeyID id,
                              uint32_t options) override;
  int32_t unregisterHotKey(uint64_t ref) override;
  std::optional<uint64_t> installHandler(Handler handler) override;
  void removeHandler(uint64_t handler) override;
  std::pair<int32_t, std::optional<std::vector<SymbolicHotKey>>> copySymbolicHotKeys() override;

  // Another application takes or lets go of a chord.
  void holdElsewhere(uint32_t keyCode, uint32_t modifiers);
  void releaseElsewhere(uint32_t keyCode, uint32_t modifiers);
  // The system's shortcuts as CopySymbolicHotKeys answers them (status and list).
  void setSymbolicHotKeys(int32_t status, std::optional<std::vector<SymbolicHotKey>> list);

  // The person presses or lets go of a chord: its registration's handlers hear of it.
  void press(uint32_t keyCode, uint32_t modifiers);
  // The person's key with the event's modifier flags: when this application
  // holds its chord, the registration's handlers hear of it and the system
  // keeps the key from every other listener (true).
  bool takesKey(bool down, uint32_t keyCode, uint64_t eventFlags);
  void release(uint32_t keyCode, uint32_t modifiers);
  // An event of any identity (another application's, or unreadable) reaches the handlers.
  std::vector<int32_t> send(HotKeyEventKind kind, std::optional<HotKeyID> id);

  // What this application holds, by chord.
  std::map<std::pair<uint32_t, uint32_t>, HotKeyID> registered() const;
  int registerCalls() const;
  int unregisterCalls() const;
  std::size_t handlers() const;

 private:
  void deliver(HotKeyEventKind kind, uint32_t keyCode, uint32_t modifiers);

  mutable std::mutex lock_;
  std::set<std::pair<uint32_t, uint32_t>> elsewhere_;
  struct Held {
    uint32_t keyCode, modifiers;
    HotKeyID id;
  };
  std::map<uint64_t, Held> held_;
  std::map<uint64_t, Handler> handlers_;
  uint64_t nextRef_ = 1;
  int registerCalls_ = 0;
  int unregisterCalls_ = 0;
  int32_t symbolicStatus_ = 0;
  std::optional<std::vector<SymbolicHotKey>> symbolic_ = std::vector<SymbolicHotKey>{};
};

}  // namespace tavilune::platform::sim
