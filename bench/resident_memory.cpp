/*
 * Reads memory figures from Linux's proc files afresh on each call, turning a missing or
 * unreadable figure into none.
 */
#include "bench/resident_memory.h"

#include <fstream>
#include <string>

namespace tavilune::bench {
namespace {

// A "Name:   1234 kB" line of /proc/self/status, in bytes.
std::optional<int64_t> statusField(const std::string& name) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(name + ":", 0) != 0) continue;
    try {
      // stoll skips the padding and stops at the unit, so "   1234 kB" gives 1234 * 1024 =
      // 1263616.
      return static_cast<int64_t>(std::stoll(line.substr(name.size() + 1))) * 1024;
    } catch (...) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<int64_t> residentBytes() { return statusField("VmRSS"); }

std::optional<int64_t> peakResidentBytes() { return statusField("VmHWM"); }

bool resetPeakResident() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  // The write is buffered, so only after the flush does the stream show a refusal.
  return static_cast<bool>(clear.flush());
}

}  // namespace tavilune::bench
