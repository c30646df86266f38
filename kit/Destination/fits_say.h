// What the bar shows while Paste What Fits works: the copy it pastes, or the
// copy it proposes with the writing the field asks for.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "kit/Destination/fit_kind.h"
#include "kit/Interface/notif_facts.h"

namespace tavilune::kit {

struct FitsSay {
  struct Pasting {
    NotifItem item;
    std::optional<std::string> field{};
    FitKind asks = FitKind::Text;
    friend bool operator==(const Pasting&, const Pasting&) = default;
  };
  // `copied` is the copy's text as copied, `written` as the field receives it.
  struct Proposes {
    NotifItem item;
    std::optional<std::string> field{};
    FitKind asks = FitKind::Text;
    std::string copied{};
    std::string written{};
    FitShape shape = FitShape::digitsOnly;
    friend bool operator==(const Proposes&, const Proposes&) = default;
  };

  using Case = std::variant<Pasting, Proposes>;
  Case value;

  friend bool operator==(const FitsSay&, const FitsSay&) = default;
};

}  // namespace tavilune::kit
