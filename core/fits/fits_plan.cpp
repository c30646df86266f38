// Fields that name a kind are served first, and only when the copies of that
// kind match them one to one; names are split, a street takes its town, and
// whatever is left is paired by order. Each copy is read once, however many
// fields look at it.
#include "core/fits/fits_plan.h"

#include <algorithm>
#include <array>

#include "core/fits/fit_value.h"
#include "core/fits/fits_text.h"
#include "core/fits/name_words.h"
#include "core/fits/street_address.h"
#include "core/fits/strength.h"
#include "core/item/unicode_text.h"

namespace tavilune::core {

using namespace fits_text;  // the module's own text helpers

namespace {

// Order matters, since a copy taken for one kind is gone for the next: "42" is strong as a Number
// and weak as an Amount, so a lone number field takes it before an amount field is looked at.
// PersonName is absent because pair_names handles it.
constexpr std::array kLabelKinds{ValueKind::Email,      ValueKind::Phone,  ValueKind::Link,
                                 ValueKind::Number,     ValueKind::Amount, ValueKind::Date,
                                 ValueKind::PostalCode, ValueKind::Address};

// Strengths are compared for equality with these two values, so a copy rated 0 lands in neither
// group.
constexpr uint8_t kStrong = 2;
constexpr uint8_t kWeak = 1;

// Holds the state of one plan. Copies and fields are known by their index throughout, and the used
// flags, asks and readings run parallel to the two input lists. Those lists are held by reference
// and must outlive the object.
class Pairing {
 public:
  Pairing(const std::vector<FitCopy>& copies, const std::vector<FitField>& fields)
      : copies_(copies),
        fields_(fields),
        copy_used_(copies.size(), false),
        field_used_(fields.size(), false),
        readings_(copies.size()) {
    asks_.reserve(fields.size());
    for (const FitField& field : fields) asks_.push_back(field_asks(field.sign));
  }

  // The steps that go by sign come first and claim their copies; order only fills what they leave.
  // The test for an empty result must stand before the order step, or a plan made by order alone
  // would be returned instead of an absent one.
  std::optional<std::vector<FitPair>> run() {
    for (ValueKind kind : kLabelKinds) pair_by_label(kind);
    pair_names();
    join_street_and_town();
    if (made_.empty()) return std::nullopt;
    pair_the_rest_by_order();
    // Pairs were made kind by kind, so they are put back in form order here. A field is in at most
    // one pair, so no two entries compare equal.
    std::sort(made_.begin(), made_.end(),
              [](const Made& a, const Made& b) { return a.field < b.field; });
    std::vector<FitPair> pairs;
    pairs.reserve(made_.size());
    // The pairs are moved out of made_, so run can serve only once per object.
    for (Made& made : made_) pairs.push_back(std::move(made.pair));
    return pairs;
  }

 private:
  struct Made {
    size_t field = 0;
    size_t copy = 0;  // the first copy of the pair
    FitPair pair{};
  };

  bool usable_copy(size_t i) const { return copies_[i].is_text && !copy_used_[i]; }
  bool usable_field(size_t i) const { return fields_[i].takes_text && !field_used_[i]; }
  // The steps that go by sign use this test and so leave secret fields alone; the order step uses
  // usable_field instead.
  bool open_asking(size_t i) const { return usable_field(i) && !asks_[i].is_secret; }

  // Reads a copy on first use and keeps the result. readings_ gets its full size in the
  // constructor and does not grow, so the returned reference stays valid.
  const TextReading& reading(size_t copy) {
    if (!readings_[copy]) readings_[copy] = read_text(copies_[copy].text);
    return *readings_[copy];
  }

  template <class Keep>
  std::vector<size_t> copies_where(Keep keep) {
    std::vector<size_t> found;
    for (size_t i = 0; i < copies_.size(); ++i) {
      // The usable test comes first, so keep does not read copies that are not text or are already
      // taken. Indexes come out in ascending order, which the pairing by position relies on.
      if (usable_copy(i) && keep(i)) found.push_back(i);
    }
    return found;
  }

  template <class Keep>
  std::vector<size_t> fields_where(Keep keep) const {
    std::vector<size_t> found;
    for (size_t i = 0; i < fields_.size(); ++i) {
      if (open_asking(i) && keep(asks_[i])) found.push_back(i);
    }
    return found;
  }

