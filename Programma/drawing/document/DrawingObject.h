#pragma once

#include "drawing/document/BackgroundRaster.h"
#include "drawing/document/CurvesClipboardFile.h"
#include "drawing/document/DrawingBackup.h"
#include "drawing/formats/DrawingContents.h"
#include "drawing/document/UndoManager.h"
#include "drawing/formats/DrawingFormat.h"

#include "drawing/entities/EntitySpatialIndex.h"

#include "core/BoundingBox.h"
#include "geomlib/gk_tolerance.h"
#include "platform/CString.h"
#include "platform/ColorRef.h"

#include <atomic>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CDrawContext;
class CFile;
class CMioMemFile;
class CTLXLayer;
class CToolpathList;

// What the CAD and the CAM drawing objects share: the stored contents read
// and written through the native file format of their kind, the placed
// background picture, undo, the modification counters, copy and paste and
// the crash-recovery backups. The two kinds differ in their file format and
// in what they provide through the hooks below. Each drawing works to curve-
// library values of its own, in force only around its own work.
class CDrawingObject
{
public:
    virtual ~CDrawingObject();
    CDrawingObject(const CDrawingObject&) = delete;
    CDrawingObject& operator=(const CDrawingObject&) = delete;

    // --- Contents -----------------------------------------------------------

    // Never null.
    CTLXCurves* GetCurves() const { return m_contents->curves.get(); }
    // Where the entities of the curve set lie, for picks, snaps and paints
    // of part of the drawing: made again on first use after every commit,
    // undo, redo, cancelled step and read, and whenever entities were
    // added or removed since.
    const CEntitySpatialIndex& GetSpatialIndex();
    void InvalidateSpatialIndex() { m_spatialIndexStale = true; }
    // Makes what a paint makes on first need (the extents, the spatial
    // index, the palette's colours for the background), so that paints of
    // several parts at once only read them.
    void PrepareSimultaneousPaints(bool darkBackground);
    const CString& GetFileName() const { return m_fileName; }
    void SetFileName(const CString& path) { m_fileName = path; }
    // Installs a curve set (a new empty one for null); a non-empty name
    // becomes the file name. The stored extents become the set's, the
    // background picture is removed and both counters are 0.
    void SetCurves(const CString& name, std::unique_ptr<CTLXCurves> curves);
    // Null outside the layer table.
    CTLXLayer* GetLayer(int index) const;

    CBackgroundRaster& GetRaster() { return m_raster; }
    // A new background picture (TIFF bytes) at the origin with that many
    // drawing units per pixel; its placement joins the stored extents. False,
    // nothing changed and the reason given, when the bytes are no picture
    // whose pixels this program reads.
    bool LoadRasterImage(std::vector<uint8_t> tiffBytes, double unitsPerPixel, const CString& sourcePath,
                         CString* whyNot = nullptr);
    // The picture's size and resolution taken again (see CBackgroundRaster::Reload).
    bool ReloadRasterImage(bool newPlacement);
    // A picture file as the new background picture: a TIFF file as it is,
    // PNG, JPEG, JPEG 2000 and GIF files kept as TIFF. False, after a
    // message naming the file, when it cannot be read as a picture.
    bool LoadRasterImageFile(const char* path, double unitsPerPixel);
    CSymbolLibrary& GetSymbols() { return m_contents->symbols; }
    CColorPalette& GetPalette() { return m_contents->palette; }
    CLineWeightTable& GetLineWeights() { return m_contents->lineWeights; }
    CNamedViews& GetNamedViews() { return m_contents->namedViews; }
    CLayerCategories& GetLayerCategories() { return m_contents->layerCategories; }
    const CBoundingBox& GetStoredExtents() const { return m_contents->storedExtents; }
    void SetStoredExtents(const CBoundingBox& box) { m_contents->storedExtents = box; }
    bool AreLimitsOn() const { return m_contents->limitsOn != 0; }
    const CBoundingBox& GetLimits() const { return m_contents->limits; }
    void SetLimits(const CBoundingBox& limits, bool on);

    bool m_visible = true;
    // Points entered in a view snap onto the background picture's dark lines.
    bool m_pictureSnap = false;

    // --- Background picture on the drawing surface ---------------------------

    // The picture decoded for painting unless it is; with applyFade shown
    // faded toward the stored fade colour.
    void RenderRasterImage(bool applyFade);
    // The display made from the picture again, faded toward the stored
    // colour with applyFade.
    void RefreshRasterBitmap(bool applyFade);
    // Fades the picture toward the colour, which the drawing stores.
    void SetRasterImageGray(COLORREF colour);
    // The picture decoded and faded as DrawRasterImage with the grey level
    // shows it; false when there is none to show. Once done, draws of that
    // level only read the picture, so that several threads may draw it at
    // once.
    bool PrepareRasterImage(int greyLevel);
    // The picture under the drawing, stretched into its placement through
    // the context's view. A grey level (0-255) other than the last one
    // shows it faded toward that grey, without storing it; -1 shows the
    // stored fade.
    void DrawRasterImage(CDrawContext& context, int greyLevel);

