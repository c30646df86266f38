// The test application with its own pile presenter, for the tests of the
// open pile: copies are added straight to the Flow and the pile is opened as
// a click opens it. Its text is measured by a fake measurer unless the test
// gives one; Reduce Motion and the Option key are the desktop's.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Features/testing/flow_controller_world.h"
#include "app/Interface/pile_presenter_model.h"
#include "ui/fake_text_measurer.h"

namespace tavilune::app::testing {

// Made before the application that measures with it.
struct FakeMeasured {
  ui::FakeTextMeasurer measurer;
};

struct PileSideWorld : FakeMeasured, LaunchedForTheFlow {
  // `settings` are stored before the settings store loads them; the
  // presenter measures text with `measuredBy`, or with `measurer` without one.
  explicit PileSideWorld(std::optional<AppSettings> settings = std::nullopt,
                         const ui::TextMeasurer* measuredBy = nullptr);

  // The Flow on, with these texts waiting in order; their ids.
  std::vector<std::string> waitingTexts(const std::vector<std::string>& texts);
  // Opens the pile as a click does and lets the opening finish.
  void open();
  // The Flow on with these texts waiting, the pile open and the journal
  // cleared of the opening; the copies' ids.
  std::vector<std::string> openWith(const std::vector<std::string>& texts);
  // The pile the open pile's pictures show: "Copy 1" next and `rows` more
  // copies, "Copy 2" on, waiting behind it; opened.
  std::vector<std::string> openSamplePile(int64_t rows);
  // Pieces move unless Reduce Motion is on.
  void setMovesPieces(bool moves);
  void setOptionDown(bool down);
  // Runs what is due now on the main queue.
  void settle();
  // Moves the virtual clock on by that many seconds and runs what came due.
  void after(double seconds);
  const PilePresenterModel::State& state() const { return presenter->state().value(); }
  const kit::PileLayout& pile() const { return *state().pile; }
  // The ids of the pile's rows in view, in order.
  std::vector<std::string> visible() const;
  // The waiting copies' texts in Flow order.
  std::vector<std::string> waitingOrder() const;
  // The centre of the slot with that id, in pile coordinates.
  ui::Point centreOf(const std::string& id) const;

  PilePresenterModel* presenter = &bar(*app);
};

}  // namespace tavilune::app::testing
