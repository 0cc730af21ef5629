/*
 * Starts the commands named by typed words. ParseCommand does the bookkeeping around RunWord,
 * which either acts at once and calls EndCommand, or sets command and opens the first step for
 * later tokens and clicks to answer. TransparentWord is tried earlier, while a command is running,
 * for words that may interrupt it. Editing words go through StartEdit, which waits for a selection
 * when there is none. Drawing changes, selection and menu actions are left to the host.
 */
#include "cad/ViewCad.h"

#include "cad/CadViewHost.h"
#include "cad/CadViewTexts.h"
#include "core/ActionLog.h"

#include <string_view>

using namespace cadview;

namespace {

bool IsOneOf(const CString& word, std::initializer_list<std::string_view> words)
{
    for (const std::string_view w : words)
        if (word.view() == w)
            return true;
    return false;
}

} // namespace

// Words that run in the middle of another command; the parked one resumes when they end.
bool CViewCad::TransparentWord(const CString& token, int& result)
{
    // An accepted word lets the typed line go on with its next token.
    result = 1;
    // These need no step of their own, so nothing is parked; the running question is simply shown
    // again.
    if (IsOneOf(token, {"ENDP", "VER", "MID", "NEA", "NON", "LWEIGHT_T"})) {
        m_host.RunMenuWord(token);
        m_transcript.ShowPrompt(currentPrompt, false, 1000);
        return true;
    }
    if (token == "GRID") {
        // Parking comes before any change to command, step or prompt, as it copies them for
        // EndCommand to restore.
        SuspendCommand();
        polarSnap = orthoSnap = false;
        AskOnOff(&gridVisible);
        return true;
    }
    if (token == "SNAP") {
        SuspendCommand();
        command = CMD_SNAP;
        const CadGridOptions grid = m_host.GetGrid();
        BeginCommandStepWithText(ST_SNAP_MAIN, FormatText(IDS_SNAP_MAIN, grid.sizeX, grid.sizeY));
        return true;
    }
    if (token == "POLAR" || token == "SMART_POLAR") {
        SuspendCommand();
        orthoSnap = gridSnap = false;
        AskOnOff(token == "POLAR" ? &polarSnap : &smartPolarSnap);
        return true;
    }
    if (token == "ZOOM") {
        SuspendCommand();
        command = CMD_ZOOM;
        BeginCommandStep(ST_ZOOM_MAIN, IDS_ZOOM_MAIN);
        return true;
    }
    if (token == "AI_SELALL_AL") {
        ShowLine(FormatCount(IDS_SELECTED, m_host.SelectAllInCurrentLayer()));
        EndCommand(false, false, true, true);
        m_host.Redraw();
        return true;
    }
    return false;
}

// Runs one word and returns 0 when it is not taken. The serial grows even then, so a selection
// window opened earlier no longer belongs to the current command.
int CViewCad::ParseCommand(const CString& word, bool echo)
{
    LogAction(word.c_str());
    ++commandSerial;
    // A word being rerun after its wait for a selection is already in the transcript and is not
    // echoed twice.
    if (echo && command == CMD_NONE && word != pendingWord)
        m_transcript.Echo(word, 1000);
    if (pendingStep != ST_WAIT_SELECTION)
        pendingWord.Empty();
    const int handled = RunWord(word);
    // An empty line on an idle view repeats this word, so U followed by Enter undoes twice.
    // SMART_POLAR is left out, and Enter after it still repeats the command before.
    if (handled && word != "SMART_POLAR")
        lastCommand = word;
    return handled;
}

int CViewCad::RunSelectionWord(int selected)
{
    ShowLine(FormatCount(IDS_SELECTED, selected));
    EndCommand(false, false, true, true);
    m_host.Redraw();
    return 1;
}

int CViewCad::RunUndoWord(bool redo)
{
    if (redo ? m_host.CanRedo() : m_host.CanUndo()) {
        // Read before the step is undone or redone, while it still describes that step and not the
        // next one.
        const CString description = redo ? m_host.RedoDescription() : m_host.UndoDescription();
        redo ? m_host.Redo() : m_host.Undo();
        if (description.IsEmpty())
            ShowLineId(redo ? IDS_REDONE : IDS_UNDONE);
        else
            ShowLine(FormatText(redo ? IDS_REDO_OF : IDS_CANCELLED_UNDO, description));
    } else {
        ShowLineId(IDS_IMPOSSIBLE);
    }
    return EndCommand(true, true, false, true);
}

