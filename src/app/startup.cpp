#include "startup.h"

#include "translations.h"
#include "uAbout.h"
#include "udiskmap.h"

#include <QApplication>

TViewerStartup::TViewerStartup(QApplication& app, const QStringList& arguments)
{
    InstallTranslations(app);
    QApplication::setApplicationName(QStringLiteral("Quillvane"));
    fmDiskMap = std::make_unique<TfmDiskMap>(arguments);
    fmAbout = std::make_unique<TfmAbout>(fmDiskMap.get());
    fmDiskMap->setAboutWindow(fmAbout.get());
}

TViewerStartup::~TViewerStartup() = default;
