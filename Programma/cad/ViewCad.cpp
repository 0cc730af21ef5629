/*
 * Runs the view's command line as a state machine held in command and step. ExecuteCommandLine
 * takes the typed text, InterpretaComandoUtente cuts it into tokens, and ProcessCommandStep offers
 * each token in turn as a transparent word, as an answer to the running step and, through
 * DefaultToken, as a coordinate or a command word. BeginCommandStepWithText opens a step and
 * EndCommand closes the command. One command can be parked by SuspendCommand while another runs,
 * and EndCommand brings it back.
 */
#include "cad/ViewCad.h"

#include "cad/CadViewHost.h"
#include "cad/CadViewTexts.h"
#include "cad/DynamicElements.h"
#include "core/ActionLog.h"
#include "platform/Reporter.h"

#include <exception>

using namespace cadview;

namespace {

bool IsDragOrTransform(int command)
{
    return command == CMD_DRAG_MOVE || command == CMD_GRIP_DRAG_START || command == CMD_GRIP_DRAG ||
           command == CMD_MOVE || command == CMD_ROTATE || command == CMD_SCALE;
}

} // namespace

// The typed-input helper keeps a reference to the calculator, so m_calculator must stay declared
// before m_typed.
CViewCad::CViewCad(ICadViewHost& host, double unitFactor)
    : m_host(host), m_typed(m_calculator, unitFactor), m_transcript(CadViewText(IDS_IDLE_PROMPT))
{
}

CString CViewCad::FormatText(unsigned id, double a) const { return CString::Formatted(CadViewText(id).c_str(), a); }

CString CViewCad::FormatText(unsigned id, double a, double b) const
{
    return CString::Formatted(CadViewText(id).c_str(), a, b);
}

CString CViewCad::FormatText(unsigned id, const CString& text) const
{
    return CString::Formatted(CadViewText(id).c_str(), text.c_str());
}

CString CViewCad::FormatCount(unsigned id, int count) const { return CString::Formatted(CadViewText(id).c_str(), count); }

void CViewCad::ShowLine(const CString& text) { m_transcript.ShowPrompt(text, false, 1000); }

void CViewCad::ShowLineId(unsigned id) { ShowLine(CadViewText(id)); }

void CViewCad::ShowSelected(int selected)
{
    const CString prompt = m_transcript.GetStepPrompt();
    ShowLine(FormatCount(IDS_SELECTED, selected));
    m_transcript.ShowPrompt(prompt, false, 1000);
}

void CViewCad::ReportEdit(bool applied)
{
    if (!applied)
        ShowLineId(IDS_IMPOSSIBLE);
}

int CViewCad::BeginCommandStep(int newStep, unsigned stringId, bool noPoint)
{
    return BeginCommandStepWithText(newStep, CadViewText(stringId), noPoint);
}

int CViewCad::BeginCommandStepWithValue(int newStep, unsigned stringId, double value)
{
    return BeginCommandStepWithText(newStep, FormatText(stringId, value));
}

// Opens every step, so the layers are checked again at each question. Set command before calling,
// because the check depends on it. A refused check cancels and still returns 1, as the token was
// dealt with.
int CViewCad::BeginCommandStepWithText(int newStep, const CString& text, bool noPoint)
{
    if (!CheckLayerPermissions("")) {
        CancelCommand(true);
        return 1;
    }
    pointRequested = !noPoint;
    // The first step that wants a point gets mode 1 and the following ones mode 2; mode 3, left by
    // a drag, starts again at 1.
    pointInputMode = noPoint ? 0 : (pointInputMode == 1 || pointInputMode == 2) ? 2 : 1;
    step = newStep;
    if (!lineHadText)
        m_transcript.ShowPrompt(text, true, 1000);
    // Kept even when not printed, since InterpretaComandoUtente shows it once the whole line has
    // run.
    currentPrompt = text;
    return 1;
}

