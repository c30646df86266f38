// What the file checks answer for each file of a copy, and the verdicts built
// on those answers: before a hand-over, and on what a write left behind.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavilune::kit {

enum class FileReach { reachable, gone, protected_, unknown };

namespace FileHandOver {

namespace verdicts {
struct Gone {
  int missing = 0;
  int of = 0;
  bool operator==(const Gone&) const = default;
};
struct Protected {
  int count = 0;
  int of = 0;
  bool operator==(const Protected&) const = default;
};
struct Deliver {
  bool operator==(const Deliver&) const = default;
};
}  // namespace verdicts
using Verdict = std::variant<verdicts::Gone, verdicts::Protected, verdicts::Deliver>;

enum class ReadBack { landed, fileTakenOff, someoneElses };

// The plain-text types that can carry a copied file's name.
inline constexpr std::array<std::string_view, 4> nameTypes = {
    "public.utf8-plain-text", "public.utf16-external-plain-text", "public.utf16-plain-text",
    "com.apple.traditional-mac-plain-text"};
bool isNameType(std::string_view type);

// Gone files only.
Verdict before(const std::vector<FileReach>& answers);
// Gone first; then, unless the pasteboard is left untouched, protected ones.
// An unknown answer never refuses.
Verdict verdict(const std::vector<FileReach>& answers, bool leftAsItIs);

// `found`: each item's types as read back, in order.
ReadBack readBack(int files, const std::vector<std::vector<std::string>>& found,
                  std::string_view mark);
// Several readings: someone else's write wins, then a file taken off.
ReadBack readBack(int files, const std::vector<std::vector<std::vector<std::string>>>& views,
                  std::string_view mark);

bool goesBesideTheFile(std::string_view type, bool filesOnly);

}  // namespace FileHandOver
}  // namespace tavilune::kit
