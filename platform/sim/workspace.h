// The simulated workspace: applications a test launches, activates and quits,
// with activation notifications delivered on the main queue.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/executor.h"
#include "platform/workspace.h"

namespace tavilune::platform::sim {

class Workspace final : public platform::Workspace {
 public:
  static constexpr int32_t defaultOwnPid = 4242;
  // Opening an address of this scheme brings this application to the front
  // (launched first when it is not running); coming back is an activation of ours.
  static constexpr std::string_view systemSettingsScheme = "x-apple.systempreferences:";
  inline static const RunningApplication systemSettings{77, "com.example.system-settings", "System Settings"};

  explicit Workspace(Executor& executor,
                     RunningApplication own = {defaultOwnPid, "com.tavilune.app", "Tavilune"});

  std::vector<RunningApplication> runningApplications() const override;
  std::optional<RunningApplication> runningApplication(int32_t pid) const override;
  std::optional<RunningApplication> frontmostApplication() const override;
  int32_t ownPid() const override { return own_.pid; }
  std::optional<std::string> ownBundleID() const override { return own_.bundleID; }
  bool ownWindowIsKey() const override;
  [[nodiscard]] Subscription observeKeyWindow(KeyWindowHandler handler) override;
  [[nodiscard]] Subscription observeActivation(ActivationHandler handler) override;
  bool open(std::string_view address) override;
  bool activateApplication(int32_t pid, bool allWindows) override;
  bool activateIgnoringOtherApps(int32_t pid) override;
  bool isActive(int32_t pid) const override;
  void revealFile(const std::filesystem::path& file) override;
  FileReferenceAnswer resolveFileReference(std::string_view reference) const override;
  std::optional<std::string> applicationPath(std::string_view bundleID) const override;
  std::optional<std::string> bundleIdentifier(std::string_view path) const override;
  std::string displayName(std::string_view path) const override;
  std::optional<std::vector<std::string>> bundleFrameworks(int32_t pid) const override;

  // What the world does.
  // An application bundle at `path`; none for a bundle without an identifier.
  void install(std::string path, std::optional<std::string> bundleID);
  void launch(RunningApplication application);
  void quit(int32_t pid);
  // The application ends but its record (and its place in front) stays a while.
  void markTerminated(int32_t pid);
  // Brings the application to the front and notifies the observers.
  void activate(int32_t pid);
  // A notification that carries no application.
  void notifyActivationWithoutApplication();
  void setOwnWindowKey(bool key);
  // What the bundle of a running application holds in its frameworks
  // folder; none: a folder that cannot be listed.
  void setFrameworks(int32_t pid, std::optional<std::vector<std::string>> entries);
  // How long an activation the application asks for takes to happen; none
  // leaves every request unanswered (the application never comes forward).
  void setActivationLatency(std::optional<Nanoseconds> latency);
  // The file reference a file browser's copy of this file carries; the same
  // file always gets the same one, and it resolves for as long as the
  // workspace lives.
  std::string fileReference(const std::filesystem::path& file);

  // Every address opened, in order.
  std::vector<std::string> opened() const;
  // Each activation the application asked for: the pid and whether with all windows.
  std::vector<std::pair<int32_t, bool>> activationsAsked() const;
  // Each activation asked ignoring other applications, by pid.
  std::vector<int32_t> activationsIgnoringOthersAsked() const;
  std::vector<std::filesystem::path> revealed() const;

 private:
  void notify(const std::optional<RunningApplication>& application);

  Executor& executor_;
  const RunningApplication own_;
  mutable std::mutex lock_;
  std::vector<RunningApplication> running_;
  std::optional<int32_t> front_;
  bool ownWindowKey_ = false;
  std::vector<std::weak_ptr<ActivationHandler>> observers_;
  std::vector<std::weak_ptr<KeyWindowHandler>> keyObservers_;
  std::vector<std::string> opened_;
  std::vector<std::pair<int32_t, bool>> activationsAsked_;
  std::vector<int32_t> activationsIgnoringOthers_;
  std::optional<Nanoseconds> activationLatency_{Nanoseconds{0}};
  std::vector<std::filesystem::path> revealed_;
  // Each file handed a reference, by the number in its reference.
  std::vector<std::filesystem::path> referenced_;
  // Installed bundles: path and identifier.
  std::vector<std::pair<std::string, std::optional<std::string>>> installed_;
  std::map<int32_t, std::optional<std::vector<std::string>>> frameworks_;
};

}  // namespace tavilune::platform::sim
