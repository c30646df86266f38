// Tests for reading waiting copies, keeping one as items, and writing every
// waiting copy in one paste shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/flow/flow_engine.h"
#include "core/records/keep_as_records.h"
#include "core/records/record_fields.h"
#include "core/several/keep_as_items.h"
#include "core/several/paste_shape.h"

namespace tavilune::core::several {
namespace {

using Texts = std::vector<std::string>;

class SeveralFlow : public ::testing::Test {
 public:
  // Replaces the whole flow, so a test can call it again in a loop and start empty. Memory is set
  // to 1 MiB, which leaves max_items as the limit these small copies can reach.
  void start(std::uint64_t max_items) {
    Settings settings;
    settings.max_items = max_items;
    settings.max_memory_bytes = 1 << 20;
    flow = FlowEngine(settings);
    flow.set_enabled(true);
  }
  // Every copy gets the creation time 7, which a later test looks for on the kept items. The
  // result of capture is not checked here, so a refused copy shows up only in what the test
  // expects afterwards.
  void copy(const std::string& id, const std::string& text) {
    flow.capture(ClipboardEntry::with_id(id, 7, {Representation::plain_text(text)}));
  }
  // Carries an image and a text together, so there is text to read while the copy itself does not
  // count as textual.
  void picture(const std::string& id, const std::string& text) {
    flow.capture(ClipboardEntry::with_id(
        id, 7, {Representation::make("public.png", {}), Representation::plain_text(text)}));
  }
  // Each waiting copy must hold UTF-8 plain text, because the result of find is used without a
  // check.
  Texts waiting_texts() const {
    Texts out;
    for (const ClipboardEntry* copy : flow.pending_refs()) {
      out.emplace_back(copy->find(kUtf8PlainText)->text_view());
    }
    return out;
  }

