// The one model the first-launch guide sees: its state, announced at every
// assignment (an equal one included) before the guide redraws, and `send`
// for every change the guide asks.
#pragma once

#include "paper/Model/first_launch_intent.h"
#include "paper/Model/first_launch_state.h"
#include "platform/published.h"

namespace tavilune::paper {

class FirstLaunchPaperModel {
 public:
  using State = platform::Published<FirstLaunchState>;
  virtual ~FirstLaunchPaperModel() = default;
  virtual const State& state() const = 0;
  virtual void send(const FirstLaunchIntent& intent) = 0;
};

}  // namespace tavilune::paper
