#include "platform/win32/frame_pacer.hpp"

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/win32/native_controls.hpp"

namespace qelvano {
namespace {

// A frame: no more often than a screen shows them, and as long as the event loop's shared timer
// period, so that the frame ends once at each of its ticks, after the ticks that wrote.
constexpr std::chrono::milliseconds kFrame{20};

// Sets the label's text and has it repaint itself. True when the text changed.
bool Show(HWND label, const std::wstring& text) {
  if (NativeText(label) == text) return false;
  SetWindowTextW(label, text.c_str());
  return true;
}

// How a static control lays out its text, for the styles it can draw in one go.
UINT TextFormat(LONG style) {
  UINT format = DT_SINGLELINE | DT_VCENTER;
  if ((style & SS_TYPEMASK) == SS_CENTER) format |= DT_CENTER;
  if ((style & SS_TYPEMASK) == SS_RIGHT) format |= DT_RIGHT;
  if ((style & SS_NOPREFIX) != 0) format |= DT_NOPREFIX;
  return format;
}

// One-line labels (centred vertically) are drawn here; the others, which wrap, draw themselves.
bool DrawnHere(HWND label) {
  return (GetWindowLongW(label, GWL_STYLE) & SS_CENTERIMAGE) != 0;
}

// The labels' own class procedure, beneath the subclasses every control has. A message sent to a
// label passes each subclass, and each finds itself through a window property: under Wine every
// such look-up is a request to its server, four a label and frame.
WNDPROC LabelClassProcedure() {
  static const WNDPROC procedure = [] {
    WNDCLASSEXW label_class{};
    label_class.cbSize = sizeof label_class;
    GetClassInfoExW(nullptr, L"STATIC", &label_class);
    return label_class.lpfnWndProc;
  }();
  return procedure;
}

// One DC of a window for the labels drawn in a frame. The labels mostly share one font, which is
// selected once: under Wine each selection of a font reads the X resources anew.
class FrameDc {
 public:
  FrameDc() = default;
  FrameDc(const FrameDc&) = delete;
  FrameDc& operator=(const FrameDc&) = delete;
  ~FrameDc() { Release(); }

  // The DC of the window, taken once while the labels drawn are its children.
  HDC For(HWND window) {
    if (window != window_) {
      Release();
      window_ = window;
      // Without DCX_CLIPCHILDREN: the labels are children of the window.
      dc_ = GetDCEx(window, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS);
    }
    return dc_;
  }
  void UseFont(HFONT font) {
    if (font == nullptr || font == font_) return;
    const HGDIOBJ previous = SelectObject(dc_, font);
    if (original_font_ == nullptr) original_font_ = previous;
    font_ = font;
  }

 private:
  void Release() {
    if (dc_ == nullptr) return;
    if (original_font_ != nullptr) SelectObject(dc_, original_font_);
    ReleaseDC(window_, dc_);
    dc_ = nullptr;
    original_font_ = nullptr;
    font_ = nullptr;
  }

  HWND window_ = nullptr;
  HDC dc_ = nullptr;
  HGDIOBJ original_font_ = nullptr;
  HFONT font_ = nullptr;
};

// Draws the text onto the label as the label paints itself: its background and colours from its
// window's WM_CTLCOLORSTATIC, its font, its alignment, through its window's DC, over its children.
void Draw(FrameDc& frame, HWND label, const std::wstring& text) {
  if (!IsWindowVisible(label)) return;
  const HWND window = GetParent(label);
  const HDC dc = frame.For(window);
  if (dc == nullptr) return;
  RECT area;
  GetWindowRect(label, &area);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&area), 2);
  auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
      window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label)));
  if (brush == nullptr) brush = GetSysColorBrush(COLOR_BTNFACE);
  FillRect(dc, &area, brush);
  frame.UseFont(
      reinterpret_cast<HFONT>(CallWindowProcW(LabelClassProcedure(), label, WM_GETFONT, 0, 0)));
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
            TextFormat(GetWindowLongW(label, GWL_STYLE)));
}

// Puts the newest text on a label that is still changing: drawn over it where the pacer can draw
// it, else set. True when drawn.
bool DrawOrShow(FrameDc& frame, HWND label, const std::wstring& text) {
  if (!DrawnHere(label)) {
    Show(label, text);
    return false;
  }
  Draw(frame, label, text);
  return true;
}

}  // namespace

FramePacer::~FramePacer() {
  if (frame_ != 0) loop_.StopTimer(frame_);
}

FramePacer::Changing* FramePacer::Find(HWND label) {
  const auto found = std::find_if(changing_.begin(), changing_.end(),
                                  [label](const Changing& c) { return c.label == label; });
  return found == changing_.end() ? nullptr : &*found;
}

FramePacer::Changing& FramePacer::Add(HWND label, std::wstring text) {
  if (frame_ == 0) frame_ = loop_.StartTimer(kFrame, [this] { EndFrame(); });
  return changing_.emplace_back(Changing{label, std::move(text)});
}

void FramePacer::SetText(HWND label, std::wstring text) {
  if (Changing* changing = Find(label)) {
    changing->text = std::move(text);
    changing->written = true;
    return;
  }
  if (frame_ == 0) {
    Show(label, text);
    Add(label, std::move(text));
    return;
  }
  Add(label, std::move(text)).written = true;
}

void FramePacer::SetRolling(HWND label, bool rolling) {
  Changing* changing = Find(label);
  if (changing == nullptr) changing = &Add(label, NativeText(label));
  changing->rolling = rolling;
  changing->stopped = !rolling;
}

const std::wstring* FramePacer::Newest(HWND label) {
  const Changing* changing = Find(label);
  return changing != nullptr ? &changing->text : nullptr;
}

void FramePacer::Forget(HWND label) {
  std::erase_if(changing_, [label](const Changing& c) { return c.label == label; });
}

bool FramePacer::CatchUp(Changing& c) {
  if (c.rolling) {
    // Only drawn: its own text, which readers read, stays as it was when it started.
    if (c.written) {
      FrameDc frame;
      c.drawn |= DrawOrShow(frame, c.label, c.text);
    }
    c.written = false;
    return false;
  }
  const bool changed = Show(c.label, c.text);
  if (c.drawn) InvalidateRect(c.label, nullptr, TRUE);
  if (c.stopped && !c.text.empty()) announcer_.Announce(c.label, c.text, changed);
  return true;
}

void FramePacer::Flush() {
  std::erase_if(changing_, [this](Changing& c) { return CatchUp(c); });
  if (changing_.empty() && frame_ != 0) loop_.StopTimer(std::exchange(frame_, 0));
}

void FramePacer::EndFrame() {
  // The labels drawn here are drawn through one DC of their window, taken once a frame.
  FrameDc frame;
  for (Changing& c : changing_) {
    // A label without a write in the frame, or one that stopped, settles on its newest text,
    // painted by itself.
    if ((!c.written && !c.rolling) || c.stopped) {
      CatchUp(c);
      c.label = nullptr;
      continue;
    }
    if (!c.written) continue;  // rolling, and not rewritten within the frame
    c.written = false;
    c.drawn |= DrawOrShow(frame, c.label, c.text);
  }
  std::erase_if(changing_, [](const Changing& c) { return c.label == nullptr; });
  // A frame without any writes closes the run: the next write shows at once again.
  if (changing_.empty()) loop_.StopTimer(std::exchange(frame_, 0));
}

}  // namespace qelvano
