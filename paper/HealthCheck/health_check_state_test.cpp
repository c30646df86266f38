/*
 * Checks the health-check state, its intents and the in-memory model without drawing a window. Two
 * sample rows, one failing with every optional text and one working with none, feed the
 * comparisons. The model test runs on a simulated desktop, whose queue must be run before
 * announcements are counted.
 */
#include "paper/HealthCheck/health_check_state.h"

#include <gtest/gtest.h>

#include "platform/sim/desktop.h"

namespace tavilune::paper {
namespace health_check_state_test {
namespace {

namespace I = HealthCheckIntents;

HealthCheckRow keys() {
  return {"keys", "Keys", "1 taken", false, "Your shortcuts reach Tavilune.", "⌥⇧⌘F does nothing.",
          "Choose another key.", "Open Shortcuts…"};
}
HealthCheckRow copies() { return {"copies", "Copies", "Working", true, "Tavilune sees what you copy.", {}, {}, {}}; }

TEST(HealthCheckState, DefaultsAndEquality) {
  HealthCheckState built;
  built.headline = "Everything works";
  built.lede = "Checked just now, on this Mac.";
  built.rows = {};
  built.fine = "";
  EXPECT_EQ(HealthCheckState{}, built);

  // The order of rows is part of the state, since it is the order on screen.
  HealthCheckState inOrder, reversed;
  inOrder.rows = {keys(), copies()};
  reversed.rows = {copies(), keys()};
  EXPECT_NE(inOrder, reversed);

  HealthCheckRow withoutFix = keys();
  withoutFix.fix.reset();
  EXPECT_NE(withoutFix, keys());
  // An empty title is still a title: the view would draw a button for it, while an absent one
  // gives no button.
  HealthCheckRow emptyFix = keys();
  emptyFix.fix = "";
  EXPECT_NE(withoutFix, emptyFix);  // absent equals only absent
}

TEST(HealthCheckIntent, Equality) {
  EXPECT_EQ(HealthCheckIntent(I::Fix{"keys"}), HealthCheckIntent(I::Fix{"keys"}));
  EXPECT_NE(HealthCheckIntent(I::Fix{"keys"}), HealthCheckIntent(I::Fix{"copies"}));
  EXPECT_NE(HealthCheckIntent(I::RunAgain{}), HealthCheckIntent(I::ShowReport{}));
}

TEST(InMemoryHealthCheckModel, KeepsEveryIntentAndItsStateUntilGivenAnother) {
  platform::sim::Desktop desktop;
  HealthCheckState failing;
  failing.headline = "1 thing needs you";
  failing.rows = {keys()};
  InMemoryHealthCheckModel model(failing);
  int announced = 0;
  // Deliveries go through the desktop's executor, so each count below is read only after
  // runUntilIdle().
  auto watch = model.state().changes().sink(desktop.executor(), [&](const HealthCheckState&) { ++announced; });

  const std::vector<HealthCheckIntent> intents{I::RunAgain{}, I::Fix{"keys"}, I::RunAgain{}};
  for (const auto& intent : intents) model.send(intent);
  desktop.runUntilIdle();
  EXPECT_EQ(model.sent(), intents);
  EXPECT_EQ(model.state().value(), failing);
  // Zero shows that neither subscribing nor sending an intent announces anything.
  EXPECT_EQ(announced, 0);

  // Every assignment is announced, an equal state too; the intents stay.
  model.setState(HealthCheckState{});
  model.setState(HealthCheckState{});
  desktop.runUntilIdle();
  // Two equal states in a row give two announcements, so they are not merged or dropped as
  // duplicates.
  EXPECT_EQ(announced, 2);
  EXPECT_EQ(model.sent(), intents);
}

}  // namespace
}  // namespace health_check_state_test
}  // namespace tavilune::paper
