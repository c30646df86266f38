#include "kit/Destination/form_words.h"

#include "ui/text.h"

namespace tavilune::kit::FormWords {

namespace {

constexpr std::size_t kLongestName = 18;
constexpr const char* kAndSave = ", and so is Save.";

}  // namespace

std::string_view reason(core::FillForYou why) {
  switch (why) {
    case core::FillForYou::NotText: return notText;
    case core::FillForYou::Secure: return password;
    case core::FillForYou::NoCopy: return noCopy;
  }
  return noCopy;
}

std::string_view reason(core::FillSentWhy why) {
  switch (why) {
    case core::FillSentWhy::NotReadable: return notReadBack;
    case core::FillSentWhy::Differs: return wroteItDifferently;
  }
  return notReadBack;
}

std::string_view reason(core::FillMissWhy why) {
  switch (why) {
    case core::FillMissWhy::NoFocus: return noCursor;
    case core::FillMissWhy::CursorMoved: return cursorMoved;
    case core::FillMissWhy::PasteNotSent: return pasteNotSent;
    case core::FillMissWhy::CopyBeingRead: return copyBeingRead;
    case core::FillMissWhy::FieldGone: return fieldGone;
    case core::FillMissWhy::CopyGone: return copyGone;
  }
  return noCursor;
}

std::string plan(int toFill, int forYou) {
  std::string text = std::to_string(toFill) + " to fill";
  if (forYou >= 1) text += ", " + std::to_string(forYou) + " for you";
  return text;
}

std::string result(const FormTally& tally) {
  std::string text = std::to_string(tally.filled) + " filled";
  if (tally.notReached > 0) text += ", " + std::to_string(tally.notReached) + " not reached";
  if (tally.forYou > 0) text += ", " + std::to_string(tally.forYou) + " for you";
  return text;
}

std::string yours(const std::vector<std::string>& names, int count) {
  if (count == 0) return "Save is yours.";
  std::vector<std::string> kept;
  for (const std::string& name : names) {
    if (shortName(name)) kept.push_back(name);
  }
  const std::string many = std::to_string(count) + " fields are yours" + kAndSave;
  if (kept.size() == static_cast<std::size_t>(count)) {
    if (count == 1) return kept[0] + " is yours" + kAndSave;
    if (count == 2) return kept[0] + " and " + kept[1] + " are yours" + kAndSave;
    return many;
  }
  if (count == 1) return std::string("1 field is yours") + kAndSave;
  return many;
}

std::optional<std::string> shortName(const std::optional<std::string>& name) {
  // An empty name says no more than none: the generic phrase reads better.
  if (!name || name->empty() || ui::graphemeCount(*name) > kLongestName) return std::nullopt;
  return name;
}

}  // namespace tavilune::kit::FormWords
