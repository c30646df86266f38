// The journal's ring, its reads and its JSON-lines export. Field texts and the
// clock are produced before the lock; encoding happens after it is released.
#include "kit/Diagnostics/journal.h"

#include <chrono>
#include <limits>

#include <nlohmann/json.hpp>

namespace tavilune::kit {

Journal::Journal(int64_t capacity, Clock clock)
    : capacity_(capacity < 1 ? 1 : capacity), clock_(std::move(clock)), origin_(clock_()) {
  ring_.reserve(static_cast<size_t>(capacity_));
}

Journal::Clock Journal::uptimeClock() {
  return [] {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
  };
}

// The lock is held for a few moves only, so a short spin before sleeping
// spares the key-tap thread a trip through the kernel when threads collide.
std::unique_lock<std::mutex> Journal::lockBriefly() const {
  for (int attempt = 0; attempt < 64; ++attempt) {
    std::unique_lock guard(lock_, std::try_to_lock);
    if (guard.owns_lock()) return guard;
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }
  return std::unique_lock(lock_);
}

template <typename Range>
void Journal::store(std::string_view kind, const Range& fields) {
  Event event;
  event.kind = kind;
  for (const auto& [name, value] : fields) {
    if (value.text()) event.fields.insert_or_assign(std::string(name), *value.text());
  }
  const uint64_t now = clock_();
  Event dropped;
  {
    std::unique_lock guard = lockBriefly();
    event.ms = (now - origin_) / 1'000'000;
    event.seq = nextSeq_++;
    if (ring_.size() < static_cast<size_t>(capacity_)) {
      ring_.push_back(std::move(event));
    } else {
      dropped = std::exchange(ring_[head_], std::move(event));
      head_ = (head_ + 1) % static_cast<size_t>(capacity_);
    }
  }
  // `dropped` is freed here, outside the lock.
}

void Journal::record(std::string_view kind, std::initializer_list<Field> fields) {
  store(kind, fields);
}

void Journal::record(std::string_view kind, const std::vector<Field>& fields) {
  store(kind, fields);
}

std::vector<Journal::Event> Journal::tail(int64_t n) const {
  std::vector<Event> events;
  {
    std::lock_guard guard(lock_);
    events.reserve(ring_.size());
    for (size_t i = head_; i < ring_.size(); ++i) events.push_back(ring_[i]);
    for (size_t i = 0; i < head_; ++i) events.push_back(ring_[i]);
  }
  if (n < 0) n = 0;
  if (static_cast<uint64_t>(n) < events.size()) {
    events.erase(events.begin(), events.end() - n);
  }
  return events;
}

void Journal::clear() {
  std::vector<Event> dropped;
  {
    std::lock_guard guard(lock_);
    dropped.reserve(ring_.capacity());
    dropped.swap(ring_);
    head_ = 0;
  }
}

namespace {

struct EscapedMark {
  std::string escape;
  std::size_t length;  // of its UTF-8 form
};

// A C1 control (U+0080…U+009F), an embedding or override (U+202A…U+202E) or
// an isolate mark (U+2066…U+2069) at the start of the text, as JSON writes it.
std::optional<EscapedMark> reachingMark(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  static constexpr char hex[] = "0123456789abcdef";
  const auto escape = [](unsigned code) {
    return std::string{'\\', 'u', hex[(code >> 12) & 15], hex[(code >> 8) & 15],
                       hex[(code >> 4) & 15], hex[code & 15]};
  };
  if (text.size() >= 2 && byte(0) == 0xC2 && byte(1) >= 0x80 && byte(1) <= 0x9F) {
    return EscapedMark{escape(byte(1)), 2};
  }
  if (text.size() >= 3 && byte(0) == 0xE2) {
    const unsigned code = 0x2000u | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
    const bool continued = (byte(1) & 0xC0) == 0x80 && (byte(2) & 0xC0) == 0x80;
    if (continued && ((code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069))) {
      return EscapedMark{escape(code), 3};
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> Journal::encode(const Event& event) {
  nlohmann::json object = {
      {"fields", event.fields}, {"kind", event.kind}, {"ms", event.ms}, {"seq", event.seq}};
  std::string line;
  try {
    line = object.dump();
  } catch (const nlohmann::json::type_error&) {
    return std::nullopt;  // not UTF-8
  }
  // Every slash lies inside a string, and the format writes it escaped. So are
  // the C1 controls and the bidi marks that reach past their text, which the
  // encoder leaves raw: a journal viewed in a terminal can neither steer it
  // nor turn a field round, and reads back the same.
  std::string escaped;
  escaped.reserve(line.size() + 8);
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '/') escaped += '\\';
    if (const auto mark = reachingMark(std::string_view(line).substr(i))) {
      escaped += mark->escape;
      i += mark->length - 1;
      continue;
    }
    escaped += c;
  }
  return escaped;
}

std::string Journal::exportJSONLines() const {
  std::string text;
  for (const Event& event : tail(std::numeric_limits<int64_t>::max())) {
    auto line = encode(event);
    if (!line) continue;
    if (!text.empty()) text += '\n';
    text += *line;
  }
  return text;
}

std::error_code Journal::write(platform::Files& files, const std::filesystem::path& file) const {
  if (auto error = files.createFolders(file.parent_path(), platform::Files::defaultFolderMode)) {
    return error;
  }
  return files.writeAtomically(file, exportJSONLines() + "\n", platform::Files::defaultFileMode);
}

namespace {

std::optional<uint64_t> wholeNumber(const nlohmann::json& value) {
  if (value.is_number_unsigned()) return value.get<uint64_t>();
  if (value.is_number_float()) {
    const double number = value.get<double>();
    if (number >= 0 && number < 18446744073709551616.0 &&
        number == static_cast<double>(static_cast<uint64_t>(number))) {
      return static_cast<uint64_t>(number);
    }
  }
  return std::nullopt;
}

std::optional<Journal::Event> decodeLine(std::string_view line) {
  const auto object = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
  if (!object.is_object()) return std::nullopt;
  const auto seq = object.find("seq");
  const auto ms = object.find("ms");
  const auto kind = object.find("kind");
  const auto fields = object.find("fields");
  if (seq == object.end() || ms == object.end() || kind == object.end() || fields == object.end()) {
    return std::nullopt;
  }
  Journal::Event event;
  const auto seqNumber = wholeNumber(*seq);
  const auto msNumber = wholeNumber(*ms);
  if (!seqNumber || !msNumber || !kind->is_string() || !fields->is_object()) return std::nullopt;
  event.seq = *seqNumber;
  event.ms = *msNumber;
  event.kind = kind->get<std::string>();
  for (const auto& [name, value] : fields->items()) {
    if (!value.is_string()) return std::nullopt;
    event.fields.emplace(name, value.get<std::string>());
  }
  return event;
}

}  // namespace

std::vector<Journal::Event> Journal::decode(std::string_view jsonLines) {
  std::vector<Event> events;
  size_t start = 0;
  while (start <= jsonLines.size()) {
    size_t end = jsonLines.find('\n', start);
    if (end == std::string_view::npos) end = jsonLines.size();
    const auto piece = jsonLines.substr(start, end - start);
    if (!piece.empty()) {
      if (auto event = decodeLine(piece)) events.push_back(std::move(*event));
    }
    start = end + 1;
  }
  return events;
}

}  // namespace tavilune::kit
