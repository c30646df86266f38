#include "ui/drawing_warm_up.h"

#include <array>
#include <atomic>
#include <mutex>
#include <thread>

#include "ui/kept_coverage.h"
#include "ui/kept_drawing.h"
#include "ui/kept_gradient.h"

namespace tavilune::ui {

namespace {

// The thread-local stores a canvas keeps its pictures in.
std::array<KeptCoverage*, 3> storesHere() { return {&KeptCoverage::shared(), &KeptGradient::shared(), &keptDrawings()}; }

// What warm-up steps on other threads made, until the frames' thread takes it.
struct HandOver {
  std::mutex lock;
  std::thread::id frames;  // under `lock`
  std::array<KeptCoverage, 3> stores{{KeptCoverage(), KeptCoverage(KeptGradient::kByteLimit), KeptCoverage()}};
  std::atomic<bool> waiting{false};
};

HandOver& handOver() {
  // Never destroyed: its pictures may be taken as the process ends.
  static auto* state = new HandOver();
  return *state;
}

}  // namespace

std::vector<std::function<void()>> DrawingWarmUp::steps(std::vector<std::function<void()>> drawings) {
  HandOver& state = handOver();
  {
    const std::lock_guard held(state.lock);
    state.frames = std::this_thread::get_id();
  }
  std::vector<std::function<void()>> made;
  made.reserve(drawings.size());
  for (auto& drawing : drawings) {
    made.emplace_back([drawing = std::move(drawing)] {
      drawing();
      HandOver& state = handOver();
      const std::lock_guard held(state.lock);
      if (std::this_thread::get_id() == state.frames) return;
      const auto here = storesHere();
      for (std::size_t i = 0; i < here.size(); ++i) here[i]->moveInto(state.stores[i]);
      state.waiting.store(true, std::memory_order_release);
    });
  }
  return made;
}

void DrawingWarmUp::adopt() {
  HandOver& state = handOver();
  if (!state.waiting.load(std::memory_order_acquire)) return;
  const std::lock_guard held(state.lock);
  if (std::this_thread::get_id() != state.frames) return;
  const auto here = storesHere();
  for (std::size_t i = 0; i < here.size(); ++i) state.stores[i].moveInto(*here[i]);
  state.waiting.store(false, std::memory_order_release);
}

}  // namespace tavilune::ui
