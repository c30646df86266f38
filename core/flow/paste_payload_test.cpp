// Tests of payloads (Plain Text, Join Lines, the sequential separator) and of
// Paste All and Paste Selected.
#include "core/flow/paste_payload.h"

#include <gtest/gtest.h>

#include "core/flow/flow_engine.h"
#include "core/testing/flows.h"

namespace tavilune::core {
namespace {

using testing::add_all;
using testing::copy_of;
using testing::file_copy;
using testing::flow_on;
using testing::image_copy;
using testing::rep;
using testing::roomy_settings;
using testing::text_copy;
using Reps = std::vector<Representation>;

// The first tests call the payload functions directly on hand-made copies and compare whole
// entries or representation lists, so an untouched copy must come back equal in every compared
// field. The later ones fill a FlowEngine and ask it for support, plans and payload entries, which
// adds the choice of copies to what is checked. The rich copy built here lists its styled forms
// before its plain text, so picking the first representation would not be enough.
ClipboardEntry rich_copy(std::string id, std::string_view text) {
  return copy_of(std::move(id), {rep("public.rtf", "{\\rtf}"), rep("public.html", "<b>x</b>"),
                                 rep("public.utf8-plain-text", text)});
}

// Only spaces, tabs and line breaks vanish. In the second case "a" and "b" join with a space, the
// run of empty lines shrinks to one, and the final break leaves no trace. The no-break space,
// bytes C2 A0, counts as text and so stands as a line of its own between "a" and "b".
TEST(PastePayloadTest, JoinLinesMakesOneLinePerParagraph) {
  struct Case {
    const char* name;
    const char* text;
    const char* joined;
  } cases[] = {
      {"CR LF and lone CR", "a\r\nb\rc", "a b c"},
      {"paragraphs", " a \n\tb\n\n\n\n c  \n", "a b\n\nc"},
      {"only breaks and blanks", "\n \t\r\n  \n", ""},
      {"one line", "  one line  ", "one line"},
      {"no-break space is not blank", "a\n\xC2\xA0\nb", "a \xC2\xA0 b"},
      {"leading empty lines vanish", "\n\nx\n\ny", "x\n\ny"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(join_lines(c.text), c.joined);
  }
}

TEST(PastePayloadTest, TextOptionsMakeTextualCopiesPlain) {
  const ClipboardEntry rich = rich_copy("r", "a\nb");
  // With both options off the styles must survive too, hence the comparison with the whole copy.
  EXPECT_EQ(with_text_options(rich, false, false), rich);
  const ClipboardEntry plain = with_text_options(rich, true, false);
  EXPECT_EQ(plain.representations, (Reps{rep(kUtf8PlainText, "a\nb")}));
  // Three bytes are "a", the break and "b"; the RTF and HTML no longer count.
  EXPECT_EQ(plain.estimated_size, 3u);
  EXPECT_EQ(plain.id, "r");
  EXPECT_EQ(with_text_options(rich, false, true).representations,
            (Reps{rep(kUtf8PlainText, "a b")}));
  // The text "x\ny" would change under either option if the mere presence of plain text decided;
  // the file URL keeps the copy from being textual.
  const ClipboardEntry file =
      copy_of("f", {rep("public.file-url", "file:///a"), rep(kUtf8PlainText, "x\ny")});
  EXPECT_EQ(with_text_options(file, true, true), file);
  EXPECT_EQ(with_text_options(image_copy("i"), true, true), image_copy("i"));
}

TEST(PastePayloadTest, SequentialSeparatorEndsEachTextualPasteButTheLast) {
  using namespace std::string_literals;
  Settings settings = roomy_settings();
  settings.sequential_separator_on = true;
  settings.sequential_separator_kind = SeparatorKind::Comma;
  const ClipboardEntry text = text_copy("x", "x");
  // The payload holds the text and the separator as two pieces while the expected representation
  // is built from one string, so equality here has to go by the joined bytes.
  EXPECT_EQ(with_sequential_separator(text, settings, false).representations,
            (Reps{rep(kUtf8PlainText, "x, ")}));
  // The function does not know which paste is the last; its caller says so through this flag.
  EXPECT_EQ(with_sequential_separator(text, settings, true), text);
  EXPECT_EQ(with_sequential_separator(image_copy("i"), settings, false), image_copy("i"));
  EXPECT_EQ(sequential_separator_for(text, settings), ", ");
  EXPECT_EQ(sequential_separator_for(image_copy("i"), settings), std::nullopt);

  // The `s` suffix keeps the zero byte in the UTF-16 text; as a plain C string it would end after
  // "r" and be one byte long. The two UTF-8 texts show that the separator goes to the first only.
  const ClipboardEntry rich = copy_of(
      "r", {rep("public.rtf", "{}"), rep("public.utf16-plain-text", "r\0"s),
            rep(kUtf8PlainText, "r"), rep("public.html", "<p>"), rep(kUtf8PlainText, "2nd")});
  const ClipboardEntry separated = with_sequential_separator(rich, settings, false);
  EXPECT_EQ(separated.representations,
            (Reps{rep("public.utf16-plain-text", "r\0"s), rep(kUtf8PlainText, "r, "),
                  rep(kUtf8PlainText, "2nd")}));
  // Two bytes of UTF-16 text, three of "r, " and three of "2nd": the separator is part of the
  // size, the dropped RTF and HTML are not.
  EXPECT_EQ(separated.estimated_size, 2u + 3u + 3u);

  // The kind is still Comma, so the switch alone must be enough to turn the separator off.
  settings.sequential_separator_on = false;
  EXPECT_EQ(with_sequential_separator(text, settings, false), text);
  EXPECT_EQ(sequential_separator_for(text, settings), std::nullopt);
}

TEST(PastePayloadTest, TheSeparatorFollowsTheTextWhetherItsValidityWasLearntOrNot) {
  Settings settings = roomy_settings();
  settings.sequential_separator_on = true;
  settings.sequential_separator_kind = SeparatorKind::Comma;
  // The literals are split before "b" because a hex escape takes every hex digit that follows, and
  // "b" is one. Each invalid spot becomes U+FFFD, the bytes EF BF BD.
  struct Case {
    const char* name;
    std::string text;
    std::string payload;
  } cases[] = {
      {"valid text, its bytes as they are", "caf\xC3\xA9", "caf\xC3\xA9, "},
      {"a lone continuation byte", "a\x80" "b", "a\xEF\xBF\xBD" "b, "},
      {"text cut inside a character", "caf\xC3", "caf\xEF\xBF\xBD, "},
  };
  for (const Case& c : cases) {
    // A copy may arrive with or without its text having been checked. Both must give the same
    // payload, whether the stored buffer is reused or the text is decoded first.
    for (const bool learnt : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (learnt ? ", learnt on entry" : ", not learnt"));
      ClipboardEntry copy = copy_of("t", {rep(kUtf8PlainText, c.text)});
      if (learnt) copy.learn_kind();
      const ClipboardEntry separated = with_sequential_separator(copy, settings, false);
      EXPECT_EQ(separated.representations, (Reps{rep(kUtf8PlainText, c.payload)}));
      // The size follows the repaired text, not the stored one: "caf" with its cut character is 4
      // bytes in the copy, but 3 + 3 + 2 = 8 in the payload.
      EXPECT_EQ(separated.estimated_size, c.payload.size());
    }
  }
}

// The custom text is set for every kind, so the built-in kinds must ignore it. The Paste All
// separator and the sequential one have their own settings, and both are read back.
TEST(PastePayloadTest, EachSeparatorKindWritesItsOwnTextAndCustomTheGivenOne) {
  struct Case {
    SeparatorKind kind;
    const char* text;
  } cases[] = {{SeparatorKind::Space, " "},
               {SeparatorKind::Newline, "\n"},
               {SeparatorKind::Tab, "\t"},
               {SeparatorKind::Comma, ", "},
               {SeparatorKind::Custom, " | "}};
  for (const auto& c : cases) {
    Settings settings;
    settings.separator = c.kind;
    settings.custom_separator = " | ";
    settings.sequential_separator_kind = c.kind;
    settings.sequential_custom_separator = " | ";
    EXPECT_EQ(settings.separator_text(), c.text);
    EXPECT_EQ(settings.sequential_separator_text(), c.text);
  }
}

// Support and plan are checked side by side, since Text and MixedRich both lead to a joined text
// while Empty and Unsupported both lead to Nothing. The copy without representations is
// Unsupported, not Empty: the list has an entry, just nothing usable in it. The expected files are
// put in canonical form to match what the engine hands back.
TEST(PastePayloadTest, PasteAllJoinsTextsOrHandsBackFiles) {
  struct Case {
    const char* name;
    std::vector<ClipboardEntry> waiting;
    PasteAllSupportKind support;
    PasteAllPlan plan;
  } cases[] = {
      {"nothing waits", {}, PasteAllSupportKind::Empty, paste_all_plan::Nothing{}},
      {"texts",
       {text_copy("a", "a"), text_copy("b", "b")},
       PasteAllSupportKind::Text,
       paste_all_plan::Text{"a\nb"}},
      {"rich text pastes as plain",
       {text_copy("a", "a"), rich_copy("r", "r")},
       PasteAllSupportKind::MixedRich,
       paste_all_plan::Text{"a\nr"}},
      {"links count as text",
       {text_copy("a", "example.com"), text_copy("b", "b")},
       PasteAllSupportKind::Text,
       paste_all_plan::Text{"example.com\nb"}},
      {"files",
       {file_copy("f", "file:///f"), file_copy("g", "file:///g")},
       PasteAllSupportKind::Files,
       paste_all_plan::Files{{file_copy("f", "file:///f").with_canonical_representations(),
                              file_copy("g", "file:///g").with_canonical_representations()}}},
      {"file and text",
       {file_copy("f"), text_copy("a", "a")},
       PasteAllSupportKind::Unsupported,
       paste_all_plan::Nothing{}},
      {"image without a file url",
       {image_copy("i")},
       PasteAllSupportKind::Unsupported,
       paste_all_plan::Nothing{}},
      {"a copy without representations",
       {copy_of("o", {})},
       PasteAllSupportKind::Unsupported,
       paste_all_plan::Nothing{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own engine, so no copy is left over from the row before.
    FlowEngine flow = flow_on();
    for (const auto& copy : c.waiting) add_all(flow, {copy});
    EXPECT_EQ(flow.paste_all_supported(), c.support);
    EXPECT_EQ(flow.paste_all_plan(), c.plan);
  }
}

TEST(PastePayloadTest, PasteAllUsesJoinLinesButNotPlainTextNorTheSequentialSeparator) {
  Settings settings = roomy_settings();
  settings.separator = SeparatorKind::Custom;
  settings.custom_separator = "";
  settings.sequential_separator_on = true;
  FlowEngine flow = flow_on(settings);
  add_all(flow, {text_copy("a", "a\nb"), text_copy("c", "c"), text_copy("d", "d")});
  // This puts "a" behind. Paste All then covers "c" and "d" only, while a selection can still
  // reach "a".
  flow.consume_next();
  flow.set_join_lines(true);
  EXPECT_EQ(flow.paste_all_plan(), PasteAllPlan(paste_all_plan::Text{"cd"}));
  // The ids are given as "d" then "a", yet "a" comes first in the result, its two lines joined to
  // "a b" before "d" follows.
  EXPECT_EQ(flow.paste_selected_plan({"d", "a", "zz"}), PasteAllPlan(paste_all_plan::Text{"a bd"}))
      << "Flow order, behind copies allowed, unknown ids ignored";
  // The Flow holds one "c", but an id asked for twice is pasted twice.
  EXPECT_EQ(flow.paste_selected_plan({"c", "c"}), PasteAllPlan(paste_all_plan::Text{"cc"}));
  // An unknown id chooses nothing, which leaves the same empty list as a Flow where no copy waits.
  EXPECT_EQ(flow.paste_selected_supported({"zz"}), PasteAllSupportKind::Empty);
}

TEST(PastePayloadTest, PayloadOfACopyRemovedAfterItsPasteComesFromItsRecord) {
  Settings settings = roomy_settings();
  settings.remove_after_paste = true;
  FlowEngine flow = flow_on(settings);
  add_all(flow, {text_copy("a", "a"), text_copy("b", "b")});
  flow.consume_next();
  // The copy has left the list, yet its payload can still be asked for by id. The next check is an
  // ASSERT because the line after it dereferences the pointer.
  ASSERT_EQ(flow.entry_by_id("a"), nullptr);
  ASSERT_NE(flow.entry_for_payload("a"), nullptr);
  EXPECT_EQ(flow.entry_for_payload("a")->id, "a");
  // These are pointers, so for a copy still in the list the payload lookup must return that very
  // entry, not a duplicate.
  EXPECT_EQ(flow.entry_for_payload("b"), flow.entry_by_id("b"));
  EXPECT_EQ(flow.entry_for_payload("zz"), nullptr);
}

TEST(PastePayloadTest, FilesAheadAndTextCountsSkipImagesAndCountLinks) {
  FlowEngine flow = flow_on();
  // The image and the link stand before the file, so the search has to pass both. The link and the
  // rich copy make the count of 2; the image and the file add nothing.
  add_all(flow,
          {image_copy("i"), text_copy("l", "example.com"), file_copy("f"), rich_copy("r", "r")});
  ASSERT_NE(flow.first_waiting_file(), nullptr);
  EXPECT_EQ(flow.first_waiting_file()->id, "f");
  EXPECT_EQ(flow.waiting_text_count(), 2u);
}

}  // namespace
}  // namespace tavilune::core
