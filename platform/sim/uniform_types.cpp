// The table of known types. A type may have several parents; conformance is
// followed through all of them.
#include "platform/sim/uniform_types.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace tavilune::platform::sim {
namespace {

// A row has room for two parents and two extensions. Unused slots hold empty strings, so a search
// through them must skip empties or an empty name would match.
struct Known {
  std::string_view type;
  std::array<std::string_view, 2> parents;  // empty entries are unused
  std::array<std::string_view, 2> extensions;
};

// Conformance climbs from row to row by parent name, so a parent needs its own row for the climb
// to go on past it. Parents must never lead back to a type below them, because the climb keeps no
// record of visited types. An extension belongs to the first row that lists it.
constexpr Known kKnown[] = {
    {"public.item", {}, {}},
    {"public.content", {}, {}},
    {"public.data", {"public.item"}, {}},
    {"public.folder", {"public.item"}, {}},
    {"public.image", {"public.data", "public.content"}, {}},
    {"public.png", {"public.image"}, {"png"}},
    {"public.jpeg", {"public.image"}, {"jpg", "jpeg"}},
    {"public.tiff", {"public.image"}, {"tif", "tiff"}},
    {"com.compuserve.gif", {"public.image"}, {"gif"}},
    {"com.microsoft.bmp", {"public.image"}, {"bmp"}},
    {"public.heic", {"public.image"}, {"heic"}},
    {"public.text", {"public.data", "public.content"}, {}},
    {"public.plain-text", {"public.text"}, {"txt", "text"}},
    {"public.utf8-plain-text", {"public.plain-text"}, {}},
    {"public.utf16-plain-text", {"public.plain-text"}, {}},
    {"public.rtf", {"public.text"}, {"rtf"}},
    {"public.html", {"public.text"}, {"html", "htm"}},
    {"public.comma-separated-values-text", {"public.text"}, {"csv"}},
    {"public.json", {"public.text"}, {"json"}},
    {"com.adobe.pdf", {"public.data", "public.content"}, {"pdf"}},
    {"public.zip-archive", {"public.data"}, {"zip"}},
    {"public.url", {"public.data"}, {}},
    {"public.file-url", {"public.url"}, {}},
};

// Compares the name exactly, case included. The result points into the constant table, so it stays
// valid; null means the type is not listed.
const Known* find(std::string_view type) {
  const auto found =
      std::ranges::find_if(kKnown, [&](const Known& known) { return known.type == type; });
  return found == std::end(kKnown) ? nullptr : &*found;
}

char lowered(char c) {
  // Changes ASCII letters only, whatever the locale.
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameLetters(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters from b as a has.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowered(x) == lowered(y); });
}

}  // namespace

bool UniformTypes::conforms(std::string_view type, std::string_view parent) const {
  // A type conforms to itself even when the table doesn't know it; an unknown type conforms to
  // nothing else.
  if (type == parent) return true;
  const Known* known = find(type);
  if (known == nullptr) return false;
  // For "public.png" and "public.item" the climb goes through "public.image" and "public.data" to
  // a match. A row without parents ends its branch with false.
  return std::ranges::any_of(known->parents, [&](std::string_view up) {
    return !up.empty() && conforms(up, parent);
  });
}

std::optional<std::string> UniformTypes::typeForExtension(std::string_view extension,
                                                          std::string_view parent) const {
  // The extension comes without its dot: "PNG" matches, ".png" does not.
  if (extension.empty()) return std::nullopt;
  for (const Known& known : kKnown) {
    const bool named = std::ranges::any_of(known.extensions, [&](std::string_view own) {
      return !own.empty() && sameLetters(own, extension);
    });
    if (named) {
      // The first row with the extension decides. "pdf" under "public.image" gives nothing, and
      // later rows are not tried.
      if (!conforms(known.type, parent)) return std::nullopt;
      return std::string(known.type);
    }
  }
  return std::nullopt;
}

}  // namespace tavilune::platform::sim
