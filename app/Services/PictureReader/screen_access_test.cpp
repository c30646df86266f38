/*
 * Exercises ScreenAccess in both its forms: over a simulated desktop, where the test itself
 * answers the prompt, and over two plain callables.
 */
#include "app/Services/PictureReader/screen_access.h"

#include <gtest/gtest.h>

#include "platform/sim/desktop.h"

namespace tavilune::app {
namespace screen_access_test {
namespace {

TEST(ScreenAccessTest, AskingShowsTheSystemPromptWhichThePersonAnswers) {
  platform::sim::Desktop desktop;
  const ScreenAccess access(desktop.system());
  EXPECT_FALSE(access.isAllowed());
  EXPECT_FALSE(desktop.system().answerScreenRecordingPrompt(true)) << "no prompt shown yet";

  access.ask();
  EXPECT_EQ(desktop.system().screenRecordingPrompts(), 1);
  EXPECT_FALSE(access.isAllowed()) << "the answer comes later";
  EXPECT_TRUE(desktop.system().answerScreenRecordingPrompt(false));
  EXPECT_FALSE(access.isAllowed());

  // A refusal does not use up the request: asking again brings a second prompt that can be
  // answered.
  access.ask();
  EXPECT_TRUE(desktop.system().answerScreenRecordingPrompt(true));
  EXPECT_TRUE(access.isAllowed());
  access.ask();
  EXPECT_EQ(desktop.system().screenRecordingPrompts(), 2) << "no prompt once allowed";
}

TEST(ScreenAccessTest, EitherOperationCanBePutInPlace) {
  int asked = 0;
  const ScreenAccess access([] { return true; }, [&] { ++asked; });
  // Asking comes first, so the count of 1 below also shows that isAllowed does not ask.
  access.ask();
  EXPECT_TRUE(access.isAllowed());
  EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace screen_access_test
}  // namespace tavilune::app
