// One start-up, ended as soon as the first frame is painted:
//
//   bench_startup bare              a bare Qt window of the viewer's size
//   bench_startup viewer <image>    the viewer's own start-up sequence
//
// bench/startup.sh runs both many times in a private X server and prints
// how long a whole run takes, so the viewer is measured against the floor
// any Qt program pays.

#include "imagecontrols.h"
#include "startup.h"
#include "udiskmap.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstring>

namespace {
// Quits once `watched` has been painted.
class FirstPaint : public QObject
{
  public:
    explicit FirstPaint(QWidget* watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(o, e);
    }

  private:
    bool m_seen = false;
};
} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "bare") == 0) {
        QApplication app(argc, argv);
        QWidget w;
        w.resize(860, 600);
        FirstPaint done(&w);
        w.show();
        return app.exec();
    }
    if (argc >= 3 && std::strcmp(argv[1], "viewer") == 0) {
        QApplication app(argc, argv);
        ViewerStartup viewer(app, {QString::fromLocal8Bit(argv[2])});
        FirstPaint done(viewer.mainWindow().ImgMap); // the map is the last thing to appear
        viewer.mainWindow().show();
        return app.exec();
    }
    return 2;
}
