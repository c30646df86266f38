// The bar's content while Paste What Fits pastes or proposes a copy.
#include "base/overloaded.h"
#include "kit/Destination/fit_words.h"
#include "kit/Destination/fits_say.h"
#include "kit/Destination/fitted_reason.h"

namespace tavilune::kit {

// A copy being pasted gets the pressed key with its kind; a proposal sets `leadingKind` instead
// and leaves the key unset, so its reason is measured against `widthMax`.
NotifContent NotifContent::fits(const FitsSay& say, const PileMetrics& metrics,
                                const ui::TextMeasurer& measurer) {
  return std::visit(
      base::overloaded{
          [](const FitsSay::Pasting& s) {
            NotifContent c;
            c.key = Key::pressed;
            c.kind = s.item.kind;
            c.itemID = s.item.id;
            c.primary = s.item.title;
            c.cut = kit::cut(s.item.kind);
            c.reason = {Run{FitWords::thisField(s.field, s.asks)}};
            return c;
          },
          [&](const FitsSay::Proposes& s) {
            NotifContent c;
            c.leadingKind = s.item.kind;
            c.itemID = s.item.id;
            // An unnamed field falls back to the kind: asks Phone, written 33612 gives “Phone will
            // be written 33612”.
            c.primary = FitWords::name(s.field).value_or(std::string(title(s.asks))) +
                        " will be written " + s.written;
            c.cut = MiddleTruncation::Mode::end;
            c.button = FitWords::paste(s.field);
            c.buttonTakesTheYesKey = true;
            const std::string asked = "As the field asks: " + std::string(inASentence(s.shape)) + ".";
            c.reason = {Run{asked + " Copied as " + s.copied + "."}};
            // Must follow the primary text and the button, as the content is measured as it stands
            // here. The single shorter variant drops the copied text and is taken unmeasured when
            // the full reason is too wide.
            c.reason = fittedReason(c, {{Run{asked}}}, metrics, measurer);
            return c;
          },
      },
      say.value);
}

}  // namespace tavilune::kit
