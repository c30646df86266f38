// The paste chord on the main thread: a press run through the paste key
// machine to its verdict, the write it prepares, the machine's effects and
// notes, and a held paste chord pressed once the settle is over.
#include <chrono>

#include "app/Services/paste_coordinator.h"
#include "base/overloaded.h"
#include "core/engine/incoming_conversions.h"

namespace tavilune::app {

namespace {
using platform::EventFlags::command;
using platform::EventFlags::fourModifiers;
using platform::KeyEvent;

// An id shorter than eight characters comes back whole and an empty one stays empty: substr cuts
// at the end of the string, and position 0 is valid in either.
std::string first8(const std::string& id) {
  return id.substr(0, 8);
}

// Adds up the sizes of the representations for the journal. A copy of "Ada" held in one
// representation gives 3; the same text in two forms would count twice, and an empty payload gives
// 0.
uint64_t payloadBytes(const PreparedPaste& paste) {
  uint64_t bytes = 0;
  for (const auto& representation : paste.payload) bytes += representation.size();
  return bytes;
}
}  // namespace

// True means the chord was dealt with here and out holds the answer: the event to let it go on,
// nullopt to swallow it. On false out is left untouched and the caller has to go on looking. Paste
// All is tested first, so it wins if both commands share a chord.
bool PasteCoordinator::handlePasteChord(const KeyEvent& event,
                                        const GlobalShortcutManager::Chords& c,
                                        platform::TapAnswer& out) {
  // The mask drops any other flag bits, so the comparison with command below fails for a further
  // modifier of the four but not for an unrelated flag.
  const uint64_t mods = event.flags & fourModifiers;
  const PasteFlowStore& store = services_.store;
  if (c.chords.pressed(ShortcutCommand::pasteAll, event.keyCode, event.flags)) {
    // With the Flow off or nothing waiting the key goes on to the application. It still counts as
    // handled, so it is not tried as the paste chord as well.
    if (!store.isOn() || pending() == 0) {
      out = event;
      return true;
    }
    // A repeat is swallowed like the first press but asks for nothing, so holding the keys down
    // requests Paste All once.
    if (!event.autorepeat) startTask(hooks_.onPasteAllRequested);
    out = std::nullopt;
    return true;
  }
  if (!c.chords.pressed(ChordSlot::paste(), event.keyCode, event.flags)) return false;
  // This comes before the machine is asked, so a press refused for the Tab prepares no copy and
  // writes nothing to the pasteboard.
  if (tabComesFirst(event)) {
    out = std::nullopt;
    return true;
  }
  const bool native = event.keyCode == c.nativePasteKeyCode && mods == command;
  // The machine may put this press to the lambda more than once, with new facts each time, so it
  // must capture nothing that one call uses up. The settle that decidePress returns is dropped
  // here, because answer asks for its paste later.
  out = answer(decidePress([&](const Machine::Facts& facts) {
                 return pasteKey_.pasteDown(event.keyCode, native, event.autorepeat, facts);
               }).step,
               event);
  return true;
}

// Asks the machine until it says forward or swallow, answering its questions on the way. The
// effects of that last step come back without having been run: the caller must run them, or a
// dispatch, commit or release is lost. The template lets a fresh press and a held one share the
// loop.
template <class Press>
PasteCoordinator::Decided PasteCoordinator::decidePress(const Press& press) {
  using Verdict = kit::PasteKeys::Verdict;
  Machine::Step step = press(pasteKeyFacts());
  auto settle = PasteboardWriter::Settle::first;
  for (;;) {
    switch (step.verdict) {
      case Verdict::again:
        // The effects run before the facts are read again, because they can change them: a commit
        // or a release alters the store, and the second look at the press must see that.
        run(step.effects, nullptr);
        step = press(pasteKeyFacts());
        break;
      case Verdict::wait:
        // The one settle of this paste: the write that may follow trusts it.
        if (std::holds_alternative<Machine::Settle>(step.effects.back())) {
          const bool settled = services_.monitor->settle(PasteboardWriter::settlePatienceMs);
          settle = PasteboardWriter::Settle::done;
          // The machine learns whether the monitor settled. The local value turns to done either
          // way and says that this press has already spent its wait.
          step = pasteKey_.copiesSettled(settled, pasteKeyFacts());
        } else {
          step = pasteKey_.prepared(prepare(settle));
        }
        break;
      case Verdict::forward:
      case Verdict::swallow:
        return {std::move(step), settle};
    }
  }
}

// A repeat is let past before the hook is asked, so what becomes of it is up to the paste key
// machine. The hook is called without a test and has to be set.
bool PasteCoordinator::tabComesFirst(const KeyEvent& event) {
  if (event.autorepeat || !hooks_.tabRefusesPaste()) return false;
  services_.journal.record("tap.paste", {{"decision", "swallowTabOwed"}, {"pending", pending()}});
  return true;
}

// True means a paste was requested and resume went along with it. On false resume was neither
// called nor kept, so the caller has to carry on with the held keys itself.
bool PasteCoordinator::pasteHeld(const HeldKeys::Key& key, std::function<void()> resume) {
  // A held paste chord must not overtake an owed Tab either.
  if (tabComesFirst(key.event)) return false;
  const bool native = (key.event.flags & fourModifiers) == command &&
                      key.keyCode == services_.shortcutManager.chords()->nativePasteKeyCode;
  const Decided decided = decidePress([&](const Machine::Facts& facts) {
    return pasteKey_.heldPasteDown(key.keyCode, native, facts);
  });
  const bool requested = run(decided.step.effects, nullptr);
  // Forward is settled first: the key itself goes back to the system, after its effects have run,
  // and no paste is requested in its place.
  if (decided.step.verdict == kit::PasteKeys::Verdict::forward) {
    held_->giveBack(key.event);
    return false;
  }
  if (!requested) return false;
  // The request follows the decision at once, so a settle done there still holds and is passed on,
  // unlike in answer.
  requestPaste(decided.settle, std::move(resume));
  return true;
}

// Runs the effects before the key is let go, then turns the verdict into what the tap expects. A
// verdict other than forward swallows the key.
platform::TapAnswer PasteCoordinator::answer(const Machine::Step& step, const KeyEvent& event) {
  const bool requested = run(step.effects, &event);
  // The request becomes a task, so the key is not kept waiting for the paste. By the time it runs
  // the pasteboard may have changed, hence a first settle. The weak pointer drops the request if
  // the coordinator is gone, and the resume is empty because no held keys wait on it.
  if (requested) {
    std::weak_ptr<PasteCoordinator> weak = weak_from_this();
    startTask([weak] {
      if (auto self = weak.lock()) self->requestPaste(PasteboardWriter::Settle::first, [] {});
    });
  }
  if (step.verdict == kit::PasteKeys::Verdict::forward) return event;
  return std::nullopt;
}

// Carries out the effects in their order and tells whether a paste was asked for, which it leaves
// to the caller to start. The event serves just for the journal's sourcePid; null, as for held
// keys and late answers, gives 0.
bool PasteCoordinator::run(const std::vector<Machine::Effect>& effects, const KeyEvent* event) {
  bool requested = false;
  auto& journal = services_.journal;
  for (const auto& effect : effects) {
    std::visit(
        base::overloaded{
            [&](const Machine::Dispatched& d) {
              // Counting up before use keeps 0 free to mean that no press has left. The number
              // goes back to the tap through answerOnMain, and keyDownLeft later compares it with
              // the one the tap stored.
              ++pressNumber_;
              answeredPress_ = pressNumber_;
              // From this mark the gate measures the settle time, in which a further paste chord
              // is held back.
              services_.settle.markDispatched();
              const uint64_t now = services_.executor.clock().uptimeNanoseconds();
              // inTapUs runs from the start of prepare, so it covers the write but not the
              // monitor's settle before it. A difference of 2500000 ns is noted as 2500.
              journal.record("tap.paste",
                             {{"decision", "forward"},
                              {"id", first8(d.paste.entry.id)},
                              {"bytes", payloadBytes(d.paste)},
                              {"pending", pending()},
                              {"sourcePid", event ? event->sourcePid : 0},
                              {"inTapUs", (now - prepareStartedNs_) / 1000}});
            },
            [&](const Machine::Commit& c) {
              auto outcome = services_.store.commitPaste(c.paste.tx);
              std::vector<kit::Journal::Field> fields{{"at", c.at.rawValue()},
                                                      {"id", first8(c.paste.entry.id)},
                                                      {"committed", outcome.has_value()}};
              if (c.at == kit::PasteKeys::CommitPoint{kit::PasteKeys::CommitPoint::keyUp}) {
                fields.emplace_back("pending", pending());
              }
              journal.record("paste.commit", fields);
              // Without an outcome nothing is reported as handled, while onPasteLeft below is
              // still told. The task holds copies of the hook and the outcome, so it does not need
              // the coordinator when it runs.
              if (outcome) {
                auto handled = hooks_.onPasteHandled;
                startTask([handled, outcome] { handled(*outcome); });
              }
              hooks_.onPasteLeft(c.paste, outcome,
                                 c.at == kit::PasteKeys::CommitPoint{kit::PasteKeys::CommitPoint::keyUp});
            },
            [&](const Machine::Abandon& a) { services_.store.releasePaste(a.paste.tx); },
            [&](const Machine::Journal& j) { record(j.note); },
            [&](const Machine::RequestPaste&) { requested = true; },
            [&](const Machine::TakePassThrough&) {
              // The bar follows the arming the pass-through used up.
              services_.store.takePassThrough();
            },
            // Questions are answered by `decidePress` before a step gets here.
            [](const Machine::Settle&) {},
            [](const Machine::Prepare&) {},
        },
        effect);
  }
  return requested;
}

// Turns the machine's notes into journal entries. Two of them, a copy still being read and a
// changed clipboard, also tell the person, so prepare keeps quiet about those.
void PasteCoordinator::record(const kit::PasteKeys::Note& note) {
  using Kind = kit::PasteKeys::Note::Kind;
  auto& journal = services_.journal;
  switch (note.kind) {
    case Kind::swallowCustom:
      journal.record("tap.paste", {{"decision", "swallowCustom"}, {"key", note.keyCode}});
      break;
    case Kind::keyNeverLeft:
      journal.record("paste.notSent",
                     {{"via", "tap"}, {"stage", "keyNeverLeft"}, {"at", note.at.rawValue()}});
      break;
    case Kind::heldPaste:
      journal.record("held.paste", {{"flow", note.flowTakesIt}, {"behind", held_->count()}});
      break;
    case Kind::passThroughOnce:
      journal.record("tap.paste", {{"decision", "passThroughOnce"}});
      break;
    case Kind::flowEmpty:
      journal.record("tap.paste", {{"decision", "flowEmpty"}});
      break;
    case Kind::ownAppFront:
      journal.record("tap.paste", {{"decision", "ownAppFront"}});
      break;
    case Kind::swallowFailed:
      journal.record("tap.paste", {{"decision", "swallowFailed"}, {"pending", pending()}});
      break;
    // Two entries are written: the fate of the key, then the reason for the refusal. A readingMs
    // of -1 means that the monitor gave no reading time.
    case Kind::copyStillBeingRead:
      journal.record("tap.paste", {{"decision", "swallowBusy"}, {"pending", pending()}});
      journal.record("paste.refused", {{"reason", "pasteboardBusy"},
                                       {"via", "tap"},
                                       {"readingMs", services_.monitor->readingForMs().value_or(-1)}});
      if (hooks_.onPasteRefused) hooks_.onPasteRefused(Notice::copyStillBeingRead);
      break;
    case Kind::clipboardChanged:
      journal.record("tap.paste", {{"decision", "swallowOvertaken"}, {"pending", pending()}});
      journal.record("paste.refused", {{"reason", "clipboardChanged"}, {"via", "tap"}});
      if (hooks_.onPasteRefused) hooks_.onPasteRefused(Notice::clipboardChangedWhilePasting);
      break;
    case Kind::heldPassThroughOnce:
      journal.record("held.paste", {{"flow", false}, {"passThroughOnce", true}});
      break;
    case Kind::heldOwnAppFront:
      journal.record("held.paste", {{"flow", false}, {"ownAppFront", true}});
      break;
  }
}

// The facts are a snapshot taken by value. They do not follow the store, so decidePress has to
// build them anew after effects have run or a wait is over.
PasteCoordinator::Machine::Facts PasteCoordinator::pasteKeyFacts() {
  PasteFlowStore& store = services_.store;
  return Machine::Facts{
      .passThroughArmed = std::holds_alternative<core::arming::PassThroughOnce>(store.liveArming()),
      .flowWantsPaste = store.wantsPaste(),
      .flowEnabled = store.isOn(),
      .externalAppFrontmost = externalAppFrontmost(),
      .destinationFillActive = capturesEverything(),
      .canRequestPaste = true,
      .keyDownLeft = keyDownLeft(),
  };
}

// Takes the next copy and writes it to the pasteboard. Apart from Nothing, each result carries the
// paste, so the machine can later name its transaction in a commit or a release.
PasteCoordinator::Machine::Preparation PasteCoordinator::prepare(PasteboardWriter::Settle settle) {
  // Taken before the hook runs, so the time in the journal includes fetching the copy.
  prepareStartedNs_ = services_.executor.clock().uptimeNanoseconds();
  const std::optional<PreparedPaste> paste = hooks_.prepareNextPaste();
  if (!paste) return Machine::Nothing{};
  using Refusal = kit::PasteKeys::WriteRefusal;
  namespace written = kit::PasteTransaction::written;
  const auto answer =
      services_.writer.write(core::to_representations(paste->payload), *services_.monitor, paste->form, settle);
  return std::visit(
      base::overloaded{
          [&](const written::Written&) -> Machine::Preparation { return Machine::Written{*paste}; },
          [&](const written::Refused& refused) -> Machine::Preparation {
            // The person pressed ⌘V and nothing is pasted: said here, as the
            // busy and overtaken cases are, unless the writer said it already.
            if (!refused.told) refuse(refused.reason, Notice::pasteNotSent);
            return Machine::WriteRefused{*paste, Refusal::unwritable};
          },
          [&](const written::Busy&) -> Machine::Preparation {
            return Machine::WriteRefused{*paste, Refusal::copyStillBeingRead};
          },
          [&](const written::Overtaken&) -> Machine::Preparation {
            return Machine::WriteRefused{*paste, Refusal::clipboardChanged};
          },
      },
      answer.value);
}

bool PasteCoordinator::externalAppFrontmost() {
  return builtInFrontTest() || hooks_.ownWindowTakesPastes();
}

// The missing application is ruled out before it is looked into. The last test is needed because a
// window of our own can be key while another application counts as frontmost.
bool PasteCoordinator::builtInFrontTest() const {
  const auto front = services_.workspace.frontmostApplication();
  if (!front || front->terminated) return false;
  if (front->bundleID == services_.workspace.ownBundleID()) return false;
  return !services_.workspace.ownWindowIsKey();
}

// Compares the newest press with the one the tap let out. If press 3 was answered too late, the
// gate still has 2 and the answer is false. Without the test for 0, two zeros before the first
// press would pass as a match.
bool PasteCoordinator::keyDownLeft() const {
  return pressNumber_ != 0 && gate_->keyDownThatLeft() == pressNumber_;
}

uint64_t PasteCoordinator::pending() const {
  return services_.store.liveStatus().pending;
}

}  // namespace tavilune::app
