// The Flow's books for Tab after paste: whether the front application gets a
// Tab after a paste (a paste followed by one carries no separator), and the
// facts of each paste that left, with the row of fields being pasted. Holds
// `tabRowInProgress`; the Flow controller publishes it. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/Features/flow_model.h"
#include "app/Features/flow_services.h"
#include "kit/Paste/then_tab.h"

namespace tavilune::app {

class ThenTabModel;

class AfterPasteBooks {
 public:
  // What the books need of the rest of the controller, every member required.
  struct Hooks {
    // Tab after paste, once connected.
    std::function<ThenTabModel&()> thenTab;
    // A field it holds changed: the controller publishes its state.
    std::function<void()> changed;
  };

  AfterPasteBooks(FlowServices& services, const FlowModel& flow, Hooks hooks);
  AfterPasteBooks(const AfterPasteBooks&) = delete;
  AfterPasteBooks& operator=(const AfterPasteBooks&) = delete;

  bool wearsThenTab() const;
  // The next paste without its separator when a Tab follows it.
  PasteFlowStore::NextPaste withoutSeparatorBeforeATab(PasteFlowStore::NextPaste next);
  void pasteLeft(const PasteFlowStore::PreparedPaste& paste,
                 const std::optional<core::FlowOutcomeKind>& outcome, bool left);

  // The copy whose row of fields is being pasted with Tab after paste.
  const std::optional<std::string>& tabRowInProgress() const { return tabRowInProgress_; }

 private:
  bool thenTabIsOn(const std::optional<std::string>& front) const;
  kit::ThenTab::Record recordPosition(const std::string& entryID);
  void setRowInProgress(std::optional<std::string> entryID);

  FlowServices& services_;
  const FlowModel& flow_;
  Hooks hooks_;
  std::optional<std::string> tabRowInProgress_;
};

}  // namespace tavilune::app
