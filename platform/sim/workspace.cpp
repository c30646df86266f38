// Running applications of the simulated desktop and their activations.
#include "platform/sim/workspace.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace tavilune::platform::sim {

// `running_` is filled from `own_`, which is declared earlier and so already built. Our
// application is running from the start, but none is in front until one is activated.
Workspace::Workspace(Executor& executor, RunningApplication own)
    : executor_(executor), own_(std::move(own)), running_{own_} {}

std::vector<RunningApplication> Workspace::runningApplications() const {
  std::lock_guard guard(lock_);
  return running_;
}

std::optional<RunningApplication> Workspace::runningApplication(int32_t pid) const {
  std::lock_guard guard(lock_);
  for (const auto& application : running_) {
    if (application.pid == pid) return application;
  }
  return std::nullopt;
}

std::optional<RunningApplication> Workspace::frontmostApplication() const {
  std::optional<int32_t> front;
  {
    std::lock_guard guard(lock_);
    // Copied out so that the lock is released before `runningApplication` takes the same
    // non-recursive mutex. A front pid with no running record gives no application.
    front = front_;
  }
  if (!front) return std::nullopt;
  return runningApplication(*front);
}

bool Workspace::ownWindowIsKey() const {
  std::lock_guard guard(lock_);
  return ownWindowKey_;
}

Subscription Workspace::observeActivation(ActivationHandler handler) {
  auto kept = std::make_shared<ActivationHandler>(std::move(handler));
  {
    std::lock_guard guard(lock_);
    observers_.push_back(kept);
  }
  // The subscription owns the handler; once it ends, the observer list's weak reference expires.
  return Subscription([kept] {});
}

bool Workspace::open(std::string_view address) {
  // An address makes a URL when it has a scheme and no white space.
  const auto colon = address.find(':');
  // The colon may not come first and the address must begin with a letter: "a:b" passes, while
  // ":b" and "1a:b" are refused and not recorded.
  const bool hasScheme = colon != std::string_view::npos && colon > 0 &&
                         std::isalpha(static_cast<unsigned char>(address[0]));
  const bool blank = std::any_of(address.begin(), address.end(), [](char c) {
    return std::isspace(static_cast<unsigned char>(c));
  });
  if (!hasScheme || blank) return false;
  {
    std::lock_guard guard(lock_);
    opened_.emplace_back(address);
  }
  // A settings address brings the system's settings application to the front.
  if (address.starts_with(systemSettingsScheme)) {
    // Launching comes first so that the notification from `activate` carries the application. The
    // check keeps an existing record from being replaced.
    if (!runningApplication(systemSettings.pid)) launch(systemSettings);
    activate(systemSettings.pid);
  }
  return true;
}

void Workspace::launch(RunningApplication application) {
  std::lock_guard guard(lock_);
  // A pid has one record at most; launching it again replaces the old one and moves it to the end.
  std::erase_if(running_, [&](const auto& app) { return app.pid == application.pid; });
  running_.push_back(std::move(application));
}

void Workspace::quit(int32_t pid) {
  std::lock_guard guard(lock_);
  std::erase_if(running_, [&](const auto& app) { return app.pid == pid; });
  // Quitting the front application leaves nobody in front, and observers are not told.
  if (front_ == pid) front_.reset();
}

void Workspace::markTerminated(int32_t pid) {
  std::lock_guard guard(lock_);
  for (auto& app : running_) {
    // The record remains findable and may still be frontmost, but `isActive` and
    // `bundleFrameworks` no longer count it as running.
    if (app.pid == pid) app.terminated = true;
  }
}

void Workspace::activate(int32_t pid) {
  {
    std::lock_guard guard(lock_);
    front_ = pid;
  }
  // Runs after the lock is released, as both calls take it again. A pid that is not running still
  // becomes the front pid, and observers then receive no application.
  notify(runningApplication(pid));
}

void Workspace::notifyActivationWithoutApplication() {
  notify(std::nullopt);
}

void Workspace::setOwnWindowKey(bool key) {
  std::vector<std::shared_ptr<KeyWindowHandler>> handlers;
  {
    std::lock_guard guard(lock_);
    // Setting the same state again tells nobody, so handlers hear changes only.
    if (ownWindowKey_ == key) return;
    ownWindowKey_ = key;
    for (const auto& weak : keyObservers_) {
      if (auto handler = weak.lock()) handlers.push_back(handler);
    }
  }
  // Handlers run at once on the calling thread, unlike activations, which are posted. The strong
  // pointers gathered above keep them alive, and with the lock released they may call back into
  // the workspace.
  for (const auto& handler : handlers) (*handler)(key);
}

Subscription Workspace::observeKeyWindow(KeyWindowHandler handler) {
  auto kept = std::make_shared<KeyWindowHandler>(std::move(handler));
  {
    std::lock_guard guard(lock_);
    keyObservers_.push_back(kept);
  }
  return Subscription([kept]() mutable { kept.reset(); });
}

bool Workspace::activateApplication(int32_t pid, bool allWindows) {
  {
    std::lock_guard guard(lock_);
    // Recorded before the pid is checked, so refused requests are listed too.
    activationsAsked_.emplace_back(pid, allWindows);
  }
  if (!runningApplication(pid)) return false;
  activate(pid);
  return true;
}

bool Workspace::activateIgnoringOtherApps(int32_t pid) {
  std::optional<Nanoseconds> latency;
  {
    std::lock_guard guard(lock_);
    activationsIgnoringOthers_.push_back(pid);
    latency = activationLatency_;
  }
  if (!runningApplication(pid)) return false;
  // The request counts as accepted though nothing will happen. A latency of zero activates before
  // returning, and a longer one activates later on the main queue.
  if (!latency) return true;
  if (latency->count() == 0) {
    activate(pid);
  } else {
    executor_.main().postAfter(*latency, [this, pid] {
      // Checked again because the application may quit during the wait. The task refers to the
      // workspace itself, which must therefore outlive it.
      if (runningApplication(pid)) activate(pid);
    });
  }
  return true;
}

