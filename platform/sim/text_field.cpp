/*
 * Keeps a field's UTF-8 text and its selection in step while keys, clicks and editing actions
 * change them. The selection in editor_ counts UTF-16 units, so each edit converts it to byte
 * offsets before touching the string. It has a value from becameFirstResponder until
 * resignedFirstResponder, and without it keys, editing actions and selection changes are refused.
 * Typing, Delete, cut and paste meet in replaceSelection, which changes the text, places the caret
 * and then calls onChange.
 */
#include "platform/sim/text_field.h"

#include <algorithm>

#include "platform/view.h"

namespace tavilune::platform {

namespace sim {

void TextField::becameFirstResponder() {
  // Set before onFocus runs, so the handler can already read or narrow the selection.
  editor_ = TextRange{0, utf16Length(string)};
  if (onFocus) onFocus();
}

void TextField::resignedFirstResponder() {
  editor_.reset();
  if (onResign) onResign();
}

double TextField::intrinsicHeight() const { return fieldLineHeight(fontSize); }

void TextField::mouseDown(Point) {
  // A click in a field that is already being edited leaves its selection alone.
  if (window() && !editor_) window()->makeFirstResponder(this);
}

bool TextField::setEditorSelection(TextRange range) {
  if (!editor_) return false;
  const std::size_t length = utf16Length(string);
  // The location is clamped first, so the subtraction for the length can't go below zero. In
  // "hello", {2, 9} becomes {2, 3}.
  range.location = std::min(range.location, length);
  range.length = std::min(range.length, length - range.location);
  editor_ = range;
  return true;
}

bool TextField::keyDown(const KeyPress& key) {
  if (!editor_) return false;
  switch (key.named) {
    case KeyPress::Named::Return: {
      const bool alternate = key.modifiers & (KeyPress::option | KeyPress::control);
      // Option or Control picks the alternate handler. If that one is unset the key is not taken,
      // and onReturn is no substitute.
      const auto& handler = alternate ? onAlternateReturn : onReturn;
      if (!handler) return false;
      handler();
      return true;
    }
    case KeyPress::Named::Escape:
      if (!onEscape) return false;
      onEscape();
      return true;
    case KeyPress::Named::Tab:
    case KeyPress::Named::BackTab:
      return false;
    case KeyPress::Named::Left:
    case KeyPress::Named::Right: {
      // With a selection, an arrow only collapses it: {1, 3} becomes a caret at 1 for Left and at
      // 4 for Right. A bare caret moves by one, kept between 0 and the text's length.
      const std::size_t end = editor_->location + editor_->length;
      const std::size_t at = key.named == KeyPress::Named::Left
                                 ? (editor_->length ? editor_->location : (editor_->location ? editor_->location - 1 : 0))
                                 : (editor_->length ? end : std::min(end + 1, utf16Length(string)));
      editor_ = TextRange{at, 0};
      return true;
    }
    case KeyPress::Named::Delete:
    case KeyPress::Named::None:
      break;
  }
  // A chord with Command or Control types nothing.
  if (key.modifiers & (KeyPress::command | KeyPress::control)) return false;
  TextRange range = *editor_;
  if (key.named == KeyPress::Named::Delete && range.length == 0) {
    // At the start of the text Delete counts as handled but changes nothing, so onChange stays
    // silent.
    if (range.location == 0) return true;
    // The character before the caret, whole (a surrogate pair is one).
    const std::size_t before = utf8Offset(string, range.location);
    std::size_t start = before;
    // Steps back over continuation bytes to the lead byte. In "axy😀b" with the caret at 5, before
    // is 7 and start ends at 3; those four bytes are two units, so the range becomes {3, 2}.
    do --start;
    while (start > 0 && (static_cast<unsigned char>(string[start]) & 0xC0) == 0x80);
    const std::size_t units = utf16Length(std::string_view(string).substr(start, before - start));
    range = {range.location - units, units};
  }
  replaceSelection(range, key.named == KeyPress::Named::Delete ? std::string_view{} : key.characters);
  return true;
}

void TextField::replaceSelection(TextRange range, std::string_view text) {
  // Both offsets are taken from the old text, before the replacement shifts it.
  const std::size_t from = utf8Offset(string, range.location);
  const std::size_t to = utf8Offset(string, range.location + range.length);
  string.replace(from, to - from, text);
  editor_ = TextRange{range.location + utf16Length(text), 0};
  if (onChange) onChange();
}

std::string TextField::selectedText() const {
  // Needs an editor: editor_ is read unchecked, and perform has tested it before calling.
  const std::size_t from = utf8Offset(string, editor_->location);
  return string.substr(from, utf8Offset(string, editor_->location + editor_->length) - from);
}

bool TextField::performKeyEquivalent(const KeyPress& key) { return onKeyEquivalent && onKeyEquivalent(key); }

bool TextField::perform(EditAction action) {
  if (!editor_) return false;
  switch (action) {
    case EditAction::selectAll:
      editor_ = TextRange{0, utf16Length(string)};
      return true;
    case EditAction::copy:
    case EditAction::cut: {
      // Handled all the same, but the pasteboard keeps what it had, and a cut without a pasteboard
      // removes nothing.
      if (editor_->length == 0 || !pasteboard_) return true;
      PasteboardItem item;
      item.set(pasteboardType::string, pasteboardBytes(selectedText()));
      pasteboard_->clearContents();
      pasteboard_->writeObjects({item});
      // Removed last, since selectedText had to read it first.
      if (action == EditAction::cut) replaceSelection(*editor_, {});
      return true;
    }
    case EditAction::paste: {
      const auto bytes = pasteboard_ ? pasteboard_->data(0, pasteboardType::string) : std::nullopt;
      // Both the lookup and the value it gives can be empty; the text and selection then stay as
      // they are.
      if (bytes && *bytes) replaceSelection(*editor_, std::string((*bytes)->begin(), (*bytes)->end()));
      return true;
    }
  }
  return false;
}

}  // namespace sim
}  // namespace tavilune::platform
