// Settings windows over the real adapter on the stepped desktop, on one
// display tall enough for the General pane unless told otherwise.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Paper/settings_window_controller.h"
#include "app/testing/settings_world.h"
#include "platform/sim/pop_up_button.h"
#include "ui/fake_text_measurer.h"

namespace tavilune::app::testing {

// The needs hold references to `world` and `measurer` and closures over `this`, so this struct
// must outlive the controllers it makes and stay where it is.
struct SettingsWindows {
  SettingsWorld world;
  ui::FakeTextMeasurer measurer;
  // Asked through a closure, so a test can set it after the controller is made.
  std::optional<int64_t> unseenLevel;
  // The pane alerts asked, each answered yes.
  std::vector<std::string> asked;

  SettingsWindows() { setVisibleHeight(1400); }

  // Replaces the displays with one main display. Its frame stays 1440 by 1440 and the visible part
  // alone changes: 1400 leaves 40 points of the height outside it.
  void setVisibleHeight(double height) {
    platform::Display main;
    main.frame = {0, 0, 1440, 1440};
    main.visible = {0, 0, 1440, height};
    main.isMain = true;
    world.desktop.screens().setDisplays({main});
  }
  SettingsWindowController::Needs needs(std::shared_ptr<ui::CanvasText> text = nullptr) {
    platform::sim::Desktop& d = world.desktop;
    return SettingsWindowController::Needs{
        .services = {d.ourWindows(), d.application(), d.workspace(), d.appearance(), d.executor(), d.clock(),
                     measurer, std::make_shared<platform::sim::ViewFactory>(), [this] { return unseenLevel; }},
        .screens = d.screens(),
        .journal = world.journal,
        .ask = [this](const paper::PaneQuestion& q, std::function<void(bool)> answer) {
          // The title is noted before the answer runs, so whatever the answer sets off already
          // finds it in `asked`. The answer comes within the call, not later.
          asked.push_back(q.title);
          answer(true);
        },
        .text = std::move(text)};
  }
  std::unique_ptr<SettingsWindowController> makeController(
      std::shared_ptr<ui::CanvasText> text = nullptr,
      SettingsWindowController::Head head = SettingsWindowController::Head::toolbar) {
    return std::make_unique<SettingsWindowController>(needs(std::move(text)), world.adapter(), head);
  }
};

}  // namespace tavilune::app::testing
