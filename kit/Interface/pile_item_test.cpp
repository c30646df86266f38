/*
 * Checks the pile's values: what a copy or record says about itself, how decks and rows number and
 * name themselves, and how runs of records are put into words. Most tests walk a table of cases,
 * with copy() and recordItem() making items that differ only in what the case is about. The last
 * test compares the remembering PileItemKinds with direct detection, using a limit small enough to
 * make it forget.
 */
#include "kit/Interface/pile_item.h"

#include <gtest/gtest.h>

#include "kit/Interface/pile_item_kinds.h"
#include "kit/Interface/record_words.h"
#include "kit/Interface/records_pile.h"

namespace tavilune::kit {
namespace {

PileItem copy(std::string id, int64_t number, std::optional<std::string> app = std::nullopt,
              std::optional<std::string> site = std::nullopt) {
  return {std::move(id),  number,         ItemKind::text, "copy " + std::to_string(number),
          std::move(app), std::move(site)};
}

PileItem recordItem(std::string title, RecordState state, std::optional<int64_t> field = {},
                    std::vector<std::string> redo = {}) {
  // The title doubles as the id, and each record shares the entry "e". The application and site
  // are filled in although place() ignores them for a record.
  PileItem item{title, 0, ItemKind::table, title, "App", "site.org"};
  item.record = PileRecord{.entry = "e", .field = field, .state = state, .redo = std::move(redo)};
  return item;
}

TEST(PileItem, TheSourceLineSaysWhereTheCopyCameFrom) {
  struct Case {
    std::optional<std::string> app, site, line, place;
  };
  const Case cases[] = {
      {"Notes", std::nullopt, "copied in Notes", "Notes"},
      {std::nullopt, "example.org", "copied on example.org", "example.org"},
      {"Safari", "example.org", "copied in Safari, on example.org", "example.org"},
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto item = copy("a", 1, c.app, c.site);
    EXPECT_EQ(item.sourceLine(), c.line);
    EXPECT_EQ(item.place(), c.place);
  }
  // Has both an application and a site, so the checks below show that the record wins over them.
  auto record = copy("r", 1, "Numbers", "example.org");
  record.record = PileRecord{.entry = "r", .row = 2, .of = 5, .fieldCount = 3};
  EXPECT_EQ(record.place(), std::nullopt);
  EXPECT_EQ(record.sourceLine(), "Row 2 of 5 \u00b7 3 values");
}

TEST(PileItem, TheSiteOfAPageIsItsHostWithoutALowerCaseWww) {
  struct Case {
    std::optional<std::string> page, site;
  };
  const Case cases[] = {
      {"https://www.example.org/a?b", "example.org"},
      {"https://WWW.example.org/", "WWW.example.org"},
      {"https://wwwexample.org", "wwwexample.org"},
      {"http://user:pw@www.host.net:8080/x", "host.net"},
      {"file:///Users/me/a.txt", std::nullopt},
      {"mailto:a@b.org", std::nullopt},
      {"not an address", std::nullopt},
      {"", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PileItem::siteOfPage(c.page), c.site) << c.page.value_or("-");
}

TEST(PileItem, AFileExtensionIsShownUpToTheLongestInCapitals) {
  struct Case {
    ItemKind kind;
    std::string title;
    std::optional<std::string> extension;
  };
  // The limit below is 4, so "7zip2" with five characters is too long. The dot in "folder.d"
  // belongs to a folder, and a text item has no extension whatever its title.
  const Case cases[] = {
      {ItemKind::file, "/Users/me/plan.docx", "DOCX"},
      {ItemKind::file, "report.final.pdf", "PDF"},
      {ItemKind::file, "archive.7zip2", std::nullopt},
      {ItemKind::file, "Makefile", std::nullopt},
      {ItemKind::file, "folder.d/readme", std::nullopt},
      {ItemKind::text, "plan.docx", std::nullopt},
  };
  for (const auto& c : cases) {
    const PileItem item{"f", 1, c.kind, c.title};
    EXPECT_EQ(item.fileExtension(4), c.extension) << c.title;
  }
}

TEST(PileItem, AWaitingCopyTakesItsKindTitleSiteAndSplitting) {
  const auto link = PileItem::waitingCopy("1", 3, "url", "https://www.example.org/x", "Safari",
                                          "https://www.example.org/", nullptr);
  // The title comes from the preview and the site from the page; splitting is allowed because the
  // kind string is "url".
  EXPECT_EQ(link, (PileItem{"1", 3, ItemKind::link, "https://www.example.org/x", "Safari",
                            "example.org", false, true}));
  const auto image =
      PileItem::waitingCopy("2", 4, "image", "(image)", std::nullopt, std::nullopt, nullptr);
  // The preview "(image)" is replaced by a title that follows from the kind.
  EXPECT_EQ(image.title, "Image");
  EXPECT_FALSE(image.canSplit);
}

TEST(PileDeck, NumbersRangeAndIds) {
  const PileDeck deck{{copy("a", 12), copy("b", 13), copy("c", 14), copy("d", 15)}, "Notes"};
  EXPECT_EQ(deck.first(), 12);
  EXPECT_EQ(deck.last(), 15);
  EXPECT_EQ(deck.count(), 4);
  EXPECT_EQ(deck.range(), "12\u201315");
  EXPECT_EQ(deck.id(), "deck:a");
  const PileDeck empty{{}, "Notes"};
  EXPECT_EQ(empty.id(), "deck:");
  EXPECT_EQ(empty.first(), 0);
  EXPECT_EQ(empty.kind(), ItemKind::text);

  const PileRow deckRow{deck};
  const PileRow firstCopy{deck.items[0]};
  // The deck's id is "deck:a" and the copy's is "a", so both can stand in one list without
  // clashing.
  EXPECT_NE(deckRow.id(), firstCopy.id());
  EXPECT_EQ(deckRow.count(), 4);
  EXPECT_EQ(firstCopy.last(), 12);
  // The content is the same, but the second row remembers the deck it was opened from, and
  // equality includes that.
  EXPECT_NE(firstCopy, (PileRow{deck.items[0], deck}));
  // The row is a temporary; that is fine here, because first() returns a number and not a view.
  EXPECT_EQ(PileRow{PileDeck{}}.first(), 0);
}

TEST(PileItem, ARecordItemOpensOnItsSummaryStandsForItsCopyAndOnlyAFieldStaysPut) {
  struct Case {
    const char* what;
    std::optional<PileRecord> record;
    std::string openedText, flowID;
    bool canBeCarried;
  };
  const std::string field = RecordPlace::id("e", 1);
  const Case cases[] = {
      {"a copy", std::nullopt, "copy 1", "a", true},
      {"a record row with a summary", PileRecord{.entry = "e", .summary = "Ada · ada@example.com"},
       "Ada · ada@example.com", "e", true},
      {"a record row without one", PileRecord{.entry = "e"}, "copy 1", "e", true},
      {"a field of a record", PileRecord{.entry = "e", .field = 1, .summary = "Ada"}, "Ada", "e", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A field gets an id of its own, a record row the id "e" and a plain copy "a". For the field,
    // the expected flowID of "e" can therefore only come from the record's entry.
    PileItem item = copy(c.record && c.record->field ? field : std::string(c.record ? "e" : "a"), 1);
    item.record = c.record;
    EXPECT_EQ(item.openedText(), c.openedText);
    EXPECT_EQ(item.flowID(), c.flowID);
    EXPECT_EQ(item.canBeCarried(), c.canBeCarried);
  }
}

TEST(PileRecord, TheLineOfARecordRowAndOfAField) {
  struct Case {
    PileRecord record;
    std::string line;
  };
  // `field` counts from 0 but is shown from 1, so 2 reads "field 3 of 3". The row part is dropped
  // when `of` is 1 or 0. An empty tail still brings its separator, while an unset one brings
  // nothing.
  const Case cases[] = {
      {{.entry = "e", .row = 2, .of = 5, .fieldCount = 1}, "Row 2 of 5 \u00b7 1 value"},
      {{.entry = "e", .row = 1, .of = 1, .fieldCount = 4}, "4 values"},
      {{.entry = "e", .field = 0, .row = 3, .of = 9, .fieldCount = 4, .tail = "Name"},
       "Name \u00b7 field 1 of 4 \u00b7 row 3 of 9"},
      {{.entry = "e", .field = 2, .row = 1, .of = 1, .fieldCount = 3, .tail = ""},
       " \u00b7 field 3 of 3"},
      {{.entry = "e", .field = 1, .row = 1, .of = 0, .fieldCount = 2}, "field 2 of 2"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.record.line(), c.line);
}

TEST(RecordWords, FarWordsWhatHiddenItemsHoldOfARun) {
  using S = RecordState;
  const auto a = recordItem("A", S::waiting), b = recordItem("B", S::waiting),
             c = recordItem("C", S::current), d = recordItem("D", S::waiting);
  const auto field = recordItem("f", S::current, 0);
  const auto plain = copy("p", 9);
  struct Case {
    std::vector<PileItem> items;
    std::optional<std::string> words;
  };
  const std::string dot = " \u00b7 ";
  // With the limit of 3, four records list A, B and C and end in an ellipsis, while exactly three
  // have none. Records on their own carry no number; it appears once fields stand beside them, as
  // in "2 more fields" and "3 records". A redo list takes the place of the titles and is cut at
  // three as well, though its count stays whole: "4 to redo: W, X, Y…". Plain copies alone give no
  // words.
  const Case cases[] = {
      {{}, std::nullopt},
      {{plain}, std::nullopt},
      {{a, b, c, d}, "records" + dot + "A" + dot + "B" + dot + "C\u2026"},
      {{a, b, c}, "records" + dot + "A" + dot + "B" + dot + "C"},
      {{a}, "record" + dot + "A"},
      {{field, field, a, b, c, plain},
       "2 more fields" + dot + "3 records" + dot + "A" + dot + "B" + dot + "C" + dot + "1 copy"},
      // The redo list is the first record-bearing item's.
      {{recordItem("f", S::current, 0, {"X", "Y"}), a, b, c, d},
       "1 more field" + dot + "4 records" + dot + "2 to redo: X, Y"},
      {{recordItem("A", S::waiting, {}, {"W", "X", "Y", "Z"}), b},
       "records" + dot + "4 to redo: W, X, Y\u2026"},
      {{recordItem("A", S::done), recordItem("B", S::done), recordItem("C", S::done)}, "sent"},
      {{recordItem("A", S::done), recordItem("B", S::done), recordItem("C", S::done), plain},
       "3 sent" + dot + "1 copy"},
      {{recordItem("A", S::toRedo), recordItem("B", S::skipped), recordItem("C", S::skipped)},
       "1 to redo" + dot + "2 skipped"},
  };
  // All the cases share the limit of 3, which bounds the titles and redo names shown but not the
  // counts.
  for (const auto& c : cases) EXPECT_EQ(RecordWords::far(c.items, 3), c.words);
}

TEST(RecordsPile, OnlyASingleCopyThatIsAFieldCounts) {
  const auto field = recordItem("f", RecordState::current, 1);
  const auto row = recordItem("r", RecordState::waiting);
  EXPECT_FALSE(RecordsPile::holdsAField({}));
  EXPECT_FALSE(RecordsPile::holdsAField(std::vector<PileRow>{PileRow{row}, PileRow{copy("a", 1)}}));
  // The field sits inside a deck here, and only rows that are a single copy are looked at.
  EXPECT_FALSE(RecordsPile::holdsAField(std::vector<PileRow>{PileRow{PileDeck{{field}, "x"}}}));
  EXPECT_TRUE(RecordsPile::holdsAField(std::vector<PileRow>{PileRow{row}, PileRow{field}}));
}

}  // namespace
}  // namespace tavilune::kit

namespace tavilune::kit {
namespace {

TEST(PileItemKinds, RemembersKindsAndTitlesAndGivesWhatDetectionGives) {
  // With room for two, the third copy is found again, the fourth clears the map, the fifth has to
  // be detected anew and the sixth clears it once more. Results must be the same on each of these
  // paths.
  PileItemKinds kinds(nullptr, 2);
  // The same preview comes with "url" and with "file", so a key made of the preview alone would
  // mix up their kinds.
  const std::pair<std::string, std::string> copies[] = {
      {"url", "someone@example.org"}, {"text", "()"}, {"url", "someone@example.org"},
      {"file", "someone@example.org"}, {"text", "()"}, {"text", "plain words"}};
  int64_t number = 1;
  for (const auto& [core, preview] : copies) {
    EXPECT_EQ(kinds.waitingCopy("i", number, core, preview, "App", "https://www.example.org"),
              PileItem::waitingCopy("i", number, core, preview, "App", "https://www.example.org",
                                    nullptr))
        << core << " " << preview;
    // The number changes on each round, which would show up if a whole item were remembered
    // instead of its kind and title.
    ++number;
  }
}

}  // namespace
}  // namespace tavilune::kit
