// SPDX-License-Identifier: MIT
#include "checkschema.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// The kinds, and which of them are problems.
const QSet<QString>& problemKinds()
{
    static const QSet<QString> kinds = {"shortHeader",
                                        "foreignDiskType",
                                        "foreignId",
                                        "fileCountTooLarge",
                                        "descriptorMismatch",
                                        "hiddenEntry",
                                        "startsInTrackZero",
                                        "badFirstSector",
                                        "pastEnd",
                                        "pastData",
                                        "overlap",
                                        "badSectors",
                                        "lengthPastSectors",
                                        "duplicateName"};
    return kinds;
}
const QSet<QString>& noteKinds()
{
    static const QSet<QString> kinds = {"deletedRecoverable", "deletedLost"};
    return kinds;
}
const QStringList& factMembers()
{
    static const QStringList members = {"fileCount",       "deletedCount",   "freeSectors",
                                        "firstFreeSector", "firstFreeTrack", "diskType",
                                        "trdosId"};
    return members;
}

bool isInteger(const QJsonValue& v)
{
    return v.isDouble() && v.toDouble() == double(qint64(v.toDouble()));
}

void expectFacts(const QJsonValue& value, const char* which)
{
    SCOPED_TRACE(which);
    ASSERT_TRUE(value.isObject());
    const QJsonObject facts = value.toObject();
    EXPECT_EQ(facts.size(), factMembers().size());
    for (const QString& m : factMembers())
        EXPECT_TRUE(isInteger(facts.value(m))) << m.toStdString();
}

void expectFinding(const QJsonValue& value)
{
    ASSERT_TRUE(value.isObject());
    const QJsonObject f = value.toObject();
    const QString kind = f.value("kind").toString();
    SCOPED_TRACE(kind.toStdString());
    const bool problem = problemKinds().contains(kind);
    ASSERT_TRUE(problem || noteKinds().contains(kind)) << "unknown kind";
    EXPECT_EQ(f.value("problem"), QJsonValue(problem));
    EXPECT_TRUE(f.value("text").isString());
    EXPECT_FALSE(f.value("text").toString().isEmpty());

    ASSERT_TRUE(f.value("files").isArray());
    for (const QJsonValue& file : f.value("files").toArray()) {
        ASSERT_TRUE(file.isObject());
        const QJsonObject o = file.toObject();
        EXPECT_EQ(o.size(), 2);
        EXPECT_TRUE(isInteger(o.value("index")));
        EXPECT_GE(o.value("index").toInt(-1), 0);
        EXPECT_TRUE(o.value("name").isString());
    }
    ASSERT_TRUE(f.value("sectors").isArray());
    static const QRegularExpression label(QStringLiteral("^[0-9A-F]{2,}[0-9A-F]{2}$"));
    for (const QJsonValue& s : f.value("sectors").toArray())
        EXPECT_TRUE(label.match(s.toString()).hasMatch()) << s.toString().toStdString();

    const bool mismatch = kind == QLatin1String("descriptorMismatch");
    EXPECT_EQ(f.contains("field"), mismatch);
    if (mismatch)
        EXPECT_TRUE(factMembers().contains(f.value("field").toString()));
    const bool length = kind == QLatin1String("lengthPastSectors");
    for (const char* figure : {"length", "sectorsNeeded", "sectorCount"}) {
        EXPECT_EQ(f.contains(figure), length) << figure;
        if (length)
            EXPECT_TRUE(isInteger(f.value(figure)) && f.value(figure).toInt(-1) >= 0) << figure;
    }
    if (length)
        EXPECT_GT(f.value("sectorsNeeded").toInt(), f.value("sectorCount").toInt());
    if (length)
        EXPECT_EQ(f.value("files").toArray().size(), 1);
    if (kind == QLatin1String("duplicateName"))
        EXPECT_GE(f.value("files").toArray().size(), 2);
    EXPECT_EQ(f.size(), mismatch ? 6 : length ? 8 : 5) << "members beyond the schema";
}

} // namespace

void expectMatchesCheckSchema(const QByteArray& line)
{
    SCOPED_TRACE(line.left(200).toStdString());
    EXPECT_FALSE(line.contains('\n')) << "one object, one line";
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    ASSERT_TRUE(doc.isObject());
    const QJsonObject o = doc.object();
    static const QSet<QString> members = {"image",    "ok",       "stored",
                                          "computed", "findings", "checksumMismatch"};
    for (const QString& key : o.keys())
        EXPECT_TRUE(members.contains(key)) << "unknown member " << key.toStdString();
    if (o.contains("image"))
        EXPECT_TRUE(o.value("image").isString());
    if (o.contains("checksumMismatch"))
        EXPECT_EQ(o.value("checksumMismatch"), QJsonValue(true));
    ASSERT_TRUE(o.value("ok").isBool());
    expectFacts(o.value("stored"), "stored");
    expectFacts(o.value("computed"), "computed");
    ASSERT_TRUE(o.value("findings").isArray());
    bool anyProblem = false, notesBegun = false;
    for (const QJsonValue& f : o.value("findings").toArray()) {
        expectFinding(f);
        const bool problem = f.toObject().value("problem").toBool();
        anyProblem = anyProblem || problem;
        // Problems first, then the notes on deleted files.
        EXPECT_FALSE(problem && notesBegun) << "a problem after a note";
        notesBegun = notesBegun || !problem;
    }
    EXPECT_EQ(o.value("ok").toBool(), !anyProblem);
}
