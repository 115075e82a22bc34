#include "platform/qt/frame_pacer.hpp"

#include <algorithm>
#include <utility>

namespace qelvano {
namespace {

constexpr int kFrameMilliseconds = 16;

}  // namespace

FramePacer::FramePacer() {
  frame_.setSingleShot(true);
  frame_.setTimerType(Qt::PreciseTimer);
  connect(&frame_, &QTimer::timeout, this, &FramePacer::Flush);
}

void FramePacer::SetText(QLabel* label, const QString& text) {
  const auto it = std::find_if(pending_.begin(), pending_.end(),
                               [label](const Pending& p) { return p.label == label; });
  if (it != pending_.end()) {
    it->text = text;
  } else {
    pending_.push_back({label, text});
  }
  if (!frame_.isActive()) frame_.start(kFrameMilliseconds);
}

void FramePacer::Flush() {
  frame_.stop();
  for (Pending& p : std::exchange(pending_, {})) {
    if (p.label != nullptr && p.label->text() != p.text) p.label->setText(p.text);
  }
}

}  // namespace qelvano
