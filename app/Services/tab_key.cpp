/*
 * Presses Tab as a pair of synthetic key events and gathers the readings a caller needs to judge
 * when to press it. A press first checks the key state, then makes both events, journals the
 * press, posts down before up and has KeysAfter report on the same site. The readings are closures
 * over the same services, so their modifier check and the press share one test of the key state.
 */
#include "app/Services/tab_key.h"

#include "app/Services/key_tags.h"
#include "app/Services/keys_after.h"

namespace tavilune::app {

bool TabKeystroke::modifierKeyDown(const platform::KeyEvents& keys) {
  for (int64_t key : KeysAfter::modifierKeys) {
    if (keys.keyIsDown(platform::KeyStateID::hidSystem, key)) return true;
  }
  return false;
}

bool TabKeystroke::post(const Services& services, const std::string& site) {
  if (modifierKeyDown(services.keys)) {
    services.journal.record("tab.held", {{"site", site}});
    return false;
  }
  auto down = services.keys.createKeyEvent(platform::KeyStateID::combinedSession, tabKeyCode, true);
  auto up = services.keys.createKeyEvent(platform::KeyStateID::combinedSession, tabKeyCode, false);
  // Both events exist before either is posted, so a failure can't leave Tab down without its
  // release.
  if (!down || !up) return false;
  for (auto* event : {&*down, &*up}) {
    // Cleared flags keep a modifier in the session's state from turning Tab into a shortcut.
    event->flags = 0;
    event->sourceUserData = KeyTags::ownEvent;
  }
  services.journal.record("key.post", {{"site", site}, {"key", "tab"}});
  services.keys.post(platform::TapLocation::hid, *down);
  services.keys.post(platform::TapLocation::hid, *up);
  KeysAfter::report({services.journal, services.main, services.keys}, site, "tab");
  return true;
}

TabSenses TabSenses::system(const TabKeystroke::Services& services, platform::Workspace& workspace,
                            platform::Clock& clock,
                            std::function<std::optional<uint64_t>()> seenModifiers,
                            std::function<bool()> tapTellsOfKeys) {
  const platform::KeyEvents& keys = services.keys;
  // The closures keep references to the key events, workspace and clock, so those must outlive the
  // returned value.
  return TabSenses{
      .modifiersDown =
          [&keys, seenModifiers] {
            if (TabKeystroke::modifierKeyDown(keys)) return true;
            auto seen = seenModifiers();
            // No reading counts as no modifier, and flags outside the four, such as Caps Lock
            // alone, don't count.
            return seen && (*seen & platform::EventFlags::fourModifiers) != 0;
          },
      .tapTellsOfKeys = std::move(tapTellsOfKeys),
      .keysPressed = [&keys] { return keys.keyDownCount(platform::KeyStateID::hidSystem); },
      .clicks =
          [&keys] {
            using platform::MouseButton;
            const auto state = platform::KeyStateID::hidSystem;
            return static_cast<uint32_t>(keys.mouseDownCount(state, MouseButton::left) +
                                         keys.mouseDownCount(state, MouseButton::right) +
                                         keys.mouseDownCount(state, MouseButton::other));
          },
      .frontPID =
          [&workspace]() -> std::optional<int32_t> {
            if (auto front = workspace.frontmostApplication()) return front->pid;
            return std::nullopt;
          },
      .post = [services](const std::string& site) { return TabKeystroke::post(services, site); },
      .nowMs = [&clock] { return static_cast<int64_t>(clock.uptimeNanoseconds() / 1'000'000); },
  };
}

}  // namespace tavilune::app
