/*
 * Both functions build their nodes from the arguments alone and keep nothing between calls, so a
 * newer state or window size needs a new call. Each first asks whether there is an open pile and
 * otherwise falls to the closed bar. The two must agree on where things stand on the screen,
 * though the shadow window is the larger one.
 */
#include "app/Interface/notif_surfaces.h"

#include <algorithm>

#include "kit/Interface/lifted_notif.h"
#include "kit/Interface/notif_shadow.h"
#include "kit/Interface/notif_view.h"
#include "kit/Interface/pile_shadows.h"
#include "kit/Interface/pile_view.h"

namespace tavilune::app::notif_surfaces {
namespace {

// Thumbnails are kept at twice the point size.
constexpr double pictureScale = 2;

std::optional<ui::Image> decoded(const PilePresenterModel::Picture& picture) {
  return picture ? ui::Image::decoded(*picture, pictureScale) : std::nullopt;
}

}  // namespace

ui::Node surface(const PilePresenterModel::State& state, const kit::PileMetrics& metrics,
                 const ui::TextMeasurer& measurer, ui::Size window, const ui::Environment& env,
                 const platform::DataDetector* detector) {
  if (state.pile) {
    std::map<std::string, ui::Image> pictures;
    for (const auto& [id, picture] : state.pictures) {
      // A picture that is missing or cannot be decoded gets no entry, and the pile is still built
      // without it.
      if (auto image = decoded(picture)) pictures.emplace(id, std::move(*image));
    }
    return ui::view(kit::PileView(*state.pile, state.openContent, state.openLayout, state.face, state.origin,
                                  std::move(pictures), metrics, measurer, detector))
        .accessibilityHidden();
  }
  // A lifted bar leaves room round it for the pointer to carry it.
  const double margin = state.isLifted ? 2 * metrics.notif.carryMargin : 0;
  // With a carry margin of 20, a lifted bar in a window 400 wide is laid out at 360, a resting one
  // at the full 400. A window narrower than the margins gives 0, not a negative width.
  const double width = std::max(window.width - margin, 0.0);
  const ui::Node bar = ui::view(kit::NotifView(state.content, state.layout, decoded(state.picture), width, metrics,
                                               false, std::nullopt, false));
  return kit::LiftedNotif::dressed(bar, state.isLifted, env, metrics)
      .frame(window.width, window.height)
      .accessibilityHidden();
}

ui::Node shadowSurface(const PilePresenterModel::State& state, const kit::PileMetrics& metrics, ui::Size window) {
  const double reach = metrics.notif.shadowReach;
  if (state.pile) {
    // The origin is measured in the bar window, so it moves by the reach to fall on the same spot
    // here: with a reach of 30, (10, 5) becomes (40, 35).
    const ui::Point origin{state.origin.x + reach, state.origin.y + reach};
    return ui::view(kit::PileShadows{*state.pile, origin, false, metrics});
  }
  const ui::Size bar{std::max(window.width - 2 * reach, 0.0), metrics.notif.height};
  // One ease-out curve serves lifting and putting down; the string tells the two states apart.
  return ui::view(kit::NotifShadow(bar, state.isLifted, metrics))
      .animation(ui::Curve::easeOut(metrics.motion.lift), state.isLifted ? "lifted" : "resting")
      .frame(window.width, window.height);
}

}  // namespace tavilune::app::notif_surfaces
