#include "ui/picture_warm_up.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "ui/picture_pool.h"

namespace tavilune::ui {

namespace {

struct PictureThread {
  std::mutex lock;
  std::condition_variable changed;
  std::deque<std::function<void()>> work;  // under `lock`
  bool busy = false;                        // under `lock`
  bool ending = false;                      // under `lock`
  std::thread thread;                       // under `lock`

  ~PictureThread() {
    // Leaving the process waits for the drawing under way, no more.
    std::unique_lock held(lock);
    ending = true;
    work.clear();
    changed.notify_all();
    if (!thread.joinable()) return;
    std::thread ended = std::move(thread);
    held.unlock();
    ended.join();
  }

  void serve() {
    std::unique_lock held(lock);
    for (;;) {
      changed.wait(held, [&] { return ending || !work.empty(); });
      if (ending) return;
      std::function<void()> next = std::move(work.front());
      work.pop_front();
      busy = true;
      held.unlock();
      next();
      held.lock();
      busy = false;
      changed.notify_all();
    }
  }

  void post(std::function<void()> job) {
    std::lock_guard held(lock);
    if (ending) return;
    work.push_back(std::move(job));
    if (!thread.joinable()) thread = std::thread([this] { serve(); });
    changed.notify_all();
  }
};

PictureThread& pictureThread() {
  static PictureThread state;
  return state;
}

}  // namespace

void PictureWarmUp::draw(std::vector<std::function<void()>> drawings) {
  pictureThread().post([drawings = std::move(drawings)] {
    for (const auto& drawing : drawings) drawing();
    PicturePool::shared().releaseAll();
  });
}

void PictureWarmUp::releaseMemory() {
  pictureThread().post([] { PicturePool::shared().releaseAll(); });
}

void PictureWarmUp::waitForThread() {
  PictureThread& state = pictureThread();
  std::unique_lock held(state.lock);
  state.changed.wait(held, [&] { return state.ending || (state.work.empty() && !state.busy); });
}

}  // namespace tavilune::ui
