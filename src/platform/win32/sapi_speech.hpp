// The English voice: the Speech API's voice object, bound late through IDispatch by its
// programmatic identifier, made and spoken with on a thread of its own so that loading the engine
// never holds up the program's start. Every failure is silent: no voice when the engine is not
// installed, or a voice that says nothing.
#pragma once

#include <memory>
#include <string>

#include "platform/sound.hpp"

namespace qelvano {

class SapiSpeech final : public SpeechEngine {
 public:
  explicit SapiSpeech(std::wstring prog_id = L"SAPI.SpVoice") : prog_id_(std::move(prog_id)) {}
  // Needs COM initialised on the calling thread, to look the engine up.
  std::unique_ptr<SpeechVoice> CreateVoice() override;

 private:
  std::wstring prog_id_;
};

}  // namespace qelvano
