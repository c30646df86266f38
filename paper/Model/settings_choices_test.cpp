// The settings panes' choices: stored raw values, titles and sentences, the
// idle-clear durations in words, and the Privacy pane's offered sizes.
#include <gtest/gtest.h>

#include <unordered_set>

#include "paper/Model/bar_visibility.h"
#include "paper/Model/idle_clear.h"
#include "paper/Model/privacy_state.h"
#include "paper/Model/proposal_stay.h"
#include "paper/Model/quit_behavior.h"
#include "paper/Model/settings_pane.h"

namespace tavilune::paper {
namespace settings_choices_test {
namespace {

struct Named {
  std::string_view raw;
  std::string_view title;
};

// Every case in the order offered, with its raw value and title; any other
// text, the title included where it differs, reads as no choice.
template <class Choice>
void expectChoices(const std::vector<Named>& expected) {
  // ASSERT, not EXPECT: on a size mismatch the helper returns here, before the loop could index
  // allCases past its end. A case added to a choice without a row in its table also fails here.
  ASSERT_EQ(expected.size(), Choice::allCases.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // allCases may hold bare enumerators, as ProposalStay's does; naming the type converts each
    // one so that rawValue() and title() can be called on it.
    const Choice choice = Choice::allCases[i];
    // Adds the raw value to any failure message below, which would otherwise not say which turn of
    // the loop it came from.
    SCOPED_TRACE(expected[i].raw);
    EXPECT_EQ(choice.rawValue(), expected[i].raw);
    EXPECT_EQ(choice.title(), expected[i].title);
    // The round trip: what rawValue() writes must be read back as the same case. An empty optional
    // never equals a value, so a failed lookup fails here too.
    EXPECT_EQ(Choice::fromRawValue(expected[i].raw), choice);
    // A settings pane's title is its raw value and must parse, so the check is skipped there.
    // Elsewhere the title is refused even when only a capital differs, as with "Never" and
    // "never".
    if (expected[i].title != expected[i].raw) {
      EXPECT_EQ(Choice::fromRawValue(expected[i].title), std::nullopt);
    }
  }
  EXPECT_EQ(Choice::fromRawValue(""), std::nullopt);
}

TEST(SettingsChoicesTest, EachChoiceHasItsRawValueAndTitleInTheOrderOffered) {
  {
    SCOPED_TRACE("pane: the raw value is the title");
    expectChoices<SettingsPane>(
        {{"General", "General"}, {"Privacy", "Privacy"}, {"Shortcuts", "Shortcuts"}});
    // The enumerator is called general, but its raw value is "General": the lookup goes by the
    // text and minds the case.
    EXPECT_EQ(SettingsPane::fromRawValue("general"), std::nullopt);
  }
  {
    SCOPED_TRACE("bar visibility");
    expectChoices<BarVisibility>({{"afterEachCopyAndPaste", "After each copy and each paste"},
                                  {"onlyWhenItMatters", "Only when it matters"},
                                  {"never", "Never"}});
  }
  {
    SCOPED_TRACE("proposal stay");
    expectChoices<ProposalStay>({{"fourSeconds", "4 seconds"},
                                 {"eightSeconds", "8 seconds"},
                                 {"untilIAnswer", "Until I answer"}});
  }
  {
    SCOPED_TRACE("quit");
    expectChoices<QuitBehavior>(
        {{"clearTheFlow", "Clear the Flow"}, {"keepTheFlow", "Keep the Flow"}});
  }
}

TEST(SettingsChoicesTest, EachBarVisibilityHasItsSentence) {
  EXPECT_EQ(BarVisibility(BarVisibility::afterEachCopyAndPaste).sentence(),
            "It names what was kept and what is next.");
  EXPECT_EQ(BarVisibility(BarVisibility::onlyWhenItMatters).sentence(),
            "Refusals, proposals, guard stops and results.");
  EXPECT_EQ(BarVisibility(BarVisibility::never).sentence(),
            "The key in the menu bar still tells you whose ⌘V it is.");
}

// The largest unit that fits at least once is used, and the remainder is dropped, not rounded:
// 7199 seconds is one second short of two hours and still reads "1 hour".
TEST(IdleClearTest, TitleIsInWholeMinutesHoursOrDays) {
  struct Case {
    std::optional<int64_t> seconds;
    std::string title;
  };
  // Most rows sit on a boundary or one second below it: 3599 gives 59 minutes and 3600 gives 1
  // hour; 86399 gives 23 hours and 86400 gives 1 day. There is no unit above days, so 604800 is "7
  // days".
  const Case cases[] = {
      {std::nullopt, "Never"}, {120, "2 minutes"}, {900, "15 minutes"}, {3599, "59 minutes"},
      {3600, "1 hour"},        {7199, "1 hour"},   {7200, "2 hours"},   {14400, "4 hours"},
      {86399, "23 hours"},     {86400, "1 day"},   {172799, "1 day"},   {172800, "2 days"},
      {604800, "7 days"},
  };
  for (const Case& c : cases) {
    // The -1 only labels the row without a duration in a failure message; it is never passed to
    // IdleClear.
    SCOPED_TRACE(c.seconds.value_or(-1));
    EXPECT_EQ(IdleClear{c.seconds}.title(), c.title);
  }
}

TEST(IdleClearTest, TheStandardChoicesEndWithNeverAndNeverIsNotZero) {
  std::vector<std::string> titles;
  for (const IdleClear& choice : IdleClear::standard()) titles.push_back(choice.title());
  EXPECT_EQ(titles,
            (std::vector<std::string>{"15 minutes", "1 hour", "4 hours", "1 day", "Never"}));
  EXPECT_EQ(IdleClear{}, IdleClear{std::nullopt});
  // Never is the absence of a duration, while zero seconds is a duration like the others, so the
  // two must not compare equal.
  EXPECT_NE(IdleClear{}, IdleClear{0});
  // begin() and end() come from two separate calls, so standard() has to hand out the same
  // sequence each time. The set also needs a hash for IdleClear that agrees with its equality.
  const std::unordered_set<IdleClear> distinct(IdleClear::standard().begin(),
                                               IdleClear::standard().end());
  EXPECT_EQ(distinct.size(), 5u);
  EXPECT_TRUE(distinct.contains(IdleClear{}));
}

TEST(PrivacyStateTest, StartsWithTheDefaultRoomTimesAndQuitAndStatesEveryFact) {
  const PrivacyState state;
  EXPECT_FALSE(state.removesOldestWhenFull);
  EXPECT_EQ(state.onQuit, QuitBehavior::clearTheFlow);
  EXPECT_TRUE(state.excludedApps.empty());
  EXPECT_TRUE(state.forms.empty());
  EXPECT_EQ(state.facts, (PrivacyFacts{.previousFlow = true,
                                       .records = true,
                                       .rememberedForms = true,
                                       .masking = true,
                                       .idleClear = true,
                                       .encryptedOnDisk = true,
                                       .ownWritesMarked = true,
                                       .sourceFromClipboardOnly = true,
                                       .fillReadsBack = true,
                                       .capture = true}));
  EXPECT_EQ(state.roomChoices, (std::vector<int64_t>{50, 100, 200, 500}));
  EXPECT_EQ(state.roomMegabytes, 200);
  EXPECT_EQ(state.clearAfterChoices, IdleClear::standard());
  // 3600 seconds is the "1 hour" entry of the standard choices.
  EXPECT_EQ(state.clearAfter, IdleClear{3600});
  // Ties the default to the list: 200 is the third of the four sizes now, and changing one without
  // the other fails here.
  EXPECT_NE(std::find(state.roomChoices.begin(), state.roomChoices.end(), state.roomMegabytes),
            state.roomChoices.end());
}

TEST(PrivacyStateTest, AnExcludedAppsIconTakesNoPartInEquality) {
  platform::Image icon{.width = 1, .height = 1, .rgba = {1, 2, 3, 4}};
  const ExcludedApp plain{.id = "com.example.notes", .name = "Notes", .icon = std::nullopt};
  const ExcludedApp drawn{.id = "com.example.notes", .name = "Notes", .icon = icon};
  EXPECT_EQ(plain, drawn);
  // The icon differs here as well, but the check above shows that it does not count, so the name
  // alone must make the two unequal; the next line does the same for the id.
  EXPECT_NE(plain, (ExcludedApp{.id = "com.example.notes", .name = "Notes 2", .icon = icon}));
  EXPECT_NE(plain, (ExcludedApp{.id = "com.example.mail", .name = "Notes", .icon = icon}));
}

}  // namespace
}  // namespace settings_choices_test
}  // namespace tavilune::paper
