// The one thing the bar says, chosen from the facts by a fixed priority.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "kit/Interface/notif_facts.h"

namespace tavilune::kit {

struct NotifState {
  // A copy has just joined the Flow and is not the next one.
  struct JustCopied {
    NotifItem item;
    int64_t waiting = 0;
    int64_t total = 0;
    friend bool operator==(const JustCopied&, const JustCopied&) = default;
  };
  // The Flow is on and this copy is the next to paste, number `position` of `total`.
  struct Next {
    NotifItem item;
    int64_t position = 0;
    int64_t total = 0;
    friend bool operator==(const Next&, const Next&) = default;
  };
  // The last copy was not kept, or the next ⌘V passes the person's own copy.
  struct NotKeptNow {
    std::optional<NotKept> reason;
    bool passesOnce = false;
    friend bool operator==(const NotKeptNow&, const NotKeptNow&) = default;
  };
  // Something keeps ⌘V from the system.
  struct Keyboard {
    Capabilities::Blocker blocker;
    int64_t waiting = 0;
    friend bool operator==(const Keyboard&, const Keyboard&) = default;
  };
  struct Notice {
    NotifNotice notice;
    friend bool operator==(const Notice&, const Notice&) = default;
  };
  struct Ahead {
    NotifItem item;
    int64_t textWaiting = 0;
    friend bool operator==(const Ahead&, const Ahead&) = default;
  };
  struct Offer {
    NotifOffer offer;
    bool flowOn = false;
    friend bool operator==(const Offer&, const Offer&) = default;
  };
  // Every copy of the Flow has been pasted; how many.
  struct AllPasted {
    int64_t count = 0;
    friend bool operator==(const AllPasted&, const AllPasted&) = default;
  };
  struct FlowOff {
    friend bool operator==(const FlowOff&, const FlowOff&) = default;
  };
  // The Flow is on and nothing is in it.
  struct FlowOn {
    friend bool operator==(const FlowOn&, const FlowOn&) = default;
  };

  using Case = std::variant<JustCopied, Next, NotKeptNow, Keyboard, Notice, Ahead, Offer, AllPasted,
                            FlowOff, FlowOn>;
  Case value;

  // Pure: the first rule that applies, with no memory of earlier calls.
  static NotifState reduce(const NotifFacts& facts);

  friend bool operator==(const NotifState&, const NotifState&) = default;
};

}  // namespace tavilune::kit