  // Does not check whether the copy is already used: pair_names calls it twice with the same copy
  // to fill two fields.
  void make(size_t field, size_t copy, FitHow how, ValueKind kind,
            std::optional<std::string> written) {
    field_used_[field] = true;
    copy_used_[copy] = true;
    made_.push_back({.field = field,
                     .copy = copy,
                     .pair = {.field_id = fields_[field].id,
                              .copy_ids = {copies_[copy].id},
                              .how = how,
                              .written = std::move(written),
                              .kind = kind}});
  }

  void pair_by_label(ValueKind kind) {
    const std::vector<size_t> asking =
        fields_where([&](const FieldAsk& ask) { return ask.kind == kind; });
    if (asking.empty()) return;
    const auto of_strength = [&](uint8_t wanted) {
      return copies_where(
          [&](size_t i) { return strength(reading(i), std::nullopt, kind) == wanted; });
    };
    // Weak copies are looked at only when no copy is strong.
    std::vector<size_t> fitting = of_strength(kStrong);
    // A single strong copy shuts out the weak ones, even when there are more fields than strong
    // copies.
    if (fitting.empty()) fitting = of_strength(kWeak);
    // Anything but equal counts makes no pair for this kind: one phone number for two phone fields
    // is 1 against 2, and both fields are left to the order step. With equal counts, the first
    // copy goes to the first field, and so on.
    if (fitting.size() != asking.size()) return;
    for (size_t j = 0; j < asking.size(); ++j) {
      const size_t field = asking[j];
      const size_t copy = fitting[j];
      make(field, copy, FitHow::Label, kind, fit_value(copies_[copy].text, asks_[field].shape));
    }
  }

  void pair_names() {
    const auto asking_part = [&](NamePart part) {
      return fields_where([&](const FieldAsk& ask) {
        return ask.kind == ValueKind::PersonName && ask.part == part;
      });
    };
    const std::vector<size_t> whole = asking_part(NamePart::Whole);
    const std::vector<size_t> first = asking_part(NamePart::First);
    const std::vector<size_t> last = asking_part(NamePart::Last);
    // Names of three or more words count as full names too, so they can make the number of full
    // names differ from one.
    const std::vector<size_t> full_names =
        copies_where([&](size_t i) { return reading(i).name_word_count >= 2; });
    const size_t single_names =
        copies_where([&](size_t i) { return reading(i).name_word_count == 1; }).size();

    // One single-word name besides the full name is tolerated; with two, as in "Anna Berg",
    // "Paris", "Lyon", nothing is split.
    if (whole.empty() && first.size() == 1 && last.size() == 1 && full_names.size() == 1 &&
        single_names <= 1) {
      const size_t copy = full_names.front();
      const std::optional<NameSplit> split = split_name(copies_[copy].text);
      // Returns before either make, so a three-word name and both fields stay free for the order
      // step.
      if (!split) return;
      make(first.front(), copy, FitHow::SplitFirst, ValueKind::PersonName, split->first);
      make(last.front(), copy, FitHow::SplitLast, ValueKind::PersonName, split->last);
    } else if (whole.size() == 1 && first.empty() && last.empty() && full_names.size() == 1) {
      make(whole.front(), full_names.front(), FitHow::Label, ValueKind::PersonName, std::nullopt);
    }
  }

  // A street whose town was copied right after it goes into one address field
  // when the form has no field of its own for the town.
  void join_street_and_town() {
    // A town field blocks joining even if it already has its copy, but not if it takes no text.
    for (size_t i = 0; i < fields_.size(); ++i) {
      if (fields_[i].takes_text && asks_[i].is_town) return;
    }
    const size_t open_copies = copies_where([](size_t) { return true; }).size();
    const size_t open_fields = fields_where([](const FieldAsk&) { return true; }).size();
    // Joining uses up one more copy, so it needs a surplus. With a street already paired to the
    // only field and a town waiting, this is 1 against 0 and joining may go on.
    if (open_copies <= open_fields) return;

    // Points into made_, so nothing may be added to made_ while it is in use.
    Made* street = nullptr;
    for (Made& made : made_) {
      if (made.pair.how != FitHow::Label || made.pair.kind != ValueKind::Address) continue;
      if (street != nullptr) return;  // more than one
      street = &made;
    }
    if (street == nullptr) return;
    // Only the copy listed directly after the street qualifies. With the town at 0 and the street
    // at 1, this gives 2, past the end, and nothing is joined.
    const size_t town = street->copy + 1;
    if (town >= copies_.size() || !usable_copy(town)) return;
    const std::string_view street_text = trim_white_space(copies_[street->copy].text);
    if (street_text.find_first_of(",\n") != std::string_view::npos || !is_address(street_text) ||
        !is_town(copies_[town].text)) {
      return;
    }
    // Without this mark the order step could hand the town out a second time.
    copy_used_[town] = true;
    street->pair.copy_ids.push_back(copies_[town].id);
    street->pair.how = FitHow::Joined;
    street->pair.written = join_address(copies_[street->copy].text, copies_[town].text);
  }

