// Runs a program beside the benchmarks as a process of its own, for figures
// only a new process shows (a first frame, a launch's turns, the peak
// resident memory of a whole run): what it printed, how it ended and the
// most memory it held.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavilune::bench {

struct ChildRun {
  std::string out;
  // Zero when it exited with status 0.
  int status = 0;
  // Its peak resident memory, in bytes.
  double peakResidentBytes = 0;
};

// Runs `program` with `args` in a home folder of its own, its standard error
// dropped; none when it could not be started.
std::optional<ChildRun> runChild(const std::filesystem::path& program, const std::vector<std::string>& args);

// A program built beside this executable, by its path from the build folder.
std::filesystem::path besideThisExecutable(const std::string& relative);

}  // namespace tavilune::bench
