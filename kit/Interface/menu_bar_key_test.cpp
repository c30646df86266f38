// The menu-bar tooltip in each state, with and without a toggle chord.
#include "kit/Interface/menu_bar_key.h"

#include <gtest/gtest.h>

namespace tavilune::kit {
namespace menu_bar_key_test {
namespace {

// Each key is built by hand rather than through `from`, so the wording is checked apart from the
// rules that set the two fields.
TEST(MenuBarKey, HelpSaysTheStateAndTheToggleChordWhereItHelps) {
  struct Case {
    const char* name;
    MenuBarKey key;
    std::optional<std::string> chord;
    std::string help;
  };
  // The second row's chord has a space before it and a line break after it, and must come out
  // trimmed. The waiting and repeating rows pass a chord too, and expect it left out of the
  // sentence.
  const Case cases[] = {
      {"off", {false, std::nullopt}, std::nullopt, "Tavilune. Flow is off. Click to open it."},
      {"off with chord",
       {false, std::nullopt},
       " ⌥⇧⌘F\n",
       "Tavilune. Flow is off. Click to open it. ⌥⇧⌘F turns it on."},
      {"off with blank chord",
       {false, std::nullopt},
       " \t\n",
       "Tavilune. Flow is off. Click to open it."},
      {"one waits", {true, 1}, "⌥⇧⌘F", "Tavilune. ⌘V pastes the next one. 1 copy waits."},
      {"blocked", {false, 3}, "⌥⇧⌘F", "Tavilune. ⌘V is the Mac's for now. 3 copies wait."},
      {"repeats", {true, 0}, "⌥⇧⌘F", "Tavilune. ⌘V pastes the last one again."},
      {"on, empty",
       {false, 0},
       "⌥⇧⌘F",
       "Tavilune. Flow is on. It starts with your next copy. ⌥⇧⌘F turns it off."},
      {"on, empty, no chord",
       {false, 0},
       std::nullopt,
       "Tavilune. Flow is on. It starts with your next copy."},
  };
  for (const Case& c : cases) {
    // Names the row in a failure, as all rows share one assertion.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.key.help(c.chord), c.help);
  }
}

}  // namespace
}  // namespace menu_bar_key_test
}  // namespace tavilune::kit
