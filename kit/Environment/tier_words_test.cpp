// The tier's wording of the bar, the open pile, the menu-bar help and the
// refusal notices, on value types shaped like the bar's own.
#include "kit/Environment/tier_words.h"

#include <gtest/gtest.h>

namespace tavilune::kit {
namespace {

// Checks the tier's wording on small local types that meet the concepts TierWords is templated on,
// so its templates are instantiated without the bar's own types. The tests build a TierWords from
// a tier and, where it matters, a chord and a handed id, pass in a value and compare what comes
// back. Where whole contents or notices are compared, their defaulted equality also proves that
// the fields the tier should not touch stayed as they were.
struct Content {
  // The concept does not ask for pressed; it stands for a key state that notif must pass through
  // unchanged.
  enum class Key { armed, ready, hollow, pressed };
  struct Run {
    std::string text;
    // Defaults to false, so a run written as {"text"} in the expectations is a plain one.
    bool isChord = false;
    friend bool operator==(const Run&, const Run&) = default;
  };
  std::optional<Key> key{};
  std::optional<int> leadingKind{};
  std::optional<int> kind{};
  std::optional<std::string> itemID{};
  std::string primary{};
  std::vector<Run> reason{};
  // Not named by the concept; it is here so that equality shows that notif carries unknown fields
  // along.
  std::vector<Run> reasonIfTooWide{};
  std::optional<std::string> button{};
  std::optional<std::string> buttonKey{};
  friend bool operator==(const Content&, const Content&) = default;
};
using Run = Content::Run;
using Key = Content::Key;
using Runs = std::vector<Run>;

// Its help spells out the filled state, which reveals whether menuBarHelp went through menuBarKey
// first: a filled key in copyNext must answer "hollow".
struct MenuBarKey {
  bool filled = false;
  std::optional<int64_t> count;
  std::string help(const std::optional<std::string>& chord) const {
    return std::string("own help, ") + (filled ? "filled" : "hollow") + ", " + chord.value_or("-");
  }
};

struct Notice {
  std::string title;
  std::string message;
  std::optional<std::string> shorter;
  friend bool operator==(const Notice&, const Notice&) = default;
};

const Run cmdV{"⌘V", true};

// Only copyNext looks at the handed id: "a" equals it and is on the clipboard, while "b" or no id
// at all still has to be put there.
TEST(TierWordsTest, NextCommandCopiesOrPastesAndItsReasonFollowsTheHandedCopy) {
  TierWords words{.tier = Tier::copyNext, .nextChord = " ⌃⌥N \n", .handedID = "a"};
  EXPECT_EQ(words.nextCommand(), "Copy Next");
  // The space in front and the space and newline behind are trimmed off.
  EXPECT_EQ(words.nextKeyText(), "⌃⌥N");
  EXPECT_EQ(words.reason<Content::Run>("a"), (Runs{{"On the clipboard. "}, cmdV, {" pastes it."}}));
  EXPECT_EQ(words.reason<Content::Run>("b"), (Runs{{"Next puts it on the clipboard."}}));
  EXPECT_EQ(words.reason<Content::Run>(std::nullopt), (Runs{{"Next puts it on the clipboard."}}));
  // A chord of blanks alone counts as no chord, not as an empty text.
  words.nextChord = " \n ";
  EXPECT_EQ(words.nextKeyText(), std::nullopt);

  words.tier = Tier::nextPastes;
  EXPECT_EQ(words.nextCommand(), "Paste Next");
  EXPECT_EQ(words.reason<Content::Run>("a"), (Runs{{"Next pastes it."}}));
  words.tier = Tier::commandV;
  EXPECT_EQ(words.nextCommand(), "Paste Next");
  EXPECT_TRUE(words.reason<Content::Run>("a").empty());
}

TEST(TierWordsTest, BarOutsideCommandVOffersNextInsteadOfTheKey) {
  // It has no reason of its own, so notif must supply the tier's. Its id "a" is also the handed id
  // used below, which selects the "On the clipboard" wording.
  Content armed{.key = Key::armed,
                .kind = 3,
                .itemID = "a",
                .primary = "Ada",
                .reasonIfTooWide = {{"short"}}};
  Content withReason = armed;
  withReason.reason = {{"Kept reason"}};
  Content blankCell = armed;
  // Both the texts and the chord flags must match what notif looks for, run by run; otherwise it
  // would keep these runs like any other reason.
  blankCell.reason = {{"A blank cell: "}, cmdV, {" pastes nothing and moves on."}};
  const Content ready{.key = Key::ready, .primary = "p"};
  const Content pressed{.key = Key::pressed, .primary = "p", .reason = {{"r"}}};

  // Builds the expected result for an armed content. The kind moves to leadingKind before it is
  // cleared, so 3 ends up in front and the key disappears.
  auto nextButton = [](Content c, Runs reason, std::optional<std::string> key) {
    c.reason = std::move(reason);
    c.button = "Next";
    c.buttonKey = std::move(key);
    c.leadingKind = c.kind;
    c.kind = std::nullopt;
    c.key = std::nullopt;
    return c;
  };
  struct Case {
    const char* name;
    Tier::Value tier;
    Content content;
    // The commandV row passes 2 here to show that this tier returns the content before the
    // all-pasted wording is applied.
    std::optional<int64_t> allPasted;
    Content expected;
  } cases[] = {
      {"commandV leaves everything", Tier::commandV, armed, 2, armed},
      {"ready becomes hollow", Tier::copyNext, ready, std::nullopt,
       Content{.key = Key::hollow, .primary = "p"}},
      {"pressed stays", Tier::nextPastes, pressed, std::nullopt, pressed},
      {"armed gains the Next button and the tier's reason", Tier::copyNext, armed, std::nullopt,
       nextButton(armed, {{"On the clipboard. "}, cmdV, {" pastes it."}}, "⌃N")},
      {"armed keeps its own reason", Tier::nextPastes, withReason, std::nullopt,
       nextButton(withReason, {{"Kept reason"}}, "⌃N")},
      {"blank cell reason is reworded", Tier::nextPastes, blankCell, std::nullopt,
       nextButton(blankCell, {{"A blank cell: nothing to paste. Next moves on."}}, "⌃N")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TierWords words{.tier = c.tier, .nextChord = "⌃N", .handedID = "a"};
    EXPECT_EQ(words.notif(c.content, c.allPasted), c.expected);
  }
}

// The primary text changes only in copyNext, with a singular form for 1, but the reason is
// replaced in both tiers because ⌘V stays the Mac's in each.
TEST(TierWordsTest, AllPastedSaysHandedOverWhereNextOnlyCopies) {
  const Content done{.primary = "All 3 pasted", .reason = {{"x"}}};
  struct Case {
    Tier::Value tier;
    int64_t count;
    std::string primary;
  } cases[] = {{Tier::copyNext, 1, "1 copy handed over"},
               {Tier::copyNext, 3, "All 3 handed over"},
               {Tier::nextPastes, 3, "All 3 pasted"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.primary);
    const auto content = TierWords{.tier = c.tier}.notif(done, c.count);
    EXPECT_EQ(content.primary, c.primary);
    EXPECT_EQ(content.reason, (Runs{cmdV, {" is the Mac's."}}));
  }
}

// openZone drops a "Next" button if it has a key or if the tier is not commandV, so only the
// keyless one in commandV remains.
TEST(TierWordsTest, OpenZoneKeepsAKeylessNextButtonOnlyWhereCommandVPastes) {
  const Content keyless{.primary = "p", .button = "Next"};
  Content keyed = keyless;
  keyed.buttonKey = "⌃N";
  const Content other{.primary = "p", .button = "Yes", .buttonKey = "⌃Y"};
  const TierWords commandV{.tier = Tier::commandV};
  const TierWords nextPastes{.tier = Tier::nextPastes};
  EXPECT_EQ(commandV.openZone(keyless).button, "Next");
  EXPECT_EQ(commandV.openZone(keyed).button, std::nullopt);
  EXPECT_EQ(commandV.openZone(keyed).buttonKey, std::nullopt);
  EXPECT_EQ(nextPastes.openZone(keyless).button, std::nullopt);
  // The label decides: "Yes" is not "Next", so it keeps its button and key in a tier that would
  // drop "Next".
  EXPECT_EQ(nextPastes.openZone(other), other);
  // Starts without a button. openZone applies notif first, which adds "Next" for the armed key,
  // and then has to take it away again.
  const Content armed{.key = Key::armed, .itemID = "a", .primary = "p"};
  EXPECT_EQ(nextPastes.openZone(armed).button, std::nullopt);
}

// The tier's own help needs a count of at least 1, so both 0 and no count fall back to the key's
// help. A blank chord leaves out the parentheses after "Next".
TEST(TierWordsTest, MenuBarKeyFillsAndHelpSpeaksOfCommandVOnlyInItsTier) {
  struct Case {
    const char* name;
    Tier::Value tier;
    MenuBarKey key;
    std::optional<std::string> nextChord;
    std::string help;
    bool filled;
  } cases[] = {
      {"commandV uses the key's own help",
       Tier::commandV,
       {true, 3},
       "⌃N",
       "own help, filled, ⌃T",
       true},
      {"nothing waiting falls back, hollow",
       Tier::copyNext,
       {true, 0},
       "⌃N",
       "own help, hollow, ⌃T",
       false},
      {"flow off falls back",
       Tier::nextPastes,
       {false, std::nullopt},
       "⌃N",
       "own help, hollow, ⌃T",
       false},
      {"copy next with a blank chord",
       Tier::copyNext,
       {true, 3},
       "  ",
       "Tavilune. ⌘V is the Mac's. Next puts the next one on the clipboard. 3 copies wait.",
       false},
      {"next pastes with a chord",
       Tier::nextPastes,
       {false, 1},
       "⌃N",
       "Tavilune. ⌘V is the Mac's. Next (⌃N) pastes the next one. 1 copy waits.",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TierWords words{.tier = c.tier, .nextChord = c.nextChord};
    EXPECT_EQ(words.menuBarHelp(c.key, "⌃T"), c.help);
    // Filled survives only in commandV; elsewhere even a key that came in filled turns hollow, and
    // the count is left alone.
    EXPECT_EQ(words.menuBarKey(c.key).filled, c.filled);
    EXPECT_EQ(words.menuBarKey(c.key).count, c.key.count);
  }
}

TEST(TierWordsTest, RefusalNoticesAreRewordedOnlyWhereTheTierChangesTheirSense) {
  using R = TierWords::Reworded;
  const Notice own{"Own title", "Own message", "Own shorter"};
  // The two optionals differ in meaning: no title keeps the own title, while no shorter message
  // means that the notice must have none.
  auto with = [&](std::optional<std::string> title, std::string message,
                  std::optional<std::string> shorter) {
    return Notice{title.value_or(own.title), std::move(message), std::move(shorter)};
  };
  struct Case {
    std::optional<R> refusal;
    Tier::Value tier;
    Notice notice;
  } cases[] = {
      {R::flowLocked, Tier::copyNext,
       with(std::nullopt, "New copies are not kept. Next still works.", std::nullopt)},
      {R::flowLocked, Tier::nextPastes,
       with(std::nullopt, "New copies are not kept. Next still works.", std::nullopt)},
      {R::flowLocked, Tier::commandV, own},
      {R::needsAccessibility, Tier::copyNext,
       with(std::nullopt, "Tavilune is not allowed to send ⌘V. Choose Check Permissions… in More.",
            "Tavilune is not allowed to send ⌘V.")},
      {R::needsAccessibility, Tier::nextPastes, own},
      {R::clipboardChanged, Tier::copyNext,
       with("Not on the clipboard", "The clipboard changed meanwhile. Press Next again.",
            std::nullopt)},
      {R::clipboardChanged, Tier::nextPastes, own},
      {R::copyStillBeingRead, Tier::copyNext,
       with("Not on the clipboard", "The last copy is still being read. Press Next again.",
            std::nullopt)},
      {R::copyStillBeingRead, Tier::commandV, own},
      {std::nullopt, Tier::copyNext, own},
  };
  for (const auto& c : cases) {
    // Prints -1 when there is no refusal, since the refusals themselves count from 0.
    SCOPED_TRACE(testing::Message() << (c.refusal ? static_cast<int>(*c.refusal) : -1) << " in "
                                    << Tier(c.tier).rawValue());
    // Only flowLocked is reworded in nextPastes as well; the other three change in copyNext alone,
    // and without a refusal the own notice comes back whole.
    EXPECT_EQ(TierWords{.tier = c.tier}.notice(c.refusal, own), c.notice);
  }
}

}  // namespace
}  // namespace tavilune::kit
