// SPDX-License-Identifier: MIT
#include "content/basiclisting.h"

#include <QCoreApplication>

#include <algorithm>

namespace quillvane::content {
using namespace quillvane::image;

namespace {

constexpr quint8 kNumberMarker = 0x0E;
constexpr quint8 kEndOfLine = 0x0D;
constexpr quint8 kFirstToken = 0xA5;        // RND; 0xA3 and 0xA4 only in 128K BASIC
constexpr quint8 kFirstCommandToken = 0xC5; // OR: the ROM's functions end with BIN
constexpr quint8 kRemToken = 0xEA;
constexpr int kNumberSize = 5;

// The ROM's token table from RND (0xA5) to COPY (0xFF).
const char* const kKeywords[] = {
    "RND",     "INKEY$", "PI",     "FN",       "POINT",     "SCREEN$", "ATTR",   "AT",
    "TAB",     "VAL$",   "CODE",   "VAL",      "LEN",       "SIN",     "COS",    "TAN",
    "ASN",     "ACS",    "ATN",    "LN",       "EXP",       "INT",     "SQR",    "SGN",
    "ABS",     "PEEK",   "IN",     "USR",      "STR$",      "CHR$",    "NOT",    "BIN",
    "OR",      "AND",    "<=",     ">=",       "<>",        "LINE",    "THEN",   "TO",
    "STEP",    "DEF FN", "CAT",    "FORMAT",   "MOVE",      "ERASE",   "OPEN #", "CLOSE #",
    "MERGE",   "VERIFY", "BEEP",   "CIRCLE",   "INK",       "PAPER",   "FLASH",  "BRIGHT",
    "INVERSE", "OVER",   "OUT",    "LPRINT",   "LLIST",     "STOP",    "READ",   "DATA",
    "RESTORE", "NEW",    "BORDER", "CONTINUE", "DIM",       "REM",     "FOR",    "GO TO",
    "GO SUB",  "INPUT",  "LOAD",   "LIST",     "LET",       "PAUSE",   "NEXT",   "POKE",
    "PRINT",   "PLOT",   "RUN",    "SAVE",     "RANDOMIZE", "IF",      "CLS",    "DRAW",
    "CLEAR",   "RETURN", "COPY",
};
static_assert(sizeof(kKeywords) / sizeof(kKeywords[0]) == 0x100 - kFirstToken);

const char* const kColourCodes[] = {"INK", "PAPER", "FLASH", "BRIGHT", "INVERSE", "OVER"};

// Block graphics 0x80-0x8F: bit 0 top right, bit 1 top left, bit 2 bottom
// right, bit 3 bottom left quarter.
const char16_t kBlockGraphics[16] = {
    u' ',      u'\u259D', u'\u2598', u'\u2580', u'\u2597', u'\u2590', u'\u259A', u'\u259C',
    u'\u2596', u'\u259E', u'\u258C', u'\u259B', u'\u2584', u'\u259F', u'\u2599', u'\u2588',
};

// The listing's own texts, in the translation context "BasicListing".
class ListingText
{
    Q_DECLARE_TR_FUNCTIONS(BasicListing)
};

// Builds one line's text, keeping the ROM's "last thing printed was a
// space" flag (bit 0 of FLAGS) that decides a keyword's leading space.
class LineWriter
{
  public:
    QString text;
    QList<BasicSpan> spans;

    void character(QChar c)
    {
        text += c;
        m_afterSpace = c == QLatin1Char(' ');
        m_trailingSpace = false;
    }

    void graphic(quint8 code)
    {
        // The ROM draws mosaics without touching the flag.
        spans.append({int(text.size()), 1, BasicSpanKind::Graphic});
        text += QChar(kBlockGraphics[code & 0x0F]);
        m_trailingSpace = false;
    }

    // `spaceAfter` says how the flag ends up: a UDG and '?' are characters,
    // a comma control, cursor right and TAB print spaces, colour controls
    // and AT print nothing.
    enum class Flag { Unchanged, Space, NotSpace };
    void code(const QString& notation, Flag flag)
    {
        spans.append({int(text.size()), int(notation.size()), BasicSpanKind::Code});
        text += notation;
        if (flag != Flag::Unchanged)
            m_afterSpace = flag == Flag::Space;
        m_trailingSpace = false;
    }

