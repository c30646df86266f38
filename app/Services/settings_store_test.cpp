// Loading stored settings from every kind of seed, repairing only what is
// damaged, the migrations, assignments and the conversion for the engine.
#include "app/Services/settings_store.h"

#include <gtest/gtest.h>
#include <chrono>
#include <limits>
#include <nlohmann/json.hpp>

#include "app/Shortcuts/shortcut_set.h"
#include "platform/sim/desktop.h"

namespace tavilune::app {
namespace {

using platform::PreferenceValue;

// Turns text into the stored byte form unchanged, so ill-formed UTF-8 and raw control bytes reach
// the decoder as written.
PreferenceValue::Data bytes(std::string_view text) { return {text.begin(), text.end()}; }

// One simulated defaults database and the stores loaded over it.
struct World {
  // May be called more than once on one World: the second store then reads what the first one left
  // in the database, as after a restart.
  std::unique_ptr<SettingsStore> load() {
    return std::make_unique<SettingsStore>(SettingsStore::Needs{.defaults = defaults()});
  }
  void seed(std::string_view json) { defaults().setData(SettingsStore::settingsKey, bytes(json)); }
  // Marks both one-time migrations as done, so a case sees only decoding and repair. Without it a
  // seeded limit of 20 becomes 500 and a former default chord is replaced.
  void migrated() {
    defaults().setBool(SettingsStore::roomRaisedKey, true);
    defaults().setBool(SettingsStore::shortcutsReducedKey, true);
  }
  // Counts writes of the settings key alone; the migration flags and the bytes kept aside are
  // under other keys.
  int writes() { return desktop.defaults().writes(SettingsStore::settingsKey); }
  platform::sim::Defaults& defaults() { return desktop.defaults(); }

