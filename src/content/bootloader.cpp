// SPDX-License-Identifier: MIT
#include "content/bootloader.h"

#include <algorithm>
#include <cmath>

namespace quillvane::content {
using namespace quillvane::image;

namespace {

constexpr quint8 kLoad = 0xEF;
constexpr quint8 kScreen = 0xAA;
constexpr quint8 kCode = 0xAF;
constexpr quint8 kData = 0xE4;
constexpr quint8 kRun = 0xF7;
constexpr quint8 kClear = 0xFD;
constexpr quint8 kUsr = 0xC0;
constexpr quint8 kVal = 0xB0;
constexpr quint8 kRem = 0xEA;
// TR-DOS's own entry points: USR 15616 enters TR-DOS, USR 15619 runs the
// command in the REM after it. Neither is a call into a file's code.
constexpr int kTrdosEntry = 15616;
constexpr int kTrdosCommand = 15619;
constexpr quint8 kNumberMarker = 0x0E;
constexpr quint8 kEndOfLine = 0x0D;

// The value of a number's hidden five-byte form, when it is a whole number
// an address or a length can be: the small-integer form (0, sign, low,
// high, 0) or a floating-point one.
std::optional<int> hiddenNumber(const quint8* p)
{
    if (p[0] == 0) {
        if (p[1] != 0 || p[4] != 0)
            return std::nullopt; // negative, or no valid integer form
        return p[2] | (p[3] << 8);
    }
    if (p[1] & 0x80)
        return std::nullopt; // negative
    const double mantissa = double((uint32_t(p[1] | 0x80) << 24) | (uint32_t(p[2]) << 16) |
                                   (uint32_t(p[3]) << 8) | p[4]);
    const double value = std::ldexp(mantissa, int(p[0]) - 160);
    if (value > 65535.0 || value != std::floor(value))
        return std::nullopt;
    return int(value);
}

// Reads one line's body, token by token.
class LineReader
{
  public:
    LineReader(const quint8* body, int size) : m_p(body), m_size(size) {}

    // The line's length decides where it ends: a REM holding machine code
    // may hold 0x0D bytes before it.
    bool atEnd() const { return m_at >= m_size; }
    quint8 peek() const { return atEnd() ? kEndOfLine : m_p[m_at]; }
    int at() const { return m_at; }
    void seek(int at) { m_at = at; }
    void skipBlanks()
    {
        while (!atEnd() && m_p[m_at] == ' ')
            ++m_at;
    }

    // A quoted string from the opening quote on ("" stands for one quote);
    // nothing when the line ends inside it.
    std::optional<QByteArray> quoted()
    {
        QByteArray text;
        int at = m_at + 1;
        for (; at < m_size && m_p[at] != kEndOfLine; ++at) {
            if (m_p[at] != '"') {
                text.append(char(m_p[at]));
                continue;
            }
            if (at + 1 < m_size && m_p[at + 1] == '"') {
                text.append('"');
                ++at;
                continue;
            }
            m_at = at + 1;
            return text;
        }
        return std::nullopt;
    }

    // VAL "23884": a number written as a string, which saves the five
    // bytes of its hidden form; standing alone, like number().
    std::optional<int> valNumber()
    {
        skipBlanks();
        if (peek() != kVal)
            return std::nullopt;
        const int before = m_at;
        ++m_at;
        skipBlanks();
        const std::optional<QByteArray> text = peek() == '"' ? quoted() : std::nullopt;
        bool ok = false;
        const int value = text ? text->trimmed().toInt(&ok) : 0;
        skipBlanks();
        const quint8 next = peek();
        if (!ok || value < 0 || value > 0xFFFF ||
            (next != ',' && next != ':' && next != kEndOfLine)) {
            m_at = before;
            return std::nullopt;
        }
        return value;
    }

    // A number as typed, digits then its hidden form, standing alone (what
    // follows is the end of the statement or a comma): its value.
    std::optional<int> number()
    {
        skipBlanks();
        int at = m_at;
        while (at < m_size && ((m_p[at] >= '0' && m_p[at] <= '9') || m_p[at] == '.'))
            ++at;
        if (at == m_at || at + 6 > m_size || m_p[at] != kNumberMarker)
            return std::nullopt;
        const std::optional<int> value = hiddenNumber(m_p + at + 1);
        m_at = at + 6;
        skipBlanks();
        const quint8 next = peek();
        if (next != ',' && next != ':' && next != kEndOfLine)
            return std::nullopt; // part of an expression
        return value;
    }

    // Steps over one token, a number's hidden form as a whole and a quoted
    // string as a whole, so neither is taken for a keyword.
    void skipToken()
    {
        const quint8 c = m_p[m_at];
        if (c == kNumberMarker) {
            m_at += 6;
        } else if (c == '"') {
            if (!quoted())
                m_at = m_size;
        } else {
            ++m_at;
        }
    }

