// The Flow controller's edits of the Flow on the person's command from the
// pile, a card, the bar or a shortcut: Start Over, Reverse Order, Back, Clear
// Flow, removing, splitting and moving one copy, making a copy the next one,
// dragging a copy out, copying a file copy's paths, adding a copy's page
// address, and the Plain Text and Join Lines switches. Keeps no state of its
// own: the Flow lives in the engine. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Features/flow_follow_up.h"
#include "app/Features/flow_model.h"
#include "app/Features/flow_services.h"
#include "core/engine/representation_data.h"
#include "kit/Interface/flow_run.h"
#include "kit/Interface/refusal.h"

namespace tavilune::app {

class FlowCardActions {
 public:
  using Representations = std::vector<core::Representation>;

  // What of the Flow controller's core these actions need besides FlowModel;
  // every member required.
  struct Hooks {
    // Starts the timer that forgets the Flow just put aside when its time is over.
    std::function<void()> forgetThePreviousFlowInTime;
    // A copy that did not come from the clipboard joins the Flow as if copied;
    // true when the engine kept it. `origin` names where it came from.
    std::function<bool(const FlowModel::Reading& reading, const core::SourceData& source,
                       std::string_view origin)>
        addDropped;
    // The display name of the first file of these representations that is gone.
    std::function<std::optional<std::string>(const Representations&)> missingFile;
    // Puts a plain string on the general pasteboard under the pasteboard lock,
    // within the lock's limit; false when the lock stayed busy or nothing was set.
    std::function<bool(std::string_view text)> putPlainString;
  };

  FlowCardActions(FlowServices& services, FlowModel& flow, Hooks hooks);
  FlowCardActions(const FlowCardActions&) = delete;
  FlowCardActions& operator=(const FlowCardActions&) = delete;

  // The whole Flow.
  void startOver();
  void reverseOrder();
  void back();
  void clearSequence();
  void setPlainText(bool on);
  void setJoinLines(bool on);

  // One copy.
  void removeSequenceEntry(const std::string& id);
  void splitEntry(const std::string& id, const std::string& separator);
  void reorderEntry(const std::string& id, uint64_t to);
  std::optional<kit::Refusal> setAsNext(const std::string& id);
  std::optional<kit::FlowRun> runHoldingTheNextCopy() const;

  // Copies leaving the pile.
  std::optional<std::vector<core::RepresentationData>> dragPayload(const std::string& id);
  void draggedOut(const std::string& id, bool taken);
  void copyFilePath(const std::string& id);
  // The file paths a file copy holds, in order, file references resolved;
  // none (after saying why) when the copy or one of its files is gone.
  std::optional<std::vector<std::string>> files(const std::string& id);
  void addItsLink(const std::string& id);

 private:
  bool runGoesOn() const;
  void followUp(FollowUp steps = {});
  PasteFlowStore& store() const;
  const core::EntryView* view(const std::string& id) const;

  FlowServices& services_;
  FlowModel& flow_;
  Hooks hooks_;
};

// The general pasteboard holds `text` as its one plain string afterwards;
// false when the lock stayed busy or the string was not set.
bool putPlainString(platform::Pasteboard& pasteboard, kit::PasteboardAccess& access,
                    std::string_view text);
// The same, answering the change count its clearing answered; none when the
// lock stayed busy or the string was not set.
std::optional<int64_t> putPlainStringCounted(platform::Pasteboard& pasteboard,
                                             kit::PasteboardAccess& access, std::string_view text);

}  // namespace tavilune::app
