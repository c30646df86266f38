// The rules of Tab after paste, as tables.
#include "kit/Paste/then_tab.h"

#include <gtest/gtest.h>

#include <set>

namespace tavilune::kit {
namespace {

using namespace ThenTab;

// The baseline for which a Tab is owed. Each row below starts here and changes only what it names,
// so a new condition in Paste needs a passing value here or the first row fails.
Paste everythingOn() {
  return {.isOn = true, .flowOn = true, .canSendKeys = true, .isText = true, .endsTheFlow = false,
          .record = Record::none, .frontBundleID = "com.example.mail",
          .ownBundleID = "com.tavilune.app", .inARun = false, .left = true};
}

TEST(ThenTab, WhetherATabIsOwed) {
  struct Case {
    const char* name;
    void (*change)(Paste&);
    Verdict verdict;
  };
  // Rows that break two conditions at once pin the order of the checks: off wins over inARun,
  // inARun over flowOff, flowOff over noKeys, noKeys over notLeft, and notLeft over notText.
  // Without a front application the checks by bundle ID are passed over, so the last copy decides.
  // Between the fields of a record a Tab is owed even when endsTheFlow is set.
  const Case cases[] = {
      {"everything on", [](Paste&) {}, Owed{}},
      {"off", [](Paste& p) { p.isOn = false; p.inARun = true; }, Skip::off},
      {"in a run", [](Paste& p) { p.inARun = true; p.flowOn = false; }, Skip::inARun},
      {"flow off", [](Paste& p) { p.flowOn = false; p.canSendKeys = false; }, Skip::flowOff},
      {"no keys", [](Paste& p) { p.canSendKeys = false; p.left = false; }, Skip::noKeys},
      {"did not leave", [](Paste& p) { p.left = false; p.isText = false; }, Skip::notLeft},
      {"not text", [](Paste& p) { p.isText = false; }, Skip::notText},
      {"finder", [](Paste& p) { p.frontBundleID = "com.apple.finder"; }, Skip::finder},
      {"our window", [](Paste& p) { p.frontBundleID = "com.tavilune.app"; }, Skip::ownWindow},
      {"terminal", [](Paste& p) { p.frontBundleID = "com.apple.Terminal"; }, Skip::appKeepsTab},
      {"chat", [](Paste& p) { p.frontBundleID = "com.tinyspeck.slackmacgap"; }, Skip::appKeepsTab},
      {"no front application", [](Paste& p) { p.frontBundleID.reset(); p.endsTheFlow = true; }, Skip::lastCopy},
      {"last copy", [](Paste& p) { p.endsTheFlow = true; }, Skip::lastCopy},
      {"between fields of a record", [](Paste& p) { p.record = Record::between; p.endsTheFlow = true; }, Owed{}},
      {"end of a row", [](Paste& p) { p.record = Record::endOfRow; }, Skip::endOfRow},
  };
  for (const auto& c : cases) {
    // A fresh copy for each row, so that one row's change can't leak into the next.
    auto paste = everythingOn();
    c.change(paste);
    EXPECT_EQ(decide(paste), c.verdict) << c.name;
  }
}

TEST(ThenTab, WhatToDoWithAnOwedTab) {
  const Timing timing{};
  struct Case {
    const char* name;
    Moment moment;
    Step step;
  };
  // Both limits are inclusive: 40 ms posts and 1500 ms with modifiers held drops. Doubt suspends
  // the modifier limit, so 5000 ms still waits, but a key known to be the person's drops the Tab
  // at once, even at 10 ms. A changed front application is reported ahead of a key, and flowOff
  // ahead of turnedOff.
  const Case cases[] = {
      {"39 ms", {.elapsedMs = 39}, Wait{}},
      {"40 ms", {.elapsedMs = 40}, Post{}},
      {"Command held 1499 ms", {.elapsedMs = 1499, .modifiersDown = true}, Wait{}},
      {"Command held 1500 ms", {.elapsedMs = 1500, .modifiersDown = true}, Drop::modifiersHeld},
      {"in doubt, held long", {.elapsedMs = 5000, .modifiersDown = true, .inDoubt = true}, Wait{}},
      {"a key while in doubt", {.elapsedMs = 10, .personKeys = 1, .inDoubt = true}, Drop::personKey},
      {"a click", {.elapsedMs = 50, .personClicks = 1}, Drop::personClick},
      {"front changed", {.elapsedMs = 50, .personKeys = 1, .sameAppInFront = false}, Drop::frontChanged},
      {"flow off", {.elapsedMs = 50, .flowOn = false, .stillOn = false}, Drop::flowOff},
      {"turned off", {.elapsedMs = 50, .stillOn = false}, Drop::turnedOff},
  };
  for (const auto& c : cases) EXPECT_EQ(step(c.moment, timing), c.step) << c.name;
}

TEST(ThenTab, WordsAndApplications) {
  // The application's name goes into the sentence when there is one; otherwise "this app" stands
  // in for it.
  EXPECT_EQ(remark(Skip::appKeepsTab, "Terminal"), "Tab was not pressed: Terminal uses it for something else.");
  EXPECT_EQ(remark(Skip::appKeepsTab, std::nullopt), "Tab was not pressed: this app uses it for something else.");
  EXPECT_TRUE(remark(Skip::noKeys, "Mail"));
  EXPECT_FALSE(remark(Skip::finder, "Finder"));
  // Bundle IDs are matched with their case: the spelling with a capital T is refused in the first
  // table, this one is not.
  EXPECT_FALSE(keepsTab("com.apple.terminal"));
  EXPECT_FALSE(keepsTab(std::nullopt));
  EXPECT_TRUE(keepsTab("net.kovidgoyal.kitty"));
  const std::set<std::string> apps = {"com.example.mail"};
  // Either the first argument or membership in the set is enough. A missing bundle ID can't be a
  // member, so then the first argument decides alone.
  EXPECT_TRUE(isOn(false, std::optional<std::string>("com.example.mail"), apps));
  EXPECT_FALSE(isOn(false, std::nullopt, apps));
  EXPECT_TRUE(isOn(true, std::nullopt, apps));
  EXPECT_TRUE(notice(Drop::modifiersHeld));
  EXPECT_TRUE(notice(Drop::notPosted));
  EXPECT_FALSE(notice(Drop::personKey));
  // The raw value is the enumerator's own spelling, so renaming an enumerator shows up here.
  EXPECT_EQ(rawValue(Skip::appKeepsTab), "appKeepsTab");
  EXPECT_EQ(rawValue(Drop::pasteLeft), "pasteLeft");
}

}  // namespace
}  // namespace tavilune::kit
