// SPDX-License-Identifier: MIT
#pragma once
// What the benchmarks share: writing the files they open (a file that
// cannot be written ends the run, since its figures would mean nothing),
// and the median time of a piece of work.

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

inline QString writeBenchFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    return path;
}

// The median of `runs` timings of `work`, in microseconds.
template <typename Work> double medianUs(int runs, Work work)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        t.push_back(double(timer.nsecsElapsed()) / 1e3);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}
