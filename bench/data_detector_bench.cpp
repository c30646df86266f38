// The desktop's data detector over a whole text without white space, as the
// kinds of a pasted-in page or a long one-line copy ask it.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/sim/data_detector.h"

namespace {

// 1 MB of what a long address or a minified script holds: letters, dots,
// slashes, digits and the odd at sign, with no white space.
std::string oneMegabyteWithoutWhiteSpace(std::string_view piece) {
  std::string text;
  text.reserve(1 << 20);
  while (text.size() < (1u << 20)) text += piece;
  text.resize(1 << 20);
  return text;
}

void firstMatchOver(benchmark::State& state, std::string_view piece) {
  const tavilune::platform::sim::DataDetector detector;
  const std::string text = oneMegabyteWithoutWhiteSpace(piece);
  benchmark::DoNotOptimize(detector.firstMatch("warm"));
  for (auto _ : state) benchmark::DoNotOptimize(detector.firstMatch(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_DataDetectorFirstMatch1MBLetters(benchmark::State& state) { firstMatchOver(state, "a"); }
void BM_DataDetectorFirstMatch1MBAddressLike(benchmark::State& state) {
  firstMatchOver(state, "http://a.b/c?d=1&e=f.g_h-i@j,k;(l)");
}
void BM_DataDetectorFirstMatch1MBDotted(benchmark::State& state) { firstMatchOver(state, "x1.y-2."); }
BENCHMARK(BM_DataDetectorFirstMatch1MBLetters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataDetectorFirstMatch1MBAddressLike)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataDetectorFirstMatch1MBDotted)->Unit(benchmark::kMillisecond);

}  // namespace
