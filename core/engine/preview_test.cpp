/*
 * Checks how a copy is named and shown, from cutting a text to the preview a checked copy carries.
 * Small helpers build representations from literal bytes and wrap them into entries, which the
 * table-driven tests pass to kind_of and preview_of. One test goes through
 * TaviluneEngine::check_copy instead and compares the stored preview with one computed again.
 */
#include "core/engine/preview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/engine/kind_names.h"
#include "core/engine/tavilune_engine.h"

namespace tavilune::core {
namespace {

std::string repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

Representation make_rep(std::string_view type, std::string_view bytes) {
  const auto* first = reinterpret_cast<const std::uint8_t*>(bytes.data());
  return Representation::make(std::string(type), std::span(first, bytes.size()));
}

// Entries made here differ only in their representations, so nothing else can explain a different
// kind or preview.
ClipboardEntry copy_of(std::vector<Representation> reps) {
  return ClipboardEntry::with_id("c", 1, std::move(reps));
}

// The ellipsis comes on top of the limit: 81 letters give 80 and the ellipsis. Counting bytes
// would cut the two-byte letters after 40 and the four-byte characters after 20.
TEST(TruncatePreview, CutsAfterEightyCharactersCountingScalarValues) {
  struct Case {
    const char* name;
    std::string text;
    std::string expected;
  } cases[] = {
      {"empty", "", ""},
      {"eighty ascii stays whole", repeat("a", 80), repeat("a", 80)},
      {"eighty-one ascii", repeat("a", 81), repeat("a", 80) + "\u2026"},
      {"two-byte letters count once", repeat("\u00e9", 100) + repeat("x", 300),
       repeat("\u00e9", 80) + "\u2026"},
      {"four-byte characters count once", repeat("\U0001F600", 81),
       repeat("\U0001F600", 80) + "\u2026"},
      {"mixed widths at the cut", repeat("a", 79) + "\u4e2d\u00e9",
       repeat("a", 79) + "\u4e2d\u2026"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(truncate_preview(c.text), c.expected);
  }
}

TEST(KindName, NamesEveryKindNumberAndSharesTheSensitiveName) {
  // The index is the kind number, so the order matters and the loop's last value, 8, must stay the
  // last index.
  const char* expected[] = {"text",  "richtext",  "url",       "file",     "image",
                            "other", "sensitive", "sensitive", "sensitive"};
  for (std::uint8_t kind = 0; kind <= 8; ++kind) {
    // Streamed as a std::uint8_t, the number would print as a control character.
    SCOPED_TRACE(static_cast<int>(kind));
    EXPECT_EQ(kind_name(kind), expected[kind]);
  }
}

// A character takes at most four bytes, so 324 bytes of valid text hold at least 81 characters,
// enough to fill the preview and show that more follows. In the case of "a" and two-byte letters,
// byte 324 is the first half of a letter, far behind the cut.
TEST(PreviewOf, ShowsFileNamesTextOnOneLineOrTheKind) {
  const std::string utf8 = "public.utf8-plain-text";
  const std::string file = "public.file-url";
  struct Case {
    const char* name;
    std::vector<Representation> reps;
    std::string kind;
    std::string preview;
  } cases[] = {
      {"empty plain text is blank", {make_rep(utf8, "")}, "blank", ""},
      {"line breaks and tabs become spaces", {make_rep(utf8, "a\r\nb\tc")}, "text", "a  b c"},
      {"a long text cut at eighty",
       {make_rep(utf8, repeat("z", 81))},
       "text",
       repeat("z", 80) + "\u2026"},
      {"only the first 324 bytes are read, and always show the ellipsis",
       {make_rep(utf8, repeat("ab", 162) + "x")},
       "text",
       repeat("ab", 40) + "\u2026"},
      {"a character cut at byte 324 is dropped by the cut",
       {make_rep(utf8, "a" + repeat("\u00e9", 200))},
       "text",
       "a" + repeat("\u00e9", 79) + "\u2026"},
      {"invalid bytes read as replacement characters",
       {make_rep(utf8, "ok\xff\xfe")},
       "text",
       "ok\ufffd\ufffd"},
      {"names of the files, a trailing slash naming none",
       {make_rep(file, "file:///tmp/a.pdf"), make_rep(file, "file:///tmp/dir/"),
        make_rep(file, "file:///tmp/b.png")},
       "file",
       "a.pdf (+1)"},
      {"a file reference takes its name from the path in the text",
       {make_rep(file, "file:///.file/id=6571367.1234"),
        make_rep(utf8, "/Users/me/Report 1.txt\n")},
       "file",
       "Report 1.txt"},
      {"a file reference without a text names nothing",
       {make_rep(file, "file:///.file/id=6571367.1234")},
       "file",
       "(file)"},
      {"trailing NULs of a file URL are not part of the name",
       {make_rep(file, std::string("file:///x/notes.md\0\0", 20))},
       "file",
       "notes.md"},
      {"an image without text", {make_rep("public.png", "\x89PNG")}, "image", "(image)"},
      {"no representations", {}, "other", "(other)"},
      {"a concealed copy",
       {make_rep("org.nspasteboard.ConcealedType", ""), make_rep(utf8, "pw")},
       "sensitive",
       "pw"},
  };
  // Not const, because the representations are moved out of the case; its kind and preview are
  // still read afterwards.
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ClipboardEntry entry = copy_of(std::move(c.reps));
    // Neither answer follows from the other: the concealed copy is "sensitive" yet its preview is
    // "pw".
    EXPECT_EQ(kind_of(entry), c.kind);
    EXPECT_EQ(preview_of(entry), c.preview);
  }
}

// A copy checked where it was read carries its preview made once; it is the
// preview the copy would get afresh, and a change of its representations
// forgets it.
TEST(PreviewOf, ACheckedCopyCarriesThePreviewItWouldGetAfresh) {
  const std::vector<std::vector<Representation>> copies = {
      {make_rep("public.utf8-plain-text", "line one\nline two")},
      {make_rep("public.file-url", "file:///tmp/a.txt"), make_rep("public.utf8-plain-text", "/tmp/a.txt")},
      {make_rep("public.png", "\x89PNG")},
      {make_rep("public.rtf", "{\\rtf1 x}"), make_rep("public.utf16-plain-text", std::string("x\0", 2))},
  };
  for (const auto& reps : copies) {
    SCOPED_TRACE(reps.front().type_identifier);
    const CheckedCopy checked = TaviluneEngine::check_copy(reps);
    ClipboardEntry fresh = checked.stamped("c", 1, std::nullopt);
    // Stops the test here, since reading an empty optional below would be undefined.
    ASSERT_TRUE(fresh.known_preview.has_value());
    const std::string kept = *fresh.known_preview;
    // Cleared so that preview_of has to work from the representations; otherwise the kept preview
    // could be compared with itself.
    fresh.known_preview.reset();
    EXPECT_EQ(kept, preview_of(fresh));

    ClipboardEntry changed = checked.stamped("c", 1, std::nullopt);
    changed.representations = {make_rep("public.utf8-plain-text", "another text")};
    changed.recompute_size();
    // For the first copy, the carried preview "line one line two" would be stale here.
    EXPECT_EQ(preview_of(changed), "another text");
  }
}

TEST(PreviewOf, ABlankTextCarryingARecordShowsItsKind) {
  ClipboardEntry entry = copy_of({make_rep("public.utf8-plain-text", "")});
  // With a record, the empty text counts as "text"; the same text without one is "blank" in the
  // table above.
  entry.record = RecordData{.table = "t", .row = 1, .of = 1, .names = {}, .fields = {""}};
  EXPECT_EQ(kind_of(entry), "text");
}

}  // namespace
}  // namespace tavilune::core
