// SPDX-License-Identifier: MIT
#include "mapview/cellpainter.h"

#include <algorithm>

#include "mapview/fixedpitchtext.h"
#include "mapview/logging.h"
#include "mapview/mapgeometry.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QRawFont>

namespace quillvane::mapview {
using namespace quillvane::image;

namespace {

const KindStyle kStyles[SectorKindCount] = {
    {QColor(0xFF, 0xFF, 0x00), QColor(0, 0, 0), QT_TRANSLATE_NOOP("Legend", "Directory Sector")},
    {QColor(0, 0, 0), QColor(0xFF, 0, 0), QT_TRANSLATE_NOOP("Legend", "Bad Sector")},
    {QColor(0xFF, 0xFF, 0xFF), QColor(0, 0, 0), QT_TRANSLATE_NOOP("Legend", "Unused Sector")},
    {QColor(0xFF, 0, 0), QColor(0, 0, 0), QT_TRANSLATE_NOOP("Legend", "System sector")},
    {QColor(0x80, 0x80, 0x80), QColor(0, 0, 0),
     QT_TRANSLATE_NOOP("Legend", "Used by deleted file")},
    {QColor(0, 0x80, 0), QColor(0, 0, 0), QT_TRANSLATE_NOOP("Legend", "Used Sector")},
    {QColor(0, 0, 0xFF), QColor(0xFF, 0xFF, 0xFF), QT_TRANSLATE_NOOP("Legend", "Selected Sector")},
};

QFont courier()
{
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    // A typewriter face has neither kerning nor ligatures, so its text is
    // laid out from each glyph's own advance without going through the
    // shaper: the same glyphs at the same places, for far less work in a
    // map of hundreds of labels.
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferNoShaping));
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

} // namespace

const KindStyle& styleOf(SectorKind kind)
{
    return kStyles[int(kind)];
}

QString legendCaption(SectorKind kind)
{
    return QCoreApplication::translate("Legend", styleOf(kind).legend);
}

// The map's kinds begin with the sector uses, in the same order.
static_assert(int(SectorKind::Directory) == int(SectorUse::Directory) &&
              int(SectorKind::Bad) == int(SectorUse::Bad) &&
              int(SectorKind::Free) == int(SectorUse::Free) &&
              int(SectorKind::System) == int(SectorUse::System) &&
              int(SectorKind::Deleted) == int(SectorUse::Deleted) &&
              int(SectorKind::Used) == int(SectorUse::Used) && SectorUseCount == 6);

SectorKind kindOf(const TSector& s)
{
    return SectorKind(useOf(s));
}

QFont mapFont()
{
    static const QFont font = [] {
        // The largest pixel size whose cell is at most 14 pixels (12 with
        // Liberation Mono, Courier New's metric twin). The cell grows with
        // the pixel size, so the search steps the way the measurement
        // points; every size measured costs a font-engine load at
        // start-up. It starts where the list font's cell, the same face at
        // a size the window loads anyway, puts the answer, so it
        // usually measures only the answer and the size above it.
        constexpr int Cell = 14;
        QFont f = courier();
        auto fits = [&](int px) {
            f.setPixelSize(px);
            const QFontMetrics m(f);
            return m.ascent() + m.descent() <= Cell;
        };
        // The size above one that fits is only measured, never drawn: the
        // face loaded for the size below, copied at that size, gives its
        // metrics without a font-engine load of its own.
        auto fitsAbove = [&](int px) {
            QFont below = f;
            below.setPixelSize(px - 1);
            QRawFont raw = QRawFont::fromFont(below);
            if (raw.isValid())
                raw.setPixelSize(px);
            if (!raw.isValid())
                return fits(px);
            return qRound(raw.ascent()) + qRound(raw.descent()) <= Cell;
        };
        const QFont list = listFont();
        const QFontMetrics listMetrics(list);
        const int listCell = std::max(1, listMetrics.ascent() + listMetrics.descent());
        int best = std::clamp(Cell * list.pixelSize() / listCell, 1, 40);
        if (fits(best)) {
            while (best < 40 && fitsAbove(best + 1))
                ++best;
        } else {
            while (best > 1 && !fits(best - 1))
                --best;
            best = std::max(1, best - 1);
        }
        f.setPixelSize(best);
        qCDebug(lcMapView).noquote() << "map font:" << QFontInfo(f).family() << best << "px";
        return f;
    }();
    return font;
}

