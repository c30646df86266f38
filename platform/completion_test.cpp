// Awaiting a callback: the first answer resumes the task on its queue, later
// ones are ignored, and a task whose scope ended is never resumed.
#include "platform/completion.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/sim/desktop.h"

namespace tavilune::platform {
namespace {

using namespace std::chrono_literals;

Task<> awaitAnswer(std::function<void(std::function<void(int)>)> start, std::vector<int>& got) {
  Completion<int> answered = completion<int>(std::move(start));
  got.push_back(co_await std::move(answered));
}

TEST(CompletionTest, ResumesWithTheFirstAnswerWhenEverItComes) {
  struct Case {
    const char* name;
    bool answerInside;  // the callback is called inside `start`
  } cases[] = {{"answered inside start", true}, {"answered later", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::Desktop desktop;
    std::vector<int> got;
    std::function<void(int)> answer;
    Task<> task = spawn(desktop.executor(), awaitAnswer(
                                                [&](std::function<void(int)> callback) {
                                                  answer = callback;
                                                  if (c.answerInside) callback(7);
                                                },
                                                got));
    desktop.runUntilIdle();
    if (!c.answerInside) {
      EXPECT_TRUE(task.isRunning());
      desktop.executor().main().postAfter(30ms, [&] { answer(7); });
      desktop.advance(30ms);
    }
    answer(8);  // a second answer changes nothing
    desktop.runUntilIdle();
    EXPECT_EQ(got, std::vector<int>{7});
    EXPECT_FALSE(task.isRunning());
  }
}

TEST(CompletionTest, AnswerAfterTheScopeEndedResumesNothing) {
  sim::Desktop desktop;
  std::vector<int> got;
  std::function<void(int)> answer;
  {
    TaskScope scope(desktop.executor());
    scope.spawn(awaitAnswer([&](std::function<void(int)> callback) { answer = callback; }, got));
    desktop.runUntilIdle();
  }
  answer(7);
  desktop.runUntilIdle();
  EXPECT_TRUE(got.empty());
}

}  // namespace
}  // namespace tavilune::platform