// Changes step but not command, so from idle only step shows that something runs; CommandRuns
// tests both for this reason. The flag is kept by address and must outlive the question.
int CViewCad::AskOnOff(bool* flag)
{
    BeginCommandStepWithText(ST_ON_OFF, FormatText(IDS_ON_OFF, CString(*flag ? "ON" : "OFF")));
    onOffTarget = flag;
    return 1;
}

// A view closed during a dynamic zoom leaves the others their dynamic elements.
CViewCad::~CViewCad()
{
    if (step == ST_ZOOM_DYNAMIC || step == ST_ZOOM_DYNAMIC_SIZE)
        ShowDynamicElements(true);
}

int CViewCad::EndCommand(bool recalcExtents, bool redraw, bool redrawAtOnce, bool clearCommandLine)
{
    (void)recalcExtents;
    (void)redrawAtOnce;
    // Must come before command is reset: the stretch of hot grips keeps them hot, while any other
    // command that ends drops them.
    if (gripEditing && command != CMD_GRIP_STRETCH) {
        gripEditing = false;
        m_host.Edits().DropHotGrips();
    }
    dragKind = 0;
    // The vertices are kept when a parked command is about to resume, since it may still be
    // collecting them, as when a zoom interrupts an area.
    if (!suspended)
        vertexList.clear();
    command = CMD_NONE;
    step = ST_NONE;
    pointRequested = false;
    if (clearCommandLine)
        m_transcript.ShowPrompt("", false, 1000);
    pointInputMode = 0;
    ShowDynamicElements(true);
    m_host.SetPointer(CadPointer::CrossHair);
    lockWarningArmed = true;
    currentPrompt.Empty();
    referencePicked = false;
    m_host.CaptureMouse(false);
    lastSegmentAngle = 0.0;
    // Has to follow the resets above, which would otherwise wipe the command, step and prompt it
    // restores. Does nothing when no command is parked.
    ResumeCommand(true);
    if (redraw)
        m_host.Redraw();
    return 1;
}

void CViewCad::BeginGripDrag(const CPoint2D& at)
{
    referencePoint = rubberAnchor = cursorPoint = at;
    dragKind = 2;
    pointRequested = true;
    pointInputMode = 3;
    if (command == CMD_NONE)
        command = CMD_GRIP_DRAG_START;
}

// Only arms the drag. The command stays as it was until FollowSelectionDrag sees movement, so a
// press without movement starts no move.
void CViewCad::BeginSelectionDrag(const CPoint2D& at)
{
    dragStart = referencePoint = rubberAnchor = cursorPoint = at;
    dragKind = 1;
}

void CViewCad::FollowSelectionDrag()
{
    if (dragKind != 1)
        return;
    command = CMD_DRAG_MOVE;
    pointInputMode = 3;
}

void CViewCad::BeginGripStretch(const CPoint2D& base)
{
    basePoint = referencePoint = rubberAnchor = cursorPoint = base;
    dragKind = 2;
    command = CMD_GRIP_STRETCH;
    // Starting from 1 makes the step below raise the mode to 2, as for a second point, because the
    // base is already known.
    pointInputMode = 1;
    BeginCommandStep(ST_STRETCH_FINAL, IDS_STRETCH_FINAL);
}

void CViewCad::CancelCommand(bool printCancelled)
{
    LogAction("ESC");
    ++commandSerial;
    // Cancels just the interrupting command: the parked one resumes and the selection stays.
    if (suspended) {
        ResumeCommand(true);
        m_host.Redraw();
        return;
    }
    // Tested before EndCommand, which resets step.
    if (step == ST_ZOOM_DYNAMIC || step == ST_ZOOM_DYNAMIC_SIZE)
        m_host.ZoomToWindow(dynamicZoomStart);
    if (printCancelled)
        ShowLineId(IDS_ACTION_CANCELLED);
    UnselectAll(false);
    pendingWord.Empty();
    pendingStep = 0;
    EndCommand(true, true, false, true);
    spareOnOff = false;
    pendingStep = 0;
}

