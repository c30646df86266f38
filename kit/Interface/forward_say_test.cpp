// Fill Forward's words: the chooser's title and sentences, each stop's
// three texts with their chords, and the bar's content in each situation.
#include "kit/Interface/forward_say.h"

#include <gtest/gtest.h>

namespace tavilune::kit {
namespace forward_say_test {
namespace {

using Cell = ForwardChooser::Cell;
using How = ForwardChooser::How;
using Record = ForwardChooser::Record;
using ReasonRun = NotifContent::Run;

// Takes one situation, wraps it in a `ForwardSay` and reads its content, so the tests reach the
// file-local builders by the same path as any caller.
template <class Situation>
NotifContent contentOf(Situation situation) {
  return ForwardSay{std::move(situation)}.content();
}

// Builds a chooser of `n` cells that differ only in their number, since the words depend on how
// many there are and not on what they hold. An `n` of 0 gives an empty chooser. The per-row number
// matters only to the grid cases.
ForwardChooser chooser(int64_t n, FillDirection direction, ForwardTarget target,
                       int64_t perRow = 3, std::optional<Record> record = std::nullopt) {
  std::vector<Cell> cells;
  for (int64_t i = 1; i <= n; ++i) cells.push_back({i, "c"});
  return ForwardChooser::make(std::move(cells), direction, perRow, 0, target, record);
}

// Walks every branch of the title and the sentences. The second record is aimed at a sheet, which
// pins that a record wins over its target. The last three grids all ask for 4 per row but hold 7,
// 3 and 1 items, so their titles must say 4, 3 and 1.
TEST(ForwardSay, TitlesAndSentences) {
  struct Case {
    ForwardChooser chooser;
    std::string title;
    std::string sentence;
    std::vector<std::string> shorter;
  };
  // The half that the full sheet sentences share. The shorter forms are worded differently and are
  // written out in each case.
  const std::string inSheet = "In a sheet it is one paste: ";
  const Case cases[] = {
      {chooser(1, FillDirection::across, ForwardTarget::fields, 3, Record{3, 12}),
       "Fill forward: row 3 of 12, 1 field",
       "Tab between its fields, from the field the cursor is in. Never Return, never Save.",
       {"Tab between its fields. Never Return, never Save.", "Tab between its fields."}},
      {chooser(4, FillDirection::across, ForwardTarget::sheet, 3, Record{1, 2}),
       "Fill forward: row 1 of 2, 4 fields",
       "Tab between its fields, from the field the cursor is in. Never Return, never Save.",
       {"Tab between its fields. Never Return, never Save.", "Tab between its fields."}},
      {chooser(5, FillDirection::grid, ForwardTarget::fields), "Grid needs a spreadsheet",
       "Elsewhere Tavilune only presses Tab, which follows the form's own order. Choose Across.",
       {"Elsewhere Tavilune only presses Tab. Choose Across.", "Choose Across."}},
      {chooser(5, FillDirection::down, ForwardTarget::fields), "Down needs a spreadsheet",
       "Elsewhere Tavilune only presses Tab, which follows the form's own order. Choose Across.",
       {"Elsewhere Tavilune only presses Tab. Choose Across.", "Choose Across."}},
      {chooser(1, FillDirection::across, ForwardTarget::fields), "Fill forward: 1 item, across",
       "Tab between them, from the field the cursor is in. Never Return.",
       {"Tab between them. Never Return.", "Tab between them."}},
      {chooser(8, FillDirection::across, ForwardTarget::sheet), "Fill forward: 8 items, across",
       inSheet + "a tab between cells.",
       {"One paste in a sheet: a tab between cells.", "One paste in a sheet."}},
      {chooser(5, FillDirection::down, ForwardTarget::sheet), "Fill forward: 5 items, down",
       inSheet + "a new line per cell.",
       {"One paste in a sheet: a new line per cell.", "One paste in a sheet."}},
      {chooser(7, FillDirection::grid, ForwardTarget::sheet, 4), "Fill forward: 7 items, 4 per row",
       inSheet + "a tab between cells, a new line per row.",
       {"One paste in a sheet: tabs, and a new line per row.", "One paste in a sheet."}},
      {chooser(3, FillDirection::grid, ForwardTarget::sheet, 4), "Fill forward: 3 items, 3 per row",
       inSheet + "a tab between cells, a new line per row.",
       {"One paste in a sheet: tabs, and a new line per row.", "One paste in a sheet."}},
      {chooser(1, FillDirection::grid, ForwardTarget::sheet, 4), "Fill forward: 1 item, 1 per row",
       inSheet + "a tab between cells, a new line per row.",
       {"One paste in a sheet: tabs, and a new line per row.", "One paste in a sheet."}},
  };
  // The title is added to the later messages because it tells the cases apart when a sentence
  // fails.
  for (const auto& c : cases) {
    EXPECT_EQ(ForwardSay::title(c.chooser), c.title);
    EXPECT_EQ(ForwardSay::sentence(c.chooser), c.sentence) << c.title;
    EXPECT_EQ(ForwardSay::shorter(c.chooser), c.shorter) << c.title;
  }
}

// The expected texts are written out by stop and not taken from the table in the code. That table
// is indexed by the enum's value, so two rows in the wrong order would compile and show up only
// here.
TEST(ForwardSay, EveryStopsThreeTexts) {
  struct Case {
    ForwardStop stop;
    std::string words;
    std::string shortWords;
  };
  // Both endings begin with a space for different reasons: the first has it in the constant
  // itself, the second gets it from `shortWords`. The password stop takes the first ending but not
  // the second.
  const std::string click = " Click in the next field: ⌘V goes on from there.";
  const std::string thenV = " Click a field, then ⌘V.";
  const Case cases[] = {
      {ForwardStop::person, "You took the keyboard back. ⌘V goes on from where you are.",
       "You took the keyboard back. ⌘V goes on."},
      {ForwardStop::frontChanged, "Another app came in front." + click,
       "Another app came up." + thenV},
      {ForwardStop::windowChanged, "A dialog took the keyboard." + click,
       "A dialog came up." + thenV},
      {ForwardStop::notAField, "The cursor is not in a text field." + click,
       "Not a text field." + thenV},
      {ForwardStop::secureField, "The next field is a password field: it is yours." + click,
       "A password field is yours. ⌘V after it."},
      {ForwardStop::tabDidNotMove, "Tab did not move the cursor." + click,
       "Tab did not move on." + thenV},
      {ForwardStop::keyHeld, "A modifier key was held down." + click,
       "A key was held down." + thenV},
      {ForwardStop::tabNotSent, "Tavilune could not press Tab." + click,
       "Tab was not sent." + thenV},
      {ForwardStop::permission,
       "Tavilune lost Accessibility access. The rest still waits in the Flow.",
       "Accessibility is off. The rest still waits."},
      {ForwardStop::flowOff, "Flow was turned off. The rest still waits in the Flow.",
       "Flow was turned off. The rest still waits."},
      {ForwardStop::copyBeingRead, "Your last copy was still being read. ⌘V goes on from here.",
       "A copy was being read. Press ⌘V again."},
      {ForwardStop::clipboardChanged, "The clipboard changed meanwhile. ⌘V goes on from here.",
       "The clipboard changed. Press ⌘V again."},
      {ForwardStop::pasteNotSent, "A paste could not be sent. ⌘V goes on from here.",
       "A paste was not sent. Press ⌘V again."},
      {ForwardStop::flowChanged, "The Flow changed meanwhile. ⌘V goes on from here.",
       "The Flow changed. Press ⌘V again."},
  };
  // A stop added to `allForwardStops` without a case fails here, and the assertion ends the test
  // before the loop can pass on an incomplete table.
  ASSERT_EQ(std::size(cases), allForwardStops.size());
  for (const auto& c : cases) {
    // Names the stop in each failure inside the loop, as the three checks look alike from one stop
    // to the next.
    SCOPED_TRACE(rawValue(c.stop));
    EXPECT_EQ(ForwardSay::words(c.stop), c.words);
    EXPECT_EQ(ForwardSay::shortWords(c.stop), c.shortWords);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // short words begin with the cause and a space. It is also how the third text gets checked
    // without a column of its own.
    EXPECT_EQ(c.shortWords.rfind(ForwardSay::cause(c.stop) + " ", 0), 0u);
  }
  // The chord is a run of its own, and stops that name none have none.
  const auto runs = contentOf(ForwardSay::Stopped{0, 3, ForwardStop::person}).reason;
  // The neighbours keep their spaces, so the runs joined together give back the whole sentence
  // with nothing lost around the chord.
  EXPECT_EQ(runs, (std::vector<ReasonRun>{{"You took the keyboard back. ", false},
                                    {"⌘V", true},
                                    {" goes on from where you are.", false}}));
  // These are the two stops whose full words hold no ⌘V. Their reason must be one plain run, with
  // no empty run before or after it.
  for (const auto stop : {ForwardStop::permission, ForwardStop::flowOff}) {
    const auto content = contentOf(ForwardSay::Stopped{1, 3, stop});
    EXPECT_EQ(content.reason, (std::vector<ReasonRun>{{ForwardSay::words(stop), false}}));
  }
}

// Covers the two ways to lose the Fill button, a direction that needs a sheet and an empty
// chooser, and then one that can be filled.
TEST(ForwardSay, ChoosingContent) {
  // Four cells are present, so the missing button can come only from the grid being aimed at
  // fields.
  const auto grid = contentOf(ForwardSay::Choosing{chooser(4, FillDirection::grid,
                                                            ForwardTarget::fields)});
  EXPECT_EQ(grid.sign, NotifContent::Sign::notKept);
  EXPECT_EQ(grid.primary, "Grid needs a spreadsheet");
  EXPECT_EQ(grid.button, std::nullopt);
  EXPECT_FALSE(grid.buttonTakesTheYesKey);

  // Down into a sheet is allowed, so here the missing button comes from the count of 0 alone. The
  // sign stays forward, which tells this case from the one above.
  const auto empty = contentOf(ForwardSay::Choosing{chooser(0, FillDirection::down,
                                                             ForwardTarget::sheet)});
  EXPECT_EQ(empty.sign, NotifContent::Sign::forward);
  EXPECT_EQ(empty.button, std::nullopt);
  EXPECT_FALSE(empty.buttonTakesTheYesKey);

  const auto across = chooser(3, FillDirection::across, ForwardTarget::fields);
  // Compared as a whole, so fields not set here, such as the key, the count and the progress, must
  // keep their defaults too.
  NotifContent expected;
  expected.sign = NotifContent::Sign::forward;
  expected.primary = "Fill forward: 3 items, across";
  expected.reason = {{"Tab between them, from the field the cursor is in. Never Return.", false}};
  expected.reasonIfTooWide = {{"Tab between them. Never Return.", false}};
  expected.reasonIfStillTooWide = {{"Tab between them.", false}};
  expected.button = "Fill";
  expected.buttonTakesTheYesKey = true;
  EXPECT_EQ(contentOf(ForwardSay::Choosing{across}), expected);
}

// The count shows the copy about to be pasted, while the progress shows those already done: copy 1
// of 4 reads "1 of 4" at progress 0.
TEST(ForwardSay, FillingContent) {
  NotifContent expected;
  expected.key = NotifContent::Key::pressed;
  expected.primary = "Filling forward";
  expected.reason = {{"Any key or click stops before the next paste.", false}};
  expected.count = NotifContent::Count{"1", " of 4"};
  expected.progress = 0.0;
  expected.button = "Stop";
  expected.buttonKey = "esc";
  EXPECT_EQ(contentOf(ForwardSay::Filling{1, 4}), expected);
  // Two copies are done before the third, and 2 / 4 is exactly 0.5 in a double, so plain equality
  // is enough.
  EXPECT_EQ(contentOf(ForwardSay::Filling{3, 4}).progress, 0.5);
  // A total of 0 has to give 0 rather than a division by zero.
  EXPECT_EQ(contentOf(ForwardSay::Filling{3, 0}).progress, 0.0);
}

// The cases follow the field order of `Filled`: count, how, waiting, passed over, row. They take
// each remainder in the singular and the plural.
TEST(ForwardSay, FilledContent) {
  struct Case {
    ForwardSay::Filled filled;
    std::string primary;
    std::string reason;
  };
  // Two cases have both remainders, 5 waiting with 2 passed over and 3 with 1, and only the
  // passed-over number may appear. The last has 7 and 2 as well, but its row replaces the whole
  // reason, so neither is named.
  const Case cases[] = {
      {{0, How::tabBetween, 0, 0, std::nullopt}, "0 filled forward",
       "Tab was pressed between them. Never Return."},
      {{1, How::tabBetween, 1, 0, std::nullopt}, "1 filled forward",
       "Tab was pressed between them. Never Return. 1 copy still waits."},
      {{5, How::onePaste, 5, 2, std::nullopt}, "5 filled forward",
       "In one paste. 2 files or pictures still wait."},
      {{5, How::onePaste, 3, 1, std::nullopt}, "5 filled forward",
       "In one paste. 1 file or picture still waits."},
      {{2, How::onePaste, 4, 0, std::nullopt}, "2 filled forward",
       "In one paste. 4 copies still wait."},
      {{3, How::tabBetween, 7, 2, Record{3, 12}}, "3 filled forward",
       "Row 3 of 12 is in. Saving the form is yours: Tavilune never presses Save."},
  };
  // The whole content is compared, so a finished fill must also have no key, count or button.
  // Progress is 1 even when 0 were filled.
  for (const auto& c : cases) {
    NotifContent expected;
    expected.sign = NotifContent::Sign::done;
    expected.primary = c.primary;
    expected.reason = {{c.reason, false}};
    expected.progress = 1.0;
    EXPECT_EQ(ForwardSay{c.filled}.content(), expected) << c.reason;
  }
}

// Checks a stop with no next copy, one with a next copy in its place, and one whose next copy has
// no total.
TEST(ForwardSay, StoppedContent) {
  // The fields left out take their defaults, so there is no next copy. The bar then shows the
  // not-kept sign and has no key, count or progress.
  const auto none = contentOf(ForwardSay::Stopped{0, 5, ForwardStop::permission});
  EXPECT_EQ(none.primary, "The fill stopped before the first paste");
  EXPECT_EQ(none.sign, NotifContent::Sign::notKept);
  EXPECT_EQ(none.key, std::nullopt);
  EXPECT_EQ(none.count, std::nullopt);
  EXPECT_EQ(none.progress, std::nullopt);

  // The numbers are all different, 2 of 5 for the run and 4 of 9 for the next copy, so mixing up
  // the two pairs would show in the title or the count.
  const NotifItem next{"e9", ItemKind::link, "example.org"};
  NotifContent expected;
  expected.key = NotifContent::Key::armed;
  expected.kind = ItemKind::link;
  expected.itemID = "e9";
  expected.primary = "The fill stopped after 2 of 5";
  // Goes through `words` because another test pins that wording. The shorter forms are written
  // out, which fixes which text goes into which width.
  expected.reason = NotifContent::runs(ForwardSay::words(ForwardStop::tabDidNotMove));
  expected.reasonIfTooWide = NotifContent::runs("Tab did not move on. Click a field, then ⌘V.");
  expected.reasonIfStillTooWide = {{"Tab did not move on.", false}};
  expected.count = NotifContent::Count{"4", " of 9"};
  // The code divides 3 by 9. Under IEEE rounding that gives the same double as 1 / 3, so exact
  // comparison holds.
  expected.progress = 1.0 / 3.0;
  EXPECT_EQ(contentOf(ForwardSay::Stopped{2, 5, ForwardStop::tabDidNotMove, next, 4, 9}),
            expected);
  // A next copy with no total to place it in shows the not-kept sign.
  EXPECT_EQ(contentOf(ForwardSay::Stopped{2, 5, ForwardStop::person, next, 0, 0}).sign,
            NotifContent::Sign::notKept);
}

// The button words are checked here as the constants themselves, while the content tests check the
// copies placed in the bar.
TEST(ForwardSay, RefusalsAndButtonWords) {
  EXPECT_EQ(ForwardSay::fill, "Fill");
  EXPECT_EQ(ForwardSay::stop, "Stop");
  EXPECT_EQ(ForwardSay::needsAccessibility(),
            (NotifNotice{"Fill Forward needs Accessibility",
                         "Without it Tavilune can send no paste and no Tab. Allow it in System "
                         "Settings.",
                         std::nullopt}));
  EXPECT_EQ(ForwardSay::nothingToFill().title, "Nothing to fill forward");
  EXPECT_EQ(ForwardSay::nothingToFill().message,
            "Only files and pictures wait. ⌘V pastes them one by one.");
}

}  // namespace
}  // namespace forward_say_test
}  // namespace tavilune::kit
