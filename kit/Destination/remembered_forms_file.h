// The content of "remembered-forms.json": every remembered form, newest
// first, in one pretty-printed object with sorted keys. Reading is all or
// nothing: one damaged form costs all of them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/Destination/remembered_form_record.h"

namespace tavilune::kit {

struct RememberedFormsFile {
  static constexpr int currentVersion = 1;

  int version = currentVersion;
  std::vector<RememberedFormRecord> forms{};

  static RememberedFormsFile of(std::vector<RememberedFormRecord> forms) {
    return {.version = currentVersion, .forms = std::move(forms)};
  }

  // The file's bytes; none when a text is not well-formed UTF-8.
  std::optional<std::string> encoded() const;
  // None for bytes that are not such a file, or of another version.
  static std::optional<RememberedFormsFile> decode(std::string_view bytes);

  // "2025-03-14T09:26:53Z", and back; only that form reads.
  static std::string dateText(std::chrono::sys_seconds date);
  static std::optional<std::chrono::sys_seconds> dateFrom(std::string_view text);

  friend bool operator==(const RememberedFormsFile&, const RememberedFormsFile&) = default;
};

}  // namespace tavilune::kit
