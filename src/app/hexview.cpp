// SPDX-License-Identifier: MIT
#include "app/hexview.h"

#include "app/contentlayout.h"
#include "content/hexdump.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>

namespace quillvane::app {
using namespace quillvane::image;
using namespace quillvane::content;

namespace {
constexpr int Margin = 4; // pixels left of the address column
}

namespace {
// Columns line up when a narrow and a wide letter take the same room; a
// font may do that without the fixed-pitch flag (Noto Sans Mono has wide
// glyphs beyond ASCII and is not flagged).
bool columnsLineUp(const QFont& font)
{
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(QLatin1Char('i')) ==
               metrics.horizontalAdvance(QLatin1Char('W')) &&
           metrics.horizontalAdvance(QLatin1Char('.')) ==
               metrics.horizontalAdvance(QLatin1Char('0'));
}
} // namespace

QFont fixedPitchFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (QFontInfo(font).fixedPitch() || columnsLineUp(font))
        return font;
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isFixedPitch(family) && !QFontDatabase::isPrivateFamily(family)) {
            font.setFamilies({family});
            break;
        }
    }
    return font;
}

HexView::HexView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFont(fixedPitchFont());
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
}

void HexView::setData(const QByteArray& data, int baseAddress)
{
    m_data = data;
    m_baseAddress = baseAddress;
    // Every row has the same width; the first one tells it.
    m_rowChars = int(hexRow(m_data, 0, m_baseAddress).text().size());
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

int HexView::rowCount() const
{
    return hexRowCount(m_data.size());
}

int HexView::topRow() const
{
    return verticalScrollBar()->value();
}

void HexView::setTopRow(int row)
{
    verticalScrollBar()->setValue(row);
}

QString HexView::rowText(int row) const
{
    return hexRow(m_data, row, m_baseAddress).text();
}

int HexView::lineHeight() const
{
    return fontMetrics().lineSpacing();
}

void HexView::updateScrollBars()
{
    const int height = viewport()->height();
    const int line = lineHeight();
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, maxTopRow(rowCount(), height, line));
    v->setPageStep(rowsPerPage(height, line));
    v->setSingleStep(1);

    const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    QScrollBar* h = horizontalScrollBar();
    h->setRange(0, scrollExtent(2 * Margin + m_rowChars * charWidth, viewport()->width()));
    h->setPageStep(viewport()->width());
    h->setSingleStep(charWidth);
}

void HexView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Text));
    const int line = lineHeight();
    const int ascent = fontMetrics().ascent();
    const int x = Margin - horizontalScrollBar()->value();
    const RowSpan rows = visibleRows(topRow(), viewport()->height(), line, rowCount());
    for (int i = 0; i < rows.count; ++i)
        painter.drawText(x, i * line + ascent, rowText(rows.first + i));
}

void HexView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void HexView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateScrollBars();
}

} // namespace quillvane::app
