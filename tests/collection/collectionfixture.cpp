// SPDX-License-Identifier: MIT
#include "collectionfixture.h"

#include <QCryptographicHash>
#include <QFileInfo>

using namespace quillvane::collection;

QByteArray codeDisk(const std::string& title, const std::string& name, char fill,
                    const std::string& second)
{
    ImageBuilder b(22);
    b.title(title);
    b.add({name, 'C', 24576, 512, 2, 0, 1}).content(16 * 256, QByteArray(512, fill));
    if (!second.empty()) {
        const QByteArray program = basicLine(10, QByteArray("\xF9\xC0\x30", 3)); // RANDOMIZE USR 0
        b.add({second, 'B', uint16_t(program.size()), uint16_t(program.size()), 1, 2, 1})
            .content(18 * 256, trdosBasicFile(program, 10));
    }
    b.finishDescriptor();
    return b.bytes();
}

QString crc32Of(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFF;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return QStringLiteral("%1").arg(crc ^ 0xFFFFFFFF, 8, 16, QLatin1Char('0'));
}

QString sha1Of(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

QString md5Of(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

void CollectionTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    ASSERT_TRUE(QDir().mkpath(root()));
}

QString CollectionTest::put(const QString& relative, const QByteArray& bytes)
{
    const QString path = root() + QLatin1Char('/') + relative;
    EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    EXPECT_EQ(f.write(bytes), bytes.size());
    return path;
}

IndexSummary CollectionTest::index(QStringList roots, int stopAfter)
{
    if (roots.isEmpty())
        roots << root();
    Collection c;
    QString error;
    EXPECT_TRUE(c.open(dbPath(), Collection::Mode::ReadWrite, &error)) << qPrintable(error);
    Indexer indexer(c);
    m_problems.clear();
    indexer.problem = [this](const IndexProblem& p) { m_problems.append(p); };
    if (stopAfter >= 0)
        indexer.progress = [stopAfter](const IndexProgress& p) { return p.done < stopAfter; };
    const IndexSummary s = indexer.run(roots);
    EXPECT_FALSE(s.databaseFailed) << qPrintable(s.databaseError);
    return s;
}

QVector<FoundEntry> CollectionTest::find(const QString& query)
{
    Collection c;
    QString error;
    EXPECT_TRUE(c.open(dbPath(), Collection::Mode::ReadOnly, &error)) << qPrintable(error);
    const QVector<FoundEntry> found = c.find(query, 0, &error);
    EXPECT_TRUE(error.isEmpty()) << qPrintable(query) << ": " << qPrintable(error);
    return found;
}
