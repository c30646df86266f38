// Why one waiting copy goes into one field of a read form, and what it writes there.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tavilune::kit {

struct FormPairing {
  // The field's label asked for this copy; shown to the person in quotes.
  struct Label {
    std::string text{};
    friend bool operator==(const Label&, const Label&) = default;
  };
  // One part of a copy cut at the space: the first part, or the second.
  struct Split {
    bool first = true;
    friend bool operator==(const Split&, const Split&) = default;
  };
  // Flow order against form order among what was left.
  struct Order {
    friend bool operator==(const Order&, const Order&) = default;
  };
  // Two copies joined: the first from `copyID`, the second from `also`.
  struct Joined {
    friend bool operator==(const Joined&, const Joined&) = default;
  };
  using How = std::variant<Label, Split, Order, Joined>;

  std::string fieldID{};
  std::string copyID{};
  How how = Order{};
  // What the field receives when it is not the copy's own text (a part of a
  // split name, a joined address, a reshaped value).
  std::optional<std::string> written{};
  std::vector<std::string> also{};  // further copies written into the same field
  bool keepsItsCopy = false;        // filling the field leaves the copy waiting

  friend bool operator==(const FormPairing&, const FormPairing&) = default;
};

}  // namespace tavilune::kit
