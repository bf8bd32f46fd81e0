// SPDX-License-Identifier: MIT
#pragma once
// The two information panes of the main window: the chosen file
// ("File Information:") and the clicked sector ("Sector Information:").
// Each is its group box, holding its captions and value labels; the window
// decides what they say and where the layout puts them.

#include <QGroupBox>
#include <QPoint>

class QLabel;
class QPlainTextEdit;

namespace quillvane::app {

struct MainWindowGeometry;

// The file list and the memo: fixed-pitch "Courier New", in black.
void useListFont(QWidget* w);

// The file pane, GBFileInfo: the file's name, size and sector count, and
// the memo with its sectors' labels.
class FileInfoPane : public QGroupBox
{
    Q_OBJECT
  public:
    explicit FileInfoPane(QWidget* parent = nullptr);

    // `sectorList` is the memo's text, set in one update.
    void showFile(const QString& name, const QString& size, const QString& sectorCount,
                  const QString& sectorList);
    // Empties every value and the memo.
    void clear();

    // What the layout needs: the height of a line of caption text, that of
    // "Used sectors:" above the memo, and the widest caption on the left.
    int lineHeight() const;
    int memoCaptionHeight() const;
    int captionWidth() const;
    // Puts the children where `g` says; `inset` is where the box's client
    // area starts, `lineHeight` the height an empty value keeps.
    void place(const MainWindowGeometry& g, const QPoint& inset, int lineHeight);

  private:
    QLabel *Label1, *Label2, *Label6, *Label7;
    QLabel *LbFileName, *LbFileSize, *LbSectors;
    QPlainTextEdit* MemoSectors;
};

// The sector pane, GBSectorInfo: track, sector, size and owner.
class SectorInfoPane : public QGroupBox
{
    Q_OBJECT
  public:
    explicit SectorInfoPane(QWidget* parent = nullptr);

    void showSector(const QString& track, const QString& sector, const QString& size,
                    const QString& file);
    // Empties every value.
    void clear();

    int captionWidth() const;
    void place(const MainWindowGeometry& g, const QPoint& inset, int lineHeight);

  private:
    QLabel *Label8, *Label11, *Label10, *Label9;
    QLabel *LbTrkNum, *LbSecNum, *LbSize, *LbFile;
};

} // namespace quillvane::app
