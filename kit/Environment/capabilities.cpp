// The blocker rule and its texts.
#include "kit/Environment/capabilities.h"

namespace tavilune::kit {

// Picks the single reason that stops the flow and turns it into a code, a title and a message. The
// checks run in a fixed order and the first hit wins, so with both permissions missing only
// accessibility is reported, and with the flow off nothing is.
std::optional<Capabilities::Blocker> Capabilities::blocker(bool flowOn) const {
  if (!flowOn) return std::nullopt;
  if (!accessibility) return Blocker{Blocker::accessibility, {}};
  if (!inputMonitoring) return Blocker{Blocker::inputMonitoring, {}};
  // Secure input is named even while the tap is down: it is what the person can act on.
  if (secureInputHolder) return Blocker::heldBy(*secureInputHolder);
  // Reached only with both permissions granted and no secure input holder, so a stopped tap is
  // never named when one of those already applies.
  if (!tapRunning) return Blocker{Blocker::tapDown, {}};
  return std::nullopt;
}

std::string_view Capabilities::Blocker::code() const {
  switch (kind) {
    case secureInput:
      return "secureInput";
    case accessibility:
      return "accessibility";
    case inputMonitoring:
      return "inputMonitoring";
    case tapDown:
      return "tapDown";
  }
  // Reached only if kind holds a value outside the four enumerators; the code is then still a
  // known one, while title and message give empty text.
  return "tapDown";
}

std::string_view Capabilities::Blocker::title() const {
  switch (kind) {
    case secureInput:
      return "⌘V can't reach Tavilune here";
    case accessibility:
      return "Accessibility access needed";
    case inputMonitoring:
      return "Input Monitoring access needed";
    case tapDown:
      return "Keyboard shortcut service stopped";
  }
  return "";
}

std::string Capabilities::Blocker::message() const {
  switch (kind) {
    case secureInput:
      // The holder's name opens the sentence; when it is empty, a general subject takes its place
      // so the sentence still reads whole.
      return (holder.empty() ? std::string("A secure text field") : holder) +
             " is protecting the keyboard. ⌘V pastes what is on the clipboard, not the next Flow "
             "item. Use the Paste Next button, or leave the secure field.";
    case accessibility:
      return "Tavilune can't paste your Flow until it has Accessibility access in System Settings.";
    case inputMonitoring:
      return "Tavilune can't see ⌘V until it has Input Monitoring access in System Settings.";
    case tapDown:
      return "Tavilune is restarting its keyboard service. ⌘V pastes your normal clipboard "
             "meanwhile.";
  }
  return "";
}

}  // namespace tavilune::kit
