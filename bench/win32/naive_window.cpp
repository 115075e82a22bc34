// The main window written the plain way, to measure qelvano.exe against: the same controls at the
// same places, the displays in the same face and size as the program shows them for its first
// range, 1 to 60 (two digits: 90 points, bold), and five 1 ms timers, each of which writes a new
// random number of that range into its display with SetWindowTextW on every tick.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

// Timer id kFirstTimer + i drives display i, whose handle CreateControls stores in g_displays[i]
// and WM_TIMER reads.
constexpr int kDisplays = 5;
constexpr UINT_PTR kFirstTimer = 1;
HWND g_displays[kDisplays];

// The Song face, or where a system lacks it another that renders Chinese, as the program picks.
const wchar_t* const kFaces[] = {L"宋体",
                                 L"SimSun",
                                 L"NSimSun",
                                 L"AR PL UMing CN",
                                 L"Microsoft YaHei",
                                 L"WenQuanYi Zen Hei",
                                 L"Noto Sans CJK SC",
                                 L"Noto Serif CJK SC",
                                 L"Droid Sans Fallback"};

// Any match sets the flag passed through LPARAM, and returning 0 ends the enumeration at once.
int CALLBACK FaceFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

// Tries every face with GB2312_CHARSET first, then with DEFAULT_CHARSET, and returns the first the
// screen has; if none is found, it returns kFaces[0].
const wchar_t* ChineseFace() {
  HDC screen = GetDC(nullptr);
  const wchar_t* chosen = kFaces[0];
  for (BYTE charset : {static_cast<BYTE>(GB2312_CHARSET), static_cast<BYTE>(DEFAULT_CHARSET)}) {
    for (const wchar_t* face : kFaces) {
      LOGFONTW font{};
      font.lfCharSet = charset;
      lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
      bool found = false;
      EnumFontFamiliesExW(screen, &font, &FaceFound, reinterpret_cast<LPARAM>(&found), 0);
      if (found) {
        ReleaseDC(nullptr, screen);
        return face;
      }
    }
  }
  ReleaseDC(nullptr, screen);
  return chosen;
}

HFONT Font(const wchar_t* face, int pixels, int weight) {
  // A negative height asks for the character height in pixels rather than the cell height.
  return CreateFontW(-pixels, 0, 0, 0, weight, FALSE, FALSE, FALSE, GB2312_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, face);
}

HWND Child(HWND parent, const wchar_t* type, const wchar_t* text, DWORD style, int left, int top,
           int width, int height, HFONT font) {
  // Each child is visible at once; WM_SETFONT with FALSE sets the font without an immediate
  // redraw.
  HWND child = CreateWindowExW(0, type, text, WS_CHILD | WS_VISIBLE | style, left, top, width,
                               height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

void CreateControls(HWND window) {
  const wchar_t* face = ChineseFace();
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // MulDiv(90, dpi, 72) turns 90 points into pixels: at 96 dpi that is 90 * 96 / 72 = 120 pixels.
  HFONT display_font = Font(face, MulDiv(90, dpi, 72), FW_BOLD);
  HFONT button_font = Font(face, 19, FW_NORMAL);
  HFONT gui_font = Font(face, 12, FW_NORMAL);
  for (int i = 0; i < kDisplays; ++i) {
    g_displays[i] = Child(window, L"STATIC", L"0", SS_CENTER | SS_CENTERIMAGE | SS_NOPREFIX,
                          24 + 144 * i, 26, 128, 94, display_font);
  }
  Child(window, L"STATIC", L"排除：", SS_LEFT | SS_CENTERIMAGE, 8, 142, 40, 16, gui_font);
  const int box_left[kDisplays] = {60, 215, 370, 525, 682};
  // The five checkboxes are disabled, so they show but take no clicks.
  for (int left : box_left)
    Child(window, L"BUTTON", L"选择框", WS_TABSTOP | BS_CHECKBOX | WS_DISABLED, left, 142, 16, 16,
          gui_font);
  Child(window, L"BUTTON", L"抽取(1)", WS_TABSTOP | BS_DEFPUSHBUTTON, 90, 175, 109, 26,
        button_font);
  Child(window, L"BUTTON", L"暂存", WS_TABSTOP | BS_PUSHBUTTON, 313, 175, 109, 26, button_font);
  Child(window, L"BUTTON", L"显示暂存区", WS_TABSTOP | BS_PUSHBUTTON, 536, 175, 109, 26,
        button_font);
  HWND help =
      Child(window, L"BUTTON", L"帮助", WS_TABSTOP | BS_PUSHBUTTON, 688, 177, 48, 24, gui_font);
  // The help button is created and then hidden, so it costs a window while staying out of sight.
  ShowWindow(help, SW_HIDE);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_CREATE:
      // The controls exist before any timer starts, so g_displays is filled before the first
      // WM_TIMER arrives.
      CreateControls(window);
      for (int i = 0; i < kDisplays; ++i)
        SetTimer(window, kFirstTimer + static_cast<UINT_PTR>(i), 1, nullptr);
      return 0;
    case WM_TIMER: {
      // w holds the timer id; because UINT_PTR is unsigned, an id below kFirstTimer wraps to a
      // huge value, so only ids 1 to 5 pass the check.
      const UINT_PTR display = w - kFirstTimer;
      if (display < kDisplays) {
        // rand() % 60 + 1 gives a number from 1 to 60.
        const std::wstring number = std::to_wstring(std::rand() % 60 + 1);
        SetWindowTextW(g_displays[display], number.c_str());
      }
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, w, l);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  // Seeding from the tick count makes each run roll a different sequence.
  std::srand(GetTickCount());
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = &WindowProc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  window_class.lpszClassName = L"naive_window";
  RegisterClassExW(&window_class);
  // The window is 759 by 272 and centred: (screen size - window size) / 2 on each axis;
  // WS_CLIPCHILDREN keeps the parent's painting out of the child controls.
  HWND window = CreateWindowExW(
      WS_EX_CONTROLPARENT, L"naive_window", L"naive window",
      WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN,
      (GetSystemMetrics(SM_CXSCREEN) - 759) / 2, (GetSystemMetrics(SM_CYSCREEN) - 272) / 2, 759,
      272, nullptr, nullptr, instance, nullptr);
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // IsDialogMessageW handles Tab moves between the WS_TABSTOP controls, which
    // WS_EX_CONTROLPARENT allows; a message it handles must not be dispatched again.
    if (IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
