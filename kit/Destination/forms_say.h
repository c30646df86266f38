// What the bar says for the remembered forms: an offer to remember a filled
// form, a form just remembered, a form recognised with its plan ready, a
// remembered form whose fields changed, and forms that could not be saved.
#pragma once

#include <string>
#include <variant>

namespace tavilune::kit {

struct FormsSay {
  struct Remember {
    bool flowOn = false;
    friend bool operator==(const Remember&, const Remember&) = default;
  };
  struct Remembered {
    std::string name{};
    friend bool operator==(const Remembered&, const Remembered&) = default;
  };
  struct Recognized {
    std::string name{};
    int toFill = 0;
    int stillToCopy = 0;
    int forYou = 0;
    friend bool operator==(const Recognized&, const Recognized&) = default;
  };
  struct Changed {
    std::string name{};
    int gone = 0;
    int new_ = 0;
    friend bool operator==(const Changed&, const Changed&) = default;
  };

  struct NotSaved {
    friend bool operator==(const NotSaved&, const NotSaved&) = default;
  };

  using Case = std::variant<Remember, Remembered, Recognized, Changed, NotSaved>;
  Case value;

  friend bool operator==(const FormsSay&, const FormsSay&) = default;
};

}  // namespace tavilune::kit
