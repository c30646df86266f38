// One positioned piece of the open pile, what a press on it means, and the
// bar laid out beside the pile. Every rectangle is in the layout's space:
// x from the left edge of the bar's message part, y down from its top.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "kit/Interface/forward_chooser.h"
#include "kit/Interface/paste_shape.h"
#include "kit/Interface/pile_commands.h"
#include "kit/Interface/pile_elevation.h"
#include "kit/Interface/pile_item.h"
#include "kit/Interface/shape_choice.h"
#include "ui/geometry.h"

namespace tavilune::kit {

// What a point of the bar or the pile means.
struct PileHit {
  // The meanings without a payload.
  enum class Bare {
    notif,        // the bar's message part
    notifButton,  // the bar's button
    flowSwitch,   // the Flow switch zone
    pasteNext,    // the Paste Next zone
    pill,         // the pill of copies scrolled past
    rim,          // the edge of a covered copy
    more,         // the more card, or a rim behind it
    search,       // the more card's find button
    menu,         // the menu button of the more card or the lid
    lid,          // the lid outside its commands
    findField,
    findClose,
  };
  struct Place {
    std::string id;
    friend bool operator==(const Place&, const Place&) = default;
  };
  struct Deck {
    std::string id;
    friend bool operator==(const Deck&, const Deck&) = default;
  };
  struct DeckName {
    std::string id;
    friend bool operator==(const DeckName&, const DeckName&) = default;
  };
  struct Command {
    LidCommand command;
    friend bool operator==(const Command&, const Command&) = default;
  };
  // The body of an opened card.
  struct Card {
    std::string id;
    friend bool operator==(const Card&, const Card&) = default;
  };
  struct Action {
    CardAction action;
    std::string id;
    friend bool operator==(const Action&, const Action&) = default;
  };
  struct SplitAtHit {
    SplitAt at;
    std::string id;
    friend bool operator==(const SplitAtHit&, const SplitAtHit&) = default;
  };
  struct SplitConfirm {
    std::string id;
    friend bool operator==(const SplitConfirm&, const SplitConfirm&) = default;
  };
  struct Forward {
    ForwardHit hit;
    friend bool operator==(const Forward&, const Forward&) = default;
  };
  struct Shape {
    PasteShape shape;
    friend bool operator==(const Shape& a, const Shape& b) {
      return static_cast<PasteShape::Value>(a.shape) == static_cast<PasteShape::Value>(b.shape);
    }
  };

  std::variant<Bare, Place, Deck, DeckName, Command, Card, Action, SplitAtHit, SplitConfirm,
               Forward, Shape>
      value;

  friend bool operator==(const PileHit&, const PileHit&) = default;
};

// A press area inside a piece.
struct PileTarget {
  PileHit hit;
  ui::Rect rect;
  friend bool operator==(const PileTarget&, const PileTarget&) = default;
};

struct PileSlot {
  // What the piece shows.
  struct Role {
    struct Place {
      PileRow row;
      friend bool operator==(const Place&, const Place&) = default;
    };
    struct Opened {
      PileItem item;
      friend bool operator==(const Opened&, const Opened&) = default;
    };
    struct Splitting {
      PileItem item;
      friend bool operator==(const Splitting&, const Splitting&) = default;
    };
    struct Between {
      int64_t first = 0;
      int64_t last = 0;
      friend bool operator==(const Between&, const Between&) = default;
    };
    struct DeckName {
      PileDeck deck;
      friend bool operator==(const DeckName&, const DeckName&) = default;
    };
    struct More {
      int64_t count = 0;
      std::string words;
      friend bool operator==(const More&, const More&) = default;
    };
    // A lid command's card with its explanation.
    struct LidCard {
      LidCommand command;
      friend bool operator==(const LidCard&, const LidCard&) = default;
    };
    struct Forward {
      ForwardChooser chooser;
      ForwardPart part;
      friend bool operator==(const Forward&, const Forward&) = default;
    };
    struct LidShapes {
      ShapeChoice choice;
      friend bool operator==(const LidShapes&, const LidShapes&) = default;
    };
    struct Landing {
      ShapeChoice choice;
      friend bool operator==(const Landing&, const Landing&) = default;
    };
    struct Empty {
      std::optional<PileItem> preview{};
      friend bool operator==(const Empty&, const Empty&) = default;
    };
    struct Carried {
      PileRow row;
      friend bool operator==(const Carried&, const Carried&) = default;
    };
    struct Covered {
      friend bool operator==(const Covered&, const Covered&) = default;
    };
    struct Rim {
      friend bool operator==(const Rim&, const Rim&) = default;
    };
    struct Find {
      friend bool operator==(const Find&, const Find&) = default;
    };
    struct Lid {
      friend bool operator==(const Lid&, const Lid&) = default;
    };

    std::variant<Place, Opened, Splitting, Between, DeckName, More, LidCard, Forward, LidShapes,
                 Landing, Empty, Carried, Covered, Rim, Find, Lid>
        value;

    template <typename Case>
    bool is() const {
      return std::holds_alternative<Case>(value);
    }

    friend bool operator==(const Role&, const Role&) = default;
  };

  // The same for one piece across layouts.
  std::string id;
  Role role;
  ui::Rect frame{};
  // Drawing order: higher is in front.
  double z = 0;
  int64_t level = 0;
  // The place it stands at from 1 nearest the bar; 0 for none.
  int64_t place = 0;
  PileElevation elevation = PileElevation::none;
  double radius = 0;
  // A slot at 0.5 or less takes no presses.
  double opacity = 1;
  // The copy-number label drawn on it.
  std::optional<std::string> seat{};
  // While carrying: its number would change where the carry is aimed.
  bool changes = false;
  std::vector<PileTarget> targets{};
  std::optional<PileHit> hit{};
  // How far the pressable area reaches beyond `frame`.
  double outset = 0;
  // How much of a covered card or rim shows.
  std::optional<double> showing{};
  bool farSideUp = false;

  friend bool operator==(const PileSlot&, const PileSlot&) = default;
};

// The bar laid out beside the open pile: its message part, its two end
// zones and the fillets between them.
struct PileCapsule {
  ui::Rect frame{};
  ui::Rect notif{};
  ui::Rect flow{};
  ui::Rect paste{};
  std::vector<double> fillets{};
  double zone = 0;
  bool showsWords = false;
  ui::Rect switchFrame{};
  std::optional<ui::Rect> button{};
  // While a row is carried with a next copy: the next copy's number.
  std::optional<std::string> seat{};
  // The carried row is aimed at the bar.
  bool takes = false;

  friend bool operator==(const PileCapsule&, const PileCapsule&) = default;
};

}  // namespace tavilune::kit
