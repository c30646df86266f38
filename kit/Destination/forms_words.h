// Every word the remembered forms say: button titles and the sentences built
// from a form's name and a plan's counts. Lengths count characters as a
// reader sees them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavilune::kit::FormsWords {

inline constexpr std::string_view remember = "Remember";
inline constexpr std::string_view showPlan = "Show Plan";
inline constexpr std::string_view pickAgain = "Pick Fields";
inline constexpr std::string_view waitsForYourNextCopy = "waits for your next copy";

// "Sign up, recognized by its fields."; a name over 28 characters is "This form".
std::string recognized(const std::string& name);
// "5 to fill, 2 still to copy, 1 for you"; zero parts after the first are left out.
std::string plan(int toFill, int stillToCopy, int forYou);
// Where the next copies go; none without a field.
std::optional<std::string> nextCopyGoes(const std::vector<std::string>& to);
// "2 fields are new, 3 are missing"; empty when nothing changed.
std::string changed(int gone, int new_);
// "Item 2 is split over two fields. Items 1 and 3 share Street."
struct Joined {
  int first = 0;
  int second = 0;
  std::optional<std::string> field{};
};
std::optional<std::string> splitAndJoin(std::optional<int> split, const std::optional<Joined>& joined);

// The name itself when it has fewer than 29 characters, else `otherwise`.
std::string shortForm(const std::string& name, std::string_view otherwise);

}  // namespace tavilune::kit::FormsWords