    void keyword(quint8 code)
    {
        const QString word = basicKeyword(code);
        // The ROM's table search: commands and operator words print a
        // leading space, functions and <=, >=, <> never do.
        const bool command = code < kFirstToken || code >= kFirstCommandToken;
        if (command && word.front().isLetter() && !m_afterSpace)
            text += QLatin1Char(' ');
        spans.append({int(text.size()), int(word.size()), BasicSpanKind::Keyword});
        text += word;
        // A trailing space follows a last letter or '$', but RND, INKEY$ and
        // PI take no argument and get none.
        const QChar last = word.back();
        const bool noArgument = code >= kFirstToken && code < kFirstToken + 3;
        if ((last.isLetter() || last == QLatin1Char('$')) && !noArgument) {
            text += QLatin1Char(' ');
            m_afterSpace = true;
            m_trailingSpace = true;
        } else {
            m_afterSpace = false;
            m_trailingSpace = false;
        }
    }

    // The space a keyword leaves at the very end is invisible on the
    // Spectrum; an exported line would only carry it as trailing blank.
    void finish()
    {
        if (m_trailingSpace)
            text.chop(1);
        m_trailingSpace = false;
    }

  private:
    bool m_afterSpace = false; // the ROM clears the flag after the line number
    bool m_trailingSpace = false;
};

QString parameterText(const quint8* p, const quint8* end)
{
    return p < end ? QString::number(*p) : QStringLiteral("?");
}

// Decodes the body bytes [p, end) of one line, without its 0x0D.
void decodeBody(const quint8* p, const quint8* end, BasicLine& line)
{
    LineWriter out;
    bool inQuotes = false;
    bool inRem = false;
    while (p < end) {
        const quint8 c = *p++;
        if (c == kNumberMarker) {
            // The ROM's NUMBER routine skips the marker and five bytes
            // wherever they are, strings and REMs included.
            p += std::min<std::ptrdiff_t>(kNumberSize, end - p);
        } else if (c >= 0x10 && c <= 0x15) {
            out.code(QStringLiteral("{%1 %2}").arg(QLatin1String(kColourCodes[c - 0x10]),
                                                   parameterText(p, end)),
                     LineWriter::Flag::Unchanged);
            p += std::min<std::ptrdiff_t>(1, end - p);
        } else if (c == 0x16) {
            out.code(
                QStringLiteral("{AT %1,%2}").arg(parameterText(p, end), parameterText(p + 1, end)),
                LineWriter::Flag::Unchanged);
            p += std::min<std::ptrdiff_t>(2, end - p);
        } else if (c == 0x17) {
            const QString value =
                end - p >= 2 ? QString::number(trd::readWord(p)) : QStringLiteral("?");
            out.code(QStringLiteral("{TAB %1}").arg(value), LineWriter::Flag::Space);
            p += std::min<std::ptrdiff_t>(2, end - p);
        } else if (c < 0x20) {
            // Comma control and cursor right move on by printing spaces;
            // the other codes print '?'. Inside a listing the ROM ends the
            // line at the first 0x0D; here the body runs to its length.
            const bool spaces = c == 0x06 || c == 0x09;
            out.code(QStringLiteral("{CHR$ %1}").arg(c), spaces ? LineWriter::Flag::Space
                                                         : c == 0x08 || c == kEndOfLine
                                                             ? LineWriter::Flag::Unchanged
                                                             : LineWriter::Flag::NotSpace);
        } else if (c == 0x5E) {
            out.character(QChar(0x2191));
        } else if (c == 0x60) {
            out.character(QChar(0x00A3));
        } else if (c == 0x7F) {
            out.character(QChar(0x00A9));
        } else if (c < 0x80) {
            if (c == '"' && !inRem)
                inQuotes = !inQuotes;
            out.character(QLatin1Char(char(c)));
        } else if (c < 0x90) {
            out.graphic(c);
        } else if (c < 0xA3 || (c < kFirstToken && (inQuotes || inRem))) {
            out.code(QStringLiteral("{UDG %1}").arg(QLatin1Char(char('A' + c - 0x90))),
                     LineWriter::Flag::NotSpace);
        } else {
            out.keyword(c);
            if (c == kRemToken && !inQuotes)
                inRem = true;
        }
    }
    out.finish();
    line.text = out.text;
    line.spans = out.spans;
}

} // namespace

QString basicKeyword(quint8 code)
{
    if (code == 0xA3)
        return QStringLiteral("SPECTRUM");
    if (code == 0xA4)
        return QStringLiteral("PLAY");
    if (code < kFirstToken)
        return QString();
    return QLatin1String(kKeywords[code - kFirstToken]);
}

BasicListing decodeBasic(const QByteArray& fileData, int programLength, int totalLength)
{
    BasicListing listing;
    const int dataSize = int(fileData.size());
    const auto* bytes = reinterpret_cast<const quint8*>(fileData.constData());
    listing.programLength = std::max(0, programLength);
    listing.variablesLength = std::max(0, totalLength - listing.programLength);

    // TR-DOS keeps 0x80 0xAA and the autostart line after the program and
    // variables; some writers count the variables' end marker 0x80 in the
    // total, so the 0xAA sits at the total itself.
    const auto byteAt = [&](qint64 i) { return i >= 0 && i < dataSize ? int(bytes[i]) : -1; };
    int lineAt = -1;
    if (byteAt(totalLength) == 0x80 && byteAt(totalLength + 1) == 0xAA)
        lineAt = totalLength + 2;
    else if (byteAt(totalLength - 1) == 0x80 && byteAt(totalLength) == 0xAA)
        lineAt = totalLength + 1;
    if (lineAt >= 0 && byteAt(lineAt + 1) >= 0) {
        const int autostart = trd::readWord(bytes + lineAt);
        if (autostart <= MaxBasicLineNumber)
            listing.autostartLine = autostart;
    }

    const int end = listing.programLength;
    const int available = std::min(end, dataSize);
    int pos = 0;
    while (pos < end) {
        if (available - pos < 4) {
            listing.complete = false;
            listing.stopReason =
                available < end
                    ? ListingText::tr(
                          "The file ends at byte %1, but the program should run to byte %2.")
                          .arg(available)
                          .arg(end)
                    : ListingText::tr("%n byte(s) at offset %1 are too few for a line's number "
                                      "and length.",
                                      nullptr, end - pos)
                          .arg(pos);
            break;
        }
        BasicLine line;
        line.offset = pos;
        line.number = (bytes[pos] << 8) | bytes[pos + 1]; // BASIC alone keeps it big-endian
        if (line.number > MaxBasicLineNumber) {
            listing.complete = false;
            listing.stopReason =
                ListingText::tr(
                    "Line number %1 at offset %2 is above 16383; the Spectrum's LIST stops here.")
                    .arg(line.number)
                    .arg(pos);
            break;
        }
        const int length = trd::readWord(bytes + pos + 2);
        const int bodyStart = pos + 4;
        int bodyEnd = bodyStart + length;
        if (bodyEnd > available) {
            line.truncated = true;
            listing.complete = false;
            listing.stopReason =
                available < end
                    ? ListingText::tr("Line %1 at offset %2 is %n byte(s) long, but the file "
                                      "ends after %3 of them.",
                                      nullptr, length)
                          .arg(line.number)
                          .arg(pos)
                          .arg(available - bodyStart)
                    : ListingText::tr("Line %1 at offset %2 is %n byte(s) long, but the program "
                                      "ends after %3 of them.",
                                      nullptr, length)
                          .arg(line.number)
                          .arg(pos)
                          .arg(available - bodyStart);
            bodyEnd = available;
        }
        const bool ended = bodyEnd > bodyStart && bytes[bodyEnd - 1] == kEndOfLine;
        decodeBody(bytes + bodyStart, bytes + bodyEnd - (ended && !line.truncated ? 1 : 0), line);
        listing.lines.append(line);
        if (line.truncated)
            break;
        pos = bodyEnd;
    }
    return listing;
}

BasicListing decodeBasicFile(const TTRDFile& file, const QByteArray& fileData)
{
    return decodeBasic(fileData, file.Length, file.Start);
}

QString basicLineText(const BasicLine& line)
{
    return QString::number(line.number).rightJustified(4) + line.text;
}

QString basicListingText(const BasicListing& listing)
{
    QString out;
    out +=
        ListingText::tr("Program: %n byte(s)", nullptr, listing.programLength) + QLatin1Char('\n');
    out += ListingText::tr("Variables: %n byte(s)", nullptr, listing.variablesLength) +
           QLatin1Char('\n');
    out += (listing.autostartLine >= 0
                ? ListingText::tr("Autostart: line %1").arg(listing.autostartLine)
                : ListingText::tr("Autostart: none")) +
           QLatin1Char('\n');
    out += QLatin1Char('\n');
    for (const BasicLine& line : listing.lines)
        out += basicLineText(line) + QLatin1Char('\n');
    if (!listing.complete)
        out += QLatin1Char('\n') + listing.stopReason + QLatin1Char('\n');
    return out;
}

} // namespace quillvane::content
