// The bar's content of every state, its narrower variants, the extras and
// the offers, and the sentence spoken.
#include "kit/Interface/notif_content.h"

#include <gtest/gtest.h>

#include "kit/Interface/testing/edited.h"

#include "kit/Environment/tier_words.h"
#include "kit/Interface/glyphs.h"
#include "kit/Interface/notif_extras.h"
#include "kit/Interface/notif_state.h"

namespace tavilune::kit {
namespace notif_content_test {
namespace {

using Runs = std::vector<NotifContent::Run>;
using Key = NotifContent::Key;
using Sign = NotifContent::Sign;
using Mode = MiddleTruncation::Mode;

// Checks the bar's content by comparing whole NotifContent values. The large table pairs what a
// state, an offer or flowOffKeeping yields with a value built by make, and later tests cover the
// extras, the spoken sentence and the sign glyphs. Equality takes in every field, so a row fails
// when a field it leaves out is set as well as when a named one differs. The wordings are mostly
// written out as literals here, so a change of text in the code under test needs the same change
// in this table.
static_assert(NotifContentFields<NotifContent>, "the tier's wording works on the bar's content");

// Equality includes isChord, so a plain run holding the same text does not match this one.
const NotifContent::Run cmdV{"⌘V", true};
NotifContent::Run plain(std::string text) { return {std::move(text), false}; }

// The three kinds differ in how a title is cut: the link expects the middle cut, the text and the
// blank cell the end cut.
const NotifItem copy{"c1", ItemKind::text, "Dear Ana"};
const NotifItem link{"c2", ItemKind::link, "https://example.com/a"};
const NotifItem blank{"c3", ItemKind::blank, "Blank"};

// Starts from a default NotifContent and applies the edit, so a row names only the fields that its
// state sets.
template <class Edit>
NotifContent make(Edit edit) {
  return testing::edited(NotifContent{}, edit);
}

// Spaces stay with the plain text beside a chord, and no empty run appears before, after or
// between chords. Empty text gives no runs at all, which NotifLayout::fit reads as a missing
// variant when it meets an empty narrower reason.
TEST(NotifContent, RunsSplitAtEveryChord) {
  EXPECT_EQ(NotifContent::runs("⌘V"), Runs{cmdV});
  EXPECT_EQ(NotifContent::runs("a ⌘V b⌘V"), (Runs{plain("a "), cmdV, plain(" b"), cmdV}));
  EXPECT_EQ(NotifContent::runs("⌘V pastes"), (Runs{cmdV, plain(" pastes")}));
  EXPECT_TRUE(NotifContent::runs("").empty());
  EXPECT_EQ(NotifContent::runs("no chord"), Runs{plain("no chord")});
}

TEST(NotifContent, EveryStateInWords) {
  const RecordsProposal table = RecordsProposal::make("t1", 3, 2, {}, false, std::nullopt, 1);
  const ItemsProposal lines{"i1", ItemsProposal::Kind::lines, 5, 0};
  struct Case {
    const char* name;
    NotifContent got;
    NotifContent want;
  };
  // Every row's content is built while this array is initialised, before the loop sets its trace,
  // so a crash in building one is reported without the row's name.
  const Case cases[] = {
      {"next 3 of 7", NotifContent::of({NotifState::Next{link, 3, 7}}), make([](auto& c) {
         c.key = Key::armed, c.kind = ItemKind::link, c.itemID = "c2", c.primary = "https://example.com/a";
         // Progress counts the copies before this one: with number 3 of 7 next, 2 are done, giving
         // 2/7.
         c.cut = Mode::middle, c.count = NotifContent::Count{"3", " of 7"}, c.progress = 2.0 / 7;
       })},
      {"next, a blank cell", NotifContent::of({NotifState::Next{blank, 1, 1}}), make([](auto& c) {
         c.key = Key::armed, c.kind = ItemKind::blank, c.itemID = "c3", c.primary = "Blank", c.cut = Mode::end;
         // The blank cell gets a reason where the link above gets none, since ⌘V will seem to do
         // nothing.
         c.reason = {plain("A blank cell: "), cmdV, plain(" pastes nothing and moves on.")};
         c.count = NotifContent::Count{"1", " of 1"}, c.progress = 0.0;
       })},
      {"just copied 2 of 5", NotifContent::of({NotifState::JustCopied{copy, 2, 5}}), make([](auto& c) {
         c.leadingKind = ItemKind::text, c.itemID = "c1", c.primary = "Dear Ana", c.cut = Mode::end;
         // Here the first number is what waits and the second the total: 2 of 5 waiting means 3
         // are done, so 3/5 = 0.6.
         c.count = NotifContent::Count{"2", " waiting"}, c.progress = 0.6;
       })},
      {"not kept, no reason", NotifContent::of({NotifState::NotKeptNow{std::nullopt, false}}), make([](auto& c) {
         c.sign = Sign::notKept, c.primary = "This copy was not kept";
       })},
      {"passes once", NotifContent::of({NotifState::NotKeptNow{std::nullopt, true}}), make([](auto& c) {
         // The hollow key cap joins the sign only when ⌘V will pass the person's own copy; the row
         // above, without that, has the sign alone.
         c.key = Key::hollow, c.sign = Sign::notKept, c.primary = "This copy was not kept";
         c.reason = {cmdV, plain(" pastes your own copy once.")};
       })},
      {"excluded by name, passes once",
       NotifContent::of({NotifState::NotKeptNow{NotKept::excluded("Keychain Access"), true}}), make([](auto& c) {
         c.key = Key::hollow, c.sign = Sign::notKept, c.primary = "This copy was not kept";
         // The space between the two sentences is a run of its own. Folding it into a neighbour
         // would read the same but compare unequal.
         c.reason = {plain("Keychain Access is excluded."), plain(" "), cmdV, plain(" pastes your own copy once.")};
         // The narrower variant drops the app's name, whose length is not known beforehand, and
         // keeps the part about ⌘V.
         c.reasonIfTooWide = {plain("From an excluded app."), plain(" "), cmdV, plain(" pastes your own copy once.")};
       })},
      {"from a password manager", NotifContent::of({NotifState::NotKeptNow{NotKept::concealed, false}}),
       make([](auto& c) {
         c.sign = Sign::notKept, c.primary = "This copy was not kept", c.reason = {plain("From a password manager.")};
       })},
      {"one row", NotifContent::of({NotifState::NotKeptNow{NotKept::oneRow(3), false}}), make([](auto& c) {
         // Arrives as a NotKept value but reads as a success, hence the done sign and its own
         // primary line.
         c.sign = Sign::done, c.primary = "Copied as one row";
         c.reason = {cmdV, plain(" pastes it. Your 3 copies still wait.")};
       })},
      {"secure input, nothing waits",
       NotifContent::of({NotifState::Keyboard{Capabilities::Blocker::heldBy("Terminal"), 0}}), make([](auto& c) {
         c.key = Key::hollow, c.sign = Sign::keyboard, c.primary = "⌘V stays with macOS";
         // With 0 waiting there is no count, rather than "0 waiting"; the next row, with 2, has
         // one.
         c.reason = {plain("Terminal is protecting the keyboard.")};
       })},
      {"tap down, 2 waiting",
       NotifContent::of({NotifState::Keyboard{{Capabilities::Blocker::tapDown, {}}, 2}}), make([](auto& c) {
         c.key = Key::hollow, c.sign = Sign::keyboard, c.primary = "⌘V stays with macOS";
         c.reason = {plain("Tavilune is restarting its keyboard service.")};
         c.count = NotifContent::Count{"2", " waiting"};
       })},
      {"notice with a shorter message",
       NotifContent::of({NotifState::Notice{{"Not pasted", "⌘V found the Flow off.", "Flow off."}}}),
       make([](auto& c) {
         c.sign = Sign::notKept, c.primary = "Not pasted", c.reason = {cmdV, plain(" found the Flow off.")};
         // The notice's third text becomes the narrower variant; its second is split into runs for
         // the reason.
         c.reasonIfTooWide = {plain("Flow off.")};
       })},
      {"pasted ahead", NotifContent::of({NotifState::Ahead{copy, 1}}), make([](auto& c) {
         c.leadingKind = ItemKind::text, c.itemID = "c1", c.primary = "Dear Ana", c.cut = Mode::end;
         c.reason = {plain("Finder takes files. 1 text copy still waits.")};
       })},
      {"all 12 pasted", NotifContent::of({NotifState::AllPasted{12}}), make([](auto& c) {
         // Progress is full, and no count is shown because the number is already in the primary
         // line.
         c.key = Key::hollow, c.primary = "All 12 pasted", c.reason = {cmdV, plain(" is back to normal.")};
         c.progress = 1.0;
       })},
      {"1 pasted", NotifContent::of({NotifState::AllPasted{1}}), make([](auto& c) {
         // A single copy has its own wording instead of "All 1 pasted".
         c.key = Key::hollow, c.primary = "1 copy pasted", c.reason = {cmdV, plain(" is back to normal.")};
         c.progress = 1.0;
       })},
      {"Flow off", NotifContent::of({NotifState::FlowOff{}}), make([](auto& c) {
         c.key = Key::hollow, c.primary = "Flow is off", c.reason = {cmdV, plain(" is the Mac's.")};
       })},
      {"Flow on", NotifContent::of({NotifState::FlowOn{}}), make([](auto& c) {
         c.key = Key::ready, c.primary = "Flow is on", c.reason = {plain("It starts with your next copy.")};
       })},
      {"cleared while off", NotifContent::of({NotifState::Offer{{NotifOffer::Cleared{5, 2}}, false}}),
       make([](auto& c) {
         // Of Cleared{5, 2} only the 2 still waiting reaches the bar, not the 5 cleared. The flag
         // beside the offer picks the key's look: hollow for false here, ready for true in the
         // next row.
         c.key = Key::hollow, c.primary = "Flow cleared, 2 still waiting";
         c.reason = {plain("It can come back for 10 minutes.")}, c.button = "Bring Back";
         c.buttonTakesTheYesKey = true;
       })},
      {"cleared while on", NotifContent::of({NotifState::Offer{{NotifOffer::Cleared{5, 0}}, true}}),
       make([](auto& c) {
         c.key = Key::ready, c.primary = "Flow cleared";
         c.reason = {plain("It can come back for 10 minutes.")}, c.button = "Bring Back";
         c.buttonTakesTheYesKey = true;
       })},
      {"new Flow, 4 before", NotifContent::of({NotifState::Offer{{NotifOffer::NewFlow{copy, 4}}, true}}),
       make([](auto& c) {
         c.leadingKind = ItemKind::text, c.itemID = "c1", c.primary = "Dear Ana", c.cut = Mode::end;
         // The three variants must run from longest to shortest, because NotifLayout::fit moves on
         // to the next only while the current one is too wide.
         c.reason = {plain("A new Flow starts. The 4 before it can come back for 10 minutes.")};
         c.reasonIfTooWide = {plain("New Flow. The 4 before it can come back for 10 minutes.")};
         c.reasonIfStillTooWide = {plain("New Flow. The 4 before it can come back.")};
         c.button = "Bring Back", c.buttonTakesTheYesKey = true;
       })},
      {"keep Flow on", NotifContent::of({NotifState::Offer{{NotifOffer::KeepFlowOn{}}, true}}), make([](auto& c) {
         c.key = Key::ready, c.primary = "Keep Flow on after the last paste?";
         c.reason = {plain("Today it turns itself off.")}, c.button = "Keep On"; c.buttonTakesTheYesKey = true;
       })},
      {"records offer", NotifContent::of({NotifState::Offer{{RecordsOffer{table}}, true}}), make([](auto& c) {
         c.leadingKind = ItemKind::table, c.itemID = "t1", c.primary = "Keep these 3 rows as 3 records?";
         // The 3 rows and 2 values come from the proposal made above. There are just two variants,
         // so the third stays empty.
         c.reason = {plain("Each record has 2 values. A blank cell keeps its place.")};
         c.reasonIfTooWide = {plain("Each record has 2 values.")};
         c.button = "Yes", c.buttonTakesTheYesKey = true;
       })},
      {"items offer, as the offer itself has it", ItemsOffer{lines}.content(), make([&](auto& c) {
         c.leadingKind = ItemKind::text, c.itemID = "i1", c.primary = "Keep these 5 lines as 5 items?";
         // The reason is taken from the offer's own words, so this row checks where they go, not
         // how they read. No button title is expected from content() itself, though the Yes key is
         // already claimed.
         c.reason = {plain(ItemsOffer{lines}.words().front())}, c.buttonTakesTheYesKey = true;
       })},
      {"kept while off", NotifContent::flowOffKeeping(copy, 2, 4), make([](auto& c) {
         c.key = Key::hollow, c.kind = ItemKind::text, c.itemID = "c1", c.primary = "Dear Ana", c.cut = Mode::end;
         c.reason = {plain("Flow is off. "), cmdV, plain(" is the Mac's.")};
         // Number 2 of 4 has one copy before it, so progress is 1/4.
         c.count = NotifContent::Count{"2", " of 4"}, c.progress = 0.25;
       })},
  };
  for (const Case& c : cases) {
    // Names the row in a failure; EXPECT_EQ lets the remaining rows run on.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.got, c.want);
  }
}

TEST(NotifContent, ExtrasChangeOnlyTheNextCopy) {
  const NotifExtras extras{NotifExtras::tagsFor(true, false, true), std::string(NotifExtras::reversed)};
  const NotifContent next = NotifContent::of({NotifState::Next{copy, 3, 7}}, extras);
  EXPECT_EQ(next.tag, "Plain Text, Then Tab");
  // The remark takes the reason line, which is otherwise empty for an ordinary next copy.
  EXPECT_EQ(next.reason, Runs{plain("Reversed: the last copy is now first.")});
  EXPECT_EQ(NotifContent::of({NotifState::AllPasted{3}}, extras), NotifContent::of({NotifState::AllPasted{3}}));
  // Without options the tag is absent, not an empty string, which would still be measured with its
  // separator in the layout.
  EXPECT_EQ(NotifContent::of({NotifState::Next{copy, 3, 7}}, NotifExtras{}).tag, std::nullopt);
}

TEST(NotifContent, SpokenJoinsItsPartsWithStops) {
  NotifContent next = NotifContent::of({NotifState::Next{copy, 3, 7}});
  next.tag = "Plain Text";
  // The order is primary, tag, count; neither the key cap nor the progress is spoken.
  EXPECT_EQ(next.spoken(), "Dear Ana. Plain Text. 3 of 7");
  // The reason's runs are joined back into one sentence, and its own full stop is not doubled.
  EXPECT_EQ(NotifContent::of({NotifState::FlowOff{}}).spoken(), "Flow is off. ⌘V is the Mac's.");
  next.name = "Email";
  EXPECT_EQ(next.spoken(), "Email. Dear Ana. Plain Text. 3 of 7");
}

TEST(NotifContent, EachSignHasItsGlyph) {
  EXPECT_EQ(NotifContent::glyph(Sign::notKept), Glyphs::notKept());
  EXPECT_EQ(NotifContent::glyph(Sign::done), Glyphs::check());
  EXPECT_EQ(NotifContent::glyph(Sign::form), Glyphs::form());
  EXPECT_EQ(NotifContent::glyph(Sign::records), Glyphs::records());
  EXPECT_EQ(NotifContent::glyph(Sign::capture), Glyphs::capture());
  // Forward and autoSign share one glyph on purpose of this check, so the two signs cannot be told
  // apart by their drawing.
  EXPECT_EQ(NotifContent::glyph(Sign::forward), Glyphs::autoSign());
  EXPECT_EQ(NotifContent::glyph(Sign::autoSign), Glyphs::autoSign());
}

}  // namespace
}  // namespace notif_content_test
}  // namespace tavilune::kit
