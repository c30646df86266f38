/*
 * Turns remembered forms into JSON text and back. Writing runs from encoded() through writeForm,
 * writeField and writeFingerprint, which append to the buffer of one shared PrettyWriter. Reading
 * parses the text into a JSON tree, which decode(), formFrom and fieldFrom check from the top
 * down. Both ways are all or nothing: a text that is not UTF-8, or one field that cannot be read,
 * gives no result instead of a shorter list. The keys of forms and fields are spelled out on both
 * sides, so they must change together.
 */
#include "kit/Destination/remembered_forms_file.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/item/text_decoding.h"

namespace tavilune::kit {

namespace {

using Json = nlohmann::json;
using Field = RememberedFormRecord::Field;

// Writes the file's pretty-printed JSON straight into one buffer: keys in
// sorted order as the callers give them, two spaces a level, every solidus
// escaped, text outside ASCII as UTF-8. A whole tree of JSON values for 50
// forms cost more than the write itself.
class PrettyWriter {
 public:
  // `expected` only reserves room; longer text makes the buffer grow.
  explicit PrettyWriter(std::size_t expected) { out_.reserve(expected); }

  // Each open() needs its close(), since the levels kept here decide both commas and indent.
  void open(char bracket) {
    out_ += bracket;
    first_.push_back(true);
  }
  // The level is dropped before indenting, so the bracket lines up with the line that opened it.
  // An empty array stays on one line as [].
  void close(char bracket) {
    const bool empty = first_.back();
    first_.pop_back();
    if (!empty) {
      out_ += '\n';
      indent();
    }
    out_ += bracket;
  }
  // The next member of an object, up to its value.
  void key(std::string_view name) {
    next();
    text(name);
    out_ += ": ";
  }
  // The next element of an array.
  void next() {
    // Needs an open bracket, as there is no level to look at otherwise. The comma goes before an
    // item, not after, so the last one leaves none behind.
    if (!first_.back()) out_ += ',';
    first_.back() = false;
    out_ += '\n';
    indent();
  }
  void text(std::string_view value) {
    // Writing goes on after a bad text, and finished() then withholds the whole result.
    if (!core::is_valid_utf8(value)) wellFormed_ = false;
    out_ += '"';
    // Runs that need no escape go in whole.
    std::size_t run = 0;
    for (std::size_t at = 0; at < value.size(); ++at) {
      const char c = value[at];
      const std::string_view escaped = escapeOf(c);
      // The cast matters where char is signed: a byte of a UTF-8 sequence would be negative there
      // and pass for a control character.
      if (escaped.empty() && static_cast<unsigned char>(c) >= 0x20) continue;
      // For a/b, the solidus at 1 first sends out the run "a", then its escape, and `run` moves to
      // 2; the "b" goes out after the loop.
      out_.append(value.substr(run, at - run));
      run = at + 1;
      if (!escaped.empty()) {
        out_ += escaped;
      } else {
        char code[8];
        std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(c));
        out_ += code;
      }
    }
    out_.append(value.substr(run));
    out_ += '"';
  }
  void member(std::string_view name, std::string_view value) {
    key(name);
    text(value);
  }
  // An absent value leaves out the key altogether; no null is written.
  void memberIfAny(std::string_view name, const std::optional<std::string>& value) {
    if (value) member(name, *value);
  }
  void number(int64_t value) { out_ += std::to_string(value); }
  // A member holding an array, each item written by `write`.
  template <class Items, class Write>
  void array(std::string_view name, const Items& items, Write write) {
    key(name);
    open('[');
    for (const auto& item : items) {
      next();
      write(*this, item);
    }
    close(']');
  }

  // Moves the buffer out, so it is called on a writer given up with std::move and ends its use.
  std::optional<std::string> finished() && {
    if (!wellFormed_) return std::nullopt;
    out_ += '\n';
    return std::move(out_);
  }

 private:
  void indent() { out_.append(2 * first_.size(), ' '); }
  static std::string_view escapeOf(char c) {
    switch (c) {
      case '"': return "\\\"";
      case '\\': return "\\\\";
      case '/': return "\\/";
      case '\b': return "\\b";
      case '\f': return "\\f";
      case '\n': return "\\n";
      case '\r': return "\\r";
      case '\t': return "\\t";
      default: return {};
    }
  }

