// The services module loaded at the first use of a port: through it a clip and English speech
// reach the sound output; a library that is not the module is passed over for the next place;
// and without a module every port does nothing and the reason is said once.
#include "platform/linux/on_demand_services.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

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
  ASSERT_NE(format.channels, 0) << "the clip opened no sound device";
  const auto heard = [&] {
    return MonoSamples(ReadBytes(folder.Path("out.raw")).value_or(""), format);
  };
  const auto milliseconds = [&](std::size_t samples) {
    return static_cast<double>(samples) * 1000 / format.frequency;
  };

  // The clip alone first, whole: then the device has put out every sounding sample of it.
  const std::size_t clip = SoundingSamples(
      DecodedClip({ClipImage(Clip::Digit7).begin(), ClipImage(Clip::Digit7).end()}, format));
  ASSERT_GT(clip, 0u) << "the clip decodes";
  std::size_t clip_end = 0;
  EXPECT_TRUE(Eventually([&] {
    const std::vector<float> samples = heard();
    clip_end = samples.size();
    return SoundingSamples(samples) >= clip;
  })) << "the clip";
  // Then "37", after it.
  voice->Speak("37");
  std::size_t spoken = 0;
  EXPECT_TRUE(Eventually([&] {
    std::vector<float> samples = heard();
    samples.erase(samples.begin(),
                  samples.begin() + static_cast<long>(std::min(clip_end, samples.size())));
    spoken = SoundingSamples(samples);
    return milliseconds(spoken) > 250;
  })) << "\"37\": "
      << milliseconds(spoken) << " ms";
  voice.reset();
  services.reset();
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
