// What a scenario's runner needs of the application it drives: starting,
// quitting, its journal and the facts the steps that look into it read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/Scenario/scenario.h"
#include "kit/Diagnostics/journal.h"
#include "platform/sim/desktop.h"
#include "ui/window_host.h"

namespace tavilune::app {
class NotifPanelController;
}

namespace tavilune::app::scenario {

// What the runner needs of the application it drives. The steps that look
// into Tavilune itself fail with an application that does not answer them.
class ScenarioApplication {
 public:
  // What the Flow shows.
  struct FlowFacts {
    bool on = false;
    int64_t waiting = 0;
    // The waiting copies' plain texts, in Flow order.
    std::vector<std::string> waitingTexts{};
    // The text the next paste delivers; none when nothing waits.
    std::optional<std::string> next{};
  };
  // What the bar shows.
  struct BarFacts {
    bool shown = false;
    std::string primary{};
    // The reason line as one text.
    std::string reason{};
    // The count as one text ("2 of 3").
    std::string count{};
    // The key cap's look; none without a key cap.
    std::optional<std::string> key{};
    // The question's primary line while the bar asks one.
    std::optional<std::string> asks{};
    bool pileOpen = false;
    // The find field over the open pile has the keyboard.
    bool finding = false;
    // The label of the button the bar shows; none without one.
    std::optional<std::string> button{};
    // The primary line of the line a feature has the bar say (Destination
    // Mode, the remembered forms, the work line), while it says one.
    std::optional<std::string> line{};
  };
  // A mark Destination Mode draws on a field of another application's form.
  struct MarkFacts {
    // Y down from the top of the main display, as the application's windows stand.
    ui::Rect frame{};
    // "picked", "planned", "filling", "checked", "sent", "not reached",
    // "for you", "not put back" or "still to copy".
    std::string state{};
    // The tag's word; none when the field shows its cap alone.
    std::optional<std::string> tag{};
    std::string spoken{};
    // The cap's number or kind; none without one.
    std::optional<std::string> legend{};
    // What the fill will write, while planned.
    std::optional<std::string> writing{};
  };
  // The More menu's rows at a choice: whether the row was there and chosen,
  // and the rows the menu offered.
  struct MenuChoice {
    bool chosen = false;
    std::vector<std::string> rows{};
  };

  virtual ~ScenarioApplication() = default;
  // Starts the application on the desktop: before the first step, and again
  // for "launch Tavilune" after a quit.
  virtual void start() = 0;
  // Asked before the first start when the scenario begins with "first launch":
  // the application starts as if its first-launch guide had never been seen.
  virtual void neverSawTheGuide() {}
  // Asked before the first start when the scenario begins with "unseen
  // windows": the application shows its windows out of screen recordings.
  virtual void withUnseenWindows() {}
  virtual const kit::Journal& journal() const = 0;
  // Quits as the person would: at a "quit" step and after the last step.
  virtual void quit() = 0;
  virtual bool running() const = 0;
  // None while the application does not run.
  virtual std::optional<FlowFacts> flow() const { return std::nullopt; }
  // None while the application does not run.
  virtual std::optional<BarFacts> bar() const { return std::nullopt; }
  // Sends the bar's question away unanswered; false when it asks none.
  virtual bool dismissBar() { return false; }
  // Clicks the middle of the shown bar, or a point on no window of ours;
  // false when no bar is shown.
  virtual bool clickBar(bool /*outside*/) { return false; }
  // The middle of the shown bar on the screen (y up); none while none is shown.
  virtual std::optional<platform::Point> barOnScreen() const { return std::nullopt; }
  // The middle of the open pile's card at this place (from 1 nearest the
  // bar) on the screen; none while no pile is open or it has no such place.
  virtual std::optional<platform::Point> placeOnScreen(int /*place*/) const { return std::nullopt; }
  // A stored setting by name, whether the application runs or not; the
  // values suit the key. False when the application keeps no settings.
  virtual bool set(const std::string& /*key*/, const std::vector<std::string>& /*values*/) {
    return false;
  }
  // Adds the application with that bundle identifier to the excluded ones.
  virtual bool exclude(const std::string& /*bundleID*/) { return false; }
  // Launches the application a second time while it runs: true when that
  // launch handed over to the running one and ended.
  virtual bool launchSecond() { return false; }
  // Opens the health check as Settings › General's button does; false when
  // the application has none.
  virtual bool openHealthCheck() { return false; }
  // Opens the settings as the More menu's Settings… does, on the pane named;
  // false when the application has none or no such pane.
  virtual bool openSettings(const std::optional<std::string>& /*pane*/) { return false; }
  // The content of Tavilune's window with this title while it is open; none otherwise.
  virtual ui::WindowHost* window(const std::string& /*title*/) { return nullptr; }
  // A PNG of the simulated screen with Tavilune's windows on it (the whole
  // display, or the part round the bar or the open pile), or what was there
  // instead when that is not on the screen.
  using ScreenPicture = std::variant<std::vector<uint8_t>, std::string>;
  virtual ScreenPicture screenPicture(SaveScreenPicture::Of /*of*/) {
    return std::string("an application that shows no windows");
  }
  // The bar's and the open pile's windows while Tavilune runs; none otherwise.
  virtual NotifPanelController* notifPanels() { return nullptr; }
  // Runs Paste What Fits as the More menu's item does; false when the
  // application has no such command.
  virtual bool pasteWhatFits() { return false; }
  // The marks Destination Mode draws now; none while the application does not run.
  virtual std::optional<std::vector<MarkFacts>> marks() const { return std::nullopt; }
  // Chooses the More menu's enabled row of that title, as the person does
  // from the status item; none when the application has no such menu.
  virtual std::optional<MenuChoice> chooseInMore(const std::string& /*row*/) { return std::nullopt; }
  // Opens the find field over the pile as its find button does; a closed
  // pile opens for finding, as the show-the-Flow shortcut opens it. False
  // while no bar is shown.
  virtual bool startFinding() { return false; }
};

}  // namespace tavilune::app::scenario
