// Fills the real remembered-forms store for a test: forms given newest
// first, each of text fields named as given, none replacing another.
#pragma once

#include <string>
#include <vector>

#include "app/Services/remembered_forms_store.h"

namespace tavilune::app::testing {

struct FormToRemember {
  std::string id;
  std::string name;
  std::string appName;
  std::vector<std::string> fields{};  // labels
};

inline void rememberForms(RememberedFormsStore& store, const std::vector<FormToRemember>& newestFirst) {
  for (auto form = newestFirst.rbegin(); form != newestFirst.rend(); ++form) {
    std::vector<kit::RememberedFormRecord::Field> fields;
    for (const std::string& label : form->fields) {
      fields.emplace_back(kit::DestinationFieldFingerprint({.role = "AXTextField", .label = label}),
                          kit::FormField::Nature::Text, kit::FitKind::Text);
    }
    // A bundle of its own: no form repeats another's fields.
    store.remember(kit::RememberedFormRecord(form->id, form->name, form->appName,
                                             "com.example." + form->id, {}, std::move(fields), {}));
  }
}

}  // namespace tavilune::app::testing
