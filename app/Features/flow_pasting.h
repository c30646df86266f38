// The Flow controller's own pastes, made without the person's ⌘V: Paste Next
// (the bar, the pile, the Next command, the paste coordinator's request) and
// Paste All, item by item, merged or in a chosen shape. Every paste goes
// through the paste delivery, one transaction at a time; the engine hands a
// copy out only when its write comes and commits it only once the keystroke
// has gone out. Every refusal becomes one notice. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Features/flow_model.h"
#include "app/Features/flow_services.h"
#include "app/Services/notice.h"
#include "base/weak_callbacks.h"
#include "core/item/representation.h"
#include "kit/Interface/paste_shape.h"
#include "kit/Paste/file_hand_over.h"
#include "kit/Paste/paste_transaction.h"
#include "platform/task.h"
#include "platform/workspace.h"

namespace tavilune::app {

class FlowPasting {
 public:
  using Representations = std::vector<core::Representation>;

  // What the pastes need of the rest of the controller, every member required.
  struct Hooks {
    // Whether the files of a payload can be reached, within `within` seconds.
    std::function<std::vector<kit::FileReach>(const Representations&, double within)> reachFiles;
    // A Tab still owed after the previous paste is pressed or dropped first; false
    // when the paste must not go.
    std::function<platform::Task<bool>()> settleBeforeAPaste;
    // A batch began (Paste All or Paste All As) or ended (none).
    std::function<void(std::optional<kit::FlowRun>)> batchChanged;
  };

  // The labels of the deliveries, journalled by the transactor as "via".
  static constexpr std::string_view pasteNextLabel = "pasteNext";
  static constexpr std::string_view pasteAllLabel = "pasteAll";
  static constexpr std::string_view batchLabel = "batch";
  static constexpr std::string_view pasteAllAsLabel = "pasteAllAs";
  // How long Paste All from the More menu waits for the application it brings back.
  static constexpr platform::Nanoseconds activationPatience{1'000'000'000};
  static constexpr platform::Nanoseconds activationStays{120'000'000};
  static constexpr platform::Nanoseconds activationLook{50'000'000};

  FlowPasting(FlowServices& services, FlowModel& flow, Hooks hooks);
  FlowPasting(const FlowPasting&) = delete;
  FlowPasting& operator=(const FlowPasting&) = delete;

  // Pastes the next copy into the application in front, or shows why not;
  // `settle` is `done` when the clipboard monitor was settled for it already.
  platform::Task<> pasteNextAndWait(PasteboardWriter::Settle settle = PasteboardWriter::Settle::first);
  void pasteNextFromTheNotif();
  platform::Task<> pasteNextFromTheNotifAndWait();
  // Paste All of every waiting copy.
  void pasteAllTriggered();
  // The More menu's Paste All while we are active: hides us, brings the
  // application last in front back and pastes once it stayed in front.
  void pasteAllTriggeredFromUI();
  // Paste All As: every waiting copy as one text in `shape`.
  void pasteAll(kit::PasteShape shape);
  // Cancels the batch under way, if any.
  void stopBatch();

 private:
  using Outcome = kit::PasteTransaction::Outcome;
  using Payload = std::optional<Representations>;
  struct Attempt {
    Outcome outcome;
    // What the delivery was given to write; none when it was given nothing.
    Payload payload;
  };
  // Where a batch goes and how it is written.
  struct Target {
    platform::RunningApplication application;
    bool filesOnly = false;
  };

  // One delivery to `target`; `payload` runs when the write comes.
  struct Delivery {
    platform::RunningApplication target;
    std::string_view via;
    std::function<Payload()> payload;
    std::function<PasteForm()> form;
    std::function<void()> didSend;
    PasteboardWriter::Settle settle = PasteboardWriter::Settle::first;
  };
  // Callers keep the delivery in a named local before awaiting: temporaries
  // inside an awaited expression are not safe with every compiler.
  platform::Task<Attempt> deliver(Delivery delivery);
  void report(const Attempt& attempt, const Notice& nothingWritten);
  void show(const Notice& notice);
  bool targetIsReady(const platform::RunningApplication& target) const;

  // Paste All of the given ids.
  void sendBatch(const std::vector<std::string>& ids);
  platform::Task<> sendMerged(Target target, std::vector<std::string> kept, Representations made);
  platform::Task<> sendEach(Target target, std::vector<std::string> kept);
  platform::Task<> sendShaped(platform::RunningApplication target, kit::PasteShape shape);
  // Runs `body` as the one batch; it is told over when it ends.
  void startBatch(platform::Task<> body, bool shaped);
  platform::Task<> runBatch(platform::Task<> body);
  platform::Task<> waitForActivation(platform::RunningApplication application,
                                     platform::Nanoseconds deadline, std::function<void()> then);
  static std::function<PasteForm()> batchForm(const Target& target);

  // The batch's merged payload of the kept ids still waiting now; none when
  // nothing of them waits or they no longer merge.
  Payload mergedPayload(const std::vector<std::string>& ids) const;
  // The kept ids that still wait in the engine now, in the given order.
  std::vector<std::string> stillWaiting(const std::vector<std::string>& ids) const;
  // Target checks shared by Paste All and Paste All As; none after a refusal.
  std::optional<platform::RunningApplication> batchTarget();
  bool isOwn(const platform::RunningApplication& application) const;
  // Active, and not ended meanwhile.
  bool isActiveNow(const platform::RunningApplication& application) const;
  Notice nothingWrittenNow() const;

  FlowServices& services_;
  FlowModel& flow_;
  Hooks hooks_;
  // Closures handed to the delivery outlive no one: they check this first.
  base::WeakCallbacks callbacks_;
  platform::TaskScope scope_;
  platform::Task<> batch_;
};

}  // namespace tavilune::app
