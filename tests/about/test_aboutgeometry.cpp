// SPDX-License-Identifier: MIT
#include "about/aboutgeometry.h"

#include <gtest/gtest.h>

#include "quillvane.h"

TEST(AboutRowRules, GapsOfOpenAndCollapsedRows)
{
    struct Case {
        AboutRow row;
        bool open;
        int height, gap;
    };
    const Case cases[] = {
        {AboutRow::Subname, true, 17, 21}, // four pixels of air under the subname
        {AboutRow::Remark, true, 15, 15},  {AboutRow::Licence, true, 15, 11},
        {AboutRow::EMail, true, 15, 15},   {AboutRow::Site, true, 16, 16},
        {AboutRow::Subname, false, 17, 0}, {AboutRow::Remark, false, 15, 0},
        {AboutRow::Licence, false, 15, 0}, {AboutRow::EMail, false, 15, 0},
        {AboutRow::Site, false, 16, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(aboutRowGap(c.row, c.open, c.height), c.gap) << int(c.row) << " " << c.open;
}

TEST(AboutRowRules, EachRowGovernsItsOwnGap)
{
    AboutGaps g;
    EXPECT_EQ(g.c, -4); // a new panel's separator sits 4 pixels higher
    g[AboutRow::Subname] = 1;
    g[AboutRow::Remark] = 2;
    g[AboutRow::Licence] = 3;
    g[AboutRow::EMail] = 4;
    g[AboutRow::Site] = 5;
    EXPECT_EQ(g.a, 1);
    EXPECT_EQ(g.b, 2);
    EXPECT_EQ(g.c, 3);
    EXPECT_EQ(g.d, 4);
    EXPECT_EQ(g.e, 5);
}
