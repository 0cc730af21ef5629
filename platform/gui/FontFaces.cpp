/*
 * Sorts the installed families into scalable and bitmap ones by asking Qt's font database, leaving
 * private families out of both lists. The database needs a running QGuiApplication, so call these
 * after it exists.
 */
#include "platform/gui/FontFaces.h"

#include <QFontDatabase>
#include <QStringList>

std::vector<CString> ScalableFontFaces()
{
    std::vector<CString> faces;
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isScalable(family) && !QFontDatabase::isPrivateFamily(family))
            faces.emplace_back(family.toUtf8().constData());
    }
    return faces;
}

std::vector<CString> BitmapFontFaces()
{
    std::vector<CString> faces;
    for (const QString& family : QFontDatabase::families()) {
        if (!QFontDatabase::isScalable(family) && !QFontDatabase::isPrivateFamily(family))
            faces.emplace_back(family.toUtf8().constData());
    }
    return faces;
}
