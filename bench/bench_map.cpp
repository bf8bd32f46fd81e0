// SPDX-License-Identifier: MIT
// Prints how long BuildMap and a click's redraw take, and the peak resident
// memory, for a standard image, a 16 MiB image and oversized files.
//
//     QT_QPA_PLATFORM=offscreen bench_map [image.trd]

#include "app/findcontrol.h"
#include "app/messagebox.h"
#include "app/udiskmap.h"
#include "imagebuilder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "quillvane.h"

namespace {

// Measures one TfmDiskMap window on a standard image and on sparse ones up to 4 GiB: opening,
// rebuilding the map, clicking a cell and choosing a file. main() shows the window and hands it to
// measure() for each image in turn. medianMs() sorts the times of repeated runs and takes the
// middle one, so it needs at least one run. Peak memory belongs to the whole process and cannot
// fall, so a figure also reflects the images measured before it.
double medianMs(int runs, const std::function<void()>& work)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        t.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

long peakRssKb()
{
    // Linux gives ru_maxrss in kilobytes; a failed call leaves the zero set here.
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

QString sparseImage(const QTemporaryDir& dir, const QString& name, qint64 size, int type)
{
    // The descriptor in a real first track; the rest is a hole in the file.
    const QString path = ImageBuilder(uint8_t(type), 4096).write(dir, name);
    // The added part reads as zeros. `size` must be at least the 4096 bytes already written, or
    // the file would be cut.
    if (truncate(QFile::encodeName(path).constData(), size) != 0)
        std::perror("truncate");
    return path;
}

void measure(TfmDiskMap& w, const char* label, const QString& path)
{
    QStringList errors;
    // An image counts as refused if a message reaches this hook while it opens, and the remaining
    // timings are then skipped.
    ErrorBox::setHook([&](QWidget*, const QString& text) { errors << text; });
    QElapsedTimer open;
    open.start();
    w.OpenImage(path);
    w.repaint();
    const double openMs = double(open.nsecsElapsed()) / 1e6;
    if (!errors.isEmpty()) {
        std::printf("%-28s refused (\"%s\") in %8.2f ms   peak RSS %7.1f MB\n", label,
                    qPrintable(errors.first()), openMs, peakRssKb() / 1024.0);
        return;
    }
    const double build = medianMs(9, [&] { w.BuildMap(); });
    // A click on a cell in view: find the sector, redraw, refresh, repaint.
    QScrollBar* bar = findControl<QScrollArea>(w, "SBoxMap")->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    // Handles the repaint caused by scrolling, so that it is not charged to the first click.
    QCoreApplication::processEvents();
    // Rows are 16 pixels high. At a scroll value of 1000 this gives row 65 and a click at y 1045,
    // 45 pixels below the top of the view.
    const int row = (bar->value() + 40) / 16;
    const QPoint cell(32 * 5 + 10, 16 * row + 5);
    const double click = medianMs(51, [&] {
        w.ImgMapClick(cell);
        QCoreApplication::processEvents(); // the repaint of what changed
    });
    const double choose = medianMs(21, [&] {
        // Clearing the choice first makes each run select file 0 anew; with an empty list it stays
        // at -1.
        w.setFileIndex(-1);
        w.setFileIndex(findControl<QListWidget>(w, "LBFiles")->count() > 0 ? 0 : -1);
        QCoreApplication::processEvents();
    });
    std::printf("%-28s %5lld rows  open+paint %8.2f ms  BuildMap %7.2f ms  click %6.3f ms  "
                "choose file %6.3f ms  peak RSS %7.1f MB\n",
                label, static_cast<long long>(w.sectors().size() / 16), openMs, build, click,
                choose, peakRssKb() / 1024.0);
}

} // namespace

int main(int argc, char** argv)
{
    // QApplication reads this variable when it is constructed, so it has to be set before that; a
    // value from the user is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString standard = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                      : QStringLiteral(QUILLVANE_SOURCE_DIR "/examples/demo.trd");
    TfmDiskMap w;
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return 1;
    std::printf("peak RSS with an empty window: %.1f MB\n", peakRssKb() / 1024.0);
    measure(w, "standard 80x2 (640 KiB)", standard);
    measure(w, "16 MiB, 1 side", sparseImage(dir, "16m.trd", 16ll << 20, 25));
    measure(w, "64 MiB, 2 sides", sparseImage(dir, "64m.trd", 64ll << 20, 22));
    measure(w, "256 MiB", sparseImage(dir, "256m.trd", 256ll << 20, 22));
    measure(w, "4 GiB", sparseImage(dir, "4g.trd", 4ll << 30, 22));
    return 0;
}
