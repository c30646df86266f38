// The clipboard monitor's idle tick, reading a large copy through its
// hand-over, and the locked write of a paste, on the simulated desktop.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "app/Services/testing/paste_world.h"
#include "bench/allocation_count.h"
#include "kit/Paste/file_url.h"


namespace {

using namespace tavilune;
using platform::sim::OfferedItem;

// The monitor watching, as it does while the Flow is on.
struct World : app::testing::PasteWorld {
  World() {
    makeMonitor();
    monitor->start();
    monitor->rememberExisting();
    desktop.runUntilIdle();
  }
};

platform::PasteboardBytes bytesOf(std::size_t size, char fill) {
  return std::make_shared<const std::vector<std::uint8_t>>(size, static_cast<std::uint8_t>(fill));
}

double memcpyNanoseconds(std::size_t size) {
  std::vector<std::uint8_t> from(size, 1), to(size);
  constexpr int rounds = 20;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) {
    std::memcpy(to.data(), from.data(), size);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
         rounds;
}

void BM_IdlePollTick(benchmark::State& state) {
  World world;
  world.monitor->tick();  // the first look compares once
  const auto before = tavilune::bench::allocationsInProcess();
  for (auto _ : state) world.monitor->tick();
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(tavilune::bench::allocationsInProcess() - before),
                                                benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IdlePollTick);

void BM_ReadCopy(benchmark::State& state) {
  World world;
  const auto size = static_cast<std::size_t>(state.range(0));
  const auto text = bytesOf(size, 'a');
  const auto rtf = bytesOf(size, 'r');
  const auto html = bytesOf(size, 'h');
  const double baseline = memcpyNanoseconds(3 * size);
  int64_t allocs = 0;
  double ticking = 0;
  for (auto _ : state) {
    state.PauseTiming();
    world.copies.clear();
    world.board.copy({OfferedItem()
                          .with("public.utf8-plain-text", text)
                          .with("public.rtf", rtf)
                          .with("public.html", html)});
    const auto before = tavilune::bench::allocationsInProcess();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    world.monitor->tick();
    world.monitor->handOver();
    ticking += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    allocs += tavilune::bench::allocationsInProcess() - before;
  }
  if (world.copies.size() != 1) state.SkipWithError("copies lost");
  const auto n = static_cast<double>(state.iterations());
  state.counters["x_memcpy"] = ticking / n / baseline;
  state.counters["allocs"] = static_cast<double>(allocs) / n;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 3 * state.range(0));
}
BENCHMARK(BM_ReadCopy)->Arg(64 << 10)->Arg(1 << 20);

void BM_WritePaste(benchmark::State& state) {
  World world;
  std::vector<core::Representation> payload;
  if (state.range(0) == 0) {
    payload.push_back({"public.utf8-plain-text", bytesOf(1 << 20, 'a')});
  } else {
    using Kind = platform::FileStatus::Kind;
    world.desktop.fileProbe().put("/private/tmp", {.status = {.kind = Kind::Folder, .device = 1}});
    for (auto name : {"a", "b", "c"}) {
      const std::string path = std::string("/private/tmp/") + name + ".txt";
      world.desktop.fileProbe().put(path, {.status = {.kind = Kind::Regular, .device = 1}});
      const auto address = kit::FileURL::address(path);
      payload.push_back(core::Representation::adopt("public.file-url", {address.begin(), address.end()}));
    }
  }
  for (auto _ : state) {
    auto written = world.writer.write(payload, *world.monitor);
    if (!written.wasWritten()) state.SkipWithError("not written");
    benchmark::DoNotOptimize(written);
  }
  state.SetLabel(state.range(0) == 0 ? "1 MiB text" : "3 files");
}
BENCHMARK(BM_WritePaste)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
