// SPDX-License-Identifier: MIT
#include "content/textcontent.h"

namespace quillvane::content {

namespace {

bool isTextByte(quint8 b)
{
    return (b >= 0x20 && b < 0x7F) || b == '\t' || b == '\r' || b == '\n';
}

// The length of `data` without its trailing 0x00 / 0x1A filler.
qsizetype contentLength(const QByteArray& data)
{
    qsizetype n = data.size();
    while (n > 0 && (data[n - 1] == '\0' || data[n - 1] == '\x1A'))
        --n;
    return n;
}

} // namespace

bool isMostlyText(const QByteArray& data)
{
    const qsizetype n = contentLength(data);
    if (n == 0)
        return false;
    qsizetype text = 0;
    for (qsizetype i = 0; i < n; ++i)
        text += isTextByte(quint8(data[i]));
    return text * 100 >= n * text::MinimumPercent;
}

QStringList textLines(const QByteArray& data)
{
    QStringList lines;
    const qsizetype n = contentLength(data);
    QString line;
    for (qsizetype i = 0; i < n; ++i) {
        const quint8 b = quint8(data[i]);
        if (b == '\r' || b == '\n') {
            lines.append(line);
            line.clear();
            if (b == '\r' && i + 1 < n && data[i + 1] == '\n')
                ++i;
        } else {
            line += isTextByte(b) ? QChar(b) : QChar(QChar::ReplacementCharacter);
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

QString textContent(const QByteArray& data)
{
    return textLines(data).join(QLatin1Char('\n'));
}

} // namespace quillvane::content
