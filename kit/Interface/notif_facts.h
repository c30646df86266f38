// Everything the bar may speak of at one moment, gathered afresh by the pile
// presenter on every refresh, and the questions the bar can ask.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "kit/Environment/capabilities.h"
#include "kit/Interface/item_kind.h"
#include "kit/Interface/items_offer.h"
#include "kit/Interface/not_kept.h"
#include "kit/Interface/notif_notice.h"
#include "kit/Interface/records_offer.h"

namespace tavilune::kit {

// The copy the bar speaks of.
struct NotifItem {
  std::string id;  // the engine's entry id
  ItemKind kind = ItemKind::text;
  std::string title;  // the one-line text shown for it
  friend bool operator==(const NotifItem&, const NotifItem&) = default;
};

// A copy pasted out of its turn (a file pasted into a file browser while
// text copies wait in front of it).
struct PastedAhead {
  NotifItem item;
  int64_t textWaiting = 0;
  friend bool operator==(const PastedAhead&, const PastedAhead&) = default;
};

// A question the bar asks, answered by its button.
struct NotifOffer {
  // The Flow was just cleared; the cleared copies can come back.
  struct Cleared {
    int64_t count = 0;
    int64_t waiting = 0;  // copies still waiting after the clear
    friend bool operator==(const Cleared&, const Cleared&) = default;
  };
  // A new Flow began with this copy; the old one's copies can come back.
  struct NewFlow {
    NotifItem item;
    int64_t previous = 0;
    friend bool operator==(const NewFlow&, const NewFlow&) = default;
  };
  // The last paste emptied the Flow, which would turn itself off.
  struct KeepFlowOn {
    friend bool operator==(const KeepFlowOn&, const KeepFlowOn&) = default;
  };

  using Case = std::variant<Cleared, NewFlow, RecordsOffer, ItemsOffer, KeepFlowOn>;
  Case value;

  // How many minutes a cleared or left Flow can still be brought back.
  static constexpr int64_t minutes = 10;

  // The button's title.
  std::string_view answer() const;
  // The word journalled for the offer.
  std::optional<std::string> proposalKind() const;
  // The offer's name: "cleared", "newFlow", "records.keep", "items.keep", "keepFlowOn".
  std::string_view name() const;
  // The copy the offer is about.
  std::optional<std::string> copyID() const;

  friend bool operator==(const NotifOffer&, const NotifOffer&) = default;
};

struct NotifFacts {
  bool flowOn = false;
  int64_t waiting = 0;  // copies that wait to be pasted
  int64_t total = 0;    // copies in this Flow, pasted and waiting
  std::optional<NotifItem> next{};  // the copy the next ⌘V pastes
  bool repeats = false;  // with nothing waiting, ⌘V pastes the last copy again
  std::optional<NotifItem> justCopied{};
  bool passesOnce = false;  // the next ⌘V passes the person's own copy through once
  std::optional<NotKept> notKept{};
  std::optional<Capabilities::Blocker> blocker{};  // what keeps ⌘V from the system now
  std::optional<NotifNotice> notice{};
  std::optional<PastedAhead> pastedAhead{};
  std::optional<NotifOffer> offer{};
  bool endedItself = false;  // the Flow turned itself off after its last paste

  friend bool operator==(const NotifFacts&, const NotifFacts&) = default;
};

}  // namespace tavilune::kit
