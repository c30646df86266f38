#include "ui/drawing_warm_up.h"

#include <array>
#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "ui/kept_coverage.h"
#include "ui/kept_drawing.h"
#include "ui/kept_gradient.h"
#include "ui/outline_coverage.h"
#include "ui/stretched_coverage.h"

namespace tavilune::ui {

namespace {

constexpr std::size_t kStores = 5;

// A thread-local store a canvas keeps its pictures in, and what its
// pictures carry besides their pixels (an outline's boxes).
struct Store {
  KeptCoverage* kept;
  KeptCoverage::Carried carried;
};

std::array<Store, kStores> storesHere() {
  return {{{&KeptCoverage::shared(), {}},
           {&KeptGradient::shared(), {}},
           {&keptDrawings(), {}},
           {&OutlineCoverage::kept(), &OutlineCoverage::carried},
           {&StretchedCoverage::keptEnds(), {}}}};
}

// What warm-up steps on other threads made, until the frames' thread takes it.
struct HandOver {
  std::mutex lock;
  std::thread::id frames;                                      // under `lock`
  std::array<std::vector<KeptCoverage::Loose>, kStores> loose;  // under `lock`
  // What was handed over since the frames last let go: drawings of one batch
  // share pictures (the bar's shadows, a coverage in both appearances), and
  // a second copy would only wait here to be dropped.
  std::array<std::set<std::string>, kStores> handed;  // under `lock`
  std::atomic<bool> waiting{false};
};

HandOver& handOver() {
  // Never destroyed: its pixels may be taken as the process ends.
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
      {
        const std::lock_guard held(state.lock);
        if (std::this_thread::get_id() == state.frames) return;
      }
      // Loosened here, outside the lock: the pictures are this thread's.
      const auto here = storesHere();
      std::array<std::vector<KeptCoverage::Loose>, kStores> loosened;
      for (std::size_t i = 0; i < kStores; ++i) loosened[i] = here[i].kept->loosen(here[i].carried);
      std::vector<KeptCoverage::Loose> repeated;  // back in the pool here, after the lock
      const std::lock_guard held(state.lock);
      for (std::size_t i = 0; i < kStores; ++i) {
        auto& into = state.loose[i];
        for (auto& piece : loosened[i])
          (state.handed[i].insert(piece.key).second ? into : repeated).push_back(std::move(piece));
      }
      state.waiting.store(true, std::memory_order_release);
    });
  }
  return made;
}

void DrawingWarmUp::adopt() {
  HandOver& state = handOver();
  if (!state.waiting.load(std::memory_order_acquire)) return;
  std::array<std::vector<KeptCoverage::Loose>, kStores> taken;
  {
    const std::lock_guard held(state.lock);
    if (std::this_thread::get_id() != state.frames) return;
    taken.swap(state.loose);
    state.waiting.store(false, std::memory_order_release);
  }
  const auto here = storesHere();
  for (std::size_t i = 0; i < kStores; ++i) here[i].kept->keepLoose(std::move(taken[i]));
}

void DrawingWarmUp::letGo() {
  HandOver& state = handOver();
  std::array<std::vector<KeptCoverage::Loose>, kStores> dropped;
  {
    const std::lock_guard held(state.lock);
    if (std::this_thread::get_id() != state.frames) return;
    dropped.swap(state.loose);
    for (auto& keys : state.handed) keys.clear();
    state.waiting.store(false, std::memory_order_release);
  }
  for (const Store& store : storesHere()) store.kept->clear();
}

}  // namespace tavilune::ui