    // --- Native file --------------------------------------------------------

    // Writes the drawing to the path, plain or as a one-entry ZIP archive;
    // the old file is replaced only by a complete new one. 1 when written
    // (the modifications since saving are then 0); 0 after the message.
    int SaveToFile(const char* path, bool compressed);
    // Reads a plain or compressed file. 1 when read; otherwise 0 after one
    // message, with the drawing as it was.
    int ReadFile(const char* path);
    // ReadFile, and when the file was read it becomes the drawing's file, the
    // program's symbol library is offered the file's symbols it lacks, the
    // palette marks the used colours and both counters start at 0. The
    // drawing's curve-library values follow its extents either way. With
    // resetGuard, reference loops already reported are reported again.
    int LoadFromFile(const char* path, bool resetGuard = true);
    static void ResetLoadGuard();
    // The whole stream in file form.
    int Write(CFile& file, bool showProgress);
    // Reads a whole stream into the drawing, all or nothing.
    int Read(CFile& file);

    // --- Modifications ------------------------------------------------------

    int GetModificationsSinceSave() const { return m_modificationsSinceSave; }
    int GetModificationsSinceBackup() const { return m_modificationsSinceBackup.load(); }
    void SetModified();

    // --- Undo ---------------------------------------------------------------

    // A command changes the drawing inside a CDrawingCommit, which opens and
    // files the undo step. Nothing, not even the counters, when there is
    // nothing to undo or redo.
    void Undo();
    void Redo();
    CUndoManager& GetUndoManager() { return m_undoManager; }
    int32_t GetDeleteSequence() const { return m_deleteSequence; }
    // Line-type and hatch-style indices that name nothing become -1.
    void ValidateStyleIndices();
    // The same for what the replay of the step gave stored values to.
    void ValidateStyleIndices(const CUndoStep& replayed);

    // Undoable deletes with the current step's stamp, inside a commit. The
    // number erased.
    int EraseSelected(bool withPrintAreas);
    int EraseAtIndex(int index);
    // Nothing when no entity has the id.
    int EraseByObjectId(int32_t id);

    // --- Extents ------------------------------------------------------------

    // The curve set's extents when it holds entities, else the extents
    // stored in the drawing's file (read once).
    void GetExtents(CBoundingBox& out);
    // 1 when the curve set holds entities or the drawing's file gave its
    // extents (tried once).
    int EnsureFileExtents();
    // The limits when on; else the entities' extents merged with the
    // background picture; a drawing narrower and lower than 1 gives the
    // picture's placement, or leaves out unchanged without one.
    void GetZoomExtents(CBoundingBox& out);
    // The drawing's curve-library values chosen again for its extents.
    void UpdateToleranceScale();

    // --- Curve-library tolerance ---------------------------------------------

    // The tolerance factor and unit scale this drawing works to: those in
    // force on the thread when it was made, then chosen for its extents by a
    // new curve set, a file read, a DXF import and each closed undo step.
    const CCurveTolerance& GetCurveTolerance() const { return m_curveTolerance; }
    // Runs a command on the drawing with its values in force; the thread's
    // values come back afterwards. The command's result.
    template <class Command>
    decltype(auto) RunCommand(Command&& command) const
    {
        const GkToleranceScope scope = OpenToleranceScope();
        return std::forward<Command>(command)();
    }

    // --- Copy and paste ------------------------------------------------------

    // The selected entities and the base point into the curves clipboard
    // file; false when it cannot be written.
    bool CopyToClipboard(const CPoint2D& base) const;
    // The clipboard's entities into the paste set (emptied first), in this
    // drawing's units (scaled about the origin, the base offset with them)
    // and fit for this kind of drawing.
    // False, the set empty, without a valid clipboard file.
    bool PasteFromClipboard(CTLXCurves& pasteSet, CPoint2D& base) const;

    // --- Backups ------------------------------------------------------------

    // One attempt of the view timer: starts the backup worker when backups
    // are on for this kind and the interval has passed, handing it a copy
    // of the drawing made first. True when started.
    bool StartBackupIfDue(time_t now);
    // One backup, synchronously: nothing when the drawing is unchanged since
    // the last one. True when a backup file was written.
    bool WriteBackup();
    // The backup file of this drawing: its file name with the extension
    // replaced, or "unnamed" in the documents folder; empty when there is
    // no such folder.
    CString GetBackupPath() const;
    CDrawingBackup& GetBackup() { return m_backup; }

protected:
    // Contents made by the format, which reads and writes them.
    explicit CDrawingObject(std::unique_ptr<CDrawingFormat> format);

