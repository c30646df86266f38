// Destination Mode filling a simulated form with the real reader, paste
// chain, executor and coordinator, its bar and overlay recorded, its
// clipboard writes after an undo answered as the test says; on virtual time.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/Features/destination_mode_model.h"
#include "app/Features/testing/destination_mode_world.h"
#include "app/Services/testing/fill_world.h"

namespace tavilune::app::testing {

struct DestinationFillWorld : FillWorld, DestinationModeUnderTest {
  explicit DestinationFillWorld(platform::sim::TextApps::Form shown = form(threeFields()));
  ~DestinationFillWorld();
  using DestinationModeUnderTest::bar;
  using DestinationModeUnderTest::flowChanges;
  using DestinationModeUnderTest::measurer;
  using DestinationModeUnderTest::model;
  using DestinationModeUnderTest::overlay;

  // The command, the form read and every field of the window picked.
  void pickAll();
  // Fill taken on the plan line, run to its result.
  void fillToTheEnd();
  // Runs the main queue for `seconds` of virtual time.
  void wait(double seconds);
  // The "dest." journal, one line an event: its kind and its fields as name=value.
  std::vector<std::string> destJournal(std::string_view prefix = "dest.") const;
  // The ids of the copies waiting in the Flow, in order.
  std::vector<std::string> waiting() const;

  // Answers to the clipboard writes and clears after an undo, in turn;
  // once used up, a write answers written and a clear cleared.
  std::deque<kit::PasteTransaction::Written> writes;
  std::deque<DestinationModeModel::Cleared> clears;
  int writesAsked = 0;
  int clearsAsked = 0;
  bool lineIsTimed = true;
};

}  // namespace tavilune::app::testing
