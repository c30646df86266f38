// The desktop's data detector over a whole text without white space, as the
// kinds of a pasted-in page or a long one-line copy ask it, and over random
// bytes. Each runs at 256 KB and 1 MB, the cost to grow with the text, and at
// 4 KB, the longest text the views ask about on the main thread.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include "platform/sim/data_detector.h"

namespace {

// `size` bytes of `piece` over and over: what a long address or a minified
// script holds, or one character a run of which makes no number nor link.
std::string repeated(std::string_view piece, std::size_t size) {
  std::string text;
  text.reserve(size);
  while (text.size() < size) text += piece;
  text.resize(size);
  return text;
}

std::string randomBytes(std::size_t size) {
  std::mt19937 bits(62);
  std::string text(size, '\0');
  for (char& c : text) c = static_cast<char>(bits() & 0xFF);
  return text;
}

void firstMatchOver(benchmark::State& state, const std::string& text) {
  const tavilune::platform::sim::DataDetector detector;
  benchmark::DoNotOptimize(detector.firstMatch("warm"));
  for (auto _ : state) benchmark::DoNotOptimize(detector.firstMatch(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

std::size_t sizeOf(const benchmark::State& state) { return static_cast<std::size_t>(state.range(0)); }

void BM_DataDetectorFirstMatchLetters(benchmark::State& state) {
  firstMatchOver(state, repeated("a", sizeOf(state)));
}
void BM_DataDetectorFirstMatchAddressLike(benchmark::State& state) {
  firstMatchOver(state, repeated("http://a.b/c?d=1&e=f.g_h-i@j,k;(l)", sizeOf(state)));
}
void BM_DataDetectorFirstMatchDotted(benchmark::State& state) {
  firstMatchOver(state, repeated("x1.y-2.", sizeOf(state)));
}
void BM_DataDetectorFirstMatchDots(benchmark::State& state) {
  firstMatchOver(state, repeated(".", sizeOf(state)));
}
void BM_DataDetectorFirstMatchSevens(benchmark::State& state) {
  firstMatchOver(state, repeated("7", sizeOf(state)));
}
void BM_DataDetectorFirstMatchOpeningBrackets(benchmark::State& state) {
  firstMatchOver(state, repeated("(", sizeOf(state)));
}
void BM_DataDetectorFirstMatchRandomBytes(benchmark::State& state) {
  firstMatchOver(state, randomBytes(sizeOf(state)));
}

void bothSizes(benchmark::internal::Benchmark* b) {
  b->Arg(4 << 10)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_DataDetectorFirstMatchLetters)->Apply(bothSizes);
BENCHMARK(BM_DataDetectorFirstMatchAddressLike)->Apply(bothSizes);
BENCHMARK(BM_DataDetectorFirstMatchDotted)->Apply(bothSizes);
BENCHMARK(BM_DataDetectorFirstMatchDots)->Apply(bothSizes);
BENCHMARK(BM_DataDetectorFirstMatchSevens)->Apply(bothSizes);
BENCHMARK(BM_DataDetectorFirstMatchOpeningBrackets)->Apply(bothSizes);
BENCHMARK(BM_DataDetectorFirstMatchRandomBytes)->Apply(bothSizes);

}  // namespace
