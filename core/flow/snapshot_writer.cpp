// The snapshot writer runs twice over the Flow with one piece of code: once to
// measure the text, once to fill a buffer reserved at exactly that size.
#include "core/flow/snapshot_writer.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string_view>

#include "base/check.h"
#include "core/flow/base64.h"
#include "core/item/text_decoding.h"

namespace tavilune::core {
namespace {

struct Measure {
  std::size_t size = 0;
  void put(std::string_view text) { size += text.size(); }
  void put(char) { ++size; }
  void put_base64(std::span<const std::uint8_t> bytes) {
    size += base64::encoded_size(bytes.size());
  }
};

// Appends into a buffer (a string or a byte vector) whose room was reserved
// once from the measure.
template <class Buffer>
struct Fill {
  Buffer& out;
  void put(std::string_view text) {
    const auto* first = reinterpret_cast<const typename Buffer::value_type*>(text.data());
    out.insert(out.end(), first, first + text.size());
  }
  void put(char c) { out.push_back(static_cast<typename Buffer::value_type>(c)); }
  // Encoded a block at a time through a small buffer, so the large text is
  // written once and never zero-filled first.
  void put_base64(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t kBlock = 3 * 1024;
    char encoded[base64::encoded_size(kBlock)];
    while (!bytes.empty()) {
      const auto block = bytes.first(std::min(kBlock, bytes.size()));
      base64::encode_into(block, encoded);
      put(std::string_view(encoded, base64::encoded_size(block.size())));
      bytes = bytes.subspan(block.size());
    }
  }
};

template <class Out>
class Writer {
 public:
  explicit Writer(Out& out) : out_(out) {}

  void flow(const FlowState& state) {
    const FlowList& list = state.list;
    out_.put("{\"version\":1,\"items\":[");
    for (std::size_t i = 0; i < list.sequence.size(); ++i) {
      if (i > 0) out_.put(',');
      item(list.sequence[i].copy);
    }
    out_.put("],\"consumed\":");
    flags(list.sequence, &PlacedCopy::behind);
    out_.put(",\"skipped\":");
    flags(list.sequence, &PlacedCopy::skipped);
    out_.put(",\"cursor\":");
    number(list.sequence.cursor());
    out_.put(",\"locked\":");
    boolean(state.locked);
    out_.put(",\"enabled\":");
    boolean(state.enabled);
    if (list.pasted_gone != 0) {
      out_.put(",\"pasted_gone\":");
      number(list.pasted_gone);
    }
    if (list.plain_text) out_.put(",\"plain_text\":true");
    if (list.join_lines) out_.put(",\"join_lines\":true");
    out_.put('}');
  }

 private:
  void item(const ClipboardEntry& entry) {
    out_.put("{\"id\":");
    text(entry.id);
    out_.put(",\"created_at\":");
    number(entry.created_at);
    out_.put(",\"estimated_size\":");
    number(entry.estimated_size);
    out_.put(",\"representations\":[");
    for (std::size_t i = 0; i < entry.representations.size(); ++i) {
      const Representation& representation = entry.representations[i];
      out_.put(i > 0 ? ",{\"type_identifier\":" : "{\"type_identifier\":");
      text(representation.type_identifier);
      out_.put(",\"bytes\":\"");
      out_.put_base64(representation.data());
      out_.put("\"}");
    }
    out_.put(']');
    if (entry.source) source(*entry.source);
    if (entry.record) record(*entry.record);
    out_.put('}');
  }

  void source(const Source& source) {
    out_.put(",\"source\":{\"app\":");
    text(source.app);
    out_.put(",\"name\":");
    text(source.name);
    if (source.page) {
      out_.put(",\"page\":");
      text(*source.page);
    }
    out_.put('}');
  }

  void record(const RecordData& record) {
    out_.put(",\"record\":{\"table\":");
    text(record.table);
    out_.put(",\"row\":");
    number(record.row);
    out_.put(",\"of\":");
    number(record.of);
    if (!record.names.empty()) {
      out_.put(",\"names\":");
      texts(record.names);
    }
    out_.put(",\"fields\":");
    texts(record.fields);
    if (record.next != 0) {
      out_.put(",\"next\":");
      number(record.next);
    }
    if (record.to_redo) out_.put(",\"to_redo\":true");
    out_.put('}');
  }

  // One flag per copy, as the file keeps them.
  void flags(const FlowSequence& sequence, bool (PlacedCopy::*flag)() const) {
    out_.put('[');
    for (std::size_t i = 0; i < sequence.size(); ++i) {
      if (i > 0) out_.put(',');
      boolean((sequence[i].*flag)());
    }
    out_.put(']');
  }

  void texts(const std::vector<std::string>& values) {
    out_.put('[');
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i > 0) out_.put(',');
      text(values[i]);
    }
    out_.put(']');
  }

  void boolean(bool value) { out_.put(value ? std::string_view("true") : "false"); }

  void number(std::uint64_t value) {
    char digits[20];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out_.put(std::string_view(digits, static_cast<std::size_t>(end - digits)));
  }

  // Texts that reach the engine are valid UTF-8; one that is not is written
  // with U+FFFD in place of each bad sequence, so the snapshot always reads back.
  void text(std::string_view value) {
    if (is_valid_utf8(value)) {
      escaped(value);
    } else {
      escaped(lossy_utf8(value));
    }
  }

  void escaped(std::string_view value) {
    static constexpr char kHex[] = "0123456789abcdef";
    out_.put('"');
    std::size_t run = 0;  // start of the characters written as they are
    for (std::size_t i = 0; i < value.size(); ++i) {
      const auto c = static_cast<unsigned char>(value[i]);
      if (c >= 0x20 && c != '"' && c != '\\') continue;
      out_.put(value.substr(run, i - run));
      run = i + 1;
      switch (c) {
        case '"':
          out_.put("\\\"");
          break;
        case '\\':
          out_.put("\\\\");
          break;
        case '\b':
          out_.put("\\b");
          break;
        case '\t':
          out_.put("\\t");
          break;
        case '\n':
          out_.put("\\n");
          break;
        case '\f':
          out_.put("\\f");
          break;
        case '\r':
          out_.put("\\r");
          break;
        default: {
          const char escape[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
          out_.put(std::string_view(escape, sizeof escape));
        }
      }
    }
    out_.put(value.substr(run));
    out_.put('"');
  }

  Out& out_;
};

template <class Buffer>
Buffer write_snapshot(const FlowState& state) {
  try {
    Measure measure;
    Writer<Measure>(measure).flow(state);
    Buffer json;
    json.reserve(measure.size);
    Fill<Buffer> fill{json};
    Writer<Fill<Buffer>>(fill).flow(state);
    TAVILUNE_CHECK(json.size() == measure.size);
    return json;
  } catch (const std::bad_alloc&) {
    return {};
  } catch (const std::length_error&) {
    return {};
  }
}

}  // namespace

std::string export_snapshot_json(const FlowEngine& flow) {
  return write_snapshot<std::string>(flow.state());
}

std::vector<std::uint8_t> export_snapshot_bytes(const FlowEngine& flow) {
  return write_snapshot<std::vector<std::uint8_t>>(flow.state());
}

std::vector<std::uint8_t> export_snapshot_bytes(const FlowState& state) {
  return write_snapshot<std::vector<std::uint8_t>>(state);
}

}  // namespace tavilune::core
