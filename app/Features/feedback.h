// The one object that shows notices: it keeps the current notice of each slot
// and hands a notice that has a refusal to the bar in the tier's words.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "app/Services/notice.h"
#include "kit/Environment/tier_words.h"
#include "kit/Interface/notif_notice.h"
#include "platform/published.h"

namespace tavilune::app {

class Feedback {
 public:
  // Where a notice goes: kept in its slot, said on the bar, or both.
  struct Surfaces {
    bool shown = true;
    bool bar = true;
    // The slot it is kept in; none: the notice's own.
    std::optional<Notice::Slot> slot{};
    static Surfaces both() { return {}; }
  };
  using Shown = std::map<Notice::Slot, Notice>;
  struct Gauge {
    int64_t pending = 0;
    int64_t limit = 0;
  };
  // The bar's say(notice, pending, maxItems).
  using Say = std::function<void(const kit::NotifNotice&, int64_t pending, int64_t maxItems)>;

  struct Needs {
    Say say;
  };
  // Given once by the composition root; every member required.
  struct Connections {
    // The Flow's waiting copies and its limit, said with each notice.
    std::function<Gauge()> gauge;
    // The current tier's words.
    std::function<kit::TierWords()> words;
  };

  explicit Feedback(Needs needs);
  Feedback(const Feedback&) = delete;
  Feedback& operator=(const Feedback&) = delete;

  void connect(Connections connections);

  const platform::Published<Shown>& shown() const { return shown_; }
  // Users write a slot directly: empty it after a change worked, or keep a
  // notice there without the bar.
  void setShown(Notice::Slot slot, std::optional<Notice> notice);

  void present(const Notice& notice, Surfaces on = Surfaces::both());

  // As the connections read them now.
  Gauge gauge() const;
  kit::TierWords words() const;

 private:
  Say say_;
  std::optional<Connections> connections_;
  platform::Published<Shown> shown_;
};

}  // namespace tavilune::app
