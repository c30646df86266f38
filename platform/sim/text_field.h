// The simulated text field: its field editor exists while it is first
// responder (all of its text selected when it takes the keyboard), typed
// characters replace the selection, Delete removes it or the character before.
// The editing actions: select all, copy and cut the selection to the
// pasteboard, paste its plain text in place of the selection. Return and
// Escape go to their handlers; without one, and for Tab, the key goes on to
// the field's superview.
#pragma once

#include <string_view>

#include "platform/pasteboard.h"
#include "platform/text_field.h"

namespace tavilune::platform::sim {

class TextField final : public platform::TextField {
 public:
  // The editing equivalents copy to and paste from `pasteboard` (none: they do nothing).
  explicit TextField(Pasteboard* pasteboard = nullptr) : pasteboard_(pasteboard) {}

  bool acceptsFirstMouse() const override { return true; }
  bool acceptsFirstResponder() const override { return editable && enabled && !hidden; }
  void becameFirstResponder() override;
  void resignedFirstResponder() override;
  bool keyDown(const KeyPress& key) override;
  bool performKeyEquivalent(const KeyPress& key) override;
  bool perform(EditAction action) override;
  void mouseDown(Point) override;

  std::optional<TextRange> editorSelection() const override { return editor_; }
  bool setEditorSelection(TextRange range) override;
  void typesOnlyWhatIsTyped() override { typesOnlyWhatIsTyped_ = true; }
  double intrinsicHeight() const override;

  // For a test: whether spelling, completion and predictions were turned off.
  bool typesOnlyWhatIsTypedIsOn() const { return typesOnlyWhatIsTyped_; }

 private:
  // Puts `text` in place of the selection, the caret after it, and tells `onChange`.
  void replaceSelection(TextRange range, std::string_view text);
  std::string selectedText() const;

  Pasteboard* pasteboard_;
  std::optional<TextRange> editor_;
  bool typesOnlyWhatIsTyped_ = false;
};

}  // namespace tavilune::platform::sim
