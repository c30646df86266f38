// Simulated permissions and system state, safe to read from any thread.
#include "platform/sim/system.h"

#include "base/idle_path.h"

namespace tavilune::platform::sim {

// Keeps permission flags, the secure input state and the OS version behind one mutex that each
// method holds for its whole body, so no method here may call another: std::mutex is not
// recursive. The setters change what later queries answer, while a request by itself grants
// nothing. A screen recording request leaves a prompt shown, which answerScreenRecordingPrompt
// then closes.
bool System::isAccessibilityTrusted() const {
  std::lock_guard guard(lock_);
  return accessibility_;
}

bool System::isAccessibilityTrustedPrompting() {
  std::lock_guard guard(lock_);
  // Counted only while access is missing; listen event requests count even when access is granted.
  if (!accessibility_) ++accessibilityPrompts_;
  return accessibility_;
}

bool System::preflightListenEventAccess() const {
  std::lock_guard guard(lock_);
  return inputMonitoring_;
}

bool System::requestListenEventAccess() {
  std::lock_guard guard(lock_);
  ++listenEventRequests_;
  return inputMonitoring_;
}

int64_t System::pasteboardAccessBehaviour() const {
  std::lock_guard guard(lock_);
  return pasteboardBehaviour_;
}

TAVILUNE_IDLE_PATH bool System::isSecureEventInputEnabled() const {
  std::lock_guard guard(lock_);
  return secureInput_;
}

std::optional<int64_t> System::secureEventInputPid() const {
  std::lock_guard guard(lock_);
  return secureInputPid_;
}

System::Version System::operatingSystemVersion() const {
  std::lock_guard guard(lock_);
  return version_;
}

void System::setAccessibility(bool granted) {
  std::lock_guard guard(lock_);
  accessibility_ = granted;
}

void System::setInputMonitoring(bool granted) {
  std::lock_guard guard(lock_);
  inputMonitoring_ = granted;
}

void System::setPasteboardAccessBehaviour(int64_t behaviour) {
  std::lock_guard guard(lock_);
  pasteboardBehaviour_ = behaviour;
}

void System::holdSecureInput(std::optional<int64_t> pid) {
  std::lock_guard guard(lock_);
  secureInput_ = true;
  secureInputPid_ = pid;
}

void System::releaseSecureInput() {
  std::lock_guard guard(lock_);
  secureInput_ = false;
  // The session entry goes with the flag, but setSessionSecureInputPid can put one back while
  // secure input stays off.
  secureInputPid_.reset();
}

void System::setSessionSecureInputPid(std::optional<int64_t> pid) {
  std::lock_guard guard(lock_);
  secureInputPid_ = pid;
}

bool System::writesRightToLeft() const {
  std::lock_guard guard(lock_);
  return rightToLeft_;
}

void System::setWritesRightToLeft(bool rightToLeft) {
  std::lock_guard guard(lock_);
  rightToLeft_ = rightToLeft;
}

bool System::preflightScreenCaptureAccess() const {
  std::lock_guard guard(lock_);
  return screenRecording_;
}

void System::setScreenRecording(bool granted) {
  std::lock_guard guard(lock_);
  screenRecording_ = granted;
}

bool System::requestScreenCaptureAccess() {
  std::lock_guard guard(lock_);
  if (!screenRecording_) {
    // Repeated requests raise the count but share one prompt: two requests and one answer leave a
    // count of 2 and no prompt.
    ++screenRecordingPrompts_;
    screenRecordingPromptShown_ = true;
  }
  return screenRecording_;
}

bool System::answerScreenRecordingPrompt(bool allow) {
  std::lock_guard guard(lock_);
  if (!screenRecordingPromptShown_) return false;
  screenRecordingPromptShown_ = false;
  // A refusal leaves the flag alone, so access granted through setScreenRecording while the prompt
  // was up stays granted.
  if (allow) screenRecording_ = true;
  return true;
}

int System::screenRecordingPrompts() const {
  std::lock_guard guard(lock_);
  return screenRecordingPrompts_;
}

void System::setVersion(Version version) {
  std::lock_guard guard(lock_);
  version_ = version;
}

int System::accessibilityPrompts() const {
  std::lock_guard guard(lock_);
  return accessibilityPrompts_;
}

int System::listenEventRequests() const {
  std::lock_guard guard(lock_);
  return listenEventRequests_;
}

}  // namespace tavilune::platform::sim
