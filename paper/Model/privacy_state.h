// The Privacy pane's state: the Flow's room and how long it is kept, what
// quitting does, the excluded applications and remembered forms, and the
// facts of what the build does, which the pane states.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "paper/Model/idle_clear.h"
#include "paper/Model/quit_behavior.h"
#include "platform/image.h"

namespace tavilune::paper {

struct PrivacyFacts {
  bool previousFlow = true;
  bool records = true;
  bool rememberedForms = true;
  bool masking = true;
  bool idleClear = true;
  bool encryptedOnDisk = true;
  bool ownWritesMarked = true;
  bool sourceFromClipboardOnly = true;
  bool fillReadsBack = true;
  bool capture = true;

  friend bool operator==(const PrivacyFacts&, const PrivacyFacts&) = default;
};

// An application whose copies never join the Flow, by its bundle identifier.
struct ExcludedApp {
  std::string id;
  std::string name;
  std::optional<platform::Image> icon{};

  // The icon takes no part: the same application drawn again is no change.
  friend bool operator==(const ExcludedApp& a, const ExcludedApp& b) {
    return a.id == b.id && a.name == b.name;
  }
};

struct RememberedForm {
  std::string id;
  std::string name;   // the person may change it
  std::string place;  // the application the form was filled in
  int64_t fieldCount = 0;
  std::optional<std::string> holds{};  // one sentence listing what it holds

  friend bool operator==(const RememberedForm&, const RememberedForm&) = default;
};

struct PrivacyState {
  int64_t roomMegabytes = 200;
  std::vector<int64_t> roomChoices = {50, 100, 200, 500};
  bool removesOldestWhenFull = false;  // else a full Flow does not keep a new copy
  IdleClear clearAfter{3600};
  std::vector<IdleClear> clearAfterChoices = IdleClear::standard();
  QuitBehavior onQuit = QuitBehavior::clearTheFlow;
  std::vector<ExcludedApp> excludedApps{};
  std::vector<RememberedForm> forms{};
  PrivacyFacts facts{};

  friend bool operator==(const PrivacyState&, const PrivacyState&) = default;
};

}  // namespace tavilune::paper
