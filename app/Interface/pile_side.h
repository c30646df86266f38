// What the open pile's collaborators stand on: the presenter's services,
// models and state, the presenter itself for the bar's side, one another, and hooks
// for what only the presenter holds (publishing, the panel's and the
// connections' callbacks, the bar's words and Paste All As's chooser).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Interface/pile_parts.h"
#include "app/Interface/pile_presenter_model.h"
#include "kit/Interface/forward_chooser.h"
#include "kit/Interface/notif_extras.h"
#include "kit/Interface/notif_facts.h"
#include "kit/Interface/records_board.h"
#include "kit/Interface/shape_choice.h"

namespace tavilune::app {

struct PileSide {
  using State = PilePresenterState;
  using Intent = PileIntent;
  using PanelHooks = PilePanelHooks;

  // What only the presenter holds; every member required.
  struct Hooks {
    std::function<void(const std::function<void(State&)>&)> publish;
    // The panel controller's hooks.
    std::function<void(const Intent&)> onIntent;
    std::function<void()> onWillOpen;
    std::function<void()> onDidClose;
    std::function<std::optional<PanelHooks::Sizes>()> windowSizes;
    std::function<void()> onMenu;
    // Whether the panel controller takes Escape, and taking it.
    std::function<bool()> panelTakesEscape;
    std::function<void()> onEscapeKey;
    // The connections and Fill Forward's chooser.
    std::function<void(const kit::ForwardHit&)> onForward;
    std::function<void()> onFillForward;
    std::function<void()> onForwardLeft;
    std::function<void()> destinationShortcut;
    // Paste All As's chooser: what it shows, whether it stands, closing it.
    std::function<std::optional<kit::ShapeChoice>()> shapeChoice;
    std::function<bool()> choosesAShape;
    std::function<void()> forgetTheShape;
    // The bar's words: a copy as the bar names it, and what the bar shows.
    std::function<kit::NotifItem(const core::EntryView&)> named;
    std::function<const kit::RecordsBoard&()> records;
    std::function<const kit::NotifExtras&()> extras;
    std::function<std::optional<std::string>()> yesKeyHeld;
  };

  const kit::PileMetrics& metrics;
  platform::Executor& executor;
  kit::Journal& journal;
  const ui::TextMeasurer& measurer;
  // Names the kinds of copies; none where kinds come from the copy alone.
  const platform::DataDetector* detector;
  std::function<bool()> movesPieces;
  std::function<bool()> optionIsDown;
  const PilePresenterModels& models;
  // The presenter's one published state, which the hooks' `publish` changes,
  // and its pile state, which `PileOpening` alone writes.
  const platform::Published<State, platform::Notify::OnChange>& published;
  PilePresenter::PileState& pileState;
  // The presenter: the bar's side.
  PilePresenterModel& presenter;
  PileParts& parts;
  Hooks hooks;

  // A delay of the metrics as the queues count it.
  static platform::Nanoseconds after(double seconds) {
    return std::chrono::duration_cast<platform::Nanoseconds>(std::chrono::duration<double>(seconds));
  }
  // The curve when pieces move, else the reduced ease-in-out.
  ui::Curve moving(ui::Curve allowed) const {
    return movesPieces() ? allowed : ui::Curve::easeInOut(metrics.motion.reduced);
  }
  ui::Curve spring(const kit::PileMetrics::Spring& s) const {
    return moving(ui::Curve::spring(s.response, s.damping));
  }
  ui::Curve reduced() const { return ui::Curve::easeInOut(metrics.motion.reduced); }
  const State& state() const { return published.value(); }
  bool isOpen() const { return pileState == PilePresenter::PileState::open; }
};

}  // namespace tavilune::app
