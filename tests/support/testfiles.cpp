// SPDX-License-Identifier: MIT
#include "testfiles.h"

#include <QFileInfo>

QString sharedImagePath(const QString& name)
{
    return QStringLiteral(QUILLVANE_SHARED_IMAGES "/") + name;
}

bool haveSharedImages()
{
    return QFileInfo(QStringLiteral(QUILLVANE_SHARED_IMAGES)).isDir();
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
