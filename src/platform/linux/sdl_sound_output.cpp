#include "platform/linux/sdl_sound_output.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <limits>

namespace qelvano {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
// About 23 ms of latency: small against the half-second steps of a reading.
constexpr int kBufferFrames = 1024;
// A reading overlaps two clips at most, the speech a few more; the mixer grows on demand.
constexpr int kInitialMixChannels = 16;
constexpr int kMostMixChannels = 256;

// ALSA prints its configuration errors (no card, no "default" device) straight to stderr. SDL
// loads the same libasound, so a silent handler here quiets it for SDL as well.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// SDL keeps per-thread data (its error text) for every thread that calls it and frees it only for
// its own threads. The speech plays from a thread of its own, so that data goes when it ends.
struct SdlThreadData {
  ~SdlThreadData() { SDL_TLSCleanup(); }
};

bool OpenMixer() {
  return Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) == 0;
}

}  // namespace

SdlSoundOutput::~SdlSoundOutput() {
  std::lock_guard lock(mutex_);
  if (state_ != State::Open) return;
  Mix_HaltChannel(-1);
  for (Mix_Chunk*& chunk : chunks_) {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
    chunk = nullptr;
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSoundOutput::Play(std::span<const unsigned char> wave_image) {
  if (wave_image.empty() || wave_image.size() > std::numeric_limits<int>::max()) return;
  thread_local SdlThreadData thread_data;
  std::lock_guard lock(mutex_);
  if (!EnsureOpen()) return;
  FreeFinishedChunks();
  // The mixer decodes the image into a chunk of its own, in the device's format.
  SDL_RWops* stream = SDL_RWFromConstMem(wave_image.data(), static_cast<int>(wave_image.size()));
  if (stream == nullptr) return;
  Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 1);
  if (chunk == nullptr) return;
  const int channel = StartOnFreeChannel(chunk);
  if (channel < 0) {
    Mix_FreeChunk(chunk);
    return;
  }
  // The channel's last chunk may have finished after FreeFinishedChunks looked: the mixer has let
  // go of it now, and only this list still holds it.
  Mix_Chunk*& listed = chunks_[static_cast<std::size_t>(channel)];
  if (listed != nullptr) Mix_FreeChunk(listed);
  listed = chunk;
}

bool SdlSoundOutput::EnsureOpen() {
  if (state_ != State::Closed) return state_ == State::Open;
  state_ = State::Failed;
  snd_lib_error_set_handler(&IgnoreAlsaError);
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Qelvano");
  // SDL would otherwise turn SIGINT and SIGTERM into quit events that nobody reads, and the
  // program would no longer end when the session logs out.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (!OpenMixer()) {
    // No usable device: play into nothing, so the rest works as with sound.
    SDL_AudioQuit();
    if (SDL_AudioInit("dummy") != 0 || !OpenMixer()) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
  }
  chunks_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialMixChannels)), nullptr);
  state_ = State::Open;
  return true;
}

void SdlSoundOutput::FreeFinishedChunks() {
  for (std::size_t channel = 0; channel < chunks_.size(); ++channel) {
    Mix_Chunk*& chunk = chunks_[channel];
    if (chunk != nullptr && Mix_Playing(static_cast<int>(channel)) == 0) {
      Mix_FreeChunk(chunk);
      chunk = nullptr;
    }
  }
}

int SdlSoundOutput::StartOnFreeChannel(Mix_Chunk* chunk) {
  int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel < 0 && chunks_.size() < static_cast<std::size_t>(kMostMixChannels)) {
    // Every channel is busy: more channels, then once more.
    chunks_.resize(
        static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(chunks_.size()) * 2)),
        nullptr);
    channel = Mix_PlayChannel(-1, chunk, 0);
  }
  if (channel >= static_cast<int>(chunks_.size())) {
    Mix_HaltChannel(channel);
    return -1;
  }
  return channel;
}

}  // namespace qelvano
