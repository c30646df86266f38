// A single-line text field of our windows. While it is its window's first
// responder a field editor edits it: a selected range counted in UTF-16 code
// units, which typing replaces. Return and Escape are reported.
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
  std::function<void()> onReturn;
  std::function<void()> onEscape;

  // The field editor's selection while it edits this field; none otherwise.
  virtual std::optional<TextRange> editorSelection() const = 0;
  // Sets it, clamped to the string; false when no editor edits the field.
  virtual bool setEditorSelection(TextRange range) = 0;
};

// The length of a UTF-8 text in UTF-16 code units.
std::size_t utf16Length(std::string_view utf8);
// The byte offset where `units` UTF-16 code units of `utf8` end; a unit
// inside a surrogate pair rounds up to the whole character.
std::size_t utf8Offset(std::string_view utf8, std::size_t units);
// The bytes of the UTF-8 character a lead byte starts (a stray byte: 1).
std::size_t utf8SequenceLength(unsigned char lead);

}  // namespace tavilune::platform
