// Runs every paste the application sends itself, one after another in the
// order asked, each at least the settle time after the last paste that left.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "base/weak_callbacks.h"
#include "kit/Diagnostics/journal.h"
#include "kit/Paste/paste_settle.h"
#include "kit/Paste/paste_transaction.h"

namespace tavilune::kit {

class PasteTransactor {
 public:
  using Outcome = PasteTransaction::Outcome;
  // Suspends for that many milliseconds without blocking the main thread, then resumes.
  using Sleep = std::function<void(int64_t ms, std::function<void()> resume)>;

  struct Needs {
    PasteSettle& settle;
    std::function<int64_t()> settleMs;
    Journal& journal;
    Sleep sleep;
  };
  explicit PasteTransactor(Needs needs);
  // The delivery waiting out the settle time and those behind it are answered
  // as cancelled.
  ~PasteTransactor();
  PasteTransactor(const PasteTransactor&) = delete;
  PasteTransactor& operator=(const PasteTransactor&) = delete;

  // Main thread. `done` gets the outcome once the step ran; a failed delivery
  // neither cancels nor skips those queued behind it.
  void deliver(PasteTransaction::Step step, std::string label, std::function<void(Outcome)> done);

 private:
  struct Pending {
    PasteTransaction::Step step;
    std::string label;
    std::function<void(Outcome)> done;
    int64_t waitedMs = 0;
  };
  void runNext();
  void settleThenRun(std::shared_ptr<Pending> pending);
  Outcome run(Pending& pending);
  Outcome notSent(const Pending& pending, PasteTransaction::Stage stage);

  PasteSettle& settle_;
  std::function<int64_t()> settleMs_;
  Journal& journal_;
  Sleep sleep_;
  std::deque<std::shared_ptr<Pending>> queue_;
  // The delivery waiting out the settle time, if any.
  std::shared_ptr<Pending> waiting_;
  bool running_ = false;
  base::WeakCallbacks callbacks_;
};

}  // namespace tavilune::kit
