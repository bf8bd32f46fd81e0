#include "startup.h"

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
}

ViewerStartup::~ViewerStartup() = default;
