#pragma once

#include "platform/CString.h"

#include <functional>
#include <string>

// The text of a CAD view's command line: a rolling transcript of prompts,
// echoed words and messages whose last line is a prompt followed by what the
// user types. Lines end in "\r\n". The window shows it; the view reads the
// typed text from it and writes prompts into it.
class CCommandTranscript {
public:
    explicit CCommandTranscript(CString idlePrompt);

    const CString& GetText() const { return m_text; }
    // The last line, without its line end.
    CString GetCurrentLine() const;
    // What was typed after the last ':' of the current line, trimmed, upper-cased.
    CString GetTypedText() const;
    const CString& GetStepPrompt() const { return m_stepPrompt; }
    const CString& GetIdlePrompt() const { return m_idlePrompt; }

    void NewLine();
    // A new line with a prompt (isPrompt: ": " added) or a message; empty text: the idle prompt.
    void ShowPrompt(const CString& text, bool isPrompt, int maxLength);
    // Appends to the current line.
    void Echo(const CString& text, int maxLength);
    void EnsurePromptLine();
    void ReprintPrompt();
    // Keys typed at the end of the line, upper-cased when the line upper-cases.
    void Type(const CString& typed);
    // One typed character off the end; the prompt is never shortened. False when nothing was removed.
    bool Backspace();

    void SetUpperCase(bool upperCase) { m_upperCase = upperCase; }
    // Called after every change of the text (the window showing it refreshes).
    void SetChangedCallback(std::function<void()> changed) { m_changed = std::move(changed); }

private:
    void Trim(int maxLength);
    void SetText(std::string text);

    bool m_upperCase = true;
    CString m_stepPrompt;
    CString m_idlePrompt;
    CString m_text;
    std::function<void()> m_changed;
};
