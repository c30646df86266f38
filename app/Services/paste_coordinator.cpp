// The coordinator's life and its main-thread side: starting and stopping the
// tap, the paste chord through the paste key machine, the machine's effects,
// the configured chords, and the held keys given back.
#include "app/Services/paste_coordinator.h"

#include <chrono>

#include "app/Services/key_tags.h"
#include "core/engine/incoming_conversions.h"
#include "base/overloaded.h"

namespace tavilune::app {

namespace {
using platform::EventFlags::command;
using platform::EventFlags::fourModifiers;
using platform::EventType;
using platform::KeyEvent;

std::string first8(const std::string& id) {
  return id.substr(0, 8);
}

uint64_t payloadBytes(const PreparedPaste& paste) {
  uint64_t bytes = 0;
  for (const auto& representation : paste.payload) bytes += representation.size();
  return bytes;
}
}  // namespace

std::shared_ptr<PasteCoordinator> PasteCoordinator::make(Services services) {
  auto coordinator = std::shared_ptr<PasteCoordinator>(new PasteCoordinator(std::move(services)));
  std::weak_ptr<PasteCoordinator> weak = coordinator;
  coordinator->flowWatch_ =
      coordinator->services_.store.state()
          .stream()
          .map([](const PasteFlowStore::State& state) { return state.statusView.enabled; })
          .removeDuplicates()
          .sink(coordinator->services_.executor, [weak](const bool& on) {
            if (auto self = weak.lock()) self->flowOn_.store(on);
          });
  return coordinator;
}

PasteCoordinator::PasteCoordinator(Services services) : services_(std::move(services)) {
  const Services& s = services_;
  TAVILUNE_CHECK(s.monitor && s.writeError);
}

void PasteCoordinator::connect(Hooks hooks) {
  // The tap thread reads the hooks without a lock: they are set before it exists.
  TAVILUNE_CHECK(!keyTap_);
  TAVILUNE_CHECK(hooks.commands && hooks.escapeKeyPressed && hooks.onPasteHandled &&
                 hooks.onPasteAllRequested && hooks.onPasteNextRequested &&
                 hooks.onPasteRefused && hooks.ownWindowTakesPastes && hooks.prepareNextPaste &&
                 hooks.onPasteLeft && hooks.onModifiersWhileTabOwed &&
                 hooks.onPersonKeyWhileTabOwed && hooks.tabRefusesPaste && hooks.whileAnswering);
  hooks_ = std::move(hooks);
  connected_ = true;
}

std::optional<uint64_t> PasteCoordinator::seenModifiers() const {
  const int64_t seen = seenModifiers_.load();
  if (seen < 0) return std::nullopt;
  return static_cast<uint64_t>(seen);
}

void PasteCoordinator::start() {
  TAVILUNE_CHECK(connected_);
  if (keyTap_) return;
  auto log = [this](const std::string& line) {
    services_.writeError("[PasteCoordinator] " + line + "\n");
  };
  const bool granted = services_.system.preflightListenEventAccess();
  log(std::string("CGPreflightListenEventAccess: ") + (granted ? "true" : "false"));
  if (!granted) {
    services_.system.requestListenEventAccess();
    log("Requested Input Monitoring — user must approve in System Settings");
    return;
  }
  std::weak_ptr<PasteCoordinator> weak = weak_from_this();
  auto tap = kit::KeyTap::make(services_.keys, [weak](const KeyEvent& event) -> platform::TapAnswer {
    if (auto self = weak.lock()) return self->gate(event);
    return event;
  });
  if (!tap->start()) {
    log("FAILED to create tap — check Input Monitoring in System Settings");
    return;
  }
  keyTap_ = tap;
  services_.settle.reset();
  healthTimer_ = services_.executor.main().startRepeatingTimer(
      tapCheckInterval,
      [weak] {
        auto self = weak.lock();
        if (self && self->keyTap_ && !self->keyTap_->isEnabled()) self->tapWasSwitchedOff("found");
      },
      tapCheckLeeway);
  log("Tap INSTALLED (active)");
}

void PasteCoordinator::stop() {
  // Without a tap nothing was held or forwarded: a stopped coordinator stays as it is.
  if (!keyTap_) return;
  keyTap_->stop();
  keyTap_.reset();
  healthTimer_.invalidate();
  run(pasteKey_.stopped(keyDownLeft()), nullptr);
  flushHeldKeys("stop");
}

platform::TapAnswer PasteCoordinator::handleEvent(const KeyEvent& event) {
  if (event.type == EventType::tapDisabledByTimeout) {
    tapWasSwitchedOff("timeout");
    return event;
  }
  if (event.type == EventType::tapDisabledByUserInput) {
    tapWasSwitchedOff("userInput");
    return event;
  }
  if (event.sourceUserData == KeyTags::ownEvent) return event;

  if (event.type == EventType::keyDown) {
    if (capturesEverything()) {
      if (event.keyCode != escapeKeyCode) return event;
      if (!event.autorepeat) startTask(hooks_.commands->stopFills);
      return std::nullopt;
    }
    const auto chords = services_.shortcutManager.chords();
    platform::TapAnswer out;
    if (handlePasteChord(event, *chords, out)) return out;
    if (handleShortcut(event, *chords, out)) return out;
    return event;
  }
  if (event.type == EventType::keyUp) {
    const auto& paste = services_.shortcutManager.chords()->chords[ChordSlot::paste()];
    const bool pasteKey = paste && event.keyCode == paste->keyCode;
    const Machine::KeyUpFacts facts{.flowEnabled = services_.store.isOn(),
                                    .destinationFillActive = capturesEverything()};
    return answer(pasteKey_.keyUp(event.keyCode, pasteKey, facts), event);
  }
  return event;
}

bool PasteCoordinator::handlePasteChord(const KeyEvent& event,
                                        const GlobalShortcutManager::Chords& c,
                                        platform::TapAnswer& out) {
  const uint64_t mods = event.flags & fourModifiers;
  const PasteFlowStore& store = services_.store;
  if (c.chords.pressed(ShortcutCommand::pasteAll, event.keyCode, event.flags)) {
    if (!store.isOn() || pending() == 0) {
      out = event;
      return true;
    }
    if (!event.autorepeat) startTask(hooks_.onPasteAllRequested);
    out = std::nullopt;
    return true;
  }
  if (!c.chords.pressed(ChordSlot::paste(), event.keyCode, event.flags)) return false;
  if (tabComesFirst(event)) {
    out = std::nullopt;
    return true;
  }
  const bool native = event.keyCode == c.nativePasteKeyCode && mods == command;
  out = answer(decidePress([&](const Machine::Facts& facts) {
                 return pasteKey_.pasteDown(event.keyCode, native, event.autorepeat, facts);
               }).step,
               event);
  return true;
}

template <class Press>
PasteCoordinator::Decided PasteCoordinator::decidePress(const Press& press) {
  using Verdict = kit::PasteKeys::Verdict;
  Machine::Step step = press(pasteKeyFacts());
  auto settle = PasteboardWriter::Settle::first;
  for (;;) {
    switch (step.verdict) {
      case Verdict::again:
        run(step.effects, nullptr);
        step = press(pasteKeyFacts());
        break;
      case Verdict::wait:
        // The one settle of this paste: the write that may follow trusts it.
        if (std::holds_alternative<Machine::Settle>(step.effects.back())) {
          const bool settled = services_.monitor->settle(PasteboardWriter::settlePatienceMs);
          settle = PasteboardWriter::Settle::done;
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

bool PasteCoordinator::tabComesFirst(const KeyEvent& event) {
  if (event.autorepeat || !hooks_.tabRefusesPaste()) return false;
  services_.journal.record("tap.paste", {{"decision", "swallowTabOwed"}, {"pending", pending()}});
  return true;
}

bool PasteCoordinator::handleShortcut(const KeyEvent& event, const GlobalShortcutManager::Chords& c,
                                      platform::TapAnswer& out) {
  const Commands& commands = *hooks_.commands;
  const PasteFlowStore& store = services_.store;
  auto* self = this;
  struct Shortcut {
    ShortcutCommand command;
    std::function<bool()> applies;
    std::function<void()> action;
  };
  auto enabled = [&store] { return store.isOn(); };
  const Shortcut shortcuts[] = {
      {ShortcutCommand::clearFlow,
       [&store] { return store.isOn() && store.liveStatus().total != 0; }, commands.clearFlow},
      {ShortcutCommand::toggleFlow, [] { return true; },
       [&commands, &store] { commands.setFlowMode(!store.isOn()); }},
      {ShortcutCommand::back, enabled, commands.back},
      {ShortcutCommand::repeatLast, enabled,
       [self, &commands] {
         if (self->capturesEverything()) return;
         self->services_.store.armRepeat();
         commands.updateBar();
       }},
      {ShortcutCommand::skip,
       [&store, self] { return store.isOn() && self->pending() != 0; },
       [self, &commands] {
         if (self->capturesEverything()) return;
         self->services_.store.skipNext();
         commands.pruneDestination();
         commands.saveSoon();
         commands.updateBar();
       }},
      {ShortcutCommand::showFlow, [] { return true; }, commands.showFlow},
      {ShortcutCommand::destinationMode, [] { return true; },
       commands.destinationShortcut},
  };
  for (const Shortcut& shortcut : shortcuts) {
    if (!c.chords.pressed(shortcut.command, event.keyCode, event.flags)) continue;
    if (!shortcut.applies()) {
      out = event;
      return true;
    }
    if (!event.autorepeat && shortcut.action) {
      // The commands outlive the coordinator's hooks only while connected.
      std::weak_ptr<PasteCoordinator> weak = weak_from_this();
      startTask([weak, action = shortcut.action] {
        if (weak.lock()) action();
      });
    }
    out = std::nullopt;
    return true;
  }
  return false;
}

platform::TapAnswer PasteCoordinator::answer(const Machine::Step& step, const KeyEvent& event) {
  const bool requested = run(step.effects, &event);
  if (requested) {
    std::weak_ptr<PasteCoordinator> weak = weak_from_this();
    startTask([weak] {
      if (auto self = weak.lock()) self->requestPaste(PasteboardWriter::Settle::first, [] {});
    });
  }
  if (step.verdict == kit::PasteKeys::Verdict::forward) return event;
  return std::nullopt;
}

bool PasteCoordinator::run(const std::vector<Machine::Effect>& effects, const KeyEvent* event) {
  bool requested = false;
  auto& journal = services_.journal;
  for (const auto& effect : effects) {
    std::visit(
        base::overloaded{
            [&](const Machine::Dispatched& d) {
              ++pressNumber_;
              answeredPress_ = pressNumber_;
              services_.settle.markDispatched();
              const uint64_t now = services_.executor.clock().uptimeNanoseconds();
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
      journal.record("held.paste", {{"flow", note.flowTakesIt}, {"behind", heldKeys_.count()}});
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

PasteCoordinator::Machine::Preparation PasteCoordinator::prepare(PasteboardWriter::Settle settle) {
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

bool PasteCoordinator::builtInFrontTest() const {
  const auto front = services_.workspace.frontmostApplication();
  if (!front || front->terminated) return false;
  if (front->bundleID == services_.workspace.ownBundleID()) return false;
  return !services_.workspace.ownWindowIsKey();
}

bool PasteCoordinator::keyDownLeft() const {
  return pressNumber_ != 0 && keyDownThatLeft_.load() == pressNumber_;
}

uint64_t PasteCoordinator::pending() const {
  return services_.store.liveStatus().pending;
}

void PasteCoordinator::startTask(std::function<void()> task) {
  if (!task) return;
  if (hopTasks_) {
    hopTasks_->push_back(std::move(task));
    return;
  }
  services_.executor.main().post(std::move(task));
}

void PasteCoordinator::requestPaste(PasteboardWriter::Settle settle, std::function<void()> then) {
  hooks_.onPasteNextRequested(settle, std::move(then));
}

void PasteCoordinator::refuse(const std::string& reason, const Notice& notice) {
  services_.journal.record("paste.refused", {{"reason", reason}, {"via", "tap"}});
  hooks_.onPasteRefused(notice);
}

void PasteCoordinator::tapWasSwitchedOff(const std::string& cause) {
  tapSwitchedOff_.fetch_add(1);
  const bool inFlight = pasteKey_.hasForwardedPress();
  const bool left = keyDownLeft();
  services_.journal.record("tap.disabled",
                            {{"by", cause},
                             {"inFlight", inFlight ? "paste" : "none"},
                             {"keyLeft", inFlight ? (left ? "true" : "false") : "-"},
                             {"held", heldKeys_.count()},
                             {"lastHeldUs", lastPasteKeyHeldUs_.load()},
                             {"pending", pending()}});
  if (keyTap_) keyTap_->reenable();
  run(pasteKey_.tapDisabled(left), nullptr);
}

void PasteCoordinator::flushHeldKeys(const std::string& reason) {
  auto keys = heldKeys_.flush();
  services_.journal.record("held.flush",
                            {{"reason", reason}, {"keys", static_cast<int64_t>(keys.size())}});
  pasteKey_.heldKeysFlushed();
  for (auto& key : keys) {
    if (key.decision == kit::KeyGate::Decision::handleAfterSettle) {
      // A held paste chord given back would paste outside the Flow: it is refused instead.
      refuse("heldKeysFlushed", Notice::pasteNotSent);
      continue;
    }
    giveBack(key.event);
  }
}

void PasteCoordinator::giveBack(KeyEvent event) {
  event.sourceUserData = KeyTags::replay;
  services_.keys.post(platform::TapLocation::hid, event);
}

void PasteCoordinator::drainHeldKeys() {
  if (draining_) return;
  draining_ = true;
  std::weak_ptr<PasteCoordinator> weak = weak_from_this();
  services_.executor.main().post([weak] {
    if (auto self = weak.lock()) self->drainStep();
  });
}

void PasteCoordinator::drainStep() {
  using Decision = kit::KeyGate::Decision;
  while (auto key = heldKeys_.next()) {
    if (key->event.type == EventType::keyUp && pasteKey_.spentHeldKeyUp() == key->keyCode) {
      pasteKey_.heldKeyUp(key->keyCode);
      continue;
    }
    switch (key->decision) {
      case Decision::handleAfterSettle: {
        // A held paste chord must not overtake an owed Tab either.
        if (tabComesFirst(key->event)) break;
        const bool native = (key->event.flags & fourModifiers) == command &&
                            key->keyCode == services_.shortcutManager.chords()->nativePasteKeyCode;
        const auto [step, settle] = decidePress([&](const Machine::Facts& facts) {
          return pasteKey_.heldPasteDown(key->keyCode, native, facts);
        });
        const bool requested = run(step.effects, nullptr);
        if (step.verdict == kit::PasteKeys::Verdict::forward) {
          giveBack(key->event);
        } else if (requested) {
          // The next held key waits until this paste has been made.
          std::weak_ptr<PasteCoordinator> weak = weak_from_this();
          requestPaste(settle, [weak, main = &services_.executor.main()] {
            main->post([weak] {
              if (auto self = weak.lock()) self->drainStep();
            });
          });
          return;
        }
        break;
      }
      case Decision::handle:
        if (auto answer = handleEvent(key->event)) giveBack(key->event);
        break;
      case Decision::observeCopy:
        services_.monitor->expectCopy();
        giveBack(key->event);
        break;
      case Decision::ignore:
      case Decision::toThePile:  // never held
      case Decision::swallow:
        giveBack(key->event);
        break;
    }
  }
  draining_ = false;
}

}  // namespace tavilune::app
