// Pairing the waiting copies with the fields of a form by what each field asks
// for and what each copy is, and finding the one copy that fits one field.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/fits/field_ask.h"
#include "core/fits/strength.h"
#include "core/fits/value_kind.h"

namespace tavilune::core {

// A waiting copy, listed in Flow order.
struct FitCopy {
  std::string id{};
  std::string text{};
  bool is_text = false;  // copies that are not text are never paired or chosen
  bool operator==(const FitCopy&) const = default;
};

// A field of the form, listed in form order.
struct FitField {
  std::string id{};
  FieldSign sign{};
  bool takes_text = false;  // false for password fields and fields that take no typed text
  bool operator==(const FitField&) const = default;
};

enum class FitHow { Order, Label, SplitFirst, SplitLast, Joined };

struct FitPair {
  std::string field_id{};
  std::vector<std::string> copy_ids{};  // two for Joined: the street, then the town
  FitHow how = FitHow::Order;
  std::optional<std::string> written{};  // absent: the copy is pasted unchanged
  ValueKind kind = ValueKind::Text;      // the kind asked; for Order the copy's likeliest
  bool operator==(const FitPair&) const = default;
};

namespace fit_answer {
struct Fits {
  std::string copy_id{};
  ValueKind kind = ValueKind::Text;
  std::optional<std::string> written{};
  Shape shape = Shape::AsCopied;
  bool operator==(const Fits&) const = default;
};
struct NothingFits {
  std::optional<ValueKind> asks{};  // absent when the field does not say what it wants
  bool operator==(const NothingFits&) const = default;
};
struct SeveralFit {
  uint32_t count = 0;
  ValueKind kind = ValueKind::Text;
  bool operator==(const SeveralFit&) const = default;
};
struct Secret {
  bool operator==(const Secret&) const = default;
};
}  // namespace fit_answer

using FitAnswer = std::variant<fit_answer::Fits, fit_answer::NothingFits, fit_answer::SeveralFit,
                               fit_answer::Secret>;

// Absent when the fields' signs add nothing to pairing by order, which the
// caller then does itself.
std::optional<std::vector<FitPair>> fits_plan(const std::vector<FitCopy>& copies,
                                              const std::vector<FitField>& fields);

// The one waiting copy the field wants, or why there is none.
FitAnswer what_fits(const std::vector<FitCopy>& copies, const FieldSign& sign);

// A waiting copy with its text read beforehand, so that a caller asking
// again and again reads each text once; both point into the caller's keeping.
struct ReadFitCopy {
  const FitCopy* copy = nullptr;
  const TextReading* reading = nullptr;  // none for a copy that is not text
};

// The same answer, from readings kept by the caller, in Flow order.
FitAnswer what_fits(const std::vector<ReadFitCopy>& copies, const FieldSign& sign);

}  // namespace tavilune::core
