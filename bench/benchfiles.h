// SPDX-License-Identifier: MIT
#pragma once
// What the benchmarks share: writing the files they open (a file that
// cannot be written ends the run, since its figures would mean nothing),
// the median time of a piece of work, and a small deterministic generator,
// so every run builds the same files.

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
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

// xorshift32: the same sequence from the same seed on every machine.
class Random
{
  public:
    explicit Random(uint32_t seed) : m_state(seed * 2654435761u + 1) {}
    uint32_t next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    int below(int n) { return n > 0 ? int(next() % uint32_t(n)) : 0; }

  private:
    uint32_t m_state;
};
