// Reads what the recording sound output played as a timeline of named clips, so a test can
// compare a whole reading with one line of text.
#pragma once

#include <chrono>
#include <cstddef>
#include <span>
#include <string>
#include <utility>

#include "platform/headless/recording_sound.hpp"
#include "voice/voice_clips.hpp"

namespace qelvano::test_support {

// The clip's name ("0" … "9", "十", "百", "千", "万"), found by the address of its image.
inline std::string ClipName(std::span<const unsigned char> image) {
  static const std::pair<Clip, const char*> kNames[] = {
      {Clip::Digit0, "0"},    {Clip::Digit1, "1"},       {Clip::Digit2, "2"}, {Clip::Digit3, "3"},
      {Clip::Digit4, "4"},    {Clip::Digit5, "5"},       {Clip::Digit6, "6"}, {Clip::Digit7, "7"},
      {Clip::Digit8, "8"},    {Clip::Digit9, "9"},       {Clip::Ten, "十"},   {Clip::Hundred, "百"},
      {Clip::Thousand, "千"}, {Clip::TenThousand, "万"},
  };
  for (const auto& [clip, name] : kNames) {
    if (image.data() == ClipImage(clip).data()) return name;
  }
  return "?";
}

// "[2]@0 [十]@500 …": the clips played from index `first` on, each with its start in
// milliseconds after `origin`.
inline std::string Timeline(const RecordingSound& sound, std::size_t first = 0,
                            std::chrono::microseconds origin = {}) {
  std::string timeline;
  for (std::size_t i = first; i < sound.Played().size(); ++i) {
    const PlayedClip& played = sound.Played()[i];
    if (!timeline.empty()) timeline += ' ';
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(played.at - origin);
    timeline += "[" + ClipName(played.image) + "]@" + std::to_string(ms.count());
  }
  return timeline;
}

}  // namespace qelvano::test_support
