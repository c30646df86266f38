/*
 * Derives what the guide shows from the permission statuses held in its state, and maps steps and
 * permission kinds to their names. The derived answers are computed on each call and not stored,
 * so they cannot lag behind an assignment to the fields. They share one test for "allowed", which
 * treats an absent status like a refused one, so code that cares about absence has to check for it
 * first.
 */
#include "paper/Model/first_launch_state.h"

#include "base/enum_names.h"
#include "paper/Model/trimmed.h"

namespace tavilune::paper {
namespace {

constexpr base::EnumNames<FirstLaunchStep, 4> stepNames({{
    {FirstLaunchStep::permissions, "permissions"},
    {FirstLaunchStep::withoutCommandV, "withoutCommandV"},
    {FirstLaunchStep::tryIt, "tryIt"},
    {FirstLaunchStep::menuBar, "menuBar"},
}});

// These strings are written, read back and hashed: `rawValue` and `permissionKind` use the same
// table, so changing one alters both directions and the hash of the kind.
constexpr base::EnumNames<PermissionKind, 3> kindNames({{
    {PermissionKind::deviceControl, "deviceControl"},
    {PermissionKind::inputMonitoring, "inputMonitoring"},
    {PermissionKind::pasteFromOtherApps, "pasteFromOtherApps"},
}});

// An empty optional is unequal to any status, so none gives false, as do `notAllowed` and
// `stillNotAllowed`.
bool allowed(std::optional<PermissionStatus> status) {
  return status == PermissionStatus::allowed;
}

}  // namespace

std::string_view stepName(FirstLaunchStep step) { return stepNames.name(step); }

std::string_view rawValue(PermissionKind kind) { return kindNames.name(kind); }

std::optional<PermissionKind> permissionKind(std::string_view raw) { return kindNames.value(raw); }

// Fields not named in the initializer keep their defaults, so only the device control texts differ
// from the current names.
const SystemNames& SystemNames::beforeMacOS27() {
  static const SystemNames names{
      .deviceControl = "Accessibility",
      .deviceControlSummary = "Allow the applications below to control your computer.",
  };
  return names;
}

const SystemNames& SystemNames::forMacOS(int major) {
  static const SystemNames current{};
  return major < 27 ? beforeMacOS27() : current;
}

const std::array<std::string, 2> TryItState::lines = {"Mara Lind",
                                                      "mara.lind@example.com"};

// The order of the checks is the order of asking: with both of the first two missing, device
// control is returned until it is allowed.
std::optional<PermissionKind> FirstLaunchState::live() const {
  if (!allowed(deviceControl)) return PermissionKind::deviceControl;
  if (!allowed(inputMonitoring)) return PermissionKind::inputMonitoring;
  // The presence check comes first because `allowed` is false for none too; without it, a Mac that
  // has no such permission would be asked for it forever.
  if (pasteFromOtherApps && !allowed(pasteFromOtherApps)) return PermissionKind::pasteFromOtherApps;
  return std::nullopt;
}

bool FirstLaunchState::canAnswerCommandV() const {
  return allowed(deviceControl) && allowed(inputMonitoring);
}

const std::vector<PermissionKind>& FirstLaunchState::kinds() const {
  static const std::vector<PermissionKind> two = {PermissionKind::deviceControl,
                                                  PermissionKind::inputMonitoring};
  static const std::vector<PermissionKind> three = {allPermissionKinds.begin(),
                                                    allPermissionKinds.end()};
  return pasteFromOtherApps ? three : two;
}

std::optional<PermissionStatus> FirstLaunchState::status(PermissionKind kind) const {
  switch (kind) {
    case PermissionKind::deviceControl:
      return deviceControl;
    case PermissionKind::inputMonitoring:
      return inputMonitoring;
    case PermissionKind::pasteFromOtherApps:
      return pasteFromOtherApps;
  }
  return std::nullopt;
}

// Input monitoring counts only once device control is allowed; on its own it still gives
// `copyNext`. `commandV` results exactly when `canAnswerCommandV` is true.
FirstLaunchMode FirstLaunchState::mode() const {
  if (!allowed(deviceControl)) return FirstLaunchMode::copyNext;
  return allowed(inputMonitoring) ? FirstLaunchMode::commandV : FirstLaunchMode::nextPastes;
}

std::string FirstLaunchState::menuBarTooltip() const {
  std::string tooltip = "Flow is off. Click to open it.";
  const std::string shown = toggleFlow.display();
  // `shown` is kept in a named local so that the text behind the `chord` view outlives its use
  // below.
  const std::string_view chord = trimmed(shown);
  if (!chord.empty()) {
    tooltip += ' ';
    tooltip += chord;
    tooltip += " turns it on.";
  }
  return tooltip;
}

}  // namespace tavilune::paper
