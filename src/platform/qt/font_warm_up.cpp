#include "platform/qt/font_warm_up.hpp"

#include <fontconfig/fontconfig.h>

namespace qelvano {

// fontconfig initialises its current configuration once, atomically, so Qt may call it too.
FontConfigWarmUp::FontConfigWarmUp() : reader_([] { FcInit(); }) {}

void FontConfigWarmUp::Wait() {
  if (reader_.joinable()) reader_.join();
}

}  // namespace qelvano
