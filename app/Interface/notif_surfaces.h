// What the bar's two windows show, made from the presenter's published state
// and a window's size: the surface draws the open pile while there is one,
// else the closed bar filling its window; the shadow surface draws their
// shadows in the larger window behind. Both are plain nodes; the look is put
// on by the caller.
#pragma once

#include "app/Interface/pile_presenter_model.h"
#include "kit/Interface/pile_metrics.h"
#include "ui/environment.h"
#include "ui/node.h"
#include "ui/text.h"

namespace tavilune::app::notif_surfaces {

// The bar window's content at `window`, hidden from speech: the input view
// gives the screen reader its elements. A lifted bar is drawn larger unless
// `env` reduces motion; `detector` names the kinds of a split copy's pieces.
ui::Node surface(const PilePresenterModel::State& state, const kit::PileMetrics& metrics,
                 const ui::TextMeasurer& measurer, ui::Size window, const ui::Environment& env,
                 const platform::DataDetector* detector);
// The shadow window's content at `window`, which reaches `shadowReach`
// beyond the bar window on every side.
ui::Node shadowSurface(const PilePresenterModel::State& state, const kit::PileMetrics& metrics, ui::Size window);

}  // namespace tavilune::app::notif_surfaces
