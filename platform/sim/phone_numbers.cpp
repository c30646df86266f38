/*
 * Loads the module on the first query and keeps the outcome, good or bad, since both queries go
 * through `open()` and its once flag: a failed load leaves a reason and no function, and is not
 * tried again.
 */
#include "platform/sim/phone_numbers.h"

#include <variant>

#include "platform/build_module.h"

namespace tavilune::platform::sim {

PhoneNumbers::PhoneNumbers()
    : places_(BuildModule::placesOf("tavilune_phone_numbers.so", TAVILUNE_PHONE_NUMBERS_BUILT)) {}

PhoneNumbers::PhoneNumbers(std::filesystem::path module) : places_{std::move(module)} {}

void PhoneNumbers::open() const {
  std::call_once(opened_, [this] {
    const auto found = BuildModule::entry(places_, kPhoneNumbersEntry);
    if (const auto* why = std::get_if<BuildModule::Missing>(&found)) {
      missing_ = "the phone numbers' module " + why->reason;
      return;
    }
    // Unchecked cast: the module's function must keep exactly the signature of `FirstPhoneNumber`.
    first_ = reinterpret_cast<FirstPhoneNumber>(std::get<void*>(found));
  });
}

std::optional<PhoneNumberFound> PhoneNumbers::first(std::string_view piece, const std::string& region) const {
  open();
  PhoneNumberFound found;
  if (!first_ || !first_(piece, region, &found)) return std::nullopt;
  return found;
}

std::optional<std::string> PhoneNumbers::missing() const {
  open();
  return missing_;
}

}  // namespace tavilune::platform::sim
