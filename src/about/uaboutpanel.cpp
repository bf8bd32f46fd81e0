// SPDX-License-Identifier: MIT
#include "about/uaboutpanel.h"

#include "about/desktop.h"
#include "about/programversion.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace quillvane::about {

namespace {
// Line controls: an etched horizontal line along one edge of an 8-pixel band.
class Separator : public QFrame
{
  public:
    Separator(QWidget* parent, bool lineAtTop) : QFrame(parent), m_top(lineAtTop) {}

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const int y = m_top ? 0 : height() - 2;
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(0, y, width() - 1, y);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(0, y + 1, width() - 1, y + 1);
    }

  private:
    bool m_top;
};

const char* const kAutoSize = "quillvaneAutoSize";
} // namespace

TAboutPanel::TAboutPanel(QWidget* owner, const QString& executable) : QFrame(owner)
{
    setObjectName(QStringLiteral("AboutPanel"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    if (owner)
        setGeometry(owner->rect());

    BtPanelOK = new QPushButton(tr("OK"), this);
    BtPanelOK->setObjectName(QStringLiteral("BtPanelOK"));
    BtPanelOK->resize(75, 25);
    BvBottom = new Separator(this, false);
    BvBottom->setObjectName(QStringLiteral("BvBottom"));
    LbEMailCaption = makeLabel(QStringLiteral("LbEMailCaption"));
    LbEMailCaption->setText(tr("E-mail:"));
    LbEMail = makeLabel(QStringLiteral("LbEMail"));
    LbSiteCaption = makeLabel(QStringLiteral("LbSiteCaption"));
    LbSiteCaption->setText(tr("Site:"));
    LbSite = makeLabel(QStringLiteral("LbSite"));
    LbCopyright = makeLabel(QStringLiteral("LbCopyright"));
    LbProjectName = makeLabel(QStringLiteral("LbProjectName"));
    LbProjectSubname = makeLabel(QStringLiteral("LbProjectSubname"));
    // Their bold fonts are given at the first showing (applyTitleFonts).

    VersionNumbers v;
    m_versionText =
        ReadProgramVersion(v, executable)
            ? tr("v.%1.%2.%3 build %4").arg(v.Major).arg(v.Minor).arg(v.Release).arg(v.Build)
            : tr("Unknown version");

    LbVersion = makeLabel(QStringLiteral("LbVersion"));
    LbVersion->setText(m_versionText);
    LbVersionDescription = makeLabel(QStringLiteral("LbVersionDescription"));
    LbProjectLicense = makeLabel(QStringLiteral("LbProjectLicense"));
    BvTop = new Separator(this, true);
    BvTop->setObjectName(QStringLiteral("BvTop"));
    LbProjectDescription = makeLabel(QStringLiteral("LbProjectDescription"));
    LbProjectDescription->setWordWrap(true);
    LbProjectDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Rows that start closed: the captions collapsed, the three optional
    // top rows 65 wide and 0 high.
    collapse(LbEMailCaption);
    collapse(LbSiteCaption);
    for (QLabel* l : {LbProjectSubname, LbVersionDescription, LbProjectLicense}) {
        setAutoSize(l, false);
        l->resize(65, 0);
    }

    for (QLabel* link : {LbEMail, LbSite})
        link->installEventFilter(this);
    connect(BtPanelOK, &QPushButton::clicked, this, &TAboutPanel::BtPanelOKClick);
    layoutChildren();
}

QLabel* TAboutPanel::makeLabel(const QString& name)
{
    auto* l = new QLabel(this);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->resize(65, 17);
    setAutoSize(l, true);
    return l;
}

void TAboutPanel::setAutoSize(QLabel* label, bool on)
{
    label->setProperty(kAutoSize, on);
    if (on && m_laidOut)
        label->resize(label->sizeHint());
}

void TAboutPanel::collapse(QLabel* label)
{
    setAutoSize(label, false);
    label->resize(0, 0);
}

QLabel* TAboutPanel::rowLabel(AboutRow row) const
{
    switch (row) {
    case AboutRow::Subname: return LbProjectSubname;
    case AboutRow::Remark: return LbVersionDescription;
    case AboutRow::Licence: return LbProjectLicense;
    case AboutRow::EMail: return LbEMailCaption;
    case AboutRow::Site: break;
    }
    return LbSiteCaption;
}

bool TAboutPanel::rowHasText(AboutRow row) const
{
    switch (row) {
    case AboutRow::EMail: return !LbEMail->text().isEmpty();
    case AboutRow::Site: return !LbSite->text().isEmpty();
    default: return !rowLabel(row)->text().isEmpty();
    }
}

void TAboutPanel::applyRowRule(AboutRow row, bool open, AboutGaps& gaps)
{
    QLabel* label = rowLabel(row);
    if (open)
        setAutoSize(label, true);
    else
        collapse(label);
    // An open row of a panel not yet laid out gets its gap from its label
    // when the panel is (reopenRowsWithText).
    gaps[row] = aboutRowGap(row, open, open && !m_laidOut ? 0 : label->sizeHint().height());
}

void TAboutPanel::applyRowRule(AboutRow row, bool open)
{
    AboutGaps gaps = m_gaps;
    applyRowRule(row, open, gaps);
    m_gaps = gaps;
}

// ---- Properties -------------------------------------------------------------

QString TAboutPanel::EMail() const
{
    return LbEMail->text();
}
void TAboutPanel::setEMail(const QString& value)
{
    applyRowRule(AboutRow::EMail, !value.isEmpty());
    LbEMail->setText(value);
    setAutoSize(LbEMail, true);
    layoutChildren();
}

QString TAboutPanel::Site() const
{
    return LbSite->text();
}
void TAboutPanel::setSite(const QString& value)
{
    applyRowRule(AboutRow::Site, !value.isEmpty());
    LbSite->setText(value);
    setAutoSize(LbSite, true);
    layoutChildren();
}

QString TAboutPanel::Copyright() const
{
    return LbCopyright->text();
}
void TAboutPanel::setCopyright(const QString& value)
{
    LbCopyright->setText(value);
    setAutoSize(LbCopyright, true);
    layoutChildren();
}

void TAboutPanel::setProjectName(const QString& value)
{
    m_projectName = value;
    LbProjectName->setText(value);
    setAutoSize(LbProjectName, true);
    layoutChildren();
}

void TAboutPanel::setProjectSubname(const QString& value)
{
    m_projectSubname = value;
    LbProjectSubname->setText(value);
    applyRowRule(AboutRow::Subname, !value.isEmpty());
    layoutChildren();
}

QString TAboutPanel::VersionDescription() const
{
    return LbVersionDescription->text();
}
void TAboutPanel::setVersionDescription(const QString& value)
{
    LbVersionDescription->setText(value);
    applyRowRule(AboutRow::Remark, !value.isEmpty());
    layoutChildren();
}

QString TAboutPanel::ProjectLicense() const
{
    return LbProjectLicense->text();
}
void TAboutPanel::setProjectLicense(const QString& value)
{
    LbProjectLicense->setText(value);
    applyRowRule(AboutRow::Licence, !value.isEmpty());
    layoutChildren();
}

QString TAboutPanel::ProjectDescription() const
{
    return LbProjectDescription->text();
}
void TAboutPanel::setProjectDescription(const QString& value)
{
    LbProjectDescription->setText(value);
    layoutChildren();
}

// ---- Placement ----------------------------------------------------------------

QSize TAboutPanel::innerSize() const
{
    return QSize(width() - 2, height() - 2); // inside the one-pixel raised frame
}

void TAboutPanel::layoutChildren()
{
    if (!m_laidOut)
        return; // placed when first shown or painted
    const QSize inner = innerSize();
    const int W = inner.width(), H = inner.height();
    const QPoint o(1, 1); // inner area origin
    for (QLabel* l : findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (l->property(kAutoSize).toBool() && l != LbProjectDescription)
            l->resize(l->sizeHint());

    auto centre = [&](QWidget* w, int top) { w->move(o + QPoint(W / 2 - w->width() / 2, top)); };
    centre(LbProjectName, 6);
    const int subTop = LbProjectName->y() - o.y() + 23;
    centre(LbProjectSubname, subTop);
    const int versionTop = subTop + m_gaps.a;
    centre(LbVersion, versionTop);
    const int remarkTop = versionTop + 17;
    centre(LbVersionDescription, remarkTop);
    const int licenceTop = remarkTop + m_gaps.b;
    centre(LbProjectLicense, licenceTop);
    const int bvTopTop = licenceTop + 6 + m_gaps.c;
    BvTop->setGeometry(QRect(o + QPoint(6, bvTopTop), QSize(std::max(0, W - 12), 8)));
    const int descWidth = std::max(0, W - 12);
    const int descHeight = LbProjectDescription->text().isEmpty()
                               ? 0
                               : LbProjectDescription->heightForWidth(descWidth);
    LbProjectDescription->setGeometry(
        QRect(o + QPoint(6, bvTopTop + 6), QSize(descWidth, std::max(0, descHeight))));

    // Bottom block, built upwards from the button (right and bottom edges
    // are exclusive: bottom = top + height).
    BtPanelOK->move(o + QPoint(W - 6 - BtPanelOK->width(), H - 6 - BtPanelOK->height()));
    const int bvBottomBottom = BtPanelOK->y() - o.y() - 6;
    BvBottom->setGeometry(QRect(o + QPoint(6, bvBottomBottom - 8), QSize(std::max(0, W - 12), 8)));
    const int mailBottom = bvBottomBottom - 6;
    LbEMailCaption->move(o + QPoint(6, mailBottom - LbEMailCaption->height()));
    LbEMail->move(o + QPoint(6 + LbEMailCaption->width() + 6, mailBottom - LbEMail->height()));
    const int siteBottom = mailBottom - m_gaps.d;
    LbSiteCaption->move(o + QPoint(6, siteBottom - LbSiteCaption->height()));
    LbSite->move(o + QPoint(6 + LbSiteCaption->width() + 6, siteBottom - LbSite->height()));
    const int copyrightBottom = siteBottom - m_gaps.e;
    LbCopyright->move(o + QPoint(6, copyrightBottom - LbCopyright->height()));
}

bool TAboutPanel::reopenRowsWithText()
{
    // Rows with text are opened again with the heights their labels have
    // now (a font may have changed); rows without keep what their property
    // rule left.
    AboutGaps gaps = m_gaps;
    for (int r = 0; r < AboutRowCount; ++r)
        if (rowHasText(AboutRow(r)))
            applyRowRule(AboutRow(r), true, gaps);
    if (gaps == m_gaps)
        return false;
    m_gaps = gaps;
    return true;
}

void TAboutPanel::reapplyRowRules()
{
    // Only a changed gap lays the children out and paints again.
    if (!reopenRowsWithText())
        return;
    layoutChildren();
    update();
}

void TAboutPanel::applyTitleFonts()
{
    // A bold face is a font file to read and a font match to make, and
    // measuring the labels' texts is a layout of each, none of which the
    // main window needs: a panel made at start-up pays for them when it is
    // first shown, before its first paint, so what it shows is what it
    // would have shown with the fonts given and the labels measured as
    // each property was written.
    m_laidOut = true;
    QFont big = font();
    big.setBold(true);
    big.setPointSize(14);
    LbProjectName->setFont(big);
    QFont sub = font();
    sub.setBold(true);
    sub.setPointSize(10);
    LbProjectSubname->setFont(sub);
    reopenRowsWithText();
    layoutChildren(); // the name is centred at its new width in any case
}

void TAboutPanel::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    if (!m_laidOut)
        applyTitleFonts();
}

void TAboutPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    layoutChildren();
}

void TAboutPanel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (!m_laidOut)
        applyTitleFonts(); // painted without being shown (a grab): laid out first
    reapplyRowRules();
}

