// What is kept of a form Destination Mode filled: which fields it had, what
// each took, and which other fields stood beside them; never a pasted value.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "kit/Destination/destination_field_fingerprint.h"
#include "kit/Destination/fit_kind.h"
#include "kit/Destination/form_field.h"

namespace tavilune::kit {

class RememberedFormRecord {
 public:
  using Time = std::chrono::system_clock::time_point;

  struct Field {
    Field() = default;
    // The nature is kept by its name, so a file's unknown nature still reads.
    Field(DestinationFieldFingerprint fingerprint, FormField::Nature nature,
          std::optional<FitKind> kind = std::nullopt, std::optional<FitShape> shape = std::nullopt);

    DestinationFieldFingerprint fingerprint{};
    std::string nature{};  // "text", "secure", "notText", or what a file held
    std::optional<FitKind> kind{};
    std::optional<FitShape> shape{};

    // Exactly "text", case and all.
    bool takesText() const { return nature == FormField::natureNames.name(FormField::Nature::Text); }

    friend bool operator==(const Field&, const Field&) = default;
  };

  RememberedFormRecord() = default;
  // `remembered` is floored to its whole second: the file keeps no fraction.
  RememberedFormRecord(std::string id, std::string name, std::string appName, std::string bundleID,
                       Time remembered, std::vector<Field> fields,
                       std::vector<DestinationFieldFingerprint> others);

  std::string id{};
  std::string name{};
  std::string appName{};
  std::string bundleID{};
  std::chrono::sys_seconds remembered{};
  std::vector<Field> fields{};
  std::vector<DestinationFieldFingerprint> others{};

  // The fields a plan can fill: text fields that took a kind, in order.
  std::vector<Field> filled() const;

  friend bool operator==(const RememberedFormRecord&, const RememberedFormRecord&) = default;
};

}  // namespace tavilune::kit
