// The bar's announcement of the copy that just joined, and the previous Flow:
// announced when a new Flow starts, forgotten when its time is over, brought
// back when the person asks. Holds `announcement`; the Flow controller
// publishes it. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "app/Features/flow_model.h"
#include "app/Features/flow_services.h"
#include "base/weak_callbacks.h"
#include "kit/Flow/announcement.h"
#include "platform/data_detector.h"
#include "platform/published.h"

namespace tavilune::app {

class CopyAnnouncer {
 public:
  // The margin after the previous Flow's time before it is forgotten.
  static constexpr platform::Nanoseconds forgetMargin{1'000'000'000};

  // What the announcer needs of the rest of the controller, every member required.
  struct Hooks {
    // Tells a copy's kind on the bar as the pile does, once connected.
    std::function<const platform::DataDetector&()> detector;
    // A field it holds changed: the controller publishes its state.
    std::function<void()> changed;
  };

  CopyAnnouncer(FlowServices& services, FlowModel& flow, Hooks hooks);
  CopyAnnouncer(const CopyAnnouncer&) = delete;
  CopyAnnouncer& operator=(const CopyAnnouncer&) = delete;

  void updateHUD(bool copyFeedbackEnabled);
  // The copy of that id joined: the bar announces it at its next update.
  void joined(const std::string& id);
  // The copy of that id was pasted: no longer announced, the bar hides it.
  void pasted(const std::string& id);
  void announceNewFlow();
  // Forgets the Flow put aside once its time is over (also after Clear Flow).
  void forgetThePreviousFlowInTime();
  void bringBackPreviousFlow();

  const kit::Announcement::State& announcement() const { return announcement_; }

 private:
  void setAnnouncement(kit::Announcement::State announcement);
  // Tells the bar of the copy that just joined.
  void announce(const core::EntryView& entry);
  // The bar shows the copy again when its thumbnail arrives while it is shown.
  void thumbnailArrived(const std::string& id);

  FlowServices& services_;
  FlowModel& flow_;
  Hooks hooks_;
  kit::Announcement::State announcement_;
  platform::Subscription copyFeedbackObserver_;
  // Tasks posted for later hold this weakly: they do nothing once it is gone.
  base::WeakCallbacks callbacks_;
};

}  // namespace tavilune::app
