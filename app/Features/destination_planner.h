// Destination Mode's planning of the picked fields: a matcher's pairings
// first, else the plan by order; the rows a fill runs and the marks drawn
// over the form. Holds who proposes pairings; writes the plan, the rows and
// the pairings of the model's open form. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/Features/destination_mode_types.h"
#include "core/formfill/fill_plan.h"
#include "kit/Destination/form_copy.h"
#include "kit/Destination/form_matching.h"
#include "kit/Destination/form_overlaying.h"
#include "kit/Diagnostics/journal.h"
#include "kit/Interface/item_kind.h"

namespace tavilune::app {

class DestinationPlanner {
 public:
  // What of Destination Mode the planning reads and writes.
  struct Services {
    // The model's open form: none between sessions.
    std::optional<DestinationModeSession>& session;
    kit::Journal& journal;
  };
  // What of the model's core the planning needs; every member required.
  struct Hooks {
    // The Flow's waiting copies, in order.
    std::function<std::vector<kit::FormCopy>()> waitingCopies;
    // The kind of copy a field of a form filled before still waits for, if any.
    std::function<std::optional<kit::ItemKind>(const std::string& fieldID)> stillToCopy;
  };

  DestinationPlanner(Services services, Hooks hooks);
  DestinationPlanner(const DestinationPlanner&) = delete;
  DestinationPlanner& operator=(const DestinationPlanner&) = delete;

  // The matcher must outlive the planner or be set back to none before it goes.
  void setMatcher(kit::FormMatching* matcher) { matcher_ = matcher; }

  // Plans the session's picked fields afresh over the copies waiting now.
  void replan();
  core::FillPlan byOrder(const std::vector<kit::FormField>& fields) const;
  // The marks drawn now.
  std::vector<kit::FormMark> marks() const;

 private:
  using Session = DestinationModeSession;

  core::FillPlan byPairings(const std::vector<kit::FormPairing>& pairings, const core::FillPlan& byOrder,
                            std::map<std::string, kit::FormPairing>& chosen) const;
  std::vector<DestinationModeCoordinator::Row> rowsOf(const core::FillPlan& plan,
                                                      const std::map<std::string, kit::FormPairing>& chosen) const;
  std::optional<kit::FormMark> markOf(std::size_t n) const;

  Services services_;
  Hooks hooks_;
  kit::FormMatching* matcher_ = nullptr;
};

}  // namespace tavilune::app
