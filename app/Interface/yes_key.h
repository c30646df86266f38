// The Yes key and the bar's yes button: the key is taken while a button that
// it answers shows, and a press answers exactly that button. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/Interface/bar_side.h"

namespace tavilune::app {

class YesKey {
 public:
  // What only the presenter holds; every member required.
  struct Hooks {
    std::function<void(const std::function<void(PilePresenterState&)>&)> publish;
  };

  YesKey(BarSide& side, Hooks hooks);
  YesKey(const YesKey&) = delete;
  YesKey& operator=(const YesKey&) = delete;

  // On each refresh: takes the key or gives it back as the bar shows a
  // button it answers; when the key goes back after a hold time.
  std::optional<double> follow(bool visible, double at);
  void pressed();
  // Answers the button the bar shows now, whichever way it was pressed;
  // without one, the bar's Next.
  void answer();
  // The key's text while it is taken.
  const std::optional<std::string>& held() const { return held_; }

 private:
  // The button the bar shows now that the Yes key answers.
  struct Button {
    // What it answers: "shape", "form", "forward", "work", or the offer's name.
    std::string name;
    // Tells one button from another, so that the key follows one button.
    std::string identity;
    // The key goes back after a hold time.
    bool capped = false;
  };
  struct Asked {
    double since = 0;
    std::string what;
  };
  std::optional<Button> button() const;

  BarSide& side_;
  Hooks hooks_;
  std::optional<Asked> asked_;
  bool isAsked_ = false;
  std::optional<std::string> held_;
};

}  // namespace tavilune::app
