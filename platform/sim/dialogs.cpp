/*
 * Shows alerts and open panels without any screen and passes the person's answer to the caller's
 * callback. With a visible window the dialog waits in sheets_ until answerSheet; otherwise it is
 * answered before the run call returns, from the planned queue. Both routes end in give, which
 * either calls the callback once or refuses and leaves it uncalled.
 */
#include "platform/sim/dialogs.h"

namespace tavilune::platform::sim {

// Codes follow button order: with Reset and Cancel, Cancel is at index 1 and gives firstButton +
// 1. If titles repeat, the first match wins. A pick or a cancel answer never fits an alert.
std::optional<int64_t> Dialogs::response(const Alert& alert, const Answer& answer) {
  const std::string wanted = answer.kind == Answer::Kind::button ? answer.text : "Cancel";
  if (answer.kind != Answer::Kind::button && answer.kind != Answer::Kind::escape) return std::nullopt;
  for (size_t i = 0; i < alert.buttons.size(); ++i) {
    if (alert.buttons[i].title == wanted) return Alert::firstButton + static_cast<int64_t>(i);
  }
  // Escape with no Cancel button stops the alert.
  if (answer.kind == Answer::Kind::escape) return Alert::stopped;
  return std::nullopt;
}

bool Dialogs::give(Open& open, const Answer& answer) {
  if (const Alert* alert = std::get_if<Alert>(&open.what)) {
    const auto code = response(*alert, answer);
    if (!code) return false;
    open.alertAnswer(*code);
    return true;
  }
  switch (answer.kind) {
    case Answer::Kind::pick:
      open.panelAnswer(answer.text);
      return true;
    case Answer::Kind::cancel:
    case Answer::Kind::escape:
      open.panelAnswer(std::nullopt);
      return true;
    case Answer::Kind::button:
      return false;
  }
  return false;
}

Dialogs::Answer Dialogs::nextPlanned() {
  // Alerts and panels draw on the same queue, and an answer is used up even if the dialog then
  // refuses it.
  if (planned_.empty()) return Answer::escape();
  Answer next = std::move(planned_.front());
  planned_.pop_front();
  return next;
}

void Dialogs::runAlert(const Alert& alert, TitledWindow* sheetOn, std::function<void(int64_t)> answer) {
  // A hidden window counts as no window, so the alert runs as modal.
  const bool sheet = sheetOn && sheetOn->isVisible();
  shown_.push_back({alert, sheet ? std::optional(sheetOn->title()) : std::nullopt});
  Open open{alert, std::move(answer), {}, {}};
  if (sheet) {
    open.hanging = std::make_shared<const Alert>(alert);
    sheetOn->attachSheet(open.hanging);
    sheets_.push_back(std::move(open));
    return;
  }
  // A planned answer the alert cannot take is Escape.
  if (!give(open, nextPlanned())) give(open, Answer::escape());
}

void Dialogs::runOpenPanel(const OpenPanelRequest& request, TitledWindow* sheetOn,
                           std::function<void(std::optional<std::string>)> answer) {
  const bool sheet = sheetOn && sheetOn->isVisible();
  shown_.push_back({request, sheet ? std::optional(sheetOn->title()) : std::nullopt});
  Open open{request, {}, std::move(answer), {}};
  if (sheet) {
    sheets_.push_back(std::move(open));
    return;
  }
  // Only a button answer is refused by a panel; it then becomes Cancel, so the callback still gets
  // its one call.
  if (!give(open, nextPlanned())) give(open, Answer::cancel());
}

bool Dialogs::answerSheet(const Answer& answer) {
  if (sheets_.empty()) return false;
  // Taken off the queue before the callback runs, so a callback that opens or answers another
  // sheet finds the queue without this one.
  Open open = std::move(sheets_.front());
  sheets_.pop_front();
  if (give(open, answer)) return true;
  // A refused sheet goes back to the front with its callback unused, keeping its turn.
  sheets_.push_front(std::move(open));
  return false;
}

const Alert* Dialogs::lastAlert() const {
  if (shown_.empty()) return nullptr;
  // Points into shown_, so showing another dialog may invalidate it.
  return std::get_if<Alert>(&shown_.back().what);
}

}  // namespace tavilune::platform::sim
