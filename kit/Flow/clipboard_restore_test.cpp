/*
 * Runs after over a table of the writer's words and answer times, with the first try fixed at 10
 * s, so each verdict depends on the word and the time alone.
 */
#include "kit/Flow/clipboard_restore.h"

#include <gtest/gtest.h>

namespace tavilune::kit {
namespace clipboard_restore_test {
namespace {

using namespace std::chrono_literals;
using namespace ClipboardRestore;

TEST(ClipboardRestore, EachAnswerOfTheWriter) {
  struct Case {
    const char* done;
    Nanoseconds now;
    Verdict verdict;
  };
  // With retryFor at 2 s a retry may fall exactly on 12 s: an answer at 11.9 s still gets RetryAt
  // 12 s, while one at 12 s would need 12.1 s and gets Keep.
  const Nanoseconds since = 10s;
  for (const Case& c : {
           Case{"restored", 10s, Forget{}},
           Case{"ownCopyLeft", 10s, Forget{}},
           Case{"overtaken", 10s, Forget{}},
           Case{"fileRejected", 10s, Forget{}},
           Case{"unwritable", 10s, Forget{}},
           Case{"fileProtected", 10s, Forget{}},
           Case{"pasteboardBusy", 10s, RetryAt{10'100ms}},
           Case{"failed", 11'500ms, RetryAt{11'600ms}},
           Case{"failed", 11'900ms, RetryAt{12s}},
           Case{"pasteboardBusy", 12s, Keep{}},
       }) {
    SCOPED_TRACE(::testing::Message() << c.done << " at " << c.now.count());
    EXPECT_EQ(after(c.done, since, c.now), c.verdict);
  }
}

}  // namespace
}  // namespace clipboard_restore_test
}  // namespace tavilune::kit
