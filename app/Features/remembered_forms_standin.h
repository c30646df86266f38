// The remembered forms until the real ones come: a settable list that rename
// and forget really change, and a record of every call.
#pragma once

#include "app/Features/remembered_forms.h"
#include "app/Support/call_log.h"

namespace tavilune::app {

class RememberedFormsStandIn : public RememberedForms {
 public:
  const platform::Published<std::vector<RememberedFormRecord>>& forms() const override {
    return forms_;
  }
  void rename(const std::string& id, const std::string& name) override;
  void forget(const std::string& id) override;
  void forgetAll() override;
  void proposalSettingsChanged() override { calls.add("proposalSettingsChanged"); }

  void set(std::vector<RememberedFormRecord> forms) { forms_ = std::move(forms); }

  CallLog calls;

 private:
  platform::Published<std::vector<RememberedFormRecord>> forms_;
};

}  // namespace tavilune::app
