// SPDX-License-Identifier: MIT
#pragma once
// What the collection's tests share: disks built in code, a scratch
// collection folder with its database, and indexing it in-process.

#include "archivemaker.h"
#include "collection/collection.h"
#include "collection/indexer.h"
#include "imagebuilder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

// A standard disk titled `title` holding one code file `name`.C whose 512
// bytes are `fill`, and, when `second` is given, a BASIC file of that name.
QByteArray codeDisk(const std::string& title, const std::string& name, char fill,
                    const std::string& second = std::string());

// The bitwise CRC-32 of zlib and ZIP, written out here so that the index's
// figure is checked against an independent one.
QString crc32Of(const QByteArray& bytes);
QString sha1Of(const QByteArray& bytes);
QString md5Of(const QByteArray& bytes);

class CollectionTest : public ::testing::Test
{
  protected:
    void SetUp() override;

    // A file under the collection folder, its folders made as needed.
    QString put(const QString& relative, const QByteArray& bytes);
    QString root() const { return m_dir.filePath(QStringLiteral("disks")); }
    QString dbPath() const { return m_dir.filePath(QStringLiteral("index.sqlite")); }

    // Indexes `roots` (default: the collection folder) into the database,
    // collecting the problems reported.
    quillvane::collection::IndexSummary index(QStringList roots = {}, int stopAfter = -1);

    // find() on a fresh read-only connection, asserting no error.
    QVector<quillvane::collection::FoundEntry> find(const QString& query);

    QTemporaryDir m_dir;
    QVector<quillvane::collection::IndexProblem> m_problems;
};