// The editing words start their first step on a selection, or wait for one.
int CViewCad::StartEdit(int commandCode, int firstStep, unsigned prompt, unsigned waitWord, const CString& word)
{
    // The word itself is stored, so that it can be run again once something is selected.
    if (m_host.CountSelected() == 0)
        return WaitForSelection(word, FormatText(IDS_WAIT_SELECTION, CadViewText(waitWord)));
    // Set before the step opens, because the layer check made there looks at it: MOVE, ROTATE and
    // SCALE are refused at their first step if a selected layer is locked.
    command = commandCode;
    if (commandCode != CMD_COPY) {
        m_host.SetSelectionMode(0);
        m_host.Redraw();
    }
    return BeginCommandStep(firstStep, prompt);
}

int CViewCad::RunClipboardWord(const CString& word)
{
    const int count = m_host.CountSelected();
    if (word == "CUTCLIP") {
        // The check has already cancelled, so the word counts as handled and is not reported as
        // unknown.
        if (!CheckLayerPermissions(word))
            return 1;
        ReportEdit(m_host.Edits().CutToClipboard());
        ShowLine("");
        m_host.Redraw();
        return 1;
    }
    if (word == "COPYCLIP" || word == "COPYBASE") {
        if (word == "COPYBASE") {
            command = CMD_COPYBASE;
            return BeginCommandStep(ST_COPYBASE_POINT, IDS_INSERTION_POINT);
        }
        const bool copied = m_host.Edits().CopyToClipboard();
        if (copied)
            ShowLine(FormatCount(IDS_COPIED, count));
        ReportEdit(copied);
        // The next word is typed on an empty prompt line, as after a cut.
        ShowLine("");
        return 1;
    }
    if (word == "PASTECLIP") {
        UnselectAll(false);
        // Comes before the assignments below, since it resets both command and the point mode.
        // Mode 1 then becomes 2 when the insertion step opens.
        EndCommand(false, true, true, false);
        command = CMD_PASTE;
        pointInputMode = 1;
        return BeginCommandStep(ST_PASTE_POINT, IDS_INSERTION_POINT);
    }
    if (!CheckLayerPermissions(word))
        return 1;
    UnselectAll(false);
    // No point is asked for: the paste is made with the point 0,0 and the command ends at once.
    ReportEdit(m_host.Edits().PasteAt(CPoint2D(0, 0), true));
    return EndCommand(true, true, false, true);
}

