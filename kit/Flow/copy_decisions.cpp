/*
 * Turns the engine's answer to a copy or an added item into an ordered list of effects, without
 * carrying any out. Both entry points share onTheEvent, which appends what the event itself causes
 * and hands back a message for the person; they hold that message until after UpdateBar. The order
 * matters: Announce comes before UpdateBar, since the first bar update after a copy joined is the
 * one that shows it.
 */
#include "kit/Flow/copy_decisions.h"

#include "base/overloaded.h"

namespace tavilune::kit::FlowCopy {
namespace {

namespace e = core::flow_event;

// There is no catch-all here, so a new event kind stops the build until it gets a name. The views
// point at string literals and stay valid for the whole run.
std::string_view caseName(const core::FlowEventKind& event) {
  return std::visit(base::overloaded{
                        [](const e::Captured&) { return std::string_view("captured"); },
                        [](const e::Consumed&) { return std::string_view("consumed"); },
                        [](const e::Completed&) { return std::string_view("completed"); },
                        [](const e::Cleared&) { return std::string_view("cleared"); },
                        [](const e::LimitTooManyItems&) { return std::string_view("limitTooManyItems"); },
                        [](const e::LimitTooMuchMemory&) { return std::string_view("limitTooMuchMemory"); },
                        [](const e::Disabled&) { return std::string_view("disabled"); },
                        [](const e::Sensitive&) { return std::string_view("sensitive"); },
                        [](const e::Locked&) { return std::string_view("locked"); },
                    },
                    event);
}

// What the event itself does; answers what the person is to be told of it.
std::optional<effects::Tell> onTheEvent(const core::FlowEventKind& event, const Facts& facts,
                                        std::vector<Effect>& out) {
  // An exact match beats the catch-all at the end, so only the kinds listed do something. A new
  // kind compiles without a change here and passes through with no effect and no message.
  return std::visit(
      base::overloaded{
          [](const e::LimitTooMuchMemory&) -> std::optional<effects::Tell> {
            return effects::Tell{.what = effects::Tell::copyTooLarge};
          },
          [&facts](const e::LimitTooManyItems&) -> std::optional<effects::Tell> {
            return effects::Tell{
                .what = effects::Tell::flowFull, .pending = facts.pending, .limit = facts.maxItems};
          },
          [&](const e::Sensitive&) -> std::optional<effects::Tell> {
            // A temporary mark, or none at all, gives the temporary card.
            out.push_back(effects::CopyNotKept{facts.marks == core::ConfidentialKind::Concealed
                                                   ? kit::NotKept(kit::NotKept::concealed)
                                                   : kit::NotKept(kit::NotKept::temporary)});
            return std::nullopt;
          },
          [&](const e::Locked&) -> std::optional<effects::Tell> {
            // Takes the lock as the engine holds it now, since mirroredLock may still be the older
            // value.
            out.push_back(effects::MirrorLock{facts.engineLock});
            out.push_back(effects::KeepLockedInSlot{});
            return std::nullopt;
          },
          [](const auto&) -> std::optional<effects::Tell> { return std::nullopt; },
      },
      event);
}

bool isCaptured(const std::optional<core::FlowEventKind>& event) {
  return event && std::holds_alternative<e::Captured>(*event);
}

}  // namespace

std::string_view journalCaseName(const core::FlowEventKind& event) { return caseName(event); }

// A report without an event is a normal input: nothing is journalled or saved, yet the bar is
// still updated and the excluded, dropped and locked checks further down still run.
Outcome copied(const Facts& facts) {
  Outcome outcome;
  auto& out = outcome.effects;
  const auto& event = facts.report.event;
  std::optional<effects::Tell> told;
  if (event) {
    // At most 8 characters of the id are journalled, so "0123456789AB" becomes "01234567"; with no
    // newest copy the id is an empty string, not nullopt.
    out.push_back(effects::Journal{.kind = "copy.result",
                                   .event = std::string(caseName(*event)),
                                   .pending = facts.pending,
                                   .id = facts.newestID ? facts.newestID->substr(0, 8) : std::string()});
    told = onTheEvent(*event, facts, out);
    // A capture empties the command slot even without a newestID, but Announce, Propose and joined
    // all need the id.
    if (isCaptured(event)) {
      out.push_back(effects::EmptyCommandSlot{});
      if (facts.newestID) {
        out.push_back(effects::Announce{*facts.newestID});
        if (facts.readAt) out.push_back(effects::KeepLastCopy{*facts.newestID, *facts.readAt});
        outcome.joined = true;
      }
    }
    // Any event leads to a save here, refusals included; added saves only what joined.
    out.push_back(effects::SaveSoon{});
  }
  out.push_back(effects::UpdateBar{});
  if (isCaptured(event)) {
    if (facts.finishedBefore) out.push_back(effects::AnnounceNewFlow{});
    if (facts.newestID) out.push_back(effects::Propose{*facts.newestID});
  }
  if (told) out.push_back(*told);
  if (facts.excluded) out.push_back(effects::CopyNotKept{kit::NotKept::excluded(facts.sourceName)});
  if (facts.report.dropped_next) out.push_back(effects::Tell{.what = effects::Tell::oldestDropped});
  // After a Locked answer mirroredLock may be out of date, as the MirrorLock queued above has yet
  // to be carried out, so engineLock decides. Any other answer, or none, goes by mirroredLock.
  const bool locked = event && std::holds_alternative<e::Locked>(*event) ? facts.engineLock
                                                                         : facts.mirroredLock;
  if (locked && !facts.excluded && !facts.lockedNoticeSaid) out.push_back(effects::SayLocked{});
  return outcome;
}

Outcome added(const Facts& facts) {
  Outcome outcome;
  const auto& event = facts.report.event;
  // Without an event the list stays empty, with not even a bar update.
  if (!event) return outcome;
  auto& out = outcome.effects;
  out.push_back(effects::Journal{
      .kind = facts.origin + ".result", .event = std::string(caseName(*event)), .pending = facts.pending, .id = std::nullopt});
  const std::optional<effects::Tell> told = onTheEvent(*event, facts, out);
  // The id guards the whole block, so a capture without one neither empties the slot nor saves.
  if (isCaptured(event) && facts.newestID) {
    out.push_back(effects::EmptyCommandSlot{});
    out.push_back(effects::Announce{*facts.newestID});
    out.push_back(effects::SaveSoon{});
    outcome.joined = true;
  }
  out.push_back(effects::UpdateBar{});
  if (outcome.joined) {
    if (facts.finishedBefore) out.push_back(effects::AnnounceNewFlow{});
    // joined is set only where newestID was present, so the dereference has a value.
    out.push_back(effects::Propose{*facts.newestID});
  }
  if (told) out.push_back(*told);
  return outcome;
}

}  // namespace tavilune::kit::FlowCopy
