// SPDX-License-Identifier: MIT
#include "about/uabout.h"

#include "productsettings.h"

#include <QResizeEvent>
#include <QShowEvent>

namespace quillvane::about {

TfmAbout::TfmAbout(QWidget* mainWindow, const QString& executable) : QDialog(mainWindow)
{
    setObjectName(QStringLiteral("fmAbout"));
    setWindowTitle(tr("About"));
    // A normal resizable frame with the system menu and minimise and
    // maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    resize(320, 240);

    AboutPanel = new TAboutPanel(this, executable);
    AboutPanel->setGeometry(0, 0, 320, 240);
    AboutPanel->setEMail(QStringLiteral(QUILLVANE_PRODUCT_EMAIL));
    AboutPanel->setSite(QStringLiteral(QUILLVANE_PRODUCT_SITE));
    // The words are a text to translate; the years and the holder are not.
    AboutPanel->setCopyright(tr("Copyright (C) %1 %2")
                                 .arg(QStringLiteral(QUILLVANE_PRODUCT_COPYRIGHT_YEARS),
                                      QStringLiteral(QUILLVANE_PRODUCT_COPYRIGHT_HOLDER)));
    AboutPanel->setLinkUnderline(false);
    AboutPanel->setProjectName(QStringLiteral(QUILLVANE_PRODUCT_NAME));
    AboutPanel->setProjectSubname(QStringLiteral(QUILLVANE_PRODUCT_SUBNAME));
    AboutPanel->setVersionDescription(tr("Pre-alfa megabugs version"));
    AboutPanel->setProjectDescription(tr("More information in Quillvane.txt"));
    AboutPanel->OnOKClick = [this](QObject* sender) { AboutPanelOKClick(sender); };
}

void TfmAbout::AboutPanelOKClick(QObject*)
{
    close(); // ends the modal showing and hides the window; it is kept
}

void TfmAbout::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    AboutPanel->setGeometry(rect()); // the panel fills the client area
}

void TfmAbout::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (QWidget* owner = parentWidget()) {
        const QRect frame = owner->frameGeometry();
        QRect mine = frameGeometry();
        mine.moveCenter(frame.center());
        move(mine.topLeft());
    }
}

} // namespace quillvane::about
