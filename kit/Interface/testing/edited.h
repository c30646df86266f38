// A value with a few fields set, for tables of cases.
#pragma once

namespace tavilune::kit::testing {

template <class T, class Edit>
T edited(T value, Edit edit) {
  edit(value);
  return value;
}

}  // namespace tavilune::kit::testing
