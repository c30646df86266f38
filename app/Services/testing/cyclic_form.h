// A form whose tree goes round: a window of two fields, "Name" and "Email",
// in a group that lists its own window and itself among its children, as
// a broken application's tree may. Read or captured once per element, it
// shows its two fields and nothing more.
#pragma once

#include <string>

#include "platform/sim/text_apps.h"

namespace tavilune::app::testing {

// The fields hold `name` and `email` at first.
inline platform::sim::TextApps::Form cyclicForm(const std::string& app, const std::string& name = "",
                                                const std::string& email = "") {
  using platform::sim::FormElement;
  FormElement nameField = FormElement::textField("Name", {20, 20, 200, 24});
  nameField.text = name;
  FormElement emailField = FormElement::textField("Email", {20, 60, 200, 24});
  emailField.text = email;
  FormElement group = FormElement::group({0, 0, 400, 200}, {nameField, emailField});
  group.listsItsWindowAndItself = true;
  return platform::sim::TextApps::Form{
      .name = app, .windows = {{.title = "Sign up", .frame = {100, 100, 400, 200}, .elements = {group}}}};
}

}  // namespace tavilune::app::testing
