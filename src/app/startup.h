// SPDX-License-Identifier: MIT
#pragma once
// The start-up sequence once the QApplication exists: translations for the
// user's language, the application title, the main window (which opens the
// first argument as it is created), then the About window, hidden.

#include <QStringList>

#include <memory>

class QApplication;

namespace quillvane::about {
class TfmAbout;
}

namespace quillvane::app {

class TfmDiskMap;

class ViewerStartup
{
  public:
    ViewerStartup(QApplication& app, const QStringList& arguments);
    ~ViewerStartup();

    TfmDiskMap& mainWindow() { return *fmDiskMap; }

  private:
    // Declared in creation order; the About window, a child of the main
    // window, is destroyed first.
    std::unique_ptr<TfmDiskMap> fmDiskMap;
    std::unique_ptr<about::TfmAbout> fmAbout;
};

} // namespace quillvane::app
