// What a screen reader finds in the program's windows, asked the way one asks, through oleacc:
// every control's role and name against a table, a display heard once when it stops and not at
// all while it rolls, and the radio buttons chosen by the arrow keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/text_convert.hpp"
#include "ui/names.hpp"
#include "win32_program.hpp"

// After the backend's view of the Windows headers.
#include <oleacc.h>

namespace qelvano {
namespace {

using namespace names;
using namespace std::chrono_literals;

// Descriptions are left out: none is given, and each is checked to be empty.
struct Heard {
  Heard() = default;
  Heard(std::string role_heard, std::string name_heard, std::string value_heard = {})
      : role(std::move(role_heard)), name(std::move(name_heard)), value(std::move(value_heard)) {}
  std::string role;
  std::string name;
  std::string value;
  bool operator==(const Heard&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Heard& heard) {
  out << heard.role << " \"" << heard.name << "\"";
  if (!heard.value.empty()) out << " = \"" << heard.value << "\"";
  return out;
}

std::string RoleName(long role) {
  switch (role) {
    case ROLE_SYSTEM_STATICTEXT:
      return "text";
    case ROLE_SYSTEM_PUSHBUTTON:
      return "button";
    case ROLE_SYSTEM_CHECKBUTTON:
      return "check box";
    case ROLE_SYSTEM_RADIOBUTTON:
      return "radio button";
    case ROLE_SYSTEM_TEXT:
      return "editable text";
    case ROLE_SYSTEM_LIST:
      return "list";
    case ROLE_SYSTEM_COMBOBOX:
      return "combo box";
    case ROLE_SYSTEM_GROUPING:
      return "grouping";
    case ROLE_SYSTEM_PAGETABLIST:
      return "page tab list";
    case ROLE_SYSTEM_GRAPHIC:
      return "graphic";
    case ROLE_SYSTEM_DIALOG:
      return "dialog";
    case ROLE_SYSTEM_CLIENT:
      return "client";
    default:
      return "role " + std::to_string(role);
  }
}

Heard AskScreenReaderAbout(HWND window) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                        __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&object))) ||
      object == nullptr) {
    ADD_FAILURE() << "no accessible object";
    return {};
  }
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  const auto read = [&](auto getter) {
    BSTR text = nullptr;
    std::string result;
    if (SUCCEEDED((object->*getter)(self, &text)) && text != nullptr) {
      result = Narrow(std::wstring(text, SysStringLen(text)));
    }
    SysFreeString(text);
    return result;
  };
  Heard heard{"", read(&IAccessible::get_accName), read(&IAccessible::get_accValue)};
  EXPECT_EQ(read(&IAccessible::get_accDescription), "") << heard;
  VARIANT role;
  VariantInit(&role);
  if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4) {
    heard.role = RoleName(role.lVal);
  }
  object->Release();
  return heard;
}

// The controls on show, in the order of Tab and of a reader's walk; a list's or a combo box's
// value is its selection, left out here.
std::vector<Heard> HeardOn(HWND window) {
  std::vector<Heard> heard;
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    Heard control = AskScreenReaderAbout(child);
    if (control.role == "list" || control.role == "combo box") control.value.clear();
    heard.push_back(control);
  }
  return heard;
}

// The test asks as a screen reader does: from a COM apartment of its own.
class ComApartment {
 public:
  ComApartment() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  ~ComApartment() { CoUninitialize(); }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
};

// The displays' numbers stand still once the round is over.
std::vector<Heard> MainWindowTable(const Win32Program& program) {
  std::vector<Heard> table;
  for (std::string_view display : kDisplays)
    table.push_back({"text", program.Shown(kMainWindow, display)});
  table.push_back({"text", "排除："});
  for (int k = 1; k <= 5; ++k)
    table.push_back({"check box", "排除第" + std::to_string(k) + "个数"});
  for (const char* caption : {"开始", "暂存", "显示暂存区", "帮助"})
    table.push_back({"button", caption});
  return table;
}

const std::vector<std::vector<Heard>> kSettingsPages = {
    {{"button", "保存设置"},
     {"button", "取消"},
     {"editable text", "最小值", "1"},
     {"text", "最小值"},
     {"text", "最大值"},
     {"editable text", "最大值", "60"},
     {"page tab list", ""}},
    {{"button", "保存设置"},
     {"button", "取消"},
     {"text", "<---双击删除"},
     {"button", "排除此号码"},
     {"combo box", "未排除的数"},
     {"list", "已排除的数"},
     {"page tab list", ""}},
    {{"button", "保存设置"},
     {"button", "取消"},
     {"text", "本功能测试中："},
     {"radio button", "英文朗读"},
     {"radio button", "中文朗读"},
     {"check box", "语音"},
     {"text", "字体颜色设置："},
     {"button", "字体颜色", "#000000"},
     // The containers lie beneath what they hold.
     {"grouping", "颜色"},
     {"grouping", "朗读语言"},
     {"page tab list", ""}},
};

