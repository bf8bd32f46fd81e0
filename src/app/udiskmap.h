#pragma once
// The main window: the file list, the map with its header, offset column and
// legend, the file and sector panes, and the About button.

#include "badsectorlist.h"
#include "mapbitmap.h"
#include "sectortable.h"
#include "trdimage.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class MapImage;
class OffsetImage;
class PictureImage;

class TfmDiskMap : public QWidget
{
    Q_OBJECT
  public:
    // `arguments` are the command-line arguments after the program name;
    // the first one, if any, is opened as the window is created.
    explicit TfmDiskMap(const QStringList& arguments = {}, QWidget* parent = nullptr);
    ~TfmDiskMap() override;

    // The one way an image becomes the image on show.
    void OpenImage(const QString& path);
    void BuildMap();

    void DrawSector(int32_t index, bool normal);
    int32_t GetSectorByCoords() const;
    void ClearSelection();
    void ShowSectorInfo(int32_t k);

    // Event handlers.
    void FormCreate(const QStringList& arguments);
    void FormDropFiles(const QStringList& fileNames);
    void LBFilesSelectionChange(bool user);
    void ImgMapClick();
    void ImgMapDblClick();
    // Returns the value of Handled.
    bool SBoxMapMouseWheel(int wheelDelta);
    void BtOkClick();

    // The About window, created hidden after the main window at start-up.
    void setAboutWindow(class TfmAbout* about) { fmAbout = about; }

    // State, read by tests and by the handlers.
    const TTRDImage& image() const { return Image; }
    const SectorTable& sectors() const { return Sectors; }
    const std::vector<int32_t>& selection() const { return Selection; }
    const BadSectorLines* badSectorList() const { return BadSectorList.get(); }
    const std::optional<QImage>& headerBitmap() const { return HeaderBitmap; }
    const ::MapBitmap& mapBitmap() const { return MapBitmap; }
    bool syncingFromMap() const { return SyncingFromMap; }
    // Sets the list's selected index from code, firing the change handler
    // when the index changes.
    void setFileIndex(int index);
    int fileIndex() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Controls, by the names they carry as objectName too; tests and tools
    // find them by that name.
    QGroupBox* GBFiles;
    QListWidget* LBFiles;
    QGroupBox* GBFileInfo;
    QLabel *Label1, *Label2, *Label6, *Label7;
    QLabel *LbFileName, *LbFileSize, *LbSectors;
    QPlainTextEdit* MemoSectors;
    QGroupBox* GBMap;
    QFrame* BevelMap;
    PictureImage* ImgLegend;
    QScrollArea* SBoxMap;
    QWidget* SBoxMapContent;
    OffsetImage* ImgOffset;
    MapImage* ImgMap;
    QGroupBox* GBSectorInfo;
    QLabel *Label8, *Label11, *Label10, *Label9;
    QLabel *LbTrkNum, *LbSecNum, *LbSize, *LbFile;
    QPushButton* BtOk;
    PictureImage* ImgLegendText;

    void createControls();
    void applyLayout();
    QMargins groupInsets() const;
    bool isMapAreaWheelTarget(QObject* watched) const;
    void refreshMap();
    void drawLegend();
    void FormClose();

    TTRDImage Image;
    SectorTable Sectors;
    std::vector<int32_t> Selection;
    std::unique_ptr<BadSectorLines> BadSectorList;
    std::optional<QImage> HeaderBitmap;
    std::optional<OffsetColumn> OffsetBitmap;
    ::MapBitmap MapBitmap;
    QImage m_legendSurface;
    bool SyncingFromMap = false;
    int m_wheelRemainder = 0;
    class TfmAbout* fmAbout = nullptr;
};

// Local paths of a drop, in the order the desktop gives them.
QStringList localFilesOf(const class QMimeData* mime);
