/*
 * Checks the functions that decide what the General pane shows, without building a node. Each case
 * gives facts or a state and compares the complete result, so the order of rows and choices counts
 * as much as their presence.
 */
#include "paper/Settings/general_pane.h"

#include <gtest/gtest.h>

namespace tavilune::paper {
namespace general_pane_test {
namespace {

using Row = GeneralPane::Row;

// Gives every fact listed here one value, so that a case can start from all or none and flip a
// single one. A fact added to GeneralFacts has to be named here too, or it keeps its default in
// both.
GeneralFacts allFacts(bool on) {
  return {.menuBarItem = on, .look = on, .barNever = on, .proposals = on, .proposalsStay = on, .speak = on,
          .keepFlowOn = on, .tabAfterEachPaste = on, .healthCheck = on};
}

TEST(GeneralPane, TheRowsFollowTheFacts) {
  // Turns on a fact that depends on another one left off, to show that it adds no row by itself.
  GeneralFacts stayWithoutProposals = allFacts(false);
  stayWithoutProposals.proposalsStay = true;
  GeneralFacts tabAlone = allFacts(false);
  tabAlone.tabAfterEachPaste = true;
  GeneralFacts neverAlone = allFacts(false);
  neverAlone.barNever = true;
  const struct {
    const char* name;
    GeneralFacts facts;
    std::vector<Row> rows;
  } cases[] = {
      {"every fact", allFacts(true),
       {Row::openAtLogin, Row::menuBarItem, Row::look, Row::showBar, Row::position, Row::proposals, Row::proposalsStay,
        Row::speak, Row::keepFlowOn, Row::tabAfterEachPaste, Row::healthCheck, Row::reset}},
      {"no fact", allFacts(false), {Row::openAtLogin, Row::showBar, Row::position, Row::reset}},
      {"how long proposals stay, without proposals", stayWithoutProposals,
       {Row::openAtLogin, Row::showBar, Row::position, Row::reset}},
      {"Tab after each paste alone", tabAlone,
       {Row::openAtLogin, Row::showBar, Row::position, Row::tabAfterEachPaste, Row::reset}},
      {"a bar that may never show adds no row", neverAlone, {Row::openAtLogin, Row::showBar, Row::position, Row::reset}},
  };
  // The name is printed on failure, as the loop would otherwise not tell which case broke.
  for (const auto& c : cases) EXPECT_EQ(GeneralPane::rows(c.facts), c.rows) << c.name;
}

TEST(GeneralPane, TheBarsChoicesOfferNeverOnlyWhenItIsAFact) {
  using V = BarVisibility;
  EXPECT_EQ(GeneralPane::barChoices(allFacts(true)),
            (std::vector<V>{V::afterEachCopyAndPaste, V::onlyWhenItMatters, V::never}));
  // Only barNever differs from the first check, so no other fact can be what brings the third
  // choice.
  GeneralFacts noNever = allFacts(true);
  noNever.barNever = false;
  EXPECT_EQ(GeneralPane::barChoices(noNever), (std::vector<V>{V::afterEachCopyAndPaste, V::onlyWhenItMatters}));
}

// Several cases set an appearance opposite to the chosen look: light with dark true must stay
// light. Reduce Transparency changes the sentence for the glass looks and not for the opaque ones,
// and the launch sentence wins over both.
TEST(GeneralPane, TheLookRowShowsTheLookItsSentenceAndWhetherItTakesAChoice) {
  const std::string opaqueDark = "Dark and opaque: nothing behind the bar shows through.";
  const std::string opaqueLight = "Light and opaque: nothing behind the bar shows through.";
  const std::string solidGlass = "Reduce Transparency is on: glass is drawn solid.";
  const struct {
    std::optional<BarLook> look;
    bool setAtLaunch, dark, reduceTransparency;
    GeneralPane::LookRow row;
  } cases[] = {
      // No look chosen: the opaque one of the appearance.
      {std::nullopt, false, true, false, {BarLook::dark, opaqueDark, true}},
      {std::nullopt, false, false, true, {BarLook::light, opaqueLight, true}},
      {BarLook::light, false, true, true, {BarLook::light, opaqueLight, true}},
      {BarLook::darkGlass, false, false, false,
       {BarLook::darkGlass, "Dark, and what is behind the bar shows through it, blurred.", true}},
      {BarLook::lightGlass, false, false, false,
       {BarLook::lightGlass, "Light, and what is behind the bar shows through it, blurred.", true}},
      {BarLook::darkGlass, false, false, true, {BarLook::darkGlass, solidGlass, true}},
      {BarLook::lightGlass, false, true, true, {BarLook::lightGlass, solidGlass, true}},
      // Set at launch: said so, and not to be changed here.
      {BarLook::darkGlass, true, false, true, {BarLook::darkGlass, "Set by a launch argument for this run.", false}},
      {std::nullopt, true, true, false, {BarLook::dark, "Set by a launch argument for this run.", false}},
  };
  for (const auto& c : cases) {
    GeneralState state;
    // The other fields keep their defaults, since lookRow() reads only these two from the state.
    state.look = c.look;
    state.lookSetAtLaunch = c.setAtLaunch;
    // An empty look has no raw value to print, so the message says "following" for it.
    EXPECT_EQ(GeneralPane::lookRow(state, c.dark, c.reduceTransparency), c.row)
        << (c.look ? c.look->rawValue() : "following") << " launch=" << c.setAtLaunch << " dark=" << c.dark
        << " reduceTransparency=" << c.reduceTransparency;
  }
}

}  // namespace
}  // namespace general_pane_test
}  // namespace tavilune::paper
