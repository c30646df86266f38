// Reading the stored chords onto the current layout, publishing them as one
// value, and naming chords for the screens.
#include "app/Services/global_shortcut_manager.h"

#include <map>

#include "app/Shortcuts/chord_names.h"
#include "app/Shortcuts/stored_chord.h"
#include "core/item/unicode_text.h"
#include "platform/events.h"

namespace tavilune::app {

namespace {
constexpr int64_t compactCommand = 0x2000;
constexpr int64_t compactCommandShift = 0x3000;

kit::KeyGate::Policy policyOf(const GlobalShortcutManager::Chords& c) {
  using M = GlobalShortcutManager;
  const auto commandAlone = kit::KeyChord::Modifiers::command();
  return kit::KeyGate::Policy{
      .paste = M::chord(c.pasteNextKeyCode, c.pasteNextModifiers),
      .copies = {kit::KeyChord{c.nativeCopyKeyCode, commandAlone},
                 kit::KeyChord{c.nativeCutKeyCode, commandAlone}},
      .shortcuts = {M::chord(c.toggleKeyCode, c.toggleModifiers),
                    M::chord(c.backKeyCode, c.backModifiers),
                    M::chord(c.repeatKeyCode, c.repeatModifiers),
                    M::chord(c.skipKeyCode, c.skipModifiers),
                    M::chord(c.popoverKeyCode, c.popoverModifiers),
                    M::chord(c.destinationKeyCode, c.destinationModifiers),
                    M::chord(c.pasteAllKeyCode, c.pasteAllModifiers),
                    M::chord(c.clearFlowKeyCode, c.clearFlowModifiers)},
      .capturesEverything = false,
      .flowOn = false,
      .recordingShortcut = false,
  };
}

std::shared_ptr<const GlobalShortcutManager::Chords> published(GlobalShortcutManager::Chords c) {
  c.policy = policyOf(c);
  return std::make_shared<const GlobalShortcutManager::Chords>(std::move(c));
}

std::string displayCharacter(int64_t keyCode, const ShortcutKeyTranslating& translator) {
  return core::lower_case(GlobalShortcutManager::keyName(keyCode, translator),
                          core::IllFormedBytes::Replace);
}
}  // namespace

GlobalShortcutManager::GlobalShortcutManager(const MacOSShortcutKeyTranslator& translator)
    : translator_(translator),
      chords_(published(Chords{
          .toggleKeyCode = 3, .toggleModifiers = compactCommandShift,
          .backKeyCode = 11, .backModifiers = compactCommandShift,
          .repeatKeyCode = 15, .repeatModifiers = compactCommandShift,
          .skipKeyCode = 40, .skipModifiers = compactCommandShift,
          .popoverKeyCode = 35, .popoverModifiers = compactCommandShift,
          .destinationKeyCode = 2, .destinationModifiers = compactCommandShift,
          .pasteNextKeyCode = 9, .pasteNextModifiers = compactCommand,
          .pasteAllKeyCode = 9, .pasteAllModifiers = compactCommandShift,
          .clearFlowKeyCode = 8, .clearFlowModifiers = compactCommandShift,
          .toggleKeyChar = "f", .backKeyChar = "b", .repeatKeyChar = "r", .skipKeyChar = "k",
          .popoverKeyChar = "p", .destinationKeyChar = "d",
          .nativePasteKeyCode = 9, .nativeCopyKeyCode = 8, .nativeCutKeyCode = 7,
          .policy = {},
      })) {}

void GlobalShortcutManager::updateFrom(const StoredPairs& stored) {
  const int64_t paste = translator_.nativeKeyCode("v", 9);
  const int64_t copy = translator_.nativeKeyCode("c", 8);
  const int64_t cut = translator_.nativeKeyCode("x", 7);
  // A chord stored on the V key follows the layout's own V.
  auto onV = [paste](int64_t keyCode) { return keyCode == 9 ? paste : keyCode; };
  auto next = published(Chords{
                    .toggleKeyCode = -1, .toggleModifiers = 0,
                    .backKeyCode = stored.back.keyCode, .backModifiers = stored.back.modifiers,
                    .repeatKeyCode = stored.repeat.keyCode,
                    .repeatModifiers = stored.repeat.modifiers,
                    .skipKeyCode = stored.skip.keyCode, .skipModifiers = stored.skip.modifiers,
                    .popoverKeyCode = stored.popover.keyCode,
                    .popoverModifiers = stored.popover.modifiers,
                    .destinationKeyCode = stored.destination.keyCode,
                    .destinationModifiers = stored.destination.modifiers,
                    .pasteNextKeyCode = onV(stored.pasteNext.keyCode),
                    .pasteNextModifiers = stored.pasteNext.modifiers,
                    .pasteAllKeyCode = onV(stored.pasteAll.keyCode),
                    .pasteAllModifiers = stored.pasteAll.modifiers,
                    .clearFlowKeyCode = stored.clearFlow.keyCode,
                    .clearFlowModifiers = stored.clearFlow.modifiers,
                    .toggleKeyChar = "",
                    .backKeyChar = displayCharacter(stored.back.keyCode, translator_),
                    .repeatKeyChar = displayCharacter(stored.repeat.keyCode, translator_),
                    .skipKeyChar = displayCharacter(stored.skip.keyCode, translator_),
                    .popoverKeyChar = displayCharacter(stored.popover.keyCode, translator_),
                    .destinationKeyChar = displayCharacter(stored.destination.keyCode, translator_),
                    .nativePasteKeyCode = paste, .nativeCopyKeyCode = copy, .nativeCutKeyCode = cut,
                    .policy = {},
                });
  std::lock_guard guard(chordsLock_);
  chords_.swap(next);
}

std::shared_ptr<const GlobalShortcutManager::Chords> GlobalShortcutManager::chords() const {
  std::lock_guard guard(chordsLock_);
  return chords_;
}

kit::KeyGate::Policy GlobalShortcutManager::gatePolicy(bool capturesEverything, bool flowOn,
                                                       bool recordingShortcut) const {
  kit::KeyGate::Policy policy = chords()->policy;
  policy.capturesEverything = capturesEverything;
  policy.flowOn = flowOn;
  policy.recordingShortcut = recordingShortcut;
  return policy;
}

uint64_t GlobalShortcutManager::modifierFlags(int64_t stored) {
  return stored < 0 ? 0 : StoredChord::flagsFrom(stored);
}

kit::KeyChord GlobalShortcutManager::chord(int64_t keyCode, int64_t modifiers) {
  return kit::KeyChord{keyCode, kit::KeyChord::Modifiers::fromEventFlags(modifierFlags(modifiers))};
}

std::optional<std::string> GlobalShortcutManager::specialKeyName(int64_t keyCode) {
  return app::specialKeyName(keyCode);
}

KeyTranslator GlobalShortcutManager::translating(const ShortcutKeyTranslating& translator) {
  return [&translator](int64_t keyCode, uint8_t modifierKeyState) {
    return translator.translate(keyCode, modifierKeyState);
  };
}

std::string GlobalShortcutManager::keyName(int64_t keyCode,
                                           const ShortcutKeyTranslating& translator) {
  return app::keyName(keyCode, translating(translator));
}

std::string GlobalShortcutManager::displayString(int64_t keyCode, int64_t modifiers,
                                                 const ShortcutKeyTranslating& translator) {
  return chordName(keyCode, modifiers, translating(translator));
}

}  // namespace tavilune::app
