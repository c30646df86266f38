// The bookkeeping around each paste and each copy the person makes: the
// arming, the numbered paste in flight, and the last real copy kept for Flow off.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/flow/consume_outcome.h"
#include "core/flow/flow_engine.h"
#include "core/item/checked_copy.h"
#include "core/session/arming.h"

namespace tavilune::core {

// The paste handed out and not yet reported.
struct Delivery {
  std::string id;
  std::optional<std::uint32_t> field;  // the record field the ticket carries
  std::uint64_t tx = 0;
  bool consumes = true;     // false for a repeat
  bool file_ahead = false;  // a file handed out ahead of the text that is next

  bool operator==(const Delivery&) const = default;
};

struct SessionState {
  std::optional<std::vector<Representation>> stash;
  std::optional<Delivery> delivery;
  ArmingKind arming = arming::Next{};
  std::uint64_t tx_counter = 0;
};

// One paste to write and send, reported back by its number.
struct SessionTicket {
  std::uint64_t tx = 0;
  ClipboardEntry entry;  // the copy delivered whole (for a record field, the record's copy)
  std::vector<Representation> payload;
  std::optional<std::uint64_t> text_left_waiting;
  bool consumes = true;
};

namespace paste_choice {
struct Deliver {
  SessionTicket ticket;
};
struct Nothing {};
struct WouldMakeAFile {};
}  // namespace paste_choice

using PasteChoice =
    std::variant<paste_choice::Deliver, paste_choice::Nothing, paste_choice::WouldMakeAFile>;

// The answer to a copy the person made.
struct CopyObservation {
  std::optional<FlowEventKind> event;  // absent when the copy never reached the Flow
  bool dropped_next = false;           // the copy the next paste would deliver was evicted
};

class Session {
 public:
  const SessionState& state() const { return state_; }

  CopyObservation observe_copy_from(FlowEngine& flow, std::string id, std::uint64_t created_at,
                                    std::vector<Representation> representations, bool excluded,
                                    std::optional<Source> source);
  CopyObservation observe_copy(FlowEngine& flow, std::string id, std::uint64_t created_at,
                               std::vector<Representation> representations, bool excluded);
  // A copy checked where it was read: nothing here reads its bytes.
  CopyObservation observe_checked_copy(FlowEngine& flow, std::string id, std::uint64_t created_at,
                                       const CheckedCopy& copy, bool excluded,
                                       std::optional<Source> source);

  PasteChoice begin_paste_into(FlowEngine& flow, bool files_only);
  std::optional<SessionTicket> begin_paste(FlowEngine& flow);
  std::optional<ConsumeOutcome> finish_paste(FlowEngine& flow, std::uint64_t tx, bool sent);

  bool wants_paste(const FlowEngine& flow) const;
  std::optional<ClipboardEntry> arm_repeat(FlowEngine& flow);
  bool take_pass_through();
  void disarm() { state_.arming = arming::Next{}; }
  const ArmingKind& arming() const { return state_.arming; }
  bool paste_in_flight() const { return state_.delivery.has_value(); }

  void remember_clipboard(const FlowEngine& flow, std::vector<Representation> representations);
  void clear_stash() { state_.stash.reset(); }

 private:
  SessionState state_;
};

}  // namespace tavilune::core
