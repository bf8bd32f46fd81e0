// SPDX-License-Identifier: MIT
#include "testfiles.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

QString sharedImagePath(const QString& name)
{
    return QStringLiteral(QUILLVANE_SHARED_IMAGES "/") + name;
}

bool haveSharedImages()
{
    return QFileInfo(QStringLiteral(QUILLVANE_SHARED_IMAGES)).isDir();
}

void replaceFileLater(const QString& path, const QByteArray& bytes)
{
    static QDateTime when = QDateTime::currentDateTimeUtc();
    when = when.addSecs(2);
    QFile file(path + ".new");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    file.close();
    ASSERT_TRUE(QFile::remove(path) || !QFile::exists(path));
    ASSERT_TRUE(QFile::rename(path + ".new", path));
}

FileWriterProcess::FileWriterProcess(const QString& path)
{
    m_process.setStandardOutputFile(path, QIODevice::Append);
    m_process.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    m_process.waitForStarted();
}

FileWriterProcess::~FileWriterProcess()
{
    stop();
}

void FileWriterProcess::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
}
