// A simulated notification centre. The desktop has one distributed centre,
// shared by every process it runs, and each process has its own local one.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/executor.h"
#include "platform/notifications.h"

namespace tavilune::platform::sim {

class NotificationCenter final : public platform::NotificationCenter {
 public:
  explicit NotificationCenter(Executor& executor) : executor_(executor) {}

  void post(std::string_view name, UserInfo info = {}) override;
  [[nodiscard]] Subscription observe(std::string_view name, Observer observer) override;

  // Every name posted, in order (a test's view of what was sent).
  std::vector<std::string> posted() const;
  std::size_t observers(std::string_view name) const;

 private:
  struct Entry {
    std::string name;
    std::weak_ptr<Observer> observer;
  };
  Executor& executor_;
  mutable std::mutex lock_;
  std::vector<Entry> entries_;
  std::vector<std::string> posted_;
};

}  // namespace tavilune::platform::sim
