// The backend scenarios on the Win32 backend.
#include <gtest/gtest.h>

#include "scenarios/scenarios.hpp"
#include "win32_user.hpp"

namespace qelvano::scenarios {
namespace {

struct Win32Scenarios : ::testing::TestWithParam<Scenario> {};

TEST_P(Win32Scenarios, Play) {
  Win32User user(GetParam().before_start);
  GetParam().play(user);
}

INSTANTIATE_TEST_SUITE_P(Win32, Win32Scenarios, ::testing::ValuesIn(AllScenarios()), ScenarioName);

}  // namespace
}  // namespace qelvano::scenarios
