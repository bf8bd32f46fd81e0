// SPDX-License-Identifier: MIT
#pragma once
// The About window: one About panel filled with the product's texts.

#include "about/uaboutpanel.h"

#include <QDialog>

namespace quillvane::about {

class TfmAbout : public QDialog
{
    Q_OBJECT
  public:
    // `mainWindow` is the window it is centred over and modal to.
    explicit TfmAbout(QWidget* mainWindow, const QString& executable = QString());

    TAboutPanel* AboutPanel;

    void AboutPanelOKClick(QObject* sender);

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace quillvane::about
