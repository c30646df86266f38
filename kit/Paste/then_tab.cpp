/*
 * Decides from plain values whether a paste is followed by a Tab, and later what becomes of a Tab
 * that is owed. The first verdict is a reason to skip or Owed; after that each moment is answered
 * with a drop, a wait or the post, and a few of the reasons are turned into words. Both decisions
 * are ordered checks where the first match wins, so moving a line changes which reason is
 * reported.
 */
#include "kit/Paste/then_tab.h"

#include <algorithm>

namespace tavilune::kit::ThenTab {

namespace {
template <typename List>
bool contains(const List& list, std::string_view value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

std::string_view rawValue(Skip skip) {
  // Indexed by the enumerator's value: the names must keep the order of Skip, and a new enumerator
  // needs its name at the same position.
  static constexpr std::array<std::string_view, 11> names = {
      "off", "inARun", "flowOff", "noKeys", "notLeft", "notText",
      "finder", "ownWindow", "appKeepsTab", "endOfRow", "lastCopy"};
  return names[static_cast<std::size_t>(skip)];
}

std::string_view rawValue(Drop drop) {
  static constexpr std::array<std::string_view, 8> names = {
      "frontChanged", "personKey", "personClick", "flowOff",
      "turnedOff", "modifiersHeld", "notPosted", "pasteLeft"};
  return names[static_cast<std::size_t>(drop)];
}

NotifNotice pasteWaitsForTab() {
  return {"Not pasted", "Tab comes first, once \u2318 is let go. Let go of \u2318, then paste again.",
          "Let go of \u2318 so Tab can be pressed, then paste again."};
}

Verdict decide(const Paste& paste) {
  if (!paste.isOn) return Skip::off;
  if (paste.inARun) return Skip::inARun;
  if (!paste.flowOn) return Skip::flowOff;
  if (!paste.canSendKeys) return Skip::noKeys;
  if (!paste.left) return Skip::notLeft;
  if (!paste.isText) return Skip::notText;
  // An unknown front application skips these checks and does not stop the Tab.
  if (paste.frontBundleID) {
    if (*paste.frontBundleID == finder) return Skip::finder;
    if (paste.ownBundleID && *paste.frontBundleID == *paste.ownBundleID) return Skip::ownWindow;
    if (keepsTab(paste.frontBundleID)) return Skip::appKeepsTab;
  }
  // The record outranks endsTheFlow: between owes a Tab even on the paste that ends the flow, and
  // only none gets as far as that check.
  switch (paste.record) {
    case Record::between: return Owed{};
    case Record::endOfRow: return Skip::endOfRow;
    case Record::none: break;
  }
  if (paste.endsTheFlow) return Skip::lastCopy;
  return Owed{};
}

std::optional<std::string> remark(Skip skip, const std::optional<std::string>& app) {
  if (skip == Skip::noKeys) return "Tab was not pressed: Tavilune needs Accessibility to press a key.";
  if (skip == Skip::appKeepsTab) {
    return "Tab was not pressed: " + app.value_or("this app") + " uses it for something else.";
  }
  return std::nullopt;
}

bool keepsTab(const std::optional<std::string>& bundleID) {
  return bundleID && (contains(terminals, *bundleID) || contains(chats, *bundleID));
}

Step step(const Moment& moment, const Timing& timing) {
  if (!moment.sameAppInFront) return Drop::frontChanged;
  if (!moment.flowOn) return Drop::flowOff;
  if (!moment.stillOn) return Drop::turnedOff;
  if (moment.personKeys > 0) return Drop::personKey;
  if (moment.personClicks > 0) return Drop::personClick;
  // Comes before the time checks, so a doubt keeps the Tab waiting even past waitMs.
  if (moment.inDoubt) return Wait{};
  if (moment.modifiersDown) {
    // With the default timing, a modifier still down at 1499 ms waits and at 1500 drops the Tab.
    // With none down, 39 ms waits and 40 posts.
    if (moment.elapsedMs < timing.waitMs) return Wait{};
    return Drop::modifiersHeld;
  }
  if (moment.elapsedMs < timing.afterPasteMs) return Wait{};
  return Post{};
}

// Only these two drops are told to the person; the others give no notice.
std::optional<NotifNotice> notice(Drop drop) {
  if (drop == Drop::modifiersHeld) {
    return NotifNotice{"Tab was not pressed", "A modifier key stayed down. Press Tab yourself, then paste.",
                       std::nullopt};
  }
  if (drop == Drop::notPosted) {
    return NotifNotice{"Tab was not pressed",
                       "Tavilune could not send the key. Press Tab yourself, then paste.", std::nullopt};
  }
  return std::nullopt;
}

}  // namespace tavilune::kit::ThenTab
