// The services module loaded at the first use of a port: through it a clip and English speech
// reach the sound output; a library that is not the module is passed over for the next place;
// and without a module every port does nothing and the reason is said once.
#include "platform/linux/on_demand_services.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "disk_audio.hpp"
#include "unit/temp_folder.hpp"
#include "voice/voice_clips.hpp"

namespace qelvano {
namespace {

using namespace test_support;

// A shared library every glibc system has, without the module's entry point.
constexpr char kNotTheModule[] = "libm.so.6";

TEST(OnDemandServicesTest, SoundAndSpeechGoThroughTheModuleLoadedAtTheFirstUse) {
  TempFolder folder;
  UseDiskAudio(folder.Path("out.raw"));
  auto services =
      std::make_unique<OnDemandServices>(std::vector<std::string>{kNotTheModule, SERVICES_MODULE});
  std::unique_ptr<SpeechVoice> voice = services->Speech().CreateVoice();
  ASSERT_NE(voice, nullptr);
  voice->SetRate(0);
  services->Sound().Play(ClipImage(Clip::Digit7));
  ASSERT_NE(services->Loaded(), nullptr);
  const DeviceFormat format = OpenedFormat();
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  voice->Speak("37");
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  voice.reset();
  services.reset();  // closes the file

  const std::vector<float> heard = MonoSamples(*ReadBytes(folder.Path("out.raw")), format);
  const auto second = heard.begin() + std::min<long>(format.frequency, std::ssize(heard));
  const auto sounding_ms = [&](auto from, auto to) {
    return static_cast<double>(SoundingSamples({from, to})) * 1000 / format.frequency;
  };
  EXPECT_GT(sounding_ms(heard.begin(), second), 150) << "the clip";
  EXPECT_GT(sounding_ms(second, heard.end()), 250) << "\"37\"";
}

TEST(OnDemandServicesTest, WithoutTheModuleEveryPortDoesNothingAndSaysWhyOnce) {
  TempFolder folder;
  const std::string missing = folder.Path("qelvano-services.so");
  testing::internal::CaptureStderr();
  {
    OnDemandServices services({kNotTheModule, missing});
    services.Sound().Play(ClipImage(Clip::Digit7));
    std::unique_ptr<SpeechVoice> voice = services.Speech().CreateVoice();
    ASSERT_NE(voice, nullptr);
    voice->SetRate(3);
    voice->Speak("37");
    LauncherEntry entry;
    entry.path = folder.Path("entry");
    entry.target = "/bin/true";
    EXPECT_FALSE(services.DesktopLauncher().Write(entry));
    EXPECT_FALSE(services.DesktopLauncher().Exists(entry.path));
    services.DesktopLauncher().Remove(entry.path);
    EXPECT_EQ(services.Loaded(), nullptr);
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.find("qelvano:"), said.rfind("qelvano:")) << said;
  EXPECT_NE(said.find(std::string(kNotTheModule) + ": made for another version"), std::string::npos)
      << said;
  EXPECT_NE(said.find(missing), std::string::npos) << said;
  EXPECT_FALSE(std::filesystem::exists(folder.Path("entry.desktop")));
}

}  // namespace
}  // namespace qelvano
