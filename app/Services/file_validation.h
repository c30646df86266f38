// The checks of a copy's files before it is handed over: decoding addresses,
// the first missing file, a file's name for a message, and the reachability
// of every file within a budget, on one probe queue.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/item/representation.h"
#include "kit/Paste/file_hand_over.h"
#include "kit/Paste/key_budget.h"
#include "platform/clock.h"
#include "platform/file_probe.h"

namespace tavilune::app {

class FileValidation {
 public:
  using Representations = std::vector<core::Representation>;
  using Work = std::function<void()>;
  static constexpr double budgetSeconds = 0.05;
  static constexpr std::string_view unknownFile = "unknown file";

  struct Needs {
    platform::FileProbe& probe;
    platform::Clock& clock;
    kit::KeyBudget& budget;
    // Posts work on the one probe queue.
    std::function<void(Work)> postOnProbeQueue;
  };
  explicit FileValidation(Needs needs);

  // The display name of the first missing file, within the budget; a check
  // that runs out of time finds nothing missing.
  std::optional<std::string> missingFile(const Representations& representations);
  static std::string displayName(int file, const Representations& representations);
  static std::string displayName(std::span<const std::uint8_t> address,
                                 const Representations& searched);

  // One answer per file address, in order; unknown for all when the budget
  // ran out or another check is still outstanding.
  std::vector<kit::FileReach> reach(const Representations& representations, double within);
  std::vector<kit::FileReach> reach(const std::vector<core::SharedBytes>& addresses, double within);
  // Blocking: run on the probe queue.
  kit::FileReach reachNow(std::span<const std::uint8_t> address);
  kit::FileReach whatOpeningTells(const std::string& path, bool isAFile);
  const std::vector<std::string>& quietFolders();

 private:
  template <typename Answer>
  std::optional<Answer> onTheProbeQueue(std::function<Answer()> job, double within);

  platform::FileProbe& probe_;
  platform::Clock& clock_;
  kit::KeyBudget& budget_;
  std::function<void(Work)> post_;
  // A check on a hung volume stays outstanding; no second one is started.
  std::shared_ptr<std::atomic<bool>> outstanding_ = std::make_shared<std::atomic<bool>>(false);
  std::once_flag quietOnce_;
  std::vector<std::string> quiet_;
};

}  // namespace tavilune::app
