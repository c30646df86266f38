// What Destination Mode has the bar say: one situation with its counts, the
// tally of a fill's result and why a fill stopped.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/enum_names.h"
#include "core/formfill/fill_run.h"
#include "kit/Interface/item_kind.h"

namespace tavilune::kit {

// The counts of one fill's result.
struct FormTally {
  int filled = 0;      // fields whose paste landed (checked or sent)
  int notReached = 0;  // fields tried that got nothing
  int waiting = 0;     // fields never tried: the fill stopped before them
  int forYou = 0;      // fields left to the person

  // The fields the fill set out to fill.
  int toFill() const { return filled + notReached + waiting; }

  friend bool operator==(const FormTally&, const FormTally&) = default;
};

// Why a fill stopped: the fill run's own stop, named for the journal.
using FormStopCause = core::FillStop;
inline constexpr base::EnumNames<FormStopCause, 6> formStopCauseNames{{{
    {FormStopCause::Person, "person"},
    {FormStopCause::FrontChanged, "frontChanged"},
    {FormStopCause::WindowMoved, "windowMoved"},
    {FormStopCause::FieldGone, "fieldGone"},
    {FormStopCause::Permission, "permission"},
    {FormStopCause::FlowChanged, "flowChanged"},
}}};

struct FormSay {
  // A rectangle is being dragged over the form.
  struct Dragging {
    int toFill = 0;
    int forYou = 0;
    friend bool operator==(const Dragging&, const Dragging&) = default;
  };
  // The plan waits for Fill.
  struct Plan {
    int toFill = 0;
    int forYou = 0;
    int copiesLeft = 0;  // waiting copies no field receives
    int dropped = 0;     // fields beyond the ceiling
    int ceiling = 0;
    friend bool operator==(const Plan&, const Plan&) = default;
  };
  struct NothingToFill {
    bool noText = false;  // a picked field takes text but no waiting copy is text
    friend bool operator==(const NothingToFill&, const NothingToFill&) = default;
  };
  // Pasting field `ordinal` of `of`; `kind` is the copy going in.
  struct Filling {
    int ordinal = 0;
    int of = 0;
    ItemKind kind = ItemKind::text;
    friend bool operator==(const Filling&, const Filling&) = default;
  };
  // Ended without a stop and nothing missed; `yours` names the fields left to the person.
  struct Filled {
    FormTally tally;
    std::vector<std::string> yours{};
    friend bool operator==(const Filled&, const Filled&) = default;
  };
  // Ended without a stop and a field got nothing; `waits` names the field
  // whose copy still waits, `armed` whether the next ⌘V pastes it.
  struct Missed {
    FormTally tally;
    std::optional<std::string> waits{};
    ItemKind kind = ItemKind::text;
    bool armed = false;
    friend bool operator==(const Missed&, const Missed&) = default;
  };
  // Stopped before its last field; `kind` is the next copy's, none when none waits.
  struct Stopped {
    FormTally tally;
    FormStopCause cause = FormStopCause::Person;
    std::optional<std::string> next{};
    std::optional<ItemKind> kind{};
    bool armed = false;
    friend bool operator==(const Stopped&, const Stopped&) = default;
  };
  struct Undone {
    int restored = 0;
    int notRestored = 0;
    int copies = 0;  // copies returned to the Flow
    friend bool operator==(const Undone&, const Undone&) = default;
  };
  // The front window is being read.
  struct Reading {
    friend bool operator==(const Reading&, const Reading&) = default;
  };
  // Picking waits for a rectangle or clicks.
  struct Pick {
    friend bool operator==(const Pick&, const Pick&) = default;
  };
  // The front application shows no readable field.
  struct CannotSee {
    friend bool operator==(const CannotSee&, const CannotSee&) = default;
  };

  using Case = std::variant<Dragging, Plan, NothingToFill, Filling, Filled, Missed, Stopped, Undone,
                            Reading, Pick, CannotSee>;
  Case value;

  friend bool operator==(const FormSay&, const FormSay&) = default;
};

}  // namespace tavilune::kit
