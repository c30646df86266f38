// The one settings window: made on first use and kept, showing the settings
// screen over the settings adapter, fitted to the screen's content with its
// top-left corner kept, brought forward on a pane, journalled as it opens and
// closes, and handing the front back when it closes.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/Paper/paper_sheet_window_controller.h"
#include "app/Paper/settings_paper_adapter.h"
#include "app/Paper/window_front.h"
#include "base/weak_callbacks.h"
#include "kit/Diagnostics/journal.h"
#include "paper/Settings/pane_alerts.h"
#include "paper/Settings/settings_window_view.h"
#include "platform/screens.h"
#include "ui/canvas_text.h"
#include "ui/layout.h"

namespace tavilune::app {

class SettingsWindowController {
 public:
  // Where the pane switcher sits: in a band at the top standing for the
  // window's toolbar, or drawn by the screen itself.
  enum class Head { toolbar, inContent };
  static std::string_view rawValue(Head head) { return head == Head::toolbar ? "toolbar" : "inContent"; }

  static constexpr std::string_view title = "Tavilune Settings";
  static constexpr std::string_view autosaveName = "TavilunePaperSettings";
  static constexpr double firstHeight = 600;
  static constexpr double screenMargin = 24;
  static constexpr double leastAvailableHeight = 320;

  struct Needs {
    SheetWindowServices services;
    platform::Screens& screens;
    kit::Journal& journal;
    // The pane alerts: a yes-or-no question, a sheet on this window when it is shown.
    std::function<void(const paper::PaneQuestion&, std::function<void(bool)>)> ask;
    // The layouts the window's pictures draw with, filled before its first
    // opening; none: the window's own.
    std::shared_ptr<ui::CanvasText> text{};
  };

  SettingsWindowController(Needs needs, SettingsPaperAdapter& model, Head head);
  SettingsWindowController(const SettingsWindowController&) = delete;
  SettingsWindowController& operator=(const SettingsWindowController&) = delete;

  // Prepares the window, switches to `pane` when given, brings it forward.
  void show(std::optional<paper::SettingsPane> pane);
  platform::TitledWindow& prepare(std::optional<platform::Display> screen);
  void fit(bool animated);
  // The most height the content may take on `screen`, else the main one.
  std::optional<double> availableHeight(std::optional<platform::Display> screen) const;
  // The screen drawn again from the model now, then fitted.
  void refresh(bool animated);
  // For a controller that makes no window, before the window first opens:
  // the size the screen opens at, measured with nothing kept of it but what
  // the text measurer keeps, so its words are measured before it opens.
  ui::Size measureAhead() const { return measureAhead(needs_.services.measurer); }
  // The same with `measurer`, for gathering what that measuring asks.
  ui::Size measureAhead(const ui::TextMeasurer& measurer) const;
  // The screen resolved for a pass taken in parts over this controller's
  // own view memory, which keeps what its layout measured.
  ui::LayoutInParts resolveAhead() const;
  // The same with `measurer` over a view memory of its own, for gathering
  // what that pass asks.
  ui::LayoutInParts resolveAhead(const ui::TextMeasurer& measurer) const;
  // The size a resolved screen opens at, as `measureAhead` answers it.
  static ui::Size measureAhead(ui::LayoutInParts& screen);
  // A few of the screen's pieces (its head, a group of a switch row and a
  // menu's row, a few switches) laid out with `measurer` in its environment, for nothing but
  // what a first layout of the screen does once (its code first run, its
  // memory first touched): a turn of its own takes part of that, and the
  // screen's first pass only the rest.
  void warmLayoutAhead(const ui::TextMeasurer& measurer) const;

  platform::TitledWindow* window() const { return window_.get(); }
  ui::WindowHost* host() const { return host_.get(); }
  const std::shared_ptr<paper::SettingsViewMemory>& memory() const { return memory_; }
  const ui::TextMeasurer& measurer() const { return needs_.services.measurer; }
  const platform::Clock& clock() const { return needs_.services.clock; }
  Head head() const { return head_; }

 private:
  ui::Node content() const;
  ui::Node content(std::optional<double> availableHeight, std::shared_ptr<paper::SettingsViewMemory> memory) const;
  ui::Environment environment() const;
  void windowWillClose();
  void refreshSoon();
  double chrome() const;

  Needs needs_;
  SettingsPaperAdapter& model_;
  Head head_;
  std::shared_ptr<platform::TitledWindow> window_;
  std::unique_ptr<ui::WindowHost> host_;
  std::shared_ptr<paper::SettingsViewMemory> memory_ = std::make_shared<paper::SettingsViewMemory>();
  std::optional<double> availableHeight_;
  FrontKeeper front_;
  std::vector<platform::Subscription> cancellables_;
  bool refreshPosted_ = false;
  // A change was announced since the screen was last drawn from the model.
  bool announced_ = false;
  base::WeakCallbacks callbacks_;
};

}  // namespace tavilune::app
