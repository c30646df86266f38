// Key tables of the simulated layouts (ANSI key codes).
#include "platform/sim/keyboard_layout.h"

#include <array>
#include <string_view>

namespace tavilune::platform::sim {

namespace {

struct Keys {
  std::string_view plain;
  std::string_view shifted;
};

// Key code → what it types without and with Shift on the US layout.
const std::map<uint16_t, Keys>& usKeys() {
  // Built on the first call and never changed after, so a reference or pointer into it, such as
  // the one translate keeps while it works, stays valid.
  static const std::map<uint16_t, Keys> keys{
      {0, {"a", "A"}},   {1, {"s", "S"}},   {2, {"d", "D"}},    {3, {"f", "F"}},
      {4, {"h", "H"}},   {5, {"g", "G"}},   {6, {"z", "Z"}},    {7, {"x", "X"}},
      {8, {"c", "C"}},   {9, {"v", "V"}},   {11, {"b", "B"}},   {12, {"q", "Q"}},
      {13, {"w", "W"}},  {14, {"e", "E"}},  {15, {"r", "R"}},   {16, {"y", "Y"}},
      {17, {"t", "T"}},  {18, {"1", "!"}},  {19, {"2", "@"}},   {20, {"3", "#"}},
      {21, {"4", "$"}},  {22, {"6", "^"}},  {23, {"5", "%"}},   {24, {"=", "+"}},
      {25, {"9", "("}},  {26, {"7", "&"}},  {27, {"-", "_"}},   {28, {"8", "*"}},
      {29, {"0", ")"}},  {30, {"]", "}"}},  {31, {"o", "O"}},   {32, {"u", "U"}},
      {33, {"[", "{"}},  {34, {"i", "I"}},  {35, {"p", "P"}},   {36, {"\r", "\r"}},
      {37, {"l", "L"}},  {38, {"j", "J"}},  {39, {"'", "\""}},  {40, {"k", "K"}},
      {41, {";", ":"}},  {42, {"\\", "|"}}, {43, {",", "<"}},   {44, {"/", "?"}},
      {45, {"n", "N"}},  {46, {"m", "M"}},  {47, {".", ">"}},   {48, {"\t", "\t"}},
      {49, {" ", " "}},  {50, {"`", "~"}},  {51, {"\x08", "\x08"}}, {53, {"\x1b", "\x1b"}},
      {76, {"\x03", "\x03"}},
  };
  return keys;
}

// The keys that differ on the Dvorak layout.
const std::map<uint16_t, Keys>& dvorakKeys() {
  static const std::map<uint16_t, Keys> keys{
      {0, {"a", "A"}},  {1, {"o", "O"}},  {2, {"e", "E"}},  {3, {"u", "U"}},  {4, {"d", "D"}},
      {5, {"i", "I"}},  {6, {";", ":"}},  {7, {"q", "Q"}},  {8, {"j", "J"}},  {9, {"k", "K"}},
      {11, {"x", "X"}}, {12, {"'", "\""}}, {13, {",", "<"}}, {14, {".", ">"}}, {15, {"p", "P"}},
      {16, {"f", "F"}}, {17, {"y", "Y"}}, {31, {"r", "R"}}, {32, {"g", "G"}}, {34, {"c", "C"}},
      {35, {"l", "L"}}, {37, {"n", "N"}}, {38, {"h", "H"}}, {40, {"t", "T"}}, {41, {"s", "S"}},
      {43, {"w", "W"}}, {44, {"z", "Z"}}, {45, {"b", "B"}}, {46, {"m", "M"}}, {47, {"v", "V"}},
  };
  return keys;
}

// Option layer of the US layout: a few characters, and the dead keys (text empty).
struct OptionKey {
  // Empty for a dead key, which types nothing by itself. An entry with text leaves `dead` at 0,
  // which is how translate tells the two apart.
  std::string_view text;
  uint32_t dead = 0;  // the dead-key state it leaves
};
const std::map<uint16_t, OptionKey>& usOption() {
  // The dead numbers 1, 2 and 3 are the states composed looks up, so a new dead key needs its
  // entries there too.
  static const std::map<uint16_t, OptionKey> keys{
      {0, {"å"}},  {1, {"ß"}},  {2, {"∂"}},  {3, {"ƒ"}},  {5, {"©"}}, {8, {"ç"}},
      {7, {"≈"}},  {9, {"√"}},  {6, {"Ω"}},  {35, {"π"}}, {31, {"ø"}}, {40, {"˚"}},
      {49, {"\u00a0"}}, {14, {"", 1}}, {32, {"", 2}}, {45, {"", 3}},
  };
  return keys;
}

// What a pending dead key makes of the next key's text.
std::string composed(uint32_t dead, std::string_view next) {
  // Pairs that merge into one character: state 1 then "e" gives "é". A pair that is not listed
  // keeps both, so state 1 then "x" gives "´x".
  static const std::map<std::pair<uint32_t, std::string_view>, std::string_view> table{
      {{1, "e"}, "é"}, {{1, "a"}, "á"}, {{2, "u"}, "ü"}, {{2, "o"}, "ö"}, {{3, "n"}, "ñ"}};
  // Indexed by the dead-key state, so it must reach the highest number in usOption. Slot 0 only
  // fills the place of "no dead key"; translate never asks for it.
  static const std::array<std::string_view, 4> alone{"", "´", "¨", "˜"};
  if (auto it = table.find({dead, next}); it != table.end()) return std::string(it->second);
  // Space types the accent alone and is itself used up.
  if (next == " ") return std::string(alone[dead]);
  return std::string(alone[dead]) + std::string(next);
}

}  // namespace

// Looks the key up in the selected layout, then applies Option or Control, then any pending dead
// key. The caller keeps `deadKeyState` between calls: a dead key sets it and answers empty text,
// and the next key that gets through uses it up. A key in no table answers status 0 with empty
// text, not nullopt, which is kept for having no input source.
std::optional<KeyTranslation> KeyboardLayout::translate(uint16_t keyCode, uint32_t modifierKeyState,
                                                        uint32_t& deadKeyState) const {
  Layout layout;
  int32_t failure;
  {
    // Layout and failure are copied together under the lock, so a switch on another thread cannot
    // change them halfway through a translation.
    std::lock_guard guard(lock_);
    layout = layout_;
    failure = failure_;
  }
  // Having no input source wins over an injected failure. Both early returns leave the pending
  // dead key as it was.
  if (layout == Layout::noInputSource) return std::nullopt;
  if (failure != 0) return KeyTranslation{.status = failure, .text = {}};
  const bool shift = (modifierKeyState & (ModifierKeyState::shift | ModifierKeyState::capsLock)) != 0;
  const bool option = (modifierKeyState & ModifierKeyState::option) != 0;
  const bool control = (modifierKeyState & ModifierKeyState::control) != 0;

  const Keys* keys = nullptr;
  if (layout == Layout::dvorak) {
    if (auto it = dvorakKeys().find(keyCode); it != dvorakKeys().end()) keys = &it->second;
  }
  // Keys missing from the Dvorak table type as on the US layout: code 18 gives "1" on both, while
  // code 9 gives "k" on Dvorak and "v" on US.
  if (!keys) {
    if (auto it = usKeys().find(keyCode); it != usKeys().end()) keys = &it->second;
  }
  std::string text;
  if (option && !control && layout == Layout::us) {
    auto it = usOption().find(keyCode);
    if (it != usOption().end()) {
      // Only the first dead key is held back. Pressed while another is pending, it goes on with
      // empty text, so Option with code 14 twice types "´" and clears the state.
      if (it->second.dead != 0 && deadKeyState == 0) {
        deadKeyState = it->second.dead;
        return KeyTranslation{};
      }
      text = std::string(it->second.text);
      if (shift && text == "å") text = "Å";
    } else if (keys) {
      text = std::string(shift ? keys->shifted : keys->plain);
    }
  } else if (keys) {
    text = std::string(shift ? keys->shifted : keys->plain);
    // Works on the typed letter, not the key code: code 8 with Control gives 3 on US ("c") but 10
    // on Dvorak ("j").
    if (control && text.size() == 1 && text[0] >= 'a' && text[0] <= 'z') {
      text = std::string(1, static_cast<char>(text[0] - 'a' + 1));
    }
  }
  if (deadKeyState != 0) {
    text = composed(deadKeyState, text);
    deadKeyState = 0;
  }
  return KeyTranslation{.status = 0, .text = std::move(text)};
}

Subscription KeyboardLayout::observeSelectedInputSourceChanged(std::function<void()> handler) {
  auto shared = std::make_shared<std::function<void()>>(std::move(handler));
  std::lock_guard guard(lock_);
  // The list holds only a weak reference. The lasting one is in the closure given to the
  // Subscription, and once that is reset the handler can no longer be called.
  observers_.push_back(shared);
  return Subscription([shared]() mutable { shared.reset(); });
}

void KeyboardLayout::select(Layout layout) {
  std::vector<std::weak_ptr<std::function<void()>>> observers;
  {
    std::lock_guard guard(lock_);
    layout_ = layout;
    // Copied so that posting happens outside the lock, which is not recursive: a handler calling
    // selected or translate takes it again. The layout is set first, so handlers read the new one.
    observers = observers_;
  }
  for (auto& weak : observers) {
    executor_.main().post([weak] {
      // Checked when the task runs, not when it is posted, so a subscription ended in between is
      // skipped. The locked pointer keeps the handler alive during its call.
      if (auto observer = weak.lock()) (*observer)();
    });
  }
}

KeyboardLayout::Layout KeyboardLayout::selected() const {
  std::lock_guard guard(lock_);
  return layout_;
}

void KeyboardLayout::failTranslations(int32_t status) {
  std::lock_guard guard(lock_);
  // Stays in force for later translations until it is set again; observers are not told.
  failure_ = status;
}

}  // namespace tavilune::platform::sim
