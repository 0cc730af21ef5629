#pragma once

#include "cad/CadViewCodes.h"
#include "cad/CalcParser.h"
#include "cad/CommandTranscript.h"
#include "cad/PromptOptions.h"
#include "cad/TypedInput.h"
#include "core/BoundingBox.h"
#include "core/Point2D.h"
#include "platform/CString.h"

#include <functional>
#include <vector>

class ICadViewHost;

// The state and command language of a CAD view, without a window: the
// running command and its step, the typed line and its transcript, the snap
// switches, the calculator, and what a typed or clicked point does at each
// step. Zoom, selection and edits go to the host.
class CViewCad {
public:
    // The alias of a token, or false when it has none.
    using AliasLookup = std::function<bool(const CString& token, CString& word)>;
    // Tells the user of a C++ exception a handler of the view caught.
    using FaultReport = std::function<void(const char* place, const char* what)>;

    CViewCad(ICadViewHost& host, double unitFactor);
    ~CViewCad();
    CViewCad(const CViewCad&) = delete;
    CViewCad& operator=(const CViewCad&) = delete;

    void SetAliasLookup(AliasLookup lookup) { m_aliases = std::move(lookup); }
    void SetFaultReport(FaultReport report) { m_faultReport = std::move(report); }
    // Millimetres per drawing unit, for lengths typed in feet and inches.
    void SetUnitFactor(double unitFactor) { m_typed.SetUnitFactor(unitFactor); }

    // Enter on the command line: the typed text is interpreted. A C++
    // exception it throws is reported and recovered from.
    int ExecuteCommandLine();
    // A word from a menu: echoed, then interpreted as a typed line.
    int RunCommandWord(const CString& word);
    int InterpretaComandoUtente(const CString& line);
    int ProcessCommandStep(const CString& token);
    int ParseCommand(const CString& word, bool echo);
    // A click, or a typed coordinate (px = py = -1).
    void ProcessPointStep(double x, double y, int px, int py, int flags, bool dragged);
    void CancelCommand(bool printCancelled);
    // The dynamic zoom box follows the cursor point: its centre while it
    // moves, its width while it is sized.
    void FollowDynamicZoom();
    // A press grabbed grips at the point: the next click moves them there.
    void BeginGripDrag(const CPoint2D& at);
    // A press on a grip while grips are hot: the next point is the final
    // point of their stretch from this base.
    void BeginGripStretch(const CPoint2D& base);
    // A press on the selection: once the mouse moves with the button held
    // the selection follows it, and the release moves it there.
    void BeginSelectionDrag(const CPoint2D& at);
    void FollowSelectionDrag();
    // The options the prompt on the command line offers.
    std::vector<CPromptOption> PromptOptions() const { return PromptOptionsOf(m_transcript.GetCurrentLine()); }
    // An option chosen in the context menu: its keys typed into the command line and run.
    int AnswerOption(const CPromptOption& option);
    // After a C++ exception escaped a step: reported, the command ended and
    // the idle prompt shown; the drawing's edit has reversed itself and the
    // selection stays.
    void RecoverFromException(const CString& place, const char* what);

    int EndCommand(bool recalcExtents, bool redraw, bool redrawAtOnce, bool clearCommandLine);
    int BeginCommandStep(int step, unsigned stringId, bool noPoint = false);
    int BeginCommandStepWithValue(int step, unsigned stringId, double value);
    int BeginCommandStepWithText(int step, const CString& text, bool noPoint = false);
    int AskOnOff(bool* flag);
    int WaitForSelection(const CString& word, const CString& prompt);
    void UnselectAll(bool print);
    void SuspendCommand();
    void ResumeCommand(bool restorePoints);
    int CheckLayerPermissions(const CString& word);
    // A click or a window in the pane selected: the count of the selection
    // on the command line, under it the prompt shown before.
    void ShowSelected(int selected);

    CCommandTranscript& Transcript() { return m_transcript; }
    const CCommandTranscript& Transcript() const { return m_transcript; }
    CVCalcParser& Calculator() { return m_calculator; }
    const CTypedInput& Typed() const { return m_typed; }

    int command = cadview::CMD_NONE;
    int step = cadview::ST_NONE;
    int pendingStep = 0;
    CString pendingWord;
    CString pendingPrompt;
    CString lastCommand;
    CString currentPrompt;
    bool suspended = false;
    bool lineHadText = false;
    bool* onOffTarget = nullptr;
    bool clickActive = false;
    // What the last press armed: 0 nothing, 1 a drag of the selection, 2 grips.
    int dragKind = 0;
    // Grips are hot; they stay so until a command other than their stretch ends.
    bool gripEditing = false;
    bool synthesizedMove = false;
    int pointInputMode = 0;
    bool pointRequested = false;
    bool lockWarningArmed = true;
    bool spareOnOff = false;
    bool extentsShown = false;
    // Grows with every word run and every cancel: a selection window the
    // pane opened before belongs to an earlier command.
    unsigned commandSerial = 0;

