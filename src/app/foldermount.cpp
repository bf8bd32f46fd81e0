// SPDX-License-Identifier: MIT
#include "app/foldermount.h"

#include "app/applog.h"
#include "image/plumbing/fileaccess.h"
#include "image/plumbing/mounttable.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillvane::app {
using namespace quillvane::image;

namespace {

FolderMount::Hooks& hooks()
{
    static FolderMount::Hooks h;
    return h;
}

const char* const FolderProperty = "quillvaneFolder";
constexpr int PollMs = 50;
// Ending a mount: how long SIGTERM is given before fusermount3 -u, and that
// before the child is killed.
constexpr int TermGraceMs = 1000;
constexpr int UnmountGraceMs = 1000;
// The most of the child's standard error a message shows (its end).
constexpr int ErrorTextLimit = 4000;

// A folder name made of `name`: no separators, no control characters, no
// byte that is no UTF-8 (the child gets the folder's path as text), and
// short enough for a suffix to fit a file name.
QString folderNameOf(const QString& name)
{
    QString clean;
    for (const QChar c : name)
        clean += (c.isSurrogate() || c.category() == QChar::Other_Control || c == QLatin1Char('/'))
                     ? QLatin1Char('_')
                     : c;
    clean = clean.left(120);
    if (clean.isEmpty() || clean == QLatin1String(".") || clean == QLatin1String(".."))
        clean = QStringLiteral("disk");
    return clean;
}

bool makeFolder(const QString& path)
{
    return ::mkdir(localPath(path).constData(), 0700) == 0;
}

void removeFolder(const QString& path)
{
    // Only an empty folder goes; one still mounted or holding anything stays.
    if (!path.isEmpty() && ::rmdir(localPath(path).constData()) != 0 && errno != ENOENT)
        qCWarning(lcApp) << "folder not removed" << path << std::strerror(errno);
}

void runUnmount(const QString& folder, bool wait)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("fusermount3"));
    if (program.isEmpty())
        return;
    // What it says (nothing mounted there, mostly) is of no use to anyone.
    QProcess unmount;
    unmount.setProgram(program);
    unmount.setArguments({QStringLiteral("-u"), folder});
    unmount.setStandardInputFile(QProcess::nullDevice());
    unmount.setStandardOutputFile(QProcess::nullDevice());
    unmount.setStandardErrorFile(QProcess::nullDevice());
    if (!wait) {
        unmount.startDetached();
        return;
    }
    unmount.start();
    if (!unmount.waitForFinished(UnmountGraceMs))
        unmount.kill();
    unmount.waitForFinished(UnmountGraceMs);
}

// Ends `child` now: the destructor's way, with bounded waits.
void endNow(QProcess* child)
{
    const QString folder = child->property(FolderProperty).toString();
    child->disconnect();
    if (child->state() != QProcess::NotRunning) {
        child->terminate();
        if (!child->waitForFinished(TermGraceMs)) {
            runUnmount(folder, true);
            if (!child->waitForFinished(UnmountGraceMs)) {
                child->kill();
                child->waitForFinished(UnmountGraceMs);
            }
        }
    }
    removeFolder(folder);
}

} // namespace

FolderMount::FolderMount(QObject* parent) : QObject(parent), m_poll(new QTimer(this))
{
    m_poll->setInterval(PollMs);
    connect(m_poll, &QTimer::timeout, this, &FolderMount::poll);
}

FolderMount::~FolderMount()
{
    if (m_child)
        m_ending << m_child;
    for (const QPointer<QProcess>& child : std::as_const(m_ending))
        if (child)
            endNow(child);
}

void FolderMount::setHooks(Hooks h)
{
    hooks() = std::move(h);
}

QString FolderMount::runtimeFolder()
{
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return base.isEmpty() ? QString() : QDir(base).filePath(QStringLiteral("quillvane"));
}

