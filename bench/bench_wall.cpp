// SPDX-License-Identifier: MIT
// The collection window's wall at 20,000 results: filled, then scrolled
// from the top to the end half a screen per frame, each frame painted
// while the pictures of what comes into view are made in the background
// (each one the demo disk read from its file and its loading screen drawn,
// as the default provider does). Prints the longest and the median frame
// on the UI thread against the same scroll of a plain QListView in icon
// mode over 20,000 names (no pictures, no delegate): the floor.
//
//     bash bench/wall.sh                    (under Xvfb)
//     QT_QPA_PLATFORM=offscreen build/dev/bench/bench_wall [results]

#include "app/collectionwall.h"
#include "app/wallmodel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QScrollBar>
#include <QStringListModel>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "quillvane.h"

namespace {

struct Frames {
    double fillMs = 0;      // the results in, laid out and painted: a frame too
    std::vector<double> ms; // one per scroll step
    int pictures = 0;       // asked of the provider
};

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// Shows `view` (filled by `fill`), then scrolls it to the end, timing each
// step: the scroll, the events that came (pictures arriving), the paint.
Frames scrollThrough(QAbstractItemView& view, const std::function<void()>& fill)
{
    Frames f;
    view.resize(900, 700);
    view.show();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    QElapsedTimer t;
    t.start();
    fill();
    QCoreApplication::processEvents();
    view.viewport()->repaint();
    f.fillMs = double(t.nsecsElapsed()) / 1e6;

    QScrollBar* bar = view.verticalScrollBar();
    const int step = std::max(1, view.viewport()->height() / 2);
    while (bar->value() < bar->maximum()) {
        t.restart();
        bar->setValue(bar->value() + step);
        QCoreApplication::processEvents();
        view.viewport()->repaint();
        f.ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return f;
}

void print(const char* name, const Frames& f)
{
    const double longest = f.ms.empty() ? 0 : *std::max_element(f.ms.begin(), f.ms.end());
    std::printf("%-34s %8.1f %8zu %10.2f %8.2f %10.2f", name, f.fillMs, f.ms.size(),
                percentile(f.ms, 0.5), percentile(f.ms, 0.99), std::max(longest, f.fillMs));
    if (f.pictures > 0)
        std::printf("   %d pictures made", f.pictures);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 20000;
    const QString demo = QStringLiteral(QUILLVANE_SOURCE_DIR "/examples/demo.trd");
    if (diskPicture(demo, QString(), 128).isNull()) {
        std::fprintf(stderr, "no picture of %s\n", qPrintable(demo));
        return 1;
    }
    std::printf("%d results, scrolled half a screen per frame, %s\n\n", count,
                qPrintable(QGuiApplication::platformName()));
    std::printf("%-34s %8s %8s %10s %8s %10s\n", "", "fill ms", "frames", "median ms", "99% ms",
                "longest ms");

    // The floor: Qt's own icon-mode list over names alone.
    QStringList names;
    names.reserve(count);
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("disk%1.trd").arg(i);
    {
        QStringListModel model;
        QListView view;
        view.setViewMode(QListView::IconMode);
        view.setMovement(QListView::Static);
        view.setResizeMode(QListView::Adjust);
        view.setUniformItemSizes(true);
        view.setGridSize(QSize(140, 140));
        view.setModel(&model);
        print("plain QListView, names (floor)",
              scrollThrough(view, [&] { model.setStringList(names); }));
    }

    // The wall: every result a disk of its own, so that each cell that
    // comes into view wants its picture made.
    QVector<FoundEntry> results;
    results.reserve(count);
    for (int i = 0; i < count; ++i) {
        FoundEntry e;
        e.imagePath = QStringLiteral("/collection/%1/disk%2.trd").arg(i % 97).arg(i);
        e.title = QStringLiteral("DISK %1").arg(i);
        e.fileName = QStringLiteral("boot.B");
        e.fileIndex = 0;
        results << e;
    }
    std::atomic<int> asked{0};
    WallModel model;
    model.setPictureProvider([&](const QString&, const QString&, int size) {
        ++asked;
        return diskPicture(demo, QString(), size);
    });
    CollectionWall wall(&model, 128);
    Frames f = scrollThrough(wall, [&] { model.setResults(results); });
    QThreadPool::globalInstance()->waitForDone();
    f.pictures = asked;
    print("collection wall, pictures", f);
    std::printf("\ngoal: no frame longer than 50 ms\n");
    return 0;
}