  // Secret fields are not passed over here: the person sees the plan first.
  void pair_the_rest_by_order() {
    // This index only moves forward, and make marks each copy it hands out, so copies and fields
    // both keep their order in a single pass.
    size_t copy = 0;
    for (size_t field = 0; field < fields_.size(); ++field) {
      if (!usable_field(field)) continue;
      while (copy < copies_.size() && !usable_copy(copy)) ++copy;
      if (copy == copies_.size()) return;
      // Needs a reading with at least one kind; the first one is reported, since an order pair has
      // no asked kind to report.
      make(field, copy, FitHow::Order, reading(copy).kinds.front(),
           fit_value(copies_[copy].text, asks_[field].shape));
    }
  }

  const std::vector<FitCopy>& copies_;
  const std::vector<FitField>& fields_;
  std::vector<FieldAsk> asks_;
  std::vector<bool> copy_used_;
  std::vector<bool> field_used_;
  std::vector<std::optional<TextReading>> readings_;
  std::vector<Made> made_;
};

}  // namespace

std::optional<std::vector<FitPair>> fits_plan(const std::vector<FitCopy>& copies,
                                              const std::vector<FitField>& fields) {
  return Pairing(copies, fields).run();
}

namespace {

// Chooses among the copies by the strength `fit` gives the copy at an index.
template <class Fit>
FitAnswer chosen_fit(const FieldAsk& ask, const std::vector<const FitCopy*>& copies, Fit fit) {
  std::vector<const FitCopy*> strong;
  std::vector<const FitCopy*> weak;
  for (size_t i = 0; i < copies.size(); ++i) {
    const FitCopy* copy = copies[i];
    // The null test must come before the call to fit, which for copies read beforehand
    // dereferences the reading at this index.
    if (copy == nullptr || !copy->is_text) continue;
    const uint8_t strength_of = fit(i);
    if (strength_of == kStrong) strong.push_back(copy);
    if (strength_of == kWeak) weak.push_back(copy);
  }
  const std::vector<const FitCopy*>& fitting = strong.empty() ? weak : strong;
  if (fitting.empty()) return fit_answer::NothingFits{ask.kind};
  if (fitting.size() > 1) {
    // The kind can be dereferenced because both callers return early when the field asks for none.
    return fit_answer::SeveralFit{.count = static_cast<uint32_t>(fitting.size()),
                                  .kind = *ask.kind};
  }
  const FitCopy& chosen = *fitting.front();
  return fit_answer::Fits{.copy_id = chosen.id,
                          .kind = *ask.kind,
                          .written = fit_value(chosen.text, ask.shape),
                          .shape = ask.shape};
}

}  // namespace

// Secrecy is tested before the kind, so a secret field gets its own answer whatever copies are
// waiting.
FitAnswer what_fits(const std::vector<FitCopy>& copies, const FieldSign& sign) {
  const FieldAsk ask = field_asks(sign);
  if (ask.is_secret) return fit_answer::Secret{};
  if (!ask.kind) return fit_answer::NothingFits{};
  std::vector<const FitCopy*> listed;
  listed.reserve(copies.size());
  for (const FitCopy& copy : copies) listed.push_back(&copy);
  return chosen_fit(ask, listed,
                    [&](size_t i) { return strength(copies[i].text, ask.part, ask.kind); });
}

FitAnswer what_fits(const std::vector<ReadFitCopy>& copies, const FieldSign& sign) {
  const FieldAsk ask = field_asks(sign);
  if (ask.is_secret) return fit_answer::Secret{};
  if (!ask.kind) return fit_answer::NothingFits{};
  std::vector<const FitCopy*> listed;
  listed.reserve(copies.size());
  // A copy without a reading becomes a null entry instead of being left out, so that index i still
  // means the same copy in both lists.
  for (const ReadFitCopy& copy : copies) listed.push_back(copy.reading ? copy.copy : nullptr);
  return chosen_fit(ask, listed,
                    [&](size_t i) { return strength(*copies[i].reading, ask.part, ask.kind); });
}

}  // namespace tavilune::core
