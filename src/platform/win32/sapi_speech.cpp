#include "platform/win32/sapi_speech.hpp"

#include "platform/win32/text_convert.hpp"
#include "platform/win32/win32_api.hpp"

namespace qelvano {
namespace {

constexpr long kSpeakAsynchronously = 1;

// An automation object's member by name, or DISPID_UNKNOWN.
DISPID MemberId(IDispatch& object, const wchar_t* name) {
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  object.GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  return id;
}

class SapiVoice final : public SpeechVoice {
 public:
  explicit SapiVoice(IDispatch* voice) : voice_(voice) {}
  ~SapiVoice() override { voice_->Release(); }
  SapiVoice(const SapiVoice&) = delete;
  SapiVoice& operator=(const SapiVoice&) = delete;

  void SetRate(int rate) override {
    const DISPID id = MemberId(*voice_, L"Rate");
    if (id == DISPID_UNKNOWN) return;
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_I4;
    value.lVal = rate;
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{&value, &named, 1, 1};
    voice_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &parameters, nullptr,
                   nullptr, nullptr);
  }

  void Speak(const std::string& text) override {
    const DISPID id = MemberId(*voice_, L"Speak");
    if (id == DISPID_UNKNOWN) return;
    // Automation passes arguments last first.
    VARIANT arguments[2];
    VariantInit(&arguments[0]);
    arguments[0].vt = VT_I4;
    arguments[0].lVal = kSpeakAsynchronously;
    VariantInit(&arguments[1]);
    arguments[1].vt = VT_BSTR;
    arguments[1].bstrVal = SysAllocString(Widen(text).c_str());
    DISPPARAMS parameters{arguments, nullptr, 2, 0};
    VARIANT result;
    VariantInit(&result);
    voice_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, &result,
                   nullptr, nullptr);
    VariantClear(&result);
    VariantClear(&arguments[1]);
  }

 private:
  IDispatch* voice_;
};

}  // namespace

std::unique_ptr<SpeechVoice> SapiSpeech::CreateVoice() {
  CLSID class_id;
  if (FAILED(CLSIDFromProgID(prog_id_.c_str(), &class_id))) return nullptr;
  IUnknown* object = nullptr;
  HRESULT created = CoCreateInstance(class_id, nullptr, CLSCTX_ALL, IID_IUnknown,
                                     reinterpret_cast<void**>(&object));
  // Older systems refuse the request for every context as an invalid argument.
  if (created == E_INVALIDARG) {
    created = CoCreateInstance(class_id, nullptr,
                               CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER,
                               IID_IUnknown, reinterpret_cast<void**>(&object));
  }
  if (FAILED(created) || object == nullptr) return nullptr;
  IDispatch* voice = nullptr;
  const bool usable =
      SUCCEEDED(OleRun(object)) &&
      SUCCEEDED(object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&voice)));
  object->Release();
  if (!usable || voice == nullptr) return nullptr;
  return std::make_unique<SapiVoice>(voice);
}

}  // namespace qelvano
