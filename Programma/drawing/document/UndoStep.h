#pragma once

#include "drawing/document/PropertyChange.h"
#include "drawing/document/UndoEntitySlot.h"

#include "drawing/entities/BridgeList.h"
#include "drawing/entities/UndoRecorder.h"

#include "core/Point2D.h"
#include "platform/CString.h"

#include <cstdint>
#include <memory>
#include <vector>

class CEraseStampMap;
class CTLXCurves;
class CToolpathList;
class CUndoCompressor;

// One step of a drawing's undo history: the kind of change a command made
// and what reverses it, either as parameters (offsets, angles, ids) or as
// stream copies of entities in five compressible memory slots.
class CUndoStep : public CUndoRecorder
{
public:
    enum Type : int32_t {
        kUnspecified = 0,
        kMove = 1,
        kErase = 3,
        kSnapshotAll = 5,
        kModify = 4,
        kProperties = 6,
        kRotate = 8,
        kScale = 9,
        kMirror = 11,
        kMoveAll = 12,
        kModifyFreshStamp = 16,
        kSnapshotBlocks = 17,
        kBridges = 18,
        kToolpaths = 19,
    };
    // Undo modes: 0 reverses this step's own change; 1 restores the state
    // after this step from its snapshots.
    enum Mode : int { kReverse = 0, kRestoreSnapshot = 1 };

    CUndoStep();
    ~CUndoStep() override;

    // --- Recording (while the command runs) ------------------------------

    // Appends the entity's stream copy to the before slot and its id to the
    // list, and drops the entity's generated toolpath geometry (rebuilt
    // later). An entity that cannot be written leaves the step inert.
    void SaveObject(CTLXCurve& entity, int32_t count) override;
    void AddObjectId(int32_t id) { m_ids.push_back(id); }
    // Once per step: the whole curve set, or every block definition.
    void SaveAllCurves(const CTLXCurves& curves);
    void SaveBlockDefs(CTLXCurves& curves);
    void SaveToolpaths(const CToolpathList& toolpaths);

    // --- Closing and replay ----------------------------------------------

    // Secures what the step still needs when the manager files it.
    void Prepare(CTLXCurves& curves);
    // Before closing: reverses the recorded change and removes the entities
    // added since the step began. The step is then spent.
    void RollBack(CTLXCurves& curves, CToolpathList* toolpaths);
    // toolpaths: the CAM drawing's list, null for CAD drawings.
    void Undo(CTLXCurves& curves, Mode mode, CToolpathList* toolpaths);
    void Redo(CTLXCurves& curves, CToolpathList* toolpaths);
    // Hands every slot holding data to the history's compressor.
    void Compress(CUndoCompressor& compressor);
    // Whether undoing the step on its own (mode kReverse) changes the
    // drawing back; a step holding only the state after it does not. An
    // inert step passes through the lists replaying nothing.
    bool UndoesAlone() const;
    // The step's erase stamp renumbered; the entities it keeps take the
    // renumbering when they are read back.
    void RenumberEraseStamps(const std::shared_ptr<const CEraseStampMap>& map);

    void SetDescription(const CString& text) { m_description = text; }
    void SetDescriptionFromResource(unsigned stringId);
    const CString& GetDescription() const { return m_description; }

    bool IsValid() const { return m_valid; }
    bool HoldsAllCurves() const { return m_allSaved; }
    bool HoldsBlockDefs() const { return m_blocksSaved; }
    bool HoldsAppended() const { return m_appended; }
    // Ids of the entities the command touched, in the order recorded.
    const std::vector<int32_t>& GetIds() const { return m_ids; }
    // What the last undo or redo gave stored values to: every entity when it
    // read the curve set or its tables back, else the entities listed.
    bool ReplayReadAll() const { return m_replayReadAll; }
    const std::vector<int32_t>& GetReplayedIds() const { return m_replayedIds; }

    // What the command records (see Type).
    int32_t m_startId = 0;      // the curve set's id counter when the step began
    bool m_noRecord = false;    // closing records nothing
    int32_t m_type = kUnspecified;
    int32_t m_toolpathId = -1;
    double m_a = 0.0;           // x offset, angle or factor
    double m_b = 0.0;           // y offset
    CPoint2D m_pointA;          // centre, base point, first mirror point
    CPoint2D m_pointB;          // second mirror point
    CPropertyChangeList m_propertyChanges;  // previous values
    CBridgeList m_bridges;      // the bridges before a bridge edit, owners tagged

private:
    void UndoModified(CTLXCurves& curves);
    void RedoModified(CTLXCurves& curves);
    void UndoProperties(CTLXCurves& curves);
    void RedoProperties(CTLXCurves& curves);
    void UndoBridges(CTLXCurves& curves);
    void RedoBridges(CTLXCurves& curves);
    void SwapToolpaths(CTLXCurves& curves, CToolpathList* toolpaths, bool undo);
    void ReplayGeometry(CTLXCurves& curves, bool undo);
    void UndoTail(CTLXCurves& curves, Mode mode);
    void RedoTail(CTLXCurves& curves);
    void SaveAppended(const CTLXCurves& curves);
    void SaveBridges();
    void MakeInert();
    void BeginReplay();

    CUndoEntitySlot m_slotAppended;
    CUndoEntitySlot m_slotBefore;
    CUndoEntitySlot m_slotAfter;
    CUndoEntitySlot m_slotAll;
    CUndoMemSlot m_slotBlocks;
    std::vector<int32_t> m_ids;
    // The values a property undo replaced, in the order replaced: the redo.
    CPropertyChangeList m_redoProperties;
    bool m_replayReadAll = false;
    std::vector<int32_t> m_replayedIds;
    CString m_description;
    bool m_valid = true;
    bool m_allSaved = false;
    bool m_blocksSaved = false;
    bool m_appended = false;
};
