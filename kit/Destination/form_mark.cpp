/*
 * Turns a mark's state into words: a short tag to draw on the field and a sentence to be spoken.
 * The pairing functions prepare the phrases that a planned mark shows in its tag and speaks after
 * "Will be filled". Both readers visit the state with one handler per alternative, so a new state
 * does not compile until each has words for it. Pointing changes the tag but not the sentence.
 */
#include "kit/Destination/form_mark.h"

#include "base/overloaded.h"
#include "kit/Destination/form_pick.h"

namespace tavilune::kit {

FormMark::Pairing FormMark::Pairing::order(int item, int field) {
  return {"by order", FormPick::ordinal(item) + " item, " + FormPick::ordinal(field) + " field"};
}

// The label goes in as it is; an empty one leaves just the pair of quotation marks.
FormMark::Pairing FormMark::Pairing::label(const std::string& label) {
  return {"by label", "\u201C" + label + "\u201D"};
}

// The words are fixed, so one object is built on the first call and shared. The reference stays
// valid until the program ends.
const FormMark::Pairing& FormMark::Pairing::split() {
  static const Pairing pairing{"split", "at the space"};
  return pairing;
}

FormMark::Pairing FormMark::Pairing::joined(int first, int second) {
  return {"joined", "items " + std::to_string(first) + " and " + std::to_string(second)};
}

// A reason shows in the tag only while the pointer rests on the field; the
// reasons of the states that write theirs inside the field never do.
std::optional<FormMark::Tag> FormMark::tag() const {
  // Takes an optional so that it serves both `Sent`, whose reason is a plain string, and `ForYou`,
  // which may have none.
  auto pointedWhy = [this](const std::optional<std::string>& why) {
    return isPointed ? why : std::nullopt;
  };
  return std::visit(
      base::overloaded{
          [&](const Sent& s) -> std::optional<Tag> { return Tag{"Sent", true, pointedWhy(s.why)}; },
          [](const NotReached&) -> std::optional<Tag> { return Tag{"Not reached", true, std::nullopt}; },
          [&](const ForYou& f) -> std::optional<Tag> { return Tag{"for you", false, pointedWhy(f.why)}; },
          [](const NotPutBack&) -> std::optional<Tag> { return Tag{"Not put back", true, std::nullopt}; },
          [](const StillToCopy&) -> std::optional<Tag> { return Tag{"still to copy", false, std::nullopt}; },
          [&](const Planned&) -> std::optional<Tag> {
            // The pairing is the tag's whole content here, so without one there is nothing to show
            // even under the pointer.
            if (!isPointed || !pairing) return std::nullopt;
            return Tag{pairing->how, false, pairing->detail};
          },
          [](const Picked&) -> std::optional<Tag> { return std::nullopt; },
          [](const Filling&) -> std::optional<Tag> { return std::nullopt; },
          [](const Checked&) -> std::optional<Tag> { return std::nullopt; }},
      state);
}

std::string FormMark::spoken() const {
  // `std::visit` needs one return type from all handlers, hence the literals wrapped in
  // `std::string`.
  return std::visit(base::overloaded{
                        [](const Sent& s) { return "Sent, " + s.why; },
                        [](const NotReached& n) { return "Not reached, " + n.why; },
                        [](const ForYou& f) { return f.why ? "For you, " + *f.why : std::string("For you"); },
                        [](const NotPutBack& n) { return "Not put back, " + n.why; },
                        [](const StillToCopy& s) { return "Still to copy, " + s.why; },
                        [](const Picked&) { return std::string("Picked"); },
                        [this](const Planned&) {
                          // A planned mark may have no pairing; the sentence then ends after its
                          // first part.
                          if (!pairing) return std::string("Will be filled");
                          return "Will be filled, " + pairing->how + ", " + pairing->detail;
                        },
                        [](const Filling&) { return std::string("Being filled"); },
                        [](const Checked&) { return std::string("Checked"); }},
                    state);
}

}  // namespace tavilune::kit
