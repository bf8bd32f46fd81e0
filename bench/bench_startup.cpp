// SPDX-License-Identifier: MIT
// The floors the viewer's start-up is measured against, each ended as soon
// as its window is painted and the event loop is idle (see firstpaint.h for
// the line it prints):
//
//   bench_startup empty    an empty Qt window of the viewer's size
//   bench_startup floor    the least a window with the viewer's kinds of
//                          controls costs: a group box, a list in
//                          "Courier New", a label, a plain-text memo and a
//                          push button, each showing a little text
//
// bench/startup.sh runs both and the real quillvane binary alternately.

#include "app/firstpaint.h"

#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include <cstring>

#include "quillvane.h"

int main(int argc, char** argv)
{
    const bool empty = argc >= 2 && std::strcmp(argv[1], "empty") == 0;
    const bool floor = argc >= 2 && std::strcmp(argv[1], "floor") == 0;
    if (!empty && !floor)
        return 2;
    QApplication app(argc, argv);
    QWidget window;
    window.resize(860, 600);
    QWidget* watched = &window;
    if (floor) {
        auto* group = new QGroupBox(QStringLiteral("Files:"), &window);
        group->setGeometry(6, 6, 280, 400);
        auto* list = new QListWidget(group);
        list->setGeometry(8, 20, 264, 370);
        QFont courier(QStringLiteral("Courier New"));
        courier.setStyleHint(QFont::TypeWriter);
        courier.setPixelSize(11);
        list->setFont(courier);
        list->addItems({QStringLiteral("boot     B   2"), QStringLiteral("screen   C  27"),
                        QStringLiteral("notes    T   3")});
        auto* label = new QLabel(QStringLiteral("Filename:"), &window);
        label->setGeometry(300, 10, 120, 17);
        auto* memo = new QPlainTextEdit(QStringLiteral("0:1 0:2 0:3"), &window);
        memo->setGeometry(300, 40, 300, 100);
        auto* button = new QPushButton(QStringLiteral("About"), &window);
        button->setGeometry(860 - 6 - 75, 600 - 6 - 25, 75, 25);
        watched = button; // created last, so painted last
    }
    reportFirstPaintAndQuit(watched);
    window.show();
    return app.exec();
}
