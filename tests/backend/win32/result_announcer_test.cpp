// A display's stop as screen readers learn of it: the frame pacer keeps a rolling label's own text
// (which readers read) as it was, and once the label stops, its text changes once and the number
// is announced, through UI Automation only where the system has it and a reader runs.
#include "platform/win32/result_announcer.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/win32/frame_pacer.hpp"
#include "platform/win32/native_controls.hpp"
#include "platform/win32/win32_event_loop.hpp"

namespace qelvano {
namespace {

using namespace std::chrono_literals;

struct Notification {
  std::wstring text;
  int kind = 0;
  int processing = 0;
};

// What the fake UI Automation was asked to say; the provider is the system's.
std::vector<Notification> notifications;
int loads = 0;

HRESULT WINAPI RecordNotification(IUnknown* provider, int kind, int processing, BSTR text, BSTR) {
  EXPECT_NE(provider, nullptr);
  notifications.push_back({std::wstring(text, SysStringLen(text)), kind, processing});
  return S_OK;
}

ResultAnnouncer::Uia NotifyingUia() {
  ++loads;
  ResultAnnouncer::Uia uia = ResultAnnouncer::LoadSystemUia();
  uia.raise_notification = &RecordNotification;
  return uia;
}

// Windows 7's, and Wine's: no notifications.
ResultAnnouncer::Uia SilentUia() {
  ++loads;
  ResultAnnouncer::Uia uia = ResultAnnouncer::LoadSystemUia();
  uia.raise_notification = nullptr;
  return uia;
}

// Whether a screen reader runs, as readers tell the system, for the test's length.
class ScreenReaderFlag {
 public:
  explicit ScreenReaderFlag(bool on) { SystemParametersInfoW(SPI_SETSCREENREADER, on, nullptr, 0); }
  ~ScreenReaderFlag() { SystemParametersInfoW(SPI_SETSCREENREADER, FALSE, nullptr, 0); }
  ScreenReaderFlag(const ScreenReaderFlag&) = delete;
  ScreenReaderFlag& operator=(const ScreenReaderFlag&) = delete;
};

// A display as the main window has it: a one-line, centred label on a window.
class Display {
 public:
  Display() {
    window_ = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    label_ = CreateWindowExW(0, L"STATIC", L"0", WS_CHILD | WS_VISIBLE | SS_CENTER | SS_CENTERIMAGE,
                             10, 10, 120, 90, window_, nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  ~Display() { DestroyWindow(window_); }
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;
  HWND Label() const { return label_; }

 private:
  HWND window_ = nullptr;
  HWND label_ = nullptr;
};

TEST(ResultAnnouncer, SpeaksOnlyWhereTheSystemCanAndAReaderListens) {
  const Display display;
  const struct {
    const char* what;
    ResultAnnouncer::LoadUia load;
    bool reader;
    int loads;
    std::size_t spoken;
  } cases[] = {
      {"no reader: nothing loaded", &NotifyingUia, false, 0, 0},
      {"a reader on Windows 10", &NotifyingUia, true, 1, 1},
      {"a reader on Windows 7", &SilentUia, true, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    notifications.clear();
    loads = 0;
    const ScreenReaderFlag reader(c.reader);
    ResultAnnouncer announcer(c.load);
    announcer.Announce(display.Label(), L"58", true);
    EXPECT_EQ(loads, c.loads);
    ASSERT_EQ(notifications.size(), c.spoken);
    if (c.spoken == 0) continue;
    EXPECT_EQ(notifications[0].text, L"58");
    EXPECT_EQ(notifications[0].kind, ResultAnnouncer::kActionCompleted);
    EXPECT_EQ(notifications[0].processing, ResultAnnouncer::kSpeakAll);
    // Loaded once for every number after it.
    announcer.Announce(display.Label(), L"7", true);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(notifications.back().text, L"7");
  }
}

TEST(ResultAnnouncer, ARollingLabelKeepsItsTextUntilItStopsAndIsAnnouncedOnce) {
  const Display display;
  const ScreenReaderFlag reader(true);
  notifications.clear();
  Win32EventLoop loop;
  ResultAnnouncer announcer(&NotifyingUia);
  FramePacer pacer(loop, announcer);

  pacer.SetRolling(display.Label(), true);
  // Rewritten every millisecond for a while, as the draw timer does.
  for (int tick = 1; tick <= 150; ++tick) {
    pacer.SetText(display.Label(), std::to_wstring(tick));
    loop.PumpFor(1ms);
  }
  loop.PumpFor(200ms);
  EXPECT_EQ(NativeText(display.Label()), L"0");
  // Input meets the screen up to date, and the label's text still as it was.
  pacer.SetText(display.Label(), L"151");
  pacer.Flush();
  EXPECT_EQ(NativeText(display.Label()), L"0");
  EXPECT_TRUE(notifications.empty());

  // The stop rewrites the number once more in the same handler: that one is heard.
  pacer.SetRolling(display.Label(), false);
  pacer.SetText(display.Label(), L"42");
  loop.PumpFor(200ms);
  EXPECT_EQ(NativeText(display.Label()), L"42");
  ASSERT_EQ(notifications.size(), 1u);
  EXPECT_EQ(notifications[0].text, L"42");

  // Still, it is heard no more; set again, its text changes at once, unannounced.
  loop.PumpFor(200ms);
  pacer.SetText(display.Label(), L"43");
  loop.PumpFor(200ms);
  EXPECT_EQ(NativeText(display.Label()), L"43");
  EXPECT_EQ(notifications.size(), 1u);
}

}  // namespace
}  // namespace qelvano
