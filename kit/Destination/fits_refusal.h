// Every reason why Paste What Fits pastes nothing, each with its bar notice.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "kit/Destination/fit_kind.h"
#include "kit/Interface/notif_notice.h"

namespace tavilune::kit {

struct FitsRefusal {
  // `field` is the field's name, none when it has none.
  // The field gives no sign of what it wants.
  struct SaysNothing {
    std::optional<std::string> field{};
    friend bool operator==(const SaysNothing&, const SaysNothing&) = default;
  };
  // The field asks for a kind no waiting copy is.
  struct NothingFits {
    std::optional<std::string> field{};
    FitKind asks = FitKind::Text;
    friend bool operator==(const NothingFits&, const NothingFits&) = default;
  };
  // `count` waiting copies fit the field equally well.
  struct SeveralFit {
    int count = 0;
    std::optional<std::string> field{};
    FitKind asks = FitKind::Text;
    friend bool operator==(const SeveralFit&, const SeveralFit&) = default;
  };
  // No field has the keyboard.
  struct NoField {
    friend bool operator==(const NoField&, const NoField&) = default;
  };
  // The element with the keyboard is not a text field.
  struct NotAText {
    friend bool operator==(const NotAText&, const NotAText&) = default;
  };
  // A password field, or one that asks for a secret.
  struct Password {
    friend bool operator==(const Password&, const Password&) = default;
  };
  // The keyboard left the field before the paste.
  struct FieldMoved {
    friend bool operator==(const FieldMoved&, const FieldMoved&) = default;
  };

  using Case =
      std::variant<SaysNothing, NothingFits, SeveralFit, NoField, NotAText, Password, FieldMoved>;
  Case value;

  NotifNotice notice() const;

  friend bool operator==(const FitsRefusal&, const FitsRefusal&) = default;
};

}  // namespace tavilune::kit
