// The pasteboard form of each kind of copy, as other applications write it:
// markers of the published convention for concealed and transient data, RTF
// beside the plain text, the page address with its title, file addresses, a
// PNG picture.
#include "app/Scenario/scenario_copies.h"

#include "core/item/representation.h"
#include "kit/Paste/file_url.h"
#include "platform/sim/picture_data.h"

namespace tavilune::app::scenario {
namespace {

using platform::sim::OfferedItem;

// Wraps the text in a minimal RTF group. For example, a{b becomes {\rtf1\ansi a\{b}, and a line
// break becomes \par.
std::string rtf(const std::string& text) {
  std::string body;
  for (char c : text) {
    // Backslashes and braces are RTF's own syntax, so each gets a backslash before it to stand for
    // itself.
    if (c == '\\' || c == '{' || c == '}') body += '\\';
    if (c == '\n') {
      body += "\\par\n";
      continue;
    }
    body += c;
  }
  return "{\\rtf1\\ansi " + body + "}";
}

// The first entry's data comes only when asked for.
void makeLazy(OfferedItem& item, const Copy& copy) {
  // A copy that is neither slow nor unanswering keeps its bytes in place, and front() below needs
  // at least one entry.
  if (item.entries.empty() || (!copy.slowly && !copy.neverAnswering)) return;
  OfferedItem::Entry& first = item.entries.front();
  // The provider must be built while the entry still has its bytes, since it takes them over; only
  // then are they cleared. A copy that never answers gives nullopt.
  first.provider = platform::sim::Provider{
      .takes = copy.slowly ? std::chrono::duration_cast<platform::Nanoseconds>(*copy.slowly)
                           : platform::Nanoseconds{0},
      .gives = copy.neverAnswering ? std::nullopt : std::optional(first.bytes)};
  first.bytes = nullptr;
}

}  // namespace

std::vector<std::string> copiedPaths(const Copy& copy) {
  std::vector<std::string> paths;
  if (copy.kind != Copy::Kind::files) return paths;
  std::size_t at = 0;
  // Splits at line breaks: "/a\n/b" has size 5, so the first turn takes 0 to 2 and the second 3 to
  // 5, then 6 ends the loop. An empty text gives one empty path.
  while (at <= copy.text.size()) {
    // The last path has no line break after it; min turns npos into the end of the text.
    const std::size_t end = std::min(copy.text.find('\n', at), copy.text.size());
    paths.push_back(copy.text.substr(at, end - at));
    at = end + 1;
  }
  return paths;
}

std::vector<OfferedItem> offeredItems(const Copy& copy) {
  using Kind = Copy::Kind;
  const std::string plain(core::kUtf8PlainText);
  std::vector<OfferedItem> items(1);
  OfferedItem& item = items.front();
  switch (copy.kind) {
    case Kind::plain:
      item.with(plain, copy.text);
      break;
    case Kind::concealed:
      item.with(plain, copy.text).with("org.nspasteboard.ConcealedType", "");
      break;
    case Kind::transient:
      item.with(plain, copy.text).with("org.nspasteboard.TransientType", "");
      break;
    case Kind::rich:
      item.with("public.rtf", rtf(copy.text)).with(plain, copy.text);
      break;
    case Kind::link:
      item.with("public.url", copy.text).with(plain, copy.text);
      if (copy.title) item.with("public.url-name", *copy.title);
      break;
    case Kind::files:
      // This destroys the element that item refers to, so item must not be used in this case; each
      // path gets a new item.
      items.clear();
      for (const std::string& path : copiedPaths(copy)) {
        items.push_back(OfferedItem().with("public.file-url", kit::FileURL::address(path)));
      }
      break;
    case Kind::image: {
      const auto png =
          platform::sim::pictureData(copy.width, copy.height, platform::sim::PictureFormat::Png);
      item.with("public.png", std::make_shared<const std::vector<uint8_t>>(png));
      break;
    }
  }
  // Done after the switch so that each file of a files copy is delayed, not just the first.
  for (OfferedItem& each : items) makeLazy(each, copy);
  return items;
}

}  // namespace tavilune::app::scenario
