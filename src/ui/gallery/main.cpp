// qv-ui-gallery: shows the kit's components. "--dark" starts in the dark appearance,
// "--overlays" shows the overlay page, "--png <file>" renders to a file and exits.
#include "ui/gallery/GalleryWindow.h"
#include "platform/LanguagePreferences.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QScrollArea>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("quorvane"));
  QCommandLineParser parser;
  QCommandLineOption dark(QStringLiteral("dark"));
  QCommandLineOption overlays(QStringLiteral("overlays"));
  QCommandLineOption png(QStringLiteral("png"), QString(), QStringLiteral("file"));
  parser.addOptions({dark, overlays, png});
  parser.parse(QApplication::arguments());
  LanguagePreferences::shared().applyTranslations();
  if (parser.isSet(png)) {
    const QImage image = Gallery::render(parser.isSet(dark), parser.isSet(overlays));
    // The exit code tells a calling script whether the picture was written: 0 on success, 1 when
    // saving fails, for instance for a file suffix without an image format.
    return image.save(parser.value(png)) ? 0 : 1;
  }
  Gallery::applyAppearance(parser.isSet(dark));
  if (parser.isSet(overlays)) {
    auto page = Gallery::buildOverlaysPage();
    page->setWindowTitle(QStringLiteral("qv-ui-gallery"));
    page->show();
    return QApplication::exec();
  }
  QScrollArea window;
  window.setWindowTitle(QStringLiteral("qv-ui-gallery"));
  // The scroll area takes ownership of its widget, hence release(): left in the temporary
  // unique_ptr, the page would be deleted at the end of this statement.
  window.setWidget(Gallery::buildComponentsPage().release());
  window.resize(1080, 800);
  window.show();
  return QApplication::exec();
}
