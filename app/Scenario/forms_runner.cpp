// The steps of the remembered-forms file: what it holds, its mode, and a
// damaged one, read and written where Tavilune keeps it; and the answer to
// an alert, such as the one that asks before a form is forgotten.
#include "app/Scenario/forms_runner.h"

#include <cstdio>
#include <variant>

#include "app/Scenario/scenario_tokens.h"
#include "app/Services/remembered_forms_store.h"
#include "kit/Destination/remembered_forms_file.h"

namespace tavilune::app::scenario {

namespace runner_forms {
namespace {

// Four digits with leading zeros, as the scenario lines spell a mode: the bits 384 come out as
// "0600". snprintf never writes past the eight bytes, ending zero included.
std::string octal(unsigned mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", mode);
  return text;
}

// "Email (email)", "Zip (postalCode, digitsOnly)", "Password (secure)".
std::string fieldLine(const kit::RememberedFormRecord::Field& field) {
  // A field that takes text opens with its kind; one that doesn't opens with its nature, and the
  // kind then follows after a comma. So a text field of kind postalCode and shape digitsOnly
  // builds up as "Zip (", "postalCode", ", digitsOnly", ")".
  std::string out = field.fingerprint.name().value_or("a field without a name") + " (";
  if (!field.takesText()) out += field.nature;
  if (field.kind) out += (field.takesText() ? "" : ", ") + kit::rawValue(*field.kind);
  if (field.shape) out += ", " + std::string(kit::fitShapeNames.name(*field.shape));
  if (field.takesText() && !field.kind && !field.shape) out += "no kind";
  return out + ")";
}

}  // namespace
}  // namespace runner_forms

FormsRunner::FormsRunner(const RunnerNeeds& needs) : StepRunnerBase(needs) {}

// Two layers of result: the outer none says the step belongs to another family, while Outcome{} is
// a step of this one that passed. That is why a pass is written Outcome{} here; a bare
// std::nullopt would hand the step on as unhandled.
std::optional<Outcome> FormsRunner::step(const Action& action) {
  using namespace runner_forms;
  platform::Files& files = desktop_.files();
  const std::filesystem::path file =
      RememberedFormsStore::defaultDirectory(files) / RememberedFormsStore::fileName;
  // None when there is no file and also when its mode can't be read, so the branches below treat
  // both as "no file".
  const auto modeNow = [&]() -> std::optional<unsigned> {
    if (!files.exists(file)) return std::nullopt;
    const auto mode = files.mode(file);
    if (const auto* bits = std::get_if<unsigned>(&mode)) return *bits;
    return std::nullopt;
  };
  // Showing prints and always passes, whatever the file holds. A script that must fail on a wrong
  // file uses the expect steps.
  if (std::holds_alternative<ShowRememberedForms>(action)) {
    out_ << "remembered forms:\n";
    const auto mode = modeNow();
    if (!mode) {
      out_ << "  no file\n";
      return Outcome{};
    }
    out_ << "  file mode " << octal(*mode) << "\n";
    const auto bytes = files.read(file);
    const auto* text = std::get_if<std::string>(&bytes);
    // A failed read and text that doesn't decode end alike, as "unreadable"; the mode has been
    // printed by then.
    const auto read = text ? kit::RememberedFormsFile::decode(*text) : std::nullopt;
    if (!read) {
      out_ << "  unreadable\n";
      return Outcome{};
    }
    for (const auto& form : read->forms) {
      out_ << "  " << quoted(form.name) << " in " << form.appName << ":";
      for (std::size_t at = 0; at < form.fields.size(); ++at) {
        out_ << (at == 0 ? " " : ", ") << fieldLine(form.fields[at]);
      }
      out_ << "\n";
    }
    return Outcome{};
  }
  if (const auto* expected = std::get_if<ExpectFormsFileMode>(&action)) {
    const auto mode = modeNow();
    if (!mode) return Outcome{Mismatch{"the remembered-forms file, mode " + octal(expected->mode), "no file"}};
    // The raw bits are compared; octal serves the message alone.
    if (*mode != expected->mode) {
      return Outcome{Mismatch{"the remembered-forms file, mode " + octal(expected->mode), "mode " + octal(*mode)}};
    }
    return Outcome{};
  }
  if (std::holds_alternative<ExpectNoFormsFile>(action)) {
    if (const auto mode = modeNow()) return Outcome{Mismatch{"no remembered-forms file", "one, mode " + octal(*mode)}};
    return Outcome{};
  }
  if (const auto* answer = std::get_if<AnswerAlert>(&action)) {
    // A sheet already open takes the answer; otherwise the next alert does.
    const auto button = platform::sim::Dialogs::Answer::button(answer->button);
    // The order matters: willAnswer is reached just when no open sheet took the button, so one
    // step never answers twice. Running until idle then lets the answer's effects finish before
    // the next step looks.
    if (!desktop_.dialogs().answerSheet(button)) desktop_.dialogs().willAnswer(button);
    desktop_.runUntilIdle();
    return Outcome{};
  }
  if (std::holds_alternative<DamageFormsFile>(action)) {
    // The folder comes first, because a script may damage the file before any form was ever kept.
    files.createFolders(file.parent_path(), RememberedFormsStore::folderMode);
    // JSON cut off inside its array, so decoding yields nothing, yet written with the store's own
    // file mode: the mode check still passes while the content is unreadable. A true result here
    // means the write failed.
    if (files.writeAtomically(file, "{\"forms\": [", RememberedFormsStore::fileMode)) {
      return Outcome{Mismatch{"the remembered-forms file written", "a failed write"}};
    }
    return Outcome{};
  }
  return std::nullopt;
}

}  // namespace tavilune::app::scenario
