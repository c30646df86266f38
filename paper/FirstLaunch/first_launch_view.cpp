/*
 * Builds the guide's window content from a state: a title bar over the page of the current step.
 * Drawing goes one way, from the model's state through content() and of() to the page, and a
 * control's intent goes back through `send` to the model. The owner must call content() again
 * after a model change; a change to the try-it page's own selection or focus asks for that itself
 * through `redraw_`. The callbacks in the returned tree point at this view and its model, so both
 * must outlive it.
 */
#include "paper/FirstLaunch/first_launch_view.h"

#include "paper/Controls/window_chrome.h"
#include "paper/FirstLaunch/menu_bar_step.h"
#include "paper/FirstLaunch/step_text.h"
#include "paper/FirstLaunch/without_command_v_step.h"
#include "paper/Theme/glyph.h"
#include "paper/Theme/paper_root.h"
#include "paper/Theme/window_ground.h"

namespace tavilune::paper {

namespace {

using ui::FontWeight;

// Clear of the window's buttons.
constexpr double kTitleInset = 86;

struct StepPage {
  FirstLaunchState state;
  SendFirstLaunch send;
  TryItStep::Local local;
  TryItStep::SetLocal setLocal;
  ui::Node body(const ui::Environment& env) const {
    switch (state.step) {
      case FirstLaunchStep::permissions:
        return PermissionStep::of(state, send);
      case FirstLaunchStep::withoutCommandV:
        return WithoutCommandVStep::of(state, send);
      case FirstLaunchStep::tryIt:
        // The only page that also gets local values and the focus flag, which is read here from
        // the environment.
        return TryItStep::of(state, send, local, setLocal, env.get<ShowsFocusKey>());
      case FirstLaunchStep::menuBar:
        break;
    }
    // The menu bar step leaves the switch and lands here, so the function returns a page on every
    // path.
    return MenuBarStep::of(state, send);
  }
  // Functions never compare equal: a page is built again at every update.
  bool operator==(const StepPage&) const { return false; }
};

}  // namespace

// Four steps share three stages: going on without ⌘V is a side branch of the first stage, so it
// also gives 1.
int FirstLaunchTitleBar::stage(FirstLaunchStep step) {
  switch (step) {
    case FirstLaunchStep::permissions:
    case FirstLaunchStep::withoutCommandV:
      return 1;
    case FirstLaunchStep::tryIt:
      return 2;
    case FirstLaunchStep::menuBar:
      break;
  }
  return 3;
}

// `number` must be 1 to 3, as it indexes `stages` after subtracting one. For 2 and current it
// gives "Step 2 of 3, Try it, current".
std::string FirstLaunchTitleBar::spokenStage(int number, bool current) {
  return "Step " + std::to_string(number) + " of 3, " +
         Chord::spokenSentence(stages[static_cast<std::size_t>(number - 1)]) + (current ? ", current" : "");
}

ui::Node FirstLaunchTitleBar::body(const ui::Environment& env) const {
  const Paper paper = paperOf(env);
  std::vector<ui::Node> items{
      AsHeader(PlainText(isReopened ? "Permissions" : "Tavilune", 13, FontWeight::Bold, paper.ink()))
          .padding({0, kTitleInset, 0, 0}),
      ui::Spacer(0)};
  if (!isReopened) {
    const int current = stage(step);
    for (int number = 1; number <= 3; ++number) {
      // The chevron goes before every stage but the first, so three stages get two. It is hidden
      // from screen readers because the labels already tell the order.
      if (number > 1) {
        items.push_back(ui::view(GlyphView{Glyph::chevronRight, 8, 1.8, ui::LineCap::Round, ui::LineJoin::Round})
                            .foregroundColor(paper.faintInk())
                            .accessibilityHidden());
      }
      const bool isCurrent = number == current;
      const FontWeight weight = isCurrent ? FontWeight::Semibold : FontWeight::Regular;
      const ui::RGBA ink = isCurrent ? paper.ink() : paper.softInk();
      ui::AccessibilityInfo info;
      // The number and the name are drawn as two texts but read as one element with the spoken
      // label.
      info.element = ui::AccessibilityChildren::Ignore;
      info.role = "staticText";
      info.label = spokenStage(number, isCurrent);
      items.push_back(ui::HStack({PlainText(std::to_string(number), 11, weight, ink),
                                  PlainText(stages[static_cast<std::size_t>(number - 1)], 11, weight, ink)},
                                 4)
                          .accessibility(info));
    }
  }
  return ui::HStack(std::move(items), 7).padding({0, 0, 0, 19}).frame(std::nullopt, height);
}

FirstLaunchView::FirstLaunchView(FirstLaunchPaperModel& model, std::function<void()> redraw)
    : model_(model), redraw_(std::move(redraw)) {}

ui::Node FirstLaunchView::content() {
  const FirstLaunchState& state = model_.state().value();
  // The try-it page starts with nothing selected each time it comes on screen.
  if (state.step != shown_) local_ = {};
  // Must come after the comparison above, or a change of step would not be noticed and an old
  // selection would stay.
  shown_ = state.step;
  FirstLaunchPaperModel* model = &model_;
  return of(
      state, [model](const FirstLaunchIntent& intent) { model->send(intent); }, local_,
      [this](const TryItStep::Local& local) {
        // An unchanged value is dropped, so a page that reports the same focus again while being
        // drawn does not cause another drawing.
        if (local == local_) return;
        local_ = local;
        redraw_();
      });
}

ui::Node FirstLaunchView::of(const FirstLaunchState& state, SendFirstLaunch send, const TryItStep::Local& local,
                             TryItStep::SetLocal setLocal) {
  return PaperRoot(WindowGround(
      ui::VStack({ui::view(FirstLaunchTitleBar{state.step, state.isReopened}),
                  ui::view(StepPage{state, std::move(send), local, std::move(setLocal)})},
                 0)
          .frame(width, std::nullopt)));
}

}  // namespace tavilune::paper
