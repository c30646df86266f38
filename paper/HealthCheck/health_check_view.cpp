/*
 * Turns a health-check state into the window's content, from the title strip down to the buttons.
 * Each row is built with a callback that carries its id, and the controls hand their intents to
 * one `send` function. The overload taking a model reads its state once and passes it on with such
 * a function, so a later state shows only when the content is built again. Colours come from the
 * environment when a view's body is drawn, not while the tree is put together.
 */
#include "paper/HealthCheck/health_check_view.h"

#include "paper/Controls/buttons.h"
#include "paper/Controls/form.h"
#include "paper/FirstLaunch/page_pieces.h"
#include "paper/FirstLaunch/step_text.h"
#include "paper/Theme/glyph.h"
#include "paper/Theme/p_text.h"
#include "paper/Theme/paper.h"
#include "paper/Theme/paper_root.h"
#include "paper/Theme/window_ground.h"
#include "ui/control.h"

namespace tavilune::paper {

namespace {

using ui::FontWeight;
namespace I = HealthCheckIntents;

// The lines between rows depend on this: 12 points of row padding, 20 of mark and 10 of spacing
// make the 42 they start at.
constexpr double kMarkSide = 20;
constexpr double kTitleBarHeight = 32;
// Clear of the window's close button.
constexpr double kTitleInset = 86;

struct TitleText {
  ui::Node body(const ui::Environment& env) const {
    return ui::view(PText("Health Check", 13, FontWeight::Bold, std::nullopt, PaperTone::of(paperOf(env).ink())));
  }
  bool operator==(const TitleText&) const { return true; }
};

// fixedSize keeps the short state text at its own size, while the name beside it takes the
// remaining width.
struct StateText {
  std::string string;
  ui::Node body(const ui::Environment& env) const {
    return ui::view(PText(string, 11, FontWeight::Regular, 20, PaperTone::of(paperOf(env).softInk()))).fixedSize();
  }
  friend bool operator==(const StateText&, const StateText&) = default;
};

}  // namespace

ui::Node HealthMark::body(const ui::Environment& env) const {
  const Paper paper = paperOf(env);
  ui::Node mark = ui::Empty();
  if (works) {
    mark = ui::ZStack({ui::Fill(ui::Shape::circle(), paper.markFill()),
                       ui::view(GlyphView{Glyph::check, 11, 2.1, ui::LineCap::Round, ui::LineJoin::Round})
                           .foregroundColor(paper.markInk())});
  } else {
    mark = ui::ZStack({ui::StrokeBorder(ui::Shape::circle(), paper.ink(), ui::StrokeStyle::ofWidth(1.5)),
                       ui::view(PText("!", 12, FontWeight::Bold, std::nullopt, PaperTone::of(paper.ink())))});
  }
  // Hidden because the row's label already speaks the state. Both forms get the same frame, so the
  // texts do not shift when a part starts or stops working.
  return mark.frame(kMarkSide, kMarkSide).accessibilityHidden();
}

ui::Node HealthCheckTitleBar() {
  return ui::HStack({AsHeader(ui::view(TitleText{})).padding({0, kTitleInset, 0, 0}), ui::Spacer(0)}, 0)
      .frame(std::nullopt, kTitleBarHeight);
}

// A working row shows its sentence small and quiet. A failing one shows it larger, followed by
// whichever of the cost, the remedy and the button are present; those three are ignored while
// `works` is true, even if they are set.
ui::Node HealthCheckRowView(const HealthCheckRow& row, std::function<void()> fix) {
  // The name and the state share a 20-point line, so their baselines all but meet.
  std::vector<ui::Node> column{
      ui::HStack({Spread(StepText(row.name, 13, row.works ? FontWeight::Medium : FontWeight::Semibold, 20,
                              PaperTone::label())),
                  ui::view(StateText{row.state})},
                 10, ui::VAlign::Top)};
  if (row.works) {
    column.push_back(StepText(row.what, 11, FontWeight::Regular, 14, PaperTone::secondary()).padding({-1, 0, 0, 0}));
  } else {
    column.push_back(StepText(row.what, 13, FontWeight::Regular, 18, PaperTone::label()).padding({1, 0, 0, 0}));
    if (row.cost) column.push_back(StepText(*row.cost, 13, FontWeight::Semibold, 18, PaperTone::label()).padding({5, 0, 1, 0}));
    if (row.todo) column.push_back(StepText(*row.todo, 11, FontWeight::Regular, 15, PaperTone::secondary()));
    // `fix` is handed on only here, so without a title the callback is dropped and the row has
    // nothing to press.
    if (row.fix)
      column.push_back(PaperButton(*row.fix, {PaperButtonStyle::Kind::plain, PaperButtonStyle::Size::regular, false},
                                   std::move(fix))
                           .padding({9, 0, 2, 0}));
  }
  ui::AccessibilityInfo container;
  container.element = ui::AccessibilityChildren::Contain;
  container.label = row.name + ", " + row.state;
  return ui::HStack({ui::view(HealthMark{row.works}), Spread(ui::VStack(std::move(column), 0, ui::HAlign::Leading))},
                    10, ui::VAlign::Top)
      .padding({10, 12, 10, 14})
      .accessibility(container);
}

// The callback holds the model by reference, so the model has to outlive the content built here.
ui::Node HealthCheckView::of(HealthCheckPaperModel& model) {
  return of(model.state().value(), [&model](const HealthCheckIntent& intent) { model.send(intent); });
}

ui::Node HealthCheckView::of(const HealthCheckState& state, std::function<void(const HealthCheckIntent&)> send) {
  std::vector<std::pair<std::string, ui::Node>> rows;
  for (std::size_t i = 0; i < state.rows.size(); ++i) {
    const HealthCheckRow& row = state.rows[i];
    std::vector<ui::Node> keyed;
    if (i > 0) keyed.push_back(RowLine(42));
    // The id is copied into the callback because `row` refers into the caller's state, which may
    // be gone by the time the button is pressed.
    keyed.push_back(HealthCheckRowView(row, [send, id = row.id] { send(I::Fix{id}); }));
    // The dividing line goes into the same keyed node as the row below it, so the two move or
    // vanish together. The id is both the key and what Fix carries, so each row needs one of its
    // own.
    rows.emplace_back(row.id, ui::VStack(std::move(keyed), 0, ui::HAlign::Leading));
  }
  const PaperButtonStyle plain{PaperButtonStyle::Kind::plain, PaperButtonStyle::Size::regular, false};
  const PaperButtonStyle primary{PaperButtonStyle::Kind::primary, PaperButtonStyle::Size::regular, false};
  // DefaultAction ties the Return key to Run Again; Show Report and the fix buttons have to be
  // pressed themselves.
  const ui::Node buttons = ui::HStack({PaperButton("Show Report", plain, [send] { send(I::ShowReport{}); }),
                                       ui::Spacer(0),
                                       ui::DefaultAction(PaperButton("Run Again", primary, [send] { send(I::RunAgain{}); }))});
  const ui::Node body = Spread(ui::VStack({Headline(state.headline), Lede(state.lede),
                                           PaperGroup({ui::ForEach(std::move(rows))}).padding({14, 0, 0, 0}),
                                           ui::view(Fine{state.fine}).padding({12, 0, 0, 0}), buttons.padding({18, 0, 0, 0})},
                                          0, ui::HAlign::Leading)
                                   .padding({12, 24, 20, 24}));
  // The width is set inside the ground and the root, so the height is left to the rows.
  return PaperRoot(WindowGround(ui::VStack({HealthCheckTitleBar(), body}, 0).frame(width, std::nullopt)));
}

}  // namespace tavilune::paper
