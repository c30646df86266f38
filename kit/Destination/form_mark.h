// What the overlay draws for one field of another application's form: where
// it lies, what its cap shows, what happened or will happen to it, the text
// the fill will write and how the copy was paired with it. The tag's words
// and the sentence a screen reader speaks are read from the mark itself, so
// the views only lay them out.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "kit/Interface/item_kind.h"
#include "ui/geometry.h"

namespace tavilune::kit {

struct FormMark {
  // What the field's cap shows.
  struct Number {
    int value = 0;  // the planned copy's place among the waiting ones, from 1
    friend bool operator==(const Number&, const Number&) = default;
  };
  struct Kind {
    ItemKind kind = ItemKind::text;
    friend bool operator==(const Kind&, const Kind&) = default;
  };
  struct NoLegend {
    friend bool operator==(const NoLegend&, const NoLegend&) = default;
  };
  using Legend = std::variant<Number, Kind, NoLegend>;

  // What has happened or will happen to the field. The first five carry
  // the reason the producer words.
  // The paste went in but reading the field back did not confirm it.
  struct Sent {
    std::string why;
    friend bool operator==(const Sent&, const Sent&) = default;
  };
  struct NotReached {
    std::string why;
    friend bool operator==(const NotReached&, const NotReached&) = default;
  };
  // Left to the person.
  struct ForYou {
    std::optional<std::string> why;
    friend bool operator==(const ForYou&, const ForYou&) = default;
  };
  // After an undo, the old text did not go back.
  struct NotPutBack {
    std::string why;
    friend bool operator==(const NotPutBack&, const NotPutBack&) = default;
  };
  // Waits for a copy the person has still to make.
  struct StillToCopy {
    std::string why;
    friend bool operator==(const StillToCopy&, const StillToCopy&) = default;
  };
  struct Picked {
    friend bool operator==(const Picked&, const Picked&) = default;
  };
  struct Planned {
    friend bool operator==(const Planned&, const Planned&) = default;
  };
  struct Filling {
    friend bool operator==(const Filling&, const Filling&) = default;
  };
  // Filled, and reading it back confirmed the text.
  struct Checked {
    friend bool operator==(const Checked&, const Checked&) = default;
  };
  using State = std::variant<Sent, NotReached, ForYou, NotPutBack, StillToCopy, Picked, Planned, Filling, Checked>;

  // How the planned copy was paired with the field.
  struct Pairing {
    std::string how{};
    std::string detail{};

    // By place: "by order", "11th item, 2nd field".
    static Pairing order(int item, int field);
    // By the field's label: "by label", the label in curly quotation marks.
    static Pairing label(const std::string& label);
    // A copy cut at its space.
    static const Pairing& split();
    // Two neighbouring copies written into one field: "items 2 and 3".
    static Pairing joined(int first, int second);
    friend bool operator==(const Pairing&, const Pairing&) = default;
  };

  // The tag drawn on the field's top edge.
  struct Tag {
    std::string word{};
    bool strong = false;
    std::optional<std::string> why{};
    friend bool operator==(const Tag&, const Tag&) = default;
  };

  std::string id{};
  // Points, y down: the producer gives accessibility coordinates, the
  // overlay moves them into its drawing's own.
  ui::Rect frame{};
  Legend legend = NoLegend{};
  State state = Planned{};
  // What the fill will write; drawn only while planned.
  std::optional<std::string> writing{};
  // The copy as copied, when the fill writes a reshaped text instead.
  std::optional<std::string> was{};
  bool multiline = false;
  // Under the pointer: only then does the tag show a reason or the pairing.
  bool isPointed = false;
  std::optional<Pairing> pairing{};

  // None when the field shows its cap alone.
  std::optional<Tag> tag() const;
  std::string spoken() const;

  friend bool operator==(const FormMark&, const FormMark&) = default;
};

}  // namespace tavilune::kit
