// SPDX-License-Identifier: MIT
#pragma once
// The disk on show as a folder: a child `quillvane-cli mount` serves it
// read-only through FUSE in a folder of its own under the user's runtime
// folder, until it is unmounted (another disk, the window closing) or the
// viewer goes (the child is sent SIGTERM when its parent dies, so a crash
// leaves no mount behind). No widgets: the window asks and shows what the
// mount answers.

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QProcess;
class QTimer;
class QUrl;

namespace quillvane::app {

class FolderMount : public QObject
{
    Q_OBJECT

  public:
    enum class State {
        Idle,     // nothing mounted
        Mounting, // the child runs; the folder is no mount point yet
        Mounted,  // the folder shows the disk
    };

    explicit FolderMount(QObject* parent = nullptr);
    // Ends every mount still there, waiting a bounded time for each.
    ~FolderMount() override;

    // Mounts `source` (an image's path, or an archive's path, "/" and its
    // member) in a new folder named after `name` under runtimeFolder():
    // ready() once the folder is a mount point, failed() with the reason
    // (the child's standard error included) when it does not become one.
    // The source mounted already gives ready() again at once; another
    // source's mount is ended first.
    void mount(const QString& source, const QString& name);
    // Ends the mount: SIGTERM to the child, fusermount3 -u when it does not
    // go, then the empty folder is removed. Returns at once.
    void unmount();

    State state() const { return m_state; }
    QString source() const { return m_source; }
    QString folder() const { return m_folder; }

    // $XDG_RUNTIME_DIR/quillvane, or Qt's runtime location's where that
    // variable is unset.
    static QString runtimeFolder();
    // quillvane-cli beside the running program, else on PATH, else in the
    // build tree's cli folder beside its own; empty when there is none.
    static QString cliProgram();
    // Whether `folder` is a mount point: named as one in the kernel's
    // mount table.
    static bool isMountPoint(const QString& folder);
    // Hands the folder to the desktop, which opens it in a file manager;
    // false when the desktop did not take it.
    static bool openInDesktop(const QString& folder);

    // Seams for tests; an empty one takes the real behaviour.
    struct Hooks {
        std::function<QString()> program; // what runs as quillvane-cli
        std::function<bool(const QString& folder)> isMountPoint;
        std::function<bool(const QUrl& url)> openUrl; // QDesktopServices::openUrl
        int readyTimeoutMs = 0;                       // 0: ReadyTimeoutMs
    };
    static void setHooks(Hooks hooks);

    // How long a folder may take to become a mount point.
    static constexpr int ReadyTimeoutMs = 5000;

  signals:
    void ready(const QString& folder);
    void failed(const QString& message);

  private:
    void childFinished(QProcess* child);
    void childFailedToStart(QProcess* child);
    void poll();
    // The mount did not come: the child is ended, and failed() says why.
    void fail(const QString& reason);
    // Hands the running child over to be ended in the background.
    void release();
    // What the child said on its standard error, for a message.
    QString errorsOf(QProcess* child);

    State m_state = State::Idle;
    QString m_source;
    QString m_folder;
    QProcess* m_child = nullptr;
    QTimer* m_poll = nullptr;
    QElapsedTimer m_clock;    // since the child started
    QByteArray m_errors;      // the end of what the child said on standard error
    bool m_errorsCut = false; // its start dropped
    // Children being ended, each with its folder to remove.
    QList<QPointer<QProcess>> m_ending;
};

} // namespace quillvane::app