    // The drawing's curve-library values in force until the scope ends.
    GkToleranceScope OpenToleranceScope() const;

    // Paints the entities through the context with the drawing's symbols,
    // line types, hatch styles, palette, line weights and scales (the
    // context's own are put back afterwards), then what `over` adds, between
    // Begin and End unless the context is active already. Nothing for a
    // hidden or empty drawing, or one whose extents lie outside the
    // context's visible box. Without collectDrawn the context's listener of
    // drawn entities is told nothing.
    void PaintEntities(CDrawContext& context, bool collectDrawn, const std::function<void()>& over);

    virtual CCurvesClipboardFile::Origin GetClipboardOrigin() const = 0;
    // Makes entities pasted from a drawing of the origin's kind fit this one.
    virtual void AdoptPasted(CTLXCurves& pasted, CCurvesClipboardFile::Origin origin) const = 0;
    virtual bool AreBackupsOn() const = 0;
    virtual int GetBackupInterval() const = 0;
    // ".bck1", "unnamed.kv1" ...
    virtual const char* GetBackupExtension() const = 0;
    virtual const char* GetUntitledName() const = 0;
    // CAM drawings show their background picture grey.
    virtual bool ShowsRasterGrey() const { return false; }
    // The toolpaths undo steps carry along (CAM drawings); null by default.
    virtual CToolpathList* GetUndoToolpaths();
    // Called when a command selects its kind of change on the step.
    virtual void OnUndoTypeSelected(CUndoStep& step, int type);

    CDrawingContents& Contents() { return *m_contents; }
    const CDrawingContents& Contents() const { return *m_contents; }
    // New contents in place (after any running backup is done).
    void ReplaceContents(std::unique_ptr<CDrawingContents> contents);
    // A new curve set in place of the old, the rest of the contents kept.
    void ReplaceCurves(std::unique_ptr<CTLXCurves> curves);
    // The depth and lists of the history start again from a base step.
    void RestartUndoHistory();

    CString m_fileName;
    int m_modificationsSinceSave = 0;
    std::atomic<int> m_modificationsSinceBackup{0};

private:
    friend class CDrawingCommit;

    // Selects the kind of change (CUndoStep::Type) on the current step; a
    // delete-type change (3, 13, 16) gets the next delete sequence number as
    // its erase stamp. Before the sequence would pass what a stored stamp
    // holds, the stamps are renumbered (see CEraseStampMap).
    void BeginUndoStep(int type);
    // Closes the current step into the history and starts a new one.
    void CommitUndoStep();
    // Reverses what the current step recorded and drops it.
    void ResetUndoStep();
    CUndoStep& GetCurrentUndoStep() { return *m_currentStep; }

    // Contents read from a file in place of the drawing's, with the values
    // their entities were read to: 1, or 0 for none (the drawing unchanged).
    int InstallRead(std::unique_ptr<CDrawingContents> fresh, const CCurveTolerance& readTo);
    void MergePlacementIntoExtents();
    // A backup worker touches nothing of the drawing but its curve set and
    // counter; it works to the curve-library values it was given.
    bool WriteBackupFrom(const CDrawingFormat::CapturedSections& sections, CTLXCurves& curves,
                         const CCurveTolerance& tolerance, const CString& path, int modifications);

    void RecordIdCounter() { m_currentStep->m_startId = GetCurves()->GetNextId(); }
    static bool StepListsWhatItChanged(const CUndoStep& step);
    // The index told of what a committed step changed.
    void UpdateSpatialIndex(const CUndoStep& step);
    void UpdateIndexWithStep(const CTLXCurves& curves, const CUndoStep& step);
    // After an undo or redo of the step: the index, current before it over
    // these ids in order, files aside what the step lists when nothing else
    // moved; otherwise it stays to be made anew.
    void FollowReplayedStep(const CUndoStep& step, const std::vector<int32_t>& idsBefore);
    // The entities' ids in order while the index is current; empty otherwise.
    std::vector<int32_t> IdsIndexed();
    void BeginEraseStep();
    int16_t NextEraseStamp();
    void RenumberEraseStamps();

    std::unique_ptr<CDrawingFormat> m_format;
    CCurveTolerance m_curveTolerance = CCurveTolerance::InForce();
    std::unique_ptr<CDrawingContents> m_contents;
    // Over the contents' stored picture.
    CBackgroundRaster m_raster{m_contents->raster};
    CUndoManager m_undoManager{10};
    std::unique_ptr<CUndoStep> m_currentStep;
    CEntitySpatialIndex m_spatialIndex;
    bool m_spatialIndexStale = true;
    int32_t m_deleteSequence = 0;
    CBoundingBox m_fileExtents;
    bool m_fileExtentsRead = false;
    bool m_fileExtentsValid = false;
    CDrawingBackup m_backup;
};