// Remembers the editing word and leaves the view idle, so that entities can be picked. An empty
// line then moves pendingStep into step, and the wait is answered like any other step.
int CViewCad::WaitForSelection(const CString& word, const CString& prompt)
{
    pendingWord = word;
    command = CMD_NONE;
    BeginCommandStepWithText(ST_NONE, prompt, true);
    pendingStep = ST_WAIT_SELECTION;
    pendingPrompt = prompt;
    m_host.SetSelectionMode(0);
    return 1;
}

void CViewCad::UnselectAll(bool print)
{
    if (print)
        ShowLine(FormatCount(IDS_UNSELECTED, m_host.CountSelected()));
    m_host.UnselectAll();
    m_host.Redraw();
}

// Parks one level only; a second call changes nothing. An idle view is parked too if it has a last
// command, which gets that word back afterwards.
void CViewCad::SuspendCommand()
{
    if (suspended || (command == CMD_NONE && lastCommand.IsEmpty()))
        return;
    // The values follow the field order of ParkedCommand. The first three are all int, so a swap
    // there would compile unnoticed.
    m_parked = {command, step, pointInputMode, lastCommand, currentPrompt,
                stepPoint, referencePoint, previousPoint, pointRequested};
    suspended = true;
}

void CViewCad::ResumeCommand(bool restorePoints)
{
    if (!suspended)
        return;
    command = m_parked.command;
    step = m_parked.step;
    pointInputMode = m_parked.pointInputMode;
    lastCommand = m_parked.lastCommand;
    currentPrompt = m_parked.currentPrompt;
    if (restorePoints) {
        stepPoint = m_parked.stepPoint;
        referencePoint = m_parked.referencePoint;
        previousPoint = m_parked.previousPoint;
    }
    pointRequested = m_parked.pointRequested;
    suspended = false;
    m_transcript.ShowPrompt(currentPrompt, true, 1000);
}

// Returns 1 when the work may go on. Without a current layer it returns 0 silently; otherwise the
// first offending layer shows one message and cancels. A layer that no longer exists counts as
// locked and as closed to pasting.
int CViewCad::CheckLayerPermissions(const CString& word)
{
    if (!m_host.HasCurrentLayer())
        return 0;
    const bool deleting = word == "CUTCLIP" || word == "ERASE";
    for (const CadLayerFlags& layer : m_host.SelectedLayers()) {
        if ((!layer.exists || layer.lock) && (deleting || IsDragOrTransform(command))) {
            AfxMessageBox(CadViewText(IDS_LOCKED), MessageKind::Info);
            CancelCommand(false);
            return 0;
        }
        if ((!layer.exists || !layer.add) && command == CMD_PASTE) {
            AfxMessageBox(CadViewText(IDS_PASTE_LOCKED), MessageKind::Info);
            CancelCommand(false);
            return 0;
        }
    }
    return 1;
}

int CViewCad::OnUnhandledToken(const CString&)
{
    LogAction("ENTER");
    m_transcript.ShowPrompt(currentPrompt, false, 1000);
    // The 0 stops the rest of the typed line, so later tokens are not taken as answers to the
    // wrong question.
    return 0;
}

void CViewCad::RepeatIfSpareFlag()
{
    if (spareOnOff)
        ProcessCommandStep("");
}

int CViewCad::ExecuteCommandLine()
{
    m_transcript.NewLine();
    const CString line = m_transcript.GetTypedText();
    try {
        return InterpretaComandoUtente(line);
    } catch (const std::exception& e) {
        RecoverFromException("CViewCad::InterpretaComandoUtente - " + line, e.what());
    } catch (...) {
        RecoverFromException("CViewCad::InterpretaComandoUtente - " + line, "unknown exception");
    }
    return 1;
}

