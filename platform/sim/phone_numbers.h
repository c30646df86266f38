// Phone numbers in a piece of text, found by a module of their own
// (`tavilune_phone_numbers.so`, beside the executable) that the data detector
// opens on the first piece that could hold one: the matcher and the message
// library its metadata is kept in are mapped only in a process that reads a
// phone number.
#pragma once

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavilune::platform::sim {

// Where a number was found, in bytes of the piece read.
struct PhoneNumberFound {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// The name the module's one entry point is found by.
inline constexpr const char* kPhoneNumbersEntry = "tavilune_first_phone_number";
// The entry point: whether `piece` holds a valid number, numbers without a
// country code taken as `region`'s (two letters), and where the first is.
using FirstPhoneNumber = bool (*)(std::string_view piece, const std::string& region, PhoneNumberFound* found);

// The module, opened on the first reading and kept; safe to share between
// threads.
class PhoneNumbers {
 public:
  // Over the module beside the executable, else where the build made it.
  PhoneNumbers();
  // Over the module at `module`.
  explicit PhoneNumbers(std::filesystem::path module);

  // The first valid number in `piece`; none when it holds none, or when the
  // module cannot be loaded.
  std::optional<PhoneNumberFound> first(std::string_view piece, const std::string& region) const;
  // Why no number can be found, the module tried if no reading did; none
  // when it loads.
  std::optional<std::string> missing() const;

 private:
  void open() const;

  std::vector<std::filesystem::path> places_;
  mutable std::once_flag opened_;
  mutable FirstPhoneNumber first_ = nullptr;    // set once, under `opened_`
  mutable std::optional<std::string> missing_;  // set once, under `opened_`
};

}  // namespace tavilune::platform::sim
