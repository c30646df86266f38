// Scrolling a window of Tavilune's own with the real application: a control
// below the settings pane's visible part is there but out of view, and a
// click on it fails saying so until the wheel brings it into view.
#include <gtest/gtest.h>

#include "app/Scenario/testing/steps_world.h"

namespace tavilune::app::scenario {
namespace window_scroll_steps_test {

constexpr std::string_view exclude = "click \"Exclude an app…\"";
constexpr std::string_view outOfView = "\"Exclude an app…\" is out of view: scroll to it first";

TEST(WindowScrollSteps, AControlOutOfViewIsClickedOnlyOnceScrolledIntoView) {
  StepsWorld w;
  w.steps("open the settings on Privacy\nwait 1 s\n");
  w.fails(exclude, "a click on \"Exclude an app…\"", outOfView);
  w.steps("scroll \"Tavilune Settings\" 1000 lines\n" + std::string(exclude) + "\n");
  w.steps("scroll \"Tavilune Settings\" -1000 lines\n");
  w.fails(exclude, "a click on \"Exclude an app…\"", outOfView);
  w.steps("scroll \"Tavilune Settings\" to \"Exclude an app…\"\n" + std::string(exclude) + "\n");
}

TEST(WindowScrollSteps, AScrollFailsSayingWhatWasMissing) {
  StepsWorld w;
  w.steps("launch Notes\n");
  w.fails("scroll \"Tavilune Settings\" 3 lines", "Tavilune's window \"Tavilune Settings\"", "none open");
  w.steps("open the settings on Privacy\n");
  w.fails("scroll \"Tavilune Settings\" to \"Forget Form in Shop\"",
          "the control \"Forget Form in Shop\" scrolled into view", "no such control in \"Tavilune Settings\"");
}

}  // namespace window_scroll_steps_test
}  // namespace tavilune::app::scenario
