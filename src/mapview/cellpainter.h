// SPDX-License-Identifier: MIT
#pragma once
// Labelled boxes on the 16-pixel grid, and the colours of the sector kinds.

#include "image/formats/sectortable.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringView>

#include <memory>

class QPainter;

namespace quillvane::mapview {

class LabelBatch;

// Kinds in the order DrawSector tests them; Selected is drawn on request.
enum class SectorKind : uint8_t { Directory, Bad, Free, System, Deleted, Used, Selected };
constexpr int SectorKindCount = 7;

struct KindStyle {
    QColor fill;
    QColor label;
    const char* legend; // the legend caption (translatable, context "Legend")
};

const KindStyle& styleOf(SectorKind kind);
QString legendCaption(SectorKind kind);

// The first kind whose test holds: directory, bad, free, system, deleted, used.
SectorKind kindOf(const image::TSector& sector);

// Every box outline is black.
inline QColor outlineColour()
{
    return QColor(0, 0, 0);
}

// "Courier New" whose character cell (ascent + descent) is 14 pixels, found
// by measuring rather than assumed; antialiasing off so pixels are exact.
QFont mapFont();
// "Courier New" with a character height (em size) of 11 pixels, for the file
// list and the memo.
QFont listFont();

// Draws a filled, outlined box with a centred, clipped one-line label.
// The outline lies on x = 16*col and 16*(col+width) - 2 and on y = 16*row and
// 16*row + 14; the last pixel column and row of the units are not touched.
// The label uses the painter's current font.
void DrawBox(QPainter& canvas, const QColor& brushColor, const QColor& penColor,
             const QColor& fontColor, int col, int row, int widthUnits, const QString& text);

// DrawBox in parts, for painting many boxes: the box's pixels (empty when
// the units give it no width), its filling and outline, where its label's
// baseline goes, and the label.
QRect boxRect(int col, int row, int widthUnits);
void fillBox(QPainter& canvas, const QColor& brushColor, const QColor& penColor, const QRect& box);
QPoint labelBaseline(const QRect& box, int widthUnits, int textWidth, int ascent);
void drawBoxLabel(QPainter& canvas, const QColor& fontColor, const QRect& box, int widthUnits,
                  const QString& text);

// Many boxes, each as DrawBox draws it, with the labels gathered and drawn
// together by finish() (or on destruction); a label that cannot be
// gathered is drawn with its box, alone. Nothing else may be drawn on the
// canvas until the batch is finished.
class BoxBatch
{
  public:
    explicit BoxBatch(QPainter& canvas);
    ~BoxBatch();
    BoxBatch(const BoxBatch&) = delete;
    BoxBatch& operator=(const BoxBatch&) = delete;

    void add(const QColor& brushColor, const QColor& penColor, const QColor& fontColor, int col,
             int row, int widthUnits, QStringView text);
    void finish();

  private:
    QPainter& m_canvas;
    std::unique_ptr<LabelBatch> m_labels; // null once finished
    bool m_tabled;
};

} // namespace quillvane::mapview
