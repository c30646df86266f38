// Speed of writing and reading the snapshot of a Flow holding 64 MiB of image
// bytes in 32 copies, each as a multiple of a memcpy of those bytes.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/flow/flow_engine.h"
#include "core/flow/snapshot_import.h"
#include "core/flow/snapshot_reader.h"
#include "core/flow/snapshot_writer.h"
#include "core/testing/flows.h"

namespace tavilune::core {
namespace {

constexpr std::size_t kCopies = 32;
constexpr std::size_t kCopyBytes = (64u << 20) / kCopies;

using Clock = std::chrono::steady_clock;

FlowEngine image_flow() {
  std::vector<PlacedCopy> copies;
  for (std::size_t i = 0; i < kCopies; ++i) {
    std::vector<std::uint8_t> bytes(kCopyBytes);
    for (std::size_t b = 0; b < bytes.size(); ++b)
      bytes[b] = static_cast<std::uint8_t>(b * 131 + i);
    copies.push_back({testing::copy_of("image-" + std::to_string(i),
                                       {Representation::adopt("public.png", std::move(bytes))},
                                       1700000000 + i),
                      i % 2 == 0 ? Place::Behind : Place::Waiting});
  }
  return testing::flow_holding(std::move(copies));
}

// Gives the allocator's free memory back to the system, so the next
// allocations meet memory new to the process whatever ran before (an earlier
// benchmark may have left hundreds of megabytes paged in).
void release_free_memory() { malloc_trim(0); }

// The best of a few runs of `copy`, in seconds.
template <class Copy>
double best_seconds(Copy&& copy) {
  double best = 1e9;
  for (int i = 0; i < 5; ++i) {
    release_free_memory();
    const auto start = Clock::now();
    copy();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

// The yardsticks, over the same number of bytes: a memcpy between buffers
// already in memory, and a memcpy into a newly allocated buffer. Export and
// import must also write their whole result into new memory, and where first
// touching a page is slow (some virtual machines) that cost dominates both.
struct Yardsticks {
  double memcpy;
  double fresh_memcpy;
};

Yardsticks yardsticks() {
  const std::size_t size = kCopies * kCopyBytes;
  std::vector<std::uint8_t> from(size, 1);
  std::vector<std::uint8_t> to(size, 2);
  const double warm = best_seconds([&] {
    std::memcpy(to.data(), from.data(), size);
    benchmark::DoNotOptimize(to.data());
  });
  const double fresh = best_seconds([&] {
    const std::unique_ptr<std::uint8_t[]> fresh_to(new std::uint8_t[size]);
    std::memcpy(fresh_to.get(), from.data(), size);
    benchmark::DoNotOptimize(fresh_to.get());
  });
  return {warm, fresh};
}

// `step` answers what it made, let go only after the timing; the reference
// and each step start from fresh memory alike.
template <class Step>
void measure(benchmark::State& state, Step&& step) {
  const Yardsticks yardstick = yardsticks();
  double spent = 0;
  for (auto _ : state) {
    release_free_memory();
    const auto start = Clock::now();
    auto made = step();
    spent += std::chrono::duration<double>(Clock::now() - start).count();
    benchmark::DoNotOptimize(made);
  }
  const double per_iteration = spent / static_cast<double>(state.iterations());
  state.counters["x_memcpy"] = per_iteration / yardstick.memcpy;
  state.counters["x_fresh_memcpy"] = per_iteration / yardstick.fresh_memcpy;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kCopies * kCopyBytes));
}

void BM_SnapshotExport(benchmark::State& state) {
  const FlowEngine flow = image_flow();
  measure(state, [&] { return export_snapshot_bytes(flow); });
}
BENCHMARK(BM_SnapshotExport)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SnapshotImport(benchmark::State& state) {
  const std::string json = export_snapshot_json(image_flow());
  measure(state, [&] {
    auto flow = std::make_unique<FlowEngine>();
    auto snapshot = read_snapshot(json);
    benchmark::DoNotOptimize(import_snapshot(*flow, std::move(*snapshot)));
    return flow;
  });
}
BENCHMARK(BM_SnapshotImport)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tavilune::core
