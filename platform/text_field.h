// A single-line text field of our windows. While it is its window's first
// responder a field editor edits it: a selected range counted in UTF-16 code
// units, which typing replaces. Return, Return with Option or Control, and
// Escape are reported; so are taking and giving up the keyboard.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/view.h"

namespace tavilune::platform {

struct TextRange {
  std::size_t location = 0;  // UTF-16 code units
  std::size_t length = 0;
  friend bool operator==(const TextRange&, const TextRange&) = default;
};

class TextField : public View {
 public:
  std::string string;  // UTF-8
  std::string placeholder;
  bool editable = true;
  bool enabled = true;
  std::function<void()> onChange;  // after typing changed the string
  // Without a handler the key goes on to the field's superview.
  std::function<void()> onReturn;
  std::function<void()> onEscape;
  // Return with Option or Control: a new line that leaves the editor alone.
  std::function<void()> onAlternateReturn;
  // Told when it became first responder, and when it stopped being it.
  std::function<void()> onFocus;
  std::function<void()> onResign;
  // Offered each Command key before the field's own handling (none: the
  // field takes no key equivalents, the Edit menu sends its actions);
  // answers whether it took the key.
  std::function<bool(const KeyPress&)> onKeyEquivalent;
  // The field's font size; long text is cut at its head when it shows
  // (the end of what is typed stays in view) rather than at its tail.
  double fontSize = 13;
  bool truncatesHead = false;

  // Spelling, completion, substitution and inline predictions off for good:
  // the field keeps exactly what is typed.
  virtual void typesOnlyWhatIsTyped() = 0;
  // One line of its font, in whole points: the height it asks for.
  virtual double intrinsicHeight() const = 0;

  // The field editor's selection while it edits this field; none otherwise.
  virtual std::optional<TextRange> editorSelection() const = 0;
  // Sets it, clamped to the string; false when no editor edits the field.
  virtual bool setEditorSelection(TextRange range) = 0;
};

// The height a one-line field of the system font at `size` asks for: its
// line, in whole points (16 for 12.5 and 13 points).
double fieldLineHeight(double size);
// The length of a UTF-8 text in UTF-16 code units.
std::size_t utf16Length(std::string_view utf8);
// The byte offset where `units` UTF-16 code units of `utf8` end; a unit
// inside a surrogate pair rounds up to the whole character.
std::size_t utf8Offset(std::string_view utf8, std::size_t units);
// The bytes of the UTF-8 character a lead byte starts (a stray byte: 1).
std::size_t utf8SequenceLength(unsigned char lead);

}  // namespace tavilune::platform
