// The pile presenter over the real Flow controller and Flow store on the
// stepped simulated desktop, for the tests of the open pile: copies are
// added straight to the Flow, the pile is opened as a click opens it, and
// the panel controller's hooks record what they are told.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Features/testing/flow_controller_world.h"
#include "app/Interface/pile_presenter_model.h"
#include "ui/fake_text_measurer.h"

namespace tavilune::app::testing {

struct PileSideWorld : FlowControllerWorld {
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

  ui::FakeTextMeasurer measurer;
  bool movesPieces = true;
  bool optionIsDown = false;
  int onMenuCalls = 0;
  int forwardLeftCalls = 0;
  std::unique_ptr<PilePresenterModel> presenter;
};

}  // namespace tavilune::app::testing
