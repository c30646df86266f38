// Maps the picture memory the first large frames will draw into, on a
// thread of its own from launch, so the first pile and settings window take
// no page fault for their window-sized pictures (see `PicturePool::prepare`).
#pragma once

#include <cstddef>

namespace tavilune::ui {

class PictureWarmUp {
 public:
  // Starts preparing `bytes` in the shared pool once a process; later calls
  // do nothing, also after a first call with none.
  static void begin(std::size_t bytes);
  // Waits until the memory is prepared, or at once when nothing was begun.
  // For measuring what the first frame costs after a person's pause.
  static void waitForThread();
};

}  // namespace tavilune::ui
