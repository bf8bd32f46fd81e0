// SPDX-License-Identifier: MIT
#include "mapview/fixedpitchtext.h"

#include "mapview/cellpainter.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QPoint>
#include <QThread>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace quillvane::mapview {

namespace {
constexpr char16_t First = 0x20;
constexpr char16_t Last = 0x7E;
constexpr uint32_t Known = 0x80000000u;
constexpr int MaxRun = 64; // longer text goes to drawText
} // namespace

FixedPitchText::FixedPitchText(const QFont& font)
    : m_font(font), m_raw(QRawFont::fromFont(font)), m_thread(QThread::currentThread())
{
    if (!m_raw.isValid())
        return;
    // The advance every character must have: the zero's, when it is a
    // whole number of pixels, as the hinted faces the map uses give.
    const QList<quint32> zero = m_raw.glyphIndexesForString(QStringLiteral("0"));
    if (zero.size() != 1 || zero[0] == 0)
        return;
    const QList<QPointF> advance = m_raw.advancesForGlyphIndexes(zero);
    const qreal x = advance.value(0).x();
    if (x >= 1 && x <= 1000 && x == std::floor(x))
        m_advance = int(x);
    m_ascent = QFontMetrics(m_font).ascent();
}

uint32_t FixedPitchText::glyphFor(char16_t c) const
{
    if (c < First || c > Last)
        return 0;
    std::atomic<uint32_t>& slot = m_glyphs[c - First];
    uint32_t known = slot.load(std::memory_order_relaxed);
    if (known == 0) {
        // A character whose glyph is missing, or whose advance differs,
        // would be laid out otherwise by drawText: it is not taken.
        uint32_t glyph = 0;
        const QList<quint32> found = m_raw.glyphIndexesForString(QString(QChar(c)));
        if (found.size() == 1 && found[0] != 0 && found[0] < Known) {
            const QList<QPointF> advance = m_raw.advancesForGlyphIndexes(found);
            if (advance.size() == 1 && advance[0].x() == m_advance && advance[0].y() == 0)
                glyph = found[0];
        }
        known = Known | glyph;
        slot.store(known, std::memory_order_relaxed);
    }
    return known & ~Known;
}

QRect FixedPitchText::inkOf(char16_t c) const
{
    const int i = c - First;
    if (!m_inkKnown[i]) {
        // The glyph's box in whole pixels, from which the font engine sizes
        // the bitmap it renders the glyph into: no pixel of the glyph falls
        // outside it. A pixel more on every side keeps the test safe
        // should an engine round otherwise.
        const QRectF box = m_raw.boundingRect(glyphFor(c));
        const QRect pixels(QPoint(qFloor(box.left()), qFloor(box.top())),
                           QPoint(qCeil(box.right()) - 1, qCeil(box.bottom()) - 1));
        m_ink[i] = pixels.isEmpty() ? QRect() : pixels.adjusted(-1, -1, 1, 1);
        m_inkKnown[i] = true;
    }
    return m_ink[i];
}

QRect FixedPitchText::ink(QStringView text) const
{
    if (!takes(nullptr, text))
        return QRect();
    QRect all;
    for (qsizetype i = 0; i < text.size(); ++i)
        all |= inkOf(text[i].unicode()).translated(int(i) * m_advance, 0);
    return all;
}

bool FixedPitchText::takes(const QPainter* painter, QStringView text) const
{
    if (m_advance == 0 || text.size() > MaxRun || QThread::currentThread() != m_thread)
        return false;
    // A right-to-left painter may reorder even ASCII; one that goes by the
    // text (an image's) finds no right-to-left letter in what is taken. A
    // scaled painter (a high-DPI screen's) has drawText choose glyphs for
    // the size it draws at.
    if (painter && (painter->layoutDirection() == Qt::RightToLeft || painter->font() != m_font ||
                    painter->deviceTransform().type() > QTransform::TxTranslate))
        return false;
    for (QChar c : text)
        if (glyphFor(c.unicode()) == 0)
            return false;
    return true;
}

int FixedPitchText::width(QStringView text) const
{
    if (takes(nullptr, text))
        return int(text.size()) * m_advance;
    return QFontMetrics(m_font).horizontalAdvance(text.toString());
}

int FixedPitchText::ascent() const
{
    return m_advance ? m_ascent : QFontMetrics(m_font).ascent();
}

int FixedPitchText::width(const QFont& font, QStringView text) const
{
    return font == m_font ? width(text) : QFontMetrics(font).horizontalAdvance(text.toString());
}

int FixedPitchText::ascent(const QFont& font) const
{
    return font == m_font ? ascent() : QFontMetrics(font).ascent();
}

bool FixedPitchText::draw(QPainter& painter, const QPoint& baseline, QStringView text) const
{
    if (text.isEmpty())
        return true;
    if (!takes(&painter, text))
        return false;
    quint32 glyphs[MaxRun];
    QPointF at[MaxRun];
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        glyphs[i] = glyphFor(text[i].unicode());
        at[i] = QPointF(i * m_advance, 0);
    }
    QGlyphRun run;
    run.setRawFont(m_raw);
    run.setRawData(glyphs, at, n);
    painter.drawGlyphRun(baseline, run);
    return true;
}

void FixedPitchText::drawText(QPainter& painter, const QPoint& baseline, QStringView text) const
{
    if (!draw(painter, baseline, text))
        painter.drawText(baseline, text.toString());
}

LabelBatch::LabelBatch(const FixedPitchText& table, const QPainter& painter)
    : m_table(table), m_usable(table.takes(&painter, QStringView()))
{
}

bool LabelBatch::add(QRgb colour, const QPoint& baseline, QStringView text, const QRect& box)
{
    if (!m_usable || !m_table.takes(nullptr, text))
        return false;
    const QRect ink = m_table.ink(text);
    if (!ink.isEmpty() && !box.contains(ink.translated(baseline)))
        return false;
    auto run = std::find_if(m_runs.begin(), m_runs.end(),
                            [&](const Run& r) { return r.colour == colour; });
    if (run == m_runs.end())
        run = m_runs.insert(m_runs.end(), Run{colour, {}, {}});
    for (qsizetype i = 0; i < text.size(); ++i) {
        run->glyphs.push_back(m_table.glyphFor(text[i].unicode()));
        run->at.emplace_back(baseline.x() + int(i) * m_table.m_advance, baseline.y());
    }
    return true;
}

void LabelBatch::draw(QPainter& painter) const
{
    for (const Run& r : m_runs) {
        QGlyphRun run;
        run.setRawFont(m_table.m_raw);
        run.setRawData(r.glyphs.data(), r.at.data(), int(r.glyphs.size()));
        painter.setPen(QColor::fromRgba(r.colour));
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
}

const FixedPitchText& mapText()
{
    static const FixedPitchText table(mapFont());
    return table;
}

} // namespace quillvane::mapview
