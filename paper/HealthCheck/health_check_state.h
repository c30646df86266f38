// What the health-check window shows and what it asks: one state of rows,
// one part of the machinery each, and the intents its buttons send to the
// model that runs the check.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/published.h"

namespace tavilune::paper {

struct HealthCheckRow {
  std::string id;
  std::string name;
  std::string state;  // the short text beside the name
  bool works = false;
  std::string what;  // the sentence under the name
  // Shown only while the part does not work: what it costs, what to do, and
  // the title of the fix button (none: no such line or button).
  std::optional<std::string> cost;
  std::optional<std::string> todo;
  std::optional<std::string> fix;
  friend bool operator==(const HealthCheckRow&, const HealthCheckRow&) = default;
};

struct HealthCheckState {
  std::string headline = "Everything works";
  std::string lede = "Checked just now, on this Mac.";
  std::vector<HealthCheckRow> rows;
  std::string fine;  // the small print under the rows
  friend bool operator==(const HealthCheckState&, const HealthCheckState&) = default;
};

namespace HealthCheckIntents {
// A row's fix button, by the row's id.
struct Fix {
  std::string id;
  friend bool operator==(const Fix&, const Fix&) = default;
};
// "Run Again" or the Return key.
struct RunAgain {
  friend bool operator==(const RunAgain&, const RunAgain&) = default;
};
struct ShowReport {
  friend bool operator==(const ShowReport&, const ShowReport&) = default;
};
}  // namespace HealthCheckIntents

using HealthCheckIntent =
    std::variant<HealthCheckIntents::Fix, HealthCheckIntents::RunAgain, HealthCheckIntents::ShowReport>;

// The model behind the window: its state, announced at every assignment
// (an equal one included), and `send`.
class HealthCheckPaperModel {
 public:
  using State = platform::Published<HealthCheckState>;
  virtual ~HealthCheckPaperModel() = default;
  virtual const State& state() const = 0;
  virtual void send(const HealthCheckIntent& intent) = 0;
};

// Holds the state it is given and keeps every intent, so the window can be
// shown and its actions read without the application.
class InMemoryHealthCheckModel final : public HealthCheckPaperModel {
 public:
  explicit InMemoryHealthCheckModel(HealthCheckState state) : state_(std::move(state)) {}

  const State& state() const override { return state_; }
  void setState(HealthCheckState state) { state_.set(std::move(state)); }
  void send(const HealthCheckIntent& intent) override { sent_.push_back(intent); }
  // Every intent received, oldest first.
  const std::vector<HealthCheckIntent>& sent() const { return sent_; }

 private:
  State state_;
  std::vector<HealthCheckIntent> sent_;
};

}  // namespace tavilune::paper
