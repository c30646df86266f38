// The Flow world with a text editor in front and the Flow on, for the tests of
// the controller's own pastes: what reached the editor, what the person's ⌘V
// takes meanwhile, and the notice left in the command slot.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Services/notice.h"
#include "app/testing/flow_world.h"

namespace tavilune::app::testing {

struct PastingWorld : FlowWorld {
  // The name of the text application in front, and its one field.
  static constexpr std::string_view editor = "Notes";
  static constexpr std::string_view field = "Body";

  // With Accessibility (and no Input Monitoring) unless told otherwise; the
  // Flow model's next paste is the Flow store's.
  explicit PastingWorld(bool accessibility = true);

  // The person's ⌘V takes the next copy, as the paste coordinator commits it.
  void personPastes();
  // What the editor's field holds.
  std::string pasted();
  std::optional<Notice> commandNotice() const;
  // The titles the bar was told to say, in order.
  std::vector<std::string> barTitles() const;
  // Runs the queues while virtual time passes.
  void pass(platform::Nanoseconds time) { desktop.advance(time); }
};

}  // namespace tavilune::app::testing
