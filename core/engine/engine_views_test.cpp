/*
 * Checks what the engine answers about its Flow: the list, the counters, search text, payloads and
 * refreshed views. Each test builds its own engines; copies go in through observe_copy or
 * observe_text, paste_one or an edit moves the Flow, and the answers are compared with expected
 * values. Tables of cases move their representations into the engine, so a row serves once. The
 * last tests take all_entries as the reference for refresh_entries, which updates the caller's
 * vector in place and returns the mark to hand back next time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/engine/tavilune_engine.h"
#include "core/testing/engines.h"

namespace tavilune::core {
namespace {

using namespace testing;

TEST(EngineViews, ANewEngineShowsNothing) {
  auto engine = TaviluneEngine::create(roomy_settings());
  EXPECT_TRUE(engine->all_entries().empty());
  EXPECT_FALSE(engine->is_finished());
  EXPECT_TRUE(engine->pending_entry_representations().empty());
  EXPECT_EQ(engine->settings(), roomy_settings());
}

// One paste takes the first of three copies. The list keeps all three, with a marked consumed at
// position 0, so total stays 3 while pending falls to 2 and flow_done rises to 1.
TEST(EngineViews, TheListAndCountersFollowAPaste) {
  auto engine = enabled_engine();
  for (const char* id : {"a", "b", "c"}) observe_text(*engine, id, id);
  paste_one(*engine);
  const auto entries = engine->all_entries();
  ASSERT_EQ(entries.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(entries[i].position, i);
    EXPECT_EQ(entries[i].consumed, i == 0);
  }
  EXPECT_EQ(engine->consumed_count(), 1u);
  EXPECT_EQ(engine->status(), (FlowStatusView{.enabled = true,
                                              .pending = 2,
                                              .total = 3,
                                              .complete = false,
                                              .flow_total = 3,
                                              .flow_done = 1}));
  EXPECT_EQ(engine->pending_entry_representations(), text_reps("b"));
}

// With remove_after_paste the pasted copy leaves the list, so total is 0, yet flow_total and
// flow_done still count it. The Flow is finished but not complete, since complete needs a copy in
// the list. The bytes stay readable by id, while entry_by_id finds nothing.
TEST(EngineViews, ACopyRemovedAfterItsPasteCanStillBeShown) {
  SettingsData settings = roomy_settings();
  settings.remove_after_paste = true;
  auto engine = enabled_engine(settings);
  observe_text(*engine, "only", "kept in its record");
  paste_one(*engine);
  EXPECT_EQ(engine->total_count(), 0u);
  EXPECT_TRUE(engine->is_finished());
  EXPECT_EQ(engine->status(), (FlowStatusView{.enabled = true,
                                              .pending = 0,
                                              .total = 0,
                                              .complete = false,
                                              .flow_total = 1,
                                              .flow_done = 1}));
  EXPECT_EQ(engine->entry_representations("only"), text_reps("kept in its record"));
  EXPECT_EQ(engine->entry_payload("only"), text_reps("kept in its record"));
  EXPECT_FALSE(engine->entry_by_id("only").has_value());
}

// complete also needs the Flow to be on, whereas is_finished does not: switching off after the
// only copy is pasted changes the first answer and leaves the second.
TEST(EngineViews, AFinishedFlowThatIsOffIsNotComplete) {
  auto engine = enabled_engine();
  observe_text(*engine, "a", "a");
  paste_one(*engine);
  EXPECT_TRUE(engine->status().complete);
  engine->set_enabled(false);
  EXPECT_TRUE(engine->is_finished());
  EXPECT_FALSE(engine->status().complete);
}

TEST(EngineViews, SearchTextReadsEveryTextRepresentationAndNoBinary) {
  // The length is given because the text holds zero bytes, at which a bare literal would end: a
  // mark of 2 bytes and 3 characters of 2 bytes make 8. The mark has a literal of its own, or its
  // hex escape would swallow the a that follows.
  const std::string utf16_abc(
      "\xFF\xFE"
      "a\0b\0c\0",
      8);
  const std::string utf16_be_abc("\xFE\xFF\0a\0b\0c", 8);
  struct Case {
    const char* name;
    std::vector<RepresentationData> reps;
    std::string expected;
  } cases[] = {
      {"utf-8 and little-endian utf-16",
       {rep_data(kPlainText, "abc"), rep_data("public.utf16-plain-text", utf16_abc)},
       "abc\nabc"},
      // The Flow adds the plain text it read from the first as a third representation.
      {"big-endian utf-16 and a url",
       {rep_data("public.utf16-plain-text", utf16_be_abc), rep_data("public.url", "https://x.org")},
       "abc\nhttps://x.org\nabc"},
      {"invalid utf-8 gives no text", {rep_data(kPlainText, "ok"), rep_data("public.plain-text", "\xff")}, "ok"},
      {"an unpaired surrogate gives no text",
       {rep_data("public.utf16-plain-text", std::string("\xFF\xFE\x00\xD8", 4)), rep_data(kPlainText, "x")},
       "x"},
      {"an image gives nothing", {rep_data("public.png", "\x89PNG")}, ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto engine = enabled_engine();
    engine->observe_copy("c", 1, std::move(c.reps), false, {});
    EXPECT_EQ(engine->entry_search_text("c"), c.expected);
    EXPECT_EQ(engine->entry_search_text("unknown"), "");
  }
}

// A search reads only the start of a copy's text: what lies beyond is
// neither decoded nor checked, and no character is cut in two.
TEST(EngineViews, SearchTextStopsAtItsLimitOnAWholeCharacter) {
  // Twelve bytes: the mark, a, é, the surrogate pair D83D DE00 for U+1F600, and b. In UTF-8 these
  // characters take 1, 2, 4 and 1 bytes, which is how the limits below are counted.
  const std::string utf16_e_acute_pair("\xFF\xFE" "a\0" "\xE9\0" "\x3D\xD8\x00\xDE" "b\0", 12);
  struct Case {
    const char* name;
    std::vector<RepresentationData> reps;
    // Counts bytes of UTF-8 in the answer, the newline between two texts included. With 5, a and é
    // take 3, the pair would need 4 more and is left out, then the newline and the a of the second
    // text fill the rest. With 2, only a fits, and no newline is left at the end.
    std::size_t limit;
    std::string expected;
  } cases[] = {
      {"utf-8 cut at the limit", {rep_data(kPlainText, "abcdef")}, 3, "abc"},
      {"a two-byte character is not cut", {rep_data(kPlainText, "ab\xC3\xA9z")}, 3, "ab"},
      {"ill-formed bytes past the limit are not read", {rep_data(kPlainText, "abc\xff")}, 3, "abc"},
      {"ill-formed bytes within it still give no text", {rep_data(kPlainText, "a\xff" "c")}, 3, ""},
      {"utf-16 stops before a cut character", {rep_data("public.utf16-plain-text", utf16_e_acute_pair)}, 2, "a"},
      // The Flow keeps the text it read from UTF-16 as a plain text too.
      {"utf-16 never splits a surrogate pair", {rep_data("public.utf16-plain-text", utf16_e_acute_pair)}, 5,
       "a\xC3\xA9\na"},
      {"utf-16 whole pair within the limit",
       {rep_data("public.utf16-plain-text", utf16_e_acute_pair)}, 7, "a\xC3\xA9\xF0\x9F\x98\x80"},
      {"a second text within the limit", {rep_data(kPlainText, "ab"), rep_data("public.url", "https://x")}, 6, "ab\nhtt"},
      {"no second text once the first filled it", {rep_data(kPlainText, "abc"), rep_data("public.url", "https://x")}, 3, "abc"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto engine = enabled_engine();
    engine->observe_copy("c", 1, std::move(c.reps), false, {});
    EXPECT_EQ(engine->entry_search_text("c", c.limit), c.expected);
  }
}

// Four copies wait and two are counted: the styled text, once although it has two representations,
// and the link.
TEST(EngineViews, WaitingTextCountsTextRichTextAndLinksOnly) {
  auto engine = enabled_engine();
  engine->observe_copy("rich", 1, {rep_data(kPlainText, "styled words"), rep_data("public.rtf", "{\\rtf1}")}, false,
                       {});
  observe_text(*engine, "link", "https://example.com");
  engine->observe_copy("file", 1, file_reps("file:///a.pdf"), false, {});
  engine->observe_copy("image", 1, {rep_data("public.png", "\x89PNG")}, false, {});
  EXPECT_EQ(engine->waiting_text_count(), 2u);
}

// The preview of the entry handed in is seen again only when its id is unknown. For a known id the
// preview is made from the copy the engine holds, so it reads x even with the separator off, and
// with it on the added comma and space show there as well as in modified_text.
TEST(EngineViews, WithSequentialSeparatorShowsWhatASequentialPasteWrites) {
  struct Case {
    const char* name;
    bool separator_on;
    std::string id;
    std::vector<RepresentationData> reps;
    bool skip;
    std::optional<std::string> modified;
    std::string preview;
  } cases[] = {
      {"separator off keeps the text", false, "c", text_reps("x"), false, "x", "x"},
      {"separator on appends it", true, "c", text_reps("x"), false, "x, ", "x, "},
      {"skipped for the last paste", true, "c", text_reps("x"), true, "x", "x"},
      {"no plain text, no modified text",
       true,
       "c",
       {rep_data("public.png", "\x89PNG")},
       false,
       std::nullopt,
       "(image)"},
      {"an unknown id comes back as given", true, "other", text_reps("x"), false, std::nullopt,
       "given"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsData settings = roomy_settings();
    settings.sequential_separator_on = c.separator_on;
    auto engine = enabled_engine(settings);
    engine->observe_copy("c", 1, std::move(c.reps), false, {});
    const FlowEntry given{
        .id = c.id, .created_at = 9, .estimated_size = 3, .kind = "text", .preview = "given"};
    const AugmentedEntry augmented = engine->with_sequential_separator(given, c.skip);
    EXPECT_EQ(augmented.modified_text, c.modified);
    EXPECT_EQ(augmented.entry.preview, c.preview);
  }
}

// The separator is on, yet the joined payload is exactly a b, with nothing after it. Joining lines
// turns the newline into a space and leaves the plain text alone in the payload, without the rich
// text.
TEST(EngineViews, PayloadAppliesPlainTextButNotTheSeparator) {
  SettingsData settings = roomy_settings();
  settings.sequential_separator_on = true;
  auto engine = enabled_engine(settings);
  engine->observe_copy("rich", 1, {rep_data(kPlainText, "a\nb"), rep_data("public.rtf", "{\\rtf1}")}, false, {});
  EXPECT_EQ(engine->entry_payload("rich").size(), 2u);
  engine->set_join_lines(true);
  EXPECT_TRUE(engine->join_lines());
  EXPECT_EQ(engine->entry_payload("rich"), text_reps("a b"));
}

// A reader keeping the views up to date sees exactly what all_entries gives
// after each edit, and again after many edits at once.
TEST(EngineViews, RefreshedViewsFollowEveryEdit) {
  SettingsData settings = roomy_settings();
  auto engine = enabled_engine(settings);
  for (const char* id : {"a", "b", "c", "d", "e"}) observe_text(*engine, id, std::string("text ") + id);
  struct Step {
    const char* name;
    std::function<void(TaviluneEngine&)> edit;
  };
  // The steps run in this order on one engine, each starting from the list the one before left, as
  // undo does right after remove. Moving a row changes what the later ones test.
  const Step steps[] = {
      {"copy", [](TaviluneEngine& e) { observe_text(e, "f", "text f"); }},
      {"paste", [](TaviluneEngine& e) { paste_one(e); }},
      {"skip", [](TaviluneEngine& e) { e.skip_next(); }},
      {"back", [](TaviluneEngine& e) { e.step_back(); }},
      {"reorder", [](TaviluneEngine& e) { e.reorder("e", 1); }},
      {"make next", [](TaviluneEngine& e) { e.make_next("d"); }},
      {"remove", [](TaviluneEngine& e) { e.remove("c"); }},
      {"undo", [](TaviluneEngine& e) { e.undo(); }},
      {"split", [](TaviluneEngine& e) { observe_text(e, "g", "one,two,three"); e.split_entry("g", ","); }},
      {"reverse", [](TaviluneEngine& e) { e.reverse_pending(); }},
      {"start over", [](TaviluneEngine& e) { e.start_over(); }},
      {"consume selected", [](TaviluneEngine& e) { e.consume_selected({"a", "b"}); }},
      {"many at once",
       [](TaviluneEngine& e) {
         for (int i = 0; i < 40; ++i) observe_text(e, "many-" + std::to_string(i), "text");
       }},
      {"clear", [](TaviluneEngine& e) { e.clear(); }},
      {"copy after clear", [](TaviluneEngine& e) { observe_text(e, "h", "text h"); }},
  };
  std::vector<EntryView> views;
  SequenceEdits::Mark mark = engine->refresh_entries(views, {});
  ASSERT_EQ(views, engine->all_entries());
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.edit(*engine);
    // The returned mark belongs to the state just written into the vector, so the two must be kept
    // together for the next refresh.
    mark = engine->refresh_entries(views, mark);
    EXPECT_EQ(views, engine->all_entries());
  }
}

// A copy joining rebuilds its own view only; the others are kept as they were.
TEST(EngineViews, ACopyJoiningRebuildsOnlyItsOwnView) {
  auto engine = enabled_engine();
  for (const char* id : {"a", "b", "c"}) observe_text(*engine, id, id);
  std::vector<EntryView> views;
  const SequenceEdits::Mark mark = engine->refresh_entries(views, {});
  // A text all_entries would not give for a. If the refresh rebuilt this view, the copy's own
  // preview would come back, so finding it unchanged shows the view was left alone.
  views[0].preview = "kept as the reader had it";
  observe_text(*engine, "d", "d");
  engine->refresh_entries(views, mark);
  ASSERT_EQ(views.size(), 4u);
  EXPECT_EQ(views[0].preview, "kept as the reader had it");
  EXPECT_EQ(views[3], engine->all_entries()[3]);
}

// Views kept from another engine's list, or of another length, are read again whole.
TEST(EngineViews, ViewsOfAnotherListAreReadWhole) {
  auto engine = enabled_engine();
  auto other = enabled_engine();
  for (const char* id : {"a", "b"}) observe_text(*engine, id, id);
  observe_text(*other, "x", "x");
  std::vector<EntryView> views;
  // The vector now holds x, the one view of other, and the mark belongs to other's list; handing
  // both to engine must give a and b, with nothing of x left.
  const SequenceEdits::Mark otherMark = other->refresh_entries(views, {});
  engine->refresh_entries(views, otherMark);
  EXPECT_EQ(views, engine->all_entries());

  const SequenceEdits::Mark mark = engine->refresh_entries(views, {});
  // No edit has happened since the mark was taken, so only the length, 1 view against 2 copies,
  // tells that the vector no longer matches.
  views.pop_back();
  engine->refresh_entries(views, mark);
  EXPECT_EQ(views, engine->all_entries());
}

}  // namespace
}  // namespace tavilune::core
