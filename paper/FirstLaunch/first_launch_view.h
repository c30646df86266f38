// The first-launch window's content: the title bar with the guide's three
// stages, and under it the page of the state's step. It draws the model's
// state and hands the model's `send` to the pages; the try-it page's own
// selection and focus are the only things it keeps, from the moment that
// page comes on screen until it leaves.
#pragma once

#include <functional>

#include "paper/FirstLaunch/try_it_step.h"
#include "paper/Model/first_launch_paper_model.h"

namespace tavilune::paper {

struct FirstLaunchTitleBar {
  static constexpr double height = 32;
  static constexpr std::array<const char*, 3> stages = {"Allow ⌘V", "Try it", "Menu bar"};

  FirstLaunchStep step = FirstLaunchStep::permissions;
  bool isReopened = false;

  // The stage a step belongs to, counted from 1.
  static int stage(FirstLaunchStep step);
  static std::string spokenStage(int number, bool current);
  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const FirstLaunchTitleBar&, const FirstLaunchTitleBar&) = default;
};

class FirstLaunchView {
 public:
  static constexpr double width = 470;

  // `redraw` is asked for when only the page's own values changed.
  FirstLaunchView(FirstLaunchPaperModel& model, std::function<void()> redraw);

  // The content for the model's state now.
  ui::Node content();
  // The same for a state and a send function, with the try-it page's values.
  static ui::Node of(const FirstLaunchState& state, SendFirstLaunch send, const TryItStep::Local& local,
                     TryItStep::SetLocal setLocal);
  const TryItStep::Local& local() const { return local_; }

 private:
  FirstLaunchPaperModel& model_;
  std::function<void()> redraw_;
  TryItStep::Local local_;
  FirstLaunchStep shown_ = FirstLaunchStep::permissions;
};

}  // namespace tavilune::paper
