// Builds one visitor from several lambdas, so a std::visit names every case
// of a variant and a new case is a compile error rather than a silent default.
#pragma once

namespace tavilune::base {

template <class... Handlers>
struct overloaded : Handlers... {
  using Handlers::operator()...;
};

template <class... Handlers>
overloaded(Handlers...) -> overloaded<Handlers...>;

}  // namespace tavilune::base
