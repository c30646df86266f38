/*
 * Checks the pile's scene together with the vocabulary around it: the defaults, the window of
 * visible rows, the actions offered for a card, the names and raw values of the commands, the
 * layout's short texts and the limits of the forward chooser. Most tests are tables of input and
 * expected answer, so a change in wording or in the order of a list shows up here.
 */
#include "kit/Interface/pile_scene.h"

#include <gtest/gtest.h>

#include "kit/Interface/pile_layout.h"

namespace tavilune::kit {
namespace pile_scene_test {
namespace {

// The number makes both the id and the copy's number, so rows can be told apart by `first()`
// alone.
PileRow row(int64_t number) {
  return PileRow{PileItem{"c" + std::to_string(number), number, ItemKind::text, "t"}};
}

TEST(PileScene, ADefaultSceneOpensUpWithTheLidAndNothingElse) {
  const PileScene scene;
  EXPECT_TRUE(scene.showsLid);
  EXPECT_EQ(scene.nextNumber, 1);
  EXPECT_EQ(scene.side, NotifPlacement::Side::up);
  EXPECT_EQ(scene.ends, PileScene::Ends::both);
  EXPECT_FALSE(scene.carry || scene.find || scene.split || scene.forward || scene.shapes ||
               scene.travel || scene.pointed || scene.nextRow || scene.explainedWords);
}

TEST(PileScene, TheVisibleRowsAtEachScroll) {
  PileScene scene;
  for (int64_t n = 0; n < 10; ++n) scene.rows.push_back(row(n));
  struct Case {
    int64_t scroll;
    std::vector<int64_t> numbers;
  };
  // The view holds four of the ten rows. A scroll of 8 leaves just two, 10 and 99 leave none, and
  // -3 counts as 0.
  const Case cases[] = {{-3, {0, 1, 2, 3}}, {0, {0, 1, 2, 3}}, {5, {5, 6, 7, 8}},
                        {8, {8, 9}},        {10, {}},          {99, {}}};
  for (const auto& c : cases) {
    scene.scroll = c.scroll;
    std::vector<int64_t> numbers;
    for (const auto& each : scene.visible()) numbers.push_back(each.first());
    EXPECT_EQ(numbers, c.numbers) << c.scroll;
  }
}

TEST(CardAction, TheActionsACardOffers) {
  using A = CardAction;
  PileItem plain{"p", 1, ItemKind::text, "t"};
  PileItem file{"f", 1, ItemKind::file, "a.pdf", "Finder", "example.org", false, true};
  // Also a file with "example.org", like the one above, so the cases show that a record's state
  // decides its actions and the file's own are not offered.
  auto record = [](RecordState state) {
    PileItem item{"r", 1, ItemKind::file, "t", std::nullopt, "example.org", false, true};
    item.record = PileRecord{.entry = "r", .state = state};
    return item;
  };
  struct Case {
    PileItem item;
    std::vector<CardAction> offered;
  };
  const Case cases[] = {
      {plain, {A::setAsNext, A::remove}},
      {file,
       {A::setAsNext, A::split, A::copyFilePath, A::revealInFinder, A::addItsLink, A::remove}},
      {record(RecordState::waiting), {A::setAsNext, A::skipRecord}},
      {record(RecordState::current), {A::skipRecord}},
      {record(RecordState::done), {A::redoRecord}},
      {record(RecordState::skipped), {A::redoRecord}},
      {record(RecordState::toRedo), {A::redoRecord}},
  };
  // Compares whole lists, so the order of the actions counts as well.
  for (const auto& c : cases) EXPECT_EQ(offeredActions(c.item), c.offered);
}

TEST(PileVocabulary, TitlesNamesAndRawValues) {
  // Goes through every listed value, so each must survive the way to its raw value and back.
  for (const auto action : kAllCardActions) EXPECT_EQ(cardActionFromRaw(rawValue(action)), action);
  for (const auto command : kAllLidCommands)
    EXPECT_EQ(lidCommandFromRaw(rawValue(command)), command);
  for (const auto at : kAllSplitAts) EXPECT_EQ(splitAtFromRaw(rawValue(at)), at);
  // Raw values are matched by case, and an unknown one gives nothing instead of a default.
  EXPECT_FALSE(cardActionFromRaw("SetAsNext").has_value());
  // The title ends in an ellipsis where the name, checked below, does not.
  EXPECT_EQ(title(CardAction::split), "Split\u2026");
  EXPECT_EQ(title(LidCommand::fillForward), "Fill Forward\u2026");
  EXPECT_EQ(name(LidCommand::fillForward), "Fill Forward");
  EXPECT_EQ(name(LidCommand::pasteAll), "Paste All");
  EXPECT_EQ(separator(SplitAt::tab), "\t");
  EXPECT_EQ(listedLidCommands(),
            (std::vector<LidCommand>{LidCommand::pasteAll, LidCommand::fillForward,
                                     LidCommand::destinationMode}));
}

TEST(PileWords, SeatsPillsDecksSplitsAndExplanations) {
  EXPECT_EQ(PileLayout::seat(5, 1), "5");
  // The second argument is a count, not the last number: three seats from 5 are 5 to 7.
  EXPECT_EQ(PileLayout::seat(5, 3), "5\u20137");
  // With 0 as the first number the range is left out and the count stands alone.
  EXPECT_EQ(PileLayout::betweenWords(0, 4, 5), "5 between");
  EXPECT_EQ(PileLayout::betweenWords(2, 6, 5), "2\u20136 \u00b7 5 between");
  EXPECT_EQ(PileLayout::splitInto(1), "Nothing to split");
  EXPECT_EQ(PileLayout::splitInto(3), "Split into 3");
  // The deck's words take the count from its three items and the range from their numbers, 12 to
  // 14.
  const PileDeck deck{{*row(12).item(), *row(13).item(), *row(14).item()}, "Mail"};
  EXPECT_EQ(PileLayout::deckNameWords(deck), "3 from Mail \u00b7 12\u201314");
  const auto one = PileLayout::explanation(LidCommand::pasteAll, 1);
  EXPECT_EQ(one.bold, "Paste All");
  EXPECT_NE(one.rest.find("the copy that waits"), std::string::npos);
  EXPECT_NE(PileLayout::explanation(LidCommand::destinationMode, 4).rest.find("4 copies that wait"),
            std::string::npos);
}

TEST(ForwardChooser, ARecordIsFilledAcrossAndPerRowStaysWithinTwoToSix) {
  // A record overrides the grid asked for and is filled across. The 9 per row is brought down to
  // 6, and the -1 below is raised to 2.
  const auto record = ForwardChooser::make({{1, "a"}}, FillDirection::grid, 9, 0,
                                           ForwardTarget::sheet, ForwardChooser::Record{2, 5});
  EXPECT_EQ(record.direction, FillDirection::across);
  EXPECT_EQ(record.perRow, 6);
  EXPECT_EQ(ForwardChooser::make({}, FillDirection::down, -1, 0, ForwardTarget::fields, {}).perRow,
            2);
  EXPECT_EQ(title(FillDirection::grid), "Grid");
  EXPECT_EQ(fillDirectionFromRaw("down"), FillDirection::down);
  // The same kind of hit with another direction must differ, so the comparison has to include the
  // value inside.
  EXPECT_NE((ForwardHit{ForwardHit::Direction{FillDirection::down}}),
            (ForwardHit{ForwardHit::Direction{FillDirection::grid}}));
}

}  // namespace
}  // namespace pile_scene_test
}  // namespace tavilune::kit
