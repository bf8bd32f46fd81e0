// SPDX-License-Identifier: MIT
#pragma once
// A reusable About panel: product name and subtitle, the executable's own
// version, a remark, a licence line, a description, the copyright, a web
// link, an e-mail link and an OK button. Rows whose text is empty collapse
// and their neighbours close up.

#include "about/aboutgeometry.h"

#include <QFrame>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;

namespace quillvane::about {

class TAboutPanel : public QFrame
{
    Q_OBJECT
    // In the order a window description records and applies them.
    Q_PROPERTY(QString EMail READ EMail WRITE setEMail)
    Q_PROPERTY(QString Site READ Site WRITE setSite)
    Q_PROPERTY(QString Copyright READ Copyright WRITE setCopyright)
    Q_PROPERTY(bool LinkUnderline READ LinkUnderline WRITE setLinkUnderline)
    Q_PROPERTY(QString ProjectName READ ProjectName WRITE setProjectName)
    Q_PROPERTY(QString ProjectSubname READ ProjectSubname WRITE setProjectSubname)
    Q_PROPERTY(QString VersionDescription READ VersionDescription WRITE setVersionDescription)
    Q_PROPERTY(QString ProjectLicense READ ProjectLicense WRITE setProjectLicense)
    Q_PROPERTY(QString ProjectDescription READ ProjectDescription WRITE setProjectDescription)

  public:
    using ClickHandler = std::function<void(QObject* sender)>;

    // Builds every child and reads the executable's version; the panel
    // fills its parent. `executable` names the file whose version is shown
    // (the running program when empty). The name and subtitle get their
    // bold fonts when the panel is first shown.
    explicit TAboutPanel(QWidget* owner, const QString& executable = QString());

    QString EMail() const;
    void setEMail(const QString& value);
    QString Site() const;
    void setSite(const QString& value);
    QString Copyright() const;
    void setCopyright(const QString& value);
    bool LinkUnderline() const { return m_linkUnderline; }
    void setLinkUnderline(bool value) { m_linkUnderline = value; }
    QString ProjectName() const { return m_projectName; }
    void setProjectName(const QString& value);
    QString ProjectSubname() const { return m_projectSubname; }
    void setProjectSubname(const QString& value);
    QString VersionDescription() const;
    void setVersionDescription(const QString& value);
    QString ProjectLicense() const;
    void setProjectLicense(const QString& value);
    QString ProjectDescription() const;
    void setProjectDescription(const QString& value);

    ClickHandler OnOKClick;

    QString VersionText() const { return m_versionText; }
    // The address LbEMailClick hands to the desktop.
    QString mailAddress() const;

    // The gaps between rows, for tests; an open row's gap is its label's
    // once the panel has been shown or painted.
    int gapA() const { return m_gaps.a; }
    int gapB() const { return m_gaps.b; }
    int gapC() const { return m_gaps.c; }
    int gapD() const { return m_gaps.d; }
    int gapE() const { return m_gaps.e; }

    QPushButton* BtPanelOK;
    QFrame* BvBottom;
    QLabel *LbEMailCaption, *LbEMail, *LbSiteCaption, *LbSite, *LbCopyright;
    QLabel *LbProjectName, *LbProjectSubname, *LbVersion, *LbVersionDescription, *LbProjectLicense;
    QFrame* BvTop;
    QLabel* LbProjectDescription;

    // Handlers.
    void LinkMouseEnter(QLabel* sender);
    void LinkMouseLeave(QLabel* sender);
    void LbSiteClick();
    void LbEMailClick();
    void BtPanelOKClick();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLabel* makeLabel(const QString& name);
    void setAutoSize(QLabel* label, bool on);
    void collapse(QLabel* label);
    QLabel* rowLabel(AboutRow row) const;
    bool rowHasText(AboutRow row) const;
    // Opens or collapses a row and sets the gap it governs.
    void applyRowRule(AboutRow row, bool open, AboutGaps& gaps);
    void applyRowRule(AboutRow row, bool open);
    bool reopenRowsWithText(); // true when a gap changed
    void reapplyRowRules();
    void applyTitleFonts();
    void layoutChildren();
    QSize innerSize() const;

    QString m_projectName, m_projectSubname, m_versionText;
    bool m_linkUnderline = false;
    // False until the panel is first shown or painted. Until then no label
    // is measured and nothing is placed: measuring every text of a window
    // made hidden at start-up would cost the start-up what only its first
    // showing needs. The first showing applies the title fonts, measures
    // the open rows again and lays everything out.
    bool m_laidOut = false;
    AboutGaps m_gaps;
};

} // namespace quillvane::about
