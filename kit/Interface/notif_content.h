// What the bar shows, as plain data.
#pragma once

namespace tavilune::kit {

struct NotifContent {
  // The look of the ⌘V key cap.
  enum class Key {
    armed,    // ⌘V pastes the copy shown
    ready,    // the Flow is on and ⌘V will paste from it
    hollow,   // ⌘V belongs to the system for now
    pressed,  // the key is being pressed
  };
};

}  // namespace tavilune::kit