TEST(Win32Accessibility, EveryControlIsHeardByTheNameAndRoleASightedUserGives) {
  const ComApartment apartment;
  Win32Program program;
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kMainWindow); }));
  for (int click = 1; click <= 5; ++click)
    program.Click(kMainWindow, kDrawButton);
  ASSERT_TRUE(WaitFor([&] { return program.Shown(kMainWindow, kDrawButton) == "开始"; }));
  // The last display takes its number at the end of the frame that follows.
  ASSERT_TRUE(WaitFor([&] { return !program.Shown(kMainWindow, kDisplays[4]).empty(); }));
  HWND main = program.FindWindowNamed(kMainWindow);
  EXPECT_EQ(HeardOn(main), MainWindowTable(program));
  EXPECT_EQ(AskScreenReaderAbout(main).role, "client");

  program.ChooseMenuItem(kMenuSettings);
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kSettingsWindow); }));
  HWND settings = program.FindWindowNamed(kSettingsWindow);
  EXPECT_EQ(AskScreenReaderAbout(settings), (Heard{"dialog", "设置"}));
  for (std::size_t page = 0; page < kSettingsPages.size(); ++page) {
    SCOPED_TRACE("settings page " + std::to_string(page));
    program.ClickTab(kSettingsWindow, kSettingsTabs, static_cast<int>(page));
    ASSERT_TRUE(WaitFor([&] {
      return SendMessageW(program.Control(kSettingsWindow, kSettingsTabs), TCM_GETCURSEL, 0, 0) ==
             static_cast<LRESULT>(page);
    }));
    EXPECT_EQ(HeardOn(settings), kSettingsPages[page]);
  }
  program.Click(kSettingsWindow, kCancelButton);
  ASSERT_TRUE(WaitFor([&] { return !program.IsOpen(kSettingsWindow); }));

  program.Click(kMainWindow, kShowStashButton);
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kStashWindow); }));
  HWND stash = program.FindWindowNamed(kStashWindow);
  EXPECT_EQ(AskScreenReaderAbout(stash), (Heard{"dialog", "暂存区"}));
  EXPECT_EQ(HeardOn(stash),
            (std::vector<Heard>{{"editable text", "暂存区"}, {"button", "到剪切板"}}));
  program.Close(kStashWindow);
  ASSERT_TRUE(WaitFor([&] { return !program.IsOpen(kStashWindow); }));

  program.ChooseMenuItem(kMenuHelp);
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kHelpWindow); }));
  HWND help = program.FindWindowNamed(kHelpWindow);
  EXPECT_EQ(AskScreenReaderAbout(help), (Heard{"dialog", "帮助"}));
  const std::vector<Heard> help_shown = HeardOn(help);
  ASSERT_EQ(help_shown.size(), 3u);
  EXPECT_EQ(help_shown[0], (Heard{"list", "帮助主题"}));
  EXPECT_EQ(help_shown[1].role, "editable text");
  EXPECT_EQ(help_shown[1].name, "简介");
  EXPECT_EQ(help_shown[2], (Heard{"button", "确定"}));
}

// Pumps the test thread's messages, which carry the system's reports of events, for a while.
void PumpFor(std::chrono::milliseconds duration) {
  const auto end = std::chrono::steady_clock::now() + duration;
  while (std::chrono::steady_clock::now() < end) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
      DispatchMessageW(&message);
    Sleep(5);
  }
}

// How often a reader is told that each display's name changed. Windows tells it at every change
// of a window's text (WM_SETTEXT), which Wine does not, and the program tells it itself where the
// text stays the same: both are counted.
class NameChanges {
 public:
  NameChanges(DWORD thread, std::vector<HWND> displays) {
    displays_ = std::move(displays);
    counts_.assign(displays_.size(), 0);
    events_ = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, &OnEvent,
                              GetCurrentProcessId(), thread, WINEVENT_OUTOFCONTEXT);
    texts_ = SetWindowsHookExW(WH_CALLWNDPROC, &OnMessage, nullptr, thread);
  }
  ~NameChanges() {
    UnhookWinEvent(events_);
    UnhookWindowsHookEx(texts_);
  }
  NameChanges(const NameChanges&) = delete;
  NameChanges& operator=(const NameChanges&) = delete;

  // The counts since the last call.
  std::vector<int> Take() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(counts_, std::vector<int>(displays_.size(), 0));
  }

 private:
  static void Count(HWND window) {
    const std::lock_guard<std::mutex> lock(mutex_);
    for (std::size_t k = 0; k < displays_.size(); ++k) {
      if (displays_[k] == window) ++counts_[k];
    }
  }
  static void CALLBACK OnEvent(HWINEVENTHOOK, DWORD, HWND window, LONG, LONG, DWORD, DWORD) {
    Count(window);
  }
  static LRESULT CALLBACK OnMessage(int code, WPARAM w, LPARAM l) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(l);
    if (code == HC_ACTION && sent->message == WM_SETTEXT) Count(sent->hwnd);
    return CallNextHookEx(nullptr, code, w, l);
  }

  static inline std::mutex mutex_;
  static inline std::vector<HWND> displays_;
  static inline std::vector<int> counts_;
  HWINEVENTHOOK events_ = nullptr;
  HHOOK texts_ = nullptr;
};

