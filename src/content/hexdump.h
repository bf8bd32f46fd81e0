// SPDX-License-Identifier: MIT
#pragma once
// Hexadecimal rows of a file's bytes, made one at a time so a view can ask
// only for the rows it shows.
//
//     C000  F3 21 00 58 11 01 58 01  FF 02 36 07 ED B0 C9 00  .!.X..X...6.....
//
// The address column counts from the base address the caller gives (a code
// file's Start, 0 for the others) in four hexadecimal digits, or five when
// the last byte's address does not fit in four. The character column shows
// bytes 0x20-0x7E as ASCII and every other byte as '.'.

#include <QByteArray>
#include <QString>

namespace quillvane::content {

namespace hex {
constexpr int BytesPerRow = 16;
}

struct HexRow {
    QString address;    // "C000"
    QString bytes;      // "F3 21 ...": always the full width, blanks after a short last row
    QString characters; // one character per byte, up to 16
    // address, two blanks, bytes, two blanks, characters.
    QString text() const;
};

// Rows needed for `dataSize` bytes (0 for none).
int hexRowCount(qsizetype dataSize);

// Row `row` (0-based) of `data`; an empty HexRow for a row outside the data.
HexRow hexRow(const QByteArray& data, int row, int baseAddress);

// Every row's text, each ending with '\n': the hex export.
QString hexDump(const QByteArray& data, int baseAddress);

} // namespace quillvane::content
