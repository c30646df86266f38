#include "ui/picture_warm_up.h"

#include <mutex>
#include <thread>

#include "ui/picture_pool.h"

namespace tavilune::ui {

namespace {

struct PictureThread {
  std::mutex lock;
  bool started = false;  // under `lock`
  std::thread thread;    // under `lock`

  ~PictureThread() {
    // The mapping ends in moments; leaving the process waits for it.
    std::lock_guard held(lock);
    if (thread.joinable()) thread.join();
  }
};

PictureThread& pictureThread() {
  static PictureThread state;
  return state;
}

}  // namespace

void PictureWarmUp::begin(std::size_t bytes) {
  PictureThread& state = pictureThread();
  std::lock_guard held(state.lock);
  if (state.started) return;
  state.started = true;
  if (bytes == 0) return;
  state.thread = std::thread([bytes] { PicturePool::shared().prepare(bytes); });
}

void PictureWarmUp::waitForThread() {
  PictureThread& state = pictureThread();
  std::lock_guard held(state.lock);
  if (state.thread.joinable()) state.thread.join();
}

}  // namespace tavilune::ui
