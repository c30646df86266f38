// The pool of press windows: one panel over each press region, attached
// above the bar's window. Panels are matched to regions by id, retired ones
// wait hidden as spares, and the panel in which a press began keeps its
// place (or lingers after its region went) until the press ends, so the
// drag and the release reach the panel that saw the press.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/Interface/press_panel.h"
#include "kit/Interface/press_regions.h"
#include "kit/Interface/press_target.h"
#include "platform/events.h"
#include "platform/windows.h"

namespace tavilune::kit {

class PressWindows : public std::enable_shared_from_this<PressWindows> {
 public:
  struct Placed {
    std::string id;
    std::shared_ptr<PressPanel> window;
  };
  struct Installed {
    std::string id;
    std::string name;
    platform::Rect frame;
    friend bool operator==(const Installed&, const Installed&) = default;
  };

  // Surfaces point back at the pool weakly, so it lives in a shared pointer.
  static std::shared_ptr<PressWindows> make(platform::WindowServer& server,
                                            const platform::KeyEvents& keys);
  PressWindows(platform::WindowServer& server, const platform::KeyEvents& keys);
  ~PressWindows();
  PressWindows(const PressWindows&) = delete;
  PressWindows& operator=(const PressWindows&) = delete;

  std::shared_ptr<PressTarget> target() const { return target_.lock(); }
  // Reaches every panel the pool holds, spares included.
  void setTarget(std::weak_ptr<PressTarget> target);
  // Whether a mouse button is down now; by default the platform's pressed buttons.
  std::function<bool()> buttonIsDown;

  // One panel over each region (screen coordinates), attached above `parent`.
  // A later region whose id repeats an earlier one is left out.
  void install(const std::vector<PressRegion>& wanted,
               const std::shared_ptr<platform::Panel>& parent);
  // The press under way is over.
  void pressEnded();
  // Hides every panel and forgets the wanted regions.
  void removeAll();
  // A press began in `panel` (its surface says so).
  void pressBegan(PressPanel& panel);

  // The placed panels in order, then the lingering one.
  std::vector<std::shared_ptr<PressPanel>> windows() const;
  std::vector<Installed> installed() const;
  // The region name of the first visible window of `windows` with that number.
  std::optional<std::string> name(int64_t windowNumber) const;

  const std::vector<Placed>& placed() const { return placed_; }
  const std::vector<std::shared_ptr<PressPanel>>& spare() const { return spare_; }
  const std::shared_ptr<PressPanel>& holder() const { return holder_; }
  const std::shared_ptr<PressPanel>& lingering() const { return lingering_; }
  const std::vector<PressRegion>& wanted() const { return wanted_; }

 private:
  void retire(const std::shared_ptr<PressPanel>& panel);
  void forgetHolder();
  std::shared_ptr<PressPanel> take(const std::string& id, std::vector<Placed>& old);

  platform::WindowServer& server_;
  std::weak_ptr<PressTarget> target_;
  std::vector<Placed> placed_;
  std::vector<std::shared_ptr<PressPanel>> spare_;
  std::shared_ptr<PressPanel> holder_;
  std::shared_ptr<PressPanel> lingering_;
  std::vector<PressRegion> wanted_;
  std::weak_ptr<platform::Panel> parent_;
};

}  // namespace tavilune::kit
