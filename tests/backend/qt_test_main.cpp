// One QApplication for every test of the program; the platform comes from QT_QPA_PLATFORM.
#include <gtest/gtest.h>

#include <QApplication>

// clang 14's LeakSanitizer can crash at exit reading the dynamic TLS of the plug-ins Qt loads (the
// error window's JPEG plug-in), depending on how the binary is laid out: "Tracer caught signal
// 11" after every test has passed. Leaks are still checked; only the __tls_get_addr tracking is
// off. Options from the environment come after these.
extern "C" const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests needs no display.
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  QApplication::setApplicationName(QStringLiteral("velquist"));
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
