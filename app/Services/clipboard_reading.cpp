/*
 * Turns what the pasteboard offers into the representations of one copy and works out where the
 * copy came from. The types of each item go through plan(), which tells our own write, a
 * confidential copy and a copy to be read apart before any bytes are asked for.
 * captureRepresentations() then reads the chosen types from the pasteboard, while provide() reads
 * such a list through a Pasteboard Manager reference; both leave out types that give no data. The
 * source joins the front application with a page found in the representations already read.
 * Nothing is kept between calls.
 */
#include "app/Services/clipboard_reading.h"

#include <algorithm>
#include <cctype>

#include "base/overloaded.h"
#include "core/item/representation.h"
#include "core/item/text_decoding.h"
#include "kit/Paste/file_url.h"
#include "platform/property_list.h"

namespace tavilune::app::ClipboardReading {

namespace {

bool isWebAddress(std::string_view text) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) return false;
  std::string scheme(text.substr(0, colon));
  // The character goes in as unsigned because std::tolower is undefined for negative values, which
  // a plain char can hold for bytes above 0x7f.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (scheme != "http" && scheme != "https") return false;
  const auto rest = text.substr(colon + 1);
  return rest.size() > 2 && rest.starts_with("//") &&
         std::none_of(rest.begin(), rest.end(),
                      [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

}  // namespace

// With evenIfOwnWrite the marker is erased first, so the planner sees an ordinary copy. An item
// left with no types stays in the list, since the planned reads name items by index and removing
// one would shift the rest. The list is taken by value, so the caller's own stays whole.
core::ingest::CapturePlan plan(std::vector<std::vector<std::string>> items, bool evenIfOwnWrite) {
  if (evenIfOwnWrite) {
    for (auto& types : items) std::erase(types, std::string(ownWriteMarkerType));
  }
  return core::ingest::plan_capture(items);
}

// An empty result has several causes: no item list, our own write, or no type that gave data. A
// caller that must tell our own write apart asks carriesOwnWriteMarker().
Representations captureRepresentations(platform::Pasteboard& pasteboard, bool evenIfOwnWrite) {
  const auto items = pasteboard.itemTypes();
  if (!items) return {};
  const auto itemCount = items->size();
  const auto chosen = plan(*items, evenIfOwnWrite);
  return std::visit(
      base::overloaded{
          [](const core::ingest::capture_plan::OwnWrite&) { return Representations{}; },
          [](const core::ingest::capture_plan::Confidential& marked) {
            // Only the marks: the content of a concealed or transient copy is never read.
            Representations out;
            for (const auto& marker : marked.markers) out.push_back({marker, core::empty_shared_bytes(), {}});
            return out;
          },
          [&](const core::ingest::capture_plan::Read& read) {
            Representations out;
            out.reserve(read.reads.size());
            for (const auto& one : read.reads) {
              // Keeps an index beyond the item list from reaching the pasteboard.
              if (one.item >= itemCount) continue;
              auto bytes = pasteboard.data(one.item, one.type_identifier);
              // Either no answer or a null pointer skips the type, so a representation pushed here
              // has bytes to point to. Bytes that are present but of length zero are kept.
              if (!bytes || !*bytes) continue;
              out.push_back({one.type_identifier, std::move(*bytes), {}});
            }
            return withLegacyFileAddresses(pasteboard, std::move(out));
          }},
      chosen);
}

Representations withLegacyFileAddresses(platform::Pasteboard& pasteboard, Representations read) {
  const bool hasFiles = std::any_of(read.begin(), read.end(), [](const auto& rep) {
    return rep.type_identifier == core::kFileUrl;
  });
  // Adding the older list as well would name the same files twice.
  if (hasFiles) return read;
  const auto list = pasteboard.propertyList("NSFilenamesPboardType");
  const auto paths = list ? list->strings() : std::nullopt;
  for (const auto& path : paths.value_or(std::vector<std::string>{})) {
    const auto address = kit::FileURL::address(path);
    read.push_back(core::Representation::adopt(std::string(core::kFileUrl), {address.begin(), address.end()}));
  }
  return read;
}

// Looks at the types alone and reads no data. The plan is asked for with evenIfOwnWrite false, as
// the marker would otherwise be erased before it could be found.
bool carriesOwnWriteMarker(platform::Pasteboard& pasteboard) {
  const auto items = pasteboard.itemTypes();
  if (!items || items->empty()) return false;
  return std::holds_alternative<core::ingest::capture_plan::OwnWrite>(plan(*items, false));
}

Provided provide(const std::vector<core::ingest::TypeRead>& reads,
                 kit::CarbonPasteboard::Reference* reference) {
  Provided out;
  // Without a reference nothing can be read, and complete stays false even for an empty list of
  // reads.
  if (!reference) return out;
  for (const auto& one : reads) {
    auto bytes = reference->data(one.item, one.type_identifier);
    if (bytes && *bytes) out.reps.push_back({one.type_identifier, std::move(*bytes), {}});
  }
  // One type without data is enough to make this false; the types that did answer are still
  // returned.
  out.complete = out.reps.size() == reads.size();
  return out;
}

std::optional<Front> frontmostApplication(const platform::Workspace& workspace) {
  const auto front = workspace.frontmostApplication();
  // An application without a bundle identifier counts as none, because the identifier is what
  // names a source. A missing display name is no obstacle: the identifier stands in for it.
  if (!front || !front->bundleID || front->bundleID == workspace.ownBundleID()) return std::nullopt;
  return Front{*front->bundleID, front->name.value_or(*front->bundleID)};
}

bool isFromExcludedApplication(const platform::Workspace& workspace,
                               const std::vector<std::string>& excluded) {
  // With nothing excluded the workspace need not be asked. Otherwise the identifier must match
  // exactly, letter case included.
  if (excluded.empty()) return false;
  const auto front = workspace.frontmostApplication();
  if (!front || !front->bundleID) return false;
  return std::find(excluded.begin(), excluded.end(), *front->bundleID) != excluded.end();
}

std::optional<std::string> page(const Representations& reps) {
  std::optional<std::string> fromSource;
  std::optional<std::string> fromArchive;
  for (const auto& rep : reps) {
    if (rep.type_identifier == "org.chromium.source-url" && !fromSource) {
      if (core::is_valid_utf8(rep.text_view())) fromSource = std::string(rep.text_view());
      else fromSource = std::string();
    }
    if (rep.type_identifier == "com.apple.webarchive" && !fromArchive) {
      // Set before decoding, so that an archive that cannot be decoded or lacks the keys still
      // counts as the first one.
      fromArchive = std::string();
      const auto archive = platform::decodePropertyList(rep.data());
      const auto* top = archive ? archive->dictionary() : nullptr;
      if (!top) continue;
      const auto main = top->find("WebMainResource");
      const auto* resource = main == top->end() ? nullptr : main->second.dictionary();
      if (!resource) continue;
      const auto url = resource->find("WebResourceURL");
      if (url != resource->end() && url->second.string()) fromArchive = *url->second.string();
    }
  }
  for (const auto& candidate : {fromSource, fromArchive}) {
    if (!candidate) continue;
    const auto text = kit::FileURL::trimmed(*candidate);
    if (isWebAddress(text)) return std::string(text);
  }
  return std::nullopt;
}

std::optional<core::SourceData> source(const std::optional<Front>& front, const Representations& reps) {
  // A reading without content gets no source, even when the front application is known.
  if (!front || reps.empty()) return std::nullopt;
  return core::SourceData{front->bundleID, front->name, page(reps)};
}

// Our own write is noticed but not read, so the counts are 0 and the timings have "-" for no
// value.
void journalOwnWrite(kit::Journal& journal, int64_t change, bool onMainThread) {
  journal.record("copy.observed", {{"change", change},
                                   {"own", true},
                                   {"reps", 0},
                                   {"bytes", 0},
                                   {"excluded", false},
                                   {"types", ""},
                                   {"page", false},
                                   {"sync", onMainThread},
                                   {"sincePollMs", "-"},
                                   {"readUs", "-"},
                                   {"sinceKeyMs", "-"},
                                   {"lateMs", "-"}});
}

}  // namespace tavilune::app::ClipboardReading
