// SPDX-License-Identifier: MIT
#include "app/firstpaint.h"

#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QWidget>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace quillvane::app {

namespace {

long long nanoseconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

class FirstPaintReport : public QObject
{
  public:
    explicit FirstPaintReport(QWidget* watched) : QObject(watched)
    {
        watched->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_paintNs == 0) {
            m_paintNs = nanoseconds(CLOCK_REALTIME);
            // "Idle" is the moment the loop would block waiting for the
            // window system: the paint has been flushed and nothing is
            // pending. A zero timer would fire before that.
            if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance())
                connect(d, &QAbstractEventDispatcher::aboutToBlock, this, &FirstPaintReport::idle);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void idle()
    {
        if (m_reported)
            return;
        m_reported = true;
        const long long idleNs = nanoseconds(CLOCK_REALTIME);
        const long long cpuNs = nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("first-paint paint_ns=%lld idle_ns=%lld cpu_us=%lld maxrss_kib=%ld\n",
                    m_paintNs, idleNs, cpuNs / 1000, usage.ru_maxrss);
        std::fflush(stdout);
        // Tearing the windows down is not part of start-up; ending here also
        // keeps it out of profiles taken over the whole run.
        std::_Exit(0);
    }

    long long m_paintNs = 0;
    bool m_reported = false;
};

} // namespace

bool exitAfterFirstPaintAsked()
{
    return qEnvironmentVariableIntValue("QUILLVANE_EXIT_AFTER_FIRST_PAINT") != 0;
}

void reportFirstPaintAndQuit(QWidget* watched)
{
    if (watched)
        new FirstPaintReport(watched); // a child of the watched widget
}

} // namespace quillvane::app
