// SPDX-License-Identifier: MIT
#include "content/z80disasm.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

namespace quillvane::content {

namespace {

constexpr int kAddressSpace = 0x10000;

const char* const kReg8[8] = {"b", "c", "d", "e", "h", "l", "(hl)", "a"};
const char* const kReg16[4] = {"bc", "de", "hl", "sp"};
const char* const kReg16Af[4] = {"bc", "de", "hl", "af"};
const char* const kCondition[8] = {"nz", "z", "nc", "c", "po", "pe", "p", "m"};
const char* const kAlu[8] = {"add a,", "adc a,", "sub ", "sbc a,", "and ", "xor ", "or ", "cp "};
const char* const kRotate[8] = {"rlc", "rrc", "rl", "rr", "sla", "sra", "sll", "srl"};
const char* const kInterruptMode[8] = {"0", "0/1", "1", "2", "0", "0/1", "1", "2"};
const char* const kBlock[4][4] = {{"ldi", "cpi", "ini", "outi"},
                                  {"ldd", "cpd", "ind", "outd"},
                                  {"ldir", "cpir", "inir", "otir"},
                                  {"lddr", "cpdr", "indr", "otdr"}};

// Lower-case hexadecimal digits of `value`, `digits` of them.
void appendHex(QString& s, int value, int digits)
{
    static const char16_t hex[] = u"0123456789abcdef";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        s += QChar(hex[(value >> shift) & 0xF]);
}

QString hexDigits(int value, int digits)
{
    QString s;
    s.reserve(digits + 2);
    s += u'0';
    appendHex(s, value, digits);
    s += u'h';
    return s;
}

// "C000": the address column of the listing's comments.
QString upperAddress(int value)
{
    QString s;
    appendHex(s, value, 4);
    return s.toUpper();
}

// Reads the bytes of one instruction; running past the end marks it cut.
class ByteReader
{
  public:
    ByteReader(const QByteArray& data, qsizetype offset)
        : m_data(data), m_start(offset), m_pos(offset)
    {
    }
    int next()
    {
        if (m_pos >= m_data.size()) {
            m_cut = true;
            ++m_pos;
            return 0;
        }
        return static_cast<uint8_t>(m_data[m_pos++]);
    }
    int next16()
    {
        const int low = next();
        return low | (next() << 8);
    }
    int used() const { return static_cast<int>(m_pos - m_start); }
    // Back to just after the first byte.
    void keepFirst() { m_pos = m_start + 1; }
    bool cut() const { return m_cut; }

