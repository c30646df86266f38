/*
 * Reads one three-entry table in both directions. `fog` is declared in the enumeration but left
 * out of the table, so each direction has a miss to show.
 */
#include "base/enum_names.h"

#include <gtest/gtest.h>

namespace tavilune::base {
namespace {

enum class Weather { sun, rain, snow, fog };

constexpr auto weatherNames =
    enumNames<Weather>({{Weather::sun, "sun"}, {Weather::rain, "rain"}, {Weather::snow, "snow"}});

TEST(EnumNames, NamesEachValueAndReadsEachNameBack) {
  for (Weather weather : weatherNames.values()) {
    EXPECT_EQ(weatherNames.value(weatherNames.name(weather)), weather);
  }
  EXPECT_EQ(weatherNames.name(Weather::rain), "rain");
}

TEST(EnumNames, OnlyAnExactNameReadsAsAValue) {
  for (std::string_view name : {"Sun", "sun ", "", "fog"}) {
    EXPECT_EQ(weatherNames.value(name), std::nullopt) << name;
  }
}

TEST(EnumNames, AValueLeftOutOfTheTableHasNoName) {
  EXPECT_EQ(weatherNames.name(Weather::fog), "");
}

TEST(EnumNames, ListsTheValuesInTableOrderAtCompileTime) {
  // These are settled while compiling, so a wrong order or lookup fails the build, and a call that
  // is not a constant expression does too.
  static_assert(weatherNames.values() ==
                std::array{Weather::sun, Weather::rain, Weather::snow});
  static_assert(weatherNames.value("snow") == Weather::snow);
}

}  // namespace
}  // namespace tavilune::base
