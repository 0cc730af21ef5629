#pragma once

#include "platform/CString.h"

#include <QString>

// The program's UTF-8 byte strings and Qt's strings, for the window layer.
inline QString ToQString(const char* text) { return QString::fromUtf8(text ? text : ""); }
inline QString ToQString(const CString& text) { return QString::fromUtf8(text.c_str(), text.GetLength()); }
inline CString ToCString(const QString& text) { return CString(text.toUtf8().toStdString()); }
