// The contract on the Win32 backend: what it reads is each native control's own state, asked by
// its messages (GetWindowTextW, EM_GETSEL, BM_GETCHECK, LB_GETCURSEL, TCM_GETCURSEL ...) and turned
// into the model's terms here (UTF-8, positions in characters, not UTF-16 units); the user's input
// is posted to the controls as the system posts keys and clicks, and handled by the backend's own
// message loop before the next step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "contract/contract.hpp"
#include "contract/contract_window.hpp"
#include "platform/win32/control_ids.hpp"
#include "platform/win32/text_convert.hpp"
#include "platform/win32/win32_api.hpp"
#include "platform/win32/win32_event_loop.hpp"
#include "platform/win32/win32_toolkit.hpp"

namespace qelvano::contract {
namespace {

std::wstring TextOf(HWND control) {
  // One extra unit makes room for the terminator. The string is then cut to the count actually
  // copied, which excludes the terminator.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::wstring ClassOf(HWND control) {
  // 32 units is enough for every class name compared below. A longer name is cut short and matches
  // none of them.
  wchar_t name[32] = {};
  GetClassNameW(control, name, 32);
  return name;
}

// The items of a list box (LB_...) or combo box (CB_...).
std::vector<std::string> ItemsOf(HWND control, UINT count, UINT length, UINT get) {
  std::vector<std::string> items;
  // count, length and get are the kind's message ids, such as LB_GETCOUNT, LB_GETTEXTLEN and
  // LB_GETTEXT.
  const auto total = static_cast<int>(SendMessageW(control, count, 0, 0));
  for (int i = 0; i < total; ++i) {
    std::wstring item(static_cast<std::size_t>(SendMessageW(control, length, i, 0)) + 1, L'\0');
    // The get message returns the item's length without the terminator, and the string is cut to
    // that.
    item.resize(static_cast<std::size_t>(
        SendMessageW(control, get, i, reinterpret_cast<LPARAM>(item.data()))));
    items.push_back(Narrow(item));
  }
  return items;
}

// The text colour the window gives the control when the control asks for it before drawing.
Colour InkOf(HWND window, HWND control, const std::wstring& kind) {
  // Edit boxes, list boxes and buttons each have their own message. Everything else, such as
  // labels, combo boxes and tab strips, is asked through WM_CTLCOLORSTATIC.
  const UINT message = kind == L"Edit"      ? WM_CTLCOLOREDIT
                       : kind == L"ListBox" ? WM_CTLCOLORLISTBOX
                       : kind == L"Button"  ? WM_CTLCOLORBTN
                                            : WM_CTLCOLORSTATIC;
  HDC dc = GetDC(control);
  // Sent, not posted, so the window's handler has set the colour on this DC before GetTextColor
  // reads it.
  SendMessageW(window, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
  const COLORREF ink = GetTextColor(dc);
  // Each DC taken with GetDC is handed back here.
  ReleaseDC(control, dc);
  return ink;  // 0x00BBGGRR, as the model's colours
}

void PostClick(HWND control, POINT at) {
  // Posted, not sent, so the click waits its turn behind earlier input until Settle pumps the
  // loop. The position is in the control's client coordinates, with x in the low word and y in the
  // high word.
  PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  PostMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

void PostKey(HWND control, WPARAM key) {
  // An lParam of 1 is a repeat count of one.
  PostMessageW(control, WM_KEYDOWN, key, 1);
  PostMessageW(control, WM_KEYUP, key, 1);
}

POINT Centre(const RECT& rect) {
  // For example, {10, 0, 50, 20} gives (30, 10).
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

class Win32Backend final : public Backend {
 public:
  Win32Backend() {
    gui_.OpenModeless(kWindow);
    window_ = toolkit_.NativeHandle(kWindow);
    EXPECT_NE(window_, nullptr);
    // Created after the window opens; Settle then lets the opening finish before any case acts.
    settle_window_ = CreateSettleWindow();
    Settle();
  }
  ~Win32Backend() override { DestroyWindow(settle_window_); }
  // Copying is forbidden because the settle window holds the address of this object's settled_,
  // and a copy would leave one of the two pointing at the wrong flag.
  Win32Backend(const Win32Backend&) = delete;
  Win32Backend& operator=(const Win32Backend&) = delete;

  Gui& Model() override { return gui_; }
  Shown Read(std::string_view name) override {
    HWND control = Control(name);
    if (control == nullptr) return {};
    const std::wstring kind = ClassOf(control);
    Shown shown;
    const std::wstring text = TextOf(control);
    shown.text = Narrow(text);
    // True only when the control and every window above it are visible.
    shown.visible = IsWindowVisible(control) != FALSE;
    shown.enabled = IsWindowEnabled(control) != FALSE;
    LOGFONTW font{};
    // WM_GETFONT gives the control's font handle, and GetObjectW reads its description into the
    // LOGFONTW.
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    shown.font_points =
        static_cast<int>(std::lround(std::abs(font.lfHeight) * 72.0 / toolkit_.GetLook().Dpi()));
    shown.text_colour = InkOf(window_, control, kind);
    if (kind == L"Edit") {
      DWORD start = 0;
      DWORD end = 0;
      SendMessageW(control, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
      // EM_GETSEL gives UTF-16 offsets, which are turned into characters here. With no selection,
      // both ends are the caret.
      shown.selection_start = CodePoints(text, static_cast<int>(start));
      shown.selection_end = CodePoints(text, static_cast<int>(end));
    } else if (kind == L"Button") {
      // Only BST_CHECKED counts as checked.
      shown.checked = SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
    } else if (kind == L"ListBox") {
      shown.items = ItemsOf(control, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
      // When nothing is selected, LB_GETCURSEL returns LB_ERR, which is -1, and CB_GETCURSEL
      // likewise returns -1.
      shown.selected = static_cast<int>(SendMessageW(control, LB_GETCURSEL, 0, 0));
    } else if (kind == L"ComboBox") {
      shown.items = ItemsOf(control, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
      shown.selected = static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0));
    } else if (kind == WC_TABCONTROLW) {
      shown.current_page = static_cast<int>(SendMessageW(control, TCM_GETCURSEL, 0, 0));
    }
    return shown;
  }

  void Focus(std::string_view name) override {
    HWND control = Control(name);
    if (ClassOf(control) == L"Edit") {
      PostClick(control, {2, 2});  // a click into the box
    } else {
      SetFocus(control);  // as the Tab key moves it: a click would press a button
    }
    Settle();
    // A non-fatal check, so the case goes on and reports any further differences.
    EXPECT_EQ(GetFocus(), control) << name;
  }
  void Type(std::string_view name, std::string_view text) override {
    // Each UTF-16 unit is posted as its own WM_CHAR, so a character outside the BMP arrives as two
    // surrogates, in order.
    for (const wchar_t unit : Widen(text))
      PostMessageW(Control(name), WM_CHAR, unit, 1);
    Settle();
  }
  // As a click after the last character puts it there.
  void CaretToEnd(std::string_view name) override {
    // Posted, so it is handled only after whatever was posted before it.
    PostMessageW(Control(name), EM_SETSEL, 0x7FFFFFFF, 0x7FFFFFFF);
    Settle();
  }
  void CaretLeft(std::string_view name) override {
    PostKey(Control(name), VK_LEFT);
    Settle();
  }
  // As another program puts it there.
  void SetClipboard(std::string_view text) override {
    const std::wstring wide = Widen(text);
    ASSERT_TRUE(OpenClipboard(nullptr));
    // Emptying the clipboard makes this process its owner, which SetClipboardData needs.
    EmptyClipboard();
    // One unit more for the terminator that CF_UNICODETEXT requires.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
    std::memcpy(GlobalLock(memory), wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(memory);
    // Once SetClipboardData takes the memory, it belongs to the system and is not freed here.
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
  }
  // Ctrl+V and Ctrl+Z as the keyboard's translation delivers them: control characters.
  void PasteClipboard(std::string_view name) override {
    // Ctrl+letter gives the letter's place in the alphabet: V is 22 (0x16), and Z below is 26
    // (0x1A).
    PostMessageW(Control(name), WM_CHAR, 0x16, 1);
    Settle();
  }
  void PressUndo(std::string_view name) override {
    PostMessageW(Control(name), WM_CHAR, 0x1A, 1);
    Settle();
  }
  void Click(std::string_view name) override {
    // BM_CLICK makes the button act as if clicked, including telling its window, whatever kind of
    // button it is.
    PostMessageW(Control(name), BM_CLICK, 0, 0);
    Settle();
  }
  void ClickItem(std::string_view name, int index) override {
    HWND list = Control(name);
    RECT item{};
    // The item's rectangle, in the list box's client coordinates.
    SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    PostClick(list, Centre(item));
    Settle();
  }
  void PressDown(std::string_view name) override {
    PostKey(Control(name), VK_DOWN);
    Settle();
  }
  void ClickTab(std::string_view name, int page) override {
    HWND tabs = Control(name);
    RECT tab{};
    // The tab's rectangle, in the strip's client coordinates.
    SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(page), reinterpret_cast<LPARAM>(&tab));
    PostClick(tabs, Centre(tab));
    Settle();
  }
  // What the strip does on a click: it takes the page, then tells its window.
  void SwitchPageNatively(std::string_view name, int page) override {
    HWND tabs = Control(name);
    // TCM_SETCURSEL changes the page but sends no TCN_SELCHANGE, so the notification is built and
    // sent by hand below.
    SendMessageW(tabs, TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
    NMHDR header{};
    header.hwndFrom = tabs;
    // The notification carries the strip's control id, the same way the window's handler tells
    // controls apart.
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(tabs));
    header.code = static_cast<UINT>(TCN_SELCHANGE);
    SendMessageW(window_, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    Settle();
  }

 private:
  static LRESULT CALLBACK SettleProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    // WM_APP sets the flag whose address was stored in the window's user data. Every other message
    // goes to the default procedure.
    if (message == WM_APP) {
      *reinterpret_cast<bool*>(GetWindowLongPtrW(window, GWLP_USERDATA)) = true;
      return 0;
    }
    return DefWindowProcW(window, message, w, l);
  }
  HWND CreateSettleWindow() {
    WNDCLASSEXW settle_class{};
    settle_class.cbSize = sizeof settle_class;
    settle_class.lpfnWndProc = &SettleProc;
    settle_class.hInstance = GetModuleHandleW(nullptr);
    settle_class.lpszClassName = L"qelvano.contract.settle";
    RegisterClassExW(&settle_class);  // fails harmlessly the second time
    // HWND_MESSAGE makes this a message-only window: it is never shown and only receives posted
    // messages.
    HWND window = CreateWindowExW(0, settle_class.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                  nullptr, settle_class.hInstance, nullptr);
    // Lets SettleProc reach this backend's flag, which is why the backend cannot be copied.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&settled_));
    return window;
  }
  // Runs the backend's loop until what was posted before has been handled.
  void Settle() {
    // Cleared before posting. Messages posted to one thread come out in the order they were
    // posted, so the flag turns true only after everything posted earlier.
    settled_ = false;
    PostMessageW(settle_window_, WM_APP, 0, 0);
    loop_.PumpUntil([this] { return settled_; });
  }
  HWND Control(std::string_view name) const {
    // Control ids follow the row order of the contract window, starting at kFirstControlId. For
    // example, the third row has kFirstControlId + 2.
    const std::vector<ControlRow>& rows = ContractWindow().controls;
    const auto row =
        std::find_if(rows.begin(), rows.end(), [&](const ControlRow& r) { return r.name == name; });
    HWND control =
        row == rows.end()
            ? nullptr
            : GetDlgItem(window_, kFirstControlId + static_cast<int>(row - rows.begin()));
    // Both an unknown name and a missing native control come back as null, and either is recorded
    // as a non-fatal failure.
    if (control == nullptr) ADD_FAILURE() << "no native control for " << name;
    return control;
  }

  // The members are built in the order they are declared: the loop, then the toolkit on it, then
  // the model on both.
  Win32EventLoop loop_;
  Win32Toolkit toolkit_{loop_};
  Gui gui_{toolkit_, loop_, ContractLayouts()};
  HWND window_ = nullptr;
  HWND settle_window_ = nullptr;
  // Written only by SettleProc during a Settle pump, and read by its stop condition.
  bool settled_ = false;
};

struct Win32Contract : ::testing::TestWithParam<Case> {};

TEST_P(Win32Contract, Holds) {
  // A fresh backend per case, so its window and settle window last only for that case.
  Win32Backend backend;
  GetParam().run(backend);
}

// One test per case from AllCases, each named by CaseName.
INSTANTIATE_TEST_SUITE_P(Win32, Win32Contract, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
}  // namespace qelvano::contract
