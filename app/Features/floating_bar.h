// How the Flow controller drives the bar; the pile presenter is the bar.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/engine/flow_entry.h"
#include "kit/Interface/items_offer.h"
#include "kit/Interface/not_kept.h"
#include "kit/Interface/notif_notice.h"
#include "kit/Interface/records_offer.h"

namespace tavilune::platform {
struct Image;
}

namespace tavilune::app {

class FloatingBar {
 public:
  virtual ~FloatingBar() = default;

  // Announces the copy that just joined.
  virtual void show(int64_t pending, int64_t total, const std::string& nextPreview,
                    const std::optional<std::string>& itemKind, std::optional<int64_t> sizeBytes,
                    std::shared_ptr<const platform::Image> thumbnail,
                    std::optional<int64_t> maxItems) = 0;
  virtual void hide() = 0;
  virtual void say(const kit::NotifNotice& notice, int64_t pending, int64_t maxItems) = 0;
  virtual void said(const std::string& remark) = 0;
  // The clipboard holds something that did not join the Flow.
  virtual void copyNotKept(const kit::NotKept& why) = 0;
  virtual void allPasted() = 0;
  virtual void pastedAhead(const core::FlowEntry& entry, int64_t textWaiting) = 0;
  // The Flow was put aside; the bar offers to bring it back.
  virtual void flowCleared(int64_t count, int64_t waiting) = 0;
  virtual void newFlowStarted(int64_t previous) = 0;
  virtual void offer(const kit::ItemsOffer& offer) = 0;
  virtual void offer(const kit::RecordsOffer& offer) = 0;
};

}  // namespace tavilune::app