  private:
    const QByteArray& m_data;
    qsizetype m_start;
    qsizetype m_pos;
    bool m_cut = false;
};

// Builds the text of one instruction, remembering where its 16-bit number
// stands.
struct Builder {
    Z80Instruction& in;
    void text(const QString& s) { in.text += s; }
    void number16(int value)
    {
        in.operand = value & 0xFFFF;
        in.operandAt = in.text.size();
        const QString n = z80Hex16(in.operand);
        in.operandLength = n.size();
        in.text += n;
    }
};

QString displaced(const char* index, int d)
{
    const int v = static_cast<int8_t>(static_cast<uint8_t>(d));
    QString s = QStringLiteral("(") + QLatin1String(index);
    s += v < 0 ? u'-' : u'+';
    s += z80Hex8(v < 0 ? -v : v);
    s += u')';
    return s;
}

// Whether a DD/FD prefix changes the instruction `op` after it: those that
// use HL, H, L or (HL), and CB. Before any other the prefix does nothing.
bool usesHl(int op)
{
    const int x = op >> 6, y = (op >> 3) & 7, z = op & 7, p = y >> 1, q = y & 1;
    auto hl8 = [](int r) { return r >= 4 && r <= 6; };
    switch (x) {
    case 0:
        if (z == 1)
            return q == 1 || p == 2;
        if (z == 2 || z == 3)
            return p == 2;
        if (z >= 4 && z <= 6)
            return hl8(y);
        return false;
    case 1: return op != 0x76 && (hl8(y) || hl8(z));
    case 2: return hl8(z);
    default:
        return op == 0xE1 || op == 0xE3 || op == 0xE5 || op == 0xE9 || op == 0xF9 || op == 0xCB;
    }
}

void decodeCb(ByteReader& r, Z80Instruction& in)
{
    const int op = r.next();
    const int x = op >> 6, y = (op >> 3) & 7, z = op & 7;
    const QString reg = QLatin1String(kReg8[z]);
    if (x == 0)
        in.text = QStringLiteral("%1 %2").arg(QLatin1String(kRotate[y]), reg);
    else
        in.text = QStringLiteral("%1 %2,%3")
                      .arg(QLatin1String(x == 1   ? "bit"
                                         : x == 2 ? "res"
                                                  : "set"))
                      .arg(y)
                      .arg(reg);
}

// DD CB d op / FD CB d op: the displacement comes before the opcode.
void decodeIndexCb(ByteReader& r, Z80Instruction& in, const char* index)
{
    const QString mem = displaced(index, r.next());
    const int op = r.next();
    const int x = op >> 6, y = (op >> 3) & 7, z = op & 7;
    // Every form but z == 6 also copies the result into a register (bit
    // has nothing to copy: those just repeat z == 6).
    in.assemblable = z == 6;
    const QString copy =
        z == 6 || x == 1 ? QString() : QStringLiteral(",") + QLatin1String(kReg8[z]);
    if (x == 0)
        in.text = QStringLiteral("%1 %2%3").arg(QLatin1String(kRotate[y]), mem, copy);
    else
        in.text = QStringLiteral("%1 %2,%3%4")
                      .arg(QLatin1String(x == 1   ? "bit"
                                         : x == 2 ? "res"
                                                  : "set"))
                      .arg(y)
                      .arg(mem, copy);
}

void decodeEd(ByteReader& r, Z80Instruction& in)
{
    Builder b{in};
    const int op = r.next();
    const int x = op >> 6, y = (op >> 3) & 7, z = op & 7, p = y >> 1, q = y & 1;
    auto noni = [&] {
        // No instruction: the pair runs as a nop.
        in.text = QStringLiteral("nop");
        in.assemblable = false;
    };
    if (x == 2) {
        if (z <= 3 && y >= 4)
            in.text = QLatin1String(kBlock[y - 4][z]);
        else
            noni();
        return;
    }
    if (x != 1) {
        noni();
        return;
    }
    switch (z) {
    case 0:
        if (y == 6) {
            in.text = QStringLiteral("in (c)");
            in.assemblable = false;
        } else {
            in.text = QStringLiteral("in %1,(c)").arg(QLatin1String(kReg8[y]));
        }
        break;
    case 1:
        if (y == 6) {
            in.text = QStringLiteral("out (c),0");
            in.assemblable = false;
        } else {
            in.text = QStringLiteral("out (c),%1").arg(QLatin1String(kReg8[y]));
        }
        break;
    case 2:
        in.text = QStringLiteral("%1 hl,%2")
                      .arg(QLatin1String(q ? "adc" : "sbc"), QLatin1String(kReg16[p]));
        break;
    case 3:
        // ED 63 / ED 6B repeat the shorter 22 / 2A for hl.
        in.assemblable = p != 2;
        if (q == 0) {
            b.text(QStringLiteral("ld ("));
            b.number16(r.next16());
            b.text(QStringLiteral("),%1").arg(QLatin1String(kReg16[p])));
        } else {
            b.text(QStringLiteral("ld %1,(").arg(QLatin1String(kReg16[p])));
            b.number16(r.next16());
            b.text(QStringLiteral(")"));
        }
        break;
    case 4:
        in.text = QStringLiteral("neg");
        in.assemblable = y == 0;
        break;
    case 5:
        in.text = QLatin1String(y == 1 ? "reti" : "retn");
        in.flow = Z80Flow::Return;
        in.assemblable = y <= 1;
        break;
    case 6:
        in.text = QStringLiteral("im %1").arg(QLatin1String(kInterruptMode[y]));
        in.assemblable = y == 0 || y == 2 || y == 3;
        break;
    default: {
        static const char* const names[8] = {"ld i,a", "ld r,a", "ld a,i", "ld a,r",
                                             "rrd",    "rld",    "nop",    "nop"};
        in.text = QLatin1String(names[y]);
        in.assemblable = y < 6;
        break;
    }
    }
}

void relativeJump(ByteReader& r, Z80Instruction& in, const QString& head)
{
    Builder b{in};
    const int d = static_cast<int8_t>(static_cast<uint8_t>(r.next()));
    const int to = in.address + 2 + d;
    in.relative = true;
    in.target = to & 0xFFFF;
    b.text(head);
    if (to >= 0 && to < kAddressSpace) {
        b.number16(to);
    } else {
        // Across the ends of the address space: only $ says it, and the
        // assemblers refuse the wrap, so it stays defb.
        in.assemblable = false;
        const int k = d + 2;
        b.text(QStringLiteral("$%1%2")
                   .arg(k < 0 ? QStringLiteral("-") : QStringLiteral("+"))
                   .arg(std::abs(k)));
    }
}

// Unprefixed, DD and FD opcodes; `index` is "ix", "iy" or null.
void decodeMain(ByteReader& r, Z80Instruction& in, const char* index)
{
    Builder b{in};
    const int op = r.next();
    if (index && !usesHl(op)) {
        // The prefix alone, as a nop; the next opcode is an instruction of
        // its own.
        if (!r.cut())
            r.keepFirst();
        in.text = QStringLiteral("nop");
        in.assemblable = false;
        return;
    }
    const int x = op >> 6, y = (op >> 3) & 7, z = op & 7, p = y >> 1, q = y & 1;
    const QString hl = index ? QLatin1String(index) : QStringLiteral("hl");
    // With a prefix, (hl) becomes (ix+d) and reads its displacement first;
    // h and l become ixh and ixl, except beside (ix+d).
    const bool memory = index && ((x == 1 && (y == 6 || z == 6) && op != 0x76) ||
                                  (x == 2 && z == 6) || (x == 0 && z >= 4 && z <= 6 && y == 6));
    QString mem = QStringLiteral("(hl)");
    if (memory)
        mem = displaced(index, r.next());
    auto reg8 = [&](int i) {
        if (i == 6)
            return mem;
        if (index && !memory && (i == 4 || i == 5))
            return QLatin1String(index) + QLatin1String(i == 4 ? "h" : "l");
        return QString(QLatin1String(kReg8[i]));
    };
    auto reg16 = [&](int i, bool af) {
        return i == 2 ? hl : QString(QLatin1String(af ? kReg16Af[i] : kReg16[i]));
    };

    switch (x) {
    case 0:
        switch (z) {
        case 0:
            if (y == 0)
                in.text = QStringLiteral("nop");
            else if (y == 1)
                in.text = QStringLiteral("ex af,af'");
            else if (y == 2) {
                in.flow = Z80Flow::ConditionalJump;
                relativeJump(r, in, QStringLiteral("djnz "));
            } else if (y == 3) {
                in.flow = Z80Flow::Jump;
                relativeJump(r, in, QStringLiteral("jr "));
            } else {
                in.flow = Z80Flow::ConditionalJump;
                relativeJump(r, in, QStringLiteral("jr %1,").arg(QLatin1String(kCondition[y - 4])));
            }
            break;
        case 1:
            if (q == 0) {
                b.text(QStringLiteral("ld %1,").arg(reg16(p, false)));
                b.number16(r.next16());
            } else {
                in.text = QStringLiteral("add %1,%2").arg(hl, reg16(p, false));
            }
            break;
        case 2: {
            static const char* const indirect[2] = {"(bc)", "(de)"};
            if (p < 2) {
                in.text = q == 0 ? QStringLiteral("ld %1,a").arg(QLatin1String(indirect[p]))
                                 : QStringLiteral("ld a,%1").arg(QLatin1String(indirect[p]));
                break;
            }
            const QString reg = p == 2 ? hl : QStringLiteral("a");
            if (q == 0) {
                b.text(QStringLiteral("ld ("));
                b.number16(r.next16());
                b.text(QStringLiteral("),%1").arg(reg));
            } else {
                b.text(QStringLiteral("ld %1,(").arg(reg));
                b.number16(r.next16());
                b.text(QStringLiteral(")"));
            }
            break;
        }
        case 3:
            in.text =
                QStringLiteral("%1 %2").arg(QLatin1String(q ? "dec" : "inc"), reg16(p, false));
            break;
        case 4: in.text = QStringLiteral("inc %1").arg(reg8(y)); break;
        case 5: in.text = QStringLiteral("dec %1").arg(reg8(y)); break;
        case 6: in.text = QStringLiteral("ld %1,%2").arg(reg8(y), z80Hex8(r.next())); break;
        default: {
            static const char* const names[8] = {"rlca", "rrca", "rla", "rra",
                                                 "daa",  "cpl",  "scf", "ccf"};
            in.text = QLatin1String(names[y]);
            break;
        }
        }
        break;
    case 1:
        if (op == 0x76) {
            in.text = QStringLiteral("halt");
            in.flow = Z80Flow::Halt;
        } else {
            in.text = QStringLiteral("ld %1,%2").arg(reg8(y), reg8(z));
        }
        break;
    case 2: in.text = QLatin1String(kAlu[y]) + reg8(z); break;
    default:
        switch (z) {
        case 0:
            in.text = QStringLiteral("ret %1").arg(QLatin1String(kCondition[y]));
            in.flow = Z80Flow::ConditionalReturn;
            break;
        case 1:
            if (q == 0) {
                in.text = QStringLiteral("pop %1").arg(reg16(p, true));
            } else if (p == 0) {
                in.text = QStringLiteral("ret");
                in.flow = Z80Flow::Return;
            } else if (p == 1) {
                in.text = QStringLiteral("exx");
            } else if (p == 2) {
                in.text = QStringLiteral("jp (%1)").arg(hl);
                in.flow = Z80Flow::IndirectJump;
            } else {
                in.text = QStringLiteral("ld sp,%1").arg(hl);
            }
            break;
        case 2:
            in.flow = Z80Flow::ConditionalJump;
            b.text(QStringLiteral("jp %1,").arg(QLatin1String(kCondition[y])));
            b.number16(r.next16());
            in.target = in.operand;
            break;
        case 3:
            switch (y) {
            case 0:
                in.flow = Z80Flow::Jump;
                b.text(QStringLiteral("jp "));
                b.number16(r.next16());
                in.target = in.operand;
                break;
            case 1:
                if (index)
                    decodeIndexCb(r, in, index);
                else
                    decodeCb(r, in);
                break;
            case 2: in.text = QStringLiteral("out (%1),a").arg(z80Hex8(r.next())); break;
            case 3: in.text = QStringLiteral("in a,(%1)").arg(z80Hex8(r.next())); break;
            case 4: in.text = QStringLiteral("ex (sp),%1").arg(hl); break;
            case 5: in.text = QStringLiteral("ex de,hl"); break;
            case 6: in.text = QStringLiteral("di"); break;
            default: in.text = QStringLiteral("ei"); break;
            }
            break;
        case 4:
            in.flow = Z80Flow::ConditionalCall;
            b.text(QStringLiteral("call %1,").arg(QLatin1String(kCondition[y])));
            b.number16(r.next16());
            in.target = in.operand;
            break;
        case 5:
            if (q == 0) {
                in.text = QStringLiteral("push %1").arg(reg16(p, true));
            } else if (p == 0) {
                in.flow = Z80Flow::Call;
                b.text(QStringLiteral("call "));
                b.number16(r.next16());
                in.target = in.operand;
            } else if (p == 2) {
                decodeEd(r, in);
            } else {
                // DD or FD: only ever reached without a prefix before it.
                decodeMain(r, in, p == 1 ? "ix" : "iy");
            }
            break;
        case 6: in.text = QLatin1String(kAlu[y]) + z80Hex8(r.next()); break;
        default:
            // rst 0, rst 8, rst 10h ... rst 38h, as the assemblers print it.
            in.text = y < 2 ? QStringLiteral("rst %1").arg(y * 8)
                            : QStringLiteral("rst %1h").arg(y * 8, 0, 16);
            in.flow = Z80Flow::Call;
            in.target = y * 8;
            break;
        }
        break;
    }
}

// Well-known addresses. ROM entry points after the public disassemblies
// of the 48K ROM; TR-DOS's as its programmers' guides give them.
struct KnownAddress {
    int address;
    const char* name;
    int size; // bytes of a system variable; 1 for entry points
};

constexpr KnownAddress kEntryPoints[] = {
    {0x0000, "START", 1},
    {0x0008, "ERROR_1", 1},
    {0x0010, "PRINT_A_1", 1},
    {0x0018, "GET_CHAR", 1},
    {0x0020, "NEXT_CHAR", 1},
    {0x0028, "FP_CALC", 1},
    {0x0030, "BC_SPACES", 1},
    {0x0038, "MASK_INT", 1},
    {0x0066, "RESET", 1},
    {0x028E, "KEY_SCAN", 1},
    {0x02BF, "KEYBOARD", 1},
    {0x03B5, "BEEPER", 1},
    {0x03F8, "BEEP", 1},
    {0x04C2, "SA_BYTES", 1},
    {0x0556, "LD_BYTES", 1},
    {0x09F4, "PRINT_OUT", 1},
    {0x0C0A, "PO_MSG", 1},
    {0x0D6B, "CLS", 1},
    {0x0DAF, "CL_ALL", 1},
    {0x0E44, "CL_LINE", 1},
    {0x0E9B, "CL_ADDR", 1},
    {0x0EAC, "COPY", 1},
    {0x15D4, "WAIT_KEY", 1},
    {0x1601, "CHAN_OPEN", 1},
    {0x1A1B, "OUT_NUM_1", 1},
    {0x1BEE, "CHECK_END", 1},
    {0x1C82, "EXPT_1NUM", 1},
    {0x1E94, "FIND_INT1", 1},
    {0x1E99, "FIND_INT2", 1},
    {0x1F54, "BREAK_KEY", 1},
    {0x203C, "PR_STRING", 1},
    {0x2294, "BORDER", 1},
    {0x22AA, "PIXEL_ADD", 1},
    {0x22E5, "PLOT_SUB", 1},
    {0x2BF1, "STK_FETCH", 1},
    {0x2D28, "STACK_A", 1},
    {0x2D2B, "STACK_BC", 1},
    {0x2DA2, "FP_TO_BC", 1},
    {0x2DD5, "FP_TO_A", 1},
    {0x2DE3, "PRINT_FP", 1},
    // TR-DOS: entered by a jump into 3Dxx, where the 48K ROM has its font.
    {0x3D00, "TRDOS_START", 1},
    {0x3D03, "TRDOS_COMMAND", 1},
    {0x3D13, "TRDOS_CALL", 1},
    {0x3D2F, "TRDOS_RET", 1},
};

constexpr KnownAddress kDataAddresses[] = {
    {16384, "SCREEN", 1}, {22528, "ATTRS", 1},   {23552, "KSTATE", 8},  {23560, "LAST_K", 1},
    {23561, "REPDEL", 1}, {23562, "REPPER", 1},  {23563, "DEFADD", 2},  {23565, "K_DATA", 1},
    {23566, "TVDATA", 2}, {23568, "STRMS", 38},  {23606, "CHARS", 2},   {23608, "RASP", 1},
    {23609, "PIP", 1},    {23610, "ERR_NR", 1},  {23611, "FLAGS", 1},   {23612, "TV_FLAG", 1},
    {23613, "ERR_SP", 2}, {23615, "LIST_SP", 2}, {23617, "MODE", 1},    {23618, "NEWPPC", 2},
    {23620, "NSPPC", 1},  {23621, "PPC", 2},     {23623, "SUBPPC", 1},  {23624, "BORDCR", 1},
    {23625, "E_PPC", 2},  {23627, "VARS", 2},    {23629, "DEST", 2},    {23631, "CHANS", 2},
    {23633, "CURCHL", 2}, {23635, "PROG", 2},    {23637, "NXTLIN", 2},  {23639, "DATADD", 2},
    {23641, "E_LINE", 2}, {23643, "K_CUR", 2},   {23645, "CH_ADD", 2},  {23647, "X_PTR", 2},
    {23649, "WORKSP", 2}, {23651, "STKBOT", 2},  {23653, "STKEND", 2},  {23655, "BREG", 1},
    {23656, "MEM", 2},    {23658, "FLAGS2", 1},  {23659, "DF_SZ", 1},   {23660, "S_TOP", 2},
    {23662, "OLDPPC", 2}, {23664, "OSPPC", 1},   {23665, "FLAGX", 1},   {23666, "STRLEN", 2},
    {23668, "T_ADDR", 2}, {23670, "SEED", 2},    {23672, "FRAMES", 3},  {23675, "UDG", 2},
    {23677, "COORDS", 2}, {23679, "P_POSN", 1},  {23680, "PR_CC", 2},   {23682, "ECHO_E", 2},
    {23684, "DF_CC", 2},  {23686, "DF_CCL", 2},  {23688, "S_POSN", 2},  {23690, "SPOSNL", 2},
    {23692, "SCR_CT", 1}, {23693, "ATTR_P", 1},  {23694, "MASK_P", 1},  {23695, "ATTR_T", 1},
    {23696, "MASK_T", 1}, {23697, "P_FLAG", 1},  {23698, "MEMBOT", 30}, {23728, "NMIADD", 2},
    {23730, "RAMTOP", 2}, {23732, "P_RAMT", 2},
};

// TR-DOS's functions through 3D13h, by their number in C, as its
// programmer's manual describes them; others are given by number alone.
constexpr int kTrdosCall = 0x3D13;
constexpr const char* kTrdosFunctions[] = {
    "initialise the interface",
    "select the drive in A",
    "seek the track in A",
    "set the sector in A",
    "set the buffer to HL",
    "read B sectors from track D, sector E",
    "write B sectors to track D, sector E",
};

QString trdosFunctionNote(int function)
{
    QString note = QStringLiteral("TR-DOS function %1h").arg(function, 2, 16, QLatin1Char('0'));
    if (function < int(std::size(kTrdosFunctions)))
        note += QLatin1String(": ") + QLatin1String(kTrdosFunctions[function]);
    return note;
}

// The known address `address` falls in, or null.
const KnownAddress* knownAddress(int address, bool target)
{
    if (target) {
        for (const KnownAddress& k : kEntryPoints)
            if (k.address == address)
                return &k;
        return nullptr;
    }
    for (const KnownAddress& k : kDataAddresses)
        if (address >= k.address && address < k.address + k.size)
            return &k;
    return nullptr;
}

QString nameOf(const KnownAddress& k, int address)
{
    const QString base = QLatin1String(k.name);
    return address == k.address ? base : QStringLiteral("%1+%2").arg(base).arg(address - k.address);
}

bool endsPath(const Z80Instruction& in)
{
    switch (in.flow) {
    case Z80Flow::Jump:
    case Z80Flow::IndirectJump:
    case Z80Flow::Return:
    case Z80Flow::Data: return true;
    case Z80Flow::Call:
        // The ROM's error restart never comes back, and its calculator
        // reads the bytes after rst 28h as its own program: the bytes after
        // either are data.
        return in.target == 0x08 || in.target == 0x28;
    default: return false;
    }
}

constexpr int kDataRowBytes = 8;
constexpr int kCommentColumn = 40;

QString printable(const QByteArray& bytes)
{
    QString s;
    for (char c : bytes) {
        const auto u = static_cast<uint8_t>(c);
        s += u >= 0x20 && u < 0x7F ? QChar(u) : QChar(u'.');
    }
    return s;
}

QString defb(const QByteArray& bytes)
{
    QString s = QStringLiteral("defb ");
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i)
            s += u',';
        s += z80Hex8(static_cast<uint8_t>(bytes[i]));
    }
    return s;
}

