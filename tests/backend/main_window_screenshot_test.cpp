// The main window as the X server shows it: every control at its layout rectangle, the number
// displays' digits whole at the sizes the styling uses, and Chinese captions rendered as text,
// not as empty boxes; at 96 dpi and, run again on a desktop set to 120 dpi, scaled as a whole.
// The screenshots are kept in the test program's build folder (Qt Test's QT_TESTCASE_BUILDDIR)
// for a look.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QScreen>
#include <QTest>

#include "platform/qt/look.hpp"
#include "platform/qt/qt_window.hpp"
#include "program_driver.hpp"
#include "screenshot.hpp"
#include "test_windows.hpp"
#include "ui/layouts/layouts.hpp"
#include "ui/names.hpp"

namespace qelvano {
namespace {

using namespace names;

TEST(QtMainWindowOnScreen, MatchesItsLayoutWithWholeDigitsAndChineseText) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
  QtProgram program;
  program.When(
      [&] { return !program.Shown(kMainWindow, kDisplays[4]).empty(); },
      [&] {
        for (int click = 0; click < 5; ++click)
          program.Click(kMainWindow, kDrawButton);  // the displays stand still
        QtWindow* main = program.Toolkit().NativeWindow(kMainWindow);
        for (const ControlRow& control : MainWindowLayout().controls) {
          QWidget* widget = main->ControlWidget(control.name);
          if (widget == nullptr) continue;
          EXPECT_EQ(widget->geometry(), QRect(control.rect.left, control.rect.top,
                                              control.rect.width, control.rect.height))
              << control.name;
          const QString text =
              QString::fromUtf8(control.text.data(), static_cast<qsizetype>(control.text.size()));
          const QFontMetrics metrics(widget->font());
          for (char32_t character : text.toUcs4()) {
            if (character > 0x7f) {
              EXPECT_TRUE(metrics.inFontUcs4(character))
                  << control.name << " U+" << std::hex << static_cast<unsigned>(character);
            }
          }
        }
        const QFontMetrics menu_font(QMenu().font());
        for (std::string_view item : MainWindowLayout().menus[0].items) {
          for (char32_t character :
               QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size())).toUcs4())
            EXPECT_TRUE(menu_font.inFontUcs4(character)) << item;
        }

        const QColor background = ToQColor(kButtonFace, main->palette());
        // A desktop at 120 dpi gives Qt a device pixel ratio of 1.25: everything grows by it.
        const qreal ratio = main->devicePixelRatioF();
        const QString scale = ratio == 1.0 ? QString() : QStringLiteral("_x%1").arg(ratio);
        struct Size {
          int points;
          std::string digits;
        };
        for (const Size& size : {Size{100, "8"}, Size{90, "88"}, Size{65, "888"}, Size{48, "8888"},
                                 Size{36, "88888"}}) {
          program.Do([&](Program& p) {
            for (std::string_view display : kDisplays) {
              p.gui.SetFontPoints(kMainWindow, display, size.points);
              p.gui.SetText(kMainWindow, display, size.digits);
            }
          });
          program.Toolkit().ShowPendingChanges();
          QTest::qWait(200);
          const QImage shot = main->screen()->grabWindow(main->winId()).toImage();
          ASSERT_EQ(shot.size(), (QSizeF(main->size()) * ratio).toSize());
          const QString file = QStringLiteral("main_window_%1pt%2.png").arg(size.points).arg(scale);
          EXPECT_TRUE(shot.save(QDir(QStringLiteral(QT_TESTCASE_BUILDDIR)).filePath(file)));
          for (std::string_view display : kDisplays) {
            const QRect area = OnScreen(main->ControlWidget(display)->geometry(), ratio);
            const test_support::Ink ink = InkIn(shot, area, background);
            // Whole digits leave a margin of background all round the display.
            EXPECT_GT(ink.pixels, 0) << display;
            EXPECT_GT(ink.bounds.left, area.left()) << display << " at " << size.points << " pt";
            EXPECT_LT(ink.Right(), area.right()) << display << " at " << size.points << " pt";
            EXPECT_GT(ink.bounds.top, area.top()) << display << " at " << size.points << " pt";
            EXPECT_LT(ink.Bottom(), area.bottom()) << display << " at " << size.points << " pt";
          }
        }
        // The captions stand on their buttons.
        const QImage shot = main->screen()->grabWindow(main->winId()).toImage();
        for (std::string_view button : {kDrawButton, kStashButton, kShowStashButton}) {
          const QRect area =
              OnScreen(main->ControlWidget(button)->geometry(), ratio).adjusted(4, 4, -4, -4);
          EXPECT_GT(InkIn(shot, area, shot.pixelColor(area.topLeft())).bounds.width, 20) << button;
        }
        main->close();
      });
  EXPECT_EQ(program.Run(), 0);
}

}  // namespace
}  // namespace qelvano
