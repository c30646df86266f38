// The snapshot's objects read key by key: required keys, optional keys with
// their defaults, undefined keys skipped, a defined key twice refused.
#include "core/flow/snapshot_reader.h"

#include <algorithm>
#include <array>
#include <new>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/flow/base64.h"
#include "core/flow/snapshot_json_reader.h"

namespace tavilune::core {
namespace {

using Json = SnapshotJsonReader;

// Reads one object of the format. `member` reads the value of the defined key
// at the index it is given; every key whose bit is in `required` must occur.
template <std::size_t N, class Member>
bool read_object(Json& json, const std::array<std::string_view, N>& keys, std::uint32_t required,
                 Member&& member) {
  static_assert(N <= 32);
  if (!json.enter_object()) return false;
  std::uint32_t seen = 0;
  std::string key;
  for (;;) {
    switch (json.next_member(key)) {
      case Json::Next::Fail:
        return false;
      case Json::Next::End:
        return (seen & required) == required;
      case Json::Next::Item:
        break;
    }
    const auto found = std::find(keys.begin(), keys.end(), key);
    if (found == keys.end()) {
      if (!json.skip_value()) return false;
      continue;
    }
    const auto index = static_cast<std::size_t>(found - keys.begin());
    if (seen & (1u << index)) return false;
    seen |= 1u << index;
    if (!member(index)) return false;
  }
}

template <class Element>
bool read_array(Json& json, Element&& element) {
  if (!json.enter_array()) return false;
  for (;;) {
    switch (json.next_element()) {
      case Json::Next::Fail:
        return false;
      case Json::Next::End:
        return true;
      case Json::Next::Item:
        if (!element()) return false;
        break;
    }
  }
}

constexpr std::uint32_t bits(std::initializer_list<int> indices) {
  std::uint32_t mask = 0;
  for (int index : indices) mask |= 1u << index;
  return mask;
}

bool read_u32(Json& json, std::uint32_t& out) {
  std::uint64_t value;
  if (!json.read_u64(value) || value > UINT32_MAX) return false;
  out = static_cast<std::uint32_t>(value);
  return true;
}

bool read_flags(Json& json, std::vector<bool>& out) {
  return read_array(json, [&] {
    bool flag;
    if (!json.read_bool(flag)) return false;
    out.push_back(flag);
    return true;
  });
}

bool read_strings(Json& json, std::vector<std::string>& out) {
  return read_array(json, [&] { return json.read_string(out.emplace_back()); });
}

// A Base64 string or an array of byte values.
bool read_bytes(Json& json, std::vector<std::uint8_t>& out) {
  const char ahead = json.peek();
  if (ahead == '[') {
    return read_array(json, [&] {
      std::uint64_t value;
      if (!json.read_u64(value) || value > 255) return false;
      out.push_back(static_cast<std::uint8_t>(value));
      return true;
    });
  }
  if (ahead != '"') return false;
  // Fast road for large data: text that decodes as Base64 holds no escape, so
  // its first quotation mark ends it and it needs no other check.
  if (const auto raw = json.raw_string_ahead()) {
    if (auto bytes = base64::decode(*raw)) {
      json.skip_raw_string(*raw);
      out = std::move(*bytes);
      return true;
    }
  }
  std::string text;
  if (!json.read_string(text)) return false;
  auto bytes = base64::decode(text);
  if (!bytes) return false;
  out = std::move(*bytes);
  return true;
}

bool read_representation(Json& json, Representation& out) {
  enum { kType, kBytes };
  static constexpr std::array<std::string_view, 2> kKeys = {"type_identifier", "bytes"};
  std::vector<std::uint8_t> bytes;
  const bool ok = read_object(json, kKeys, bits({kType, kBytes}), [&](std::size_t key) {
    return key == kType ? json.read_string(out.type_identifier) : read_bytes(json, bytes);
  });
  if (ok) out.bytes = adopt_shared_bytes(std::move(bytes));
  return ok;
}

bool read_source(Json& json, std::optional<Source>& out) {
  if (json.take_null()) return true;
  enum { kApp, kName, kPage };
  static constexpr std::array<std::string_view, 3> kKeys = {"app", "name", "page"};
  Source& source = out.emplace();
  return read_object(json, kKeys, bits({kApp, kName}), [&](std::size_t key) {
    switch (key) {
      case kApp:
        return json.read_string(source.app);
      case kName:
        return json.read_string(source.name);
      default:
        return json.take_null() || json.read_string(source.page.emplace());
    }
  });
}

bool read_record(Json& json, std::optional<RecordData>& out) {
  if (json.take_null()) return true;
  enum { kTable, kRow, kOf, kNames, kFields, kNext, kToRedo };
  static constexpr std::array<std::string_view, 7> kKeys = {"table",  "row",  "of",     "names",
                                                            "fields", "next", "to_redo"};
  RecordData& record = out.emplace();
  return read_object(json, kKeys, bits({kTable, kRow, kOf, kFields}), [&](std::size_t key) {
    switch (key) {
      case kTable:
        return json.read_string(record.table);
      case kRow:
        return read_u32(json, record.row);
      case kOf:
        return read_u32(json, record.of);
      case kNames:
        return read_strings(json, record.names);
      case kFields:
        return read_strings(json, record.fields);
      case kNext:
        return read_u32(json, record.next);
      default:
        return json.read_bool(record.to_redo);
    }
  });
}

bool read_item(Json& json, ClipboardEntry& out) {
  enum { kId, kCreatedAt, kEstimatedSize, kRepresentations, kSource, kRecord };
  static constexpr std::array<std::string_view, 6> kKeys = {
      "id", "created_at", "estimated_size", "representations", "source", "record"};
  return read_object(json, kKeys, bits({kId, kCreatedAt, kEstimatedSize, kRepresentations}),
                     [&](std::size_t key) {
                       switch (key) {
                         case kId:
                           return json.read_string(out.id);
                         case kCreatedAt:
                           return json.read_u64(out.created_at);
                         case kEstimatedSize:
                           return json.read_u64(out.estimated_size);
                         case kRepresentations:
                           return read_array(json, [&] {
                             return read_representation(json, out.representations.emplace_back());
                           });
                         case kSource:
                           return read_source(json, out.source);
                         default:
                           return read_record(json, out.record);
                       }
                     });
}

bool read_flow(Json& json, FlowSnapshot& out) {
  enum {
    kVersion,
    kItems,
    kConsumed,
    kSkipped,
    kCursor,
    kLocked,
    kEnabled,
    kPastedGone,
    kPlainText,
    kJoinLines
  };
  static constexpr std::array<std::string_view, 10> kKeys = {
      "version", "items",   "consumed",    "skipped",    "cursor",
      "locked",  "enabled", "pasted_gone", "plain_text", "join_lines"};
  const auto required = bits({kVersion, kItems, kConsumed, kSkipped, kCursor, kLocked, kEnabled});
  return read_object(json, kKeys, required, [&](std::size_t key) {
    switch (key) {
      case kVersion:
        return read_u32(json, out.version);
      case kItems:
        return read_array(json, [&] { return read_item(json, out.items.emplace_back()); });
      case kConsumed:
        return read_flags(json, out.consumed);
      case kSkipped:
        return read_flags(json, out.skipped);
      case kCursor:
        return json.read_u64(out.cursor);
      case kLocked:
        return json.read_bool(out.locked);
      case kEnabled:
        return json.read_bool(out.enabled);
      case kPastedGone:
        return json.read_u64(out.pasted_gone);
      case kPlainText:
        return json.read_bool(out.plain_text);
      default:
        return json.read_bool(out.join_lines);
    }
  });
}

}  // namespace

std::optional<FlowSnapshot> read_snapshot(std::string_view payload) {
  try {
    Json json(payload);
    FlowSnapshot snapshot;
    if (!read_flow(json, snapshot) || !json.finish()) return std::nullopt;
    return snapshot;
  } catch (const std::bad_alloc&) {
    return std::nullopt;  // a text whose content cannot be held is no snapshot to install
  } catch (const std::length_error&) {
    return std::nullopt;
  }
}

}  // namespace tavilune::core
