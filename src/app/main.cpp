// Start-up: translations for the user's language, the application title,
// the main window (which opens the image named first on the command line),
// the About window, then the event loop.

#include "startup.h"
#include "udiskmap.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace {

const char* const kUsage =
    "Usage: quillvane [image]\n"
    "\n"
    "Shows the catalogue and a sector map of a TR-DOS (ZX Spectrum) disk image.\n"
    "The image may also be dropped on the window. Nothing is ever written.\n"
    "A bad-sector list named like the image with the extension .bslist is read\n"
    "when it exists.\n"
    "\n"
    "  --help       show this text and exit\n"
    "  --version    show the version and exit\n"
    "\n"
    "Qt's own options (-platform, -style, ...) are accepted as well. Any other\n"
    "first argument is the image to open (write ./--help for a file of that name).\n";

} // namespace

int main(int argc, char** argv)
{
    // Answered before any window system is touched, so they work anywhere.
    if (argc >= 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
        std::puts("Quillvane " QUILLVANE_VERSION);
        return 0;
    }

    QApplication app(argc, argv); // takes Qt's own options (-platform, -style, ...)
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst(); // the program name
    ViewerStartup viewer(app, arguments);
    viewer.mainWindow().show();
    return app.exec();
}
