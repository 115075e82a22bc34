// Tells screen readers the number a display stopped on. Its name changes once, which MSAA readers
// hear of (the system tells them when the text changes; this tells them when it stayed the same),
// and where the system has UI Automation notifications (Windows 10 version 1709 and later) and a
// reader runs, the number is spoken through one as well. Windows 7 has none and goes without.
#pragma once

#include <optional>
#include <string>

#include "platform/win32/win32_api.hpp"

namespace qelvano {

class ResultAnnouncer {
 public:
  // uiautomationcore's two functions, typed loosely: the provider is only passed along.
  struct Uia {
    using HostProvider = HRESULT(WINAPI*)(HWND, IUnknown**);
    using RaiseNotification = HRESULT(WINAPI*)(IUnknown*, int kind, int processing, BSTR text,
                                               BSTR activity);
    HostProvider host_provider = nullptr;
    RaiseNotification raise_notification = nullptr;
  };
  using LoadUia = Uia (*)();

  // The notification's kind and processing: a finished action, every one of them spoken.
  static constexpr int kActionCompleted = 2;
  static constexpr int kSpeakAll = 2;

  // The functions are looked up at the first announcement a reader is there to hear, so that
  // nobody else pays for loading them.
  explicit ResultAnnouncer(LoadUia load = &LoadSystemUia) : load_(load) {}

  // `display` now shows `text`; `name_changed` tells whether its text changed with that.
  void Announce(HWND display, const std::wstring& text, bool name_changed);

  static Uia LoadSystemUia();

 private:
  void Notify(HWND display, const std::wstring& text);

  LoadUia load_;
  std::optional<Uia> uia_;
};

}  // namespace qelvano
