// The remembered forms: learns a form from a good Destination Mode fill and
// asks on the bar whether to remember it; recognises a remembered form when
// Destination Mode reads its window, picks its fields and plans it; looks at
// the front window between fills and proposes a remembered form's plan; and
// answers Destination Mode which copy goes into which picked field. The
// composition root only creates it; the settings list the forms and let the
// person rename and forget them. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "app/Features/destination_model.h"
#include "app/Features/form_filled.h"
#include "app/Features/form_values.h"
#include "app/Features/work_slot.h"
#include "app/Services/remembered_forms_store.h"
#include "base/weak_callbacks.h"
#include "core/engine/flow_entry.h"
#include "kit/Destination/form_matching.h"
#include "kit/Destination/form_memory.h"
#include "kit/Destination/form_reading.h"
#include "kit/Destination/forms_say.h"
#include "kit/Diagnostics/journal.h"
#include "kit/Interface/notif_content.h"
#include "platform/executor.h"
#include "platform/published.h"
#include "platform/task.h"
#include "platform/workspace.h"
#include "ui/text.h"

namespace tavilune::app {

class FlowModel;
class PasteFlowStore;
class PilePresenter;

// One row of the settings' list of remembered forms.
struct RememberedFormRow {
  std::string id;
  std::string name;
  std::string appName;  // the application the form was filled in
  std::vector<std::string> fields{};  // each field's name, in the form's order
  // One sentence listing what the form holds, or none.
  std::optional<std::string> holds{};

  friend bool operator==(const RememberedFormRow&, const RememberedFormRow&) = default;
};

// What the remembered forms' proposal on the bar is about.
struct FormsProposal {
  struct Remember {
    kit::RememberedFormRecord record{};
    std::optional<std::string> replaces{};
  };
  // The look's proposals name the process whose window they were seen in.
  struct Recognized {
    std::string formID{};
    int32_t processID = 0;
  };
  struct Changed {
    std::string formID{};
    int32_t processID = 0;
  };
  struct Said {};

  std::variant<Remember, Recognized, Changed, Said> what;
  uint64_t done = 0;    // the Flow's done counter when it was made
  int64_t copies = 0;   // the Flow's entries then
};

class RememberedForms final : public kit::FormMatching {
 public:
  struct Needs {
    RememberedFormsStore& forms;
    FlowModel& flow;
    PasteFlowStore& store;
    DestinationModel& destinations;
    // The bar's work line, shared with Paste What Fits.
    WorkSlot& slot;
    // A reader of the controller's own, apart from Destination Mode's.
    std::unique_ptr<kit::FormReading> reader;
    std::function<bool()> accessibilityGranted;
    platform::Workspace& workspace;
    platform::Executor& executor;
    kit::Journal& journal;
    const ui::TextMeasurer& measurer;
    std::function<kit::RememberedFormRecord::Time()> now;
    // The bar; none: proposals are kept but never shown.
    PilePresenter* notif = nullptr;
  };

  // The remembered form recognised in Destination Mode's window, with its plan.
  struct Current {
    kit::RememberedFormRecord form{};
    std::vector<std::string> fieldIDs{};  // the window field of each record field
    std::set<std::string> known{};        // the copies that waited at recognition
    kit::RememberedPlan plan{};
  };

  using Proposal = FormsProposal;

  // A look waits this long after the last request.
  static constexpr double lookDelay = 0.6;
  // A read slower than this gives the application up for the rest of the run.
  static constexpr int64_t readLimitMs = 250;
  // The leave reasons after which a learned form may be asked about.
  static bool asksAfter(const std::string& reason);

  explicit RememberedForms(Needs needs);
  RememberedForms(const RememberedForms&) = delete;
  RememberedForms& operator=(const RememberedForms&) = delete;
  ~RememberedForms() override;

