// The whole settings screen: the head with the pane switcher (in the content,
// or alone for the window's toolbar) over the scrolling area of the current
// pane, whose height follows its content up to a cap, with fades at its top
// and bottom while there is more to scroll to.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "paper/Model/settings_paper_model.h"
#include "paper/Settings/privacy_pane.h"
#include "ui/node.h"

namespace tavilune::paper {

// What a pane area measured and how far it is scrolled; it starts again
// from nothing with each new pane.
struct PaneScroll {
  double offset = 0;
  double contentHeight = 0;
  double viewport = 0;
  // What the screen shows of it beyond the offset: whether there is more
  // than the area holds below it.
  bool showsMoreBelow() const;
  friend bool operator==(const PaneScroll&, const PaneScroll&) = default;
};

// The screen's own view state, kept while the window lives: the pane area's
// scroll and the Privacy pane's local state. A change asks for a redraw.
class SettingsViewMemory {
 public:
  SettingsViewMemory();
  const PaneScroll& scroll() const { return scroll_; }
  // Measured while laying out; only a change of what the screen shows from
  // it is announced, so a layout that measured what it drew asks for none.
  void measured(std::optional<double> contentHeight, std::optional<double> viewport);
  // Scrolls by the person's wheel or to a place, within the content.
  void scrollTo(double offset);
  void scrollBy(double delta) { scrollTo(scroll_.offset + delta); }
  // A new pane area starts at its top.
  void newPane(SettingsPane pane);
  // Starts from what a layout of the same screen made before the window
  // measured (its pane and sizes, at the top), so the window's first layout
  // draws what it measures.
  void startFrom(const SettingsViewMemory& before);
  std::shared_ptr<PrivacyPaneMemory> privacy() const { return privacy_; }

  std::function<void()> changed = [] {};

 private:
  PaneScroll scroll_;
  std::optional<SettingsPane> pane_;
  std::shared_ptr<PrivacyPaneMemory> privacy_ = std::make_shared<PrivacyPaneMemory>();
};

struct SettingsWindowView {
  static constexpr double width = 620;
  static constexpr double headHeight = 52;
  static constexpr double privacyMost = 648;
  static constexpr double topFade = 22;
  static constexpr double bottomFade = 40;

  // The most height of the pane area; none: its content's full height.
  static std::optional<double> paneCap(SettingsPane pane, std::optional<double> availableHeight, bool showsHead);
  static bool reachedTheEnd(double contentHeight, double offset, double viewport);
  // The screen over the model's states now; the head writes the model's pane.
  static ui::Node of(SettingsPaperModel& model, std::optional<double> availableHeight, bool showsHead,
                     const std::shared_ptr<SettingsViewMemory>& memory);
};

// The pane switcher: in a ruled 52-point band for the content, alone for a toolbar.
ui::Node SettingsHead(SettingsPaperModel& model, bool ruled);
// The toolbar's item: the switcher alone under the screens' theme.
ui::Node SettingsHeadView(SettingsPaperModel& model);

}  // namespace tavilune::paper
