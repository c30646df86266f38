/*
 * Registers hot keys with the system and keeps the registered set equal to what the current state
 * asks for. The center's owner sets its public fields and calls apply, which compares the wanted
 * chords with the held ones and registers or releases the difference through the registrar. Events
 * come back by id: the registrar posts them to the main executor, and the center maps the id to a
 * key it still holds. The Yes key alone may outlast its need, for a short time after a press.
 */
#include "app/HotKeys/hot_keys.h"

#include <chrono>

namespace tavilune::app {

namespace {
using Key = HotKeyCenter::Key;
constexpr Key yesKey{ShortcutCommand::yes};
}  // namespace

CarbonHotKeys::CarbonHotKeys(platform::HotKeys& system, platform::Executor& executor)
    : system_(system), executor_(executor) {}

CarbonHotKeys::~CarbonHotKeys() {
  // The handler captures this, so it must not outlive the object.
  if (handler_) system_.removeHandler(*handler_);
}

std::optional<HotKeyRegistering::Token> CarbonHotKeys::registerHotKey(uint32_t keyCode,
                                                                      uint32_t carbonModifiers,
                                                                      uint32_t id) {
  // One handler serves all the keys. It is installed with the first registration, before the key
  // exists, so no press can come without a handler.
  if (!handler_) {
    handler_ = system_.installHandler([this](platform::HotKeyEventKind kind,
                                             std::optional<platform::HotKeyID> hotKey) {
      return handle(kind, hotKey);
    });
  }
  auto registration = system_.registerHotKey(
      keyCode, carbonModifiers, platform::HotKeyID{hotKeySignature, id}, 0);
  // Success needs both the status and a reference, as the reference is what unregisters the key
  // later.
  if (registration.status != platform::HotKeyStatus::noErr || !registration.ref) return std::nullopt;
  return Token{*registration.ref};
}

void CarbonHotKeys::unregisterHotKey(const Token& token) {
  system_.unregisterHotKey(token.ref);
}

int32_t CarbonHotKeys::handle(platform::HotKeyEventKind kind, std::optional<platform::HotKeyID> hotKey) {
  // An event with no id or another signature is reported as not handled and goes no further here.
  if (!hotKey || hotKey->signature != hotKeySignature) {
    return platform::HotKeyStatus::eventNotHandled;
  }
  const bool released = kind == platform::HotKeyEventKind::released;
  // The callback is queued rather than run inside the system's handler, so a key can be
  // unregistered between the event and its delivery.
  executor_.main().post(callbacks_.bind([this, released, id = hotKey->id] {
    if (released) {
      onRelease(id);
    } else {
      onPress(id);
    }
  }));
  return platform::HotKeyStatus::noErr;
}

// The ids must differ from one another, since a press is matched to its key by id alone. A command
// without an id gets 0, so a key added to every() needs a case here too.
uint32_t HotKeyCenter::Key::id() const {
  switch (command) {
    case ShortcutCommand::toggleFlow: return 1;
    case ShortcutCommand::yes: return 2;
    case ShortcutCommand::next: return 3;
    case ShortcutCommand::showFlow: return 4;
    case ShortcutCommand::capture: return 20;
    case ShortcutCommand::fillForward: return 21;
    case ShortcutCommand::pasteWhatFits: return 22;
    case ShortcutCommand::pasteAllAs: return 23;
    default: return 0;
  }
}

const std::array<HotKeyCenter::Key, 8>& HotKeyCenter::every() {
  static const std::array<Key, 8> keys{
      Key{ShortcutCommand::toggleFlow},  Key{ShortcutCommand::yes},
      Key{ShortcutCommand::next},        Key{ShortcutCommand::showFlow},
      Key{ShortcutCommand::capture},     Key{ShortcutCommand::fillForward},
      Key{ShortcutCommand::pasteWhatFits}, Key{ShortcutCommand::pasteAllAs}};
  return keys;
}

HotKeyCenter::HotKeyCenter(HotKeyRegistering& registrar, platform::Executor& executor,
                           kit::Journal& journal)
    : registrar_(registrar), executor_(executor), journal_(journal) {}

// The chord a key should hold now, or nothing. Suspension withholds them all, Yes needs a shown
// proposal, and next and showFlow need a tier other than commandV. A key without a stored chord is
// also not wanted.
std::optional<StoredChord> HotKeyCenter::wanted(Key key) const {
  if (isSuspended) return std::nullopt;
  switch (key.command) {
    case ShortcutCommand::yes:
      if (!proposalIsShown) return std::nullopt;
      break;
    case ShortcutCommand::next:
    case ShortcutCommand::showFlow:
      if (tier == kit::Tier::commandV) return std::nullopt;
      break;
    default:
      break;
  }
  return settings.chords[key.command];
}

// Releases come before registrations, so a chord can move between keys in one pass: if capture
// takes over the toggle's old chord, the toggle has let go of it before capture asks. A retry
// differs only in journaling refusals that are not new.
void HotKeyCenter::apply(bool retrying) {
  std::map<Key, std::optional<StoredChord>> wants;
  for (Key key : every()) wants[key] = wanted(key);

  for (Key key : every()) {
    auto it = held_.find(key);
    if (it == held_.end()) continue;
    if (wants[key] == it->second.chord) continue;
    // Applies only when Yes is no longer wanted at all. If its chord has merely changed, the old
    // one is released at once. The key kept here is let go by endYesGrace.
    if (key == yesKey && !wants[key] && yesDownSince && now() - *yesDownSince < underTheFingerMost) {
      continue;  // still under the finger that pressed it
    }
    registrar_.unregisterHotKey(it->second.token);
    held_.erase(it);
  }

  // Works on a copy, so the set before and after can be compared at the end.
  std::set<Key> refused = refused_;
  for (Key key : every()) {
    const auto& chord = wants[key];
    if (!chord) {
      // A key nobody wants does not count as refused, so if it is wanted and refused again later,
      // that is journaled as new.
      refused.erase(key);
      continue;
    }
    if (held_.contains(key)) continue;
    auto token = registrar_.registerHotKey(static_cast<uint32_t>(chord->keyCode),
                                           chord->carbonModifiers(), key.id());
    if (token) {
      held_[key] = Held{*chord, *token};
      // Journaled only for a key that had been refused, not for each ordinary registration.
      if (refused.erase(key)) journal_.record("hotkey.taken", {{"name", key.name()}});
    } else {
      const bool fresh = refused.insert(key).second;
      if (fresh || retrying) {
        journal_.record("hotkey.refused", {{"name", key.name()}, {"retry", retrying}});
      }
    }
  }
  // The new set is stored before the callback, so a listener that reads refused() sees the current
  // state. An unchanged set tells nobody.
  if (refused != refused_) {
    refused_ = std::move(refused);
    onRefusedChange();
  }
}

void HotKeyCenter::pressed(uint32_t id) {
  const Key* found = nullptr;
  for (const Key& key : every()) {
    if (key.id() == id) found = &key;
  }
  // Drops a press that was queued before its key was released.
  if (!found || !held_.contains(*found)) return;
  journal_.record("hotkey.press", {{"name", found->name()}});
  if (*found == yesKey) {
    // Set before onPress, because the command may end the proposal and cause an apply, which must
    // already find the key marked as down.
    yesDownSince = now();
    fingerTimer_.invalidate();
    // Ends the grace if no release arrives. It fires 50 ms past the limit, so a limit of 1 second
    // would give 1050 ms. A repeated press cancels the old timer and starts the time anew.
    fingerTimer_ = executor_.main().startTimer(
        std::chrono::milliseconds(static_cast<int64_t>((underTheFingerMost + 0.05) * 1000)),
        callbacks_.bind([this] {
          if (yesDownSince) endYesGrace();
        }));
  }
  onPress(*found);
}

void HotKeyCenter::released(uint32_t id) {
  if (id == yesKey.id() && yesDownSince) endYesGrace();
}

// The mark is cleared before apply, or apply would keep the key again. If the proposal is still
// shown, the chord is still wanted and stays registered.
void HotKeyCenter::endYesGrace() {
  yesDownSince.reset();
  fingerTimer_.invalidate();
  apply(false);
}

std::optional<StoredChord> HotKeyCenter::chord(Key heldFor) const {
  auto it = held_.find(heldFor);
  if (it == held_.end()) return std::nullopt;
  return it->second.chord;
}

// Leaves the settings and the refused set as they are, so a later apply registers the wanted keys
// again.
void HotKeyCenter::releaseAll() {
  for (auto& [key, held] : held_) registrar_.unregisterHotKey(held.token);
  held_.clear();
  yesDownSince.reset();
  fingerTimer_.invalidate();
}

}  // namespace tavilune::app
