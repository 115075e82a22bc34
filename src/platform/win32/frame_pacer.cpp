#include "platform/win32/frame_pacer.hpp"

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/win32/native_controls.hpp"

namespace qelvano {
namespace {

// About a frame of a 60 Hz screen.
constexpr std::chrono::milliseconds kFrame{16};

void Show(HWND label, const std::wstring& text) {
  if (NativeText(label) != text) SetWindowTextW(label, text.c_str());
}

}  // namespace

FramePacer::~FramePacer() {
  if (frame_ != 0) loop_.StopTimer(frame_);
}

void FramePacer::SetText(HWND label, std::wstring text) {
  const auto pending = std::find_if(pending_.begin(), pending_.end(),
                                    [label](const auto& entry) { return entry.first == label; });
  if (pending != pending_.end()) {
    pending->second = std::move(text);
    return;
  }
  if (frame_ == 0) {
    Show(label, text);
    frame_ = loop_.StartTimer(kFrame, [this] { EndFrame(); });
    return;
  }
  pending_.emplace_back(label, std::move(text));
}

void FramePacer::Forget(HWND label) {
  std::erase_if(pending_, [label](const auto& entry) { return entry.first == label; });
}

void FramePacer::EndFrame() {
  // A frame without writes closes the run: the next write shows at once again.
  if (pending_.empty()) {
    loop_.StopTimer(std::exchange(frame_, 0));
    return;
  }
  for (const auto& [label, text] : std::exchange(pending_, {}))
    Show(label, text);
}

}  // namespace qelvano