QString FolderMount::cliProgram()
{
    // Installed, the two programs sit side by side; from the build tree,
    // one on PATH is taken before the one built in the cli folder beside
    // the viewer's.
    const QString name = QStringLiteral("quillvane-cli");
    const QDir here(QCoreApplication::applicationDirPath());
    const QFileInfo beside(here.filePath(name));
    if (beside.isFile() && beside.isExecutable())
        return beside.canonicalFilePath();
    const QString onPath = QStandardPaths::findExecutable(name);
    if (!onPath.isEmpty())
        return onPath;
    const QFileInfo built(here.filePath(QStringLiteral("../cli/") + name));
    return built.isFile() && built.isExecutable() ? built.canonicalFilePath() : QString();
}

bool FolderMount::isMountPoint(const QString& folder)
{
    if (hooks().isMountPoint)
        return hooks().isMountPoint(folder);
    return !topMountAt(folder).isEmpty();
}

bool FolderMount::openInDesktop(const QString& folder)
{
    const QUrl url = QUrl::fromLocalFile(folder);
    qCDebug(lcApp) << "opening the folder" << url;
    const bool opened = hooks().openUrl ? hooks().openUrl(url) : QDesktopServices::openUrl(url);
    if (!opened)
        qCWarning(lcApp) << "the desktop did not open" << url;
    return opened;
}

void FolderMount::mount(const QString& source, const QString& name)
{
    if (m_state != State::Idle && source == m_source) {
        if (m_state == State::Mounted)
            emit ready(m_folder);
        return; // on its way: ready() or failed() follows
    }
    unmount();

    const QString program = hooks().program ? hooks().program() : cliProgram();
    if (program.isEmpty()) {
        emit failed(tr("The disk cannot be opened as a folder: quillvane-cli was found "
                       "neither beside the viewer nor on the PATH."));
        return;
    }
    const QString base = runtimeFolder();
    if (base.isEmpty()) {
        emit failed(tr("The disk cannot be opened as a folder: there is no runtime folder "
                       "(XDG_RUNTIME_DIR) to mount it in."));
        return;
    }
    if (!makeFolder(base) && (errno != EEXIST || !QFileInfo(base).isDir())) {
        const int error = errno == EEXIST ? ENOTDIR : errno;
        emit failed(tr("The disk cannot be opened as a folder: the folder %1 cannot be "
                       "created (%2).")
                        .arg(displayPath(base), qt_error_string(error)));
        return;
    }
    // A folder of its own, made here so no other mount can take it.
    const QString stem = folderNameOf(name);
    QString folder;
    int error = EEXIST;
    for (int n = 1; n <= 1000 && folder.isEmpty() && error == EEXIST; ++n) {
        const QString candidate =
            QDir(base).filePath(n == 1 ? stem : QStringLiteral("%1 (%2)").arg(stem).arg(n));
        if (makeFolder(candidate))
            folder = candidate;
        else
            error = errno;
    }
    if (folder.isEmpty()) {
        emit failed(tr("The disk cannot be opened as a folder: no folder can be created in "
                       "%1 (%2).")
                        .arg(displayPath(base), qt_error_string(error)));
        return;
    }

    auto* child = new QProcess(this);
    child->setProperty(FolderProperty, folder);
    child->setProgram(program);
    // An absolute path never reads as an option.
    const QString absolute =
        QDir::isRelativePath(source) ? QDir::current().absoluteFilePath(source) : source;
    child->setArguments(
        {QStringLiteral("mount"), absolute, folder, QStringLiteral("--foreground")});
    child->setStandardInputFile(QProcess::nullDevice());
    child->setStandardOutputFile(QProcess::nullDevice());
    const pid_t viewer = ::getpid();
    child->setChildProcessModifier([viewer] {
        // The mount goes with the viewer, however the viewer ends; a viewer
        // gone before this line ran has no one left to wait for.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != viewer)
            ::_exit(1);
    });
    // Its standard error is kept for a message, the end of it only, so a
    // child that talks for hours costs no more memory than one that fails.
    connect(child, &QProcess::readyReadStandardError, this, [this, child] {
        m_errors += child->readAllStandardError();
        if (m_errors.size() > 2 * ErrorTextLimit) {
            m_errors = m_errors.right(ErrorTextLimit);
            m_errorsCut = true;
        }
    });
    connect(child, &QProcess::finished, this, [this, child] { childFinished(child); });
    connect(child, &QProcess::errorOccurred, this, [this, child](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            childFailedToStart(child);
    });
    m_child = child;
    m_errors.clear();
    m_errorsCut = false;
    m_source = source;
    m_folder = folder;
    m_state = State::Mounting;
    qCDebug(lcApp) << "mounting" << source << "at" << folder << "with" << program;
    m_clock.start();
    child->start();
    if (m_child == child)
        m_poll->start();
}

