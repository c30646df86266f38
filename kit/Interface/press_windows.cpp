/*
 * Keeps a set of panels in step with the wanted regions. Each placement moves the old list aside,
 * takes a panel per region from it, from the spares or newly built, then retires what was not
 * taken. A press makes its panel the holder, whose frame placements leave alone; if its region
 * goes, the panel lingers outside the placed list. When the press ends, the last wanted regions
 * are placed again under a visible parent, and the holder's panel catches up.
 */
#include "kit/Interface/press_windows.h"

#include <algorithm>

namespace tavilune::kit {

namespace {

platform::Rect onScreen(const ui::Rect& r) {
  return {r.x, r.y, r.width, r.height};
}

}  // namespace

std::shared_ptr<PressWindows> PressWindows::make(platform::WindowServer& server,
                                                 const platform::KeyEvents& keys) {
  return std::make_shared<PressWindows>(server, keys);
}

// Both arguments are kept by reference, so they must outlive the pool.
PressWindows::PressWindows(platform::WindowServer& server, const platform::KeyEvents& keys)
    : buttonIsDown([&keys] { return keys.pressedMouseButtons() != 0; }), server_(server) {}

// No panel of a pool that went may go on catching presses.
PressWindows::~PressWindows() {
  for (const auto& panel : windows()) retire(panel);
}

void PressWindows::setTarget(std::weak_ptr<PressTarget> target) {
  target_ = std::move(target);
  for (const auto& panel : windows()) panel->surface().target = target_;
  for (const auto& panel : spare_) panel->surface().target = target_;
}

// Detaches before hiding, so a spare has no parent and a later placement attaches it again, even
// to the same one.
void PressWindows::retire(const std::shared_ptr<PressPanel>& panel) {
  platform::Panel& window = panel->window();
  if (platform::Panel* parent = window.parentWindow()) parent->removeChildWindow(window);
  window.orderOut();
  spare_.push_back(panel);
}

// The press is over: a panel kept only for it goes.
void PressWindows::forgetHolder() {
  holder_.reset();
  if (lingering_) retire(lingering_);
  lingering_.reset();
}

// The panel placed for `id` before, else the spare retired last, else a new one.
std::shared_ptr<PressPanel> PressWindows::take(const std::string& id, std::vector<Placed>& old) {
  const auto same =
      std::find_if(old.begin(), old.end(), [&](const Placed& p) { return p.window && p.id == id; });
  // Moving the pointer out leaves the entry empty, which is how install tells taken panels from
  // leftovers afterwards.
  if (same != old.end()) return std::move(same->window);
  if (!spare_.empty()) {
    auto panel = std::move(spare_.back());
    spare_.pop_back();
    return panel;
  }
  return std::make_shared<PressPanel>(server_, target_, weak_from_this());
}

void PressWindows::install(const std::vector<PressRegion>& wanted,
                           const std::shared_ptr<platform::Panel>& parent) {
  // Ids key the panels: a repeated id would leave a second panel nobody retires.
  std::vector<PressRegion> distinct;
  distinct.reserve(wanted.size());
  for (const auto& region : wanted) {
    const bool seen = std::any_of(distinct.begin(), distinct.end(),
                                  [&](const PressRegion& r) { return r.id == region.id; });
    if (!seen) distinct.push_back(region);
  }
  wanted_ = std::move(distinct);
  parent_ = parent;
  // A holder with no button down means the release was lost; without this its panel would stay
  // pinned to the old frame.
  if (holder_ && !buttonIsDown()) forgetHolder();

  std::vector<Placed> old = std::move(placed_);
  placed_.clear();
  placed_.reserve(wanted_.size());
  for (const auto& region : wanted_) {
    auto panel = take(region.id, old);
    panel->regionName = region.name;
    platform::Panel& window = panel->window();
    const platform::Rect frame = onScreen(region.rect);
    // The holder keeps its frame until its press ends.
    if (panel != holder_ && window.frame() != frame) window.setFrame(frame, false);
    // A panel already attached to this parent is left alone, so placing the same regions again
    // costs no window calls.
    if (parent && window.parentWindow() != parent.get()) {
      if (platform::Panel* current = window.parentWindow()) current->removeChildWindow(window);
      window.setLevel(parent->level());
      parent->addChildWindow(window);
    }
    placed_.push_back({region.id, std::move(panel)});
  }
  // Every panel of the old list that no region took, the holder aside.
  for (auto& p : old) {
    if (!p.window) continue;
    if (p.window == holder_) {
      lingering_ = std::move(p.window);
    } else {
      retire(p.window);
    }
  }
}

// The search through windows finds the shared pointer that belongs to the panel; one neither
// placed nor lingering sets no holder. A different holder is dropped first, since its press never
// reported an end.
void PressWindows::pressBegan(PressPanel& panel) {
  if (holder_ && holder_.get() != &panel) forgetHolder();
  for (const auto& w : windows()) {
    if (w.get() == &panel) holder_ = w;
  }
}

void PressWindows::pressEnded() {
  if (!holder_) return;
  // Forgetting the holder first is what lets install move its panel to the wanted frame.
  forgetHolder();
  auto parent = parent_.lock();
  if (parent && parent->isVisible()) install(std::vector<PressRegion>(wanted_), parent);
}

void PressWindows::removeAll() {
  wanted_.clear();
  holder_.reset();
  // The list is a copy that already includes the lingering panel, so both members can be cleared
  // after the loop.
  for (const auto& panel : windows()) retire(panel);
  placed_.clear();
  lingering_.reset();
}

std::vector<std::shared_ptr<PressPanel>> PressWindows::windows() const {
  std::vector<std::shared_ptr<PressPanel>> all;
  all.reserve(placed_.size() + 1);
  for (const auto& p : placed_) all.push_back(p.window);
  if (lingering_) all.push_back(lingering_);
  return all;
}

std::vector<PressWindows::Installed> PressWindows::installed() const {
  std::vector<Installed> all;
  all.reserve(placed_.size());
  for (const auto& p : placed_)
    all.push_back({p.id, p.window->regionName, p.window->window().frame()});
  return all;
}

std::optional<std::string> PressWindows::name(int64_t windowNumber) const {
  for (const auto& panel : windows()) {
    const platform::Panel& window = panel->window();
    if (window.isVisible() && window.windowNumber() == windowNumber) return panel->regionName;
  }
  return std::nullopt;
}

}  // namespace tavilune::kit
