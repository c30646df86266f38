#include "ui/picture_warm_up.h"

#include <mutex>
#include <thread>

#include "ui/picture_pool.h"

namespace tavilune::ui {

namespace {

struct WarmUp {
  std::mutex lock;
  bool started = false;  // under `lock`
  std::thread thread;    // under `lock`

  ~WarmUp() {
    // The mapping ends in moments; leaving the process waits for it.
    std::lock_guard held(lock);
    if (thread.joinable()) thread.join();
  }
};

WarmUp& warmUp() {
  static WarmUp state;
  return state;
}

}  // namespace

void PictureWarmUp::begin(std::size_t bytes) {
  WarmUp& state = warmUp();
  std::lock_guard held(state.lock);
  if (state.started) return;
  state.started = true;
  if (bytes == 0) return;
  state.thread = std::thread([bytes] { PicturePool::shared().prepare(bytes); });
}

void PictureWarmUp::waitForThread() {
  WarmUp& state = warmUp();
  std::lock_guard held(state.lock);
  if (state.thread.joinable()) state.thread.join();
}

}  // namespace tavilune::ui
