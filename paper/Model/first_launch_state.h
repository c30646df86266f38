// What the first-launch guide shows: one state value read by every step,
// with the rules derived from it (which permission is asked for now, how the
// application works with the permissions it has, the menu-bar tooltip).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "paper/Model/chord.h"
#include "paper/Model/menu_bar_item_visibility.h"

namespace tavilune::paper {

enum class FirstLaunchStep : uint8_t { permissions, withoutCommandV, tryIt, menuBar };

// The step's case name, as the journal writes it.
std::string_view stepName(FirstLaunchStep step);

enum class PermissionKind : uint8_t { deviceControl, inputMonitoring, pasteFromOtherApps };

inline constexpr std::array<PermissionKind, 3> allPermissionKinds = {
    PermissionKind::deviceControl, PermissionKind::inputMonitoring,
    PermissionKind::pasteFromOtherApps};

// The case name; building from a name accepts exactly the three names.
std::string_view rawValue(PermissionKind kind);
std::optional<PermissionKind> permissionKind(std::string_view raw);

enum class PermissionStatus : uint8_t {
  notAllowed,
  stillNotAllowed,  // came back from System Settings without allowing it
  allowed,
};

enum class FirstLaunchMode : uint8_t {
  commandV,    // ⌘V pastes the next waiting copy
  nextPastes,  // the Next chord pastes it
  copyNext,    // the Next chord only puts it on the clipboard
};

// The System Settings names and summaries the guide quotes. The defaults are
// the names from macOS 27 on.
struct SystemNames {
  std::string deviceControl = "Device Control and Data Access";
  std::string deviceControlSummary =
      "Apps with this access can view and send email, edit contacts and photos, monitor your "
      "keyboard, track websites, record your screen, control any app on your Mac, and more.";
  std::string inputMonitoring = "Input Monitoring";
  std::string inputMonitoringSummary =
      "Allow the applications below to monitor input from your keyboard even while using other "
      "applications.";
  std::string pasteFromOtherApps = "Paste from Other Apps";
  std::string screenRecording = "Screen & System Audio Recording";

  static const SystemNames& beforeMacOS27();
  // The names of a system by its major version.
  static const SystemNames& forMacOS(int major);

  friend bool operator==(const SystemNames&, const SystemNames&) = default;
};

struct TryItState {
  bool flowIsOn = false;
  int copied = 0;  // sample lines copied during the lesson
  int pasted = 0;  // form fields holding their sample line
  std::string name;
  std::string email;

  // The sample person's full name, then that person's e-mail address; the
  // lesson form compares its fields with them exactly.
  static const std::array<std::string, 2> lines;

  bool isDone() const { return copied >= 2 && pasted >= 2; }

  friend bool operator==(const TryItState&, const TryItState&) = default;
};

struct FirstLaunchState {
  FirstLaunchStep step = FirstLaunchStep::permissions;
  PermissionStatus deviceControl = PermissionStatus::notAllowed;
  PermissionStatus inputMonitoring = PermissionStatus::notAllowed;
  // None: this Mac asks no paste access, so the guide lists two permissions.
  std::optional<PermissionStatus> pasteFromOtherApps = PermissionStatus::notAllowed;
  SystemNames names{};
  TryItState tryIt{};
  MenuBarItemVisibility menuBarItem = MenuBarItemVisibility::always;
  bool openAtLogin = true;
  Chord toggleFlow = Chord::toggleFlow;
  Chord next = Chord::next;
  bool isReopened = false;  // opened again from the application, not at first launch
  bool offersMenuBarChoice = true;
  std::optional<PermissionStatus> screenRecording{};

  // The first permission still to be granted; none when nothing is missing.
  std::optional<PermissionKind> live() const;
  bool canAnswerCommandV() const;
  // The permissions the permissions step lists, in row order.
  const std::vector<PermissionKind>& kinds() const;
  std::optional<PermissionStatus> status(PermissionKind kind) const;
  FirstLaunchMode mode() const;
  // The menu-bar item's tooltip while the Flow is off.
  std::string menuBarTooltip() const;

  friend bool operator==(const FirstLaunchState&, const FirstLaunchState&) = default;
};

}  // namespace tavilune::paper

template <>
struct std::hash<tavilune::paper::PermissionKind> {
  std::size_t operator()(tavilune::paper::PermissionKind kind) const noexcept {
    return std::hash<std::string_view>{}(tavilune::paper::rawValue(kind));
  }
};