  FlowEngine flow;
};

TEST_F(SeveralFlow, ReadsOnlyWaitingTextCopiesAsItems) {
  start(10);
  copy("list", "Milk\nEggs\nBread");
  picture("pic", "Milk\nEggs\nBread");
  copy("done", "a\nb");
  // Positions count from 0, so this takes "done" out of the waiting copies and leaves the two
  // before it waiting.
  flow.consume_positions(std::vector<std::size_t>{2});
  const auto list = read_at(flow, "list");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->first, 0u);
  EXPECT_EQ(list->second, Reading(Items{SeveralKind::Lines, Texts{"Milk", "Eggs", "Bread"}}));
  EXPECT_EQ(read_at(flow, "pic")->second, Reading(One{}));
  // A copy that no longer waits and an id that was never captured get the same answer: nothing.
  EXPECT_FALSE(read_at(flow, "done"));
  EXPECT_FALSE(read_at(flow, "unknown"));
}

TEST_F(SeveralFlow, KeepAsItemsMeasuresRoomAndRefuses) {
  struct Case {
    const char* name;
    // Counts the waiting copies besides "list", with "one" as the first of them. The loop below
    // therefore starts at 1, and 0 and 1 set up the same flow.
    int others_waiting;
    bool locked;
    std::string id;
    KeepItemsAnswer answer;
  };
  // The flow holds 5. With 2 others waiting, the three items replace one copy and fill it exactly:
  // 2 + 3 = 5. With 3 others only 2 places are left, counting the one the copy gives up, hence
  // NoRoom{3, 2}. The locked case uses an unknown id to show that the lock is answered before the
  // id is looked up.
  const Case cases[] = {
      {"room for the items", 2, false, "list", keep_items::Kept{SeveralKind::Lines, 3, 0}},
      {"no room", 3, false, "list", keep_items::NoRoom{3, 2}},
      {"locked, even for an unknown id", 0, true, "unknown", keep_items::Locked{}},
      {"not several", 0, false, "one", keep_items::NotSeveral{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start(5);
    copy("list", "Milk\nEggs\nBread");
    copy("one", "Milk");
    for (int i = 1; i < c.others_waiting; ++i) copy("o" + std::to_string(i), "x");
    flow.set_locked(c.locked);
    const FlowList before = flow.state().list;
    EXPECT_EQ(keep_as_items(flow, c.id), c.answer);
    if (std::holds_alternative<keep_items::Kept>(c.answer)) {
      EXPECT_EQ(flow.pending_count(), 5u);
    } else {
      // A refusal must leave the list exactly as it was, not merely the same number of copies.
      EXPECT_EQ(flow.state().list, before);
    }
  }
}

TEST_F(SeveralFlow, KeptItemsTakeTheCopysPlaceAndUndoBringsItBack) {
  start(10);
  copy("row", "Ann\t \tParis");
  copy("after", "x");
  const FlowList before = flow.state().list;
  EXPECT_EQ(keep_as_items(flow, "row"),
            KeepItemsAnswer(keep_items::Kept{SeveralKind::Cells, 3, 1}));
  EXPECT_EQ(waiting_texts(), (Texts{"Ann", "", "Paris", "x"}));
  // Position 1 is the blank cell: it stays as an item of its own, with no bytes to count.
  EXPECT_EQ(flow.sequence()[1].copy.estimated_size, 0u);
  EXPECT_EQ(flow.sequence()[0].copy.created_at, 7u);
  // A single undo takes back the whole split, not one item at a time.
  EXPECT_TRUE(flow.undo());
  EXPECT_EQ(flow.state().list, before);
}

TEST_F(SeveralFlow, KeepAsItemsRefusesToGrowPastTheMemoryBound) {
  start(10);
  copy("big", std::string(64, 'x'));
  copy("list", "a\n\n\n\n\nb");   // items take fewer bytes than the copy
  copy("invalid", "\xFF\n\xFF");  // each invalid byte grows to a replacement character
  // The bound drops to 10 only after the copies are in. "invalid" would grow from 3 bytes to two
  // items of 3 bytes each, 6 in all, and is refused. "list" shrinks from 7 bytes to 2 and is kept.
  // These two alone already fill the 10 bytes, so there is no room for growth.
  Settings tight = flow.settings();
  tight.max_memory_bytes = 10;
  flow.update_settings(tight);
  EXPECT_EQ(keep_as_items(flow, "invalid"), KeepItemsAnswer(keep_items::TooLarge{}));
  EXPECT_EQ(keep_as_items(flow, "list"),
            KeepItemsAnswer(keep_items::Kept{SeveralKind::Lines, 2, 0}));
}

TEST(PasteShapes, EachShapeJoinsTheValuesSoThatNoValueBreaksIt) {
  struct Case {
    PasteShapeKind shape;
    Texts values;
    std::string text;
  };
  // Each shape guards its own separators: a row quotes a value holding a tab, commas turn a line
  // feed into a space, and pairs turn a tab into a space and trim the ends. An odd number of
  // values leaves the last name with an empty value, "city=".
  const Case cases[] = {
      {PasteShapeKind::Lines, {"a", "b c"}, "a\nb c"},
      {PasteShapeKind::OneRow, {"a", "b\tc"}, "a\t\"b\tc\""},
      {PasteShapeKind::WithCommas, {"one\ntwo", "three"}, "one two, three"},
      {PasteShapeKind::NameValue, {"name", "Ann", "city"}, "name=Ann\ncity="},
      {PasteShapeKind::NameValue, {"a\tb", " c "}, "a b=c"},
      {PasteShapeKind::Lines, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(shaped_text(c.values, c.shape), c.text);
  }
}

TEST_F(SeveralFlow, ShapesEveryWaitingCopyAndRecordFields) {
  start(10);
  copy("gone", "gone");
  copy("t", "a\tb\tc\td\te\nf\tg\th\ti\tj");
  copy("p", "line one\nline two");
  // Uses up "gone", which stays in the sequence at position 0. That is why the first record is
  // looked up at position 1 below.
  flow.consume_next();
  ASSERT_TRUE(std::holds_alternative<records::keep_records::Kept>(
      records::keep_as_records(flow, "t", false)));
  const std::string first = flow.sequence()[1].copy.id;
  // Marks fields "a" and "b" as sent, so the first record contributes only what remains, from "c"
  // on.
  record_field_sent(flow, first, 0);
  record_field_sent(flow, first, 1);

  const auto shaped_lines = shaped(flow, PasteShapeKind::NameValue);
  ASSERT_TRUE(shaped_lines);
  EXPECT_EQ(shaped_lines->ids, (Texts{first, flow.sequence()[2].copy.id, "p"}));
  // 3 fields left in the first record, 5 in the second and 1 text make 9 values, an odd number, so
  // the last name stays unpaired.
  EXPECT_EQ(shaped_lines->values,
            (Texts{"c", "d", "e", "f", "g", "h", "i", "j", "line one\nline two"}));
  EXPECT_TRUE(shaped_lines->unpaired);

  // Joining lines changes the values themselves: "p" kept its line feed above and has a space in
  // its place below.
  flow.set_join_lines(true);
  // The limit of 4 cuts only the values shown; count still covers all 9.
  const auto summary = shape_summary(flow, PasteShapeKind::Lines, 4);
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->count, 9u);
  EXPECT_EQ(summary->shown, (Texts{"c", "d", "e", "f"}));
  EXPECT_EQ(shaped(flow, PasteShapeKind::Lines)->values.back(), "line one line two");
}

TEST_F(SeveralFlow, ShapesNeedTextCopiesAndSomethingWaiting) {
  start(10);
  EXPECT_FALSE(shaped(flow, PasteShapeKind::Lines));
  EXPECT_FALSE(shape_summary(flow, PasteShapeKind::Lines, 12));
  copy("a", "a");
  // One picture among the waiting copies is enough to refuse the whole shape, even though it
  // carries text and "a" alone could be shaped.
  picture("pic", "text");
  EXPECT_FALSE(shaped(flow, PasteShapeKind::OneRow));
  EXPECT_FALSE(shape_summary(flow, PasteShapeKind::OneRow, 12));
}

TEST_F(SeveralFlow, SummaryDecodesAtMostTheFirstKilobyte) {
  start(10);
  // A two-byte character cut at byte 1024 becomes one replacement character.
  copy("long", std::string(1023, 'a') + "\u00E9" + std::string(10, 'b'));
  const auto summary = shape_summary(flow, PasteShapeKind::Lines, 12);
  ASSERT_TRUE(summary);
  // Everything past the cut is gone: the character's second byte and the ten letters after it, out
  // of 1035 bytes.
  EXPECT_EQ(summary->shown, (Texts{std::string(1023, 'a') + "\uFFFD"}));
}

}  // namespace
}  // namespace tavilune::core::several
