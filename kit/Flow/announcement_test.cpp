/*
 * Checks the bar announcement by feeding update a state, the two switches and the Flow's views,
 * then comparing the state and step it returns. One test carries the state from call to call, as a
 * caller must; the other runs a table of situations that all end in Hide.
 */
#include "kit/Flow/announcement.h"

#include <gtest/gtest.h>

namespace tavilune::kit {
namespace announcement_test {
namespace {

using namespace Announcement;

core::EntryView entry(std::string id, bool consumed = false, bool skipped = false) {
  core::EntryView view;
  view.id = std::move(id);
  view.consumed = consumed;
  view.skipped = skipped;
  return view;
}

TEST(Announcement, ACopyIsShownOnceThenLeftThenHiddenWhenItGoes) {
  const std::vector<core::EntryView> views = {entry("A"), entry("B")};
  const Outcome first = update(joined("B"), {.copyFeedbackEnabled = true, .flowOn = true, .views = views});
  EXPECT_EQ(first.step, Step(Show{entry("B")}));
  EXPECT_EQ(first.state, (State{"B", false}));
  // The state from the first call goes back in: due is now false and B still waits, so the step is
  // Leave and the state stays as it was.
  const Outcome second = update(first.state, {.copyFeedbackEnabled = true, .flowOn = true, .views = views});
  EXPECT_EQ(second, (Outcome{first.state, Leave{}}));
}

TEST(Announcement, EverythingElseHidesIt) {
  struct Case {
    const char* name;
    State state;
    bool feedback, flowOn;
    std::vector<core::EntryView> views;
  };
  for (const Case& c : {
           Case{"feedback off", joined("A"), false, true, {entry("A")}},
           Case{"Flow off", joined("A"), true, false, {entry("A")}},
           Case{"nothing to announce", State{}, true, true, {entry("A")}},
           Case{"pasted", joined("A"), true, true, {entry("A", true)}},
           Case{"skipped", joined("A"), true, true, {entry("A", false, true)}},
           Case{"removed", joined("A"), true, true, {entry("B")}},
       }) {
    SCOPED_TRACE(c.name);
    // The expected state is empty too, so a hidden copy is forgotten and no later update announces
    // it.
    EXPECT_EQ(update(c.state, {.copyFeedbackEnabled = c.feedback, .flowOn = c.flowOn, .views = c.views}),
              (Outcome{State{}, Hide{}}));
  }
}

}  // namespace
}  // namespace announcement_test
}  // namespace tavilune::kit