  private:
    const quint8* m_p;
    int m_size;
    int m_at = 0;
};

// The statement after a LOAD token, when it names a file by a string.
std::optional<LoadStatement> readLoad(LineReader& r, int line)
{
    r.skipBlanks();
    if (r.peek() != '"')
        return std::nullopt;
    std::optional<QByteArray> name = r.quoted();
    if (!name)
        return std::nullopt;
    LoadStatement s;
    s.line = line;
    s.name = *name;
    r.skipBlanks();
    switch (r.peek()) {
    case kScreen:
        r.skipToken();
        s.kind = LoadKind::Screen;
        break;
    case kData:
        r.skipToken();
        s.kind = LoadKind::Data;
        break;
    case kCode: {
        r.skipToken();
        s.kind = LoadKind::Code;
        const int before = r.at();
        s.start = r.number();
        if (!s.start) {
            r.seek(before);
            break;
        }
        if (r.peek() == ',') {
            r.skipToken();
            s.length = r.number();
        }
        break;
    }
    default: s.kind = LoadKind::Program; break;
    }
    return s;
}

// The name as the catalogue lists it: eight characters, bytes outside
// 32..127 as '?', blanks after the name.
std::string catalogueName(const QByteArray& name)
{
    std::string out;
    for (int i = 0; i < name.size() && i < trd::NameLength; ++i) {
        const auto b = quint8(name[i]);
        out.push_back(b >= 32 && b < 128 ? char(b) : '?');
    }
    out.resize(trd::NameLength, ' ');
    return out;
}

} // namespace

std::vector<LoadStatement> loadStatements(const QByteArray& program)
{
    std::vector<LoadStatement> out;
    for (BasicStatement& s : basicStatements(program))
        if (s.kind == BasicStatementKind::Load)
            out.push_back(std::move(s.load));
    return out;
}

std::vector<BasicStatement> basicStatements(const QByteArray& program)
{
    std::vector<BasicStatement> out;
    const auto* p = reinterpret_cast<const quint8*>(program.constData());
    const int size = int(program.size());
    int at = 0;
    while (at + 4 <= size) {
        const int number = (p[at] << 8) | p[at + 1];
        if (number > 16383)
            break; // the end of the program, as the ROM sees it
        const int length = p[at + 2] | (p[at + 3] << 8);
        const int body = at + 4;
        const int bodySize = std::min(length, size - body);
        LineReader r(p + body, bodySize);
        // USR 15619 runs the TR-DOS command in the REM that follows; any
        // other REM ends the line, and what it hides (often machine code)
        // is no statement.
        bool trdosCommand = false;
        while (!r.atEnd()) {
            const quint8 token = r.peek();
            r.skipToken();
            BasicStatement s;
            s.line = number;
            if (token == kRem && !trdosCommand)
                break;
            if (token != ':' && token != ' ' && token != kRem)
                trdosCommand = false;
            switch (token) {
            case kLoad:
                if (std::optional<LoadStatement> load = readLoad(r, number)) {
                    s.load = std::move(*load);
                    out.push_back(std::move(s));
                }
                break;
            case kRun:
                // RUN "name" runs a program; RUN "name" CODE [addr] loads
                // code and runs it from where it loads. RUN or RUN n without
                // a name is the program on show.
                if (std::optional<LoadStatement> run = readLoad(r, number)) {
                    s.kind = BasicStatementKind::Run;
                    s.load = std::move(*run);
                    out.push_back(std::move(s));
                }
                break;
            case kClear:
            case kUsr: {
                const int before = r.at();
                s.kind = token == kClear ? BasicStatementKind::Clear : BasicStatementKind::Usr;
                s.value = r.number();
                if (!s.value)
                    s.value = r.valNumber();
                if (!s.value)
                    r.seek(before);
                if (s.kind == BasicStatementKind::Usr && s.value == kTrdosCommand)
                    trdosCommand = true;
                if (s.kind == BasicStatementKind::Usr &&
                    (!s.value || *s.value == kTrdosEntry || *s.value == kTrdosCommand))
                    break;
                out.push_back(std::move(s));
                break;
            }
            default: break;
            }
        }
        at = body + length;
    }
    return out;
}

std::optional<int> loadedFile(const TTRDImage& image, const LoadStatement& statement)
{
    QByteArray name = statement.name;
    char type = 'B';
    switch (statement.kind) {
    case LoadKind::Program: type = 'B'; break;
    case LoadKind::Code:
    case LoadKind::Screen: type = 'C'; break;
    case LoadKind::Data: type = 'D'; break;
    }
    // "name.T" names the type itself.
    const qsizetype dot = name.lastIndexOf('.');
    if (dot >= 0 && dot == name.size() - 2 && dot <= trd::NameLength) {
        type = name.at(dot + 1);
        name.truncate(dot);
    }
    const std::string wanted = catalogueName(name);
    for (size_t i = 0; i < image.Files.size(); ++i) {
        const TTRDFile& f = image.Files[i];
        if (!f.Deleted && f.Ext == type && f.Name == wanted)
            return int(i);
    }
    return std::nullopt;
}

std::optional<int> bootFile(const TTRDImage& image)
{
    LoadStatement boot;
    boot.name = QByteArrayLiteral("boot");
    return loadedFile(image, boot);
}

int loadedStart(const LoadStatement& statement, const TTRDFile& file)
{
    if (statement.kind == LoadKind::Screen)
        return 16384;
    return statement.start.value_or(file.Start);
}

int loadedLength(const LoadStatement& statement, const TTRDFile& file)
{
    if (statement.kind == LoadKind::Screen)
        return 6912;
    return statement.length.value_or(file.Length);
}

} // namespace quillvane::content
