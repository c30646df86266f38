// A damaged record is read for what it still holds: a notice whose value is
// no list, or a place that is no text, counts as never told there.
#include "app/Paper/once_per_app.h"

#include <algorithm>

namespace tavilune::app {

bool OncePerApp::firstTime(const std::string& notice, const std::string& place) {
  using Value = platform::PreferenceValue;
  Value::Dictionary record;
  if (auto stored = defaults_.object(defaultsKey)) {
    if (const auto* dictionary = std::get_if<Value::Dictionary>(&stored->value)) record = *dictionary;
  }
  Value::Array places;
  if (auto found = record.find(notice); found != record.end()) {
    if (const auto* list = std::get_if<Value::Array>(&found->second.value)) places = *list;
  }
  const Value entry{place};
  if (std::find(places.begin(), places.end(), entry) != places.end()) return false;
  places.push_back(entry);
  record[notice] = Value{std::move(places)};
  defaults_.set(defaultsKey, Value{std::move(record)});
  return true;
}

}  // namespace tavilune::app
