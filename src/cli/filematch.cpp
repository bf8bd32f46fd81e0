// SPDX-License-Identifier: MIT
#include "cli/filematch.h"

namespace quillvane::cli {
using namespace quillvane::image;

namespace {

QChar typeLetter(char ext)
{
    const auto b = uint8_t(ext);
    return QLatin1Char((b < 32 || b > 127) ? '?' : char(b));
}

QString trimBlanks(const QString& s)
{
    qsizetype from = 0, to = s.size();
    while (from < to && s[from] == QLatin1Char(' '))
        ++from;
    while (to > from && s[to - 1] == QLatin1Char(' '))
        --to;
    return s.mid(from, to - from);
}

} // namespace

FileArgument parseFileArgument(const QString& text)
{
    FileArgument out;
    if (text.size() >= 2 && text[0] == QLatin1Char('#')) {
        bool digitsOnly = true;
        for (qsizetype i = 1; i < text.size(); ++i)
            digitsOnly = digitsOnly && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9');
        if (digitsOnly) {
            // Far too many digits still name no entry; keep them out of range
            // rather than letting the number wrap.
            bool ok = false;
            const qint64 n = text.mid(1).toLongLong(&ok);
            out.kind = FileArgument::Kind::Index;
            out.index = ok ? n : -1;
            return out;
        }
    }
    if (text.size() < 3 || text[text.size() - 2] != QLatin1Char('.'))
        return out;
    const QString name = trimBlanks(text.left(text.size() - 2));
    if (name.isEmpty())
        return out;
    out.kind = FileArgument::Kind::Name;
    out.name = name;
    out.type = text[text.size() - 1];
    return out;
}

QList<int> matchingFiles(const TTRDImage& image, const FileArgument& argument)
{
    QList<int> found;
    switch (argument.kind) {
    case FileArgument::Kind::Invalid: break;
    case FileArgument::Kind::Index:
        if (argument.index >= 1 && argument.index <= qint64(image.Files.size()))
            found << int(argument.index - 1);
        break;
    case FileArgument::Kind::Name:
        for (size_t i = 0; i < image.Files.size(); ++i) {
            const TTRDFile& f = image.Files[i];
            if (typeLetter(f.Ext) != argument.type)
                continue;
            const QString name = QString::fromLatin1(f.Name.data(), qsizetype(f.Name.size()));
            if (trimBlanks(name) == argument.name)
                found << int(i);
        }
        break;
    }
    return found;
}

QString fileArgumentFor(const TTRDImage& image, int index)
{
    const TTRDFile& f = image.Files[size_t(index)];
    const QString name = trimBlanks(QString::fromLatin1(f.Name.data(), qsizetype(f.Name.size()))) +
                         QLatin1Char('.') + typeLetter(f.Ext);
    if (!name.contains(QChar(0x7F))) {
        const QList<int> found = matchingFiles(image, parseFileArgument(name));
        if (!found.isEmpty() && found.first() == index)
            return name;
    }
    return QLatin1Char('#') + QString::number(index + 1);
}

} // namespace quillvane::cli
