// SPDX-License-Identifier: MIT
#pragma once
// Z80 machine code as assembler source: one instruction at a time, and a
// whole file traced from its entry points.
//
// Mnemonics are Zilog's, in lower case, with numbers as 005h / 01234h (a
// leading 0, two or four hexadecimal digits, 'h'), the form the common
// assemblers read back. The undocumented instructions are decoded too:
// ixh/ixl/iyh/iyl, sll, the DD/FD CB forms that also copy the result into
// a register ("rlc (ix+005h),b"), "in (c)", "out (c),0", the ED opcodes
// that repeat neg, retn and im, and prefixes without effect. Those an
// assembler cannot give back byte for byte are written as defb with the
// mnemonic in a comment, so the source always assembles to the same bytes.
//
// A listing follows the code from its entry points through jumps and
// calls (a conditional one both ways; ret, jp (hl), jp and jr end a path;
// so do rst 08h and rst 28h, which the Spectrum's ROM follows with data);
// whatever is never reached stays data (defb rows with their printable
// characters), so text and tables do not turn into nonsense instructions.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

namespace quillvane::content {

// What an instruction does to the flow of execution.
enum class Z80Flow {
    Plain,             // on to the next instruction
    Halt,              // halt: waits for an interrupt, then goes on
    Jump,              // jp nn, jr e: goes to target only
    ConditionalJump,   // jp cc, jr cc, djnz: target or the next instruction
    IndirectJump,      // jp (hl), jp (ix), jp (iy): somewhere not known
    Call,              // call nn, rst: target, then (usually) the next
    ConditionalCall,   // call cc,nn
    Return,            // ret, reti, retn
    ConditionalReturn, // ret cc: back, or the next instruction
    Data,              // not an instruction: cut by the end of the bytes
};

struct Z80Instruction {
    int address = 0;              // where its first byte is
    int length = 1;               // bytes, 1..4
    Z80Flow flow = Z80Flow::Data; // Data: `length` bytes that decode to nothing
    bool relative = false;        // jr / djnz
    int target = -1;              // where a jump, call or rst goes; -1 when none or unknown
    // The 16-bit number in `text` (an address or immediate, target
    // included), with where it stands in `text`, so a listing can put a
    // name in its place; -1 when the text has none.
    int operand = -1;
    qsizetype operandAt = -1;
    qsizetype operandLength = 0;
    // False for the forms an assembler writes differently (the undocumented
    // duplicates and register copies, ignored prefixes): they are listed as
    // defb with `text` as a comment. So is a relative jump across either
    // end of the address space ("jr $-14" at 0002h).
    bool assemblable = true;
    QString text; // "ld a,(ix+005h)"; "nop" for an ignored prefix or ED opcode
};

// The instruction whose first byte is data[offset], at `address`
// (0..0xFFFF). One that does not fit in the bytes left is Data, covering
// the bytes left. offset must be inside data.
Z80Instruction decodeZ80(const QByteArray& data, qsizetype offset, int address);

// "005h" / "01234h": how the listing writes numbers.
QString z80Hex8(int value);
QString z80Hex16(int value);

struct Z80Row {
    qsizetype offset = 0;       // of its first byte in the data
    int length = 0;             // bytes
    QByteArray bytes;           // its bytes
    bool code = false;          // an instruction reached from an entry point, or data
    QString label;              // "L8000" when something refers to it, else empty
    Z80Instruction instruction; // for code rows
    // What a code row does beyond its text, for the listing's comment: the
    // TR-DOS function a call to 3D13h runs, when "ld c,n" comes just before.
    QString note;
};

struct Z80Listing {
    int origin = 0;
    QList<Z80Row> rows; // in address order, covering every byte once
    // Named addresses outside the bytes that the rows refer to, each
    // written as an equ line: "LAST_K" -> 23560.
    QMap<QString, int> names;
    // The assembler source: equ lines, org, then labels, instructions and
    // defb rows, each ending with '\n'.
    QString text() const;
    int codeBytes() const; // bytes in code rows
};

// Whether the file's first byte is code too when entry points are known:
// a loader's USR into the middle of a file says nothing of its start, which
// is often a table or text.
enum class OriginTrace { Always, WithoutEntries };

// The listing of `data` loaded at `origin` (0..0xFFFF), traced from the
// `entries` inside the data, in their order, then from `origin` (with
// WithoutEntries only when no entry is inside). Where two paths decode the
// same bytes differently, the one followed first keeps them and the other
// stops there. Bytes past 0xFFFF are data.
Z80Listing disassemble(const QByteArray& data, int origin, const QList<int>& entries = {},
                       OriginTrace originTrace = OriginTrace::Always);

// The usual name of a well-known Spectrum address, or an empty string. As
// a jump or call `target`: the 48K ROM's documented entry points and
// TR-DOS's (15616, 15619, 15635, 15663). Otherwise (data addresses): the
// system variables 23552-23733, a byte inside one as "FRAMES+1", the
// screen (SCREEN, 16384) and its attributes (ATTRS, 22528). ROM addresses
// are not named as data, where small numbers are mostly counts.
QString z80AddressName(int address, bool target);

} // namespace quillvane::content
