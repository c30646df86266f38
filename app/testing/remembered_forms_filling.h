// Fills the real remembered-forms store for a test: forms given newest
// first, each of text fields named as given, none replacing another. And a
// good fill of a small form, as Destination Mode hands it on.
#pragma once

#include <string>
#include <vector>

#include "app/Features/form_filled.h"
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

// Each field labelled as given, filled with the text beside it, every paste checked.
inline FormFilled goodFill(const std::vector<std::pair<std::string, std::string>>& labelsAndTexts,
                           kit::FormWindow window = {.appName = "Shop", .bundleID = "com.example.shop",
                                                     .processID = 7, .frame = {100, 100, 600, 800}}) {
  FormFilled filled{.window = std::move(window), .endedWell = true};
  int n = 0;
  for (const auto& [label, text] : labelsAndTexts) {
    ++n;
    const kit::FormField field{
        .id = "f" + std::to_string(n),
        .frame = {120, 100.0 + 30 * n, 200, 24},
        .fingerprint = kit::DestinationFieldFingerprint({.role = "AXTextField", .label = label, .path = {0, n}}),
        .isInPage = true};
    filled.all.push_back(field);
    filled.rows.push_back({.field = field,
                           .copy = kit::FormCopy{.id = "C" + std::to_string(n), .text = text},
                           .writesItsOwnText = true});
    filled.states.emplace_back(core::fill_row_state::Done{.outcome = core::fill_outcome::Checked{}});
  }
  return filled;
}

}  // namespace tavilune::app::testing
