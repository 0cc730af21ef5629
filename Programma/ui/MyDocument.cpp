#include "ui/MyDocument.h"

namespace {

int g_lastSerial = 0;

}  // namespace

CMyDocument::CMyDocument() : m_serial(++g_lastSerial) {}
