/*
 * Turns the answers about each file of a copy into a verdict, and the item types read back after a
 * write into a judgement of what became of it. The verdict function starts from before, so a gone
 * file outranks a protected one. The readBack for several views runs the single-view one on each
 * and merges the results. Nothing here keeps state, so the functions can be called in any order.
 */
#include "kit/Paste/file_hand_over.h"

#include <algorithm>

#include "core/item/representation.h"

namespace tavilune::kit::FileHandOver {

namespace {

bool carries(const std::vector<std::string>& types, std::string_view type) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

int countOf(const std::vector<FileReach>& answers, FileReach kind) {
  return static_cast<int>(std::count(answers.begin(), answers.end(), kind));
}
}  // namespace

bool isNameType(std::string_view type) {
  return std::find(nameTypes.begin(), nameTypes.end(), type) != nameTypes.end();
}

Verdict before(const std::vector<FileReach>& answers) {
  const int gone = countOf(answers, FileReach::gone);
  if (gone > 0) return verdicts::Gone{gone, static_cast<int>(answers.size())};
  return verdicts::Deliver{};
}

Verdict verdict(const std::vector<FileReach>& answers, bool leftAsItIs) {
  auto first = before(answers);
  // leftAsItIs skips only the protected check; a Gone verdict is returned either way.
  if (!std::holds_alternative<verdicts::Deliver>(first) || leftAsItIs) return first;
  const int protectedCount = countOf(answers, FileReach::protected_);
  if (protectedCount > 0) return verdicts::Protected{protectedCount, static_cast<int>(answers.size())};
  return verdicts::Deliver{};
}

ReadBack readBack(int files, const std::vector<std::vector<std::string>>& found,
                  std::string_view mark) {
  // With no files there is nothing to lose, so this comes before the mark check and answers landed
  // even for unmarked items.
  if (files <= 0) return ReadBack::landed;
  const bool marked = std::any_of(found.begin(), found.end(),
                                  [&](const auto& types) { return carries(types, mark); });
  // One marked item is enough. This is tested before the file addresses, so that another writer's
  // files are not taken for ours.
  if (!marked) return ReadBack::someoneElses;
  // Also keeps the index in the loop below within found.
  if (found.size() < static_cast<std::size_t>(files)) return ReadBack::fileTakenOff;
  // Only the first items, one per file, need an address; further items are not looked at.
  for (int i = 0; i < files; ++i) {
    if (!carries(found[static_cast<std::size_t>(i)], core::kFileUrl)) return ReadBack::fileTakenOff;
  }
  return ReadBack::landed;
}

ReadBack readBack(int files, const std::vector<std::vector<std::vector<std::string>>>& views,
                  std::string_view mark) {
  bool takenOff = false;
  for (const auto& view : views) {
    const auto judged = readBack(files, view, mark);
    // Ends the loop at once, overriding a file taken off in an earlier view. With no views at all
    // the answer is landed.
    if (judged == ReadBack::someoneElses) return judged;
    takenOff = takenOff || judged == ReadBack::fileTakenOff;
  }
  return takenOff ? ReadBack::fileTakenOff : ReadBack::landed;
}

bool goesBesideTheFile(std::string_view type, bool filesOnly) {
  return type != core::kFileUrl && !filesOnly;
}

}  // namespace tavilune::kit::FileHandOver
