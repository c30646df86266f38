// An application launched with bare fields shows a window on the screen:
// its fields' names beside their boxes with what they hold, stacked with the
// forms' windows, the front application's window marked as the front one,
// while accessibility still sees none of it.
#include "platform/sim/field_window.h"

#include <gtest/gtest.h>

#include "platform/events.h"
#include "platform/sim/desktop.h"

namespace tavilune::platform::sim {
namespace {

TEST(FieldWindow, EveryApplicationShowsAWindowWithItsFieldsAndTheFrontOneIsMarked) {
  Desktop desktop;
  TextApps& apps = desktop.textApps();
  ASSERT_TRUE(apps.launch("Notes", {}));
  ASSERT_TRUE(apps.launch(TextApps::Form{
      .name = "Shop", .windows = {{.title = "Checkout", .frame = {200, 150, 600, 300}, .elements = {}}}}));
  ASSERT_TRUE(apps.launch("Mail", {"Name", "Email"}));
  desktop.pasteboards().general().copyText("Ada Lovelace");
  desktop.keyEvents().press(9, EventFlags::command);
  desktop.keyEvents().press(48);

  EXPECT_EQ(apps.shownWindows().size(), 1U) << "only the form's window is one accessibility sees";
  const std::vector<TextApps::Shown> drawn = apps.drawnWindows();
  ASSERT_EQ(drawn.size(), 3U);
  const struct {
    const char* app;
    bool front;
  } order[] = {{"Notes", false}, {"Shop", false}, {"Mail", true}};
  for (std::size_t i = 0; i < std::size(order); ++i) {
    SCOPED_TRACE(order[i].app);
    EXPECT_EQ(drawn[i].app, order[i].app) << "back to front";
    EXPECT_EQ(drawn[i].front, order[i].front);
  }
  EXPECT_NE(drawn[0].frame.x, drawn[2].frame.x) << "a later window stands a step aside";

  const TextApps::Shown& mail = drawn[2];
  EXPECT_EQ(mail.title, "Mail");
  ASSERT_EQ(mail.boxes.size(), 4U);
  const struct {
    const char* text;
    bool isField;
    bool focused;
  } boxes[] = {{"Name", false, false}, {"Ada Lovelace", true, false}, {"Email", false, false}, {"", true, true}};
  for (std::size_t i = 0; i < std::size(boxes); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(mail.boxes[i].text, boxes[i].text);
    EXPECT_EQ(mail.boxes[i].isField, boxes[i].isField);
    EXPECT_EQ(mail.boxes[i].focused, boxes[i].focused);
    EXPECT_TRUE(mail.frame.contains(mail.boxes[i].frame)) << "inside its window";
  }

  ASSERT_TRUE(apps.activate("Shop"));
  EXPECT_TRUE(apps.drawnWindows().back().front);
  EXPECT_EQ(apps.drawnWindows().back().app, "Shop");
}

}  // namespace
}  // namespace tavilune::platform::sim
