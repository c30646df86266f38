// The next paste every way of pasting asks for (⌘V's included), how the
// pasteboard writer is to write it, and what follows once the engine committed
// it: the bar told, the records journalled, the Flow ended after its last
// paste. Holds `pastedAhead`; the Flow controller publishes it. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "app/Features/after_paste_books.h"
#include "app/Features/flow_model.h"
#include "app/Features/flow_services.h"

namespace tavilune::app {

class PasteHandout {
 public:
  // What the handout needs of the rest of the controller, every member required.
  struct Hooks {
    // The copy of that id was pasted: the bar stops announcing it.
    std::function<void(const std::string& id)> announcedPasted;
    // A field it holds changed: the controller publishes its state.
    std::function<void()> changed;
  };

  // `books` takes the separator off a paste a Tab follows.
  PasteHandout(FlowServices& services, FlowModel& flow, AfterPasteBooks& books, Hooks hooks);
  PasteHandout(const PasteHandout&) = delete;
  PasteHandout& operator=(const PasteHandout&) = delete;

  PasteFlowStore::NextPaste nextPaste();
  PasteForm form(const PasteFlowStore::PreparedPaste& paste, bool filesOnly) const;
  void handlePasteOutcome(const core::FlowOutcomeKind& outcome);
  bool endFlowAfterLastPaste();

  // A file copy handed out ahead of waiting text, told to the bar once pasted.
  const std::optional<PastedAhead>& pastedAhead() const { return pastedAhead_; }

 private:
  void setPastedAhead(std::optional<PastedAhead> ahead);
  void journalRecord(const std::string& pasted);
  int64_t pending() const;

  FlowServices& services_;
  FlowModel& flow_;
  AfterPasteBooks& books_;
  Hooks hooks_;
  std::optional<PastedAhead> pastedAhead_;
};

}  // namespace tavilune::app
