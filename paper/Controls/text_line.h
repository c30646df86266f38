// A one-line text field of the platform in the view tree: it shows `text`
// until the person types, hands each change to `changed`, and reports
// Return and Escape. Made once per identity, so editing keeps the keyboard.
#pragma once

#include <functional>
#include <string>

#include "ui/node.h"

namespace tavilune::paper {

struct TextLineActions {
  std::function<void(const std::string&)> changed = [](const std::string&) {};
  // None: the key goes on to the page (Return to its default button).
  std::function<void()> onReturn{};
  std::function<void()> onEscape{};
};

// `focus` asks for the keyboard once, when the field is first placed.
ui::Node TextLine(std::string text, std::string spokenLabel, TextLineActions actions, bool focus);
// A field that always shows `text`: each update puts it back into the field
// when it differs, so an edit the model did not take up is undone. Set in
// the regular weight of the system font.
ui::Node ControlledTextLine(std::string text, std::string spokenLabel, TextLineActions actions);

}  // namespace tavilune::paper
