// SPDX-License-Identifier: MIT
// Prints how long disassembling a 48 KiB code file takes, traced from its
// start, against a goal of 50 ms: the listing (decoding and tracing) and
// its text apart, median of 9 rounds. Never fails on timing.
//
//     bench_z80

#include "content/z80disasm.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "quillvane.h"

namespace {

constexpr int Size = 48 * 1024;
constexpr int Origin = 0x4000;
constexpr double GoalMs = 50;

// Code the trace follows from start to end: blocks of loads, arithmetic,
// indexed and prefixed instructions, a call to the next block and a
// conditional jump back, so nearly every byte is reached from the start.
QByteArray tracedCode()
{
    static const unsigned char block[] = {
        0x21, 0x00, 0x58,       // ld hl,5800h
        0x11, 0x01, 0x58,       // ld de,5801h
        0xDD, 0x7E, 0x05,       // ld a,(ix+5)
        0xFD, 0xCB, 0x01, 0x46, // bit 0,(iy+1)
        0xED, 0xB0,             // ldir
        0xCB, 0x3F,             // srl a
        0x87, 0x80, 0xA9,       // add a,a / add a,b / xor c
        0x10, 0xEC,             // djnz back to the block's start
        0x3A, 0x08, 0x5C,       // ld a,(LAST_K)
        0xFE, 0x20,             // cp 20h
        0x20, 0xE6,             // jr nz, back
    };
    QByteArray code;
    while (code.size() + int(sizeof block) + 3 <= Size) {
        code.append(reinterpret_cast<const char*>(block), sizeof block);
        const int next = Origin + int(code.size()) + 3;
        code.append(char(0xCD)).append(char(next & 0xFF)).append(char(next >> 8)); // call next
    }
    code.append(QByteArray(Size - code.size(), char(0xC9)));
    return code;
}

// Random bytes with an entry point every 256 bytes: short paths that end
// on anything, and most of the file data.
QByteArray randomBytes()
{
    QByteArray b(Size, '\0');
    unsigned x = 12345;
    for (char& c : b) {
        x = x * 1103515245u + 12345u;
        c = char(x >> 16);
    }
    return b;
}

double medianMs(const std::function<void()>& work)
{
    std::vector<double> ms;
    for (int i = 0; i < 9; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

void measure(const char* what, const QByteArray& code, const QList<int>& entries)
{
    Z80Listing listing;
    const double trace = medianMs([&] { listing = disassemble(code, Origin, entries); });
    qsizetype chars = 0;
    const double text = medianMs([&] { chars = listing.text().size(); });
    std::printf("%-28s %6.1f KiB code   listing %7.2f ms   text %7.2f ms   total %7.2f ms   "
                "goal %.0f ms: %s\n",
                what, listing.codeBytes() / 1024.0, trace, text, trace + text, GoalMs,
                trace + text <= GoalMs ? "met" : "MISSED");
    (void)chars;
}

} // namespace

int main()
{
    std::printf("Disassembling 48 KiB at %04Xh (median of 9):\n", Origin);
    measure("traced code", tracedCode(), {});
    QList<int> entries;
    for (int a = Origin; a < Origin + Size; a += 256)
        entries.append(a);
    measure("random bytes, 192 entries", randomBytes(), entries);
    return 0;
}
