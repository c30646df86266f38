// The simulated text field: its field editor exists while it is first
// responder (all of its text selected when it takes the keyboard), typed
// characters replace the selection, Delete removes it or the character before.
#pragma once

#include "platform/text_field.h"

namespace tavilune::platform::sim {

class TextField final : public platform::TextField {
 public:
  bool acceptsFirstMouse() const override { return true; }
  bool acceptsFirstResponder() const override { return editable && enabled && !hidden; }
  void becameFirstResponder() override;
  void resignedFirstResponder() override;
  bool keyDown(const KeyPress& key) override;
  void mouseDown(Point) override;

  std::optional<TextRange> editorSelection() const override { return editor_; }
  bool setEditorSelection(TextRange range) override;

 private:
  std::optional<TextRange> editor_;
};

}  // namespace tavilune::platform::sim
