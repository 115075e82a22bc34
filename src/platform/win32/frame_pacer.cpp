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
// A changing label's own text is brought up to date every this many frames, about three times a
// second: often enough for a screen reader, rarely enough to cost nothing.
constexpr int kFramesBetweenStores = 15;

// Sets the label's text and has it repaint itself.
void Show(HWND label, const std::wstring& text) {
  if (NativeText(label) != text) SetWindowTextW(label, text.c_str());
}

// The label takes its newest text as its own and, if the pacer drew over it, repaints itself.
void Settle(HWND label, const std::wstring& text, bool drawn) {
  Show(label, text);
  if (drawn) InvalidateRect(label, nullptr, TRUE);
}

// Stores the text on the label without the repaint that the label's own handling of WM_SETTEXT
// adds: the pacer has drawn it.
void Store(HWND label, const std::wstring& text) {
  DefWindowProcW(label, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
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

}  // namespace

FramePacer::~FramePacer() {
  if (frame_ != 0) loop_.StopTimer(frame_);
}

void FramePacer::SetText(HWND label, std::wstring text) {
  const auto changing = std::find_if(changing_.begin(), changing_.end(),
                                     [label](const Changing& c) { return c.label == label; });
  if (changing != changing_.end()) {
    changing->text = std::move(text);
    changing->written = true;
    return;
  }
  if (frame_ == 0) {
    Show(label, text);
    frame_ = loop_.StartTimer(kFrame, [this] { EndFrame(); });
    changing_.push_back({label, std::move(text)});
    return;
  }
  changing_.push_back({label, std::move(text), true});
}

void FramePacer::Forget(HWND label) {
  std::erase_if(changing_, [label](const Changing& c) { return c.label == label; });
}

void FramePacer::Flush() {
  for (const Changing& c : std::exchange(changing_, {}))
    Settle(c.label, c.text, c.drawn);
  if (frame_ != 0) loop_.StopTimer(std::exchange(frame_, 0));
}

void FramePacer::EndFrame() {
  // The labels drawn here are drawn through one DC of their window, taken once a frame.
  FrameDc frame;
  for (Changing& c : changing_) {
    if (!c.written) {
      // A frame without a write: the label settles on its newest text, painted by itself.
      Settle(c.label, c.text, c.drawn);
      c.label = nullptr;
      continue;
    }
    c.written = false;
    if (!DrawnHere(c.label)) {
      Show(c.label, c.text);
      continue;
    }
    Draw(frame, c.label, c.text);
    c.drawn = true;
    if (++c.frames_unstored >= kFramesBetweenStores) {
      Store(c.label, c.text);
      c.frames_unstored = 0;
    }
  }
  std::erase_if(changing_, [](const Changing& c) { return c.label == nullptr; });
  // A frame without any writes closes the run: the next write shows at once again.
  if (changing_.empty()) loop_.StopTimer(std::exchange(frame_, 0));
}

}  // namespace qelvano
