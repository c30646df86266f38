// One thing a screen-reader user can reach on the bar or in the open pile:
// what it is, what it says, where it is, and what pressing it does.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "kit/Interface/pile_slot.h"
#include "ui/geometry.h"

namespace tavilune::kit {

struct PileSpoken {
  struct Role {
    struct Toggle {
      bool on = false;
      friend bool operator==(const Toggle&, const Toggle&) = default;
    };
    struct Button {
      friend bool operator==(const Button&, const Button&) = default;
    };
    struct Text {
      friend bool operator==(const Text&, const Text&) = default;
    };
    struct Field {
      friend bool operator==(const Field&, const Field&) = default;
    };
    std::variant<Toggle, Button, Text, Field> value;

    static Role toggle(bool on) { return {Toggle{on}}; }
    static Role button() { return {Button{}}; }
    static Role text() { return {Text{}}; }
    static Role field() { return {Field{}}; }
    friend bool operator==(const Role&, const Role&) = default;
  };
  // A named extra action and the hit it performs.
  struct Action {
    std::string name;
    PileHit hit;
    friend bool operator==(const Action&, const Action&) = default;
  };

  std::string id;
  Role role;
  std::string label;
  std::optional<std::string> value{};
  ui::Rect frame{};
  std::optional<PileHit> press{};  // none for plain text
  std::vector<Action> actions{};
  bool isEnabled = true;

  friend bool operator==(const PileSpoken&, const PileSpoken&) = default;
};

}  // namespace tavilune::kit
