// Picture work done ahead of the frames that need it, on a thread of its own,
// in the order asked: drawings whose kept pictures the first frames paint
// from (`DrawingWarmUp::steps`), and giving the shared pool's memory back to
// the system once those frames are over, so neither holds the main thread.
#pragma once

#include <functional>
#include <vector>

namespace tavilune::ui {

class PictureWarmUp {
 public:
  // Runs `drawings` on the warm-up's thread, giving back after each the free
  // pictures it left in the shared pool: only what they kept stays. A
  // drawing draws no text, since the font map serves one thread at a time.
  static void draw(std::vector<std::function<void()>> drawings);
  // Gives every free picture of the shared pool, and the heap's free pages,
  // back to the system, after the work asked before.
  static void releaseMemory();
  // Drops the work asked so far: what is queued is not done, a drawing under
  // way is the last of its batch, and this returns once it is over. Whoever
  // asked for drawings cancels them before what they draw with goes away.
  static void cancel();
  // Whether no work is queued or under way.
  static bool idle();
  // Waits until the work asked so far is done. For measuring and tests.
  static void waitForThread();
};

}  // namespace tavilune::ui