void appendLine(QString& s, const QString& body, const QString& comment)
{
    const qsizetype start = s.size();
    s += QLatin1String("        ");
    s += body;
    if (!comment.isEmpty()) {
        const qsizetype width = s.size() - start;
        if (width < kCommentColumn - 1)
            s += QString(kCommentColumn - 1 - width, u' ');
        s += QLatin1String(" ; ");
        s += comment;
    }
    s += u'\n';
}

} // namespace

QString z80Hex8(int value)
{
    return hexDigits(value & 0xFF, 2);
}

QString z80Hex16(int value)
{
    return hexDigits(value & 0xFFFF, 4);
}

Z80Instruction decodeZ80(const QByteArray& data, qsizetype offset, int address)
{
    Z80Instruction in;
    in.address = address & 0xFFFF;
    in.flow = Z80Flow::Plain;
    ByteReader r(data, offset);
    decodeMain(r, in, nullptr);
    in.length = r.used();
    if (r.cut()) {
        Z80Instruction cut;
        cut.address = in.address;
        cut.length = static_cast<int>(data.size() - offset);
        cut.flow = Z80Flow::Data;
        cut.assemblable = false;
        return cut;
    }
    return in;
}

QString z80AddressName(int address, bool target)
{
    const KnownAddress* k = knownAddress(address & 0xFFFF, target);
    return k ? nameOf(*k, address & 0xFFFF) : QString();
}