// ---- Links and OK -------------------------------------------------------------

bool TAboutPanel::eventFilter(QObject* watched, QEvent* event)
{
    auto* label = qobject_cast<QLabel*>(watched);
    if (label == LbEMail || label == LbSite) {
        switch (event->type()) {
        case QEvent::Enter: LinkMouseEnter(label); break;
        case QEvent::Leave: LinkMouseLeave(label); break;
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::LeftButton &&
                label->rect().contains(me->position().toPoint())) {
                if (label == LbSite)
                    LbSiteClick();
                else
                    LbEMailClick();
            }
            break;
        }
        default: break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void TAboutPanel::LinkMouseEnter(QLabel* sender)
{
    QPalette pal = sender->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 0xFF));
    sender->setPalette(pal);
    if (m_linkUnderline) {
        QFont f = sender->font();
        f.setBold(false);
        f.setItalic(false);
        f.setStrikeOut(false);
        f.setUnderline(true);
        sender->setFont(f);
    }
}

void TAboutPanel::LinkMouseLeave(QLabel* sender)
{
    QPalette pal = sender->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 0));
    sender->setPalette(pal);
    QFont f = sender->font();
    f.setBold(false);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    sender->setFont(f);
}

void TAboutPanel::LbSiteClick()
{
    OpenWithDefaultHandler(LbSite->text());
}

QString TAboutPanel::mailAddress() const
{
    QString name = m_projectName;
    name.replace(QLatin1Char(' '), QStringLiteral("%20"));
    return QStringLiteral("mailto:") + LbEMail->text() + QStringLiteral("?subject=") + name +
           QStringLiteral("%20") + m_versionText;
}

void TAboutPanel::LbEMailClick()
{
    OpenWithDefaultHandler(mailAddress());
}

void TAboutPanel::BtPanelOKClick()
{
    if (OnOKClick)
        OnOKClick(BtPanelOK);
}

} // namespace quillvane::about
