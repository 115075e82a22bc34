// Labels that the program rewrites up to thousands of times a second (the rolling displays) are
// drawn no more often than a screen shows frames. A lone write shows at once. Writes that follow
// within a frame only store the text; the frame's end draws the newest one straight onto the
// label, in the label's own font, colours and alignment, with no repaint of its own. The label's
// text itself, which screen readers read, follows a few times a second, and fully once a frame
// passes without a write: then the label repaints itself as it always does.
#pragma once

#include <string>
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

  // The label shows `text` now when it has not changed for a frame, else at the frame's end.
  void SetText(HWND label, std::wstring text);
  // The label is going: nothing more is put on it.
  void Forget(HWND label);
  // Every changing label shows its newest text now, as its own, and the frame ends: input that
  // stops a display meets it showing what the program holds.
  void Flush();

 private:
  struct Changing {
    HWND label;
    std::wstring text;        // the newest
    bool written = false;     // within the frame now open
    bool drawn = false;       // drawn by the pacer since the label last painted itself
    int frames_unstored = 0;  // frames drawn since its text was last stored on it
  };

  void EndFrame();

  Win32EventLoop& loop_;
  TimerId frame_ = 0;  // runs while labels change; none between
  std::vector<Changing> changing_;
};

}  // namespace qelvano
