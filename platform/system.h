// Permissions and system state: accessibility trust, input monitoring, the
// pasteboard's access behaviour, secure keyboard entry, the OS version,
// Screen Recording and the default writing direction.
#pragma once

#include <cstdint>
#include <optional>

namespace tavilune::platform {

class System {
 public:
  struct Version {
    int major = 0;
    int minor = 0;
    int patch = 0;
  };

  virtual ~System() = default;

  virtual bool isAccessibilityTrusted() const = 0;
  // Like `isAccessibilityTrusted`, and when not trusted the system shows its own request.
  virtual bool isAccessibilityTrustedPrompting() = 0;

  // Input Monitoring: whether it is granted, and asking the system for it.
  virtual bool preflightListenEventAccess() const = 0;
  virtual bool requestListenEventAccess() = 0;

  // The pasteboard's access behaviour as the system reports it: 0 default,
  // 1 ask, 2 always allow, 3 always deny (other values may come).
  virtual int64_t pasteboardAccessBehaviour() const = 0;

  virtual bool isSecureEventInputEnabled() const = 0;
  // The process holding secure input as the session records it; none when
  // the session has no such entry or it is not a number.
  virtual std::optional<int64_t> secureEventInputPid() const = 0;

  virtual Version operatingSystemVersion() const = 0;

  // Screen Recording: whether it is granted, asking nothing; and asking the
  // system for it, which shows its prompt once the person has not answered.
  virtual bool preflightScreenCaptureAccess() const = 0;
  virtual bool requestScreenCaptureAccess() = 0;

  // Whether text runs right to left when no language says otherwise.
  virtual bool writesRightToLeft() const = 0;
};

}  // namespace tavilune::platform
