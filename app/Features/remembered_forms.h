// The remembered forms: the composition root only creates them; they follow
// the Flow, Destination Mode and the front application by themselves. The
// settings list them and let the person rename and forget them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/published.h"

namespace tavilune::app {

// One row of the settings' list of remembered forms.
struct RememberedFormRow {
  std::string id;
  std::string name;
  std::string appName;  // the application the form was filled in
  std::vector<std::string> fields{};  // each field's name, in the form's order
  // One sentence listing what the form holds, or none.
  std::optional<std::string> holds{};

  friend bool operator==(const RememberedFormRow&, const RememberedFormRow&) = default;
};

class RememberedForms {
 public:
  virtual ~RememberedForms() = default;

  // Every remembered form, newest first.
  virtual const platform::Published<std::vector<RememberedFormRow>>& forms() const = 0;
  // The new name is trimmed; an unknown id changes nothing.
  virtual void rename(const std::string& id, const std::string& name) = 0;
  virtual void forget(const std::string& id) = 0;
  virtual void forgetAll() = 0;
  // The proposal setting changed: with proposals off, a shown form proposal goes.
  virtual void proposalSettingsChanged() = 0;
};

}  // namespace tavilune::app
