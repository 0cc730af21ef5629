#pragma once

#include "platform/Reporter.h"

// Messages shown in message boxes over the active window, with the icon of
// their kind: information, warning, error (stop) or question (Yes and No,
// and Cancel for QuestionOrCancel). The caption defaults to the program's
// name. Progress lets waiting events through and never asks to stop.
class CWidgetsReporter : public IReporter {
public:
    Answer ShowMessage(const CString& text, MessageKind kind, const CString& caption = "") override;
    bool Progress(int percent, const CString& text) override;
};
