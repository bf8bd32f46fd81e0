// SPDX-License-Identifier: MIT
#pragma once
// Standard output and standard error for the commands, and the progress
// line a long check shows on a terminal.

#include <QByteArray>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QString>

namespace quillvane::cli {

class Console
{
  public:
    Console();
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Bytes to standard output as they are (UTF-8 text, or a file's data).
    void out(const QByteArray& bytes);
    // Text as UTF-8, its control characters (but line ends and tabs) and
    // the bytes of a name that are no UTF-8 made visible (visibleText()).
    void out(const QString& text);
    // "quillvane-cli: <text>" and a line end on standard error.
    void error(const QString& text);
    bool flushOut();

    // Shows "checked <done> of <total> images" on standard error when it is
    // a terminal, once the run has taken a moment and at most ten times a
    // second, so that short runs and redirected runs never see it.
    // `converted`: "converted <done> of <total> images" instead.
    void progress(qsizetype done, qsizetype total, bool converted = false);
    // The same for any progress line, made only when it is drawn.
    template <typename Line> void progress(Line line)
    {
        if (progressDue())
            drawProgress(line());
    }
    // Removes the progress line, if one is shown.
    void endProgress();

  private:
    void clearProgress();
    bool progressDue();
    void drawProgress(const QString& line);

    bool m_stderrIsTerminal = false;
    bool m_stdoutIsTerminal = false;
    bool m_progressShown = false;
    QElapsedTimer m_sinceStart;
    qint64 m_lastDrawn = 0;
};

// One compact JSON object and a line end, escaped as escapedJson() does.
QByteArray jsonLine(const QJsonObject& object);

} // namespace quillvane::cli
