// The simulated defaults database: values kept in memory, changes told on
// the main queue, and a count of writes for tests.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/defaults.h"
#include "platform/executor.h"

namespace tavilune::platform::sim {

class Defaults final : public platform::Defaults {
 public:
  explicit Defaults(Executor& executor) : executor_(executor) {}

  std::optional<PreferenceValue> object(std::string_view key) const override;
  void set(std::string_view key, PreferenceValue value) override;
  void remove(std::string_view key) override;
  [[nodiscard]] Subscription observeChanges(std::function<void()> changed) override;

  // How many sets and removals a key has seen.
  int writes(std::string_view key) const;

 private:
  void notify();

  Executor& executor_;
  mutable std::mutex lock_;
  std::map<std::string, PreferenceValue, std::less<>> values_;
  std::map<std::string, int, std::less<>> writes_;
  std::vector<std::weak_ptr<std::function<void()>>> observers_;
};

}  // namespace tavilune::platform::sim
