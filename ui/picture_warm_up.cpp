#include "ui/picture_warm_up.h"

#include <malloc.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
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
  // Moved on by every cancel: a job asked before stops between two drawings.
  std::atomic<uint64_t> generation{0};

  ~PictureThread() {
    // Leaving the process waits for the drawing under way, no more.
    std::unique_lock held(lock);
    ending = true;
    ++generation;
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

// The pool's free pictures, and what the drawings and frames freed in the
// heap (the scratch of every small picture and Cairo's own), go back to the
// system. Only when asked: trimming the heap after each batch of drawings
// would hand back the pages the next frames' scratch is made in, and the
// first frame would fault each one in again.
void giveBack() {
  PicturePool::shared().releaseAll();
  malloc_trim(0);
}

PictureThread& pictureThread() {
  static PictureThread state;
  return state;
}

}  // namespace

void PictureWarmUp::draw(std::vector<std::function<void()>> drawings) {
  PictureThread& state = pictureThread();
  state.post([&state, asked = state.generation.load(), drawings = std::move(drawings)] {
    for (const auto& drawing : drawings) {
      if (state.generation.load() != asked) break;
      drawing();
      // The pictures it left free go back before the next drawing, what it
      // kept stays: the next blurs other shapes at other sizes and seldom
      // takes them, and held until the batch's end they were its highest
      // mark (5–8 MB of scratch over the open pile's drawings).
      PicturePool::shared().releaseAll();
    }
  });
}

void PictureWarmUp::cancel() {
  PictureThread& state = pictureThread();
  std::unique_lock held(state.lock);
  ++state.generation;
  state.work.clear();
  state.changed.wait(held, [&] { return !state.busy; });
}

void PictureWarmUp::releaseMemory() { pictureThread().post(giveBack); }

bool PictureWarmUp::idle() {
  PictureThread& state = pictureThread();
  const std::lock_guard held(state.lock);
  return state.work.empty() && !state.busy;
}

void PictureWarmUp::waitForThread() {
  PictureThread& state = pictureThread();
  std::unique_lock held(state.lock);
  state.changed.wait(held, [&] { return state.ending || (state.work.empty() && !state.busy); });
}

}  // namespace tavilune::ui
