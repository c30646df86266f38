// The keys runner made alone: what it holds between steps is what stays down
// on the keyboard.
#include "app/Scenario/keys_runner.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/Scenario/testing/quiet_application.h"

namespace tavilune::app::scenario {
namespace {

// The members are built in the order they are declared: the application and the pace need the
// desktop, and the runner needs all of them, so the desktop comes first and the runner last.
struct KeysAlone {
  platform::sim::Desktop desktop;
  QuietApplication application{desktop.clock()};
  std::ostringstream out;
  StepPace pace{desktop};
  KeysRunner keys{RunnerNeeds{.desktop = desktop, .application = application, .out = out, .pace = pace}};

  uint64_t down() { return desktop.keyEvents().flags(platform::KeyStateID::hidSystem); }
};

// An empty Outcome is success, hence ASSERT_FALSE on the steps. Shift goes down with ⌘ for the
// press, and only ⌘ may be left afterwards.
TEST(KeysRunner, AModifierHeldAloneStaysDownAroundPressesUntilReleased) {
  KeysAlone world;
  const Chord command{.modifiers = platform::EventFlags::command, .key = ""};
  ASSERT_FALSE(world.keys.hold(Hold{command}));
  ASSERT_FALSE(world.keys.press(Press{{Chord{.modifiers = platform::EventFlags::shift, .key = "a"}}}));
  EXPECT_EQ(world.down(), platform::EventFlags::command);
  ASSERT_FALSE(world.keys.release(Release{command}));
  EXPECT_EQ(world.down(), 0u);
}

// A new runner holds nothing, and the two cases take the two branches of release: the empty key
// checks the modifier bits, "v" the list of held keys. Both must answer in the same words.
TEST(KeysRunner, OnlyWhatIsHeldCanBeReleased) {
  KeysAlone world;
  const struct {
    const char* name;
    Chord chord;
  } cases[] = {
      {"a modifier alone", {.modifiers = platform::EventFlags::option, .key = ""}},
      {"a key", {.modifiers = platform::EventFlags::command, .key = "v"}},
  };
  for (const auto& c : cases) {
    const Outcome outcome = world.keys.release(Release{c.chord});
    // An assertion that stops the test, because the next lines read through the Outcome.
    ASSERT_TRUE(outcome) << c.name;
    EXPECT_EQ(outcome->expected, written(c.chord) + " held") << c.name;
    EXPECT_EQ(outcome->found, "it is not held") << c.name;
  }
}

}  // namespace
}  // namespace tavilune::app::scenario
