// The synthetic Command-V: a key-down carrying Command alone and a key-up
// carrying what the person still holds, both tagged as the application's own.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/Services/global_shortcut_manager.h"
#include "app/Services/keys_after.h"
#include "kit/Diagnostics/journal.h"
#include "platform/events.h"

namespace tavilune::app {

class PasteKeystroke {
 public:
  struct Needs {
    platform::KeyEvents& keys;
    kit::Journal& journal;
    platform::Queue& main;
    // Whose chords name the layout's V key.
    const GlobalShortcutManager& shortcuts;
  };
  explicit PasteKeystroke(Needs needs);

  // The modifier flags the key tap last saw, when it knows them (set once by
  // the composition root).
  std::function<std::optional<uint64_t>()> tapSays;

  // Main thread. False, posting nothing, when no key event can be made.
  bool post(const std::string& site);

 private:
  platform::KeyEvents& keys_;
  kit::Journal& journal_;
  platform::Queue& main_;
  const GlobalShortcutManager& shortcuts_;
};

}  // namespace tavilune::app
