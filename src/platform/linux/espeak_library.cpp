/*
 * Wraps espeak-ng, whose state is process-wide, behind one mutex-guarded Library. StartEspeak
 * initializes it once, with synchronous output and the English voice, and registers
 * CollectSamples. SynthesizeEnglish passes its own sample vector as user data, so the callback
 * appends into the caller's audio while the lock is held.
 */
#include "platform/linux/espeak_library.hpp"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <mutex>

namespace qelvano {
namespace {

struct Library {
  std::mutex mutex;  // espeak-ng keeps its state in globals
  bool started = false;
  bool output_started = false;  // a second start of its output would hang its shutdown
  int sample_rate = 0;
};

Library& TheLibrary() {
  static Library library;
  return library;
}

int CollectSamples(short* samples, int count, espeak_EVENT* events) {
  // Samples go to the vector passed as user_data and are dropped without one. Returning 0 lets
  // synthesis continue.
  if (samples != nullptr && count > 0 && events != nullptr && events->user_data != nullptr) {
    auto* out = static_cast<std::vector<std::int16_t>*>(events->user_data);
    out->insert(out->end(), samples, samples + count);
  }
  return 0;  // go on
}

}  // namespace

bool StartEspeak(const std::string& data_path) {
  Library& library = TheLibrary();
  std::lock_guard lock(library.mutex);
  if (library.started) return true;
  // The ng calls report failure as a status; espeak_Initialize would print it and may exit.
  espeak_ng_InitializePath(data_path.empty() ? nullptr : data_path.c_str());
  espeak_ng_ERROR_CONTEXT context = nullptr;
  const espeak_ng_STATUS status = espeak_ng_Initialize(&context);
  espeak_ng_ClearErrorContext(&context);
  if (status != ENS_OK) return false;
  // output_started stays true across a failed start, so a retry skips InitializeOutput.
  if (!library.output_started) {
    if (espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) != ENS_OK) return false;
    library.output_started = true;
  }
  if (espeak_ng_SetVoiceByName("en") != ENS_OK) return false;
  espeak_SetSynthCallback(&CollectSamples);
  library.sample_rate = espeak_ng_GetSampleRate();
  // A sample rate of 0 or less counts as a failed start, so a later call tries again.
  library.started = library.sample_rate > 0;
  return library.started;
}

SpeechAudio SynthesizeEnglish(const std::string& text, int words_per_minute) {
  Library& library = TheLibrary();
  std::lock_guard lock(library.mutex);
  SpeechAudio audio;
  if (!library.started || text.empty()) return audio;
  espeak_ng_SetParameter(espeakRATE, words_per_minute, 0);
  const espeak_ng_STATUS status =
      espeak_ng_Synthesize(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                           nullptr, &audio.samples);
  // Partial samples from a failed synthesis are discarded.
  if (status != ENS_OK) audio.samples.clear();
  audio.sample_rate = library.sample_rate;
  return audio;
}

}  // namespace qelvano
