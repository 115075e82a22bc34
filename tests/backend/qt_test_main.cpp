// One QApplication for every test of the program; the platform comes from QT_QPA_PLATFORM.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests needs no display.
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  QApplication::setApplicationName(QStringLiteral("velquist"));
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
