// Where the person put the bar, per display, and which display is its home;
// stored whole under one preference key.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/Interface/notif_placement.h"
#include "platform/defaults.h"

namespace tavilune::kit {

struct NotifAnchors {
  static constexpr std::string_view defaultsKey = "tavilune.notif.anchor.v1";
  // Held the origin of the former bar panel, of `formerSize`.
  static constexpr std::string_view formerKey = "tavilune.hud.customPosition";
  static constexpr ui::Size formerSize{330, 78};

  // The display the bar was last dropped on.
  std::optional<std::string> home{};
  std::map<std::string, NotifAnchor, std::less<>> anchors{};

  // The display the bar goes to, with that display's own anchor.
  struct Target {
    NotifDisplay display;
    std::optional<NotifAnchor> anchor{};
    friend bool operator==(const Target&, const Target&) = default;
  };

  // Reads the stored form; what is wrong is left out, never an error.
  static NotifAnchors fromPropertyList(const std::optional<platform::PreferenceValue>& stored);
  platform::PreferenceValue propertyList() const;

  void remember(const NotifAnchor& anchor, const std::string& display);
  // Forgets every anchor and the home.
  void putBack();
  std::optional<Target> target(const std::vector<NotifDisplay>& displays,
                               const std::optional<std::string>& inUse) const;

  // The anchors a bar at the former origin had.
  static NotifAnchors migrating(const std::optional<ui::Point>& formerOrigin, ui::Size formerSize,
                                const std::vector<NotifDisplay>& displays);
  // The former origin: two finite numbers, x then y.
  static std::optional<ui::Point> formerOrigin(
      const std::optional<platform::PreferenceValue>& stored);

  // At start: the stored anchors, or, when none are stored, the migrated
  // former place, written under the new key at once.
  static NotifAnchors load(platform::Defaults& defaults, const std::vector<NotifDisplay>& displays);
  void save(platform::Defaults& defaults) const;
  // A dragged bar dropped at `frame`: kept inside the display under its
  // centre and remembered there; false when no display is connected.
  bool drop(const ui::Rect& frame, const std::vector<NotifDisplay>& displays,
            const PileMetrics& metrics);

  friend bool operator==(const NotifAnchors&, const NotifAnchors&) = default;
};

}  // namespace tavilune::kit