  // Every remembered form, newest first.
  const platform::Published<std::vector<RememberedFormRow>>& forms() const { return rows_; }
  // The new name is trimmed; an unknown id changes nothing.
  void rename(const std::string& id, const std::string& name);
  void forget(const std::string& id);
  void forgetAll();
  // Read after the bar was refreshed: with proposals off, a shown proposal goes.
  void proposalSettingsChanged();
  // The bar's Yes to the proposal.
  void answer();

  // Which copy goes into which picked field: from the recognised form when
  // the fields are exactly its own, else by the fields' labels.
  std::optional<std::vector<kit::FormPairing>> pairings(const std::vector<kit::FormCopy>& copies,
                                                        const std::vector<kit::FormField>& fields,
                                                        const kit::FormWindow& window) override;
  // The copies' kinds, each copy read once while it waits.
  std::vector<kit::FormValue> values(const std::vector<kit::FormCopy>& copies);

  static RememberedFormRow rowOf(const kit::RememberedFormRecord& record);

  // What the controller holds, for the scenarios and the tests.
  const std::optional<Current>& current() const { return current_; }
  const std::optional<std::string>& remark() const { return remark_; }
  const std::optional<Proposal>& proposal() const { return proposal_; }
  const std::optional<Proposal::Remember>& learned() const { return filled_; }
  const std::set<std::string>& slowApps() const { return slowApps_; }

 private:
  // Destination Mode's hooks.
  std::optional<std::vector<kit::FormField>> recognize(const std::vector<kit::FormField>& fields,
                                                       const kit::FormWindow& window);
  std::optional<kit::NotifContent> planSays(const kit::NotifContent& own, int toFill, int forYou) const;
  std::optional<kit::ItemKind> stillToCopy(const std::string& fieldID) const;
  void filled(const FormFilled& filled);
  void left(const std::string& reason);

  // The pairing's two sources.
  std::vector<kit::FormPairing> fromTheRememberedForm(const std::vector<kit::FormCopy>& copies);
  std::optional<std::vector<kit::FormPairing>> byLabels(const std::vector<kit::FormCopy>& copies,
                                                        const std::vector<kit::FormField>& fields);

  // The proposal on the bar.
  void propose(decltype(Proposal::what) what, std::string_view kind, const kit::FormsSay& say);
  void show(const kit::FormsSay& say, bool answers);
  void say(const kit::FormsSay& said);
  void drop(std::string_view reason);
  void replaced();
  void endLater(double seconds);
  void flowChanged();
  bool proposalsOff() const;
  std::vector<kit::FormCopy> waitingCopies() const;
  int64_t entries() const;
  uint64_t flowDone() const;

  // Looking at the front window.
  void lookSoon(const std::string& reason);
  platform::Task<void> look(std::string reason, uint64_t number);
  // Checks 1 to 8 of a look: whether it may read at all now.
  bool mayLook() const;
  std::string lookKey(const kit::FormWindow& window, const std::vector<core::EntryView>& views) const;
  void recognizedByTheLook(const kit::FormRecognition& recognition, const kit::FormWindow& window,
                           const std::string& reason, int fields, int64_t ms);

  Needs needs_;
  FormValues values_;
  platform::Published<std::vector<RememberedFormRow>> rows_;
  std::optional<Current> current_;
  std::optional<std::string> remark_;
  std::optional<Proposal::Remember> filled_;
  std::optional<Proposal> proposal_;
  std::set<std::string> asked_;
  std::set<std::string> saidChanged_;
  std::string lastLook_;
  int64_t copiesSeen_ = 0;
  std::set<std::string> slowApps_;
  platform::Timer timer_;
  platform::Timer looking_;
  uint64_t generation_ = 0;
  // Counts looks asked for: an awaited read whose look was overtaken goes no further.
  uint64_t looks_ = 0;
  std::vector<platform::Subscription> cancellables_;
  base::WeakCallbacks callbacks_;
  // Looks end with the controller, before the reader they use.
  platform::TaskScope tasks_;
};

}  // namespace tavilune::app
