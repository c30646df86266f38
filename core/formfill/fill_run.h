// One run of a fill plan: hands out the rows one at a time, records how each
// ended, honours a stop, and says what an Undo Fill takes back. Thread-safe.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/formfill/fill_plan.h"

namespace tavilune::core {

enum class FillSentWhy { NotReadable, Differs };

enum class FillMissWhy { NoFocus, CursorMoved, PasteNotSent, CopyBeingRead, FieldGone, CopyGone };

namespace fill_outcome {
struct Checked {
  bool operator==(const Checked&) const = default;
};
struct Sent {
  FillSentWhy why = FillSentWhy::NotReadable;
  bool operator==(const Sent&) const = default;
};
struct NotReached {
  FillMissWhy why = FillMissWhy::NoFocus;
  bool operator==(const NotReached&) const = default;
};
}  // namespace fill_outcome

using FillOutcome =
    std::variant<fill_outcome::Checked, fill_outcome::Sent, fill_outcome::NotReached>;

enum class FillStop { Person, FrontChanged, WindowMoved, FieldGone, Permission, FlowChanged };

namespace fill_row_state {
struct ForYou {
  FillForYou why = FillForYou::NoCopy;
  bool operator==(const ForYou&) const = default;
};
struct Waiting {
  bool operator==(const Waiting&) const = default;
};
struct Filling {
  bool operator==(const Filling&) const = default;
};
struct Done {
  FillOutcome outcome{};
  bool operator==(const Done&) const = default;
};
}  // namespace fill_row_state

using FillRowState = std::variant<fill_row_state::ForYou, fill_row_state::Waiting,
                                  fill_row_state::Filling, fill_row_state::Done>;

namespace fill_next {
struct Attempt {
  uint32_t row = 0;  // plan row, from 0
  std::string copy_id{};
  uint32_t ordinal = 0;  // place among the rows to fill, from 1
  uint32_t of = 0;       // rows to fill in the whole plan
  bool operator==(const Attempt&) const = default;
};
struct Finished {
  bool operator==(const Finished&) const = default;
};
}  // namespace fill_next

using FillNext = std::variant<fill_next::Attempt, fill_next::Finished>;

struct FillSummary {
  std::vector<FillRowState> states{};
  uint32_t checked = 0;
  uint32_t sent = 0;
  uint32_t not_reached = 0;
  uint32_t waiting = 0;
  uint32_t for_you = 0;
  std::optional<FillStop> stopped{};
  bool finished = false;
  bool operator==(const FillSummary&) const = default;
};

// Shared by whoever holds it (std::shared_ptr); every method takes the run's
// own mutex for its whole body, so any thread may call any method.
class FillRun {
 public:
  explicit FillRun(const FillPlan& plan);
  FillRun(const FillRun&) = delete;
  FillRun& operator=(const FillRun&) = delete;

  FillNext next();
  bool report(uint32_t row, const FillOutcome& outcome);
  void stop(FillStop why);
  FillSummary summary() const;
  std::vector<uint32_t> undo_rows() const;
  std::vector<std::string> consumed_copies() const;

 private:
  struct RunState {
    std::vector<FillRow> rows;
    std::vector<FillRowState> states;
    std::vector<uint32_t> tried;  // rows handed out, in the order handed out
    std::optional<FillStop> stopped;

    std::optional<uint32_t> filling() const;
    bool any_waiting() const;
    std::vector<uint32_t> left() const;
    const std::string& copy_of(uint32_t row) const;
  };

  template <class Body>
  auto locked(Body&& body) const;

  mutable std::mutex mutex_;
  mutable bool poisoned_ = false;  // a call left while holding the mutex
  mutable RunState state_;
};

}  // namespace tavilune::core
