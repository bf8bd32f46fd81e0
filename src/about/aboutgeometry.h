// SPDX-License-Identifier: MIT
#pragma once

namespace quillvane::about {

// The row rules of the About panel, without widgets: which gap a row gives
// its neighbour when it opens or collapses. The panel applies them when a
// property changes, when it is resized and when it paints.

// The rows that open and collapse, each with the gap it governs:
// Subname A (lowers the version line), Remark B (lowers the licence line),
// Licence C (lowers the top separator), EMail D (lifts the site row) and
// Site E (lifts the copyright line).
enum class AboutRow { Subname, Remark, Licence, EMail, Site };
constexpr int AboutRowCount = 5;

struct AboutGaps {
    int a = 0, b = 0, c = -4, d = 0, e = 0; // as a new panel has them
    int& operator[](AboutRow row);
    bool operator==(const AboutGaps& o) const
    {
        return a == o.a && b == o.b && c == o.c && d == o.d && e == o.e;
    }
};

// The gap a row gives when it opens with a label `labelHeight` pixels high,
// or 0 when it collapses. Open rows make their neighbours touch: the subname
// adds 4 pixels of air, the licence takes 4 back.
int aboutRowGap(AboutRow row, bool open, int labelHeight);

} // namespace quillvane::about
