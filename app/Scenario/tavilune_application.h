// Tavilune itself as a scenario drives it: the real application delegate and
// composition root on the simulated desktop, launched, used, quit and
// launched again on the same home as the system would.
#pragma once

#include <chrono>
#include <memory>
#include <ostream>

#include "app/Controllers/app_delegate.h"
#include "app/Scenario/scenario_runner.h"
#include "kit/Diagnostics/journal.h"
#include "platform/files.h"
#include "platform/sim/desktop.h"

namespace tavilune::app::scenario {

// The person granted Tavilune Accessibility and Input Monitoring at an
// earlier first launch, as the main job needs.
void grantPermissions(platform::sim::Desktop& desktop);

class TaviluneApplication final : public ScenarioApplication {
 public:
  // `errors` is the application's standard error.
  TaviluneApplication(platform::sim::Desktop& desktop, std::ostream& errors);
  ~TaviluneApplication() override;

  // Launching finishes: the instance lock is taken, the delegate builds the
  // models and starts the services. After a quit it is a new process on the
  // same home and preferences; the journal goes on.
  void start() override;
  void neverSawTheGuide() override { guideSeen_ = false; }
  void withUnseenWindows() override { unseenWindows_ = true; }
  const kit::Journal& journal() const override { return journal_; }
  // The person quits from the menu: the quit sequence runs to its exit status.
  void quit() override;
  bool running() const override { return running_; }
  std::optional<FlowFacts> flow() const override;
  std::optional<BarFacts> bar() const override;
  bool dismissBar() override;
  bool clickBar(bool outside) override;
  std::optional<platform::Point> barOnScreen() const override;
  std::optional<platform::Point> placeOnScreen(int place) const override;
  bool set(const std::string& key, const std::vector<std::string>& values) override;
  bool exclude(const std::string& bundleID) override;
  bool launchSecond() override;
  bool openHealthCheck() override;
  bool openSettings(const std::optional<std::string>& pane) override;
  ui::WindowHost* window(const std::string& title) override;
  ScreenPicture screenPicture(SaveScreenPicture::Of of) override;
  NotifPanelController* notifPanels() override;
  bool startFinding() override;
  bool pasteWhatFits() override;
  std::optional<std::vector<MarkFacts>> marks() const override;
  std::optional<MenuChoice> chooseInMore(const std::string& row) override;

  // Present once started.
  AppDelegate* delegate() const { return delegate_.get(); }

 private:
  // How long a live launch is waited for at most.
  static constexpr auto kLaunchLimit = std::chrono::seconds(2);

  // Live, runs the desktop until the launch has run all its steps.
  void awaitLaunch();
  // Hands the still service the drawing of the screen as it stands.
  void composeStills();
  AppSettings settings() const;

  platform::sim::Desktop& desktop_;
  std::ostream& errors_;
  kit::Journal journal_;
  std::unique_ptr<platform::FileLock> instanceLock_;
  std::unique_ptr<AppDelegate> delegate_;
  bool running_ = false;
  // Every run but a first launch starts with the first-launch guide seen.
  bool guideSeen_ = true;
  bool unseenWindows_ = false;
};

}  // namespace tavilune::app::scenario
