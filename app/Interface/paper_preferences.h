// The interface choices the settings window and the first-launch guide change
// that are not part of the stored settings record: one defaults key each,
// written and removed one at a time, every read going to the database. One
// instance serves every reader, so each hears the others' will-change notice.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/enum_names.h"
#include "paper/Model/bar_look.h"
#include "paper/Model/menu_bar_item_visibility.h"
#include "paper/Model/proposal_stay.h"
#include "platform/defaults.h"
#include "platform/published.h"

namespace tavilune::app {

class PaperPreferences {
 public:
  enum class Key : uint8_t {
    menuBarItem,
    look,
    showBar,
    proposals,
    proposalsStay,
    speak,
    tabAfterPaste,
    firstLaunchSeen
  };
  // Each key's defaults key, in the order Reset All Settings removes them.
  static constexpr auto keys =
      base::enumNames<Key>({{Key::menuBarItem, "tavilune.settings.menuBarItem.v1"},
                            {Key::look, "tavilune.settings.look.v1"},
                            {Key::showBar, "tavilune.settings.showBar.v1"},
                            {Key::proposals, "tavilune.settings.proposals.v1"},
                            {Key::proposalsStay, "tavilune.settings.proposalsStay.v1"},
                            {Key::speak, "tavilune.settings.speak.v1"},
                            {Key::tabAfterPaste, "tavilune.settings.tabAfterPaste.v1"},
                            {Key::firstLaunchSeen, "tavilune.firstLaunch.seen.v1"}});

  explicit PaperPreferences(platform::Defaults& defaults) : defaults_(defaults) {}
  PaperPreferences(const PaperPreferences&) = delete;
  PaperPreferences& operator=(const PaperPreferences&) = delete;

  // The stored flag as the database reads flags; the fallback when nothing is stored.
  bool flag(Key key, bool fallback) const;
  // Announces the change, then writes the value, or removes the key for none.
  void store(std::optional<platform::PreferenceValue> value, Key key);
  // One announcement, then every key but `firstLaunchSeen` removed.
  void reset();

  // The stored choice; the fallback when the key is absent or names no case
  // (the names are compared exactly).
  template <class Choice>
  std::optional<Choice> choice(Key key) const {
    const auto raw = defaults_.string(keys.name(key));
    return raw ? Choice::fromRawValue(*raw) : std::nullopt;
  }
  paper::MenuBarItemVisibility menuBarItem() const {
    return choice<paper::MenuBarItemVisibility>(Key::menuBarItem)
        .value_or(paper::MenuBarItemVisibility::always);
  }
  // None: the bar follows the system's appearance.
  std::optional<paper::BarLook> look() const { return choice<paper::BarLook>(Key::look); }
  paper::ProposalStay proposalsStay() const {
    return choice<paper::ProposalStay>(Key::proposalsStay).value_or(paper::ProposalStay::fourSeconds);
  }

  // Told before each write; a reader that wants the new value reads it on a
  // later turn of the main queue.
  const platform::Published<uint64_t>& willChange() const { return willChange_; }
  platform::Defaults& defaults() const { return defaults_; }

 private:
  void announce() { willChange_.set(willChange_.value() + 1); }

  platform::Defaults& defaults_;
  platform::Published<uint64_t> willChange_{0};
};

}  // namespace tavilune::app
