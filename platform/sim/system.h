// The simulated system state: permissions a test grants and revokes at any
// moment, secure input held by an application, and the OS version.
#pragma once

#include <mutex>

#include "platform/system.h"

namespace tavilune::platform::sim {

class System final : public platform::System {
 public:
  bool isAccessibilityTrusted() const override;
  bool isAccessibilityTrustedPrompting() override;
  bool preflightListenEventAccess() const override;
  bool requestListenEventAccess() override;
  int64_t pasteboardAccessBehaviour() const override;
  bool isSecureEventInputEnabled() const override;
  std::optional<int64_t> secureEventInputPid() const override;
  Version operatingSystemVersion() const override;
  bool preflightScreenCaptureAccess() const override;
  // Shows the prompt while it is not granted; the person answers it later.
  bool requestScreenCaptureAccess() override;
  // Left to right unless a test sets it.
  bool writesRightToLeft() const override;

  // What the person and the system do.
  void setAccessibility(bool granted);
  void setInputMonitoring(bool granted);
  void setPasteboardAccessBehaviour(int64_t behaviour);
  // Secure input on, held by `pid` as the session records it (none: no entry).
  void holdSecureInput(std::optional<int64_t> pid);
  void releaseSecureInput();
  // The session entry alone, with secure input as it is.
  void setSessionSecureInputPid(std::optional<int64_t> pid);
  void setVersion(Version version);
  void setScreenRecording(bool granted);
  // The person answers the Screen Recording prompt shown; false when none is.
  bool answerScreenRecordingPrompt(bool allow);
  void setWritesRightToLeft(bool rightToLeft);

  // How often the system was asked to show its requests.
  int accessibilityPrompts() const;
  int listenEventRequests() const;
  int screenRecordingPrompts() const;

 private:
  mutable std::mutex lock_;
  bool accessibility_ = false;
  bool inputMonitoring_ = false;
  int64_t pasteboardBehaviour_ = 0;
  bool secureInput_ = false;
  std::optional<int64_t> secureInputPid_;
  Version version_{15, 4, 0};
  bool screenRecording_ = false;
  int accessibilityPrompts_ = 0;
  int listenEventRequests_ = 0;
  int screenRecordingPrompts_ = 0;
  bool screenRecordingPromptShown_ = false;
  bool rightToLeft_ = false;
};

}  // namespace tavilune::platform::sim
