// The simulated alerts and open panel, answered by the simulated person: a
// modal one by the answer planned for it (Escape or Cancel when none was), a
// sheet when the test answers it. Every one shown is kept.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/dialogs.h"

namespace tavilune::platform::sim {

class Dialogs final : public platform::Dialogs {
 public:
  // What the person does: a button by its title, Escape, an item picked in
  // the open panel, or its Cancel.
  struct Answer {
    enum class Kind { button, escape, pick, cancel } kind = Kind::escape;
    std::string text{};
    static Answer button(std::string title) { return {Kind::button, std::move(title)}; }
    static Answer escape() { return {Kind::escape, {}}; }
    static Answer pick(std::string path) { return {Kind::pick, std::move(path)}; }
    static Answer cancel() { return {Kind::cancel, {}}; }
  };
  struct Shown {
    std::variant<Alert, OpenPanelRequest> what;
    // The title of the window it was a sheet on; none when modal.
    std::optional<std::string> sheetOn;
  };

  void runAlert(const Alert& alert, TitledWindow* sheetOn, std::function<void(int64_t)> answer) override;
  void runOpenPanel(const OpenPanelRequest& request, TitledWindow* sheetOn,
                    std::function<void(std::optional<std::string>)> answer) override;

  // The answer the next modal alert or panel gets.
  void willAnswer(Answer answer) { planned_.push_back(std::move(answer)); }
  // Answers the sheet shown first; false when none is open or the answer
  // does not fit it (no such button; a pick in an alert).
  bool answerSheet(const Answer& answer);
  bool sheetIsOpen() const { return !sheets_.empty(); }
  const std::vector<Shown>& shown() const { return shown_; }
  // The alert shown last; none when the last was a panel or nothing showed.
  const Alert* lastAlert() const;

  // The response an alert gives for `answer`; none when it has no such button.
  static std::optional<int64_t> response(const Alert& alert, const Answer& answer);

 private:
  struct Open {
    std::variant<Alert, OpenPanelRequest> what;
    std::function<void(int64_t)> alertAnswer;
    std::function<void(std::optional<std::string>)> panelAnswer;
    // An alert sheet's own copy, which its window shows until it ends.
    std::shared_ptr<const Alert> hanging;
  };
  static bool give(Open& open, const Answer& answer);
  Answer nextPlanned();

  std::deque<Answer> planned_;
  std::deque<Open> sheets_;
  std::vector<Shown> shown_;
};

}  // namespace tavilune::platform::sim
