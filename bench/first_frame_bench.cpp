// The first frame of a new process: each iteration starts the
// `tavilune_first_frame` helper beside this executable, which launches with
// every font, cache and kept drawing new, opens the pile (500 copies
// waiting, both of the bar's windows drawn at 2×) or the settings window's
// General pane (drawn at 2×), and reports that first frame and a later one.
// warmed 1 lets the launch's font warm-up finish before the opening, as a
// person's pause after launch does; 0 opens before anything was warmed.
// The iteration's time is the first frame; `later_ms` is a later frame of
// the same process and `times_later` the first over it.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

extern char** environ;

namespace tavilune::bench {
namespace {

std::filesystem::path helper() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tavilune_first_frame";
}

// The helper's two figures, none when it did not run or said nothing.
std::optional<std::pair<double, double>> firstAndLater(const std::string& frame, bool warmed) {
  std::array<int, 2> pipe{};
  if (::pipe(pipe.data()) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe[0]);
  const std::string path = helper().string();
  std::string mode = warmed ? "warmed" : "cold";
  std::string which = frame;
  std::string program = path;
  char* argv[] = {program.data(), which.data(), mode.data(), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe[1]);
  std::string out;
  std::array<char, 256> buffer{};
  for (ssize_t n; spawned == 0 && (n = ::read(pipe[0], buffer.data(), buffer.size())) > 0;)
    out.append(buffer.data(), static_cast<std::size_t>(n));
  ::close(pipe[0]);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  double first = 0, later = 0;
  if (std::sscanf(out.c_str(), "%lf %lf", &first, &later) != 2) return std::nullopt;
  return std::pair{first, later};
}

void firstFrame(benchmark::State& state, const std::string& frame) {
  const bool warmed = state.range(0) != 0;
  double first = 0, later = 0;
  for (auto _ : state) {
    const auto figures = firstAndLater(frame, warmed);
    if (!figures) {
      state.SkipWithError("the first-frame helper did not run");
      return;
    }
    state.SetIterationTime(figures->first / 1000);
    first += figures->first;
    later += figures->second;
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["later_ms"] = benchmark::Counter(later / n);
  state.counters["times_later"] = benchmark::Counter(later > 0 ? first / later : 0);
}

void BM_FirstPileFrame(benchmark::State& state) { firstFrame(state, "pile"); }
BENCHMARK(BM_FirstPileFrame)->ArgName("warmed")->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_FirstSettingsWindow(benchmark::State& state) { firstFrame(state, "settings"); }
BENCHMARK(BM_FirstSettingsWindow)->ArgName("warmed")->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavilune::bench