    CPoint2D cursorPoint;
    CPoint2D stepPoint;
    CPoint2D referencePoint;
    CPoint2D previousPoint;
    CPoint2D rubberAnchor;
    CPoint2D basePoint;
    CPoint2D secondPoint;
    CPoint2D zoomCenter;
    CPoint2D pivotPoint;
    // Where a drag of the selection was pressed.
    CPoint2D dragStart;
    CPoint2D windowCorner1;
    CPoint2D windowCorner2;
    std::vector<CPoint2D> vertexList;

    bool copyMultiple = false;
    bool copyFlag = false;
    bool referenceMode = false;
    CPoint2D lastDisplacement;
    double rotationAngle = 0.0;
    double referenceAngle = 0.0;
    double scaleFactor = 1.0;
    double referenceLength = 1.0;
    double newLength = 1.0;
    double areaTotal = 0.0;
    int areaMode = 0;
    bool referencePicked = false;
    CPoint2D referenceFirst;
    double lastSegmentAngle = 0.0;
    bool referencePointLocked = false;
    bool windowPolygon = false;
    CBoundingBox dynamicZoomBox;
    // The visible window when the dynamic zoom began, shown again on a cancel.
    CBoundingBox dynamicZoomStart;

    bool gridVisible = false;
    // Shown and printed: the entities, the background picture, and the
    // entities' line weights (else every line is drawn thin).
    bool showObjectArray = true;
    bool showRaster = true;
    bool applyLineweight = true;
    bool gridSnap = false;
    bool orthoSnap = false;
    bool polarSnap = false;
    bool smartPolarSnap = false;
    // Free points lay the two diagonal tracking lines too.
    bool smartPolar45 = false;
    bool radialSnap = false;
    bool objectSnapOn = false;
    // The object-snap kinds, one bit each, and the mask the menu chose last.
    unsigned objectSnapMask = 0;
    unsigned savedObjectSnapMask = 0;
    bool fullUndoScript = false;

    // The mirror line and the rotation reference need points this far apart.
    double tollUnits = 0.02;

private:
    struct ParkedCommand {
        int command = 0;
        int step = 0;
        int pointInputMode = 0;
        CString lastCommand;
        CString currentPrompt;
        CPoint2D stepPoint;
        CPoint2D referencePoint;
        CPoint2D previousPoint;
        bool pointRequested = false;
    };

    int RunWord(const CString& word);
    int RunUndoWord(bool redo);
    int RunSelectionWord(int selected);
    int RunClipboardWord(const CString& word);
    int StartEdit(int commandCode, int firstStep, unsigned prompt, unsigned waitWord, const CString& word);
    bool CommandRuns() const { return command != cadview::CMD_NONE || step != cadview::ST_NONE; }
    bool TransparentWord(const CString& token, int& result);
    // 1: answered; 0: refused, stop the line; -1: not an answer of the step.
    int AnswerStep(const CString& token);
    int AnswerSnap(const CString& token);
    int AnswerZoom(const CString& token);
    int AnswerMove(const CString& token);
    int AnswerRotate(const CString& token);
    int AnswerScale(const CString& token);
    int AnswerArea(const CString& token);
    int AnswerCopyOrMirror(const CString& token);
    int DefaultToken(const CString& token);
    int AreaTotal();
    void AfterPoint(const CPoint2D& point, bool dragged);
    void PointAtStep(const CPoint2D& point);
    void PointAtMoveStep(const CPoint2D& point);
    void PointAtRotateStep(const CPoint2D& point);
    void PointAtScaleStep(const CPoint2D& point);
    void CommandAfterPoint();
    int ZoomWithHeight(const CString& token);
    int BeginDynamicZoom();
    void PlaceDynamicZoomBox(const CPoint2D& centre, double width);
    void PointAtDynamicZoom();
    int SetGridValue(const CString& token, int nextStep);
    CString AreaModeText() const;
    CString FormatText(unsigned id, double a) const;
    CString FormatText(unsigned id, double a, double b) const;
    CString FormatText(unsigned id, const CString& text) const;
    CString FormatCount(unsigned id, int count) const;
    void ShowLine(const CString& text);
    void ShowLineId(unsigned id);
    // An edit the view could not apply says so on the command line.
    void ReportEdit(bool applied);
    int OnUnhandledToken(const CString& token);
    void RepeatIfSpareFlag();

    ICadViewHost& m_host;
    CVCalcParser m_calculator;
    CTypedInput m_typed;
    CCommandTranscript m_transcript;
    AliasLookup m_aliases;
    FaultReport m_faultReport;
    ParkedCommand m_parked;
};
