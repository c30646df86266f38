// Tests of editing the Flow and of the one-level undo every edit shares.
#include <gtest/gtest.h>

#include <functional>

#include "core/flow/flow_engine.h"
#include "core/testing/flows.h"

namespace tavilune::core {
namespace {

using namespace testing;
using Pieces = std::vector<std::string>;

// [a behind, b, c, d waiting], cursor 1, with one paste record.
FlowEngine four(Settings settings = roomy_settings()) {
  // The comma in b's text gives the split cases something to cut; the other texts have none.
  FlowEngine flow = flow_on(std::move(settings));
  add_all(flow,
          {text_copy("a", "a"), text_copy("b", "b1,b2"), text_copy("c", "c"), text_copy("d", "d")});
  flow.consume_next();
  return flow;
}

// In the expected strings a capital is a copy behind and a small letter one waiting, in list
// order. Each case starts from "Abcd".
TEST(FlowEditingTest, EveryEditIsUndoneOnceToTheStateBeforeIt) {
  struct Case {
    const char* name;
    std::function<bool(FlowEngine&)> edit;
    std::string after;
  } cases[] = {
      {"remove", [](FlowEngine& f) { return f.remove("c"); }, "Abd"},
      {"clear",
       [](FlowEngine& f) {
         f.clear();
         return true;
       },
       ""},
      {"reorder", [](FlowEngine& f) { return f.reorder("d", 0); }, "dAbc"},
      {"make next", [](FlowEngine& f) { return f.make_next("d") == MakeNextKind::Moved; }, "Adbc"},
      {"reverse", [](FlowEngine& f) { return f.reverse_pending(); }, "Adcb"},
      {"start over", [](FlowEngine& f) { return f.start_over(); }, "abcd"},
      {"split", [](FlowEngine& f) { return f.split_entry("b", ","); }, "A??cd"},
      {"skip", [](FlowEngine& f) { return f.skip_next().has_value(); }, "ABcd"},
      {"clear flow", [](FlowEngine& f) { return f.clear_at(5); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FlowEngine flow = four();
    // Taken by value, so the edit cannot change what the undone list is compared with.
    const FlowList before = flow.state().list;
    ASSERT_TRUE(c.edit(flow));
    std::string after = flags(flow);
    for (std::size_t i = 0; i < after.size(); ++i) {
      // Split pieces get new ids longer than one character, whose letters cannot be foretold, so
      // they are shown as '?'.
      if (flow.sequence()[i].copy.id.size() != 1) after[i] = '?';
    }
    EXPECT_EQ(after, c.after);
    EXPECT_TRUE(flow.undo());
    // Compares the whole list and not just its flags, so paste records and the cursor must come
    // back too.
    EXPECT_EQ(flow.state().list, before);
    EXPECT_FALSE(flow.undo());
  }
}

TEST(FlowEditingTest, RefusedEditsKeepTheEarlierSnapshotAndConsumingDiscardsIt) {
  FlowEngine flow = four();
  // This takes the snapshot that the refused edits below must leave in place, and it leaves three
  // copies, which makes index 3 out of range.
  ASSERT_TRUE(flow.remove("d"));
  EXPECT_FALSE(flow.remove("zz"));
  EXPECT_FALSE(flow.reorder("b", 1)) << "its own place";
  EXPECT_FALSE(flow.reorder("b", 3)) << "as far as the count";
  EXPECT_EQ(flow.make_next("b"), MakeNextKind::AlreadyNext);
  EXPECT_EQ(flow.make_next("a"), MakeNextKind::NotWaiting);
  EXPECT_FALSE(flow.split_entry("c", ","));
  // Brings d back only if none of the refusals took a snapshot of its own; one that did would give
  // back a list without d.
  EXPECT_TRUE(flow.undo());
  EXPECT_EQ(flags(flow), "Abcd");

  ASSERT_TRUE(flow.remove("d"));
  flow.consume_next();
  EXPECT_FALSE(flow.undo()) << "a paste discards the snapshot";

  FlowEngine empty = flow_on();
  empty.clear();
  EXPECT_FALSE(empty.can_undo()) << "clearing nothing takes no snapshot";
}

TEST(FlowEditingTest, RemoveAndReorderKeepTheCursorWithItsCopies) {
  FlowEngine flow = four();
  flow.consume_next();
  ASSERT_EQ(flow.sequence().cursor(), 2u);
  ASSERT_TRUE(flow.remove("a"));
  // Removing a copy before the cursor lowers it by one, from 2 to 1.
  EXPECT_EQ(flow.sequence().cursor(), 1u);
  ASSERT_TRUE(flow.reorder("d", 0));
  EXPECT_EQ(flow.sequence().cursor(), 1u) << "a move leaves the cursor";
  EXPECT_EQ(flags(flow), "dBc");
  // The first waiting copy is d at 0, before the cursor, so c goes to 0 and not to the cursor's
  // place.
  EXPECT_EQ(flow.make_next("c"), MakeNextKind::Moved);
  EXPECT_EQ(flags(flow), "cdB");
}

TEST(FlowEditingTest, ReverseSwapsOnlyWaitingCopies) {
  FlowEngine flow = four();
  ASSERT_TRUE(flow.reverse_pending());
  EXPECT_EQ(flags(flow), "Adcb");
  // One waiting copy has nothing to swap with, and the refusal must leave no snapshot.
  FlowEngine one = flow_on();
  add_all(one, {text_copy("a", "a")});
  EXPECT_FALSE(one.reverse_pending());
  EXPECT_FALSE(one.can_undo());
}

TEST(FlowEditingTest, StartOverBringsRemovedCopiesBackInTheirPlaces) {
  Settings settings = roomy_settings();
  settings.remove_after_paste = true;
  FlowEngine flow = four(settings);
  // Pasting a has already removed it from place 0, so c leaves from place 1 of [b, c, d].
  flow.consume_selected({"c"});
  // A skipped copy stays in the list even with remove_after_paste on, so b shows as a capital.
  flow.skip_next();
  ASSERT_EQ(flags(flow), "Bd");
  // Works back through the records: c returns at 1, giving b, c, d, and then a at 0, giving a, b,
  // c, d.
  ASSERT_TRUE(flow.start_over());
  EXPECT_EQ(ids(flow), (Ids{"a", "b", "c", "d"}));
  EXPECT_EQ(flags(flow), "abcd");
  EXPECT_EQ(flow.state().list.pasted_gone, 0u);
  EXPECT_EQ(flow.sequence().cursor(), 0u);
  EXPECT_FALSE(flow.start_over()) << "nothing behind";
}

// In the first case " a ,, , b" is cut into " a ", "", " " and " b". Trimming gives "a" and "b",
// the blank piece stays as it is and the empty one goes.
TEST(FlowEditingTest, SplitPiecesFollowTheSeparatorsRules) {
  struct Case {
    const char* name;
    ClipboardEntry copy;
    const char* separator;
    std::optional<Pieces> pieces;
  } cases[] = {
      {"comma trims, drops empty, keeps a blank piece", text_copy("x", " a ,, , b"), ",",
       Pieces{"a", " ", "b"}},
      {"line feed takes CR LF and CR", text_copy("x", "a\r\nb\rc\n"), "\n", Pieces{"a", "b", "c"}},
      {"other separators keep white space", text_copy("x", " a ; b"), ";", Pieces{" a ", " b"}},
      {"separator only at the end gives one piece", text_copy("x", "abc,"), ",", Pieces{"abc"}},
      {"no separator in the text", text_copy("x", "abc"), ",", std::nullopt},
      {"only separators", text_copy("x", ",,"), ",", std::nullopt},
      {"empty separator", text_copy("x", "a,b"), "", std::nullopt},
      {"a link splits on its text", text_copy("x", "https://a.example/x,y"), ",",
       Pieces{"https://a.example/x", "y"}},
      {"rich text splits on its plain text",
       copy_of("x", {rep("public.rtf", "{}"), rep("public.utf8-plain-text", "a b")}), " ",
       Pieces{"a", "b"}},
      {"a file never splits",
       copy_of("x", {rep("public.file-url", "file:///a,b"), rep("public.utf8-plain-text", "a,b")}),
       ",", std::nullopt},
      {"invalid bytes become replacement characters", text_copy("x", "a\xFF,b"), ",",
       Pieces{"a\xEF\xBF\xBD", "b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FlowEngine flow = flow_on();
    add_all(flow, {c.copy});
    const auto parts = flow.split_parts("x", c.separator);
    EXPECT_EQ(parts ? std::optional<Pieces>(parts->pieces) : std::nullopt, c.pieces);
    // The preview answers a refusal with an empty list, where split_parts() answers nothing.
    EXPECT_EQ(flow.split_preview("x", c.separator), c.pieces.value_or(Pieces{}));
  }
}

TEST(FlowEditingTest, SplitReplacesTheCopyByItsPiecesWithinTheLimits) {
  FlowEngine flow = four();
  flow.consume_next();  // b behind, cursor 2
  // Moves b to the end, so that the split below happens after the cursor.
  ASSERT_TRUE(flow.reorder("b", 3));
  ASSERT_EQ(flags(flow), "AcdB");
  EXPECT_FALSE(flow.split_entry("b", ",")) << "behind";
  // Back makes b wait again where it now stands, at 3, and not at the place it was pasted from.
  ASSERT_TRUE(flow.step_back().has_value());
  ASSERT_EQ(flags(flow), "Acdb");
  const std::uint64_t cursor_before = flow.sequence().cursor();

  flow.set_locked(true);
  EXPECT_FALSE(flow.split_entry("b", ","));
  flow.set_locked(false);

  Settings tight = roomy_settings();
  // Three copies wait, so room is 3 - 2 = 1 and two pieces do not fit.
  tight.max_items = 3;
  flow.update_settings(tight);
  EXPECT_FALSE(flow.split_entry("b", ",")) << "four would wait";
  tight.max_items = 4;
  // The texts take 1 + 1 + 1 + 5 = 8 bytes. Without the comma the pieces take 4, so the total
  // falls to 7: still over the bound of 4, but less than before.
  tight.max_memory_bytes = 4;
  flow.update_settings(tight);
  EXPECT_TRUE(flow.split_entry("b", ",")) << "a split that does not grow is allowed over the bound";
  const FlowSequence& copies = flow.sequence();
  ASSERT_EQ(copies.size(), 5u);
  EXPECT_EQ(copies[3].copy.representations,
            std::vector<Representation>{rep(kUtf8PlainText, "b1")});
  EXPECT_EQ(copies[4].copy.estimated_size, 2u);
  EXPECT_NE(copies[3].copy.id, copies[4].copy.id);
  // Only the first three flags are compared, as the letters of the new ids are not known.
  EXPECT_EQ(flags(flow).substr(0, 3), "Acd");
  EXPECT_EQ(copies.cursor(), cursor_before) << "the cursor stood before the split copy";
}

TEST(FlowEditingTest, SplitBeforeTheCursorMovesItOn) {
  FlowEngine flow = four();
  // Puts the waiting b before the behind a, with the cursor still at 1.
  ASSERT_TRUE(flow.reorder("b", 0));
  ASSERT_EQ(flags(flow), "bAcd");
  ASSERT_EQ(flow.sequence().cursor(), 1u);
  ASSERT_TRUE(flow.split_entry("b", ","));
  // Two pieces stand where one copy did, so everything after them moves on by one and the cursor
  // still points at a.
  EXPECT_EQ(flow.sequence().cursor(), 2u);
}

}  // namespace
}  // namespace tavilune::core
