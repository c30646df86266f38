// A one-line text field of the platform in the view tree: it shows `text`
// until the person types, hands each change to `changed`, and reports
// Return, Return with Option or Control, Escape, taking the keyboard and
// giving it up. Made once per identity, so editing keeps the keyboard.
#pragma once

#include <functional>
#include <string>

#include "platform/view.h"
#include "ui/node.h"

namespace tavilune::paper {

struct TextLineActions {
  std::function<void(const std::string&)> changed = [](const std::string&) {};
  // None: the key goes on to the page (Return to its default button).
  std::function<void()> onReturn{};
  std::function<void()> onEscape{};
  std::function<void()> onAlternateReturn{};
  // The field took the keyboard (a click, Tab), or gave it up.
  std::function<void()> onFocus{};
  std::function<void()> onResign{};
  // Offered each Command key before the field's own handling, with the
  // field's window; none: the Edit menu sends the field its actions.
  std::function<bool(const platform::KeyPress&, platform::Window&)> keyEquivalent{};
};

// `focus` asks for the keyboard once, when the field is first placed.
ui::Node TextLine(std::string text, std::string spokenLabel, TextLineActions actions, bool focus);
// A field that always shows `text`: each update puts it back into the field
// when it differs, so an edit the model did not take up is undone. Set in
// the regular weight of the system font.
ui::Node ControlledTextLine(std::string text, std::string spokenLabel, TextLineActions actions);
// The find field over the open pile: 12.5 points, regular, as tall as one
// line of its font; a long query is cut at its head, so its end stays in
// view; it keeps exactly what is typed (no spelling, completion or
// predictions), is spoken "Find a copy" and takes the keyboard when placed.
ui::Node FindLine(std::string text, TextLineActions actions);

}  // namespace tavilune::paper
