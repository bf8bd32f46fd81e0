// SPDX-License-Identifier: MIT
#include "startup.h"

#include "firstpaint.h"
#include "translations.h"
#include "uabout.h"
#include "udiskmap.h"

#include <QApplication>

ViewerStartup::ViewerStartup(QApplication& app, const QStringList& arguments)
{
    installTranslations(app);
    QApplication::setApplicationName(QStringLiteral(QUILLVANE_PRODUCT_NAME));
    fmDiskMap = std::make_unique<TfmDiskMap>(arguments);
    fmAbout = std::make_unique<TfmAbout>(fmDiskMap.get());
    fmDiskMap->setAboutWindow(fmAbout.get());
    if (exitAfterFirstPaintAsked()) {
        // The map is the last control to appear; bench/startup.sh times it.
        auto* map = fmDiskMap->findChild<QWidget*>(QStringLiteral("ImgMap"));
        reportFirstPaintAndQuit(map ? map : static_cast<QWidget*>(fmDiskMap.get()));
    }
}

ViewerStartup::~ViewerStartup() = default;
