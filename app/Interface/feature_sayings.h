// What feature models have the bar say (Destination Mode's line, the work
// proposal, Fill Forward's line) and Fill Forward's chooser in the pile; and
// whether Escape is the bar's, which those lines and the open pile decide.
// Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/Interface/bar_side.h"
#include "kit/Interface/form_notif.h"
#include "kit/Interface/forward_chooser.h"

namespace tavilune::app {

class FeatureSayings {
 public:
  // What only the presenter holds; every member required.
  struct Hooks {
    // Whether a copy is being dragged out of the open pile.
    std::function<bool()> dragsOut;
  };

  FeatureSayings(BarSide& side, Hooks hooks);
  FeatureSayings(const FeatureSayings&) = delete;
  FeatureSayings& operator=(const FeatureSayings&) = delete;

  // Setting a line refreshes the bar.
  void setFormSays(std::optional<kit::FormNotif> says);
  void setWorkSays(std::optional<kit::FormNotif> says);
  void setForwardSays(std::optional<kit::FormNotif> says);
  // Setting the chooser rebuilds the pile.
  void setForward(std::optional<kit::ForwardChooser> chooser);

  const std::optional<kit::FormNotif>& formSays() const { return formSays_; }
  const std::optional<kit::FormNotif>& workSays() const { return workSays_; }
  const std::optional<kit::FormNotif>& forwardSays() const { return forwardSays_; }
  const std::optional<kit::ForwardChooser>& forward() const { return forward_; }
  // The line the bar says in place of its own: Destination Mode's first,
  // then Fill Forward's, then the work proposal.
  const std::optional<kit::FormNotif>& saying() const;
  // Recomputes whether Escape belongs to the bar, for the key tap.
  void tellTheTapAboutEscape();

 private:
  BarSide& side_;
  Hooks hooks_;
  std::optional<kit::FormNotif> formSays_;
  std::optional<kit::FormNotif> workSays_;
  std::optional<kit::FormNotif> forwardSays_;
  std::optional<kit::ForwardChooser> forward_;
};

}  // namespace tavilune::app
