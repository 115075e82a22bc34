/*
 * Tells screen readers about a display's new value in two ways. A name-change event is raised here
 * only when the system raised none. A UI Automation notification is sent only while a reader runs,
 * through two functions looked up once, at the first such notification.
 */
#include "platform/win32/result_announcer.hpp"

namespace qelvano {

ResultAnnouncer::Uia ResultAnnouncer::LoadSystemUia() {
  Uia uia;
  HMODULE dll = LoadLibraryW(L"uiautomationcore.dll");
  // Without the library both pointers stay null, and Notify returns at once.
  if (dll == nullptr) return uia;
  uia.host_provider = reinterpret_cast<Uia::HostProvider>(
      reinterpret_cast<void*>(GetProcAddress(dll, "UiaHostProviderFromHwnd")));
  uia.raise_notification = reinterpret_cast<Uia::RaiseNotification>(
      reinterpret_cast<void*>(GetProcAddress(dll, "UiaRaiseNotificationEvent")));
  return uia;
}

void ResultAnnouncer::Announce(HWND display, const std::wstring& text, bool name_changed) {
  if (!name_changed) NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, display, OBJID_WINDOW, CHILDID_SELF);
  BOOL reader = FALSE;
  if (!SystemParametersInfoW(SPI_GETSCREENREADER, 0, &reader, 0) || !reader) return;
  Notify(display, text);
}

void ResultAnnouncer::Notify(HWND display, const std::wstring& text) {
  // What load_ returns is kept even when it found nothing, so a failed lookup is not tried again.
  if (!uia_) uia_ = load_();
  if (uia_->host_provider == nullptr || uia_->raise_notification == nullptr) return;
  IUnknown* provider = nullptr;
  if (FAILED(uia_->host_provider(display, &provider)) || provider == nullptr) return;
  BSTR spoken = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  BSTR activity = SysAllocString(L"Qelvano.Result");
  uia_->raise_notification(provider, kActionCompleted, kSpeakAll, spoken, activity);
  SysFreeString(activity);
  SysFreeString(spoken);
  provider->Release();
}

}  // namespace qelvano
