// The rules of Tab after paste: whether a Tab is owed after a paste, what to
// do with an owed Tab at a given moment, which applications use Tab
// themselves, and the words shown to the person. No state, no platform.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "kit/Interface/notif_notice.h"

namespace tavilune::kit::ThenTab {

// What decide makes of it: between owes a Tab, endOfRow refuses one, and none leaves the choice to
// endsTheFlow.
enum class Record { none, between, endOfRow };

// The facts decide reads for one paste. The defaults lean towards no Tab: a Paste left as it is
// gives Skip::off.
struct Paste {
  bool isOn = false;
  bool flowOn = false;
  bool canSendKeys = false;
  bool isText = false;
  bool endsTheFlow = false;
  Record record = Record::none;
  std::optional<std::string> frontBundleID;
  // When empty, the ownWindow check cannot match.
  std::optional<std::string> ownBundleID;
  bool inARun = false;
  bool left = false;
  bool operator==(const Paste&) const = default;
};

// Listed in the order decide checks them; rawValue relies on the same order for its names.
enum class Skip { off, inARun, flowOff, noKeys, notLeft, notText, finder, ownWindow, appKeepsTab, endOfRow, lastCopy };
std::string_view rawValue(Skip skip);

// Carries no data: being the alternative held by the Verdict is the whole answer.
struct Owed {
  bool operator==(const Owed&) const = default;
};
using Verdict = std::variant<Skip, Owed>;

// The defaults describe an undisturbed start, which step answers with Wait until afterPasteMs has
// passed.
struct Moment {
  int64_t elapsedMs = 0;
  bool modifiersDown = false;
  int64_t personKeys = 0;
  int64_t personClicks = 0;
  bool sameAppInFront = true;
  bool flowOn = true;
  bool stillOn = true;
  bool inDoubt = false;
  bool operator==(const Moment&) const = default;
};

// afterPasteMs and waitMs both count from the moment the Tab became owed, not from when a modifier
// went down. claimMs is how long unexplained keys or clicks stay in doubt before they count as the
// person's.
struct Timing {
  int64_t afterPasteMs = 40;
  int64_t waitMs = 1500;
  int64_t lookEveryMs = 8;
  int64_t claimMs = 100;
  bool operator==(const Timing&) const = default;
};

// step answers with the first six only; notPosted and pasteLeft do not come from it.
enum class Drop { frontChanged, personKey, personClick, flowOff, turnedOff, modifiersHeld, notPosted, pasteLeft };
std::string_view rawValue(Drop drop);

struct Wait {
  bool operator==(const Wait&) const = default;
};
struct Post {
  bool operator==(const Post&) const = default;
};
using Step = std::variant<Drop, Wait, Post>;

inline constexpr std::string_view finder = "com.apple.finder";
// Identifiers are compared whole and with their case. The array's size is part of its type, so
// adding one means raising the count too.
inline constexpr std::array<std::string_view, 8> terminals = {
    "com.apple.Terminal", "com.googlecode.iterm2", "dev.warp.Warp-Stable", "org.alacritty",
    "co.zeit.hyper",      "net.kovidgoyal.kitty",  "com.github.wez.wezterm", "com.mitchellh.ghostty"};
inline constexpr std::array<std::string_view, 7> chats = {
    "com.apple.MobileSMS",   "com.tinyspeck.slackmacgap", "com.hnc.Discord",
    "net.whatsapp.WhatsApp", "ru.keepcoder.Telegram",     "com.microsoft.teams2",
    "org.whispersystems.signal-desktop"};
inline constexpr std::string_view pressed = "Tab was pressed for you.";
NotifNotice pasteWaitsForTab();

Verdict decide(const Paste& paste);
std::optional<std::string> remark(Skip skip, const std::optional<std::string>& app);
bool keepsTab(const std::optional<std::string>& bundleID);
// The switch wins over the list: apps can turn Tab on for single applications but not off. With
// the switch off, a missing bundle ID gives false.
template <typename Set>
bool isOn(bool switchOn, const std::optional<std::string>& bundleID, const Set& apps) {
  if (switchOn) return true;
  return bundleID && apps.find(*bundleID) != apps.end();
}
Step step(const Moment& moment, const Timing& timing);
std::optional<NotifNotice> notice(Drop drop);

}  // namespace tavilune::kit::ThenTab
