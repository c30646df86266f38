// The view behind a field's frame that gives the keyboard to the text field
// inside the frame on any click in it, not only on the text.
#pragma once

#include <functional>
#include <memory>

#include "platform/text_field.h"
#include "platform/view.h"
#include "ui/node.h"

namespace tavilune::paper {

class FieldBoxView final : public platform::View {
 public:
  std::function<void()> onClick;

  bool acceptsFirstMouse() const override { return true; }
  void mouseDown(platform::Point) override { focusText(); }

  // Runs `onClick`, then puts the caret after the last character of the
  // first editable text field (depth first, hidden subtrees skipped) whose
  // centre lies in this box, unless it is disabled or already being edited.
  void focusText();
  // That field; none when the box is in no window or no field qualifies.
  platform::TextField* textField() const;
};

// The box as a node of the view tree, made once per identity.
ui::Node FieldBox(std::function<void()> focus);

}  // namespace tavilune::paper