  std::string out_;
  // One entry for each open bracket, true until something is written in it. The count of entries
  // is also the depth of the indent.
  std::vector<bool> first_;
  // Once false it stays false, however much is written afterwards.
  bool wellFormed_ = true;
};

// The writer does not sort, so a new key has to be put at its alphabetical place by hand, here and
// in the two functions below.
void writeFingerprint(PrettyWriter& w, const DestinationFieldFingerprint& print) {
  w.open('{');
  w.memberIfAny("identifier", print.identifier());
  w.memberIfAny("label", print.label());
  w.array("path", print.path(), [](PrettyWriter& each, int step) { each.number(step); });
  w.memberIfAny("placeholder", print.placeholder());
  w.memberIfAny("role", print.role());
  w.memberIfAny("subrole", print.subrole());
  w.close('}');
}

void writeField(PrettyWriter& w, const Field& field) {
  w.open('{');
  w.key("fingerprint");
  writeFingerprint(w, field.fingerprint);
  if (field.kind) w.member("kind", rawValue(*field.kind));
  // Written as held, so a nature this program does not know goes back to the file unchanged.
  w.member("nature", field.nature);
  if (field.shape) w.member("shape", fitShapeNames.name(*field.shape));
  w.close('}');
}

void writeForm(PrettyWriter& w, const RememberedFormRecord& form) {
  w.open('{');
  w.member("appName", form.appName);
  w.member("bundleID", form.bundleID);
  w.array("fields", form.fields, writeField);
  w.member("id", form.id);
  w.member("name", form.name);
  w.array("others", form.others, writeFingerprint);
  w.member("remembered", RememberedFormsFile::dateText(form.remembered));
  w.close('}');
}

// The pointer leads into `object`'s own tree and lasts only as long as that does. Null means the
// key is missing; a JSON null comes back as a value.
const Json* member(const Json& object, const char* key) {
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

// An empty string counts as present; a missing key or a value of another type does not.
std::optional<std::string> requiredText(const Json& object, const char* key) {
  const Json* value = member(object, key);
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

// Accepts the null that member() gives for a missing key, so callers need one check for both a
// missing and an unreadable fingerprint.
std::optional<DestinationFieldFingerprint> fingerprintFrom(const Json* value) {
  if (!value) return std::nullopt;
  auto decoded = DestinationFieldFingerprint::decoded(*value);
  if (auto* fingerprint = std::get_if<DestinationFieldFingerprint>(&decoded)) return std::move(*fingerprint);
  return std::nullopt;
}

// A missing or null name is absent; any other value must be a known name.
template <typename Value, typename Named>
bool readOptionalName(const Json& object, const char* key, Named named, std::optional<Value>& out) {
  const Json* value = member(object, key);
  if (!value || value->is_null()) return true;
  if (!value->is_string()) return false;
  // An unknown name leaves `out` empty and returns false, which refuses the field and with it the
  // whole file.
  out = named(value->get<std::string>());
  return out.has_value();
}

std::optional<Field> fieldFrom(const Json& object) {
  if (!object.is_object()) return std::nullopt;
  auto fingerprint = fingerprintFrom(member(object, "fingerprint"));
  auto nature = requiredText(object, "nature");
  if (!fingerprint || !nature) return std::nullopt;
  Field field;
  field.fingerprint = std::move(*fingerprint);
  // Any string is taken here, unlike a kind or shape: an unknown nature just makes takesText()
  // false.
  field.nature = std::move(*nature);
  if (!readOptionalName<FitKind>(object, "kind", [](const std::string& s) { return fitKindFromRaw(s); },
                                 field.kind)) {
    return std::nullopt;
  }
  if (!readOptionalName<FitShape>(object, "shape",
                                  [](const std::string& s) { return fitShapeNames.value(s); }, field.shape)) {
    return std::nullopt;
  }
  return field;
}

std::optional<RememberedFormRecord> formFrom(const Json& object) {
  if (!object.is_object()) return std::nullopt;
  RememberedFormRecord form;
  // Pairs each key with the member it fills, so one loop reads and checks all four.
  const std::pair<const char*, std::string*> texts[] = {
      {"appName", &form.appName}, {"bundleID", &form.bundleID}, {"id", &form.id}, {"name", &form.name}};
  for (const auto& [key, out] : texts) {
    auto text = requiredText(object, key);
    if (!text) return std::nullopt;
    *out = std::move(*text);
  }
  const auto date = requiredText(object, "remembered");
  const auto remembered = date ? RememberedFormsFile::dateFrom(*date) : std::nullopt;
  if (!remembered) return std::nullopt;
  form.remembered = *remembered;
  const Json* fields = member(object, "fields");
  const Json* others = member(object, "others");
  // Both arrays must be there, but either may be empty.
  if (!fields || !fields->is_array() || !others || !others->is_array()) return std::nullopt;
  for (const Json& value : *fields) {
    auto field = fieldFrom(value);
    if (!field) return std::nullopt;
    form.fields.push_back(std::move(*field));
  }
  for (const Json& value : *others) {
    auto other = fingerprintFrom(&value);
    if (!other) return std::nullopt;
    form.others.push_back(std::move(*other));
  }
  return form;
}

}  // namespace

// Gives nothing if any text in any form is not valid UTF-8.
std::optional<std::string> RememberedFormsFile::encoded() const {
  // About what a form of twenty fields takes, so the buffer seldom grows.
  PrettyWriter w(forms.size() * 5000 + 64);
  w.open('{');
  w.array("forms", forms, writeForm);
  w.key("version");
  w.number(version);
  w.close('}');
  return std::move(w).finished();
}

std::optional<RememberedFormsFile> RememberedFormsFile::decode(std::string_view bytes) {
  // The last argument turns exceptions off: broken text comes back as a discarded value, tested
  // next.
  const Json file = Json::parse(bytes, nullptr, false);
  if (file.is_discarded() || !file.is_object()) return std::nullopt;
  const Json* version = member(file, "version");
  const Json* forms = member(file, "forms");
  if (!version || !version->is_number_integer() || !forms || !forms->is_array()) return std::nullopt;
  RememberedFormsFile out;
  out.version = version->get<int>();
  for (const Json& value : *forms) {
    auto form = formFrom(value);
    if (!form) return std::nullopt;
    out.forms.push_back(std::move(*form));
  }
  // The second comparison catches numbers too large for int: with 32 bits, 4294967296 plus the
  // current version would narrow to exactly the current version.
  if (out.version != currentVersion || version->get<std::int64_t>() != currentVersion) return std::nullopt;
  return out;
}

std::string RememberedFormsFile::dateText(std::chrono::sys_seconds date) {
  // Flooring goes to the start of the day before 1970 too, so the time left over is not negative.
  const auto day = std::chrono::floor<std::chrono::days>(date);
  const std::chrono::year_month_day ymd{day};
  const std::chrono::hh_mm_ss time{date - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

std::optional<std::chrono::sys_seconds> RememberedFormsFile::dateFrom(std::string_view text) {
  // Exactly YYYY-MM-DDTHH:MM:SSZ.
  constexpr std::string_view shape = "dddd-dd-ddTdd:dd:ddZ";
  if (text.size() != shape.size()) return std::nullopt;
  // A d in the pattern stands for any digit, and each other character for itself. The length was
  // compared first, so both indexes stay in range.
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (shape[i] == 'd' ? !digit : text[i] != shape[i]) return std::nullopt;
  }
  const auto number = [&](std::size_t at, std::size_t length) {
    int n = 0;
    // The characters are known to be digits by now: 2024 builds up as 2, 20, 202, 2024.
    for (std::size_t i = at; i < at + length; ++i) n = n * 10 + (text[i] - '0');
    return n;
  };
  const std::chrono::year_month_day ymd{std::chrono::year{number(0, 4)},
                                        std::chrono::month{static_cast<unsigned>(number(5, 2))},
                                        std::chrono::day{static_cast<unsigned>(number(8, 2))}};
  const int hours = number(11, 2), minutes = number(14, 2), seconds = number(17, 2);
  // The pattern lets through dates such as 30 February or month 13, which ok() refuses. A second
  // of 60 is refused as well.
  if (!ymd.ok() || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
  return std::chrono::sys_days{ymd} + std::chrono::hours{hours} + std::chrono::minutes{minutes} +
         std::chrono::seconds{seconds};
}

}  // namespace tavilune::kit
