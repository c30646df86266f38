/*
 * These tests run the preferences over a simulated desktop's defaults database. Many write or read
 * that database directly, so what the class returns is checked against what is really stored. They
 * cover the fallbacks, the exact matching of raw names, the order of notice and write, the reset,
 * and the raw names shared with the bar's own look type.
 */
#include "app/Interface/paper_preferences.h"

#include <gtest/gtest.h>

#include "kit/Interface/glass_look.h"
#include "platform/sim/desktop.h"

namespace tavilune::app {
namespace paper_preferences_test {
namespace {

using Key = PaperPreferences::Key;
using platform::PreferenceValue;

class PaperPreferencesTest : public ::testing::Test {
 protected:
  platform::sim::Desktop desktop;
  platform::Defaults& defaults = desktop.defaults();
  // Members are built in the order they are declared, so the desktop must stay first, then its
  // database, then the preferences that refer to it.
  PaperPreferences preferences{defaults};
};

TEST_F(PaperPreferencesTest, FlagsFallBackOnlyWhenNothingIsStored) {
  struct Case {
    const char* name;
    Key key;
    std::optional<PreferenceValue> stored;
    bool fallback;
    bool expected;
  };
  // In the row with the number 0, the key is present, so the fallback of true is passed over and 0
  // reads as false. The rows with `std::nullopt` are the ones where the fallback itself must come
  // back.
  const Case cases[] = {
      {"proposals, empty", Key::proposals, std::nullopt, true, true},
      {"speak, empty", Key::speak, std::nullopt, true, true},
      {"tab after paste, empty", Key::tabAfterPaste, std::nullopt, false, false},
      {"first launch seen, empty", Key::firstLaunchSeen, std::nullopt, false, false},
      {"a stored false beats the fallback", Key::speak, PreferenceValue{false}, true, false},
      {"a number reads as the database reads flags", Key::proposals, PreferenceValue{int64_t{0}},
       true, false},
      {"a non-zero number is true", Key::tabAfterPaste, PreferenceValue{int64_t{3}}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string_view key = PaperPreferences::keys.name(c.key);
    if (c.stored) {
      defaults.set(key, *c.stored);
    } else {
      // The rows share one database, so an empty case clears its key and does not depend on what
      // an earlier row left there.
      defaults.remove(key);
    }
    EXPECT_EQ(preferences.flag(c.key, c.fallback), c.expected);
  }
}

TEST_F(PaperPreferencesTest, ChoicesReadOnlyTheirExactRawValues) {
  EXPECT_EQ(preferences.menuBarItem(), paper::MenuBarItemVisibility::always);
  EXPECT_EQ(preferences.look(), std::nullopt);
  EXPECT_EQ(preferences.proposalsStay(), paper::ProposalStay::fourSeconds);

  // Differs from the real name only in its capital, which is enough to be read as no choice.
  defaults.setString("tavilune.settings.look.v1", "Dark");
  EXPECT_EQ(preferences.look(), std::nullopt);
  defaults.setString("tavilune.settings.look.v1", "dark");
  EXPECT_EQ(preferences.look(), paper::BarLook::dark);
  // Resembles only the beginning of `whileFlowIsOn`; a partial name must lead to the fallback, not
  // to the nearest case.
  defaults.setString("tavilune.settings.menuBarItem.v1", "While");
  EXPECT_EQ(preferences.menuBarItem(), paper::MenuBarItemVisibility::always);
  defaults.setString("tavilune.settings.menuBarItem.v1", "whileFlowIsOn");
  EXPECT_EQ(preferences.menuBarItem(), paper::MenuBarItemVisibility::whileFlowIsOn);
  defaults.setBool("tavilune.settings.proposalsStay.v1", true);  // not a text: absent
  EXPECT_EQ(preferences.proposalsStay(), paper::ProposalStay::fourSeconds);

  // Storing none must take the key out of the database, not leave an empty value behind.
  preferences.store(std::nullopt, Key::look);
  EXPECT_EQ(defaults.object("tavilune.settings.look.v1"), std::nullopt);
  EXPECT_EQ(preferences.look(), std::nullopt);
}

TEST_F(PaperPreferencesTest, TheNoticeComesBeforeTheWrite) {
  std::vector<std::string> seen;
  // The listener reads the preference while the notice is being given, which shows which value the
  // database holds at that moment. During the store of "never" it still finds nothing stored and
  // records the fallback, "always".
  auto subscription = preferences.willChange().changes().connect(
      [&](uint64_t) { seen.emplace_back(preferences.menuBarItem().rawValue()); });
  preferences.store(PreferenceValue{std::string("never")}, Key::menuBarItem);
  EXPECT_EQ(seen, std::vector<std::string>{"always"});
  EXPECT_EQ(preferences.menuBarItem(), paper::MenuBarItemVisibility::never);
  subscription.cancel();
  preferences.store(PreferenceValue{std::string("whileFlowIsOn")}, Key::menuBarItem);
  // The second store came after the cancel, so the list keeps its single entry.
  EXPECT_EQ(seen.size(), 1u);

  EXPECT_EQ(paper::MenuBarItemVisibility::fromRawValue("whileFlowIsOn"),
            paper::MenuBarItemVisibility::whileFlowIsOn);
  EXPECT_EQ(paper::MenuBarItemVisibility::fromRawValue("While"), std::nullopt);
}

TEST_F(PaperPreferencesTest, ResetRemovesTheSettingsKeysWithOneNoticeAndKeepsTheFirstLaunchKey) {
  for (Key key : PaperPreferences::keys.values()) {
    // Written straight to the database, for each key including `firstLaunchSeen`, so that a key
    // found missing later can only have been removed by the reset.
    defaults.setBool(PaperPreferences::keys.name(key), true);
  }
  int notices = 0;
  auto subscription = preferences.willChange().changes().connect([&](uint64_t) { ++notices; });
  preferences.reset();
  // Seven keys are removed, yet listeners hear of it once, not once for each key.
  EXPECT_EQ(notices, 1);
  for (Key key : PaperPreferences::keys.values()) {
    const std::string_view name = PaperPreferences::keys.name(key);
    SCOPED_TRACE(std::string(name));
    EXPECT_EQ(defaults.object(name).has_value(), key == Key::firstLaunchSeen);
  }
  // With a fallback of false, true can only come from the stored value.
  EXPECT_TRUE(preferences.flag(Key::firstLaunchSeen, false));
}

// The settings write the look that the bar reads under the same key, with
// its own type: both sides name the same four raw values.
TEST_F(PaperPreferencesTest, TheBarReadsTheLookTheSettingsStore) {
  const std::pair<paper::BarLook::Value, kit::NotifLook> pairs[] = {
      {paper::BarLook::dark, kit::NotifLook::dark},
      {paper::BarLook::light, kit::NotifLook::light},
      {paper::BarLook::darkGlass, kit::NotifLook::darkGlass},
      {paper::BarLook::lightGlass, kit::NotifLook::lightGlass},
  };
  // Runs parallel to `pairs`: the text at an index must be the raw name of both types in the pair
  // at that index.
  const char* raw[] = {"dark", "light", "darkGlass", "lightGlass"};
  // Fails when `BarLook` gains a case without a row here, so a new look cannot go untested.
  ASSERT_EQ(paper::BarLook::allCases.size(), std::size(pairs));
  for (size_t i = 0; i < std::size(pairs); ++i) {
    const paper::BarLook look = pairs[i].first;
    SCOPED_TRACE(raw[i]);
    EXPECT_EQ(look.rawValue(), raw[i]);
    EXPECT_EQ(kit::rawValue(pairs[i].second), raw[i]);
    preferences.store(PreferenceValue{std::string(look.rawValue())}, Key::look);
    // Takes the raw text from the database and not through `look()`, because the bar's type has to
    // parse the stored text itself.
    const auto stored = defaults.string(PaperPreferences::keys.name(Key::look));
    ASSERT_TRUE(stored);
    EXPECT_EQ(kit::notifLookFromRaw(*stored), pairs[i].second);
    // The two types must also agree on darkness: a look that calls itself dark has to map to one
    // with the dark tone.
    EXPECT_EQ(look.isDark(), kit::tone(pairs[i].second) == kit::ColorScheme::Dark);
  }
}

}  // namespace
}  // namespace paper_preferences_test
}  // namespace tavilune::app
