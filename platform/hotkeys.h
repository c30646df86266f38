// Global hot keys of the application event target: registering a chord
// (refused while another application holds it), one handler for pressed and
// released events, and the system's own enabled keyboard shortcuts.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace tavilune::platform {

namespace HotKeyStatus {
inline constexpr int32_t noErr = 0;
// The chord is registered already (by another application, or exclusively).
inline constexpr int32_t hotKeyExists = -9878;
// A handler that does not take an event answers this, so it goes on to others.
inline constexpr int32_t eventNotHandled = -9874;
}  // namespace HotKeyStatus

// The Carbon modifier mask of a hot key.
namespace HotKeyModifiers {
inline constexpr uint32_t command = 0x100;
inline constexpr uint32_t shift = 0x200;
inline constexpr uint32_t option = 0x800;
inline constexpr uint32_t control = 0x1000;
}  // namespace HotKeyModifiers

// A hot key's identity: the application's four-character signature and its number.
struct HotKeyID {
  uint32_t signature = 0;
  uint32_t id = 0;
  friend bool operator==(const HotKeyID&, const HotKeyID&) = default;
};

enum class HotKeyEventKind : uint32_t { pressed = 5, released = 6 };

class HotKeys {
 public:
  // Registers on the application event target; `ref` is absent when refused.
  struct Registration {
    int32_t status = HotKeyStatus::noErr;
    std::optional<uint64_t> ref{};
  };
  // Answers a status; the hot-key id is absent when reading it from the event failed.
  using Handler = std::function<int32_t(HotKeyEventKind, std::optional<HotKeyID>)>;
  // One entry of the system's symbolic hot keys, loosely typed as stored.
  struct SymbolicHotKey {
    std::optional<bool> enabled{};
    std::optional<int64_t> code{};
    std::optional<int64_t> modifiers{};
  };

  static constexpr uint32_t exclusive = 1;

  virtual ~HotKeys() = default;

  virtual Registration registerHotKey(uint32_t keyCode, uint32_t modifiers, HotKeyID id,
                                      uint32_t options) = 0;
  virtual int32_t unregisterHotKey(uint64_t ref) = 0;
  // Handlers are called on the main thread; none when installing failed.
  virtual std::optional<uint64_t> installHandler(Handler handler) = 0;
  virtual void removeHandler(uint64_t handler) = 0;
  // The status and, when it is a list, the entries.
  virtual std::pair<int32_t, std::optional<std::vector<SymbolicHotKey>>> copySymbolicHotKeys() = 0;
};

}  // namespace tavilune::platform
