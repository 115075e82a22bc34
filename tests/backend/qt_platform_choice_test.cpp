// The Qt platform chosen from the session: the user's choice first, an X display next (XWayland
// included), Wayland itself only without one, and no display only for the shortcut switches.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/qt/platform_choice.hpp"

namespace qelvano {
namespace {

// Each case is run through ChoosePlatform in turn, and a failing case is named by its context
// rather than stopping the rest.
TEST(ChoosePlatform, FollowsTheSessionAndSaysWhatIsMissing) {
  // One row gives the session's variables, whether Wayland support is reported, whether a window
  // is needed, the platform expected and a word the problem must contain.
  struct Case {
    std::map<std::string, std::string> environment;
    bool wayland_support;
    bool needs_window;
    std::string platform;
    std::string problem_mentions;  // empty: no problem
  } cases[] = {
      {{{"DISPLAY", ":0"}}, false, true, "xcb", ""},
      {{{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}}, true, true, "xcb", ""},
      {{{"WAYLAND_DISPLAY", "wayland-0"}}, true, true, "wayland", ""},
      {{{"WAYLAND_DISPLAY", "wayland-0"}}, false, true, "", "qt6-wayland"},
      {{{"WAYLAND_DISPLAY", "wayland-0"}}, false, false, "offscreen", ""},
      {{{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", ":0"}}, true, true, "", ""},
      {{{"QT_QPA_PLATFORM", "offscreen"}}, false, true, "", ""},
      {{}, false, false, "offscreen", ""},
      {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, true, false, "offscreen", ""},
      {{}, true, true, "", "no display"},
  };
  // The case with both display variables set but empty expects the same offscreen choice as an
  // empty session without a window.
  for (const Case& c : cases) {
    const PlatformChoice choice =
        ChoosePlatform({.environment = [&c](const char* name) -> std::optional<std::string> {
                          // The lookup answers only from the case's map and gives nullopt for any
                          // name it lacks, so the real process environment never takes part.
                          const auto it = c.environment.find(name);
                          if (it == c.environment.end()) return std::nullopt;
                          return it->second;
                        },
                        .wayland_support = [&c] { return c.wayland_support; },
                        .needs_window = c.needs_window});
    // The context is built from the case's own values, so each failure message shows which row it
    // came from.
    const std::string context = testing::PrintToString(c.environment) +
                                (c.wayland_support ? " with" : " without") + " Wayland support" +
                                (c.needs_window ? "" : ", no window");
    EXPECT_EQ(choice.platform, c.platform) << context;
    // An empty expectation demands no problem at all; otherwise only the named word is searched
    // for, so the rest of the message may change freely.
    if (c.problem_mentions.empty()) {
      EXPECT_EQ(choice.problem, "") << context;
    } else {
      EXPECT_NE(choice.problem.find(c.problem_mentions), std::string::npos) << context;
    }
  }
}

}  // namespace
}  // namespace qelvano
