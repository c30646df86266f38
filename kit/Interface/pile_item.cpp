// Where a copy came from, its file extension, and the numbers and ids of
// decks and rows.
#include "kit/Interface/pile_item.h"

#include <algorithm>
#include <cctype>

#include "ui/text.h"

namespace tavilune::kit {
namespace {

// The characters an address may hold: anything but white space and controls.
bool parses(std::string_view address) {
  return std::none_of(address.begin(), address.end(), [](char c) {
    // Without the cast, bytes from 0x80 up could be negative where char is signed and would be
    // refused as controls; as it is, UTF-8 text passes. So does an empty string, which hostOf then
    // turns down.
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

bool isSchemeStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool isSchemeChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
}

// The host of "scheme://user@host:port/path" or of "//host/path"; none
// without an authority.
std::optional<std::string_view> hostOf(std::string_view address) {
  // The result is a view into `address`, so it must not outlive that string.
  std::string_view rest = address;
  // A colon ends a scheme only when a letter and scheme characters come before it. In
  // "//host:80/x" the text before the colon starts with a slash, so nothing is cut off.
  if (const auto colon = address.find(':');
      colon != std::string_view::npos && colon > 0 && isSchemeStart(address[0]) &&
      std::all_of(address.begin(), address.begin() + colon, isSchemeChar)) {
    rest = address.substr(colon + 1);
  }
  if (!rest.starts_with("//")) return std::nullopt;
  std::string_view authority = rest.substr(2);
  // The path goes first, since it may hold '@' or ':' of its own, as in "//host/a@b".
  authority = authority.substr(0, authority.find_first_of("/?#"));
  // Taking the last '@' keeps a user part that itself contains one from leaking into the host.
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
    authority = authority.substr(at + 1);
  }
  // Colons inside brackets belong to the address and not to a port: "[::1]:80" gives "[::1]".
  if (authority.starts_with('[')) {
    const auto close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return authority.substr(0, close + 1);
  }
  return authority.substr(0, authority.find(':'));
}

std::string decimal(int64_t n) {
  return std::to_string(n);
}

}  // namespace

std::optional<std::string> PileItem::place() const {
  if (record) return std::nullopt;
  if (site) return site;
  return app;
}

std::optional<std::string> PileItem::sourceLine() const {
  // A record speaks for itself, even when the application and site are set as well.
  if (record) return record->line();
  if (app && site) return "copied in " + *app + ", on " + *site;
  if (app) return "copied in " + *app;
  if (site) return "copied on " + *site;
  return std::nullopt;
}

// Returns a reference into the item, which must outlive it; flowID does the same.
const std::string& PileItem::openedText() const {
  return record && record->summary ? *record->summary : title;
}

const std::string& PileItem::flowID() const { return record ? record->entry : id; }

bool PileItem::canBeCarried() const { return !(record && record->field); }

std::optional<std::string> PileItem::fileExtension(int64_t longest) const {
  if (kind != ItemKind::file) return std::nullopt;
  std::string_view path = title;
  while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
  // Only the last component counts, so the dot in "folder.d/readme" gives no extension.
  if (const auto slash = path.rfind('/'); slash != std::string_view::npos) {
    path = path.substr(slash + 1);
  }
  const auto dot = path.rfind('.');
  // A leading dot names a hidden file, not an extension.
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  std::string extension(path.substr(dot + 1));
  // Counts what a reader sees as characters and not bytes, so an accented letter uses up one of
  // `longest`.
  const auto characters = static_cast<int64_t>(ui::graphemeCount(extension));
  // A name that ends in a dot leaves an empty extension, which counts as none.
  if (extension.empty() || characters > longest) return std::nullopt;
  for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return extension;
}

std::optional<std::string> PileItem::siteOfPage(const std::optional<std::string>& page) {
  if (!page || !parses(*page)) return std::nullopt;
  const auto host = hostOf(*page);
  if (!host || host->empty()) return std::nullopt;
  std::string_view shown = *host;
  // The dot is part of the match: "wwwexample.org" stays whole.
  if (shown.starts_with("www.")) shown.remove_prefix(4);
  return std::string(shown);
}

PileItem PileItem::waitingCopy(std::string id, int64_t number, std::string_view coreKind,
                               std::string_view preview, std::optional<std::string> app,
                               const std::optional<std::string>& page,
                               const platform::DataDetector* detector) {
  // The title depends on the kind, so the kind is settled first. The other overload then fills in
  // the rest, which keeps the site and splitting rules in one place.
  const ItemKind kind = KindDetector::kind(coreKind, preview, detector);
  return waitingCopy(std::move(id), number, coreKind, kind, KindDetector::title(preview, kind),
                     std::move(app), page);
}

PileItem PileItem::waitingCopy(std::string id, int64_t number, std::string_view coreKind,
                               ItemKind kind, std::string title, std::optional<std::string> app,
                               const std::optional<std::string>& page) {
  // Goes by the engine's kind string and not the detected kind, so a "url" entry can be split
  // whatever it is detected as.
  const bool canSplit = coreKind == "text" || coreKind == "richtext" || coreKind == "url";
  return {std::move(id),  number,           kind,  std::move(title),
          std::move(app), siteOfPage(page), false, canSplit};
}

std::string PileDeck::id() const {
  // The id follows the first item, so a deck that loses its first copy gets a new id.
  return "deck:" + (items.empty() ? std::string() : items.front().id);
}

std::string PileDeck::range() const {
  return decimal(first()) + "\u2013" + decimal(last());
}

// The span points into this row, for a single copy at the item itself, and must not be kept longer
// than the row.
std::span<const PileItem> PileRow::items() const {
  if (const auto* copy = item()) return {copy, 1};
  // The variant holds a copy or a deck, so with no copy the deck is there.
  return deck()->items;
}

int64_t PileRow::count() const {
  return static_cast<int64_t>(items().size());
}

int64_t PileRow::first() const {
  const auto all = items();
  // Front and back follow the order of the list; nothing here sorts by number. An empty deck gives
  // 0.
  return all.empty() ? 0 : all.front().number;
}

int64_t PileRow::last() const {
  const auto all = items();
  return all.empty() ? 0 : all.back().number;
}

std::string PileRow::id() const {
  if (const auto* copy = item()) return copy->id;
  return deck()->id();
}

}  // namespace tavilune::kit
