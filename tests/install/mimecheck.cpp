// SPDX-License-Identifier: MIT
// Prints the MIME type Qt's database (the desktop's shared-mime-info, from
// XDG_DATA_DIRS) gives each file named on the command line.
#include <QCoreApplication>
#include <QMimeDatabase>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QMimeDatabase db;
    for (int i = 1; i < argc; ++i)
        std::printf("%s\n", qPrintable(db.mimeTypeForFile(QString::fromLocal8Bit(argv[i])).name()));
    return 0;
}
