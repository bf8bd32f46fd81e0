// Start-up: translations for the user's language, the application title,
// the main window (which opens the image named first on the command line),
// the About window, then the event loop.

#include "translations.h"
#include "uAbout.h"
#include "udiskmap.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv); // takes Qt's own options (-platform, -style, ...)

    InstallTranslations(app);

    QApplication::setApplicationName(QStringLiteral("Quillvane"));

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst(); // the program name
    TfmDiskMap fmDiskMap(arguments);
    TfmAbout fmAbout(&fmDiskMap); // hidden until the About button is pressed
    fmDiskMap.setAboutWindow(&fmAbout);
    fmDiskMap.show();
    return app.exec();
}