int CViewCad::RunWord(const CString& word)
{
    // Returning 0 keeps HELP from becoming the last command, and the caller shows the running
    // question again.
    if (word == "HELP") {
        m_host.RunMenuWord(word);
        return 0;
    }
    if (word == "AI_SELNONE") {
        UnselectAll(true);
        return EndCommand(false, false, true, true);
    }
    if (word == "AI_SELLAST") {
        m_host.SelectLastEdited();
        return EndCommand(false, true, false, true);
    }
    // The host changes the selection first and returns the new count, which is then printed.
    if (word == "AI_SELINV")
        return RunSelectionWord(m_host.InvertSelection());
    if (word == "AI_SELALL")
        return RunSelectionWord(m_host.SelectAll());
    if (word == "AI_SELALL_AL")
        return RunSelectionWord(m_host.SelectAllInCurrentLayer());
    if (word == "U" || word == "REDO")
        return RunUndoWord(word == "REDO");
    if (IsOneOf(word, {"CUTCLIP", "COPYCLIP", "COPYBASE", "PASTECLIP", "PASTEORIG"}))
        return RunClipboardWord(word);
    if (word == "ERASE") {
        if (CheckLayerPermissions(word)) {
            // With a selection the deletion is immediate and has no steps; without one the word
            // waits.
            if (m_host.CountSelected() > 0) {
                ReportEdit(m_host.Edits().DeleteSelection());
                EndCommand(true, true, false, true);
            } else
                WaitForSelection(word, FormatText(IDS_WAIT_SELECTION, CadViewText(IDS_REMOVE)));
        }
        extentsShown = false;
        return 1;
    }
    if (word == "COPY") {
        copyMultiple = false;
        // Closes whatever was running, hot grips included, before the new command is set up. After
        // StartEdit it would wipe the step just opened.
        EndCommand(false, true, true, false);
        return StartEdit(CMD_COPY, ST_COPY_BASE, IDS_COPY_BASE, IDS_COPY_WORD, word);
    }
    if (word == "MIRROR") {
        EndCommand(false, true, true, false);
        return StartEdit(CMD_MIRROR, ST_MIRROR_FIRST, IDS_MIRROR_FIRST, IDS_MIRROR_WORD, word);
    }
    if (word == "SELMODE0" || word == "SELMODE1") {
        m_host.SetSelectionMode(word == "SELMODE1" ? 1 : 0);
        return EndCommand(false, true, false, true);
    }
    if (IsOneOf(word, {"REGEN", "COLOR", "LAYER"})) {
        m_host.RunMenuWord(word);
        return EndCommand(false, true, false, true);
    }
    if (word == "SNAP") {
        // The competing snaps go off as soon as the word is typed, whatever is answered to the
        // question. ORTHO and POLAR below do the same.
        polarSnap = orthoSnap = radialSnap = false;
        command = CMD_SNAP;
        const CadGridOptions grid = m_host.GetGrid();
        return BeginCommandStepWithText(ST_SNAP_MAIN, FormatText(IDS_SNAP_MAIN, grid.sizeX, grid.sizeY));
    }
    // No command code is set here; the on/off step alone keeps the view busy until it is answered.
    if (word == "GRID")
        return AskOnOff(&gridVisible);
    if (word == "ORTHO") {
        polarSnap = gridSnap = false;
        return AskOnOff(&orthoSnap);
    }
    if (word == "POLAR") {
        orthoSnap = gridSnap = false;
        return AskOnOff(&polarSnap);
    }
    if (word == "SMART_POLAR") {
        // Parks even an idle view that has a last command, so EndCommand puts its state and prompt
        // back after the answer.
        SuspendCommand();
        orthoSnap = gridSnap = false;
        return AskOnOff(&smartPolarSnap);
    }
    if (IsOneOf(word, {"ENDP", "VER", "MID", "NEA", "NON", "LWEIGHT_T"})) {
        m_host.RunMenuWord(word);
        return EndCommand(false, false, true, true);
    }
    if (word == "ZOOM") {
        command = CMD_ZOOM;
        return BeginCommandStep(ST_ZOOM_MAIN, IDS_ZOOM_MAIN);
    }
    if (word == "MOVE" || word == "ROTATE" || word == "SCALE") {
        // Ends the previous command first, as COPY does, so the flags set below belong to the new
        // one.
        EndCommand(false, true, true, false);
        if (m_host.CountSelected() > 0)
            pointInputMode = 3;
        copyFlag = false;
        if (word == "ROTATE")
            referenceMode = false;
        if (word == "MOVE")
            return StartEdit(CMD_MOVE, ST_MOVE_BASE, IDS_MOVE_BASE, IDS_MOVING_WORD, word);
        if (word == "ROTATE")
            return StartEdit(CMD_ROTATE, ST_ROTATE_CENTER, IDS_ROTATE_CENTER, IDS_ROTATING_WORD, word);
        return StartEdit(CMD_SCALE, ST_SCALE_BASE, IDS_SCALE_BASE, IDS_SCALING_WORD, word);
    }
    if (word == "ID") {
        command = CMD_ID;
        return BeginCommandStep(ST_ID_POINT, IDS_ID_POINT);
    }
    if (word == "DIST") {
        command = CMD_DIST;
        return BeginCommandStep(ST_DIST_FIRST, IDS_FIRST_POINT);
    }
    if (word == "AREA") {
        // EndCommand leaves the total and the mode alone, so each AREA must start them afresh.
        vertexList.clear();
        areaTotal = 0.0;
        areaMode = 0;
        command = CMD_AREA;
        return BeginCommandStep(ST_AREA_FIRST, IDS_AREA_FIRST);
    }
    // Neither a step nor EndCommand follows, so a command that is running stays as it is.
    if (word == "LAYOUT" || word == "OPTIONS") {
        m_host.RunMenuWord(word);
        return 1;
    }
    if (word == "PROPERTY") {
        // Without a selection there is nothing to show, and the word just ends the command.
        if (m_host.CountSelected() > 0)
            m_host.RunMenuWord(word);
        else
            EndCommand(false, true, false, true);
        return 1;
    }
    if (word == "FULL_UNDO_SCRIPT")
        return AskOnOff(&fullUndoScript);
    if (word == "WPOLYGON" || word == "CPOLYGON") {
        // The interrupted command is parked and resumes when the polygon ends. Both words share
        // one command code and differ only in windowPolygon.
        SuspendCommand();
        windowPolygon = word == "WPOLYGON";
        command = CMD_POLYGON_SELECT;
        vertexList.clear();
        return BeginCommandStep(ST_POLYGON_VERTEX, IDS_POLYGON_VERTEX);
    }
    // An unknown word: the caller repeats the prompt and drops the rest of the typed line.
    return 0;
}
