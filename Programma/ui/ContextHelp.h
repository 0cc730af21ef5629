#pragma once

#include "platform/CString.h"
#include "platform/gui/CRect.h"

#include <cstdint>

class CWnd;
using UINT = unsigned int;

// What the context-help bases share. The context-help file is the folder
// g_ContextHelpChmPath; its topic list g_ContextHelpTopicsFile holds the
// pop-up texts.

// The topic list's path; empty while context help is off.
CString ContextHelpTopicListPath();
// Whether context help is on. A path whose topic list is missing is emptied:
// context help stays off for the rest of the run.
bool CheckContextHelpFile();
// The control a help request at the screen point is for: the last direct
// child with an id of 1000 or more (not 0xFFFF) whose rectangle holds the
// point; 0 when none does.
UINT HelpControlAt(const CWnd& window, CPoint screenPoint);
// A control's topic: template id x 65536 + control id, both 16-bit.
uint32_t ControlHelpTopic(UINT templateId, UINT controlId);
// Shows the topic's text from the topic list (string 30000 when the list has
// none) at the point; false when there is nothing to show.
bool ShowContextHelpTopic(uint32_t topic, CPoint screenPoint);
