// The choice of voice on the headless backend: a display's caption goes to the Chinese clips, to
// the English engine or nowhere, as the settings say.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "behaviour/clip_timeline.hpp"
#include "support/headless_desktop.hpp"
#include "ui/names.hpp"
#include "voice/announce_display.hpp"

namespace qelvano {
namespace {

using namespace std::chrono_literals;
using std::chrono::microseconds;
using test_support::Timeline;

// Only the main window's five displays.
const WindowLayout& DisplaysWindow() {
  static const WindowLayout layout{
      .name = names::kMainWindow,
      .caption = "显示",
      .outer = {400, 100},
      .controls =
          {
              {.name = names::kDisplays[0], .kind = ControlKind::Label},
              {.name = names::kDisplays[1], .kind = ControlKind::Label},
              {.name = names::kDisplays[2], .kind = ControlKind::Label},
              {.name = names::kDisplays[3], .kind = ControlKind::Label},
              {.name = names::kDisplays[4], .kind = ControlKind::Label},
          },
  };
  return layout;
}

const WindowLayout* const kLayouts[] = {&DisplaysWindow()};

struct VoiceChoiceTest : ::testing::Test {
  HeadlessDesktop desktop;
  AppSettings settings;
  std::optional<Announcer> announcer;

  // Starts a program that shows the displays, with or without a speech engine on the machine.
  void Start(bool speech_engine = true) {
    desktop.speech.SetAvailable(speech_engine);
    announcer.emplace(desktop.loop, desktop.sound, desktop.speech);
    desktop.Start([this] {
      Gui gui(desktop.toolkit, desktop.loop, kLayouts);
      gui.OpenModeless(names::kMainWindow);
      gui.SetText(names::kMainWindow, names::kDisplays[0], "99");
      desktop.loop.Run();
      return 0;
    });
  }

  // Fixes display 3 on the caption and announces it; returns the virtual time the call took.
  microseconds AnnounceThird(const std::string& caption) {
    const microseconds start = desktop.loop.Now();
    microseconds took{};
    desktop.Do([&](Gui& gui) {
      gui.SetText(names::kMainWindow, names::kDisplays[2], caption);
      AnnounceDisplay(gui, settings, *announcer, names::kDisplays[2]);
      took = desktop.loop.Now() - start;
    });
    return took;
  }
};

TEST_F(VoiceChoiceTest, SettingsChooseTheVoiceThatReadsTheDisplay) {
  Start();
  struct Case {
    bool on;
    bool chinese;
    const char* caption;
    const char* clips;
    std::vector<std::string> spoken;
    microseconds takes;
  } cases[] = {
      {false, true, "15", "", {}, 0us},
      {false, false, "15", "", {}, 0us},
      {true, true, "15", "[十]@500 [5]@1000", {}, 2000ms},
      {true, false, "15", "", {"15"}, 0us},
      // A display fixed on an empty pool shows "0": no Chinese reading, English says it.
      {true, true, "0", "", {}, 0us},
      {true, false, "0", "", {"0"}, 0us},
  };
  for (const Case& c : cases) {
    const std::size_t first_clip = desktop.sound.Played().size();
    const std::size_t first_text = desktop.speech.Spoken().size();
    const microseconds start = desktop.loop.Now();
    settings.VoiceOn = c.on;
    settings.VoiceChinese = c.chinese;
    const std::string label =
        std::string(c.on ? "on " : "off ") + (c.chinese ? "Chinese " : "English ") + c.caption;

    EXPECT_EQ(AnnounceThird(c.caption), c.takes) << label;
    EXPECT_EQ(Timeline(desktop.sound, first_clip, start), c.clips) << label;
    std::vector<std::string> spoken;
    for (std::size_t i = first_text; i < desktop.speech.Spoken().size(); ++i) {
      spoken.push_back(desktop.speech.Spoken()[i].text);
      EXPECT_EQ(desktop.speech.Spoken()[i].rate, 0) << label;
    }
    EXPECT_EQ(spoken, c.spoken) << label;
  }
}

TEST_F(VoiceChoiceTest, EnglishWithoutSpeechEngineIsSilentAndShowsNoMessage) {
  Start(/*speech_engine=*/false);
  settings.VoiceOn = true;
  settings.VoiceChinese = false;
  EXPECT_EQ(AnnounceThird("15"), 0us);
  EXPECT_TRUE(desktop.speech.Spoken().empty());
  EXPECT_TRUE(desktop.sound.Played().empty());
  EXPECT_TRUE(desktop.MessageBoxes().empty());
}

}  // namespace
}  // namespace qelvano
