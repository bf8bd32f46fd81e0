// SPDX-License-Identifier: MIT
#pragma once
// One-line text in a fixed-pitch face, drawn as a glyph run. The map draws
// hundreds of short labels at every paint, and QPainter::drawText lays out
// each one afresh (itemizing, mapping characters to glyphs, measuring).
// In a face where every character has the same whole-pixel advance, the
// layout is known in advance: glyph i sits i advances from the start. This
// draws the same glyphs of the same font engine at the same places, so the
// pixels are those of drawText; text with a character the table does not
// take is handed to drawText itself.

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <QStringView>

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

class QPainter;
class QPoint;
class QThread;

namespace quillvane::mapview {

class FixedPitchText
{
  public:
    explicit FixedPitchText(const QFont& font);

    const QFont& font() const { return m_font; }

    // What QFontMetrics(font()) gives for the text's width and the ascent.
    int width(QStringView text) const;
    int ascent() const;
    // The same for text in `font`: from the table when it is font(), else
    // from QFontMetrics.
    int width(const QFont& font, QStringView text) const;
    int ascent(const QFont& font) const;

    // Draws as painter.drawText(baseline, text) would, in the painter's pen,
    // when the painter's font is font() and its direction not right to left;
    // false, having drawn nothing, when the text is not one it takes.
    bool draw(QPainter& painter, const QPoint& baseline, QStringView text) const;
    // The same, with drawText for what draw() does not take.
    void drawText(QPainter& painter, const QPoint& baseline, QStringView text) const;

    // Whether draw() takes text on this painter (its font, its direction,
    // the thread).
    bool takes(const QPainter* painter, QStringView text) const;
    // The box holding every pixel the text draws with its pen at the
    // origin; empty for text draw() does not take.
    QRect ink(QStringView text) const;

  private:
    // The glyph of a printable ASCII character in the face's own engine;
    // 0 when the character is outside the table, the face lacks it or its
    // advance is not the others'.
    uint32_t glyphFor(char16_t c) const;
    QRect inkOf(char16_t c) const;
    friend class LabelBatch;

    QFont m_font;
    QRawFont m_raw;
    // Font engines belong to the thread that loaded them.
    QThread* m_thread;
    int m_advance = 0; // 0: the face is not fixed-pitch in whole pixels
    int m_ascent = 0;
    // Each character's glyph, looked up on first use: 0 not yet, else
    // 0x80000000 | glyph (0: not taken).
    mutable std::array<std::atomic<uint32_t>, 0x7F - 0x20> m_glyphs{};
    // Where each character's pixels can fall, looked up on first use: its
    // glyph's box in whole pixels, as the font engine sizes the bitmap it
    // renders the glyph into, one pixel larger on every side; only on the
    // table's own thread.
    mutable std::array<QRect, 0x7F - 0x20> m_ink{};
    mutable std::array<bool, 0x7F - 0x20> m_inkKnown{};
};

// Labels gathered over a whole paint and drawn as one glyph run per pen
// colour: each label drawn alone costs the painter's set-up for every
// call. A label is taken only when every pixel it draws lies inside its
// box, so the clip to the box that drawing it alone needs changes nothing.
class LabelBatch
{
  public:
    LabelBatch(const FixedPitchText& table, const QPainter& painter);

    // False, having added nothing, when the label must be drawn alone.
    bool add(QRgb colour, const QPoint& baseline, QStringView text, const QRect& box);
    void draw(QPainter& painter) const;

  private:
    struct Run {
        QRgb colour;
        std::vector<quint32> glyphs;
        std::vector<QPointF> at;
    };
    const FixedPitchText& m_table;
    bool m_usable;
    std::vector<Run> m_runs;
};

// The map font's table, made on first use.
const FixedPitchText& mapText();

} // namespace quillvane::mapview
