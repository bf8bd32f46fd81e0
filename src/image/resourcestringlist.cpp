// SPDX-License-Identifier: MIT
#include "image/resourcestringlist.h"

#include <QCoreApplication>

namespace quillvane::image {

namespace {
const char* const kContext = "ResourceStringList";
}

const char* resourceSourceText(MessageId id)
{
    switch (id) {
    case MessageId::errormsgfnf: return QT_TRANSLATE_NOOP("ResourceStringList", "File not found!");
    case MessageId::errormsgfbusy:
        return QT_TRANSLATE_NOOP("ResourceStringList", "File busy! Can't open file!");
    case MessageId::errormsgifts:
        return QT_TRANSLATE_NOOP("ResourceStringList", "Image file too small!");
    case MessageId::errormsgntrd:
        return QT_TRANSLATE_NOOP("ResourceStringList", "Not TR-DOS image file!");
    case MessageId::errormsgwdf:
        return QT_TRANSLATE_NOOP("ResourceStringList", "Wrong disk format!");
    case MessageId::ImageTooLarge:
        return QT_TRANSLATE_NOOP("ResourceStringList", "Image file too large!");
    case MessageId::DamagedArchive:
        return QT_TRANSLATE_NOOP("ResourceStringList", "Damaged archive!");
    case MessageId::DamagedImage:
        return QT_TRANSLATE_NOOP("ResourceStringList", "Damaged disk image!");
    case MessageId::UnsupportedImage:
        return QT_TRANSLATE_NOOP("ResourceStringList", "Unsupported disk image format!");
    case MessageId::bytesstr: return QT_TRANSLATE_NOOP("ResourceStringList", " bytes");
    }
    return "";
}

QString resourceString(MessageId id)
{
    return QCoreApplication::translate(kContext, resourceSourceText(id));
}

} // namespace quillvane::image
