// The workspace: running applications, the front one and its activation
// notifications, this process's own identity, opening addresses, revealing
// files, resolving file references and finding installed applications.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_reference.h"
#include "platform/published.h"

namespace tavilune::platform {

struct RunningApplication {
  int32_t pid = 0;
  std::optional<std::string> bundleID{};
  // The localised name.
  std::optional<std::string> name{};
  // The application has ended while something still holds its record.
  bool terminated = false;
  // The bundle's short version string, when it has one.
  std::optional<std::string> version{};
  friend bool operator==(const RunningApplication&, const RunningApplication&) = default;
};

class Workspace {
 public:
  // The activated application, or none when the notification carried none.
  using ActivationHandler = std::function<void(const std::optional<RunningApplication>&)>;

  virtual ~Workspace() = default;

  virtual std::vector<RunningApplication> runningApplications() const = 0;
  virtual std::optional<RunningApplication> runningApplication(int32_t pid) const = 0;
  virtual std::optional<RunningApplication> frontmostApplication() const = 0;

  virtual int32_t ownPid() const = 0;
  virtual std::optional<std::string> ownBundleID() const = 0;
  // One of this application's own windows is the key window.
  virtual bool ownWindowIsKey() const = 0;
  // One of our windows became key (true) or resigned key (false); told on the
  // thread that changed it, until the subscription ends.
  using KeyWindowHandler = std::function<void(bool becameKey)>;
  [[nodiscard]] virtual Subscription observeKeyWindow(KeyWindowHandler handler) = 0;

  // Each activation is delivered on the main queue until the subscription ends.
  [[nodiscard]] virtual Subscription observeActivation(ActivationHandler handler) = 0;

  // Opens an address; answers false, opening nothing, when it makes no URL.
  virtual bool open(std::string_view address) = 0;

  // Brings another application to the front, with all its windows when asked;
  // false when no such application runs.
  virtual bool activateApplication(int32_t pid, bool allWindows) = 0;
  // Brings another application to the front even while this one is active.
  virtual bool activateIgnoringOtherApps(int32_t pid) = 0;
  // The application is the active one now (and still running).
  virtual bool isActive(int32_t pid) const = 0;
  // Shows the file selected in a file browser window.
  virtual void revealFile(const std::filesystem::path& file) = 0;
  // The path a file reference (platform/file_reference.h) stands for now,
  // or why there is none.
  virtual FileReferenceAnswer resolveFileReference(std::string_view reference) const = 0;

  // Installed applications: the path of the one with `bundleID`, none when
  // none is installed; the identifier of the bundle at `path`, none for an
  // item that is no bundle or a bundle without one; the name the file
  // browser shows for `path` (an application's keeps ".app").
  virtual std::optional<std::string> applicationPath(std::string_view bundleID) const = 0;
  virtual std::optional<std::string> bundleIdentifier(std::string_view path) const = 0;
  virtual std::string displayName(std::string_view path) const = 0;
  // The entry names of the "Contents/Frameworks" folder inside the bundle
  // of the running application with this process id; none when no such
  // application runs, it has no bundle or the folder cannot be listed.
  virtual std::optional<std::vector<std::string>> bundleFrameworks(int32_t pid) const = 0;
};

}  // namespace tavilune::platform
