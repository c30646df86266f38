// The shared work-proposal line: each side clears only its own message, and
// learns when the other's replaced it.
#include "app/Features/work_slot.h"

#include <gtest/gtest.h>

#include "app/Interface/testing/pile_presenter_standin.h"
#include "kit/Destination/form_memory.h"

namespace tavilune::app {
namespace {

using Owner = WorkSlot::Owner;

// A message with nothing but its primary text, which is the part the tests compare.
kit::FormNotif line(const std::string& primary) {
  kit::NotifContent content;
  content.primary = primary;
  return kit::FormNotif{.content = content};
}

// A slot over a recording bar. Each side's handler only notes that it was called, so told shows
// who was told, how often and in what order. The bar is declared before the slot, which keeps a
// reference to it.
struct SlotFixture {
  PilePresenterStandIn bar;
  WorkSlot slot{bar};
  std::vector<std::string> told;
  SlotFixture() {
    slot.onReplaced(Owner::fits, [this] { told.push_back("fits replaced"); });
    slot.onReplaced(Owner::forms, [this] { told.push_back("forms replaced"); });
  }
  // Nothing when the bar has no message, which is what a successful clear leaves.
  std::optional<std::string> shown() const {
    return bar.workSays ? std::optional(bar.workSays->content.primary) : std::nullopt;
  }
};

// Covers the four pairings of setter and clearer, each on a fresh fixture. The clear returns true
// exactly when the two are the same side. No pairing may call a handler, since clearing is not
// replacing.
TEST(WorkSlot, AClearLeavesTheOtherSidesMessage) {
  struct Case {
    const char* name;
    Owner setter;
    Owner clearer;
    std::optional<std::string> left;
  };
  const Case cases[] = {
      {"fits clears the forms' question", Owner::forms, Owner::fits, "Remember this form?"},
      {"forms clear the fits' proposal", Owner::fits, Owner::forms, "Remember this form?"},
      {"fits clear their own", Owner::fits, Owner::fits, std::nullopt},
      {"forms clear their own", Owner::forms, Owner::forms, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SlotFixture f;
    f.slot.set(c.setter, line("Remember this form?"));
    EXPECT_EQ(f.slot.clear(c.clearer), c.setter == c.clearer);
    EXPECT_EQ(f.shown(), c.left);
    EXPECT_TRUE(f.told.empty());
  }
}

// Only a change of holder calls a handler, and it is the former holder's: forms then fits adds one
// entry, and fits over fits adds none, so the count stays at 1.
TEST(WorkSlot, SettingOverTheOtherSideTellsItOnce) {
  SlotFixture f;
  f.slot.set(Owner::forms, line("Remember this form?"));
  f.slot.set(Owner::fits, line("Phone will be written 5550123"));
  EXPECT_EQ(f.told, std::vector<std::string>{"forms replaced"});
  // The replaced side's late clear finds the slot no longer its own.
  EXPECT_FALSE(f.slot.clear(Owner::forms));
  EXPECT_EQ(f.shown(), "Phone will be written 5550123");
  EXPECT_EQ(f.slot.holder(), Owner::fits);
  // A side's new line over its own tells nobody.
  f.slot.set(Owner::fits, line("Phone will be written 5550124"));
  EXPECT_EQ(f.told.size(), 1u);
}

// Here the handler calls back into the slot while set is still running. The holder is already fits
// by then, so the nested clear returns false without touching the bar, and set goes on to show its
// message.
TEST(WorkSlot, AReplacedSideClearingFromItsHandlerKeepsTheNewMessage) {
  PilePresenterStandIn bar;
  WorkSlot slot{bar};
  slot.onReplaced(Owner::forms, [&slot] { slot.clear(Owner::forms); });
  slot.set(Owner::forms, line("Remember this form?"));
  slot.set(Owner::fits, line("Phone will be written 5550123"));
  ASSERT_TRUE(bar.workSays);
  EXPECT_EQ(bar.workSays->content.primary, "Phone will be written 5550123");
}

// The spellings are written out as literals so that changing a constant's text fails here, even if
// code using the constant still compiles.
TEST(ProposalKind, IdsAreDistinctAndSpelledAsTheRulesKnowThem) {
  using P = kit::FormMemory::ProposalKind;
  const std::vector<std::string_view> ids = {P::recognized, P::changed, P::remember, P::fit};
  EXPECT_EQ(ids, (std::vector<std::string_view>{"form", "formChanged", "rememberForm", "fit"}));
}

}  // namespace
}  // namespace tavilune::app
