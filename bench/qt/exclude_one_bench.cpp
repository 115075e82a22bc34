// Excluding one number while the settings window lists 20000, on the Qt backend (offscreen unless
// QT_QPA_PLATFORM says otherwise): the median time of one exclusion and its restoring, with the
// widgets brought up to date each time.
// Usage: exclude_one_bench [runs] [items listed, at most 20000]
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "../shared/exclude_one.hpp"
#include "platform/qt/qt_event_loop.hpp"
#include "platform/qt/qt_toolkit.hpp"

int main(int argc, char** argv) {
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const int runs = argc > 1 ? std::max(std::atoi(argv[1]), 1) : 50;
  const int listed = argc > 2 ? std::clamp(std::atoi(argv[2]), 2, qelvano::bench::kListed)
                              : qelvano::bench::kListed;
  qelvano::QtEventLoop loop;
  qelvano::QtToolkit toolkit(loop);
  qelvano::Gui gui(toolkit, loop, qelvano::AllLayouts());
  const auto settle = [&] {
    toolkit.ShowPendingChanges();
    QCoreApplication::processEvents();
  };
  qelvano::bench::OpenWithFullList(gui, settle, listed);
  const double median = qelvano::bench::MedianMicroseconds(gui, settle, runs);
  std::printf("qt: exclude and restore one of %d listed: %.1f us (median of %d)\n", listed, median,
              runs);
  return 0;
}
