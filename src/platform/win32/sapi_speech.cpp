#include "platform/win32/sapi_speech.hpp"

#include <thread>

#include "platform/win32/first_window_wait.hpp"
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

// The engine's voice object, used on the thread that made it.
class SapiVoice {
 public:
  explicit SapiVoice(IDispatch* voice) : voice_(voice) {}
  ~SapiVoice() { voice_->Release(); }
  SapiVoice(const SapiVoice&) = delete;
  SapiVoice& operator=(const SapiVoice&) = delete;

  void SetRate(int rate) {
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

  void Speak(const std::wstring& text) {
    const DISPID id = MemberId(*voice_, L"Speak");
    if (id == DISPID_UNKNOWN) return;
    // Automation passes arguments last first.
    VARIANT arguments[2];
    VariantInit(&arguments[0]);
    arguments[0].vt = VT_I4;
    arguments[0].lVal = kSpeakAsynchronously;
    VariantInit(&arguments[1]);
    arguments[1].vt = VT_BSTR;
    arguments[1].bstrVal = SysAllocString(text.c_str());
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

std::unique_ptr<SapiVoice> MakeVoice(const CLSID& class_id) {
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

constexpr UINT kSetRate = WM_APP + 1;  // wParam: the rate
constexpr UINT kSpeak = WM_APP + 2;    // lParam: a std::wstring the thread deletes

// Making the engine's voice loads the engine and reads its voices, which would hold up the first
// window: a thread of its own, started when speech is first prepared or asked for, makes it once
// that window is up (or at once for speech) and then speaks with it, in the order the calls came.
// What is asked before the voice is there waits for it; a voice that could not be made says
// nothing.
class VoiceThread final : public SpeechVoice {
 public:
  explicit VoiceThread(const CLSID& class_id) : class_id_(class_id) {}
  ~VoiceThread() override {
    if (thread_.joinable()) {
      SetEvent(start_now_);
      PostThreadMessageW(thread_id_, WM_QUIT, 0, 0);
      thread_.join();
    }
    CloseHandle(start_now_);
  }
  VoiceThread(const VoiceThread&) = delete;
  VoiceThread& operator=(const VoiceThread&) = delete;

  void Prepare() override { Start(); }
  void SetRate(int rate) override {
    SetEvent(start_now_);
    Start();
    PostThreadMessageW(thread_id_, kSetRate, static_cast<WPARAM>(rate), 0);
  }
  void Speak(const std::string& text) override {
    SetEvent(start_now_);
    Start();
    auto* wide = new std::wstring(Widen(text));
    if (!PostThreadMessageW(thread_id_, kSpeak, 0, reinterpret_cast<LPARAM>(wide))) delete wide;
  }

 private:
  void Start() {
    if (thread_.joinable()) return;
    HANDLE queue_ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    thread_ = std::thread([this, queue_ready] { Run(queue_ready); });
    // The calls are posted to the thread's queue, which must exist first.
    WaitForSingleObject(queue_ready, INFINITE);
    CloseHandle(queue_ready);
  }

  void Run(HANDLE queue_ready) {
    MSG message;
    PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    thread_id_ = GetCurrentThreadId();
    SetEvent(queue_ready);
    WaitForFirstWindow(start_now_);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
      std::unique_ptr<SapiVoice> voice = MakeVoice(class_id_);
      while (GetMessageW(&message, nullptr, 0, 0) > 0)
        Handle(voice.get(), message);
      // Speech still asked for when the program ends is dropped.
      while (PeekMessageW(&message, nullptr, kSpeak, kSpeak, PM_REMOVE))
        Handle(nullptr, message);
    }
    CoUninitialize();
  }

  static void Handle(SapiVoice* voice, const MSG& message) {
    if (message.hwnd != nullptr) {
      DispatchMessageW(&message);
    } else if (message.message == kSetRate) {
      if (voice != nullptr) voice->SetRate(static_cast<int>(message.wParam));
    } else if (message.message == kSpeak) {
      const std::unique_ptr<std::wstring> text(reinterpret_cast<std::wstring*>(message.lParam));
      if (voice != nullptr) voice->Speak(*text);
    }
  }

  CLSID class_id_;
  // Set by the first speech or the end: the voice is then made without waiting for the window.
  HANDLE start_now_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  DWORD thread_id_ = 0;
  std::thread thread_;
};

}  // namespace

std::unique_ptr<SpeechVoice> SapiSpeech::CreateVoice() {
  // Without the engine there is no voice at all.
  CLSID class_id;
  if (FAILED(CLSIDFromProgID(prog_id_.c_str(), &class_id))) return nullptr;
  return std::make_unique<VoiceThread>(class_id);
}

}  // namespace qelvano