  platform::sim::Desktop desktop;
};

// Each test gets a fresh desktop through the base class and can call load and seed directly. Tests
// that loop over seeds make a World per round instead, so no flag or kept-aside copy leaks into
// the next one.
class SettingsStoreTest : public ::testing::Test, protected World {};

// Covers two kinds of bad field. A value of the wrong type takes its default and the original
// bytes are kept aside, without a rewrite. A number of the right type but out of range is
// corrected and the record is written back, with nothing kept aside.
TEST_F(SettingsStoreTest, SeedsLoadAsExpected) {
  struct Case {
    const char* name;
    std::string json;
    // False lets the migrations run on this seed, true sets their flags beforehand.
    bool premigrated;
    std::function<void(AppSettings&)> expect;  // applied to the defaults
    // Whether loading writes the settings key, which it does once at most, even when both
    // migrations are due.
    bool rewritten;
    // Whether the exact seed bytes are found under the unreadable key afterwards.
    bool keptAside;
  } cases[] = {
      {"only maxItems", R"({"maxItems":300})", true, [](auto& s) { s.maxItems = 300; }, false, false},
      {"null is missing", R"({"maxItems":null,"dropOldest":null})", true, [](auto&) {}, false, false},
      {"a string where a number goes loses that field alone",
       R"({"maxItems":"300","dropOldest":true,"excludedApplications":["com.example.bank"]})", true,
       [](auto& s) {
         // The text "300" is not converted to a number, so maxItems stays at its default while the
         // two fields after it are still read.
         s.dropOldest = true;
         s.excludedApplications = {"com.example.bank"};
       },
       false, true},
      {"fractions and numbers beyond 64 bits are no integers",
       R"({"maxItems":300.5,"pasteDelayMilliseconds":18446744073709551615,"separatorIndex":2.0})",
       true, [](auto& s) { s.separatorIndex = 2; }, false, true},
      {"a flag is only true or false", R"({"dropOldest":1,"removeAfterPaste":true})", true,
       [](auto& s) { s.removeAfterPaste = true; }, false, true},
      {"a non-text excluded entry drops alone", R"({"excludedApplications":["a",7,null,"b"]})",
       true, [](auto& s) { s.excludedApplications = {"a", "b"}; }, false, true},
      {"a chord with one bad half takes its default pair",
       R"({"toggleShortcutKeyCode":5,"toggleShortcutModifiers":"x","backShortcutKeyCode":11,"backShortcutModifiers":1179648})",
       true,
       [](auto& s) {
         // 1179648 is 0x120000, shift and command. The toggle's key code 5 is good by itself, but
         // it is not combined with default modifiers when the stored ones are damaged. The back
         // chord is a former default, so it stays only because this case is marked as migrated.
         s.chords[ShortcutCommand::back] = StoredChord::read(11, 1179648);
       },
       false, true},
      {"legacy copy feedback", R"({"notificationsEnabled":false})", true,
       [](auto& s) {
         // The record has no copyFeedbackEnabled, so that flag follows notificationsEnabled
         // instead of its own default of true.
         s.copyFeedbackEnabled = false;
         s.notificationsEnabled = false;
       },
       false, false},
      {"session recovery turns clear-on-quit off",
       R"({"sessionRecoveryEnabled":true,"clearOnQuit":true})", true,
       [](auto& s) {
         // Session recovery wins over a stored clearOnQuit of true. The correction is made in
         // memory and does not cause a write.
         s.sessionRecoveryEnabled = true;
         s.clearOnQuit = false;
       },
       false, false},
      {"an item limit out of range takes its default alone",
       R"({"maxItems":0,"sessionRecoveryEnabled":true,"excludedApplications":["com.example.bank"],"backShortcutKeyCode":98,"backShortcutModifiers":0})",
       true,
       [](auto& s) {
         // A limit of 0 becomes the default 500 and not the nearest limit 1. The other fields
         // prove that one bad limit does not throw away the rest, including a function key chord
         // without modifiers.
         s.sessionRecoveryEnabled = true;
         s.clearOnQuit = false;
         s.excludedApplications = {"com.example.bank"};
         s.chords[ShortcutCommand::back] = StoredChord{98, 0};
       },
       true, false},
      {"a memory limit out of range takes its default alone",
       R"({"maxMemoryMB":501,"maxItems":40})", true, [](auto& s) { s.maxItems = 40; }, true, false},
      {"a pause beyond a minute is held at a minute",
       R"({"pasteDelayMilliseconds":9223372036854775807,"maxItems":40})", true,
       [](auto& s) {
         // Unlike the two limits, the pause goes to the nearest end of its range: the largest
         // 64-bit number becomes 60000, not the default 350.
         s.maxItems = 40;
         s.pasteDelayMilliseconds = AppSettings::maxPasteDelayMs;
       },
       true, false},
      {"a negative pause is none", R"({"pasteDelayMilliseconds":-5})", true,
       [](auto& s) { s.pasteDelayMilliseconds = 0; }, true, false},
      {"the room is raised once", R"({"maxItems":20})", false, [](auto& s) { s.maxItems = 500; },
       true, false},
      {"after the room migration 20 stays", R"({"maxItems":20})", true,
       [](auto& s) { s.maxItems = 20; }, false, false},
      {"former defaults give way", R"({"toggleShortcutKeyCode":3,"toggleShortcutModifiers":1179648,"yesShortcutKeyCode":1,"yesShortcutModifiers":1048576})",
       false,
       [](auto& s) {
         // Only yes needs naming. The toggle's former chord, key code 3 with shift and command, is
         // replaced by the current default, which the expected settings already hold. Yes has key
         // code 1 and not its default, so it is left alone.
         s.chords[ShortcutCommand::yes] = StoredChord::read(1, 1048576);
       },
       true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    if (c.premigrated) w.migrated();
    w.seed(c.json);
    // Taken after seeding, so that the seed's own write is not counted as one made by loading.
    const int before = w.writes();
    auto store = w.load();
    // Starting from the defaults makes the comparison cover the whole record: a field the case
    // does not mention has to be at its default.
    AppSettings expected = AppSettings::defaults();
    c.expect(expected);
    EXPECT_EQ(store->settings(), expected);
    EXPECT_EQ(w.writes() - before, c.rewritten ? 1 : 0);
    EXPECT_EQ(w.defaults().data(SettingsStore::unreadableKey),
              c.keptAside ? std::optional(bytes(c.json)) : std::nullopt);
  }
}

// The stored number is limited before it becomes a duration. Timers may count in nanoseconds, a
// million to the millisecond, so a large number of milliseconds could overflow there even though
// it fits in 64 bits.
TEST(PasteDelay, IsHeldInsideTheSettingsRangeAndConvertsWithoutOverflow) {
  constexpr int64_t most = std::numeric_limits<int64_t>::max();
  constexpr int64_t least = std::numeric_limits<int64_t>::min();
  // The two large round numbers lie on either side of that overflow: 1'000'000'000'000 ms is 10^18
  // ns and still fits in 64 bits, 10'000'000'000'000 ms is 10^19 ns and does not.
  const struct {
    int64_t stored;
    int64_t ms;
  } cases[] = {
      {least, 0},
      {-1, 0},
      {0, 0},
      {1, 1},
      {350, 350},
      {AppSettings::maxPasteDelayMs, AppSettings::maxPasteDelayMs},
      {AppSettings::maxPasteDelayMs + 1, AppSettings::maxPasteDelayMs},
      {1'000'000'000'000, AppSettings::maxPasteDelayMs},
      {10'000'000'000'000, AppSettings::maxPasteDelayMs},
      {most, AppSettings::maxPasteDelayMs},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    const std::chrono::milliseconds pause = pasteDelay(c.stored);
    EXPECT_EQ(pause.count(), c.ms);
    // At the upper end this is 60000 * 1'000'000, or 6 * 10^10 nanoseconds, far inside the range.
    EXPECT_EQ(std::chrono::nanoseconds(pause).count(), c.ms * 1'000'000);
  }
}

// Assigning holds the pause to the same range as loading does, so a caller reads back the
// corrected value and not the one it gave.
TEST_F(SettingsStoreTest, AStoredPauseIsHeldInRangeWhenAssigned) {
  auto store = load();
  for (const auto& [given, kept] : std::initializer_list<std::pair<int64_t, int64_t>>{
           {std::numeric_limits<int64_t>::max(), AppSettings::maxPasteDelayMs},
           {-1, 0},
           {900, 900}}) {
    AppSettings next = store->settings();
    next.pasteDelayMilliseconds = given;
    store->setSettings(next);
    EXPECT_EQ(store->settings().pasteDelayMilliseconds, kept) << given;
  }
}

// With nothing stored there is nothing to migrate, yet both flags are set. A limit of 20 chosen
// later is therefore not taken for an old default and raised at the next load.
TEST_F(SettingsStoreTest, AnEmptyDatabaseGivesDefaultsAndSetsBothMigrationFlags) {
  auto store = load();
  EXPECT_EQ(store->settings(), AppSettings::defaults());
  // Loading alone leaves the settings key absent; the defaults are not written out.
  EXPECT_EQ(defaults().object(SettingsStore::settingsKey), std::nullopt);
  EXPECT_TRUE(defaults().boolean(SettingsStore::roomRaisedKey));
  EXPECT_TRUE(defaults().boolean(SettingsStore::shortcutsReducedKey));
}

// The three seeds are no JSON at all, JSON that is not an object, and an object with a byte that
// cannot occur in UTF-8. Only the last still has fields to read, but in each case the whole
// original is kept.
TEST_F(SettingsStoreTest, UnreadableBytesAreKeptAsideBeforeTheNextAssignmentWritesOverThem) {
  for (std::string_view seedText : {std::string_view("not json"), std::string_view("[1,2]"),
                                    std::string_view("{\"customSeparator\":\"a\xff\"}")}) {
    World w;
    w.seed(seedText);
    auto store = w.load();
    EXPECT_EQ(w.defaults().data(SettingsStore::unreadableKey), bytes(seedText));
    AppSettings next = store->settings();
    next.lastFlowEnabled = true;
    store->setSettings(next);
    // The assignment replaces the record under the settings key, so the copy must still be the
    // seed and not the new record.
    EXPECT_EQ(w.defaults().data(SettingsStore::unreadableKey), bytes(seedText));
  }
}

// Damage inside one field must not make the whole record unreadable, whether it sits in an escape,
// a number or a raw byte.
TEST_F(SettingsStoreTest, OneDamagedCharacterCostsOnlyItsField) {
  // Customised fields before the damaged one, each of which must survive it.
  const std::string around =
      R"("maxItems":40,"sessionRecoveryEnabled":true,"excludedApplications":["com.example.bank"],)"
      R"("backShortcutKeyCode":11,"backShortcutModifiers":1179648,"dropOldest":true)";
  struct Case {
    const char* name;
    // Appended after the shared fields. In the last case excludedApplications therefore appears
    // twice in the object, and the later list is the one expected. Some literals are split before
    // a "b" because a hex escape would otherwise swallow it as another digit.
    std::string field;
    // A lone surrogate is replaced by U+FFFD, bytes EF BF BD, and the text around it is kept. A
    // number too large for a double and a text with a raw control byte take the field's default
    // instead.
    std::function<void(AppSettings&)> expect;  // beyond the surviving fields
  } cases[] = {
      {"a lone high surrogate becomes U+FFFD", R"("customSeparator":"a\ud800b")",
       [](auto& s) { s.customSeparator = "a\xEF\xBF\xBD" "b"; }},
      {"a lone low surrogate too, a pair beside it stays",
       R"("customSeparator":"\ud83d\ude00\udc00")",
       [](auto& s) { s.customSeparator = "\xF0\x9F\x98\x80\xEF\xBF\xBD"; }},
      {"a number out of range takes its default", R"("pasteDelayMilliseconds":1e400)",
       [](auto&) {}},
      {"a raw control byte in a text takes its default", "\"customSeparator\":\"a\x01" "b\"",
       [](auto&) {}},
      {"a damaged excluded entry goes alone",
       "\"excludedApplications\":[\"com.\x02x\",\"com.example.mail\",\"\\ud800\"]",
       [](auto& s) { s.excludedApplications = {"com.example.mail", "\xEF\xBF\xBD"}; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    // Needed because the shared fields hold the former default chord of back, which the chord
    // migration would replace.
    w.migrated();
    const std::string json = "{" + around + "," + c.field + "}";
    w.seed(json);
    auto store = w.load();
    AppSettings expected = AppSettings::defaults();
    expected.maxItems = 40;
    expected.sessionRecoveryEnabled = true;
    // Not in the record: it follows from sessionRecoveryEnabled being true.
    expected.clearOnQuit = false;
    expected.excludedApplications = {"com.example.bank"};
    expected.chords[ShortcutCommand::back] = StoredChord::read(11, 1179648);
    expected.dropOldest = true;
    c.expect(expected);
    EXPECT_EQ(store->settings(), expected);
    // Kept in every case, also where a text was only mended with U+FFFD, since the original escape
    // can no longer be told from the settings.
    EXPECT_EQ(w.defaults().data(SettingsStore::unreadableKey), bytes(json));
  }
}

// A hand-edited or damaged record: far more excluded applications than
// anyone excludes, and identifiers longer than any application's.
TEST_F(SettingsStoreTest, AnExcludedListBeyondItsBoundsCostsOnlyTheEntriesDropped) {
  // Keeps the migrations away from the record, so the limit of 300 and the list show the effect of
  // decoding alone.
  migrated();
  // The two lengths, 255 and 256, lie on either side of the bound: the first must be kept and the
  // second dropped.
  const std::string longest(AppSettings::longestApplicationIdentifier, 'w');
  const std::string tooLong(AppSettings::longestApplicationIdentifier + 1, 'w');
  const std::string unbroken(1'000'000, 'w');
  // The list has 1203 entries: these three and 1200 short ones. The two that are too long go
  // without using up a place, which leaves 1201 for 1000 places, so 201 are beyond the most.
  nlohmann::json listed = nlohmann::json::array({tooLong, longest, unbroken});
  for (int i = 0; i < 1200; ++i) listed.push_back("com.example.app" + std::to_string(i));
  const std::string seedText =
      nlohmann::json{{"maxItems", 300}, {"excludedApplications", listed}}.dump();
  seed(seedText);
  kit::Journal journal;
  // Built directly because load passes no journal, and this test reads the entry that reports the
  // drop.
  const SettingsStore store(SettingsStore::Needs{.defaults = defaults(), .journal = &journal});

  const std::vector<std::string>& kept = store.settings().excludedApplications;
  ASSERT_EQ(kept.size(), AppSettings::mostExcludedApplications);
  // The first entry, tooLong, is gone, so the one of exactly 255 characters moves to the front.
  EXPECT_EQ(kept.front(), longest);
  EXPECT_EQ(kept[1], "com.example.app0");
  // The longest identifier takes one of the 1000 places, so app0 to app998 fill the other 999.
  EXPECT_EQ(kept.back(), "com.example.app998");
  EXPECT_EQ(store.settings().maxItems, 300);
  // Nothing is lost: the record as it was is kept aside.
  EXPECT_EQ(defaults().data(SettingsStore::unreadableKey), bytes(seedText));
  const auto told = journal.tail(1);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].kind, "settings.dropped");
  EXPECT_EQ(told[0].fields, (kit::Journal::Fields{
                                {"key", "excludedApplications"}, {"beyondTheMost", "201"}, {"tooLong", "2"}}));
}

// A bad byte inside one text must not cost the flag that follows it in the same object.
TEST_F(SettingsStoreTest, IllFormedTextLosesOnlyThatText) {
  seed("{\"customSeparator\":\"a\xff\",\"dropOldest\":true}");
  auto store = load();
  EXPECT_EQ(store->settings().customSeparator, "");
  EXPECT_TRUE(store->settings().dropOldest);
}

// Out-of-range limits are brought to the nearest end when assigned, while a stored one takes its
// default when loaded.
TEST_F(SettingsStoreTest, AssignmentsPublishStoreAndKeepLimitsInRange) {
  auto store = load();
  std::vector<int64_t> published;
  auto sub = store->publishedSettings().changes().connect(
      [&](const AppSettings& s) { published.push_back(s.maxItems); });
  // For maxItems the four values become 1, 1, 500 and 42. The memory limit has its own lower end,
  // so 0 and -5 become 10 there.
  for (int64_t asked : {int64_t{0}, int64_t{-5}, int64_t{9000}, int64_t{42}}) {
    AppSettings next = store->settings();
    next.maxItems = asked;
    next.maxMemoryMB = asked;
    store->setSettings(next);
    const core::SettingsData engine = store->asEngineSettings();
    EXPECT_GE(engine.max_items, 1u);
    EXPECT_LE(engine.max_items, 500u);
  }
  // The second 1 shows that an assignment is published even when, once corrected, it leaves the
  // settings as they were.
  EXPECT_EQ(published, (std::vector<int64_t>{1, 1, 500, 42}));
  // A second store over the same database proves that the last assignment was stored. 42 lies
  // inside both ranges, so loading does not alter it.
  auto reloaded = load();
  EXPECT_EQ(reloaded->settings().maxItems, 42);
  EXPECT_EQ(reloaded->settings().maxMemoryMB, 42);
}

// Converts settings that were never assigned to the store, so the conversion has to handle
// out-of-range values by itself.
TEST_F(SettingsStoreTest, TheEngineGetsBytesAndSeparators) {
  auto store = load();
  AppSettings s;
  s.separatorIndex = 7;
  s.sequentialSeparatorIndex = -1;
  s.dropOldest = true;
  const core::SettingsData engine = store->asEngineSettings(s);
  // The default of 100 MB counted in units of 1024 * 1024: 100 * 1,048,576 = 104,857,600.
  EXPECT_EQ(engine.max_memory_bytes, 104'857'600u);
  // Index 7 is past the known separators and -1 is before them; both fall back to a newline.
  EXPECT_EQ(engine.separator, core::SeparatorKind::Newline);
  EXPECT_EQ(engine.sequential_separator_kind, core::SeparatorKind::Newline);
  EXPECT_EQ(engine.full_behavior, core::FullBehaviorKind::DropOldest);
  s.separatorIndex = 3;
  EXPECT_EQ(store->asEngineSettings(s).separator, core::SeparatorKind::Comma);
  s.maxItems = -1;
  // The engine's limit is unsigned, so -1 has to be raised to 1 before the conversion or it would
  // turn into a huge number.
  EXPECT_EQ(store->asEngineSettings(s).max_items, 1u);
}

// Reset keeps clearOnQuit, sessionRecoveryEnabled and lastFlowEnabled. The item limit and the
// changed chord are set here to show that other fields do go back.
TEST_F(SettingsStoreTest, ResetKeepsTheSessionChoicesAndStoresKeepFlowOnOff) {
  auto store = load();
  // This choice has a key of its own and is not part of AppSettings, so comparing the settings
  // below would not notice it; hence the two separate checks.
  store->setKeepFlowOnAfterLastPaste(true);
  AppSettings s = store->settings();
  s.clearOnQuit = false;
  s.sessionRecoveryEnabled = true;
  s.lastFlowEnabled = true;
  s.maxItems = 12;
  // Dereferences the optional chord, which relies on the toggle having one by default.
  s.chords[ShortcutCommand::toggleFlow]->keyCode = 5;
  store->setSettings(s);
  store->reset();
  AppSettings expected = AppSettings::defaults();
  expected.clearOnQuit = false;
  expected.sessionRecoveryEnabled = true;
  expected.lastFlowEnabled = true;
  EXPECT_EQ(store->settings(), expected);
  EXPECT_FALSE(store->keepFlowOnAfterLastPaste());
  EXPECT_FALSE(defaults().boolean(SettingsStore::keepFlowOnKey));
}

// StoredChord::read and the record decoder treat negative modifiers differently: read takes -8 as
// no modifiers and keeps the key, the decoder rejects the pair.
TEST(StoredChordTest, ReadsEitherBitFormAndOnlyKeyCodesOfTheKeyboard) {
  // The first three rows write command in the compact form, the flag form and both at once, and
  // must give equal chords. 1 << 40 has to be checked at full width: cut to 32 bits it would be
  // key code 0, a valid key.
  struct Case {
    int64_t code, modifiers;
    std::optional<StoredChord> chord;
    // What the record holds: a pair no version writes takes the default, none.
    std::optional<StoredChord> decoded;
  } cases[] = {
      {9, 0x2000, StoredChord{9, StoredChord::command}, StoredChord{9, StoredChord::command}},
      {9, 0x100000, StoredChord{9, StoredChord::command}, StoredChord{9, StoredChord::command}},
      {9, 0x102000, StoredChord{9, StoredChord::command}, StoredChord{9, StoredChord::command}},
      {0, 0x3800, StoredChord{0, StoredChord::shift | StoredChord::option | StoredChord::command},
       StoredChord{0, StoredChord::shift | StoredChord::option | StoredChord::command}},
      {127, -8, StoredChord{127, 0}, std::nullopt},
      {-1, 0, std::nullopt, std::nullopt},
      {-7, 0x2000, std::nullopt, std::nullopt},
      {128, 0x2000, std::nullopt, std::nullopt},
      {int64_t{1} << 40, 0x2000, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StoredChord::read(c.code, c.modifiers), c.chord) << c.code;
    const SettingsDecoding read =
        decodeSettings(R"({"nextShortcutKeyCode":)" + std::to_string(c.code) +
                       R"(,"nextShortcutModifiers":)" + std::to_string(c.modifiers) + "}");
    // The next command has no chord by default, so a rejected pair shows up here as none.
    EXPECT_EQ(read.settings.chords[ShortcutCommand::next], c.decoded) << c.code;
    // A key code of -1 is the normal way to store no chord and is not a repair; the other rows
    // without a decoded chord are.
    EXPECT_EQ(read.repaired, c.code != -1 && !c.decoded) << c.code;
  }
}

// Bad input is stopped at two stages. Decoding already replaces the codes -4 and 300 by the
// defaults; takingShortcuts then refuses chords that decode but are not usable, such as a letter
// with shift alone.
TEST(StoredChordTest, CarryingChordsOverTakesOnlyUsableOnes) {
  const SettingsDecoding from = decodeSettings(
      R"({"toggleShortcutKeyCode":-1,)"                                 // none stays none
      R"("backShortcutKeyCode":98,"backShortcutModifiers":0,)"          // F7 alone
      R"("skipShortcutKeyCode":0,"skipShortcutModifiers":0,)"           // A alone: not a chord
      R"("yesShortcutKeyCode":-4,)"                                     // below -1: default stays
      R"("nextShortcutKeyCode":300,"nextShortcutModifiers":8192,)"      // beyond the keyboard
      R"("captureShortcutKeyCode":4,"captureShortcutModifiers":131072})"  // shift alone
  );
  AppSettings out = AppSettings::defaults();
  out.chords = takingShortcuts(out.chords, from.settings.chords);
  // Encoding shows the stored form, where no chord is a key code of -1 with modifiers 0.
  const auto stored = nlohmann::json::parse(*encodeSettings(out));
  EXPECT_EQ(stored["toggleShortcutKeyCode"], -1);
  EXPECT_EQ(stored["toggleShortcutModifiers"], 0);
  EXPECT_EQ(stored["backShortcutKeyCode"], 98);
  // Minus one here is the receiver's own missing chord, left in place, not the stored 0 carried
  // over.
  EXPECT_EQ(stored["skipShortcutKeyCode"], -1);
  EXPECT_EQ(stored["yesShortcutKeyCode"], 36);
  EXPECT_EQ(stored["nextShortcutKeyCode"], -1);
  EXPECT_EQ(stored["captureShortcutKeyCode"], -1);
}

// Pairs go through the decoder first, so a refused row may fail there or in takingShortcuts; the
// result has to be the receiver's chord either way.
TEST(StoredChordTest, OnlyValidPairsAreCarriedOver) {
  struct Pair {
    int64_t keyCode = -1;
    int64_t modifiers = 0;
  };
  struct Case {
    const char* name;
    Pair theirs;
    Pair kept;
  };
  // The toggle's default chord written out: 0x1A0000 is shift, option and command. It has to match
  // the defaults used as the receiver below.
  const Pair ours{3, 0x1A0000};
  const Case cases[] = {
      {"removed by the person", {-1, 0}, {-1, 0}},
      {"other negative", {-2, 0x100000}, ours},
      {"F1 alone", {122, 0}, {122, 0}},
      {"shift alone", {0, 0x20000}, ours},
      {"compact command kept", {0, 0x2000}, {0, 0x2000}},
      {"control", {4, 0x40000}, {4, 0x40000}},
      {"beyond the keyboard", {128, 0x100000}, ours},
      {"huge", {int64_t{1} << 40, 0x100000}, ours},
      {"negative modifiers on a function key", {122, -1}, ours},
  };
  const ShortcutChords& receiver = AppSettings::defaults().chords;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SettingsDecoding theirs =
        decodeSettings(R"({"toggleShortcutKeyCode":)" + std::to_string(c.theirs.keyCode) +
                       R"(,"toggleShortcutModifiers":)" + std::to_string(c.theirs.modifiers) + "}");
    EXPECT_EQ(takingShortcuts(receiver, theirs.settings.chords)[ShortcutCommand::toggleFlow],
              StoredChord::read(c.kept.keyCode, c.kept.modifiers));
  }
  // The paste chord is the fifteenth and is carried over too.
  ShortcutChords theirs = receiver;
  // The paste chord has a slot of its own outside ShortcutCommand, so a loop over the commands
  // alone would miss it.
  theirs[ChordSlot::paste()] = StoredChord::read(47, 0x100000);
  EXPECT_EQ(takingShortcuts(receiver, theirs)[ChordSlot::paste()]->keyCode, 47);
}

// The toggle moves from its former chord to the current default, while yes loses its chord because
// another command already holds it.
TEST(StoredChordTest, FormerDefaultsGiveWayToCurrentOnes) {
  ShortcutChords s = ShortcutChords::defaults();
  s[ShortcutCommand::toggleFlow] = StoredChord::read(3, 0x120000);  // the former ⇧⌘F
  // 0x180000 is option and command, so this equals the default chord of yes.
  s[ShortcutCommand::capture] = StoredChord::read(36, 0x180000);    // capture took ⌥⌘Return
  const ShortcutChords out = reducingFormerShortcutDefaults(s);
  EXPECT_EQ(out[ShortcutCommand::toggleFlow],
            (StoredChord{3, StoredChord::shift | StoredChord::option | StoredChord::command}));
  // Yes is cleared and not refilled, because capture holds that chord; capture, changed by the
  // user of these settings, is left as it is.
  EXPECT_EQ(out[ShortcutCommand::yes], std::nullopt);
  EXPECT_EQ(out[ShortcutCommand::capture], (StoredChord{36, 0x180000}));

  ShortcutChords untouched = ShortcutChords::defaults();
  // With key code 1 yes no longer has its default chord, and no other chord is a former default,
  // so the input has to come back unchanged.
  untouched[ShortcutCommand::yes]->keyCode = 1;
  EXPECT_EQ(reducingFormerShortcutDefaults(untouched), untouched);
}

// A record as earlier versions wrote it: every chord as a key code and a
// modifier integer, in the compact form, the flag form or both mixed.
constexpr std::string_view earlierRecord =
    R"({"launchAtLogin":false,"startFlowAutomatically":false,"rememberLastFlowState":true,)"
    R"("lastFlowEnabled":false,"copyFeedbackPosition":"smart","destinationToolbarPosition":"bottomCenter",)"
    R"("rememberCustomPosition":true,"maxItems":500,"maxMemoryMB":100,"dropOldest":false,)"
    R"("removeAfterPaste":false,"separatorIndex":1,"customSeparator":"","sequentialSeparatorOn":false,)"
    R"("sequentialSeparatorIndex":1,"sequentialCustomSeparator":"","clearOnQuit":true,)"
    R"("copyFeedbackEnabled":true,"notificationsEnabled":true,"pasteDelayMilliseconds":350,)"
    R"("excludedApplications":[],"sessionRecoveryEnabled":false,)"
    R"("toggleShortcutKeyCode":3,"toggleShortcutModifiers":1703936,)"
    R"("backShortcutKeyCode":11,"backShortcutModifiers":12288,)"
    R"("repeatShortcutKeyCode":15,"repeatShortcutModifiers":1179648,)"
    R"("skipShortcutKeyCode":-1,"skipShortcutModifiers":0,)"
    R"("openPopoverKeyCode":35,"openPopoverModifiers":10240,)"
    R"("destinationModeKeyCode":2,"destinationModeModifiers":1050624,)"
    R"("pasteNextShortcutKeyCode":9,"pasteNextShortcutModifiers":8192,)"
    R"("pasteAllShortcutKeyCode":9,"pasteAllShortcutModifiers":1179648,)"
    R"("clearFlowShortcutKeyCode":-1,"clearFlowShortcutModifiers":1179648,)"
    R"("yesShortcutKeyCode":36,"yesShortcutModifiers":1572864,)"
    R"("nextShortcutKeyCode":45,"nextShortcutModifiers":9216,)"
    R"("pasteWhatFitsShortcutKeyCode":122,"pasteWhatFitsShortcutModifiers":0,)"
    R"("captureShortcutKeyCode":8,"captureShortcutModifiers":262144,)"
    R"("fillForwardShortcutKeyCode":-1,"fillForwardShortcutModifiers":0,)"
    R"("pasteAllAsShortcutKeyCode":0,"pasteAllAsShortcutModifiers":1966080})";

// Guards the stored format in both directions: old modifier integers must still be understood, and
// the keys written must stay the same.
TEST(SettingsRecordTest, AnEarlierRecordDecodesToTheSameChordsAndWritesTheSameKeys) {
  constexpr uint64_t shift = StoredChord::shift, control = StoredChord::control,
                     option = StoredChord::option, command = StoredChord::command;
  using C = ShortcutCommand;
  const SettingsDecoding read = decodeSettings(earlierRecord);
  // A clearFlow key code of -1 beside modifiers of 1179648 is still plain none and must not count
  // as damage.
  EXPECT_FALSE(read.repaired || read.unreadable);
  // Starts without any chord, so the commands not named below, skip, clearFlow and fillForward,
  // are expected to have none.
  ShortcutChords expected;
  expected[C::toggleFlow] = StoredChord{3, option | shift | command};
  expected[C::back] = StoredChord{11, shift | command};
  expected[C::repeatLast] = StoredChord{15, shift | command};
  expected[C::showFlow] = StoredChord{35, option | command};
  // Stored as 1050624, or 0x100800: command in the flag form and option in the compact form, mixed
  // in one integer.
  expected[C::destinationMode] = StoredChord{2, option | command};
  expected[ChordSlot::paste()] = StoredChord{9, command};
  expected[C::pasteAll] = StoredChord{9, shift | command};
  expected[C::yes] = StoredChord{36, option | command};
  expected[C::next] = StoredChord{45, control | command};
  expected[C::pasteWhatFits] = StoredChord{122, 0};
  expected[C::capture] = StoredChord{8, control};
  expected[C::pasteAllAs] = StoredChord{0, control | option | shift | command};
  EXPECT_EQ(read.settings.chords, expected);

  // Written back, the record has the same keys in the same order and reads as itself.
  const auto written = encodeSettings(read.settings);
  ASSERT_TRUE(written);
  // ordered_json keeps the keys in the order of the text; the plain json type would sort them and
  // hide a changed order.
  const auto before = nlohmann::ordered_json::parse(earlierRecord);
  const auto after = nlohmann::ordered_json::parse(*written);
  std::vector<std::string> keysBefore, keysAfter;
  for (auto it = before.begin(); it != before.end(); ++it) keysBefore.push_back(it.key());
  for (auto it = after.begin(); it != after.end(); ++it) keysAfter.push_back(it.key());
  EXPECT_EQ(keysAfter, keysBefore);
  // Chords are compared after decoding, because the modifier integers may be written back in
  // another form than they were read in.
  EXPECT_EQ(decodeSettings(*written).settings, read.settings);
  // These stored names differ from the names of the commands. Renaming one to match would leave
  // chords already saved under the old key unread.
  EXPECT_EQ(storedKeys(C::showFlow).keyCode, "openPopoverKeyCode");
  EXPECT_EQ(storedKeys(C::repeatLast).modifiers, "repeatShortcutModifiers");
  EXPECT_EQ(storedKeys(ChordSlot::paste()).keyCode, "pasteNextShortcutKeyCode");
}

// A missing half is filled from the default chord and is no repair, unlike a half that is present
// but damaged, which costs the whole pair.
TEST(SettingsRecordTest, AChordHalfMissingIsTheDefaultsHalf) {
  using C = ShortcutCommand;
  struct Case {
    const char* name;
    std::string_view json;
    ChordSlot slot;
    // 1572864 is 0x180000, option and command, joined with the default paste key 9. Back has no
    // default key to join, so modifiers alone leave it without a chord.
    std::optional<StoredChord> chord;
  } cases[] = {
      {"key code alone keeps the default modifiers", R"({"toggleShortcutKeyCode":5})",
       C::toggleFlow, StoredChord{5, StoredChord::option | StoredChord::shift | StoredChord::command}},
      {"modifiers alone keep the default key", R"({"pasteNextShortcutModifiers":1572864})",
       ChordSlot::paste(), StoredChord{9, StoredChord::option | StoredChord::command}},
      {"modifiers alone of a command without a chord", R"({"backShortcutModifiers":1179648})",
       C::back, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SettingsDecoding read = decodeSettings(c.json);
    EXPECT_FALSE(read.repaired);
    EXPECT_EQ(read.settings.chords[c.slot], c.chord);
  }
}

}  // namespace
}  // namespace tavilune::app
