// The ready kinds of form elements: fields by their role, titled controls
// and elements that hold others.
#include "platform/sim/form_element.h"

#include <utility>

namespace tavilune::platform::sim {
namespace {

// The name goes into `field`, not `title`: the publisher uses it to find the application's field
// with the live text and selection. Everything else keeps its default, so the field takes writes
// and gets the focus at the first request.
FormElement fieldOf(std::string role, std::string name, Rect frame) {
  return FormElement{.role = std::move(role), .frame = frame, .field = std::move(name)};
}

// Leaves `field` empty, so the publisher gives these controls no live text or selection.
FormElement titled(std::string role, std::string title, Rect frame) {
  return FormElement{.role = std::move(role), .frame = frame, .title = std::move(title)};
}

// The children's frames count from the window's corner, not from this element: a child at (10, 10)
// in a group at (100, 100) is still published 10 points from the corner.
FormElement holding(std::string role, Rect frame, std::vector<FormElement> children) {
  return FormElement{.role = std::move(role), .frame = frame, .children = std::move(children)};
}

}  // namespace

FormElement FormElement::textField(std::string name, Rect frame) {
  return fieldOf("AXTextField", std::move(name), frame);
}
FormElement FormElement::secureField(std::string name, Rect frame) {
  // The role is that of a plain text field; the publisher marks a field as secure by this subrole
  // alone.
  FormElement field = fieldOf("AXTextField", std::move(name), frame);
  field.subrole = "AXSecureTextField";
  return field;
}
FormElement FormElement::textArea(std::string name, Rect frame) {
  return fieldOf("AXTextArea", std::move(name), frame);
}
FormElement FormElement::searchField(std::string name, Rect frame) {
  FormElement field = fieldOf("AXTextField", std::move(name), frame);
  field.subrole = "AXSearchField";
  return field;
}
FormElement FormElement::comboBox(std::string name, Rect frame) {
  return fieldOf("AXComboBox", std::move(name), frame);
}
FormElement FormElement::checkBox(std::string title, Rect frame) {
  return titled("AXCheckBox", std::move(title), frame);
}
FormElement FormElement::popUpButton(std::string title, Rect frame) {
  return titled("AXPopUpButton", std::move(title), frame);
}
FormElement FormElement::button(std::string title, Rect frame) {
  return titled("AXButton", std::move(title), frame);
}
FormElement FormElement::link(std::string title, Rect frame) {
  return titled("AXLink", std::move(title), frame);
}
// With `text` set and no `field`, the publisher shows the words as the element's value. A field's
// `labelledBy` is matched against the same words.
FormElement FormElement::staticText(std::string text, Rect frame) {
  return FormElement{.role = "AXStaticText", .frame = frame, .text = std::move(text)};
}
FormElement FormElement::group(Rect frame, std::vector<FormElement> children) {
  return holding("AXGroup", frame, std::move(children));
}
FormElement FormElement::webArea(Rect frame, std::vector<FormElement> children) {
  return holding("AXWebArea", frame, std::move(children));
}
FormElement FormElement::toolbar(Rect frame, std::vector<FormElement> children) {
  return holding("AXToolbar", frame, std::move(children));
}
FormElement FormElement::row(Rect frame, std::vector<FormElement> children) {
  return holding("AXRow", frame, std::move(children));
}
FormElement FormElement::cell(Rect frame, std::vector<FormElement> children) {
  return holding("AXCell", frame, std::move(children));
}

}  // namespace tavilune::platform::sim
