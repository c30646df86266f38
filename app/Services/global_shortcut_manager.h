// The chords of the application's commands as the key tap matches them, on
// the keyboard layout in use, and the key gate's policy built from them; also
// the one way every screen writes a chord.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "app/Shortcuts/chord_names.h"
#include "app/Services/shortcut_key_translator.h"
#include "kit/Input/key_gate.h"

namespace tavilune::app {

class GlobalShortcutManager {
 public:
  // One stored chord: a key code (-1: none) and a modifier integer in the
  // platform or the compact form.
  struct Pair {
    int64_t keyCode = -1;
    int64_t modifiers = 0;
  };
  // The stored chords the manager reads from the settings.
  struct StoredPairs {
    Pair back, repeat, skip, popover, destination, pasteNext, pasteAll, clearFlow;
  };

  // The chords as one value. An update publishes a new one whole, so the key
  // tap never sees half of an update.
  struct Chords {
    int64_t toggleKeyCode, toggleModifiers;
    int64_t backKeyCode, backModifiers;
    int64_t repeatKeyCode, repeatModifiers;
    int64_t skipKeyCode, skipModifiers;
    int64_t popoverKeyCode, popoverModifiers;
    int64_t destinationKeyCode, destinationModifiers;
    int64_t pasteNextKeyCode, pasteNextModifiers;
    int64_t pasteAllKeyCode, pasteAllModifiers;
    int64_t clearFlowKeyCode, clearFlowModifiers;
    std::string toggleKeyChar, backKeyChar, repeatKeyChar, skipKeyChar, popoverKeyChar,
        destinationKeyChar;
    // The keys that type "v", "c" and "x" with Command on the layout these
    // chords were read on; the US layout's V, C and X keys until the first update.
    int64_t nativePasteKeyCode, nativeCopyKeyCode, nativeCutKeyCode;
    // The gate's policy with its three flags unset.
    kit::KeyGate::Policy policy;
  };

  explicit GlobalShortcutManager(const MacOSShortcutKeyTranslator& translator);
  GlobalShortcutManager(const GlobalShortcutManager&) = delete;
  GlobalShortcutManager& operator=(const GlobalShortcutManager&) = delete;

  // Rereads the layout and the chords from the stored settings.
  template <class Settings>
  void updateFrom(const Settings& settings) {
    updateFrom(StoredPairs{
        .back = {settings.backShortcutKeyCode, settings.backShortcutModifiers},
        .repeat = {settings.repeatShortcutKeyCode, settings.repeatShortcutModifiers},
        .skip = {settings.skipShortcutKeyCode, settings.skipShortcutModifiers},
        .popover = {settings.openPopoverKeyCode, settings.openPopoverModifiers},
        .destination = {settings.destinationModeKeyCode, settings.destinationModeModifiers},
        .pasteNext = {settings.pasteNextShortcutKeyCode, settings.pasteNextShortcutModifiers},
        .pasteAll = {settings.pasteAllShortcutKeyCode, settings.pasteAllShortcutModifiers},
        .clearFlow = {settings.clearFlowShortcutKeyCode, settings.clearFlowShortcutModifiers},
    });
  }
  void updateFrom(const StoredPairs& stored);

  // The chords now; safe on any thread.
  std::shared_ptr<const Chords> chords() const;
  kit::KeyGate::Policy gatePolicy(bool capturesEverything, bool flowOn,
                                  bool recordingShortcut) const;
  // Whether the settings are recording a chord: while they are, the key tap
  // lets every key through to the recorder. Written on the main thread, read
  // on the key-tap thread.
  void setRecording(bool recording) { recording_.store(recording); }
  bool isRecording() const { return recording_.load(); }

  // Shift, Control, Option and Command of a stored modifier integer (either
  // form), as event flag bits; a negative value has none.
  static uint64_t modifierFlags(int64_t stored);
  static std::optional<std::string> specialKeyName(int64_t keyCode);
  static std::string keyName(int64_t keyCode, const ShortcutKeyTranslating& translator);
  static std::string displayString(int64_t keyCode, int64_t modifiers,
                                   const ShortcutKeyTranslating& translator);
  // The translator as the shared chord names take it.
  static KeyTranslator translating(const ShortcutKeyTranslating& translator);
  // The chord of a stored pair as the gate matches it.
  static kit::KeyChord chord(int64_t keyCode, int64_t modifiers);

 private:
  const MacOSShortcutKeyTranslator& translator_;
  // Held only to copy or swap the pointer: an update replaces the value whole.
  mutable std::mutex chordsLock_;
  std::shared_ptr<const Chords> chords_;
  std::atomic<bool> recording_{false};
};

}  // namespace tavilune::app