int Z80Listing::codeBytes() const
{
    int n = 0;
    for (const Z80Row& row : rows)
        if (row.code)
            n += row.length;
    return n;
}

Z80Listing disassemble(const QByteArray& data, int origin, const QList<int>& entries,
                       OriginTrace originTrace)
{
    Z80Listing listing;
    origin &= 0xFFFF;
    listing.origin = origin;
    const qsizetype size = data.size();
    // Bytes with an address, past which everything is data.
    const qsizetype addressable = std::min<qsizetype>(size, kAddressSpace - origin);
    auto offsetOf = [&](int address) -> qsizetype {
        const qsizetype off = address - origin;
        return off >= 0 && off < addressable ? off : -1;
    };

    enum : uint8_t { Unclaimed, Start, Inside };
    std::vector<uint8_t> claim(static_cast<size_t>(size), Unclaimed);
    // The instruction starting at each offset, by its index in `decoded`.
    std::vector<Z80Instruction> decoded;
    std::vector<int> instructionAt(static_cast<size_t>(size), -1);
    std::vector<bool> labelled(static_cast<size_t>(size), false);

    std::vector<qsizetype> work;
    auto addEntry = [&](int address) {
        const qsizetype off = offsetOf(address & 0xFFFF);
        if (off >= 0)
            work.push_back(off);
    };
    // A stack: the entries given are followed first, in their order, and
    // win where their code overlaps what the origin's path decodes.
    for (auto it = entries.crbegin(); it != entries.crend(); ++it)
        if (*it >= 0 && *it < kAddressSpace)
            addEntry(*it);
    if (originTrace == OriginTrace::Always || work.empty()) {
        const qsizetype start = offsetOf(origin);
        if (start >= 0)
            work.insert(work.begin(), start); // the bottom of the stack: followed last
    }
    for (qsizetype e : work)
        labelled[e] = true;

    while (!work.empty()) {
        qsizetype off = work.back();
        work.pop_back();
        while (off >= 0 && off < addressable && claim[off] == Unclaimed) {
            Z80Instruction in = decodeZ80(data, off, origin + static_cast<int>(off));
            if (in.flow == Z80Flow::Data || off + in.length > addressable)
                break;
            bool free = true;
            for (int i = 1; i < in.length; ++i)
                free = free && claim[off + i] == Unclaimed;
            if (!free)
                break;
            claim[off] = Start;
            for (int i = 1; i < in.length; ++i)
                claim[off + i] = Inside;
            instructionAt[off] = static_cast<int>(decoded.size());
            const int length = in.length;
            const bool ends = endsPath(in);
            const qsizetype target =
                in.target >= 0 && in.flow != Z80Flow::Plain ? offsetOf(in.target) : -1;
            decoded.push_back(std::move(in));
            if (target >= 0)
                work.push_back(target);
            if (ends)
                break;
            off += length;
        }
    }

    // Labels: every reference into the bytes that lands on the start of an
    // instruction or on data.
    auto labelable = [&](qsizetype off) { return off >= 0 && claim[off] != Inside; };
    for (const Z80Instruction& in : decoded) {
        if (in.operand >= 0) {
            const qsizetype t = offsetOf(in.operand);
            if (labelable(t))
                labelled[t] = true;
        }
    }
    auto labelOf = [&](qsizetype off) {
        return u'L' + upperAddress(origin + static_cast<int>(off));
    };

    // Rows, in order.
    listing.rows.reserve(static_cast<qsizetype>(decoded.size()) + size / kDataRowBytes + 1);
    qsizetype off = 0;
    while (off < size) {
        Z80Row row;
        row.offset = off;
        if (labelled[off])
            row.label = labelOf(off);
        if (claim[off] == Start) {
            row.code = true;
            row.instruction = std::move(decoded[instructionAt[off]]);
            row.length = row.instruction.length;
            Z80Instruction& in = row.instruction;
            if (in.operandAt >= 0) {
                const qsizetype t = offsetOf(in.operand);
                QString name;
                if (labelable(t))
                    name = labelOf(t);
                else if (t < 0) {
                    const KnownAddress* k = knownAddress(in.operand, in.target >= 0);
                    if (k) {
                        name = nameOf(*k, in.operand);
                        listing.names.insert(QLatin1String(k->name), k->address);
                    }
                }
                if (!name.isEmpty()) {
                    in.text.replace(in.operandAt, in.operandLength, name);
                    in.operandLength = name.size();
                }
            }
        } else {
            qsizetype end = off + 1;
            while (end < size && end - off < kDataRowBytes && claim[end] == Unclaimed &&
                   !labelled[end])
                ++end;
            row.length = static_cast<int>(end - off);
        }
        row.bytes = data.mid(off, row.length);
        // A call something jumps to may find C loaded anywhere: no note.
        if (row.code && row.instruction.target == kTrdosCall && row.label.isEmpty() &&
            !listing.rows.isEmpty()) {
            const Z80Row& before = listing.rows.constLast();
            if (before.code && before.offset + 2 == off && before.bytes.size() == 2 &&
                quint8(before.bytes[0]) == 0x0E) // ld c,n
                row.note = trdosFunctionNote(quint8(before.bytes[1]));
        }
        listing.rows.append(std::move(row));
        off += row.length;
    }
    return listing;
}

QString Z80Listing::text() const
{
    QString s;
    s.reserve(rows.size() * 48 + names.size() * 24 + 32);
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        s += it.key() + QLatin1String(" equ ") + z80Hex16(it.value()) + u'\n';
    appendLine(s, QLatin1String("org ") + z80Hex16(origin), QString());
    for (const Z80Row& row : rows) {
        const QString address = upperAddress(origin + static_cast<int>(row.offset));
        if (!row.label.isEmpty())
            s += row.label + QLatin1String(":\n");
        if (row.code && row.instruction.assemblable)
            appendLine(s, row.instruction.text,
                       row.note.isEmpty() ? address : address + u' ' + row.note);
        else if (row.code)
            appendLine(s, defb(row.bytes), address + u' ' + row.instruction.text);
        else
            appendLine(s, defb(row.bytes), address + u' ' + printable(row.bytes));
    }
    return s;
}

} // namespace quillvane::content
