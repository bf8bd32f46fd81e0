// SPDX-License-Identifier: MIT
// Catalogues in the XML DAT form: images matched by SHA-1, MD5, or CRC-32
// with the size; what no catalogue names stays unknown.
#include "collectionfixture.h"

#include "collection/datfile.h"

using namespace quillvane::collection;

namespace {

// Wraps game elements in a whole catalogue. The header's name, "Test TR-DOS", is what the matches
// expected below end in, so the two must change together. The DOCTYPE that points to an outside
// DTD must not get the file refused.
QByteArray datFile(const QByteArray& games)
{
    return "<?xml version=\"1.0\"?>\n"
           "<!DOCTYPE datafile PUBLIC \"-//Logiqx//DTD ROM Management Datafile//EN\" "
           "\"http://www.logiqx.com/Dats/datafile.dtd\">\n"
           "<datafile>\n<header><name>Test TR-DOS</name></header>\n" +
           games + "</datafile>\n";
}

// Both arguments go in unescaped, so a name holding a quote, "<" or "&" would break the XML.
QByteArray game(const QByteArray& name, const QByteArray& attributes)
{
    return "<game name=\"" + name + "\"><description>" + name + "</description><rom name=\"" +
           name + ".trd\" " + attributes + "/></game>\n";
}

} // namespace

TEST_F(CollectionTest, IdentifiesBySha1Md5OrCrcAndSize)
{
    const QByteArray a = codeDisk("A", "a", 'a');
    const QByteArray b = codeDisk("B", "b", 'b');
    const QByteArray c = codeDisk("C", "c", 'c');
    const QByteArray d = codeDisk("D", "d", 'd');
    const QByteArray e = codeDisk("E", "e", 'e');
    put(QStringLiteral("a.trd"), a);
    put(QStringLiteral("z.zip"), makeArchive(ArchiveKind::Zip, {{"b.trd", b}}));
    put(QStringLiteral("c.trd"), c);
    put(QStringLiteral("d.trd"), d);
    put(QStringLiteral("e.trd"), e);
    index();

    // Taken from a but written into Gamma's entry for c: the CRC match holds only while codeDisk
    // makes both disks the same size.
    const QByteArray size = QByteArray::number(a.size());
    DatCatalogue catalogue;
    QString error;
    // Alpha's SHA-1 is in upper case, so the match must ignore case. Beta's SHA-1 is not that of
    // b, yet its MD5 must still be found: a hash that differs does not rule out the next one.
    ASSERT_TRUE(catalogue.addBytes(
        datFile(game("Alpha (1986)(Somebody)", "sha1=\"" + sha1Of(a).toUpper().toLatin1() + "\"") +
                game("Beta",
                     "md5=\"" + md5Of(b).toLatin1() + "\" sha1=\"" + QByteArray(40, '0') + "\"") +
                game("Gamma", "size=\"" + size + "\" crc=\"" + crc32Of(c).toLatin1() + "\"") +
                // The right CRC with the wrong size is another file.
                game("Delta", "size=\"1234\" crc=\"" + crc32Of(d).toLatin1() + "\"")),
        QStringLiteral("test.dat"), &error))
        << qPrintable(error);
    EXPECT_EQ(catalogue.size(), 4);

    Collection collection;
    ASSERT_TRUE(collection.open(dbPath(), Collection::Mode::ReadOnly, &error));
    QStringList names;
    for (const ImageRecord& r : collection.images(&error)) {
        QString how;
        const DatEntry* entry = catalogue.match(r, &how);
        names << (entry ? entry->game + QLatin1Char('/') + how + QLatin1Char('/') + entry->dat
                        : QStringLiteral("unknown"));
    }
    // The order is that of the paths, not of the catalogue: a, c, d, e, then b inside z.zip. d is
    // unknown for its wrong size, e because no entry was written for it.
    EXPECT_EQ(names,
              QStringList({"Alpha (1986)(Somebody)/sha1/Test TR-DOS", "Gamma/crc32/Test TR-DOS",
                           "unknown", "unknown", "Beta/md5/Test TR-DOS"}));
}

TEST(DatFile, WhatIsNoDatAddsNothing)
{
    // The third text has a complete game before the cut, so a size of 0 proves that entries read
    // before an error are dropped. The fourth is well-formed XML with the wrong root.
    const QByteArray bad[] = {
        "",
        "not xml at all",
        "<datafile><game name=\"x\"><rom name=\"x\" crc=\"00000000\"/></game>", // cut short
        "<softwarelist><game name=\"x\"><rom crc=\"00000000\"/></game></softwarelist>",
    };
    for (const QByteArray& xml : bad) {
        DatCatalogue catalogue;
        QString error;
        EXPECT_FALSE(catalogue.addBytes(xml, QStringLiteral("bad.dat"), &error)) << xml.data();
        EXPECT_TRUE(error.startsWith(QLatin1String("bad.dat: "))) << qPrintable(error);
        EXPECT_EQ(catalogue.size(), 0);
    }
    // An external entity is never fetched or expanded: the file is refused.
    DatCatalogue catalogue;
    QString error;
    EXPECT_FALSE(
        catalogue.addBytes("<!DOCTYPE datafile [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                           "<datafile><game name=\"&x;\"><rom crc=\"00000000\"/></game></datafile>",
                           QStringLiteral("entity.dat"), &error));
    EXPECT_EQ(catalogue.size(), 0);
    // The password file normally has a line for "root"; finding the word here would mean the
    // file's text had leaked into the message.
    EXPECT_FALSE(error.contains(QLatin1String("root"))) << qPrintable(error);
}
