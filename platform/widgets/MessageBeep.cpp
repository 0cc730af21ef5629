/*
 * Sounds the system beep and counts each call in one process-wide counter.
 */
#include "platform/widgets/MessageBeep.h"

#include <QApplication>

namespace {

unsigned g_beeps = 0;

}  // namespace

void MessageBeep()
{
    ++g_beeps;
    QApplication::beep();
}

unsigned MessageBeepCount() { return g_beeps; }
