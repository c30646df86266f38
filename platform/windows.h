// The window server: the list of every on-screen window of every process, as
// loosely typed descriptions, the named window levels, and our own panels.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/geometry.h"
#include "platform/panels.h"

namespace tavilune::platform {

enum class WindowLevelKey : uint8_t {
  minimum,
  desktop,
  desktopIcon,
  normal,
  floating,
  // The main menu's, one below the status bar's.
  mainMenu,
  statusBar,
  popUpMenu,
  screenSaver,
};

// A value in a window description; entries may be missing or of another type.
using WindowInfoValue = std::variant<int64_t, double, std::string, Rect>;
using WindowDescription = std::map<std::string, WindowInfoValue>;

// The keys of a window description.
namespace windowInfo {
inline constexpr const char* number = "number";
inline constexpr const char* ownerPID = "ownerPID";
inline constexpr const char* ownerName = "ownerName";
inline constexpr const char* name = "name";
inline constexpr const char* layer = "layer";
inline constexpr const char* alpha = "alpha";
inline constexpr const char* bounds = "bounds";
}  // namespace windowInfo

class WindowServer {
 public:
  virtual ~WindowServer() = default;
  virtual int64_t level(WindowLevelKey key) const = 0;
  // The on-screen windows, front to back; none when the list cannot be had.
  virtual std::optional<std::vector<WindowDescription>> onScreenWindows() const = 0;
  // A new panel of ours, ordered out until shown.
  virtual std::shared_ptr<Panel> makePanel(const PanelStyle& style) = 0;
};

}  // namespace tavilune::platform
