// The keyboard layout in use: which text a key types with a modifier state,
// with dead keys, and the notice that the selected layout changed.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/published.h"

namespace tavilune::platform {

// The layout's 8-bit modifier key state.
namespace ModifierKeyState {
inline constexpr uint32_t command = 1;
inline constexpr uint32_t shift = 2;
inline constexpr uint32_t capsLock = 4;
inline constexpr uint32_t option = 8;
inline constexpr uint32_t control = 16;
}  // namespace ModifierKeyState

struct KeyTranslation {
  // 0 when translated; anything else is the layout's error.
  int32_t status = 0;
  // What the key types (empty for a dead key, whose state is kept in `deadKeyState`).
  std::string text{};
};

class KeyboardLayout {
 public:
  virtual ~KeyboardLayout() = default;

  // Translates one key-down on the current input source. `deadKeyState` carries
  // a pending dead key from one call to the next (0: none). None when there is
  // no current input source or it has no Unicode layout.
  virtual std::optional<KeyTranslation> translate(uint16_t keyCode, uint32_t modifierKeyState,
                                                  uint32_t& deadKeyState) const = 0;

  // The selected input source changed (delivered on the main queue while the
  // subscription lives).
  [[nodiscard]] virtual Subscription observeSelectedInputSourceChanged(
      std::function<void()> handler) = 0;
};

}  // namespace tavilune::platform
