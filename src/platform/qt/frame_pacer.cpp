/*
 * Collects label writes and shows them once a frame: SetText and Stop go through Of, which finds
 * the label's entry or appends one, starting the 16 ms single-shot timer with a frame's first
 * entry. Flush, run on timeout or called directly, shows every entry's text.
 */
#include "platform/qt/frame_pacer.hpp"

#include <algorithm>
#include <utility>

#include "platform/qt/widgets.hpp"

namespace qelvano {
namespace {

constexpr int kFrameMilliseconds = 16;

}  // namespace

FramePacer::FramePacer() {
  frame_.setSingleShot(true);
  frame_.setTimerType(Qt::PreciseTimer);
  connect(&frame_, &QTimer::timeout, this, &FramePacer::Flush);
}

FramePacer::Pending& FramePacer::Of(DisplayLabel* label) {
  const auto it = std::find_if(pending_.begin(), pending_.end(),
                               [label](const Pending& p) { return p.label == label; });
  if (it != pending_.end()) return *it;
  if (!frame_.isActive()) frame_.start(kFrameMilliseconds);
  // A new entry starts from the label's current text, so a Stop with no write before it announces
  // what the label already shows.
  return pending_.emplace_back(Pending{label, label->text()});
}

void FramePacer::SetText(DisplayLabel* label, const QString& text) {
  Of(label).text = text;
}

void FramePacer::Stop(DisplayLabel* label) {
  Of(label).stopped = true;
}

void FramePacer::Flush() {
  frame_.stop();
  for (Pending& p : std::exchange(pending_, {})) {
    if (p.label == nullptr) continue;
    if (p.stopped) {
      p.label->ShowStopped(p.text);
    } else {
      p.label->ShowText(p.text);
    }
  }
}

}  // namespace qelvano