bool Workspace::isActive(int32_t pid) const {
  auto front = frontmostApplication();
  // An application marked terminated can still hold the front place, but it is not active.
  return front && front->pid == pid && !front->terminated;
}

void Workspace::setActivationLatency(std::optional<Nanoseconds> latency) {
  std::lock_guard guard(lock_);
  activationLatency_ = latency;
}

std::vector<int32_t> Workspace::activationsIgnoringOthersAsked() const {
  std::lock_guard guard(lock_);
  return activationsIgnoringOthers_;
}

void Workspace::revealFile(const std::filesystem::path& file) {
  std::lock_guard guard(lock_);
  revealed_.push_back(file);
}

namespace {

// The simulated volume every reference names, and the number of its first file.
constexpr std::string_view referenceVolume = "6571367.";
constexpr std::size_t firstReferencedFile = 40000;

}  // namespace

std::string Workspace::fileReference(const std::filesystem::path& file) {
  std::lock_guard guard(lock_);
  // A file's index in this list is its number in the reference: the first file gets 40000 and the
  // third 40002. Entries must not be removed or reordered, or references already given out would
  // name other files.
  auto known = std::find(referenced_.begin(), referenced_.end(), file);
  if (known == referenced_.end()) known = referenced_.insert(referenced_.end(), file);
  const std::size_t number = firstReferencedFile + static_cast<std::size_t>(known - referenced_.begin());
  return std::string(fileReferencePrefix) + std::string(referenceVolume) + std::to_string(number);
}

// Text without the reference prefix is not a reference at all; one with the prefix but another
// volume, a malformed number or a number never handed out is unknown.
FileReferenceAnswer Workspace::resolveFileReference(std::string_view reference) const {
  if (!isFileReference(reference)) return file_reference::NotAReference{};
  reference.remove_prefix(fileReferencePrefix.size());
  if (!reference.starts_with(referenceVolume)) return file_reference::Unknown{};
  reference.remove_prefix(referenceVolume.size());
  std::size_t number = 0;
  const auto [end, error] = std::from_chars(reference.data(), reference.data() + reference.size(), number);
  // The number must use up the whole rest, so "40000x" is refused, as is one too large to hold.
  // The lower bound keeps the subtraction below from wrapping around.
  if (error != std::errc{} || end != reference.data() + reference.size() || number < firstReferencedFile) {
    return file_reference::Unknown{};
  }
  std::lock_guard guard(lock_);
  const std::size_t index = number - firstReferencedFile;
  if (index >= referenced_.size()) return file_reference::Unknown{};
  return file_reference::Path{referenced_[index].string()};
}

std::vector<std::pair<int32_t, bool>> Workspace::activationsAsked() const {
  std::lock_guard guard(lock_);
  return activationsAsked_;
}

std::vector<std::filesystem::path> Workspace::revealed() const {
  std::lock_guard guard(lock_);
  return revealed_;
}

std::vector<std::string> Workspace::opened() const {
  std::lock_guard guard(lock_);
  return opened_;
}

void Workspace::notify(const std::optional<RunningApplication>& application) {
  std::vector<std::weak_ptr<ActivationHandler>> observers;
  {
    std::lock_guard guard(lock_);
    // Ended subscriptions are cleared from the list here, on the next notification.
    std::erase_if(observers_, [](const auto& observer) { return observer.expired(); });
    observers = observers_;
  }
  for (auto& observer : observers) {
    // The task carries its own copy of the application, and the handler is looked up when the task
    // runs, so a subscription ended in between is not called.
    executor_.main().post([observer, application] {
      if (auto handler = observer.lock()) (*handler)(application);
    });
  }
}


void Workspace::install(std::string path, std::optional<std::string> bundleID) {
  std::lock_guard guard(lock_);
  installed_.emplace_back(std::move(path), std::move(bundleID));
}

std::optional<std::string> Workspace::applicationPath(std::string_view bundleID) const {
  std::lock_guard guard(lock_);
  for (const auto& [path, id] : installed_)
    if (id == bundleID) return path;
  return std::nullopt;
}

// No value means either that nothing is installed at this path or that the bundle there has no
// identifier.
std::optional<std::string> Workspace::bundleIdentifier(std::string_view path) const {
  std::lock_guard guard(lock_);
  for (const auto& [installedPath, id] : installed_)
    if (installedPath == path) return id;
  return std::nullopt;
}

std::optional<std::vector<std::string>> Workspace::bundleFrameworks(int32_t pid) const {
  std::lock_guard guard(lock_);
  const bool running = std::any_of(running_.begin(), running_.end(), [pid](const RunningApplication& app) {
    return app.pid == pid && !app.terminated;
  });
  if (!running) return std::nullopt;
  const auto found = frameworks_.find(pid);
  // A bundle nobody described has an empty frameworks folder.
  if (found == frameworks_.end()) return std::vector<std::string>{};
  // May itself hold no value, which stands for a folder that cannot be listed; the caller gets the
  // same answer for an application that is not running.
  return found->second;
}

void Workspace::setFrameworks(int32_t pid, std::optional<std::vector<std::string>> entries) {
  std::lock_guard guard(lock_);
  frameworks_[pid] = std::move(entries);
}

std::string Workspace::displayName(std::string_view path) const {
  // The extension stays, so "/Applications/Notes.app" gives "Notes.app"; a path ending in a slash
  // gives an empty name.
  return std::filesystem::path(path).filename().string();
}

}  // namespace tavilune::platform::sim
