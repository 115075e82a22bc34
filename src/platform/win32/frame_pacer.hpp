// Labels that the program rewrites up to thousands of times a second (the rolling displays) are
// drawn no more often than a screen shows frames: a write inside a frame only stores the text, and
// the frame's end puts the newest text on the label. A lone write shows at once.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/win32/win32_api.hpp"
#include "platform/win32/win32_event_loop.hpp"

namespace qelvano {

class FramePacer {
 public:
  explicit FramePacer(Win32EventLoop& loop) : loop_(loop) {}
  ~FramePacer();
  FramePacer(const FramePacer&) = delete;
  FramePacer& operator=(const FramePacer&) = delete;

  // The label shows `text` now when no frame is open, else when the open frame ends.
  void SetText(HWND label, std::wstring text);
  // The label is going: nothing more is put on it.
  void Forget(HWND label);

 private:
  void EndFrame();

  Win32EventLoop& loop_;
  TimerId frame_ = 0;  // runs while labels change; none between
  std::vector<std::pair<HWND, std::wstring>> pending_;
};

}  // namespace qelvano
