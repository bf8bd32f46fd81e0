// SPDX-License-Identifier: MIT
// Start-up: translations for the user's language, the application title,
// the main window (which opens the image named first on the command line),
// the About window, then the event loop (with --open-as-folder, the image
// is then opened as a folder too).

#include "app/framestyle.h"
#include "app/startup.h"
#include "app/udiskmap.h"
#include "image/plumbing/fileaccess.h"
#include "image/plumbing/translations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QThreadPool>
#include <QTimer>

#include <cstdio>
#include <optional>

namespace quillvane::app {
using namespace quillvane::image;
using namespace quillvane::mapview;
using namespace quillvane::about;

namespace {

// The viewer's own options; Qt's (-platform, -style, ...) are taken out of
// the arguments by QApplication before the image is looked for.
struct Options {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QCoreApplication::translate("main", "Show this text and exit.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QCoreApplication::translate("main", "Show the version and exit.")};
    QCommandLineOption openAsFolder{
        QStringLiteral("open-as-folder"),
        QCoreApplication::translate("main", "Open the image as a folder too, read-only, and show\n"
                                            "it in the file manager (as Ctrl+Shift+O does).")};

    void addTo(QCommandLineParser& parser) const
    {
        parser.setApplicationDescription(QCoreApplication::translate(
            "main",
            "Shows the catalogue and a sector map of a TR-DOS (ZX Spectrum) disk image (.trd,\n"
            "or an FDI, UDI or Teledisk image of a real disk), SCL archive or Hobeta file.\n"
            "The image may also be dropped on the window or opened with Ctrl+O. The image\n"
            "is never written. A bad-sector list named like the image with the extension\n"
            ".bslist is read when it exists.\n"
            "\n"
            "Qt's own options (-platform, -style, ...) are accepted as well. A file whose\n"
            "name starts with a dash is opened as ./-name or after --."));
        parser.addOption(help);
        parser.addOption(version);
        parser.addOption(openAsFolder);
        parser.addPositionalArgument(
            QStringLiteral("image"),
            QCoreApplication::translate("main",
                                        "The image to open; further arguments are ignored."),
            QStringLiteral("[image]"));
    }
};

// Answers --help and --version, before any window system is touched, so
// they work anywhere. Returns the exit code when one of them was given.
// Every other start goes on without having made an application here: the
// QApplication loads the translations once.
std::optional<int> answerWithoutDisplay(int argc, char** argv)
{
    QCommandLineParser probe;
    Options untranslated;
    untranslated.addTo(probe);
    probe.parse(argumentsFromLocal(argc, argv)); // Qt's options are unknown here: fine
    const bool help = probe.isSet(untranslated.help);
    if (!help && !probe.isSet(untranslated.version))
        return std::nullopt;
    if (!help) {
        std::printf("%s %s\n", QUILLVANE_PRODUCT_NAME, QUILLVANE_VERSION);
        return 0;
    }
    QCoreApplication core(argc, argv);
    installTranslations(core);
    QCommandLineParser parser;
    Options options;
    options.addTo(parser);
    parser.parse(QCoreApplication::arguments());
    // The usage line names the program as it was started; a path to it
    // says nothing more.
    QString text = parser.helpText();
    const QString started = QCoreApplication::arguments().value(0);
    text.replace(text.indexOf(started), started.size(), QFileInfo(started).fileName());
    std::fputs(qPrintable(text), stdout);
    return 0;
}

} // namespace

} // namespace quillvane::app

int main(int argc, char** argv)
{
    using namespace quillvane::app;
    using namespace quillvane::image;
    using namespace quillvane::mapview;
    using namespace quillvane::about;
    if (const std::optional<int> done = answerWithoutDisplay(argc, argv))
        return *done;

    QApplication app(argc, argv); // takes Qt's own options (-platform, -style, ...)
    // The raster engine hands every fill taller than 96 rows to the global
    // thread pool in slices, one thread per slice up to one per core: for
    // the frames and bars of this window (a few pixels wide) starting and
    // waking those threads costs far more than the filling. One thread
    // keeps that to a single start. The program itself puts no work on the
    // pool.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    app.setStyle(new FrameStyle(app.style())); // the desktop's style, group-box frames tiled
    QCommandLineParser parser;
    Options options;
    options.addTo(parser);
    // QApplication has taken its own options out of argv; what is left is
    // decoded keeping every byte, so an image whose name is no UTF-8 opens.
    if (!parser.parse(argumentsFromLocal(argc, argv))) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.errorText()));
        return 1;
    }
    ViewerStartup viewer(app, parser.positionalArguments());
    TfmDiskMap& window = viewer.mainWindow();
    window.show();
    if (parser.isSet(options.openAsFolder))
        QTimer::singleShot(0, &window, &TfmDiskMap::openAsFolder); // once the window is up
    return app.exec();
}
