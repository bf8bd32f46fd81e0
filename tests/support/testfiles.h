// SPDX-License-Identifier: MIT
#pragma once
// What several test programs need besides built images: other people's
// images beside the project, a file replaced as an editor replaces it, and
// a second process that keeps a file open for writing.

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

// The real images in ../shared/images beside the project. CI has them; a
// clone on its own does not, and their source carries no licence, so they
// are never copied into the project.
QString sharedImagePath(const QString& name);
bool haveSharedImages();

#define SKIP_WITHOUT_SHARED_IMAGES()                                                               \
    do {                                                                                           \
        if (!haveSharedImages())                                                                   \
            GTEST_SKIP() << "needs the third-party images in ../shared/images, which "             \
                            "are not beside this clone";                                           \
    } while (0)

// Replaces the file at `path` whole by `bytes`, as an editor saving it
// does (a new file renamed over it), dated two seconds later than the last
// file replaced so: a change is seen by size and time, and a test's images
// are often of one size, however coarse the file system's clock.
void replaceFileLater(const QString& path, const QByteArray& bytes);

// A child process that holds `path` open for writing (its standard output
// is appended to the file) until it is destroyed. `running()` is false when
// it could not be started.
class FileWriterProcess
{
  public:
    explicit FileWriterProcess(const QString& path);
    ~FileWriterProcess();
    bool running() const { return m_process.state() == QProcess::Running; }
    void stop();

  private:
    QProcess m_process;
};
