// The remembered forms until their controller comes: the settings' rows
// follow the real store, and rename and forget reach it; every call is
// also recorded.
#pragma once

#include "app/Features/remembered_forms.h"
#include "app/Services/remembered_forms_store.h"
#include "app/Support/call_log.h"

namespace tavilune::app {

class RememberedFormsStandIn : public RememberedForms {
 public:
  explicit RememberedFormsStandIn(RememberedFormsStore& store);

  const platform::Published<std::vector<RememberedFormRow>>& forms() const override { return rows_; }
  void rename(const std::string& id, const std::string& name) override;
  void forget(const std::string& id) override;
  void forgetAll() override;
  void proposalSettingsChanged() override { calls.add("proposalSettingsChanged"); }

  // A settings row: the record's names, its application, its fields' names
  // and what it holds.
  static RememberedFormRow rowOf(const kit::RememberedFormRecord& record);

  CallLog calls;

 private:
  RememberedFormsStore& store_;
  platform::Published<std::vector<RememberedFormRow>> rows_;
  platform::Subscription watch_;
};

}  // namespace tavilune::app
