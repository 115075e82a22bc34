// An input method's result string on its way to a number box, as a Chinese input method hands it
// over on Windows: the system's input context holds the string and the box gets
// WM_IME_COMPOSITION with GCS_RESULTSTR. What the box then holds is what typing the string gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32/text_convert.hpp"
#include "ui/names.hpp"
#include "win32_program.hpp"

namespace qelvano {
namespace {

using namespace names;

// Runs tasks on the thread of a window, inside the handling of a message sent to it, and keeps the
// WM_IME_COMPOSITION messages that the thread's windows are sent meanwhile.
class OnWindowThread {
 public:
  explicit OnWindowThread(HWND window)
      : window_(window),
        hook_(SetWindowsHookExW(WH_CALLWNDPROC, &Hook, nullptr,
                                GetWindowThreadProcessId(window, nullptr))) {
    current_ = this;
  }
  ~OnWindowThread() {
    UnhookWindowsHookEx(hook_);
    current_ = nullptr;
  }
  OnWindowThread(const OnWindowThread&) = delete;
  OnWindowThread& operator=(const OnWindowThread&) = delete;

  bool Hooked() const { return hook_ != nullptr; }
  void Run(const std::function<void()>& task) {
    SendMessageW(window_, TaskMessage(), 0, reinterpret_cast<LPARAM>(&task));
  }
  // The lParam of each WM_IME_COMPOSITION sent to `target`.
  std::vector<LPARAM> CompositionsTo(HWND target) const {
    std::vector<LPARAM> flags;
    for (const CWPSTRUCT& message : compositions_) {
      if (message.hwnd == target) flags.push_back(message.lParam);
    }
    return flags;
  }

 private:
  static UINT TaskMessage() {
    static const UINT message = RegisterWindowMessageW(L"qelvano.test.task");
    return message;
  }
  static LRESULT CALLBACK Hook(int code, WPARAM w, LPARAM l) {
    const auto& message = *reinterpret_cast<const CWPSTRUCT*>(l);
    if (code == HC_ACTION && current_ != nullptr) {
      if (message.message == TaskMessage()) {
        (*reinterpret_cast<const std::function<void()>*>(message.lParam))();
      } else if (message.message == WM_IME_COMPOSITION) {
        current_->compositions_.push_back(message);
      }
    }
    return CallNextHookEx(nullptr, code, w, l);
  }

  static inline OnWindowThread* current_ = nullptr;
  HWND window_;
  HHOOK hook_;
  std::vector<CWPSTRUCT> compositions_;
};

// Keys typed into the box, each handled before the next.
void TypeNow(HWND box, std::wstring_view text) {
  for (wchar_t character : text)
    SendMessageW(box, WM_CHAR, character, 1);
}

// The box holds "1", all of it selected: what comes next replaces it.
void StartOver(HWND box) {
  SendMessageW(box, EM_SETSEL, 0, -1);
  TypeNow(box, L"1");
  SendMessageW(box, EM_SETSEL, 0, -1);
}

// The input method's part: the composition is set in the box's input context and completed, as
// when the user picks the candidate. The system then tells the box that a result string is ready.
void CommitThroughTheInputContext(OnWindowThread& thread, HWND box, const std::wstring& text) {
  thread.Run([&] {
    HIMC context = ImmGetContext(box);
    ASSERT_NE(context, nullptr);
    std::wstring composition = text;
    EXPECT_TRUE(ImmSetCompositionStringW(context, SCS_SETSTR, composition.data(),
                                         static_cast<DWORD>(text.size() * sizeof(wchar_t)), nullptr,
                                         0));
    EXPECT_TRUE(ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0));
    ImmReleaseContext(box, context);
  });
}

TEST(Win32InputMethod, AResultStringInTheMaximumBoxGivesWhatTypingItGives) {
  Win32Program program;
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kMainWindow); }));
  program.ChooseMenuItem(kMenuSettings);
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kSettingsWindow); }));
  HWND box = program.Control(kSettingsWindow, kMaxBox);
  // The focus, and with it the thread's input context, goes to the box.
  PostMessageW(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  PostMessageW(box, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  ASSERT_TRUE(WaitFor([&] {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(box, nullptr), &info);
    return info.hwndFocus == box;
  }));
  OnWindowThread thread(box);
  ASSERT_TRUE(thread.Hooked());

  struct Commit {
    const wchar_t* text;
    std::string_view shown;
  };
  const Commit commits[] = {
      {L"２５０００", "1"},  // a full-width digit is no digit the box takes
      {L"25000", "20000"},   // digit by digit, up to the limit
      {L"12", "12"},         // once, not again as characters
  };
  for (const Commit& commit : commits) {
    SCOPED_TRACE(Narrow(commit.text));
    StartOver(box);
    TypeNow(box, commit.text);
    const std::string typed = program.Shown(kSettingsWindow, kMaxBox);
    StartOver(box);
    const std::size_t before = thread.CompositionsTo(box).size();
    CommitThroughTheInputContext(thread, box, commit.text);
    const std::vector<LPARAM> sent = thread.CompositionsTo(box);
    ASSERT_TRUE(std::any_of(sent.begin() + static_cast<std::ptrdiff_t>(before), sent.end(),
                            [](LPARAM flags) { return (flags & GCS_RESULTSTR) != 0; }))
        << "the system sent the box no result string";
    EXPECT_EQ(program.Shown(kSettingsWindow, kMaxBox), typed);
    EXPECT_EQ(typed, commit.shown);
  }
  program.Click(kSettingsWindow, kCancelButton);
  ASSERT_TRUE(WaitFor([&] { return !program.IsOpen(kSettingsWindow); }));
  program.ChooseMenuItem(kMenuExit);
  EXPECT_EQ(program.ExitCode(), 0);
}

}  // namespace
}  // namespace qelvano
