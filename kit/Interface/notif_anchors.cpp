/*
 * Keeps the bar's place on each display, turns it to and from a preference value, and chooses the
 * display the bar goes to. `load` reads the stored value or converts the former origin; `target`
 * then picks a connected display with its anchor, and `drop` records where a drag ended. Reading
 * is lenient: a part of the wrong form is left out and the rest kept. `remember`, `putBack` and
 * `drop` change only the object in memory, so a caller must call `save` for the change to last.
 */
#include "kit/Interface/notif_anchors.h"

#include <cmath>

namespace tavilune::kit {
namespace {

using Value = platform::PreferenceValue;

// A number stored as an integer or a real, when it is finite.
std::optional<double> finiteNumber(const Value& value) {
  // A whole number reads the same in either form: an integer 12 gives 12.0. An infinite or
  // not-a-number real falls through to nothing, so it never enters a position.
  if (const auto* whole = std::get_if<std::int64_t>(&value.value)) {
    return static_cast<double>(*whole);
  }
  if (const auto* real = std::get_if<double>(&value.value); real && std::isfinite(*real)) {
    return *real;
  }
  return std::nullopt;
}

// Exactly two finite numbers; anything else reads as nothing.
std::optional<std::pair<double, double>> finitePair(const Value& value) {
  const auto* array = std::get_if<Value::Array>(&value.value);
  // The size must be checked before the two elements are indexed below.
  if (!array || array->size() != 2) return std::nullopt;
  const auto first = finiteNumber((*array)[0]);
  const auto second = finiteNumber((*array)[1]);
  if (!first || !second) return std::nullopt;
  return std::pair{*first, *second};
}

}  // namespace

// The home and the anchors are read independently, so a home that is not text still leaves the
// anchors readable. Nothing stored, or a value that is no dictionary, gives empty anchors.
NotifAnchors NotifAnchors::fromPropertyList(const std::optional<Value>& stored) {
  NotifAnchors read;
  const auto* dictionary = stored ? std::get_if<Value::Dictionary>(&stored->value) : nullptr;
  if (!dictionary) return read;
  if (const auto home = dictionary->find("home"); home != dictionary->end()) {
    if (const auto* text = std::get_if<std::string>(&home->second.value)) read.home = *text;
  }
  const auto anchors = dictionary->find("anchors");
  // From here on an early return still carries the home read above.
  if (anchors == dictionary->end()) return read;
  const auto* entries = std::get_if<Value::Dictionary>(&anchors->second.value);
  if (!entries) return read;
  // One entry of the wrong form is skipped alone: the next drop rewrites the
  // whole list and must keep the other displays' anchors.
  for (const auto& [display, entry] : *entries) {
    if (const auto pair = finitePair(entry)) read.anchors[display] = {pair->first, pair->second};
  }
  return read;
}

Value NotifAnchors::propertyList() const {
  Value::Dictionary entries;
  for (const auto& [display, anchor] : anchors) {
    entries[display] = Value{Value::Array{Value{anchor.x}, Value{anchor.y}}};
  }
  Value::Dictionary stored;
  // Written even when there are no anchors, so the saved value is still a dictionary that `load`
  // finds, and an emptied list does not bring the former place back.
  stored["anchors"] = Value{std::move(entries)};
  if (home) stored["home"] = Value{*home};
  return Value{std::move(stored)};
}

// Replaces the display's earlier anchor and leaves those of other displays alone. The home moves
// with each call, so it names the last display remembered.
void NotifAnchors::remember(const NotifAnchor& anchor, const std::string& display) {
  anchors[display] = anchor;
  home = display;
}

void NotifAnchors::putBack() {
  home.reset();
  anchors.clear();
}

// The order of choice is the home, the display in use, then the first in the list. With home "B"
// but only "A" connected, the bar goes to "A" with the anchor of "A". The home itself is not
// changed, so "B" wins again once it is connected.
std::optional<NotifAnchors::Target> NotifAnchors::target(
    const std::vector<NotifDisplay>& displays, const std::optional<std::string>& inUse) const {
  if (displays.empty()) return std::nullopt;
  auto named = [&](const std::optional<std::string>& id) -> const NotifDisplay* {
    if (!id) return nullptr;
    for (const auto& display : displays) {
      if (display.id == *id) return &display;
    }
    return nullptr;
  };
  const NotifDisplay* chosen = named(home);
  if (!chosen) chosen = named(inUse);
  if (!chosen) chosen = &displays.front();
  // The display is copied, because `chosen` points into the caller's list. The anchor stays empty
  // when the bar was never remembered on this display.
  Target target{*chosen};
  if (const auto found = anchors.find(chosen->id); found != anchors.end()) {
    target.anchor = found->second;
  }
  return target;
}

// The former panel's centre decides the display: an origin of (100, 50) with a size of 330 by 78
// has its centre at (265, 89). Without an origin or a display for it the result is empty.
NotifAnchors NotifAnchors::migrating(const std::optional<ui::Point>& formerOrigin,
                                     ui::Size formerSize,
                                     const std::vector<NotifDisplay>& displays) {
  if (!formerOrigin) return {};
  const ui::Rect former{formerOrigin->x, formerOrigin->y, formerSize.width, formerSize.height};
  const auto display = NotifPlacement::display({former.midX(), former.midY()}, displays);
  if (!display) return {};
  NotifAnchors migrated;
  migrated.remember(NotifPlacement::anchor(former, display->visible), display->id);
  return migrated;
}

std::optional<ui::Point> NotifAnchors::formerOrigin(const std::optional<Value>& stored) {
  if (!stored) return std::nullopt;
  const auto pair = finitePair(*stored);
  if (!pair) return std::nullopt;
  return ui::Point{pair->first, pair->second};
}

NotifAnchors NotifAnchors::load(platform::Defaults& defaults,
                                const std::vector<NotifDisplay>& displays) {
  // Whatever is stored under the new key ends the search, even a value of the wrong form, which
  // reads as empty anchors rather than starting a migration.
  if (auto stored = defaults.object(defaultsKey)) return fromPropertyList(stored);
  const NotifAnchors migrated =
      migrating(formerOrigin(defaults.object(formerKey)), formerSize, displays);
  migrated.save(defaults);
  return migrated;
}

void NotifAnchors::save(platform::Defaults& defaults) const {
  defaults.set(defaultsKey, propertyList());
}

// The display is found from the frame as dropped, before clamping, and the anchor is taken from
// the clamped frame, so the remembered place is the corrected one. When it returns false, nothing
// has changed.
bool NotifAnchors::drop(const ui::Rect& frame, const std::vector<NotifDisplay>& displays,
                        const PileMetrics& metrics) {
  const auto display = NotifPlacement::display({frame.midX(), frame.midY()}, displays);
  if (!display) return false;
  const ui::Rect kept = NotifPlacement::clamp(frame, display->visible, metrics);
  remember(NotifPlacement::anchor(kept, display->visible), display->id);
  return true;
}

}  // namespace tavilune::kit
