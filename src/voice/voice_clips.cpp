/*
 * Maps each clip of the enumeration to its compiled-in file image, whose array and size the build
 * supplies as external symbols.
 */
#include "voice/voice_clips.hpp"

#include <array>

// Defined by the files that the build generates from data/voice.
#define QELVANO_DECLARE_CLIP(name)                        \
  extern const unsigned char qelvano_voice_clip_##name[]; \
  extern const std::size_t qelvano_voice_clip_##name##_size;
QELVANO_DECLARE_CLIP(0)
QELVANO_DECLARE_CLIP(1)
QELVANO_DECLARE_CLIP(2)
QELVANO_DECLARE_CLIP(3)
QELVANO_DECLARE_CLIP(4)
QELVANO_DECLARE_CLIP(5)
QELVANO_DECLARE_CLIP(6)
QELVANO_DECLARE_CLIP(7)
QELVANO_DECLARE_CLIP(8)
QELVANO_DECLARE_CLIP(9)
QELVANO_DECLARE_CLIP(shi)
QELVANO_DECLARE_CLIP(bai)
QELVANO_DECLARE_CLIP(qian)
QELVANO_DECLARE_CLIP(wan)
#undef QELVANO_DECLARE_CLIP

namespace qelvano {

// Compilation fails if an enumerator is added after TenThousand without raising kClipCount, which
// sizes the table below.
static_assert(static_cast<std::size_t>(Clip::TenThousand) + 1 == kClipCount);

std::span<const unsigned char> ClipImage(Clip clip) {
#define QELVANO_CLIP(name) \
  std::span<const unsigned char>(qelvano_voice_clip_##name, qelvano_voice_clip_##name##_size)
  // In the order of the enumeration.
  const std::array<std::span<const unsigned char>, kClipCount> images = {
      QELVANO_CLIP(0),   QELVANO_CLIP(1),   QELVANO_CLIP(2),    QELVANO_CLIP(3),   QELVANO_CLIP(4),
      QELVANO_CLIP(5),   QELVANO_CLIP(6),   QELVANO_CLIP(7),    QELVANO_CLIP(8),   QELVANO_CLIP(9),
      QELVANO_CLIP(shi), QELVANO_CLIP(bai), QELVANO_CLIP(qian), QELVANO_CLIP(wan),
  };
#undef QELVANO_CLIP
  const auto index = static_cast<std::size_t>(clip);
  // A value cast from outside the enumeration, such as 20, gets an empty span instead of an index
  // past the table.
  return index < images.size() ? images[index] : std::span<const unsigned char>();
}

}  // namespace qelvano
