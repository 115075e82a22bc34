// The English voice: the Speech API's voice object, bound late through IDispatch by its
// programmatic identifier. Every failure is silent: no voice, or a voice that says nothing.
#pragma once

#include <memory>
#include <string>

#include "platform/sound.hpp"

namespace qelvano {

class SapiSpeech final : public SpeechEngine {
 public:
  explicit SapiSpeech(std::wstring prog_id = L"SAPI.SpVoice") : prog_id_(std::move(prog_id)) {}
  // Needs COM initialised on the calling thread.
  std::unique_ptr<SpeechVoice> CreateVoice() override;

 private:
  std::wstring prog_id_;
};

}  // namespace qelvano