QFont listFont()
{
    QFont f = courier();
    f.setPixelSize(11);
    return f;
}

QRect boxRect(int col, int row, int widthUnits)
{
    const int left = col * UnitWidth;
    const int top = row * RowHeight;
    const int right = (col + widthUnits) * UnitWidth - 2; // last outline column
    const int bottom = top + 14;                          // last outline row
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void fillBox(QPainter& canvas, const QColor& brushColor, const QColor& penColor, const QRect& box)
{
    const int w = box.width();
    const int h = box.height();
    if (penColor.alpha() == 255) {
        // An opaque outline covers the box's edge pixels whatever is under
        // them: the box in the pen's colour, then its inside in the brush's.
        canvas.fillRect(box, penColor);
        if (w > 2)
            canvas.fillRect(box.adjusted(1, 1, -1, -1), brushColor);
    } else {
        canvas.fillRect(box, brushColor);
        canvas.fillRect(QRect(box.left(), box.top(), w, 1), penColor);
        canvas.fillRect(QRect(box.left(), box.bottom(), w, 1), penColor);
        canvas.fillRect(QRect(box.left(), box.top(), 1, h), penColor);
        canvas.fillRect(QRect(box.right(), box.top(), 1, h), penColor);
    }
}

QPoint labelBaseline(const QRect& box, int widthUnits, int textWidth, int ascent)
{
    return QPoint(box.left() + divTrunc(UnitWidth * widthUnits - 1 - textWidth, 2),
                  box.top() + ascent);
}

void drawBoxLabel(QPainter& canvas, const QColor& fontColor, const QRect& box, int widthUnits,
                  const QString& text)
{
    if (text.isEmpty())
        return;
    // Boxes are labelled in the map font nearly always: its table measures
    // and draws without laying the text out.
    const FixedPitchText& table = mapText();
    const QFont& font = canvas.font();
    const QPoint baseline =
        labelBaseline(box, widthUnits, table.width(font, text), table.ascent(font));
    canvas.save();
    canvas.setClipRect(box, Qt::IntersectClip);
    canvas.setPen(fontColor);
    table.drawText(canvas, baseline, text);
    canvas.restore();
}

BoxBatch::BoxBatch(QPainter& canvas)
    : m_canvas(canvas), m_labels(std::make_unique<LabelBatch>(mapText(), canvas)),
      m_tabled(canvas.font() == mapText().font())
{
}

BoxBatch::~BoxBatch()
{
    finish();
}

void BoxBatch::add(const QColor& brushColor, const QColor& penColor, const QColor& fontColor,
                   int col, int row, int widthUnits, QStringView text)
{
    const QRect box = boxRect(col, row, widthUnits);
    if (box.width() <= 0)
        return;
    fillBox(m_canvas, brushColor, penColor, box);
    if (text.isEmpty())
        return;
    const FixedPitchText& table = mapText();
    if (!m_tabled || !m_labels ||
        !m_labels->add(fontColor.rgba(),
                       labelBaseline(box, widthUnits, table.width(text), table.ascent()), text,
                       box))
        drawBoxLabel(m_canvas, fontColor, box, widthUnits, text.toString());
}

void BoxBatch::finish()
{
    if (!m_labels)
        return;
    m_canvas.save();
    m_labels->draw(m_canvas);
    m_canvas.restore();
    m_labels.reset();
}

void DrawBox(QPainter& canvas, const QColor& brushColor, const QColor& penColor,
             const QColor& fontColor, int col, int row, int widthUnits, const QString& text)
{
    const QRect box = boxRect(col, row, widthUnits);
    if (box.width() <= 0)
        return;
    fillBox(canvas, brushColor, penColor, box);
    drawBoxLabel(canvas, fontColor, box, widthUnits, text);
}

} // namespace quillvane::mapview