void FolderMount::poll()
{
    if (m_state != State::Mounting)
        return;
    if (isMountPoint(m_folder)) {
        m_poll->stop();
        m_state = State::Mounted;
        qCDebug(lcApp) << "mounted" << m_folder;
        emit ready(m_folder);
        return;
    }
    const int limit = hooks().readyTimeoutMs > 0 ? hooks().readyTimeoutMs : ReadyTimeoutMs;
    if (m_clock.elapsed() >= limit)
        fail(tr("The disk did not appear as a folder within %n second(s).", nullptr,
                (limit + 999) / 1000));
}

QString FolderMount::errorsOf(QProcess* child)
{
    m_errors += child->readAllStandardError();
    QString text = QString::fromLocal8Bit(m_errors).trimmed();
    if (m_errorsCut || text.size() > ErrorTextLimit)
        text = QStringLiteral("…") + text.right(ErrorTextLimit);
    return text;
}

void FolderMount::fail(const QString& reason)
{
    QString message = reason;
    if (m_child) {
        const QString errors = errorsOf(m_child);
        if (!errors.isEmpty())
            message += QStringLiteral("\n\n") + errors;
    }
    qCDebug(lcApp) << "mount failed" << m_folder << message;
    release();
    emit failed(message);
}

void FolderMount::childFailedToStart(QProcess* child)
{
    if (child != m_child)
        return;
    fail(tr("The disk cannot be opened as a folder: %1 could not be started (%2).")
             .arg(displayPath(child->program()), child->errorString()));
}

void FolderMount::childFinished(QProcess* child)
{
    if (child != m_child)
        return;
    if (m_state == State::Mounting) {
        fail(tr("The disk cannot be opened as a folder: quillvane-cli mount ended before "
                "the folder was ready."));
        return;
    }
    // Unmounted from outside while on show: nothing is left to serve.
    qCDebug(lcApp) << "mount ended by itself" << m_folder;
    release();
}

void FolderMount::unmount()
{
    if (m_state == State::Idle)
        return;
    qCDebug(lcApp) << "unmounting" << m_folder;
    release();
}

void FolderMount::release()
{
    m_poll->stop();
    m_state = State::Idle;
    m_source.clear();
    m_folder.clear();
    QProcess* child = m_child;
    m_child = nullptr;
    if (!child)
        return;
    const QString folder = child->property(FolderProperty).toString();
    disconnect(child, nullptr, this, nullptr);
    if (child->state() == QProcess::NotRunning) {
        removeFolder(folder);
        child->deleteLater();
        return;
    }
    // SIGTERM; then the kernel's own unmount; then SIGKILL. The folder goes
    // once the child has.
    m_ending << child;
    connect(child, &QProcess::finished, child, [child, folder] {
        removeFolder(folder);
        child->deleteLater();
    });
    QTimer::singleShot(TermGraceMs, child, [folder] { runUnmount(folder, false); });
    QTimer::singleShot(TermGraceMs + UnmountGraceMs, child, [child] { child->kill(); });
    child->terminate();
    m_ending.removeAll(nullptr);
}

} // namespace quillvane::app
