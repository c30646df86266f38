/*
 * Keeps a filled form as fingerprints of its fields with the kind of value they took, finds that
 * form again in a later window, and shares out copied values among its fields. A record is built
 * from the filled rows and the page's other fields; recognition compares a window with the records
 * of the same application. A full match returns the window's field ids in the order of the
 * record's fields, and planning relies on that order to pair ids with kinds. During matching a set
 * of used ids lets a window field answer to one fingerprint at most.
 */
#include "kit/Destination/form_memory.h"

#include <algorithm>
#include <cctype>

#include "core/item/random_id.h"
#include "kit/Destination/canonical_text.h"
#include "kit/Destination/reading_order.h"

namespace tavilune::kit {

namespace {

// Two missing texts are equal; a missing text and a present one are not, even when the present one
// is empty.
bool sameMemoryText(const std::optional<std::string>& a, const std::optional<std::string>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || canonicallyEqual(*a, *b);
}

std::string upperCased(std::string text) {
  // The character functions are undefined for negative values, so a byte goes through unsigned
  // char first.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string lowerCased(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Without any of these three, isSame can never be true, so such a field could not be found again.
bool hasSomethingToFindBy(const DestinationFieldFingerprint& fingerprint) {
  return fingerprint.identifier() || fingerprint.label() || fingerprint.placeholder();
}

// The greedy matching, over any list of fingerprints without copying them.
template <typename FingerprintAt>
std::vector<std::optional<std::string>> matchEach(std::size_t count, FingerprintAt fingerprintAt,
                                                  const std::vector<FormField>& in, std::set<std::string>& used) {
  // There is one entry per fingerprint, empty when no field matched, so positions in the result
  // agree with positions in the remembered list.
  std::vector<std::optional<std::string>> out;
  out.reserve(count);
  for (std::size_t at = 0; at < count; ++at) {
    const DestinationFieldFingerprint& fingerprint = fingerprintAt(at);
    std::optional<std::string>& matched = out.emplace_back();
    for (const FormField& field : in) {
      // The cheap comparison first: most fields are another field.
      if (!FormMemory::isSame(fingerprint, field.fingerprint) || used.contains(field.id)) continue;
      // The first free field wins and is then taken. Two fields with equal fingerprints therefore
      // go to two equal remembered ones in list order, and the order of the input matters.
      used.insert(field.id);
      matched = field.id;
      break;
    }
  }
  return out;
}


// A value qualifies by its likeliest kind first, then by any of its kinds.
bool qualifies(const FormValue& value, FitKind kind, bool likeliestOnly) {
  // A value with no kinds fits nowhere; this also guards front() below, which needs an element.
  if (value.kinds.empty()) return false;
  if (likeliestOnly) return value.kinds.front() == kind;
  return std::find(value.kinds.begin(), value.kinds.end(), kind) != value.kinds.end();
}

}  // namespace

// The role must agree in any case. When both sides have an identifier it decides alone, and a
// changed label or subrole is ignored. When one side lacks it, the name and the subrole decide.
bool FormMemory::isSame(const DestinationFieldFingerprint& a, const DestinationFieldFingerprint& b) {
  if (!sameMemoryText(a.role(), b.role())) return false;
  if (a.identifier() && b.identifier()) return canonicallyEqual(*a.identifier(), *b.identifier());
  // The label, else the placeholder; read in place, as this runs for every pair of fields.
  const auto& nameA = a.label() ? a.label() : a.placeholder();
  // A label on one side may equal a placeholder on the other. Two fields without any name are not
  // the same.
  const auto& nameB = b.label() ? b.label() : b.placeholder();
  if (!nameA || !nameB || !canonicallyEqual(*nameA, *nameB)) return false;
  return sameMemoryText(a.subrole(), b.subrole());
}

std::vector<std::optional<std::string>> FormMemory::match(const std::vector<DestinationFieldFingerprint>& remembered,
                                                          const std::vector<FormField>& in,
                                                          std::set<std::string>& used) {
  return matchEach(remembered.size(), [&](std::size_t at) -> const auto& { return remembered[at]; }, in, used);
}

// Gives no record when too few rows have a kind, or when a row with a kind could not be found
// again. Rows without a kind are still stored and count when the form is recognized.
std::optional<RememberedFormRecord> FormMemory::record(const std::string& appName, const std::string& bundleID,
                                                       const std::vector<Row>& rows,
                                                       const std::vector<FormField>& all,
                                                       const std::optional<std::string>& name,
                                                       RememberedFormRecord::Time now) {
  std::vector<RememberedFormRecord::Field> fields;
  fields.reserve(rows.size());
  int withKind = 0;
  for (const Row& row : rows) {
    // A password field or a control never keeps a kind.
    const bool text = row.field.nature == FormField::Nature::Text;
    const auto kind = text ? row.kind : std::nullopt;
    if (kind) {
      // One such field refuses the whole form: it would stay unmatched in every later window, so
      // the form could never be recognized as unchanged.
      if (!hasSomethingToFindBy(row.field.fingerprint)) return std::nullopt;
      ++withKind;
    }
    fields.emplace_back(row.field.fingerprint, row.field.nature, kind, row.shape);
  }
  if (withKind < fewestFields) return std::nullopt;
  std::vector<DestinationFieldFingerprint> others;
  for (const FormField& field : all) {
    if (!field.isInPage) continue;
    // Rows and fields are told apart by id, since two fields may share a fingerprint. The page's
    // remaining fields are kept so that recognition does not take them for new ones.
    const bool isRow = std::any_of(rows.begin(), rows.end(), [&](const Row& r) { return r.field.id == field.id; });
    if (!isRow) others.push_back(field.fingerprint);
  }
  return RememberedFormRecord(upperCased(core::random_uuid_v4()), name.value_or("Form in " + appName), appName,
                              bundleID, now, std::move(fields), std::move(others));
}

// Three fifths of the fields, rounded up by adding 4 before the division: 5 fields give 19 / 5 = 3
// and 6 give 22 / 5 = 4. The result never falls below fewestFields.
int FormMemory::needed(int fields) { return std::max(fewestFields, (3 * fields + 4) / 5); }

FormRecognition FormMemory::recognize(const std::vector<FormField>& fields, const std::string& bundleID,
                                      const std::vector<RememberedFormRecord>& among) {
  // These point into the caller's list, which must not change during the call; the answer holds
  // copies.
  std::vector<const RememberedFormRecord*> newestFirst;
  for (const RememberedFormRecord& record : among) {
    if (record.bundleID == bundleID) newestFirst.push_back(&record);
  }
  // A window of an application with no form remembered costs nothing more,
  // however many fields it has.
  if (newestFirst.empty()) return {};
  // Records of the same time keep the order they were given in.
  std::stable_sort(newestFirst.begin(), newestFirst.end(),
                   [](const auto* a, const auto* b) { return a->remembered > b->remembered; });

  std::vector<FormField> page;
  for (const FormField& field : fields) {
    if (field.isInPage) page.push_back(field);
  }
  // Matching takes the first free field, so the page is put in reading order to settle which of
  // several equal fields goes first.
  page = ReadingOrder::sorted(page, false, [](const FormField& f) { return f.frame; });

  FormRecognition answer;
  int best = 0;
  // A full match ends the search at once. A partial one does not, because an older record may
  // still match in full.
  for (const RememberedFormRecord* record : newestFirst) {
    std::set<std::string> used;
    const auto matched = matchEach(
        record->fields.size(), [&](std::size_t at) -> const auto& { return record->fields[at].fingerprint; }, page,
        used);
    // The result is not needed, only the ids it adds to the used set. It runs after the record's
    // own fields, so those have first choice.
    match(record->others, page, used);
    const int m = static_cast<int>(record->fields.size());
    const int found = static_cast<int>(std::count_if(matched.begin(), matched.end(),
                                                     [](const auto& id) { return id.has_value(); }));
    // Fields on the page that nothing remembered has claimed. A remembered other field that has
    // gone is not counted anywhere.
    const int fresh = static_cast<int>(std::count_if(page.begin(), page.end(),
                                                     [&](const FormField& f) { return !used.contains(f.id); }));
    // Without m >= 1, a record with no fields would match an empty page in full.
    if (m >= 1 && found == m && fresh == 0) {
      FormRecognition::Same same{.record = *record};
      for (const auto& id : matched) same.fieldIDs.push_back(*id);
      return {std::move(same)};
    }
    // The comparison is strict, so at an equal count the newer record stays. A form with all its
    // fields found but new ones on the page also ends here, with none gone.
    if (found >= needed(m) && found > best) {
      answer = {FormRecognition::Changed{.record = *record, .gone = m - found, .new_ = fresh}};
      best = found;
    }
  }
  return answer;
}

RememberedPlan FormMemory::plan(const RememberedFormRecord& record, const std::vector<std::string>& fieldIDs,
                                const std::vector<FormValue>& values, const std::set<std::string>& arrived) {
  // Ids and record fields are paired by position, so lists of different lengths give an empty
  // plan.
  if (fieldIDs.size() != record.fields.size()) return {};
  // The two pointers refer to the caller's record and ids; the pairing stays empty until a value
  // is chosen.
  struct Fillable {
    const RememberedFormRecord::Field* field;
    const std::string* windowID;
    std::optional<FormPairing> pairing{};
  };
  std::vector<Fillable> fillable;
  for (std::size_t at = 0; at < record.fields.size(); ++at) {
    const auto& field = record.fields[at];
    // A field left out here appears neither among the pairings nor among the missing.
    if (field.kind && field.takesText()) fillable.push_back({&field, &fieldIDs[at]});
  }
  std::vector<bool> used(values.size(), false);
  // All fields try the likeliest kinds before any field settles for a lesser one. Say the fields
  // want B, then A, and the values have kinds {A, B} and {B}. The first pass gives the second
  // value to B and the first to A; matching any kind at once would have spent the first value on
  // B.
  for (const bool likeliestOnly : {true, false}) {
    for (Fillable& f : fillable) {
      if (f.pairing) continue;
      for (std::size_t v = 0; v < values.size(); ++v) {
        if (used[v] || !values[v].isText || !qualifies(values[v], *f.field->kind, likeliestOnly)) continue;
        used[v] = true;
        // The pairing is named after the field, or after the kind when the field has no name.
        const std::string name = f.field->fingerprint.name().value_or(std::string(title(*f.field->kind)));
        f.pairing = FormPairing{.fieldID = *f.windowID, .copyID = values[v].id, .how = FormPairing::Label{name}};
        break;
      }
    }
  }
  // Fields still unpaired share this position, which only moves forward. The values it passes are
  // used, not text or not newly arrived, and stay unsuitable for later fields.
  std::size_t nextArrival = 0;
  RememberedPlan out;
  for (Fillable& f : fillable) {
    if (!f.pairing) {
      while (nextArrival < values.size() &&
             (used[nextArrival] || !values[nextArrival].isText || !arrived.contains(values[nextArrival].id))) {
        ++nextArrival;
      }
      if (nextArrival < values.size()) {
        used[nextArrival] = true;
        f.pairing = FormPairing{.fieldID = *f.windowID, .copyID = values[nextArrival].id, .how = FormPairing::Order{}};
      } else {
        // No arrival is left, so the field is reported with the kind it waits for and gets no
        // pairing.
        out.missing.push_back(*f.windowID);
        out.missingKinds[*f.windowID] = *f.field->kind;
        continue;
      }
    }
    // The pairings come out in the record's order, whichever pass made them.
    out.pairings.push_back(std::move(*f.pairing));
  }
  return out;
}

// Puts a record into a sentence: with two filled fields out of three it reads "2 fields: ", the
// list, a full stop, and then " 1 more is yours to fill."
std::string FormMemory::holds(const RememberedFormRecord& record) {
  const std::vector<RememberedFormRecord::Field> filled = record.filled();
  std::string list;
  for (const auto& field : filled) {
    if (!list.empty()) list += ", ";
    list += field.fingerprint.name().value_or("a field without a name");
    // The kind is read without a check, so filled() must return just fields that have one.
    list += " (" + lowerCased(title(*field.kind));
    if (field.shape) list += ", " + std::string(inASentence(*field.shape));
    list += ")";
  }
  const std::size_t count = filled.size();
  std::string out = (count == 1 ? std::string("1 field") : std::to_string(count) + " fields") + ": " + list + ".";
  // Counts the fields remembered without being filled; at zero nothing is added to the sentence.
  const std::size_t more = record.fields.size() - count;
  if (more == 1) out += " 1 more is yours to fill.";
  if (more > 1) out += " " + std::to_string(more) + " more are yours to fill.";
  return out;
}

}  // namespace tavilune::kit
