// The words of the offers, the shapes and the records run, where counts and
// kinds change the sentence.
#include <gtest/gtest.h>

#include "kit/Interface/paste_shape.h"
#include "kit/Interface/proposal_words.h"
#include "kit/Interface/record_words.h"
#include "kit/Interface/records_board.h"
#include "kit/Interface/shape_words.h"

namespace tavilune::kit {
namespace {

TEST(OfferWords, CountsAndKindsShapeTheSentences) {
  struct Case {
    std::string got;
    std::string want;
  };
  const Case cases[] = {
      {ShapeWords::copiedReason(1, true), "⌘V pastes it once. Your copy still waits."},
      {ShapeWords::copiedReason(3, false), "⌘V pastes it. Your 3 copies still wait."},
      {ShapeWords::copiedReason(0, false), "⌘V pastes it. Your 0 copies still wait."},
      {ProposalWords::kept(ItemsProposal::Kind::lines, 6, 2), "6 lines kept as 6 items, 2 empty."},
      {ProposalWords::kept(ItemsProposal::Kind::cells, 4, 0), "4 cells kept as 4 items."},
      {ProposalWords::noRoom(12, 3), "The copy has 12 items, and the Flow has room for 3."},
      {RecordWords::noRoom(1, 0), "The table has 1 rows, and the Flow has room for 0."},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(OfferWords, RawValuesNameExactlyTheirCase) {
  for (PasteShape shape : PasteShape::allCases) {
    EXPECT_EQ(PasteShape::fromRawValue(shape.rawValue()), shape);
  }
  EXPECT_EQ(PasteShape(PasteShape::nameValue).title(), "Name=Value");
  EXPECT_EQ(PasteShape::fromRawValue("OneRow"), std::nullopt);

  EXPECT_EQ(ItemsProposal::kindFromRawValue("cells"), ItemsProposal::Kind::cells);
  EXPECT_EQ(ItemsProposal::kindFromRawValue("cell"), std::nullopt);

  for (RecordState state : {RecordState::waiting, RecordState::current, RecordState::done,
                            RecordState::skipped, RecordState::toRedo}) {
    EXPECT_EQ(recordStateFromRawValue(rawValue(state)), state);
  }
  EXPECT_EQ(rawValue(RecordState::toRedo), "toRedo");
  EXPECT_EQ(recordStateFromRawValue("Done"), std::nullopt);
}

}  // namespace
}  // namespace tavilune::kit
