// SPDX-License-Identifier: MIT
#include "about/aboutgeometry.h"

namespace quillvane::about {

int& AboutGaps::operator[](AboutRow row)
{
    switch (row) {
    case AboutRow::Subname: return a;
    case AboutRow::Remark: return b;
    case AboutRow::Licence: return c;
    case AboutRow::EMail: return d;
    case AboutRow::Site: break;
    }
    return e;
}

int aboutRowGap(AboutRow row, bool open, int labelHeight)
{
    if (!open)
        return 0;
    switch (row) {
    case AboutRow::Subname: return labelHeight + 4;
    case AboutRow::Licence: return labelHeight - 4;
    case AboutRow::Remark:
    case AboutRow::EMail:
    case AboutRow::Site: break;
    }
    return labelHeight;
}

} // namespace quillvane::about
