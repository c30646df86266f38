// The Flow controller's offers on what the waiting copies read as: Copy All as
// One Row, the proposal after a copy (keep it as items or as records), keeping
// a copy as items or records, the record actions Redo and Skip, and the board
// of a records run. Keeps no state of its own: the records ride on the copies
// in the engine. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/Features/flow_follow_up.h"
#include "app/Features/flow_model.h"
#include "app/Features/flow_services.h"
#include "kit/Interface/items_offer.h"
#include "kit/Interface/keep_answer.h"
#include "kit/Interface/records_board.h"
#include "kit/Interface/records_offer.h"

namespace tavilune::app {

class FlowOffers {
 public:
  // What of the Flow controller's core the offers need besides FlowModel;
  // every member required.
  struct Hooks {
    // Whether the person wants proposals after a copy.
    std::function<bool()> makesProposals;
  };

  FlowOffers(FlowServices& services, FlowModel& flow, Hooks hooks);
  FlowOffers(const FlowOffers&) = delete;
  FlowOffers& operator=(const FlowOffers&) = delete;

  void copyAllAsOneRow();
  // After a copy joined the Flow: offers to keep it as items or as records
  // when it reads so.
  void proposeWhatItReadsAs(const std::string& id);
  std::optional<kit::ItemsOffer> itemsOffer(const kit::ItemsProposal& proposal);
  bool keepAsItems(const std::string& id);

  std::optional<kit::RecordsOffer> recordsOffer(const std::string& id);
  bool keepAsRecords(const std::string& id, bool firstRowNames);
  void redoRecord(const std::string& id);
  void skipRecord(const std::string& id);
  kit::RecordsBoard recordsBoard() const;

 private:
  struct Row {
    uint32_t row = 0;
    uint32_t of = 0;
  };
  Row row(const std::string& id) const;
  // A refusal journalled under `kind` and, with a message, said under `title`.
  // Journals and words the engine's answer to keeping a copy; true when kept.
  bool keepAnswered(const kit::KeepAnswer::Meaning& meaning);
  void refuse(std::string_view kind, std::string_view title, std::string_view reason,
              std::optional<std::string> message);
  PasteFlowStore& store() const;

  FlowServices& services_;
  FlowModel& flow_;
  Hooks hooks_;
};

}  // namespace tavilune::app
