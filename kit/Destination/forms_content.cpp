// The bar's content for the remembered forms.
#include "base/overloaded.h"
#include "kit/Destination/fitted_reason.h"
#include "kit/Destination/form_words.h"
#include "kit/Destination/forms_say.h"
#include "kit/Destination/forms_words.h"

namespace tavilune::kit {

namespace forms_lines {
namespace {

using Run = NotifContent::Run;

// Wraps a whole sentence in a single run with no styling of its own, the form in which reasons are
// compared and fitted here.
ReasonRuns plainRun(std::string text) { return {Run{std::move(text)}}; }

// Puts the full sentence into the content, then lets `fittedReason` choose between it and the
// shorter ones. List `shorter` by preference: the first that fits wins, and the last is kept even
// if it does not fit, so it must make sense alone.
NotifContent withReason(NotifContent c, std::string full, const std::vector<std::string>& shorter,
                        const PileMetrics& metrics, const ui::TextMeasurer& measurer) {
  c.reason = plainRun(std::move(full));
  std::vector<ReasonRuns> variants;
  for (const std::string& text : shorter) variants.push_back(plainRun(text));
  // The whole content is handed over, not just the reason, so callers set the primary text, sign,
  // key and button before they call `withReason`.
  c.reason = fittedReason(c, variants, metrics, measurer);
  return c;
}

// Changes a leading ASCII letter only. A digit, as in "2 fields are new", stays as it is, and so
// do an empty text and a first byte outside a to z.
std::string firstUpper(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

}  // namespace
}  // namespace forms_lines

// Each alternative of `FormsSay::Case` has its own lambda, so adding an alternative without one
// stops the build instead of leaving the bar silent.
NotifContent NotifContent::forms(const FormsSay& say, const PileMetrics& metrics,
                                 const ui::TextMeasurer& measurer) {
  using namespace forms_lines;
  return std::visit(
      base::overloaded{
          [&](const FormsSay::Remember& s) {
            NotifContent c;
            // This case shows a key where the others show a sign; the key tells whether the Flow
            // is on.
            c.key = s.flowOn ? Key::ready : Key::hollow;
            c.primary = "Remember this form?";
            c.button = std::string(FormsWords::remember);
            return withReason(std::move(c),
                              "Its fields and their names, never a value. Next time Tavilune offers the plan.",
                              {"Its fields and their names, never a value."}, metrics, measurer);
          },
          [&](const FormsSay::Remembered& s) {
            NotifContent c;
            c.sign = Sign::done;
            c.primary = "Form remembered";
            // The short variant leaves the name out, so its length does not depend on what the
            // form is called.
            return withReason(std::move(c),
                              "\u201c" + FormsWords::shortForm(s.name, "This form") +
                                  "\u201d is listed in Settings \u203a Privacy. You can forget it there.",
                              {"It is listed in Settings \u203a Privacy."}, metrics, measurer);
          },
          [&](const FormsSay::Recognized& s) {
            NotifContent c;
            c.sign = Sign::form;
            c.primary = FormsWords::plan(s.toFill, s.stillToCopy, s.forYou);
            c.button = std::string(FormsWords::showPlan);
            // Set for the plan alone among these cases; the buttons for remembering and for
            // picking fields leave it at its default.
            c.buttonTakesTheYesKey = true;
            const std::string lead = FormsWords::recognized(s.name);
            return withReason(std::move(c), lead + " Nothing is filled until you press Fill.",
                              {lead, "A form Tavilune remembers."}, metrics, measurer);
          },
          [&](const FormsSay::Changed& s) {
            NotifContent c;
            c.sign = Sign::form;
            c.primary = "This form changed";
            c.button = std::string(FormsWords::pickAgain);
            // Expects at least one count above zero, because `changed` returns an empty string for
            // two zeros. With 3 gone and 2 new the reason reads "Sign up: 2 fields are new, 3 are
            // missing. Pick its fields again."
            const std::string what = FormsWords::changed(s.gone, s.new_);
            constexpr const char* kAgain = ". Pick its fields again.";
            return withReason(std::move(c),
                              FormsWords::shortForm(s.name, "The form Tavilune remembers") + ": " + what + kAgain,
                              {firstUpper(what) + kAgain}, metrics, measurer);
          },
          [&](const FormsSay::NotSaved&) {
            NotifContent c;
            c.sign = Sign::notKept;
            c.primary = "Remembered forms not saved";
            return withReason(std::move(c),
                              "Tavilune could not write their file. They are kept until Tavilune quits.",
                              {"Tavilune could not write their file."}, metrics, measurer);
          },
      },
      say.value);
}

// Builds the content for a recognized form whose plan is on show, where `forms` merely offers to
// show it.
NotifContent NotifContent::recognizedPlan(const std::string& name, int toFill, int stillToCopy, int forYou,
                                          const std::vector<std::string>& nextGoesTo,
                                          const PileMetrics& metrics, const ui::TextMeasurer& measurer) {
  using namespace forms_lines;
  const std::string lead = FormsWords::recognized(name);
  const std::optional<std::string> next = FormsWords::nextCopyGoes(nextGoesTo);
  NotifContent c;
  c.sign = Sign::form;
  c.primary = FormsWords::plan(toFill, stillToCopy, forYou);
  // With nothing to fill there is no button, and the yes key is not claimed either.
  if (toFill > 0) {
    c.button = std::string(FormWords::fill);
    c.buttonTakesTheYesKey = true;
  }
  // Where the next copy goes comes before the lead, so a bar with room for one of them prefers it.
  // The lead goes last because it exists for every plan and can serve as the one that is kept.
  std::vector<std::string> shorter;
  if (next) shorter.push_back(*next);
  shorter.push_back(lead);
  return withReason(std::move(c), lead + " " + next.value_or("Tavilune never presses Save."), shorter, metrics,
                    measurer);
}

}  // namespace tavilune::kit
