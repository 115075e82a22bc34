// fontconfig reads the system's font configuration and caches at every start, several
// milliseconds that Qt would spend on the GUI thread just before the first window is drawn.
// Started before the application object, the reading runs on another core while Qt connects to
// the display, and Qt finds it done.
#pragma once

#include <thread>

namespace qelvano {

class FontConfigWarmUp {
 public:
  FontConfigWarmUp();
  FontConfigWarmUp(const FontConfigWarmUp&) = delete;
  FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;
  ~FontConfigWarmUp() { Wait(); }

  // Returns once the configuration is read.
  void Wait();

 private:
  std::thread reader_;
};

}  // namespace qelvano
