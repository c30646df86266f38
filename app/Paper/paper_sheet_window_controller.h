// One screen in a window of its own (the first-launch guide, the health
// check): no visible title, a close button, the screens' ground behind it,
// 470 points wide and as tall as its content, growing and shrinking with its
// top edge kept. Showing it brings Tavilune to the front; closing it gives
// the front back to the application that had it, unless another of our
// windows that can be the main one stays open.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Paper/window_front.h"
#include "base/weak_callbacks.h"
#include "paper/Theme/art_library.h"
#include "platform/appearance.h"
#include "platform/application.h"
#include "platform/executor.h"
#include "platform/our_windows.h"
#include "platform/pop_up_button.h"
#include "platform/workspace.h"
#include "ui/window_host.h"

namespace tavilune::app {

// What a sheet window uses of the platform.
struct SheetWindowServices {
  platform::OurWindows& windows;
  platform::Application& application;
  platform::Workspace& workspace;
  platform::AppearanceSource& appearance;
  platform::Executor& executor;
  const platform::Clock& clock;
  const ui::TextMeasurer& measurer;
  std::shared_ptr<platform::ViewFactory> viewFactory;
  // The window level of the unseen-windows mode while it is on.
  std::function<std::optional<int64_t>()> unseenWindowsLevel = [] { return std::nullopt; };
  // The feature pictures; none shows their tiles' ground and rim only.
  std::shared_ptr<paper::ArtLibrary> art = nullptr;
};

// What an opener of sheet windows is given of the platform: each window's
// services but the clock, which is the executor's, and the text measurer.
struct SheetWindowPlatform {
  platform::OurWindows& windows;
  platform::Application& application;
  platform::Workspace& workspace;
  platform::AppearanceSource& appearance;
  platform::Executor& executor;
  std::shared_ptr<platform::ViewFactory> viewFactory;
  // The window level of the unseen-windows mode while it is on.
  std::function<std::optional<int64_t>()> unseenWindowsLevel;
  std::shared_ptr<paper::ArtLibrary> art = nullptr;

  bool isComplete() const { return viewFactory && unseenWindowsLevel; }
  SheetWindowServices services(const ui::TextMeasurer& measurer) const;
};

class PaperSheetWindowController {
 public:
  static constexpr double width = 470;
  static constexpr double firstHeight = 560;
  // The proposal the content answers its height to.
  static constexpr double fittingHeight = 20000;
  // Heights up to this are a content that has not laid out yet.
  static constexpr double smallestHeight = 1;
  // Changes up to this in width and height leave the window where it is.
  static constexpr double threshold = 0.5;

  PaperSheetWindowController(SheetWindowServices services, std::string title, std::function<ui::Node()> content);
  PaperSheetWindowController(const PaperSheetWindowController&) = delete;
  PaperSheetWindowController& operator=(const PaperSheetWindowController&) = delete;

  // Shows the window (made on first use) and brings it to the front.
  void show();
  // The window, made and centred the first time.
  platform::TitledWindow& prepare();
  // Fits the window's height to its content, the top edge kept.
  void fit(bool animated);
  // The content was built again (its model published): it is shown anew, and
  // a new size fits the window, animated, on the main queue.
  void contentChanged();
  // A text field of the window is being typed in while the window is key
  // and Tavilune is active.
  bool fieldHasKeyboard() const;

  const std::string& title() const { return title_; }
  ui::WindowHost* host() { return host_.get(); }

  std::function<void()> onClose = [] {};
  std::function<void()> onBackToFront = [] {};

 private:
  ui::Environment environment() const;
  void refresh();
  void windowWillClose();

  SheetWindowServices services_;
  std::string title_;
  std::function<ui::Node()> content_;
  std::shared_ptr<platform::TitledWindow> window_;
  std::unique_ptr<ui::WindowHost> host_;
  std::optional<ui::Size> shownSize_;
  FrontKeeper front_{services_.application, services_.workspace, services_.windows};
  std::optional<platform::Subscription> activeWatch_;
  platform::Subscription appearanceWatch_;
  base::WeakCallbacks callbacks_;
};

}  // namespace tavilune::app
