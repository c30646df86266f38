// The remembered forms of a launched application over a form reader the
// test sets (its reads may take virtual time), with Destination Mode and the bar as recording stand-ins; on
// virtual time. The hooks the controller set on Destination Mode are called
// as the mode would call them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Features/remembered_forms.h"
#include "app/Features/testing/destination_mode_world.h"
#include "app/Features/testing/destination_model_standin.h"
#include "app/Interface/testing/pile_presenter_standin.h"
#include "app/testing/test_application.h"
#include "ui/fake_text_measurer.h"

namespace tavilune::app::testing {

class RememberedFormsWorld : public TestApplication {
 public:
  RememberedFormsWorld();

  // A copy of `text` joins the Flow; its id.
  std::string copy(const std::string& text);
  // Runs the main queue for `seconds` of virtual time.
  void wait(double seconds);
  // The "forms." and "fits." journal, one line an event: its kind and its fields as name=value.
  std::vector<std::string> formsJournal() const;
  // Forgets the journal so far.
  void journalFromHere() { seen_ = journal.tail(journal.capacity()).size(); }
  // The fields of `filled` in front, in a window of process 7.
  void inFront(const FormFilled& filled);
  // Learns `filled` and ends Destination Mode with `reason`, as the mode does.
  void fillAndLeave(const FormFilled& filled, const std::string& reason);

  // Measures the bar's text; declared before the application, which holds it.
  ui::FakeTextMeasurer measurer;
  // Set while the application is made.
  SetFormReader* reader = nullptr;
  std::unique_ptr<AppUnderTest> app;
  PilePresenterStandIn& bar;
  DestinationModelStandIn& destinations;
  RememberedForms& forms;
  PasteFlowStore& store;

 private:
  std::unique_ptr<AppUnderTest> launchWithAReader();
  std::size_t seen_ = 0;
};

}  // namespace tavilune::app::testing
