// The choice of voice: hands the number a display shows to the Chinese clips, to the English
// speech engine, or to neither, as the settings say.
#pragma once

#include <string_view>

#include "settings/app_settings.hpp"
#include "ui/gui.hpp"
#include "voice/announcer.hpp"

namespace qelvano {

// Reads the caption of the main window's display (随机数1 … 随机数5) aloud. The Chinese reading
// may take seconds, handling events meanwhile; the English one returns at once.
void AnnounceDisplay(Gui& gui, const AppSettings& settings, Announcer& announcer,
                     std::string_view display);

// Readies the voice the settings choose, if any, so that its first number is heard on time; a
// voice that is off loads nothing.
void PrepareChosenVoice(const AppSettings& settings, Announcer& announcer);

}  // namespace qelvano
