// The backend scenarios: written once against the User driver and run on every backend, each
// with its own driver (headless, Qt, Win32).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/program_context.hpp"
#include "scenarios/user.hpp"

namespace qelvano::scenarios {

struct Scenario {
  std::string name;
  // Runs before the program's start-up, on its thread (a test's own binding); may be empty.
  std::function<void(Program&)> before_start;
  std::function<void(User&)> play;
};

const std::vector<Scenario>& AllScenarios();

// gtest's name for a scenario's instance.
inline std::string ScenarioName(const ::testing::TestParamInfo<Scenario>& info) {
  return info.param.name;
}
inline void PrintTo(const Scenario& scenario, std::ostream* out) {
  *out << scenario.name;
}

}  // namespace qelvano::scenarios
