// A Flow of plain text copies named by their ids, for the tests of
// destination rounds and runs.
#pragma once

#include <string>
#include <vector>

#include "core/flow/flow_engine.h"
#include "core/item/clipboard_entry.h"
#include "core/item/representation.h"
#include "core/testing/settings.h"

namespace tavilune::core::testing {

class TestFlow {
 public:
  TestFlow() : flow_(roomy_settings()) { flow_.set_enabled(true); }

  FlowEngine& engine() { return flow_; }

  // Appends one waiting text copy per id.
  void add(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
      flow_.capture(ClipboardEntry::with_id(id, 0, {Representation::plain_text("text of " + id)}));
    }
  }

  void put_behind(const std::string& id) { flow_.consume_selected({id}); }
  void remove(const std::string& id) { flow_.remove(id); }

  void set_remove_after_paste(bool on) {
    Settings settings = flow_.settings();
    settings.remove_after_paste = on;
    flow_.update_settings(settings);
  }

  bool has(const std::string& id) const { return flow_.entry_by_id(id) != nullptr; }
  std::uint64_t waiting_count() const { return flow_.pending_count(); }

 private:
  FlowEngine flow_;
};

}  // namespace tavilune::core::testing