TEST(Win32Accessibility, ADisplayIsHeardOnceWhenItStopsAndNeverWhileItRolls) {
  Win32Program program;
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kMainWindow); }));
  std::vector<HWND> displays;
  for (std::string_view display : kDisplays)
    displays.push_back(program.Control(kMainWindow, display));
  NameChanges changes(program.ThreadId(), displays);

  PumpFor(2s);
  EXPECT_EQ(changes.Take(), std::vector<int>(5, 0)) << "while all five roll";
  for (std::size_t k = 0; k < displays.size(); ++k) {
    SCOPED_TRACE("click " + std::to_string(k + 1));
    program.Click(kMainWindow, kDrawButton);
    PumpFor(500ms);
    std::vector<int> expected(5, 0);
    expected[k] = 1;
    EXPECT_EQ(changes.Take(), expected);
    // What it is heard by is the number it shows.
    EXPECT_FALSE(program.Shown(kMainWindow, kDisplays[k]).empty());
  }
  PumpFor(500ms);
  EXPECT_EQ(changes.Take(), std::vector<int>(5, 0)) << "all five stopped";
}

// The focus of the program's thread.
HWND Focused(const Win32Program& program) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(program.ThreadId(), &info);
  return info.hwndFocus;
}

void Press(HWND target, WPARAM key) {
  PostMessageW(target, WM_KEYDOWN, key, 1);
  PostMessageW(target, WM_KEYUP, key, 0xC0000001);
}

bool Chosen(const Win32Program& program, std::string_view radio) {
  return SendMessageW(program.Control(kSettingsWindow, radio), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

TEST(Win32Accessibility, TabStopsAtTheChosenRadioButtonAndTheArrowKeysChooseInItsGroup) {
  Win32Program program;
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kMainWindow); }));
  program.ChooseMenuItem(kMenuSettings);
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kSettingsWindow); }));
  program.ClickTab(kSettingsWindow, kSettingsTabs, 2);
  // The voice on lets the language be chosen; the click leaves the focus on its box.
  program.Click(kSettingsWindow, kVoiceBox);
  HWND voice_box = program.Control(kSettingsWindow, kVoiceBox);
  ASSERT_TRUE(WaitFor([&] { return Focused(program) == voice_box; }));
  HWND english = program.Control(kSettingsWindow, kEnglishVoice);
  HWND chinese = program.Control(kSettingsWindow, kChineseVoice);
  ASSERT_TRUE(Chosen(program, kChineseVoice));

  // Tab goes round the window once: through the chosen radio button, never the other.
  std::vector<HWND> visited;
  for (int press = 0; press < 8 && (visited.empty() || visited.back() != voice_box); ++press) {
    HWND from = Focused(program);
    Press(from, VK_TAB);
    ASSERT_TRUE(WaitFor([&] { return Focused(program) != from; }));
    visited.push_back(Focused(program));
  }
  EXPECT_EQ(visited.back(), voice_box);
  EXPECT_EQ(std::count(visited.begin(), visited.end(), chinese), 1);
  EXPECT_EQ(std::count(visited.begin(), visited.end(), english), 0);

  // On it, the arrow keys choose the other and take the focus there, and back, never leaving.
  while (Focused(program) != chinese) {
    HWND from = Focused(program);
    Press(from, VK_TAB);
    ASSERT_TRUE(WaitFor([&] { return Focused(program) != from; }));
  }
  const struct {
    WPARAM key;
    HWND focus;
    std::string_view chosen;
    std::string_view other;
  } steps[] = {{VK_DOWN, english, kEnglishVoice, kChineseVoice},
               {VK_DOWN, chinese, kChineseVoice, kEnglishVoice},
               {VK_UP, english, kEnglishVoice, kChineseVoice},
               {VK_LEFT, chinese, kChineseVoice, kEnglishVoice}};
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string(step.chosen));
    Press(Focused(program), step.key);
    ASSERT_TRUE(WaitFor([&] { return Focused(program) == step.focus; }));
    EXPECT_TRUE(WaitFor([&] { return Chosen(program, step.chosen); }));
    EXPECT_FALSE(Chosen(program, step.other));
  }
  program.Click(kSettingsWindow, kCancelButton);
  ASSERT_TRUE(WaitFor([&] { return !program.IsOpen(kSettingsWindow); }));
}

}  // namespace
}  // namespace qelvano
