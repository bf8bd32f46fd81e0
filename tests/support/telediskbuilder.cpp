// SPDX-License-Identifier: MIT
#include "telediskbuilder.h"

#include <array>
#include <cstdlib>
#include <cstring>

namespace {

// Whether the `length` bytes at `a` and `b` of `data` are alike.
bool same(const QByteArray& data, qsizetype a, qsizetype b, qsizetype length)
{
    return std::memcmp(data.constData() + a, data.constData() + b, size_t(length)) == 0;
}

void appendWord(QByteArray& out, int v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

// Greedy: a run of a 2-, 4- or 8-byte pattern repeated at least twice
// where one covers four bytes or more, literal stretches of up to 255
// bytes between them.
QByteArray runLengthBlock(const QByteArray& data)
{
    QByteArray out;
    const auto flushLiteral = [&](qsizetype from, qsizetype to) {
        while (from < to) {
            const qsizetype n = std::min<qsizetype>(255, to - from);
            out.append('\0');
            out.append(char(n));
            out.append(data.mid(from, n));
            from += n;
        }
    };
    qsizetype literalFrom = 0;
    qsizetype i = 0;
    while (i < data.size()) {
        int bestType = 0;
        qsizetype bestRepeats = 0;
        for (int type = 1; type <= 3; ++type) {
            const qsizetype length = qsizetype(1) << type;
            qsizetype repeats = 1;
            while (repeats < 255 && i + (repeats + 1) * length <= data.size() &&
                   same(data, i + repeats * length, i, length))
                ++repeats;
            if (repeats >= 2 && repeats * length >= 4 &&
                repeats * length > bestRepeats * (qsizetype(1) << bestType))
                bestType = type, bestRepeats = repeats;
        }
        if (bestRepeats == 0) {
            ++i;
            continue;
        }
        flushLiteral(literalFrom, i);
        const qsizetype length = qsizetype(1) << bestType;
        out.append(char(bestType));
        out.append(char(bestRepeats));
        out.append(data.mid(i, length));
        i += bestRepeats * length;
        literalFrom = i;
    }
    flushLiteral(literalFrom, data.size());
    return out;
}

// Each stretch of one 2-byte unit as its count and the unit.
QByteArray repeatedPairsBlock(const QByteArray& data)
{
    QByteArray out;
    for (qsizetype i = 0; i + 1 < data.size();) {
        qsizetype count = 1;
        while (count < 0xFFFF && i + 2 * count + 1 < data.size() && same(data, i + 2 * count, i, 2))
            ++count;
        appendWord(out, int(count));
        out.append(data.mid(i, 2));
        i += 2 * count;
    }
    return out;
}

// ---- The compressed form.

constexpr int Window = 4096;
constexpr int MaxMatch = 60;
constexpr int MinMatch = 3;
constexpr int Symbols = 256 + MaxMatch - MinMatch + 1; // literals, then lengths 3..60
constexpr int Nodes = 2 * Symbols - 1;
constexpr int RootNode = Nodes - 1;
constexpr unsigned Halve = 0x8000;

// The adaptive Huffman tree both ends keep alike: nodes ordered by count,
// leaves first; a node's sons are son and son + 1; a son index of Nodes or
// more names a symbol (son - Nodes).
class AdaptiveTree
{
  public:
    AdaptiveTree()
    {
        for (int s = 0; s < Symbols; ++s) {
            m_count[size_t(s)] = 1;
            m_son[size_t(s)] = Nodes + s;
            m_up[size_t(Nodes + s)] = s;
        }
        int from = 0;
        for (int node = Symbols; node < Nodes; ++node, from += 2) {
            m_count[size_t(node)] = m_count[size_t(from)] + m_count[size_t(from + 1)];
            m_son[size_t(node)] = from;
            m_up[size_t(from)] = node;
            m_up[size_t(from + 1)] = node;
        }
        m_count[Nodes] = 0xFFFF;
        m_up[RootNode] = 0;
    }

    // The path from the root to `symbol`'s leaf, root end first.
    std::vector<bool> pathTo(int symbol) const
    {
        std::vector<bool> reversed;
        for (int node = m_up[size_t(Nodes + symbol)]; node != RootNode; node = m_up[size_t(node)])
            reversed.push_back(node & 1);
        return {reversed.rbegin(), reversed.rend()};
    }

    void count(int symbol)
    {
        if (m_count[RootNode] == Halve)
            halve();
        int node = m_up[size_t(Nodes + symbol)];
        while (true) {
            const unsigned c = ++m_count[size_t(node)];
            if (c > m_count[size_t(node + 1)]) {
                // The last node whose count is below the new one takes its place.
                int last = node + 1;
                while (c > m_count[size_t(last + 1)])
                    ++last;
                m_count[size_t(node)] = m_count[size_t(last)];
                m_count[size_t(last)] = c;
                const int mine = m_son[size_t(node)];
                const int theirs = m_son[size_t(last)];
                m_son[size_t(node)] = theirs;
                m_son[size_t(last)] = mine;
                setUp(mine, last);
                setUp(theirs, node);
                node = last;
            }
            if (node == RootNode)
                break;
            node = m_up[size_t(node)];
        }
    }

  private:
    void setUp(int son, int node)
    {
        m_up[size_t(son)] = node;
        if (son < Nodes)
            m_up[size_t(son + 1)] = node;
    }

    void halve()
    {
        std::vector<std::pair<unsigned, int>> leaves; // count, symbol code, in node order
        for (int node = 0; node < Nodes; ++node)
            if (m_son[size_t(node)] >= Nodes)
                leaves.push_back({(m_count[size_t(node)] + 1) / 2, m_son[size_t(node)]});
        for (size_t i = 0; i < leaves.size(); ++i) {
            m_count[i] = leaves[i].first;
            m_son[i] = leaves[i].second;
        }
        // Pair the lowest two nodes not yet paired, inserting the new node
        // after every node whose count does not exceed its own.
        for (int paired = 0, node = Symbols; node < Nodes; paired += 2, ++node) {
            const unsigned c = m_count[size_t(paired)] + m_count[size_t(paired + 1)];
            int at = node;
            while (at > 0 && c < m_count[size_t(at - 1)])
                --at;
            for (int n = node; n > at; --n) {
                m_count[size_t(n)] = m_count[size_t(n - 1)];
                m_son[size_t(n)] = m_son[size_t(n - 1)];
            }
            m_count[size_t(at)] = c;
            m_son[size_t(at)] = paired;
        }
        for (int node = 0; node < Nodes; ++node)
            setUp(m_son[size_t(node)], node);
    }

    std::array<unsigned, Nodes + 1> m_count{};
    std::array<int, Nodes> m_son{};
    std::array<int, Nodes + Symbols> m_up{};
};

class BitWriter
{
  public:
    void put(bool bit)
    {
        if (m_used == 0)
            m_bytes.append('\0');
        if (bit)
            m_bytes[m_bytes.size() - 1] = char(uint8_t(m_bytes.back()) | (0x80 >> m_used));
        m_used = (m_used + 1) & 7;
    }
    void put(int n, unsigned value)
    {
        for (int i = n - 1; i >= 0; --i)
            put(bool((value >> i) & 1));
    }
    const QByteArray& bytes() const { return m_bytes; }
    // Bits still free in the last byte.
    int room() const { return (8 - m_used) & 7; }

  private:
    QByteArray m_bytes;
    int m_used = 0;
};

// The fixed code of a position's upper six bits: 1 value of 3 bits, 3 of
// 4, 8 of 5, 12 of 6, 24 of 7 and 16 of 8, in order of value.
struct FixedCode {
    int length;
    unsigned code;
};

std::array<FixedCode, 64> positionCodes()
{
    static constexpr int perLength[] = {1, 3, 8, 12, 24, 16};
    std::array<FixedCode, 64> codes{};
    unsigned code = 0;
    int value = 0;
    for (int i = 0; i < 6; ++i, code <<= 1)
        for (int k = 0; k < perLength[i]; ++k)
            codes[size_t(value++)] = {3 + i, code++};
    return codes;
}

} // namespace

QByteArray lzhufCompress(QByteArrayView plain)
{
    static const std::array<FixedCode, 64> fixed = positionCodes();
    AdaptiveTree tree;
    BitWriter bits;
    const auto symbol = [&](int s) {
        for (const bool b : tree.pathTo(s))
            bits.put(b);
        tree.count(s);
    };
    // Hash chains over three bytes, the nearest candidate first.
    constexpr int HashSize = 1 << 12;
    std::vector<int> head(HashSize, -1);
    std::vector<int> previous(size_t(plain.size()), -1);
    const auto* p = reinterpret_cast<const uint8_t*>(plain.data());
    const qsizetype n = plain.size();
    const auto hashAt = [&](qsizetype i) {
        return ((p[i] << 8) ^ (p[i + 1] << 4) ^ p[i + 2]) & (HashSize - 1);
    };
    const auto insert = [&](qsizetype i) {
        if (i + 2 < n) {
            const int h = hashAt(i);
            previous[size_t(i)] = head[size_t(h)];
            head[size_t(h)] = int(i);
        }
    };
    qsizetype i = 0;
    while (i < n) {
        qsizetype bestLength = 0;
        qsizetype bestDistance = 0;
        if (i + 2 < n) {
            int tries = 32;
            for (int j = head[size_t(hashAt(i))]; j >= 0 && i - j <= Window && tries-- > 0;
                 j = previous[size_t(j)]) {
                qsizetype length = 0;
                while (length < MaxMatch && i + length < n && p[j + length] == p[i + length])
                    ++length;
                if (length > bestLength)
                    bestLength = length, bestDistance = i - j;
                if (bestLength == MaxMatch)
                    break;
            }
        }
        if (bestLength >= MinMatch) {
            symbol(int(256 + bestLength - MinMatch));
            const unsigned position = unsigned(bestDistance - 1);
            const FixedCode& upper = fixed[position >> 6];
            bits.put(upper.length, upper.code);
            bits.put(6, position & 0x3F);
            for (qsizetype k = 0; k < bestLength; ++k)
                insert(i + k);
            i += bestLength;
        } else {
            symbol(p[i]);
            insert(i);
            ++i;
        }
    }
    // Zero bits could spell a short code, and a reader would take one more
    // symbol than was written; the start of the longest code spells none
    // (314 codes need one of 9 bits at least).
    std::vector<bool> longest;
    for (int s = 0; s < Symbols; ++s) {
        std::vector<bool> path = tree.pathTo(s);
        if (path.size() > longest.size())
            longest = std::move(path);
    }
    for (int k = 0, room = bits.room(); k < room; ++k)
        bits.put(bool(longest[size_t(k)]));
    return bits.bytes();
}

uint16_t tdCrc(QByteArrayView bytes, uint16_t crc)
{
    for (const char ch : bytes) {
        for (int bit = 7; bit >= 0; --bit) {
            const bool top = ((crc >> 15) & 1) != ((uint8_t(ch) >> bit) & 1);
            crc = uint16_t(crc << 1);
            if (top)
                crc ^= 0xA097;
        }
    }
    return crc;
}

QByteArray tdEncodeBlock(TdEncoding encoding, const QByteArray& data)
{
    switch (encoding) {
    case TdEncoding::Raw: return QByteArray(1, '\0') + data;
    case TdEncoding::RepeatedPairs: return QByteArray(1, '\1') + repeatedPairsBlock(data);
    case TdEncoding::RunLength: return QByteArray(1, '\2') + runLengthBlock(data);
    }
    std::abort();
}

TelediskBuilder& TelediskBuilder::compressed(bool on)
{
    m_compressed = on;
    return *this;
}

TelediskBuilder& TelediskBuilder::comment(const QByteArray& text)
{
    m_comment = text;
    return *this;
}

TelediskBuilder& TelediskBuilder::sides(uint8_t n)
{
    m_sides = n;
    return *this;
}

TelediskBuilder& TelediskBuilder::version(uint8_t v)
{
    m_version = v;
    return *this;
}

TelediskBuilder& TelediskBuilder::storedHeaderCrc(uint16_t crc)
{
    m_headerCrc = crc;
    return *this;
}

TelediskBuilder& TelediskBuilder::storedCommentCrc(uint16_t crc)
{
    m_commentCrc = crc;
    return *this;
}

TelediskBuilder& TelediskBuilder::addTracks(const std::vector<PlannedTrack>& tracks, int heads)
{
    for (size_t i = 0; i < tracks.size(); ++i) {
        TdTrack t;
        t.cylinder = uint8_t(int(i) / heads);
        t.head = uint8_t(int(i) % heads);
        for (const PlannedSector& s : tracks[i]) {
            TdSector d;
            d.cylinder = s.cylinder;
            d.head = s.head;
            d.record = s.record;
            d.sizeCode = s.sizeCode;
            d.flags = uint8_t((s.dataCrcError ? tdflag::CrcError : 0) |
                              (s.deleted ? tdflag::Deleted : 0) | (s.noData ? tdflag::NoData : 0));
            d.data = s.sizedData();
            t.sectors.push_back(d);
        }
        add(t);
    }
    return *this;
}

TelediskBuilder& TelediskBuilder::add(const TdTrack& track)
{
    m_tracks.push_back(track);
    return *this;
}

QByteArray TelediskBuilder::header() const
{
    QByteArray h;
    h.append(m_compressed ? "td" : "TD");
    h.append('\0');       // sequence: the first volume
    h.append(char(0x57)); // check sequence
    h.append(char(m_version));
    h.append('\0');                          // 250 kbit/s
    h.append(char(3));                       // a 3.5" drive
    h.append(char(m_comment ? 0x80 : 0x00)); // single steps, comment or not
    h.append('\0');                          // every sector read
    h.append(char(m_sides));
    appendWord(h, m_headerCrc >= 0 ? m_headerCrc : tdCrc(h));
    return h;
}

QByteArray TelediskBuilder::buildBody(std::vector<int>* marks) const
{
    QByteArray out;
    const auto mark = [&] {
        if (marks)
            marks->push_back(int(out.size()));
    };
    if (m_comment) {
        mark();
        QByteArray rest;
        appendWord(rest, int(m_comment->size()));
        rest.append("\x6B\x02\x08\x0C\x22\x38", 6); // 8 March 2007, 12:34:56
        rest.append(*m_comment);
        appendWord(out, m_commentCrc >= 0 ? m_commentCrc : tdCrc(rest));
        out.append(rest);
    }
    for (const TdTrack& t : m_tracks) {
        mark();
        QByteArray th;
        th.append(char(t.sectors.size()));
        th.append(char(t.cylinder));
        th.append(char(t.head));
        th.append(char(t.storedCrc >= 0 ? t.storedCrc : tdCrc(th) & 0xFF));
        out.append(th);
        for (const TdSector& s : t.sectors) {
            mark();
            out.append(char(s.cylinder));
            out.append(char(s.head));
            out.append(char(s.record));
            out.append(char(s.sizeCode));
            out.append(char(s.flags));
            out.append(char(s.storedCrc >= 0 ? s.storedCrc : tdCrc(s.data) & 0xFF));
            if (!s.hasData())
                continue;
            mark();
            const QByteArray block = s.block ? *s.block : tdEncodeBlock(s.encoding, s.data);
            appendWord(out, int(block.size()));
            out.append(block);
        }
    }
    mark();
    out.append(char(0xFF));
    return out;
}

QByteArray TelediskBuilder::body() const
{
    return buildBody(nullptr);
}

std::vector<int> TelediskBuilder::boundaries() const
{
    std::vector<int> marks;
    buildBody(&marks);
    return marks;
}

QByteArray TelediskBuilder::bytes() const
{
    const QByteArray b = body();
    return header() + (m_compressed ? lzhufCompress(b) : b);
}

TdTrack tdTrdosTrack(uint8_t cylinder, uint8_t head, TdEncoding encoding,
                     QByteArray (*fill)(int cylinder, int head, int record))
{
    TdTrack t;
    t.cylinder = cylinder;
    t.head = head;
    for (int k = 0; k < 16; ++k) {
        TdSector s;
        s.cylinder = cylinder;
        s.head = head;
        s.record = uint8_t(k % 2 == 0 ? k / 2 + 1 : k / 2 + 9);
        s.sizeCode = 1;
        s.data = fill(cylinder, head, s.record);
        s.encoding = encoding;
        t.sectors.push_back(s);
    }
    return t;
}
