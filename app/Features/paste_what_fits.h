// Paste What Fits: pastes into the focused field of the front application the
// one waiting copy that fits what the field asks for, out of its turn; when
// the field asks for a writing of its own, proposes the rewritten value on the
// bar first. It never chooses a copy for a password field.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Features/fits_waiting.h"
#include "app/Features/flow_model.h"
#include "app/Features/flow_services.h"
#include "app/Features/work_slot.h"
#include "app/Services/focused_field.h"
#include "base/weak_callbacks.h"
#include "kit/Destination/fits_refusal.h"
#include "kit/Destination/fits_say.h"
#include "platform/executor.h"
#include "platform/task.h"
#include "ui/text.h"

namespace tavilune::app {

class PilePresenter;

class PasteWhatFits {
 public:
  struct Needs {
    FlowServices& services;
    FlowModel& flow;
    FocusedFieldReading& focus;
    // The bar; none: runs still paste, and nothing is said.
    PilePresenter* bar = nullptr;
    WorkSlot& slot;
    const ui::TextMeasurer& measurer;
    const platform::DataDetector* detector = nullptr;
    // Whether the application a paste is meant for is still the active one.
    std::function<bool(const platform::RunningApplication&)> isInFront{};
  };

  struct Proposal {
    std::string copyID;
    std::string written;
    FocusedField field;
    std::optional<platform::RunningApplication> target;
    kit::FitKind asks = kit::FitKind::Text;
    uint64_t done = 0;
    int64_t copies = 0;
  };

  // How long the bar keeps a sent paste.
  static double saidFor();

  explicit PasteWhatFits(Needs needs);
  PasteWhatFits(const PasteWhatFits&) = delete;
  PasteWhatFits& operator=(const PasteWhatFits&) = delete;

  // One run; `source` ("menu", "key") is journalled.
  platform::Task<> run(std::string source);
  // The proposal's answer: pastes the proposed value.
  void answer();
  platform::Task<> answerAndWait();

  const std::optional<Proposal>& proposal() const { return proposal_; }
  // How many copies' texts were read so far.
  int64_t textsRead() const { return waiting_.textsRead(); }

 private:
  struct Found {
    bool moved = false;
    bool gone = false;
  };
  struct Said {
    uint64_t done = 0;
    int64_t copies = 0;
  };

  platform::Task<> paste(std::string copyID, std::optional<std::string> written,
                         kit::NotifItem item, FocusedField field,
                         platform::RunningApplication target, kit::FitKind asks);
  void refuse(const kit::FitsRefusal& refusal, std::string_view journal,
              std::optional<kit::FitKind> asks, int64_t count);
  void say(const kit::FitsSay& say, std::function<void()> answer);
  void drop(std::string_view reason);
  void replaced();
  void endLater(double seconds);
  bool isStill(const FocusedField& field);
  void flowChanged();
  bool isReady(const platform::RunningApplication& target, const FocusedField& field, Found& found);
  std::optional<std::vector<core::Representation>> payloadOf(const std::string& copyID,
                                                              const std::optional<std::string>& written,
                                                              Found& found) const;
  void present(const Notice& notice);
  int64_t entries() const;
  uint64_t flowDone() const;

  Needs needs_;
  FitsWaiting waiting_;
  std::optional<Proposal> proposal_;
  std::optional<Said> said_;
  platform::Timer saying_;
  uint64_t generation_ = 0;
  platform::Subscription watch_;
  base::WeakCallbacks callbacks_;
  platform::TaskScope scope_;
};

}  // namespace tavilune::app
