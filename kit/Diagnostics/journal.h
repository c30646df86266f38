// The process-wide event journal: a ring of the most recent events, each with
// its sequence number, milliseconds since creation, kind and text fields.
#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "kit/Diagnostics/decimal_text.h"
#include "platform/files.h"

namespace tavilune::kit {

// One field value as the journal keeps it: its text, or nothing when the
// value is absent (an absent value leaves its field out of the event).
class JournalValue {
 public:
  JournalValue(std::string text) : text_(std::move(text)) {}
  JournalValue(std::string_view text) : text_(std::string(text)) {}
  JournalValue(const char* text) : text_(std::string(text)) {}
  JournalValue(bool flag) : text_(flag ? "true" : "false") {}
  template <std::integral T>
  requires(!std::same_as<T, bool>) JournalValue(T number) : text_(std::to_string(number)) {}
  template <std::floating_point T>
  JournalValue(T number) : text_(decimalText(number)) {}
  // Enumerations that name their cases.
  template <typename T>
  requires requires(const T& value) { std::string_view(value.rawValue()); }
  JournalValue(const T& value) : text_(std::string(std::string_view(value.rawValue()))) {}
  JournalValue(std::nullopt_t) {}
  template <typename T>
  JournalValue(const std::optional<T>& value) {
    if (value) text_ = JournalValue(*value).text_;
  }

  const std::optional<std::string>& text() const { return text_; }

 private:
  std::optional<std::string> text_;
};

class Journal {
 public:
  using Fields = std::map<std::string, std::string>;
  // Nanoseconds on a monotonic clock.
  using Clock = std::function<uint64_t()>;
  using Field = std::pair<std::string_view, JournalValue>;

  struct Event {
    uint64_t seq = 0;
    uint64_t ms = 0;
    std::string kind{};
    Fields fields{};
    friend bool operator==(const Event&, const Event&) = default;
  };

  static constexpr int64_t sharedCapacity = 4000;

  explicit Journal(int64_t capacity = sharedCapacity, Clock clock = uptimeClock());
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  // The system's monotonic clock in nanoseconds.
  static Clock uptimeClock();

  // Fields written at the call; a later pair with the same name wins.
  void record(std::string_view kind, std::initializer_list<Field> fields = {});
  // Fields built at run time; absent values are left out.
  void record(std::string_view kind, const std::vector<Field>& fields);

  // The n most recent events, oldest first.
  std::vector<Event> tail(int64_t n) const;
  void clear();

  // Every kept event as one JSON object per line, oldest first, no final line feed.
  std::string exportJSONLines() const;
  // Writes the export and a final line feed to `file` atomically, making its
  // folders first; answers the system's error when either fails.
  std::error_code write(platform::Files& files, const std::filesystem::path& file) const;
  static std::vector<Event> decode(std::string_view jsonLines);
  // One event as its export line; none when it cannot be written as UTF-8 JSON.
  static std::optional<std::string> encode(const Event& event);

  int64_t capacity() const { return capacity_; }

 private:
  std::unique_lock<std::mutex> lockBriefly() const;
  template <typename Range>
  void store(std::string_view kind, const Range& fields);

  mutable std::mutex lock_;
  const int64_t capacity_;
  const Clock clock_;
  const uint64_t origin_;
  std::vector<Event> ring_;
  size_t head_ = 0;
  uint64_t nextSeq_ = 0;
};

}  // namespace tavilune::kit
