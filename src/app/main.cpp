// Start-up: translations for the user's language, the application title,
// the main window (which opens the image named first on the command line),
// the About window, then the event loop.

#include "udiskmap.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv)
{
    QApplication app(argc, argv); // takes Qt's own options (-platform, -style, ...)

    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTranslator);
    QTranslator ownTranslator;
    if (ownTranslator.load(QLocale(), QStringLiteral("quillvane"), QStringLiteral("_"),
                           QStringLiteral(":/i18n")))
        app.installTranslator(&ownTranslator);

    QApplication::setApplicationName(QStringLiteral("Quillvane"));

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst(); // the program name
    TfmDiskMap fmDiskMap(arguments);
    fmDiskMap.show();
    return app.exec();
}
