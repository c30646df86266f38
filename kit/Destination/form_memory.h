// The rules of remembered forms as pure functions: a finished fill becomes a
// record, a window's fields are recognised as a remembered form (the same or
// a changed one), a recognised form is planned over the waiting copies, and
// what a form holds is worded for the settings.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "kit/Destination/fit_kind.h"
#include "kit/Destination/form_field.h"
#include "kit/Destination/form_pairing.h"
#include "kit/Destination/remembered_form_record.h"

namespace tavilune::kit {

// A waiting copy as the rules see it: its kinds, never its text.
struct FormValue {
  std::string id{};
  std::vector<FitKind> kinds{};  // likeliest first; empty for a copy that is not text
  bool isText = true;            // neither a file nor a picture

  friend bool operator==(const FormValue&, const FormValue&) = default;
};

struct FormRecognition {
  // Every remembered field is there and the page holds nothing unknown.
  struct Same {
    RememberedFormRecord record{};
    std::vector<std::string> fieldIDs{};  // the window field of each record field, in its order
    friend bool operator==(const Same&, const Same&) = default;
  };
  // Enough remembered fields are there, but not all, or the page has new ones.
  struct Changed {
    RememberedFormRecord record{};
    int gone = 0;
    int new_ = 0;
    friend bool operator==(const Changed&, const Changed&) = default;
  };
  struct None {
    friend bool operator==(const None&, const None&) = default;
  };

  std::variant<None, Same, Changed> value{};
  friend bool operator==(const FormRecognition&, const FormRecognition&) = default;
};

struct RememberedPlan {
  std::vector<FormPairing> pairings{};  // in the record's field order
  std::vector<std::string> missing{};   // fillable fields no copy waits for
  std::map<std::string, FitKind> missingKinds{};

  friend bool operator==(const RememberedPlan&, const RememberedPlan&) = default;
};

struct FormMemory {
  // The ids of the work proposals the bar shows, shared by the remembered
  // forms and Paste What Fits so that the proposal rules and the record of
  // first proposals know them by one name each.
  struct ProposalKind {
    // A form recognised as one remembered before.
    static constexpr std::string_view recognized = "form";
    // A remembered form whose fields changed.
    static constexpr std::string_view changed = "formChanged";
    // Whether to remember a form just filled.
    static constexpr std::string_view remember = "rememberForm";
    // A rewritten value Paste What Fits proposes.
    static constexpr std::string_view fit = "fit";
  };

  // Fewer kind-bearing fields are not worth remembering, and fewer found
  // fields do not make a changed form.
  static constexpr int fewestFields = 2;

  // One row of a finished fill: the field and what the fill gave it.
  struct Row {
    FormField field{};
    std::optional<FitKind> kind{};
    std::optional<FitShape> shape{};
  };

  // Whether two fingerprints name the same field; the path never counts.
  static bool isSame(const DestinationFieldFingerprint& a, const DestinationFieldFingerprint& b);

  // For each fingerprint, the first window field not yet in `used` that is
  // the same field; a match joins `used`.
  static std::vector<std::optional<std::string>> match(const std::vector<DestinationFieldFingerprint>& remembered,
                                                       const std::vector<FormField>& in,
                                                       std::set<std::string>& used);

  // None when fewer than two fields took a kind or such a field has nothing
  // to find it by. Without `name` the form is "Form in " and the application.
  static std::optional<RememberedFormRecord> record(const std::string& appName, const std::string& bundleID,
                                                    const std::vector<Row>& rows,
                                                    const std::vector<FormField>& all,
                                                    const std::optional<std::string>& name,
                                                    RememberedFormRecord::Time now);

  static FormRecognition recognize(const std::vector<FormField>& fields, const std::string& bundleID,
                                   const std::vector<RememberedFormRecord>& among);

  // Waiting copies placed by kind; copies that `arrived` after recognition
  // also fill, in order, what no kind claimed.
  static RememberedPlan plan(const RememberedFormRecord& record, const std::vector<std::string>& fieldIDs,
                             const std::vector<FormValue>& values, const std::set<std::string>& arrived);

  // "2 fields: Email (e-mail), Zip (postal code, digits only). 1 more is yours to fill."
  static std::string holds(const RememberedFormRecord& record);

  // Three fifths of `fields`, rounded up, and never fewer than two.
  static int needed(int fields);
};

}  // namespace tavilune::kit
