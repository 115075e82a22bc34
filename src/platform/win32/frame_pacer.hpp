// Labels that the program rewrites up to thousands of times a second (the rolling displays) are
// drawn no more often than a screen shows frames. A lone write shows at once. Writes that follow
// within a frame only store the text; the frame's end draws the newest one straight onto the
// label, in the label's own font, colours and alignment, with no repaint of its own. The label's
// text itself, which screen readers read, follows once a frame passes without a write: then the
// label repaints itself as it always does. A label that rolls (a display whose timer runs) keeps
// its text while it rolls, so that readers hear nothing of it, and takes the newest once it stops,
// which is announced.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/result_announcer.hpp"
#include "platform/win32/win32_api.hpp"
#include "platform/win32/win32_event_loop.hpp"

namespace qelvano {

class FramePacer {
 public:
  FramePacer(Win32EventLoop& loop, ResultAnnouncer& announcer)
      : loop_(loop), announcer_(announcer) {}
  ~FramePacer();
  FramePacer(const FramePacer&) = delete;
  FramePacer& operator=(const FramePacer&) = delete;

  // The label shows `text` now when it has not changed for a frame, else at the frame's end.
  void SetText(HWND label, std::wstring text);
  // The label starts or stops rolling. Stopped, it takes its newest text at the frame's end.
  void SetRolling(HWND label, bool rolling);
  // The newest text of a label still changing, or nothing.
  const std::wstring* Newest(HWND label);
  // The label is going: nothing more is put on it.
  void Forget(HWND label);
  // Every changing label shows its newest text now, as its own unless it rolls, and the frame
  // ends: input that stops a display meets it showing what the program holds.
  void Flush();

 private:
  struct Changing {
    HWND label;
    std::wstring text;     // the newest
    bool written = false;  // within the frame now open
    bool drawn = false;    // drawn by the pacer since the label last painted itself
    bool rolling = false;
    bool stopped = false;  // stopped rolling: settles and is announced at the frame's end
  };

  Changing* Find(HWND label);
  Changing& Add(HWND label, std::wstring text);
  // Shows the label's newest text now: as its own, announced if it just stopped, or drawn over it
  // while it rolls. True when it has settled and changes no more.
  bool CatchUp(Changing& label);
  void EndFrame();

  Win32EventLoop& loop_;
  ResultAnnouncer& announcer_;
  TimerId frame_ = 0;  // runs while labels change; none between
  std::vector<Changing> changing_;
};

}  // namespace qelvano
