// SPDX-License-Identifier: MIT
#pragma once
// Files that are plain text: documentation, assembler sources, lists.
//
// Text bytes are 0x20-0x7E, TAB, CR and LF. A file is mostly text when at
// least 90% of its bytes are text bytes, not counting a run of 0x00 or 0x1A
// (end-of-file filler) at its end; machine code and pictures stay far below
// that (Z80 code has roughly half its bytes in the printable range), while
// a text with a few stray control or 8-bit characters passes. An empty
// file, or one of filler only, is not text.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quillvane::content {

namespace text {
constexpr int MinimumPercent = 90;
}

bool isMostlyText(const QByteArray& data);

// The lines of `data`, split at CR LF, CR or LF (so files from the
// Spectrum, Unix and DOS all read right), without their line ends. A line
// end at the very end starts no further line; the trailing filler is
// dropped. Text bytes and TAB are kept; every other byte becomes U+FFFD.
QStringList textLines(const QByteArray& data);

// The lines joined with '\n'.
QString textContent(const QByteArray& data);

} // namespace quillvane::content
