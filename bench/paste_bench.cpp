// The clipboard monitor's idle tick, reading a large copy through its
// hand-over, and the locked write of a paste, on the simulated desktop.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "app/testing/paste_world.h"
#include "bench/allocation_count.h"
#include "bench/thread_time.h"
#include "kit/Paste/file_url.h"


namespace {

using namespace tavilune;
using platform::sim::OfferedItem;

// The monitor watching, as it does while the Flow is on.
struct World : app::testing::PasteWorld {
  World() {
    launchApp();
    monitor->start();
    monitor->rememberExisting();
    desktop.runUntilIdle();
  }
};

platform::PasteboardBytes bytesOf(std::size_t size, char fill) {
  return std::make_shared<const std::vector<std::uint8_t>>(size, static_cast<std::uint8_t>(fill));
}

// `size` bytes of `piece` over and over.
platform::PasteboardBytes bytesRepeating(std::size_t size, std::string_view piece) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(piece[i % piece.size()]);
  return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

// One memcpy of `size` bytes into a warm buffer, on this thread's CPU clock.
double memcpyNanoseconds(std::size_t size) {
  std::vector<std::uint8_t> from(size, 1), to(size);
  constexpr int rounds = 20;
  const double start = tavilune::bench::threadCpuNanoseconds();
  for (int i = 0; i < rounds; ++i) {
    std::memcpy(to.data(), from.data(), size);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  return (tavilune::bench::threadCpuNanoseconds() - start) / rounds;
}

// The same bytes copied as the read copies them: `pieces` buffers of `size`
// each, every one into memory just allocated (for a large one, pages the
// process touches for the first time), then let go.
double memcpyIntoFreshNanoseconds(std::size_t size, int pieces) {
  std::vector<std::uint8_t> from(size, 1);
  constexpr int rounds = 20;
  const double start = tavilune::bench::threadCpuNanoseconds();
  for (int i = 0; i < rounds; ++i) {
    for (int piece = 0; piece < pieces; ++piece) {
      const std::unique_ptr<std::uint8_t[]> to(new std::uint8_t[size]);
      std::memcpy(to.get(), from.data(), size);
      benchmark::DoNotOptimize(to.get());
      benchmark::ClobberMemory();
    }
  }
  return (tavilune::bench::threadCpuNanoseconds() - start) / rounds;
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

// Another application copies three representations; the monitor reads them
// (the server copies each out) and hands the copy over on the main queue.
// Timed by hand, the copy's offer beside the timing: wall as the iteration's
// time, CPU (all on this thread, the desktop being stepped) as counters,
// against a memcpy of the bytes into a warm buffer (x_memcpy) and into
// memory just allocated, as the read copies them (x_fresh_memcpy). The text
// is letters (0), digits (1) or words between spaces (2): none is one link,
// and the first two hold no white space either.
void BM_ReadCopy(benchmark::State& state) {
  World world;
  const auto size = static_cast<std::size_t>(state.range(0));
  static constexpr std::string_view texts[] = {"a", "7", "lorem ipsum "};
  const auto text = bytesRepeating(size, texts[state.range(1)]);
  const auto rtf = bytesOf(size, 'r');
  const auto html = bytesOf(size, 'h');
  const double baseline = memcpyNanoseconds(3 * size);
  const double freshBaseline = memcpyIntoFreshNanoseconds(size, 3);
  const uint64_t readBefore = world.board.bytesRead();
  int64_t allocs = 0;
  double cpuNs = 0;
  for (auto _ : state) {
    world.copies.clear();
    world.board.copy({OfferedItem()
                          .with("public.utf8-plain-text", text)
                          .with("public.rtf", rtf)
                          .with("public.html", html)});
    const auto before = tavilune::bench::allocationsInProcess();
    const auto wall = std::chrono::steady_clock::now();
    const double cpu = tavilune::bench::threadCpuNanoseconds();
    world.monitor->tick();
    world.desktop.runUntilIdle();  // the hand-over the monitor posted to the main queue
    cpuNs += tavilune::bench::threadCpuNanoseconds() - cpu;
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count());
    allocs += tavilune::bench::allocationsInProcess() - before;
    if (world.copies.size() != 1) {
      state.SkipWithError("a copy was not handed over");
      break;
    }
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["cpu_us"] = cpuNs / n / 1000;
  state.counters["x_memcpy"] = cpuNs / n / baseline;
  state.counters["x_fresh_memcpy"] = cpuNs / n / freshBaseline;
  state.counters["allocs"] = static_cast<double>(allocs) / n;
  state.counters["copied_bytes"] = static_cast<double>(world.board.bytesRead() - readBefore) / n;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 3 * state.range(0));
}
BENCHMARK(BM_ReadCopy)->ArgsProduct({{64 << 10, 1 << 20}, {0, 1, 2}})->ArgNames({"bytes", "text"})->UseManualTime();

void BM_WritePaste(benchmark::State& state) {
  World world;
  std::vector<core::Representation> payload;
  if (state.range(0) == 0) {
    payload.push_back({"public.utf8-plain-text", bytesOf(1 << 20, 'a'), {}});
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
  const uint64_t writtenBefore = world.board.bytesWritten();
  for (auto _ : state) {
    auto written = world.writer().write(payload, *world.monitor);
    if (!written.wasWritten()) state.SkipWithError("not written");
    benchmark::DoNotOptimize(written);
  }
  state.counters["copied_bytes"] =
      static_cast<double>(world.board.bytesWritten() - writtenBefore) / static_cast<double>(state.iterations());
  state.SetLabel(state.range(0) == 0 ? "1 MiB text" : "3 files");
}
BENCHMARK(BM_WritePaste)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
