// The chords of the application's commands as the key tap matches them, on
// the keyboard layout in use, and the key gate's policy built from them; also
// the one way every screen writes a chord.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "app/Shortcuts/chord_names.h"
#include "app/Shortcuts/shortcut_chords.h"
#include "app/Services/shortcut_key_translator.h"
#include "kit/Input/key_gate.h"

namespace tavilune::app {

class GlobalShortcutManager {
 public:
  // The chords as one value. An update publishes a new one whole, so the key
  // tap never sees half of an update.
  struct Chords {
    // The stored chords as the key tap matches them: a chord stored on the V
    // key follows the layout's own V, and the hot keys' chords are none, as
    // the system delivers those itself.
    ShortcutChords chords;
    // The text each chord's key types, lower-cased; empty for none.
    std::array<std::string, ShortcutChords::size> keyChars;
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
  void updateFrom(const ShortcutChords& stored);

  // The chords now; safe on any thread.
  std::shared_ptr<const Chords> chords() const;
  kit::KeyGate::Policy gatePolicy(bool capturesEverything, bool flowOn,
                                  bool recordingShortcut) const;
  // Whether the settings are recording a chord: while they are, the key tap
  // lets every key through to the recorder. Written on the main thread, read
  // on the key-tap thread.
  void setRecording(bool recording) { recording_.store(recording); }
  bool isRecording() const { return recording_.load(); }

  static std::optional<std::string> specialKeyName(int64_t keyCode);
  static std::string keyName(int64_t keyCode, const ShortcutKeyTranslating& translator);
  static std::string displayString(int64_t keyCode, int64_t modifiers,
                                   const ShortcutKeyTranslating& translator);
  // The translator as the shared chord names take it.
  static KeyTranslator translating(const ShortcutKeyTranslating& translator);
  // A chord as the gate matches it; key code -1 for none.
  static kit::KeyChord chord(const std::optional<StoredChord>& stored);

 private:
  const MacOSShortcutKeyTranslator& translator_;
  // Held only to copy or swap the pointer: an update replaces the value whole.
  mutable std::mutex chordsLock_;
  std::shared_ptr<const Chords> chords_;
  std::atomic<bool> recording_{false};
};

}  // namespace tavilune::app
