// The More commands' enabling, check marks and refusals for the facts of a moment.
#include "kit/Interface/more_menu.h"

#include <gtest/gtest.h>

namespace tavilune::kit {
namespace more_menu_test {
namespace {

using C = MoreCommand;

// Flattens the grouped items into a set, so a comparison ignores order and grouping and looks only
// at what is enabled. Without a second argument every command counts as built.
std::set<C> enabledIn(const MoreMenuFacts& facts,
                      const MoreMenu::Built& built = MoreMenu::built()) {
  std::set<C> out;
  for (const auto& group : MoreMenu::items(facts, built)) {
    for (const auto& item : group) {
      if (item.isEnabled) out.insert(item.command);
    }
  }
  return out;
}

// The round trip over all sixteen commands also proves that no two share an identifier: the second
// of such a pair would read back as the first or the reverse. "Quit" with a capital is refused.
TEST(MoreMenuTest, NamesReadBackAndNothingElseIsACommand) {
  for (C command : allMoreCommands) EXPECT_EQ(moreCommand(rawValue(command)), command);
  EXPECT_EQ(moreCommand("Quit"), std::nullopt);
  EXPECT_EQ(moreCommand(""), std::nullopt);
  EXPECT_EQ(title(C::bringBack), "Bring Back the Previous Flow");
}

// Comparing the flattened groups with `allMoreCommands` catches a missing, repeated or moved
// command at once. Flattening loses the borders between groups, so their number is checked apart.
TEST(MoreMenuTest, GroupsHoldEveryCommandOnceInOrder) {
  std::vector<C> flat;
  for (const auto& g : MoreMenu::groups) flat.insert(flat.end(), g.begin(), g.end());
  EXPECT_EQ(flat, std::vector<C>(allMoreCommands.begin(), allMoreCommands.end()));
  EXPECT_EQ(MoreMenu::groups.size(), 6u);
}

// Each row gives the whole enabled set, so a command enabled by mistake fails as well as one left
// out. One waiting copy is too few for `reverseOrder` and `pasteAllAs`; two with Flow off enable
// `reverseOrder` but not the paste commands.
TEST(MoreMenuTest, EnabledCommandsFollowTheFacts) {
  struct Case {
    const char* name;
    MoreMenuFacts facts;
    std::set<C> enabled;
  } cases[] = {
      {"idle and empty", {}, {C::plainText, C::joinLines, C::openTavilune, C::settings, C::quit}},
      {"one waits, Flow on",
       {.flowOn = true, .waiting = 1, .total = 1},
       {C::plainText, C::joinLines, C::pasteAll, C::copyAllAsOneRow, C::fillForward,
        C::pasteWhatFits, C::destinationMode, C::capture, C::clearFlow, C::openTavilune,
        C::settings, C::quit}},
      {"two wait, Flow off",
       {.waiting = 2, .total = 2},
       {C::reverseOrder, C::plainText, C::joinLines, C::copyAllAsOneRow, C::clearFlow,
        C::openTavilune, C::settings, C::quit}},
      {"busy with everything else true",
       {.flowOn = true, .waiting = 5, .total = 9, .busy = true, .done = 4, .hasPrevious = true},
       {C::openTavilune, C::settings, C::quit}},
      {"one done, previous Flow",
       {.total = 1, .done = 1, .hasPrevious = true},
       {C::startOver, C::plainText, C::joinLines, C::clearFlow, C::bringBack, C::openTavilune,
        C::settings, C::quit}},
  };
  for (const auto& c : cases) EXPECT_EQ(enabledIn(c.facts), c.enabled) << c.name;
}

// The rows are read by position, so this relies on `plainText` and `joinLines` opening the second
// group. Busy disables both but leaves their check marks as the facts have them.
TEST(MoreMenuTest, ChecksShowTheSwitchesAlsoWhileBusy) {
  const auto rows = MoreMenu::items({.busy = true, .plainText = true}, MoreMenu::built());
  const MoreMenuItem plain = rows[1][0];
  const MoreMenuItem join = rows[1][1];
  EXPECT_EQ(plain, (MoreMenuItem{C::plainText, false, true}));
  EXPECT_EQ(join, (MoreMenuItem{C::joinLines, false, false}));
}

// The facts given to `enabledIn` would allow more, yet only `quit` is in the built set. A command
// outside it gives no notice, even with Flow off and nothing waiting.
TEST(MoreMenuTest, ACommandNotBuiltIsDisabledAndRefusesNothing) {
  const MoreMenu::Built without = {C::quit};
  EXPECT_EQ(enabledIn({.flowOn = true, .waiting = 3}, without), std::set<C>{C::quit});
  EXPECT_EQ(MoreMenu::refusal(C::pasteAll, {}, without), std::nullopt);
}

// An empty notice means the command may start. Where several reasons could hold, the rows fix
// which one is told: `capture` with nothing waiting reports busy, and `startOver` with Flow off
// but nothing done reports that there is nothing to do.
TEST(MoreMenuTest, RefusalsNameTheCommandAndTheReason) {
  struct Case {
    C command;
    MoreMenuFacts facts;
    std::optional<NotifNotice> notice;
  } cases[] = {
      {C::pasteAllAs,
       {.flowOn = true, .waiting = 1},
       NotifNotice{"Paste All As did not start",
                   "A shape takes two copies or more, and one waits."}},
      {C::pasteAll,
       {.waiting = 2},
       NotifNotice{"Paste All did not start", std::string(KeyWords::flowOff)}},
      {C::fillForward,
       {.flowOn = true},
       NotifNotice{"Fill Forward did not start", std::string(KeyWords::nothingWaits)}},
      {C::startOver,
       {.waiting = 3},
       NotifNotice{"Start Over did not start", std::string(KeyWords::nothingToDo)}},
      {C::capture,
       {.flowOn = true, .busy = true},
       NotifNotice{"Capture did not start", std::string(KeyWords::busy)}},
      {C::clearFlow,
       {.total = 1, .busy = true},
       NotifNotice{"Clear Flow did not start", std::string(KeyWords::busy)}},
      {C::pasteAll, {.flowOn = true, .waiting = 1}, std::nullopt},
      {C::quit, {.busy = true}, std::nullopt},
      {C::settings, {.busy = true}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MoreMenu::refusal(c.command, c.facts, MoreMenu::built()), c.notice)
        << rawValue(c.command);
  }
}

}  // namespace
}  // namespace more_menu_test
}  // namespace tavilune::kit
