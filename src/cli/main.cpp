// SPDX-License-Identifier: MIT
// quillvane-cli: the catalogue, contents, exports and disk check of TR-DOS
// images from a shell. Qt Core only, so it starts fast and runs without a
// display. It speaks the user's language as the window does (the same
// translations); JSON stays English.

#include "cli/bootcommand.h"
#include "cli/checkcommand.h"
#include "cli/clitext.h"
#include "cli/commandparser.h"
#include "cli/console.h"
#include "cli/convertcommand.h"
#include "cli/createcommand.h"
#include "cli/dupescommand.h"
#include "cli/editcommand.h"
#include "cli/exitstatus.h"
#include "cli/extractcommand.h"
#include "cli/findcommand.h"
#include "cli/generalhelp.h"
#include "cli/identifycommand.h"
#include "cli/indexcommand.h"
#include "cli/listcommand.h"
#include "cli/logging.h"
#include "cli/mountcommand.h"
#include "cli/showcommand.h"
#include "cli/thumbnailcommand.h"
#include "cli/trackscommand.h"
#include "image/plumbing/fileaccess.h"
#include "image/plumbing/translations.h"
#ifdef QUILLVANE_TEST_SEAMS
#include "cli/testseams.h"
#endif

#include <QCoreApplication>

#include <cstdio>
#include <memory>
#include <vector>

namespace quillvane::cli {

namespace {

// Every command, found by its name.
std::vector<std::unique_ptr<Command>> commandTable()
{
    std::vector<std::unique_ptr<Command>> table;
    table.push_back(std::make_unique<ListCommand>());
    table.push_back(std::make_unique<ShowCommand>());
    table.push_back(std::make_unique<ExtractCommand>());
    table.push_back(std::make_unique<CheckCommand>());
    table.push_back(std::make_unique<TracksCommand>());
    table.push_back(std::make_unique<BootCommand>());
    table.push_back(std::make_unique<ThumbnailCommand>());
    table.push_back(std::make_unique<ConvertCommand>());
    table.push_back(std::make_unique<CreateCommand>());
    table.push_back(std::make_unique<EditCommand>());
    table.push_back(std::make_unique<IndexCommand>());
    table.push_back(std::make_unique<FindCommand>());
    table.push_back(std::make_unique<DupesCommand>());
    table.push_back(std::make_unique<IdentifyCommand>());
    table.push_back(std::make_unique<MountCommand>());
    return table;
}

int run(const QStringList& args, Console& console)
{
    if (args.size() < 2) {
        usageError(CliText::tr("a command is missing"));
        return exitstatus::Usage;
    }
    const QString word = args[1];
    if (word == QLatin1String("-h") || word == QLatin1String("--help") ||
        word == QLatin1String("help")) {
        std::fputs(generalHelp().toUtf8().constData(), stdout);
        return exitstatus::Done;
    }
    if (word == QLatin1String("-v") || word == QLatin1String("--version")) {
        std::printf("%s %s\n", QUILLVANE_PRODUCT_NAME, QUILLVANE_VERSION);
        return exitstatus::Done;
    }
    for (const std::unique_ptr<Command>& command : commandTable()) {
        if (command->name() == word) {
            qCDebug(lcCli) << "running" << word << "with" << args.size() - 2 << "arguments";
            return command->run(args, console);
        }
    }
    usageError(CliText::tr("unknown command '%1'").arg(word));
    return exitstatus::Usage;
}

} // namespace

} // namespace quillvane::cli

int main(int argc, char** argv)
{
    using namespace quillvane::cli;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillvane-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUILLVANE_VERSION));
    quillvane::image::installTranslations(app);
#ifdef QUILLVANE_TEST_SEAMS
    installTestSeams();
#endif

    Console console;
    // The arguments as bytes: an image's name need not be UTF-8.
    int status = run(quillvane::image::argumentsFromLocal(argc, argv), console);
    // Whatever a command printed, a full disk or a closed pipe must not
    // pass for success.
    if (!console.flushOut()) {
        console.error(CliText::tr("cannot write to standard output"));
        status = exitstatus::NotWritten;
    }
    qCDebug(lcCli) << "exit status" << status;
    return status;
}
