// The Song face compiled into the Qt backend: it is what Qt's own widgets use too, it holds every
// character the program and Qt's translated dialogs show, and it draws exactly as the system's
// AR PL UMing CN, from which it is cut.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRawFont>
#include <QTranslator>
#include <memory>

#include "platform/qt/look.hpp"
#include "test_windows.hpp"
#include "ui/layouts/layouts.hpp"

namespace qelvano {
namespace {

// The size is passed explicitly because a string_view need not end in a null.
QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The characters of `text` the face lacks, ignoring mnemonics' ampersands and line breaks.
QString MissingFrom(const QRawFont& face, const QString& text) {
  QString missing;
  for (char32_t character : text.toUcs4()) {
    // Control characters below 0x20, such as line breaks and tabs, are skipped along with mnemonic
    // ampersands. An empty result therefore means the face covers every visible character.
    if (character < 0x20 || character == '&') continue;
    // fromUcs4 with a length of one builds characters beyond the BMP correctly, as a surrogate
    // pair.
    if (!face.supportsCharacter(character)) missing += QString::fromUcs4(&character, 1);
  }
  return missing;
}

TEST_F(QtBackend, QtsOwnWidgetsDrawWithTheSongFaceAtTwelvePixels) {
  QMessageBox box;
  // The application font, a fresh menu and a message box all resolve to the program's Song family
  // at 12 px, so the face is the default for every widget.
  for (const QFont& font : {QApplication::font(), QMenu().font(), box.font()}) {
    EXPECT_EQ(QFontInfo(font).family(), kProgramSongFamily);
    EXPECT_EQ(QFontInfo(font).pixelSize(), 12);
  }
}

TEST(SongFace, HoldsEveryCharacterOfTheLayoutsAndOfQtsTranslatedDialogs) {
  // This is a plain test without the fixture, so it registers the face itself. The family
  // assertion below catches Qt silently substituting another face.
  RegisterSongFace();
  QFont font(kProgramSongFamily);
  font.setPixelSize(12);
  const QRawFont face = QRawFont::fromFont(font);
  ASSERT_EQ(face.familyName(), kProgramSongFamily);

  // Every window caption, control text, list item and menu item of every layout is checked.
  for (const auto* window : AllLayouts()) {
    EXPECT_EQ(MissingFrom(face, FromView(window->caption)), "") << window->name;
    for (const auto& control : window->controls) {
      EXPECT_EQ(MissingFrom(face, FromView(control.text)), "") << control.name;
      for (std::string_view item : control.items)
        EXPECT_EQ(MissingFrom(face, FromView(item)), "") << control.name;
    }
    for (const auto& menu : window->menus) {
      for (std::string_view item : menu.items)
        EXPECT_EQ(MissingFrom(face, FromView(item)), "") << menu.name;
    }
  }

  // Qt's texts in Chinese, as the program installs them.
  QTranslator translator;
  ASSERT_TRUE(translator.load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_",
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
  // Widgets created after this pick up the Chinese texts. The translator is removed before the
  // checks so that it does not stay installed.
  QApplication::installTranslator(&translator);
  QStringList texts;
  const auto collect = [&texts](QObject& object) {
    for (const QLabel* label : object.findChildren<QLabel*>())
      texts << label->text();
    for (const QAbstractButton* button : object.findChildren<QAbstractButton*>())
      texts << button->text();
    for (const QAction* action : object.findChildren<QAction*>())
      texts << action->text();
    for (const QAbstractItemView* view : object.findChildren<QAbstractItemView*>()) {
      // Views without a model are skipped; for the others, each column header text is collected,
      // for example the file dialog's detail columns.
      if (view->model() == nullptr) continue;
      for (int column = 0; column < view->model()->columnCount(); ++column)
        texts << view->model()->headerData(column, Qt::Horizontal).toString();
    }
  };
  QLineEdit line;
  // createStandardContextMenu returns a menu that the caller owns, so unique_ptr deletes it.
  const std::unique_ptr<QMenu> line_menu(line.createStandardContextMenu());
  collect(*line_menu);
  QPlainTextEdit box;
  const std::unique_ptr<QMenu> box_menu(box.createStandardContextMenu());
  collect(*box_menu);
  // Five standard buttons are requested so that all their translated captions get collected.
  QMessageBox message(QMessageBox::Warning, "", "",
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel |
                          QMessageBox::Save);
  collect(message);
  QColorDialog colours;
  // The non-native option makes Qt build its own widgets, which are the only ones findChildren can
  // reach.
  colours.setOption(QColorDialog::DontUseNativeDialog);
  collect(colours);
  QFileDialog files;
  files.setOption(QFileDialog::DontUseNativeDialog);
  files.setAcceptMode(QFileDialog::AcceptSave);
  collect(files);
  QApplication::removeTranslator(&translator);

  // Without any translated text the coverage loop would pass on English alone, so it is guarded
  // here.
  ASSERT_TRUE(texts.join('\n').contains("复制(&C)")) << "the translation is not in use";
  for (const QString& text : texts)
    EXPECT_EQ(MissingFrom(face, text), "") << text.toStdString();
}

QImage Drawn(const QString& family, int pixels, bool bold, bool antialias, const QString& text) {
  QFont font;
  font.setFamilies({family});  // that face alone, with no fallback
  font.setPixelSize(pixels);
  font.setBold(bold);
  if (!antialias) font.setStyleStrategy(QFont::NoAntialias);
  // The canvas is one em wider than the text and two ems tall, with the baseline at 1.5 ems and a
  // half-em left margin. At 12 px and 10 digits that makes 132×24 pixels, with the text starting
  // at x=6 and the baseline at y=18.
  QImage image(pixels * (static_cast<int>(text.size()) + 1), pixels * 2,
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QPointF(pixels / 2.0, pixels * 1.5), text);
  return image;
}

// The subset must keep what decides UMing's pixels: the outlines where FreeType places them, the
// characters its auto-hinter measures, the hand-tuned bitmaps drawn without antialiasing, and
// digits half an em wide.
TEST(SongFace, DrawsPixelForPixelAsTheSystemsUMing) {
  RegisterSongFace();
  QFont system("AR PL UMing CN");
  // The failure message names the package that provides the system face the comparison needs.
  ASSERT_EQ(QRawFont::fromFont(system).familyName(), "AR PL UMing CN") << "fonts-arphic-uming";
  const QString captions = QStringLiteral("排除：抽取(1) 暂存 显示暂存区 帮助，确定");
  const QString digits = QStringLiteral("0123456789");
  struct Case {
    int pixels;
    bool bold;
    bool antialias;
    QString text;
  };
  for (const Case& c : {Case{12, false, true, captions}, Case{12, true, true, captions},
                        Case{12, false, false, captions}, Case{16, false, false, captions},
                        Case{19, false, true, captions}, Case{24, true, true, captions},
                        Case{48, true, true, digits}, Case{120, true, true, digits},
                        Case{167, false, true, digits}}) {
    // QImage equality compares sizes and every pixel, so any difference in hinting or bitmaps
    // fails the case.
    EXPECT_TRUE(Drawn(kProgramSongFamily, c.pixels, c.bold, c.antialias, c.text) ==
                Drawn("AR PL UMing CN", c.pixels, c.bold, c.antialias, c.text))
        << c.pixels << " px, bold " << c.bold << ", antialias " << c.antialias;
  }
  for (int pixels : {48, 120, 167}) {
    QFont font(kProgramSongFamily);
    font.setPixelSize(pixels);
    for (QChar digit : digits)
      EXPECT_NEAR(QFontMetricsF(font).horizontalAdvance(digit), pixels / 2.0, 0.5) << pixels;
  }
}

}  // namespace
}  // namespace qelvano
