// SPDX-License-Identifier: MIT
#include "app/infopanes.h"

#include "app/mainlayout.h"
#include "mapview/cellpainter.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>

#include <algorithm>
#include <initializer_list>

namespace quillvane::app {
using namespace quillvane::image;
using namespace quillvane::mapview;

namespace {

QLabel* label(QWidget* parent, const char* name, const QString& text = QString())
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QLabel* valueLabel(QWidget* parent, const char* name)
{
    QLabel* l = label(parent, name);
    l->setTextFormat(Qt::PlainText);
    return l;
}

int widest(std::initializer_list<QLabel*> labels)
{
    int w = 0;
    for (QLabel* l : labels)
        w = std::max(w, l->sizeHint().width());
    return w;
}

// An empty value label keeps a line's height, so the one below it stays
// beside its own caption.
void placeLabel(QLabel* l, const QPoint& at, int lineHeight)
{
    l->adjustSize();
    if (l->text().isEmpty())
        l->resize(0, lineHeight);
    l->move(at);
}

} // namespace

void useListFont(QWidget* w)
{
    w->setFont(listFont());
    QPalette pal = w->palette();
    pal.setColor(QPalette::Text, Qt::black);
    w->setPalette(pal);
}

// The panes' texts keep the main window's translation context, where they
// have always been.

FileInfoPane::FileInfoPane(QWidget* parent)
    : QGroupBox(QCoreApplication::translate("quillvane::app::TfmDiskMap", "File Information:"),
                parent)
{
    setObjectName(QStringLiteral("GBFileInfo"));
    // Creation order is the tab order among siblings.
    Label1 = label(this, "Label1",
                   QCoreApplication::translate("quillvane::app::TfmDiskMap", "Filename:"));
    Label2 =
        label(this, "Label2", QCoreApplication::translate("quillvane::app::TfmDiskMap", "Size:"));
    Label6 = label(this, "Label6",
                   QCoreApplication::translate("quillvane::app::TfmDiskMap", "Sectors:"));
    Label7 = label(this, "Label7",
                   QCoreApplication::translate("quillvane::app::TfmDiskMap", "Used sectors:"));
    LbFileName = valueLabel(this, "LbFileName");
    LbFileSize = valueLabel(this, "LbFileSize");
    LbSectors = valueLabel(this, "LbSectors");
    MemoSectors = new QPlainTextEdit(this);
    MemoSectors->setObjectName(QStringLiteral("MemoSectors"));
    MemoSectors->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoSectors->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoSectors->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    useListFont(MemoSectors);
}

void FileInfoPane::showFile(const QString& name, const QString& size, const QString& sectorCount,
                            const QString& sectorList)
{
    LbFileName->setText(name);
    LbFileSize->setText(size);
    LbSectors->setText(sectorCount);
    MemoSectors->setPlainText(sectorList); // one update, one repaint
}

void FileInfoPane::clear()
{
    for (QLabel* l : {LbFileName, LbFileSize, LbSectors})
        l->clear();
    MemoSectors->clear();
}

int FileInfoPane::lineHeight() const
{
    return Label1->sizeHint().height();
}

int FileInfoPane::memoCaptionHeight() const
{
    return Label7->sizeHint().height();
}

int FileInfoPane::captionWidth() const
{
    return widest({Label1, Label2, Label6});
}

void FileInfoPane::place(const MainWindowGeometry& g, const QPoint& inset, int lineHeight)
{
    MemoSectors->setGeometry(g.MemoSectors.translated(inset));
    placeLabel(Label1, g.Label1 + inset, lineHeight);
    placeLabel(Label2, g.Label2 + inset, lineHeight);
    placeLabel(Label6, g.Label6 + inset, lineHeight);
    placeLabel(Label7, g.Label7 + inset, lineHeight);
    placeLabel(LbFileName, g.LbFileName + inset, lineHeight);
    // Both horizontal edges of these two have a rule: a fixed width.
    for (auto [l, at] : {std::pair{LbFileSize, g.LbFileSize}, std::pair{LbSectors, g.LbSectors}})
        l->setGeometry(QRect(at + inset, QSize(g.LbFileSizeWidth, lineHeight)));
}

SectorInfoPane::SectorInfoPane(QWidget* parent)
    : QGroupBox(QCoreApplication::translate("quillvane::app::TfmDiskMap", "Sector Information:"),
                parent)
{
    setObjectName(QStringLiteral("GBSectorInfo"));
    Label8 =
        label(this, "Label8", QCoreApplication::translate("quillvane::app::TfmDiskMap", "Track:"));
    Label11 = label(this, "Label11",
                    QCoreApplication::translate("quillvane::app::TfmDiskMap", "Sector:"));
    Label10 =
        label(this, "Label10", QCoreApplication::translate("quillvane::app::TfmDiskMap", "Size:"));
    Label9 =
        label(this, "Label9", QCoreApplication::translate("quillvane::app::TfmDiskMap", "File:"));
    LbTrkNum = valueLabel(this, "LbTrkNum");
    LbSecNum = valueLabel(this, "LbSecNum");
    LbSize = valueLabel(this, "LbSize");
    LbFile = valueLabel(this, "LbFile");
}

void SectorInfoPane::showSector(const QString& track, const QString& sector, const QString& size,
                                const QString& file)
{
    LbTrkNum->setText(track);
    LbSecNum->setText(sector);
    LbSize->setText(size);
    LbFile->setText(file);
}

void SectorInfoPane::clear()
{
    for (QLabel* l : {LbTrkNum, LbSecNum, LbSize, LbFile})
        l->clear();
}

int SectorInfoPane::captionWidth() const
{
    return widest({Label8, Label11, Label10});
}

void SectorInfoPane::place(const MainWindowGeometry& g, const QPoint& inset, int lineHeight)
{
    placeLabel(Label8, g.Label8 + inset, lineHeight);
    placeLabel(Label11, g.Label11 + inset, lineHeight);
    placeLabel(Label10, g.Label10 + inset, lineHeight);
    placeLabel(Label9, g.Label9 + inset, lineHeight);
    placeLabel(LbTrkNum, g.LbTrkNum + inset, lineHeight);
    placeLabel(LbSecNum, g.LbSecNum + inset, lineHeight);
    placeLabel(LbSize, g.LbSize + inset, lineHeight);
    placeLabel(LbFile, g.LbFile + inset, lineHeight);
}

} // namespace quillvane::app
