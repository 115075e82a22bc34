// The backend scenarios on the Qt backend.
#include <gtest/gtest.h>

#include "qt_user.hpp"
#include "scenarios/scenarios.hpp"

namespace qelvano::scenarios {
namespace {

struct QtScenarios : ::testing::TestWithParam<Scenario> {};

TEST_P(QtScenarios, Play) {
  QtUser user(GetParam().before_start);
  user.Play(GetParam().play);
}

INSTANTIATE_TEST_SUITE_P(Qt, QtScenarios, ::testing::ValuesIn(AllScenarios()), ScenarioName);

}  // namespace
}  // namespace qelvano::scenarios
