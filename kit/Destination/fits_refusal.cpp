/*
 * Turns a refusal into the bar's notice. `notice()` visits the stored case, and the handler for it
 * builds the full message and, where there is one, a shorter one; both then go under the same
 * headline. Handlers whose case carries a field word it through `FitWords`, so an empty or too
 * long name is treated as no name.
 */
#include "kit/Destination/fits_refusal.h"

#include "base/overloaded.h"
#include "kit/Destination/fit_words.h"

namespace tavilune::kit {

NotifNotice FitsRefusal::notice() const {
  using Refused = std::pair<std::string, std::optional<std::string>>;
  // The handlers spell out the same return type because a visit needs one result type for all
  // alternatives, and the literals and `nullopt` would otherwise differ.
  const auto [message, shorter] = std::visit(
      base::overloaded{
          [](const SaysNothing& r) -> Refused {
            const auto named = FitWords::name(r.field);
            std::string lead = named ? "\u201C" + *named + "\u201D does not say what it wants."
                                     : std::string("This field does not say what it wants.");
            return {lead + " ⌘V pastes the next copy.", lead};
          },
          [](const NothingFits& r) -> Refused {
            const std::string none = "No waiting copy is " + std::string(word(r.asks)) + ".";
            // The shorter message drops the field and keeps the kind: asks Date leaves “No waiting
            // copy is a date.”
            return {FitWords::thisField(r.field, r.asks) + " " + none, none};
          },
          [](const SeveralFit& r) -> Refused {
            // Only the field's name, never the kind: several copies of it fit.
            const std::string count = std::to_string(r.count);
            return {FitWords::thisField(r.field, std::nullopt) + " " + count +
                        " waiting copies fit it equally. Set one as next.",
                    count + " waiting copies fit this field equally."};
          },
          [](const NoField&) -> Refused {
            return {"Click in a field first, then choose Paste What Fits.", std::nullopt};
          },
          [](const NotAText&) -> Refused {
            return {"The keyboard is not in a text field. ⌘V still pastes the next copy.",
                    "The keyboard is not in a text field."};
          },
          [](const Password&) -> Refused {
            return {"Tavilune never chooses a copy for a password field.", std::nullopt};
          },
          [](const FieldMoved&) -> Refused {
            return {"The keyboard left that field. Click in it, then choose Paste What Fits.",
                    "The keyboard left that field."};
          },
      },
      value);
  return {"Nothing was pasted", message, shorter};
}

}  // namespace tavilune::kit
