// The words of the offers, the shapes and the records run, where counts and
// kinds change the sentence.
#include <gtest/gtest.h>

#include "kit/Interface/items_offer.h"
#include "kit/Interface/paste_shape.h"
#include "kit/Interface/pile_commands.h"
#include "kit/Interface/proposal_rules.h"
#include "kit/Interface/proposal_words.h"
#include "kit/Interface/record_words.h"
#include "kit/Interface/records_board.h"
#include "kit/Interface/records_offer.h"
#include "kit/Interface/shape_choice.h"
#include "kit/Interface/shape_words.h"

namespace tavilune::kit {
namespace offer_words_test {
namespace {

TEST(OfferWords, CountsAndKindsShapeTheSentences) {
  struct Case {
    std::string got;
    std::string want;
  };
  // The rows sit at the edges of each rule. Zero copies take the plural; the part about empty
  // items is dropped when there are none; numbers are spelled out below ten, but 10 and -1 stay
  // digits; and "both" is used for exactly two, while one is still "all 1".
  const Case cases[] = {
      {ShapeWords::copiedReason(1, true), "⌘V pastes it once. Your copy still waits."},
      {ShapeWords::copiedReason(3, false), "⌘V pastes it. Your 3 copies still wait."},
      {ShapeWords::copiedReason(0, false), "⌘V pastes it. Your 0 copies still wait."},
      {ProposalWords::kept(ItemsProposal::Kind::lines, 6, 2), "6 lines kept as 6 items, 2 empty."},
      {ProposalWords::kept(ItemsProposal::Kind::cells, 4, 0), "4 cells kept as 4 items."},
      {ProposalWords::noRoom(12, 3), "The copy has 12 items, and the Flow has room for 3."},
      {RecordWords::noRoom(1, 0), "The table has 1 rows, and the Flow has room for 0."},
      {ProposalWords::number(7), "seven"},
      {ProposalWords::number(0), "zero"},
      {ProposalWords::number(10), "10"},
      {ProposalWords::number(-1), "-1"},
      {ShapeWords::title(PasteShape::oneRow, 5), "Paste all 5 as one row"},
      {ShapeWords::title(PasteShape::lines, 2), "Paste both as lines"},
      {ShapeWords::title(PasteShape::lines, 1), "Paste all 1 as lines"},
      {ShapeWords::title(PasteShape::nameValue, 4), "Paste all 4 as Name=Value"},
      {RecordWords::records(1), "1 record"},
      {RecordWords::records(0), "0 records"},
      {RecordWords::values(1), "1 value"},
      {RecordWords::values(5), "5 values"},
      {RecordWords::rowStarts(3, 10), "Row 3 of 10 starts here."},
      {RecordWords::row(3, 10), "Row 3 of 10."},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(OfferWords, RawValuesNameExactlyTheirCase) {
  // Goes through allCases, so a shape added to the names table is checked here without a change.
  for (PasteShape shape : PasteShape::allCases) {
    EXPECT_EQ(PasteShape::fromRawValue(shape.rawValue()), shape);
  }
  // The enumerator is a bare Value with no methods, so it is wrapped in a PasteShape before its
  // title is asked for. The title is for reading and differs from the raw value, nameValue.
  EXPECT_EQ(PasteShape(PasteShape::nameValue).title(), "Name=Value");
  // Raw values match by exact spelling and case: "OneRow", "cell" and "Done" all give nothing, not
  // a near match.
  EXPECT_EQ(PasteShape::fromRawValue("OneRow"), std::nullopt);

  EXPECT_EQ(ItemsProposal::kindFromRawValue("cells"), ItemsProposal::Kind::cells);
  EXPECT_EQ(ItemsProposal::kindFromRawValue("cell"), std::nullopt);

  // The states are listed by hand, so a new RecordState has to be added here to be covered.
  for (RecordState state : {RecordState::waiting, RecordState::current, RecordState::done,
                            RecordState::skipped, RecordState::toRedo}) {
    EXPECT_EQ(recordStateFromRawValue(rawValue(state)), state);
  }
  EXPECT_EQ(rawValue(RecordState::toRedo), "toRedo");
  EXPECT_EQ(recordStateFromRawValue("Done"), std::nullopt);
}

using Lines = std::vector<std::string>;

TEST(OfferWords, TheItemsOfferAsksWithTheCountsAndTheEmptyItems) {
  struct Case {
    ItemsProposal proposal;
    std::string title;
    Lines words;
  };
  // The wordings run from longest to shortest. With no empty items the words tell what happens
  // otherwise; with empty ones they explain the kept places instead, in the singular for one and
  // the plural for three, and the shorter form drops only "so nothing shifts".
  const Case cases[] = {
      {{"a", ItemsProposal::Kind::lines, 5, 0},
       "Keep these 5 lines as 5 items?",
       {"Otherwise 1 item. Split is also in the Flow."}},
      {{"b", ItemsProposal::Kind::cells, 3, 1},
       "Keep these 3 cells as 3 items?",
       {"1 is empty: it keeps its place, so nothing shifts.", "1 is empty: it keeps its place."}},
      {{"c", ItemsProposal::Kind::lines, 6, 3},
       "Keep these 6 lines as 6 items?",
       {"3 are empty: they keep their places, so nothing shifts.",
        "3 are empty: they keep their places."}},
  };
  // The answer and the name are the same for each proposal; only the title and the words depend on
  // the counts.
  for (const Case& c : cases) {
    const ItemsOffer offer{c.proposal};
    EXPECT_EQ(offer.title(), c.title);
    EXPECT_EQ(offer.words(), c.words);
    EXPECT_EQ(offer.answer(), "Yes");
    EXPECT_EQ(offer.name(), "items.keep");
  }
}

TEST(OfferWords, TheRecordsOfferCountsRowsOrLabelledLines) {
  struct Case {
    RecordsProposal proposal;
    std::string title;
    Lines words;
    bool firstRowNames;
  };
  // In b the line count is given: 2 records of 2 names make 4 lines, and since the names label
  // lines, no first row holds them. Its two names already fit the short form, so the first two
  // wordings are equal. In c, "+2" stands for Phone and City. The blank cells of c go unmentioned,
  // while d, which has no names, speaks of its blank.
  const Case cases[] = {
      {RecordsProposal::make("a", 1, 5, {}, false, std::nullopt, 0),
       "Keep this row as 1 record?",
       {"Each record has 5 values."},
       false},
      {RecordsProposal::make("b", 2, 2, {"Name", "Mail"}, true, 4, 0),
       "Keep these 4 lines as 2 records?",
       {"Each line gives a name: Name, Mail.", "Each line gives a name: Name, Mail.",
        "Each line gives a name."},
       false},
      {RecordsProposal::make("c", 11, 4, {"Name", "Email", "Phone", "City"}, false, std::nullopt, 2),
       "Keep these 11 rows as 11 records?",
       {"Row 1 gives the names: Name, Email, Phone, City.", "Row 1 gives the names: Name, Email, +2.",
        "Row 1 gives the 4 names."},
       true},
      {RecordsProposal::make("d", 3, 1, {}, false, std::nullopt, 1),
       "Keep these 3 rows as 3 records?",
       {"Each record has 1 value. A blank cell keeps its place.", "Each record has 1 value."},
       false},
  };
  for (const Case& c : cases) {
    const RecordsOffer offer{c.proposal};
    EXPECT_EQ(offer.title(), c.title);
    EXPECT_EQ(offer.words(), c.words);
    EXPECT_EQ(c.proposal.firstRowNames(), c.firstRowNames);
    EXPECT_EQ(offer.name(), "records.keep");
  }
  // Without a given line count, names mean one more row than records, for the row that holds them:
  // 5 + 1 = 6. Without names, the lines are the 5 records themselves.
  EXPECT_EQ(RecordsProposal::make("e", 5, 2, {"x", "y"}, false, std::nullopt, 0).lines, 6);
  EXPECT_EQ(RecordsProposal::make("e", 5, 2, {}, false, std::nullopt, 0).lines, 5);
}

TEST(OfferWords, AnOfferStaysUntilAnsweredWhenFirstOrAssisted) {
  // No value means the offer stays until it is answered. That follows from any one of three
  // things: the argument is true, assistive is set, or no seconds are given. Being switched off
  // does not change the 8 seconds. The extra parentheses keep the commas inside the braces from
  // splitting the macro's arguments.
  EXPECT_EQ((ProposalRules{.isOn = false, .seconds = 8, .assistive = false}.stay(false)), 8);
  EXPECT_EQ((ProposalRules{.isOn = true, .seconds = 8, .assistive = false}.stay(true)), std::nullopt);
  EXPECT_EQ((ProposalRules{.isOn = true, .seconds = 8, .assistive = true}.stay(false)), std::nullopt);
  EXPECT_EQ((ProposalRules{.isOn = true, .seconds = std::nullopt}.stay(false)), std::nullopt);
  EXPECT_EQ(ProposalRules{}.keyHold(), 30);
  EXPECT_EQ(ProposalRules{.assistive = true}.keyHold(), 60);
}

TEST(OfferWords, TheChooserPreviewCutsItsRowsWithACount) {
  struct Case {
    ShapeChoice choice;
    int64_t most;
    Lines rows;
  };
  // The limit includes the row that holds the count. Six lines in 5 rows show 4 and "and 2 more".
  // The count comes from the total, not from the texts at hand: 10 items with 2 texts leave 8. For
  // name and value the rest is counted in pairs: after a=1, the items b, 2 and c make 2 more rows,
  // not 3.
  const Case cases[] = {
      {{PasteShape::lines, 5, {"a", "b", "c", "d", "e"}, false}, 5, {"a", "b", "c", "d", "e"}},
      {{PasteShape::lines, 6, {"a", "b", "c", "d", "e"}, false}, 5, {"a", "b", "c", "d", "and 2 more"}},
      {{PasteShape::oneRow, 10, {"a", "b"}, false}, 3, {"a", "b", "and 8 more"}},
      {{PasteShape::nameValue, 5, {"a", "1", "b", "2", "c"}, true}, 3, {"a=1", "b=2", "c="}},
      {{PasteShape::nameValue, 5, {"a", "1", "b", "2", "c"}, true}, 2, {"a=1", "and 2 more"}},
      {{PasteShape::nameValue, 3, {"a", "1", "b"}, true}, 2, {"a=1", "b="}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.choice.rows(c.most), c.rows);
  // The answer needs no texts, just the number of items: 3 make two rows and fit in 2, while 5
  // make three rows and do not.
  EXPECT_FALSE((ShapeChoice{PasteShape::nameValue, 3, {}, true}.endsOnACount(2)));
  EXPECT_TRUE((ShapeChoice{PasteShape::nameValue, 5, {}, true}.endsOnACount(2)));

  // The longest wording spells the number out and the next uses a digit. From ten on the longest
  // uses digits too, as the 12 cells below show.
  EXPECT_EQ(ShapeWords::words({PasteShape::oneRow, 6, {}, false}),
            (Lines{"A tab between items: one paste fills six cells.", "A tab between items: 6 cells.",
                   "A tab between items."}));
  EXPECT_EQ(ShapeWords::words({PasteShape::oneRow, 12, {}, false}).front(),
            "A tab between items: one paste fills 12 cells.");
  // Even the shortest wording still says that a value is lacking.
  EXPECT_EQ(ShapeWords::words({PasteShape::nameValue, 3, {}, true}).back(),
            "The last name has no value.");
}

TEST(RecordsBoard, CountsWhatIsNotGivenAndFindsTheNextField) {
  // The faces share one row, field count and title, so a check can depend only on the id, the
  // state and the next field.
  auto face = [](std::string id, RecordState state, int64_t next = 0) {
    return RecordFace::make(std::move(id), 1, 4, 3, next, state, "t");
  };
  const RecordsBoard counted = RecordsBoard::counted(
      {face("a", RecordState::waiting), face("b", RecordState::current),
       face("c", RecordState::done), face("d", RecordState::toRedo)},
      {});
  // The current record counts as waiting, so a and b make 2, and the total takes in all four
  // records.
  EXPECT_EQ(std::tuple(counted.waiting, counted.sent, counted.skipped, counted.toRedo, counted.total),
            std::tuple(2, 1, 0, 1, 4));
  // A total passed as the third argument wins over the number of records: one record is listed,
  // yet the total is 0.
  EXPECT_EQ(RecordsBoard::counted({face("a", RecordState::waiting)}, {}, 0).total, 0);
  // A total alone makes a board not empty, even when it lists no records.
  EXPECT_FALSE((RecordsBoard{.total = 3}.isEmpty()));
  EXPECT_TRUE(RecordsBoard{}.isEmpty());

  const std::vector<RecordField> fields = {{"Name", "Ann"}, {"Mail", "ann@x"}, {std::nullopt, "  "}};
  struct Case {
    int64_t next;
    bool repeats;
    std::size_t index;
  };
  // Repeating steps one field back, from 2 to 1, but not before the first. A next of 3 is past the
  // end of three fields and is held at the last index, 2.
  for (const Case& c : {Case{0, false, 0}, Case{0, true, 0}, Case{2, true, 1}, Case{3, false, 2}}) {
    const RecordsBoard board{.records = {face("r", RecordState::current, c.next)}, .current = fields};
    const auto next = board.field(c.repeats);
    ASSERT_TRUE(next);
    EXPECT_EQ(std::get<1>(*next), c.index);
    EXPECT_EQ(std::get<2>(*next), fields[c.index]);
  }
  // The fields alone are not enough: with no current record on the board there is no next field.
  EXPECT_EQ((RecordsBoard{.records = {face("r", RecordState::done)}, .current = fields}.field(false)),
            std::nullopt);

  // Spaces alone count as blank, and a blank field is titled "Empty". A value with other text
  // keeps its outer spaces in the title.
  EXPECT_TRUE(fields[2].isBlank());
  EXPECT_EQ(fields[2].title(), "Empty");
  EXPECT_EQ(fields[2].kind(nullptr), ItemKind::blank);
  EXPECT_EQ((RecordField{std::nullopt, " Ann "}.title()), " Ann ");
  EXPECT_EQ((RecordFace::make("x", 1, 1, 1, 0, RecordState::waiting, "").name()), "Empty");
  // A record's name is replaced only when its title is truly empty. Two spaces stay as they are,
  // unlike in a field's title.
  EXPECT_EQ((RecordFace::make("x", 1, 1, 1, 0, RecordState::waiting, "  ").name()), "  ");
  EXPECT_EQ((RecordFace::make("x", 1, 1, 1, 0, RecordState::waiting, "T").summary), "T");
}

TEST(RecordWords, TheTallyAndTheTailsSayWhatBecameOfTheRecords) {
  struct Case {
    int64_t total, sent, skipped, toRedo;
    std::string tally;
  };
  // Parts that are zero are left out, and "All" is used only when everything was sent and there is
  // more than one record. In each row sent, skipped and to redo add up to the total.
  const Case cases[] = {
      {1, 1, 0, 0, "1 record sent"},
      {5, 5, 0, 0, "All 5 records sent"},
      {4, 2, 2, 0, "4 records: 2 sent, 2 skipped"},
      {5, 3, 1, 1, "5 records: 3 sent, 1 skipped, 1 to redo"},
      {1, 0, 0, 1, "1 record: 1 to redo"},
  };
  for (const Case& c : cases) {
    // The counts are set directly, without any records, because the tally reads only the numbers.
    RecordsBoard board;
    board.total = c.total;
    board.sent = c.sent;
    board.skipped = c.skipped;
    board.toRedo = c.toRedo;
    EXPECT_EQ(RecordWords::tally(board), c.tally);
  }
  // Records still to be sent have no tail; the other three states say what became of them.
  EXPECT_EQ(RecordWords::tail(RecordState::waiting), std::nullopt);
  EXPECT_EQ(RecordWords::tail(RecordState::current), std::nullopt);
  EXPECT_EQ(RecordWords::tail(RecordState::done), "Sent");
  EXPECT_EQ(RecordWords::tail(RecordState::skipped), "Skipped");
  EXPECT_EQ(RecordWords::tail(RecordState::toRedo), "To redo");
}

TEST(RecordsBoard, ARecordsCardOffersWhatItsStateAllows) {
  using S = RecordState;
  // A waiting record can be moved up or skipped. The current one is already next, so only skipping
  // is left, and a record that is sent, skipped or marked to redo offers redoing alone.
  EXPECT_EQ((PileRecord{.entry = "e", .state = S::waiting}.actions()),
            (std::vector{CardAction::setAsNext, CardAction::skipRecord}));
  EXPECT_EQ((PileRecord{.entry = "e", .state = S::current}.actions()), (std::vector{CardAction::skipRecord}));
  for (const S state : {S::done, S::skipped, S::toRedo})
    EXPECT_EQ((PileRecord{.entry = "e", .state = state}.actions()), (std::vector{CardAction::redoRecord}));
  // The card and the records run must use the same words, so the titles are checked against the
  // shared constants instead of copied text.
  EXPECT_EQ(title(CardAction::redoRecord), RecordWords::redo);
  EXPECT_EQ(title(CardAction::skipRecord), RecordWords::skip);
}

TEST(RecordsBoard, AFieldItemLeadsToItsRecord) {
  const std::string fieldID = RecordPlace::id("entry-1", 2);
  // The literal is split in two because a hex escape takes in every hex digit after it: written as
  // one, the 2 would become part of the character's code.
  EXPECT_EQ(fieldID, std::string("entry-1\x1f") + "2");
  EXPECT_EQ(RecordPlace::entry(fieldID), "entry-1");
  // An id without the separator is returned whole, so callers need not ask first whether they hold
  // a field's id.
  EXPECT_EQ(RecordPlace::entry("entry-1"), "entry-1");
  EXPECT_TRUE(RecordPlace::isField(fieldID));
  EXPECT_FALSE(RecordPlace::isField("entry-1"));

  // The record looked for stands second, so a lookup that simply returned the first one would
  // fail.
  const RecordsBoard board{
      .records = {RecordFace::make("entry-0", 1, 2, 3, 0, RecordState::waiting, "a"),
                  RecordFace::make("entry-1", 2, 2, 3, 0, RecordState::current, "b")}};
  ASSERT_NE(board.record(fieldID), nullptr);
  // Both ids must lead to the same object on the board, not to an equal copy, so the pointers are
  // compared.
  EXPECT_EQ(board.record(fieldID), board.record("entry-1"));
  EXPECT_EQ(board.record(fieldID)->title, "b");
  EXPECT_EQ(board.record("entry-9"), nullptr);
}

}  // namespace
}  // namespace offer_words_test
}  // namespace tavilune::kit
