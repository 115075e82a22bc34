// The backend scenarios on the headless backend.
#include <gtest/gtest.h>

#include "behaviour/headless_user.hpp"
#include "scenarios/scenarios.hpp"

namespace qelvano::scenarios {
namespace {

struct HeadlessScenarios : ::testing::TestWithParam<Scenario> {};

TEST_P(HeadlessScenarios, Play) {
  HeadlessUser user(GetParam().before_start);
  GetParam().play(user);
}

INSTANTIATE_TEST_SUITE_P(Headless, HeadlessScenarios, ::testing::ValuesIn(AllScenarios()),
                         ScenarioName);

}  // namespace
}  // namespace qelvano::scenarios
