#include "platform/win32/dialogs.hpp"

#include <cstring>
#include <vector>

#include "platform/win32/com_apartment.hpp"
#include "platform/win32/text_convert.hpp"

namespace qelvano {
namespace {

UINT IconStyle(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Warning:
      return MB_ICONEXCLAMATION;
    case MessageIcon::Information:
      return MB_ICONINFORMATION;
    case MessageIcon::Error:
      return MB_ICONERROR;
    case MessageIcon::None:
      break;
  }
  return 0;
}

// "caption|pattern" as the dialog wants it: pairs of texts, each ending in a NUL, and one more.
std::wstring FilterPairs(std::string_view filter) {
  std::wstring pairs = Widen(filter);
  for (wchar_t& character : pairs) {
    if (character == L'|') character = L'\0';
  }
  pairs.push_back(L'\0');
  pairs.push_back(L'\0');
  return pairs;
}

// Another program may hold the clipboard for a moment: try a few times before giving up.
bool OpenClipboardSoon(HWND owner) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (OpenClipboard(owner)) return true;
    Sleep(5);
  }
  return false;
}

}  // namespace

MessageAnswer ShowTaskModalMessage(const MessageRequest& box, const Ending& ending) {
  const bool question = box.buttons == MessageButtons::YesNo;
  const UINT style = MB_TASKMODAL | (question ? MB_YESNO : MB_OK) | IconStyle(box.icon);
  int answer = 0;
  do {
    answer = MessageBoxW(nullptr, Widen(box.text).c_str(), Widen(box.caption).c_str(), style);
    // Only its buttons answer a question. Windows ignores Esc and the close box there, but Wine
    // answers them with IDCANCEL, which would pass for No and drop what the user asked to keep:
    // ask again, unless the box closed because the program is ending.
  } while (question && answer == IDCANCEL && !ending.Begun());
  switch (answer) {
    case IDYES:
      return MessageAnswer::Yes;
    case IDNO:
      return MessageAnswer::No;
    default:
      return box.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
  }
}

int TrackMenu(HWND window, const MenuItems& menu, POINT screen, MenuOpening opening) {
  HMENU popup = CreatePopupMenu();
  for (std::size_t i = 0; i < menu.items.size(); ++i) {
    AppendMenuW(popup, MF_STRING, i + 1, Widen(menu.items[i]).c_str());
  }
  // Without this the menu would not close when the user clicks elsewhere.
  SetForegroundWindow(window);
  // The menu's own loop reads the thread's keys: one Down selects its first item.
  if (opening == MenuOpening::ByKeyboard) PostMessageW(window, WM_KEYDOWN, VK_DOWN, 0);
  const int chosen = static_cast<int>(TrackPopupMenuEx(
      popup, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_NONOTIFY,
      screen.x, screen.y, window, nullptr));
  PostMessageW(window, WM_NULL, 0, 0);
  DestroyMenu(popup);
  return chosen - 1;
}

std::optional<std::string> ChooseSaveFile(HWND window, const SaveDialogRequest& request) {
  std::vector<wchar_t> file(32768, L'\0');
  const std::wstring offered = Widen(request.file_name);
  offered.copy(file.data(), std::min(offered.size(), file.size() - 1));
  const std::wstring filter = FilterPairs(request.filter);
  const std::wstring title = Widen(request.title);
  const std::wstring extension = Widen(request.default_extension);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = window;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrTitle = title.c_str();
  dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
  // The dialog shows the shell's folders, which are COM objects.
  JoinComApartment();
  if (!GetSaveFileNameW(&dialog)) return std::nullopt;
  return Narrow(file.data());
}

std::optional<Colour> ChooseColour(HWND window, Colour initial) {
  static COLORREF custom_colours[16] = {};
  CHOOSECOLORW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = window;
  dialog.rgbResult = initial == kButtonFace ? GetSysColor(COLOR_BTNFACE) : initial;
  dialog.lpCustColors = custom_colours;
  dialog.Flags = CC_RGBINIT | CC_FULLOPEN;
  if (!ChooseColorW(&dialog)) return std::nullopt;
  return static_cast<Colour>(dialog.rgbResult & 0xFFFFFF);
}

bool WriteClipboardText(HWND owner, const std::string& text) {
  // The clipboard needs an owner window: with none, SetClipboardData fails after EmptyClipboard.
  if (!OpenClipboardSoon(owner)) return false;
  const std::wstring wide = Widen(text);
  bool written = false;
  if (EmptyClipboard()) {
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory != nullptr) {
      std::memcpy(GlobalLock(memory), wide.c_str(), bytes);
      GlobalUnlock(memory);
      written = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
      if (!written) GlobalFree(memory);
    }
  }
  CloseClipboard();
  return written;
}

std::optional<std::string> ReadClipboardText(HWND owner) {
  if (!OpenClipboardSoon(owner)) return std::nullopt;
  std::optional<std::string> text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = Narrow(wide);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

}  // namespace qelvano
