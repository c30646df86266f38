// A first-launch model that touches nothing outside itself: it logs every
// intent, moves between the steps by a fixed table, counts the lesson's copies
// and pastes, and says when the guide was finished or a reopened one closed.
// Permissions change only when its owner reports them. The application never
// makes one; the guide runs on it in tests and on its own.
#pragma once

#include <vector>

#include "paper/Model/first_launch_paper_model.h"

namespace tavilune::paper {

class InMemoryFirstLaunchModel final : public FirstLaunchPaperModel {
 public:
  explicit InMemoryFirstLaunchModel(FirstLaunchState state) : state_(std::move(state)) {}

  const State& state() const override { return state_; }
  // A write from outside announces a change like any write inside.
  void setState(FirstLaunchState state) { state_.set(std::move(state)); }
  void send(const FirstLaunchIntent& intent) override;

  // Plays the system granting or refusing a permission: the paste permission
  // becomes present even when it was absent. Logs nothing.
  void report(PermissionKind kind, PermissionStatus status);

  // Every intent received, oldest first, even those that changed nothing.
  const std::vector<FirstLaunchIntent>& sent() const { return sent_; }
  // Set for good once the guide is finished or a reopened one is closed; it
  // announces nothing, so an owner reads it after each send.
  bool isFinished() const { return isFinished_; }

 private:
  template <class Change>
  void write(Change change);

  State state_;
  std::vector<FirstLaunchIntent> sent_;
  bool isFinished_ = false;
};

}  // namespace tavilune::paper
