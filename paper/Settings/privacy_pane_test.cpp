/*
 * Checks the texts the Privacy pane derives from its state: what is kept, what is read at each
 * moment, what a quit does, and the titles and detail lines of forms. The tests call the static
 * functions directly, so no view is built. Most cases sit in tables whose name or key is printed
 * on failure, and facts are switched on or off together to show which rows and phrases depend on
 * them.
 */
#include "paper/Settings/privacy_pane.h"

#include <gtest/gtest.h>

namespace tavilune::paper {
namespace privacy_pane_test {
namespace {

using Kept = PrivacyPane::Kept;
using Read = PrivacyPane::Read;

// Sets the listed facts to one value. A fact added to the struct but not listed here would keep
// its default in both the on and the off cases, so it has to be added here too.
PrivacyFacts allFacts(bool on) {
  return {.previousFlow = on, .records = on, .rememberedForms = on, .masking = on, .idleClear = on,
          .encryptedOnDisk = on, .ownWritesMarked = on, .sourceFromClipboardOnly = on, .fillReadsBack = on,
          .capture = on};
}

// The fields not set here keep their defaults, which leaves the facts and the quit behavior as the
// inputs a case varies.
PrivacyState with(PrivacyFacts facts, QuitBehavior onQuit) {
  PrivacyState s;
  s.facts = facts;
  s.onQuit = onQuit;
  return s;
}

// The row for a Flow that is cleared at quit. The cases that keep the Flow write their own row,
// because its place and its end both differ.
const Kept kCurrentInMemory{"The current Flow", std::nullopt, "In memory",
                            "It is cleared, a new Flow replaces it, or Tavilune quits"};
// Shared by the case with every fact on, where the current Flow is on disk: the previous Flow
// still stays in memory.
const Kept kPrevious{"The previous Flow", std::nullopt, "In memory", "10 minutes have passed: time to bring it back"};
const Kept kForms{"Remembered forms", "Their app, their fields by name,\nthe kind each took, never a value",
                  "On this Mac", "You forget them, under Remembered forms below"};
const Kept kSettings{"Settings and excluded apps", std::nullopt, "On this Mac", "You reset them"};

TEST(PrivacyPane, WhatIsKeptWhereAndUntilWhen) {
  // One fact on its own shows that the records row does not need the others: without masking it
  // loses its second line, and without encryption its place is plain "On this Mac".
  PrivacyFacts plainRecords = allFacts(false);
  plainRecords.records = true;
  const struct {
    const char* name;
    PrivacyState state;
    std::vector<Kept> kept;
  } cases[] = {
      {"as it comes", PrivacyState{},
       {kCurrentInMemory, kPrevious,
        {"Records in progress", "A masked value is never written", "On this Mac, encrypted",
         "The run ends, or you clear it"},
        kForms, kSettings}},
      {"no fact", with(allFacts(false), QuitBehavior::clearTheFlow), {kCurrentInMemory, kSettings}},
      {"the Flow kept at quit, encrypted", with(allFacts(true), QuitBehavior::keepTheFlow),
       {{"The current Flow", std::nullopt, "On this Mac, encrypted", "It is cleared, or a new Flow replaces it"},
        kPrevious,
        {"Records in progress", "A masked value is never written", "On this Mac, encrypted",
         "The run ends, or you clear it"},
        kForms, kSettings}},
      {"records without masking or encryption, the Flow kept", with(plainRecords, QuitBehavior::keepTheFlow),
       {{"The current Flow", std::nullopt, "On this Mac", "It is cleared, or a new Flow replaces it"},
        {"Records in progress", std::nullopt, "On this Mac", "The run ends, or you clear it"},
        kSettings}},
  };
  // Whole vectors are compared, so a missing, extra or reordered row fails as well as a wrong
  // word. With no fact on, the current Flow and the settings are the two rows left.
  for (const auto& c : cases) EXPECT_EQ(PrivacyPane::kept(c.state), c.kept) << c.name;
}

TEST(PrivacyPane, WhatIsReadAtEachMoment) {
  // This opening is expected at a paste both with no fact and with every fact on, so it is written
  // once and each expectation adds its own ending.
  const std::string pasteFirst =
      "If you copied something a moment before, Tavilune reads it first, as at a copy, so it is not lost. ";
  const struct {
    const char* name;
    PrivacyFacts facts;
    std::vector<Read> reads;
  } cases[] = {
      {"no fact", allFacts(false),
       {{"At a copy",
         "Tavilune reads the clipboard, and the name of the app in front. The page an item came from is taken from "
         "the clipboard itself."},
        {"At a paste", pasteFirst + "Then it puts the item on the clipboard and sends ⌘V."},
        {"When Tavilune fills fields",
         "It reads the window in front, and only then: which field has the cursor, and the fields you picked."}}},
  };
  for (const auto& c : cases) EXPECT_EQ(PrivacyPane::reads(c.facts), c.reads) << c.name;

  // Every fact: the longer texts and the two rows of their own.
  const auto all = PrivacyPane::reads(allFacts(true));
  // The moments are gathered first to check their number and order apart from the long texts. Two
  // of the five rows do not appear when no fact is on.
  std::vector<std::string> moments;
  for (const auto& r : all) moments.push_back(r.moment);
  EXPECT_EQ(moments, (std::vector<std::string>{"At a copy", "At a paste", "When Tavilune fills fields",
                                               "When a form you had remembered may be in front",
                                               "When you capture with a rectangle"}));
  // With every fact on, the source comes from the clipboard alone, so the mention of the app in
  // front, present in the case with no fact, must be gone.
  EXPECT_EQ(all[0].what,
            "Tavilune reads the clipboard, and nothing else. Where the item came from is taken from the clipboard "
            "itself.");
  EXPECT_EQ(all[1].what, pasteFirst + "Then it puts the item on the clipboard, marked as temporary and for this "
                                      "Mac only, and sends ⌘V.");
  // Just the ending is checked here; the words before it may change without failing this test.
  EXPECT_TRUE(all[2].what.ends_with("The bar shows “Reading this window”.")) << all[2].what;
}

TEST(PrivacyPane, TheQuitSentenceSaysTheEncryptionOnceOfWhatStays) {
  PrivacyFacts recordsOnly = allFacts(false);
  // With records as the one fact on, the sentence about them must appear without the word
  // "encrypted".
  recordsOnly.records = true;
  const struct {
    const char* name;
    PrivacyState state;
    std::string sentence;
  } cases[] = {
      {"as it comes", PrivacyState{},
       "The Flow is forgotten.\nRecords in progress stay, encrypted, until their run ends."},
      {"no fact", with(allFacts(false), QuitBehavior::clearTheFlow), "The Flow is forgotten."},
      {"records, not encrypted", with(recordsOnly, QuitBehavior::clearTheFlow),
       "The Flow is forgotten.\nRecords in progress stay until their run ends."},
      {"kept, encrypted, with records", with(allFacts(true), QuitBehavior::keepTheFlow),
       "The Flow stays on this Mac, encrypted, and is back when Tavilune opens.\nRecords in progress stay until "
       "their run ends."},
      {"kept, neither encrypted nor records", with(allFacts(false), QuitBehavior::keepTheFlow),
       "The Flow stays on this Mac and is back when Tavilune opens."},
  };
  // Encryption is named with the first thing that stays. When the Flow is cleared that is the
  // records; when the Flow is kept and encrypted, its own line says it and the records line does
  // not repeat it.
  for (const auto& c : cases) EXPECT_EQ(PrivacyPane::quitSentence(c.state), c.sentence) << c.name;
}

TEST(PrivacyPane, TheFormsTitlesAndLines) {
  // A count of 1 has its own wording without a number. Zero takes the general form, so the
  // function needs no special case for an empty list.
  const std::pair<std::size_t, const char*> titles[] = {
      {1, "Forget the remembered form?"}, {2, "Forget all 2 remembered forms?"}, {0, "Forget all 0 remembered forms?"}};
  for (const auto& [count, title] : titles) EXPECT_EQ(PrivacyPane::forgetAllTitle(count), title) << count;

  // The third form has 3 fields and a description, which shows that the description replaces the
  // count and does not join it.
  const std::pair<RememberedForm, const char*> details[] = {
      {{"f1", "Travel claim", "Expenses", 6, std::nullopt}, "Expenses, 6 fields"},
      {{"f2", "Sign-up", "Shop", 1, std::nullopt}, "Shop, 1 field"},
      {{"f3", "Shipping address", "Shop", 3, "Name, street and city."}, "Shop. Name, street and city."},
  };
  for (const auto& [form, detail] : details) EXPECT_EQ(PrivacyPane::detail(form), detail) << form.name;
}

}  // namespace
}  // namespace privacy_pane_test
}  // namespace tavilune::paper