int CViewCad::AnswerOption(const CPromptOption& option)
{
    m_transcript.Type(option.keys);
    return ExecuteCommandLine();
}

void CViewCad::RecoverFromException(const CString& place, const char* what)
{
    if (m_faultReport)
        m_faultReport(place.c_str(), what);
    else
        AfxMessageBox(place + ": " + what, MessageKind::Error);
    // Cleared first, or EndCommand would resume the parked command instead of leaving the view
    // idle.
    suspended = false;
    pendingStep = 0;
    pendingWord.Empty();
    EndCommand(true, true, false, true);
}

int CViewCad::RunCommandWord(const CString& word)
{
    m_transcript.Echo(word, 1000);
    return ExecuteCommandLine();
}

// A blank or line end closes a token, so MOVE 0,0 10,5 runs as three. Two blanks in a row yield an
// empty token, which acts as Enter; a single blank at the end does not.
int CViewCad::InterpretaComandoUtente(const CString& line)
{
    if (line.IsEmpty()) {
        if (pendingStep != 0 && step == ST_NONE) {
            step = pendingStep;
            pendingStep = 0;
        }
        return ProcessCommandStep("");
    }
    const std::string& text = line.str();
    bool go = true;
    std::size_t start = 0;
    while (go && start < text.size()) {
        std::size_t end = text.find_first_of(" \r\n", start);
        if (end == std::string::npos)
            end = text.size();
        CString token(text.substr(start, end - start));
        start = end + 1;
        if (token == "ENTER") {
            // With nothing running, ENTER ends the line instead of repeating the last command.
            if (!CommandRuns()) {
                go = false;
                continue;
            }
            token.Empty();
        } else if (token == "ESC") {
            CancelCommand(true);
            go = false;
            continue;
        }
        lineHadText = true;
        go = ProcessCommandStep(token) != 0;
    }
    lineHadText = false;
    // The prompts of a typed line's steps are not printed while the line runs;
    // the step it leaves running asks its question once at the end.
    if (!currentPrompt.IsEmpty())
        m_transcript.ShowPrompt(currentPrompt, true, 1000);
    else
        m_transcript.EnsurePromptLine();
    return 1;
}

int CViewCad::ProcessCommandStep(const CString& token)
{
    CString word = token;
    CString alias;
    // While a command runs, tokens of one or two characters are left alone, because they may be
    // option letters of its step.
    if (!word.IsEmpty() && (word.GetLength() > 2 || !CommandRuns()) && m_aliases && m_aliases(word, alias))
        word = alias;
    int result = 0;
    // Not tried while a command is parked, as there is room for only one.
    if (CommandRuns() && !suspended && !word.IsEmpty() && TransparentWord(word, result))
        return result;
    result = AnswerStep(word);
    if (result >= 0)
        return result;
    return DefaultToken(word);
}

int CViewCad::DefaultToken(const CString& token)
{
    if (!token.IsEmpty()) {
        // The cursor is the start value, so a lone distance is laid off towards it.
        CPoint2D point = cursorPoint;
        switch (m_typed.ParseCoordinate(token, referencePoint, point)) {
        case TypedCoordinate::Point:
            cursorPoint.x = point.x;
            cursorPoint.y = point.y;
            synthesizedMove = true;
            clickActive = true;
            ProcessPointStep(point.x, point.y, -1, -1, 0, false);
            clickActive = false;
            if (!lineHadText)
                m_transcript.EnsurePromptLine();
            return 1;
        case TypedCoordinate::Refused:
            return OnUnhandledToken(token);
        case TypedCoordinate::NotCoordinate:
            if (ParseCommand(token, false))
                return 1;
            return OnUnhandledToken(token);
        }
    }
    // Enter on an idle view repeats the last command.
    if (!CommandRuns() && !lastCommand.IsEmpty() && ParseCommand(lastCommand, true))
        return 1;
    return OnUnhandledToken(token);
}
