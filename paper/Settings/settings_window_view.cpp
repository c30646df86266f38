/*
 * Puts the settings window together: an optional head with the pane switcher, then the current
 * pane in an area that scrolls. Building reads the pane from the model and the scroll state from
 * the shared memory. Layout then reports the content and area heights back to that memory, which
 * asks for a redraw when the answer to whether more lies below changes. Scrolling goes through the
 * same memory, and the bottom fade and the clamp on the offset both depend on the measured
 * heights.
 */
#include "paper/Settings/settings_window_view.h"

#include <algorithm>

#include "paper/Controls/switcher.h"
#include "paper/Settings/general_pane.h"
#include "paper/Settings/shortcuts_pane.h"
#include "paper/Theme/paper.h"
#include "paper/Theme/paper_root.h"
#include "paper/Theme/window_ground.h"

namespace tavilune::paper {

SettingsViewMemory::SettingsViewMemory() {
  // Local changes in the Privacy pane, such as a selection, are passed on as changes of this
  // memory. The callback holds a plain `this`, so it must not be called once this object is gone.
  privacy_->changed = [this] { changed(); };
}

// Each reader knows one of the two heights and passes nothing for the other, which then keeps its
// last value.
void SettingsViewMemory::measured(std::optional<double> contentHeight, std::optional<double> viewport) {
  PaneScroll next = scroll_;
  if (contentHeight) next.contentHeight = *contentHeight;
  if (viewport) next.viewport = *viewport;
  // Compared before the new state is stored. Just a flip of the bottom fade needs a redraw;
  // reporting every height would redraw after each layout that moved by a fraction.
  const bool shownAsBefore = next.showsMoreBelow() == scroll_.showsMoreBelow();
  scroll_ = next;
  if (!shownAsBefore) changed();
}

void SettingsViewMemory::scrollTo(double offset) {
  // Content of 700 in an area of 500 can scroll by 200, so a request for 250 stops there. The
  // floor of 0 covers content shorter than the area, since std::clamp needs its upper bound not to
  // be below the lower.
  const double most = std::max(0.0, scroll_.contentHeight - scroll_.viewport);
  const double clamped = std::clamp(offset, 0.0, most);
  if (clamped == scroll_.offset) return;
  scroll_.offset = clamped;
  changed();
}

// Takes over the pane along with its measured heights, so newPane sees the same pane and does not
// throw those heights away. The offset alone goes back to the top.
void SettingsViewMemory::startFrom(const SettingsViewMemory& before) {
  pane_ = before.pane_;
  scroll_ = before.scroll_;
  scroll_.offset = 0;
}

// Called on each build, so the same pane must keep its scroll position. Another pane drops the
// offset and the old heights, which belong to different content. It does not call `changed`, as a
// build is already under way.
void SettingsViewMemory::newPane(SettingsPane pane) {
  if (pane_ == pane) return;
  pane_ = pane;
  scroll_ = {};
}

std::optional<double> SettingsWindowView::paneCap(SettingsPane pane, std::optional<double> availableHeight,
                                                  bool showsHead) {
  // The head shares the column with the pane, so its height comes off what is available. The
  // Privacy pane's own limit applies to the pane alone and is not reduced by the head.
  const double head = showsHead ? headHeight : 0;
  if (availableHeight) {
    const double cap = *availableHeight - head;
    return pane == SettingsPane::privacy ? std::min(cap, privacyMost) : cap;
  }
  if (pane == SettingsPane::privacy) return privacyMost;
  // No cap: the area grows to the pane's full height.
  return std::nullopt;
}

bool PaneScroll::showsMoreBelow() const {
  // The area must have been measured, because reachedTheEnd answers false for a height of 0 and
  // its negation would show the fade too early.
  const bool overflows = contentHeight > viewport + 1 && viewport > 0;
  return overflows && !SettingsWindowView::reachedTheEnd(contentHeight, offset, viewport);
}

bool SettingsWindowView::reachedTheEnd(double contentHeight, double offset, double viewport) {
  if (contentHeight <= 0 || viewport <= 0) return false;
  // One point of slack absorbs fractions from layout. With content of 700 and an area of 500, an
  // offset of 199 already counts as the end, since 501 is left.
  return contentHeight - offset <= viewport + 1;
}

namespace {

struct Rule {
  ui::Node body(const ui::Environment& env) const {
    const bool dark = paperOf(env).dark;
    return ui::Fill(ui::Shape::rectangle(), dark ? ui::RGBA::white(0.1) : ui::RGBA::black(0.1)).frame(std::nullopt, 0.5);
  }
  bool operator==(const Rule&) const { return true; }
};

// Solid ground at the far end, clear where the pane shows through; takes no hits.
struct Fade {
  bool fromTop = true;
  ui::Node body(const ui::Environment& env) const {
    const ui::RGBA ground = paperOf(env).ground();
    // The ground is solid from 0.94 of the way on, so the outermost strip hides the pane
    // completely.
    ui::LinearGradient g{{{ground.withAlpha(0), 0}, {ground, 0.94}}};
    // From its starting edge (the bottom for the top fade) to the other.
    if (fromTop) g.start = {0.5, 1}, g.end = {0.5, 0};
    return ui::Fill(ui::Shape::rectangle(), g).allowsHitTesting(false).accessibilityHidden();
  }
  friend bool operator==(const Fade&, const Fade&) = default;
};

ui::Node paneView(SettingsPaperModel& model, const std::shared_ptr<SettingsViewMemory>& memory) {
  // Holds the model by reference, and the panes keep copies of this function, so the model has to
  // outlive the views built here.
  auto send = [&model](const SettingsIntent& intent) { model.send(intent); };
  switch (model.pane().value()) {
    case SettingsPane::general: {
      const auto& chords = model.shortcuts().value().chords;
      // An action without a chord is passed to the General pane as no value.
      const auto yes = chords.find(ShortcutAction::yes);
      return ui::view(GeneralPane{model.general().value(),
                                  yes == chords.end() ? std::nullopt : std::optional<Chord>(yes->second), send});
    }
    case SettingsPane::privacy: {
      PrivacyPane pane{model.privacy().value(), send, memory->privacy()};
      // The pane's equality compares this snapshot and not the memory, so a local change is seen
      // as a different pane.
      pane.local = memory->privacy()->now();
      return ui::view(pane);
    }
    case SettingsPane::shortcuts:
      return ui::view(ShortcutsPane{model.shortcuts().value(), send});
  }
  return ui::Empty();
}

ui::Node paneScroller(ui::Node pane, std::optional<double> cap, const std::shared_ptr<SettingsViewMemory>& memory) {
  const PaneScroll s = memory->scroll();
  // The readers are kept with the view tree, and a weak pointer keeps them from holding the memory
  // alive. A report that comes after it is gone is dropped.
  std::weak_ptr<SettingsViewMemory> weak = memory;
  // The readers report what layout found; only a change reaches the memory.
  ui::Node content = pane.fixedSize(false, true).background(ui::GeometryReader([weak](const ui::GeometryProxy& p) {
    // Measured inside the scroll padding and at the content's full height, so neither the offset
    // nor the cap alters the number.
    if (auto m = weak.lock()) m->measured(p.size.height, std::nullopt);
    return ui::Empty();
  }));
  ui::node::FlexFrame area{std::nullopt, std::nullopt, ui::kInfinity, std::nullopt, std::nullopt, cap,
                           ui::Alignment::topLeading()};
  // Moved in layout, not only when drawn, so clicks and the spoken frames follow the scroll.
  return ui::ZStack({content.padding({-s.offset, 0, 0, 0})}, ui::Alignment::topLeading())
      .frame(area)
      .coordinateSpace(PrivacyPane::paneArea)
      .background(ui::GeometryReader([weak](const ui::GeometryProxy& p) {
        // This reader sits behind the framed area, so it gives the height left after the cap.
        if (auto m = weak.lock()) m->measured(std::nullopt, p.size.height);
        return ui::Empty();
      }))
      .overlay(ui::view(Fade{true}).frame(std::nullopt, SettingsWindowView::topFade).opacity(s.offset > 1 ? 1 : 0),
               ui::Alignment::top())
      .overlay(ui::view(Fade{false}).frame(std::nullopt, SettingsWindowView::bottomFade).opacity(s.showsMoreBelow() ? 1 : 0),
               ui::Alignment::bottom())
      .clip(ui::Shape::rectangle());
}

}  // namespace

ui::Node SettingsHead(SettingsPaperModel& model, bool ruled) {
  std::vector<PaperOption<SettingsPane>> options;
  // The options follow the order of `allCases`, so a new pane appears in the switcher without a
  // change here.
  for (auto p : SettingsPane::allCases) options.push_back({p, std::string(SettingsPane(p).title())});
  ui::Binding<SettingsPane> pane{[&model] { return model.pane().value(); },
                                 [&model](SettingsPane p) { model.setPane(p); }};
  ui::Node switcher = PaperSwitcher("Settings", options, pane, false);
  if (!ruled) return switcher;
  return switcher.frame(ui::node::FlexFrame{std::nullopt, std::nullopt, ui::kInfinity, SettingsWindowView::headHeight,
                                            std::nullopt, SettingsWindowView::headHeight, ui::Alignment::center()})
      .overlay(ui::view(Rule{}), ui::Alignment::bottom());
}

ui::Node SettingsHeadView(SettingsPaperModel& model) { return PaperRoot(SettingsHead(model, false)); }

ui::Node SettingsWindowView::of(SettingsPaperModel& model, std::optional<double> availableHeight, bool showsHead,
                                const std::shared_ptr<SettingsViewMemory>& memory) {
  const SettingsPane pane = model.pane().value();
  // Must come before the scroller is built, which reads the scroll state; otherwise a new pane
  // would be drawn once with the previous pane's offset.
  memory->newPane(pane);
  std::vector<ui::Node> column;
  if (showsHead) column.push_back(SettingsHead(model, true));
  // The id differs from pane to pane, so the view tree can tell one pane's area from another's.
  column.push_back(paneScroller(paneView(model, memory), paneCap(pane, availableHeight, showsHead), memory)
                       .id(std::string(pane.title())));
  return PaperRoot(WindowGround(ui::VStack(std::move(column), 0).frame(width, std::nullopt)));
}

}  // namespace tavilune::paper
