#pragma once

#include "drawing/entities/TLXLayers.h"

#include "core/BoundingBox.h"
#include "core/Point2D.h"
#include "core/PtrArray.h"
#include "core/RecursiveMutex.h"
#include "core/Tolerances.h"
#include "platform/Archive.h"
#include "platform/CString.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class CArchive;
class CBlockDef;
class CDimStyleArray;
class CFile;
class CHatchPattern;
class CHatchPatternTable;
class CLineArcArray;
class CLineType;
class CLineTypeTable;
class CSymbolLibrary;
class CTLXCurve;
class CTextStyleArray;
class CTransform2D;
class IBlockDefTable;
struct CCurveProperties;
struct CUsedColors;
struct GK_CURVE;
struct GK_LIST;

// Deletes an entity the collection owns; a view's pointers to entities held
// elsewhere are only forgotten.
struct CCurveHolding
{
    CCurveHolding() = default;
    CCurveHolding(std::default_delete<CTLXCurve>) {}
    explicit CCurveHolding(bool owned) : owned(owned) {}
    void operator()(CTLXCurve* curve) const;
    bool owned = true;
};

// The entities of a drawing, sorted by ascending id, with the tables they
// refer to (layers, line types, hatch patterns, text and dimension styles,
// block definitions), the units and the extents. A collection made from
// another shares that one's tables (block contents, attribute lists) and
// owns only its entities. A view (made with a capacity) is a working list
// over entities held elsewhere; the copies it makes live in its pool, whose
// tables it uses.
//
// Threads: the user-interface thread edits; a backup writer on a worker
// thread saves a snapshot (SaveSnapshot), made under the entity lock. Code
// that changes entities in place holds LockEntities() meanwhile; the
// collection's own adding, removing and erasing take it themselves.
class CTLXCurves
{
public:
    CTLXCurves();
    // Shares the tables of tableOwner (which must outlive it).
    explicit CTLXCurves(CTLXCurves& tableOwner);
    // A view taking at most capacity entities.
    explicit CTLXCurves(int capacity);
    virtual ~CTLXCurves();
    CTLXCurves(const CTLXCurves&) = delete;
    CTLXCurves& operator=(const CTLXCurves&) = delete;

    // --- Entities ----------------------------------------------------------

    int GetCount() const { return m_curves.GetSize(); }
    // Null when the index is out of range.
    CTLXCurve* GetItem(int index) const { return m_curves.GetItem(index); }
    CTLXCurve* GetLast() const { return GetItem(GetCount() - 1); }
    bool IsView() const { return m_pool != nullptr; }
    int GetCapacity() const { return m_capacity; }

    // Layer codes of the copying operations: the copied entity's own layer,
    // or the current layer.
    static constexpr int kKeepLayer = -999;
    static constexpr int kCurrentLayer = -998;

    // Appends an empty entity with the next id; with properties it takes the
    // current layer and those values.
    CTLXCurve* AddNew(const CCurveProperties* properties = nullptr);
    // Room for count more entities, so that an import that knows how many
    // it brings does not move the array as it goes; the room at least
    // doubles, so many small steps stay linear.
    void ReserveMore(int count);
    int AddEmpty();
    // A deep copy with the next id, its index. layer: kKeepLayer,
    // kCurrentLayer or an index; one outside the layer table becomes 0. A
    // block reference brings its definition along and is bound to this
    // collection.
    int AddCopy(const CTLXCurve& entity, const CCurveProperties* properties, int layer);
    // A new entity with these values; with geometry, a copy of it as a
    // polyline (kind 6).
    int AddCurveRecord(int16_t layer, int16_t color, int16_t lineType, int16_t lineWeight,
                       float lineTypeScale, const GK_CURVE* geometry);
    // Views only: the entity itself, or with copy a copy made in the pool.
    // -1 (nothing added) when the view is full or this is no view.
    int AddCurve(CTLXCurve* entity, bool copy);
    // A new entity with the next id at index 0.
    CTLXCurve* NewCurve();
    // A copy with the next id at the index.
    void InsertCopyAt(int index, const CTLXCurve& entity);
    // A copy keeping the entity's id, at its sorted place (before an entity
    // of the same id); ids continue after it.
    int InsertWithSameId(const CTLXCurve& entity);
    CTLXCurve* FindById(int32_t id) const { return GetItem(IndexOfId(id)); }
    // -1 when absent.
    int IndexOfId(int32_t id) const;
    // Binary search: the index with found set, or the insertion index.
    int FindIndexById(int32_t id, bool& found) const;
    // The id the next new entity gets is this plus one.
    int32_t GetNextId() const { return m_nextId; }
    // Continues after the last entity's id (0 when empty).
    void ResetNextId();

    // Removing waits while a stream writer is busy on this collection.
    // RemoveAll also resets the own tables (layer "0" current) and the ids.
    void RemoveAll();
    // Every entity removed and the ids reset, the tables kept as they are:
    // it allocates nothing, so a cleanup after a failure cannot fail.
    void RemoveEntities();
    void RemoveAt(int index);
    void RemoveById(int32_t id);
    void RemoveLast();
    // Deletes the selected entities (print areas only when asked); the count.
    int DeleteSelected(bool includePrintAreas);
    // Deletes, in one pass, the entities at these indices (ascending); the
    // count.
    int RemoveAtAll(const std::vector<int>& indices);
    // Exchanges the entities of two collections on the same tables and
    // tolerance, neither a view, with their ids, next ids and extents, so
    // that a result built apart is put in place in one step that cannot
    // fail. False, nothing exchanged, for any other pair.
    bool SwapEntities(CTLXCurves& other);

    // --- Undoable erase ----------------------------------------------------

    // Ids of entities erased before and restored go to the head of
    // restoredIds. Each returns the number erased.
    int EraseSelected(int16_t stamp, std::vector<int32_t>& restoredIds, bool includePrintAreas);
    int EraseAt(int index, int16_t stamp, std::vector<int32_t>& restoredIds);
    int EraseById(int32_t id, int16_t stamp, std::vector<int32_t>& restoredIds);
    // Undo (the operation's stamp) and redo (its negation).
    int ToggleErased(int16_t stamp, const std::vector<int32_t>& restoredIds);
    // Deletes the erased entities, makes the restored ones plain live ones.
    int PurgeErased();

    // --- Print areas -------------------------------------------------------

    // The one rule for the current print area: the first marked current,
    // else the first print area; null without any.
    CTLXCurve* FindCurrentPrintArea() const;
    // Its id; without any print area a default one is added first (created
    // is then set).
    int32_t GetCurrentPrintArea(bool& created);
    // Only the print area with the id is current.
    void SetCurrentPrintArea(int32_t id);
    // Rebuilds every frame; afterwards exactly the current one (by the rule
    // above) is marked current.
    void RebuildPrintAreas(const CBoundingBox* extraExtents);

    // DeleteCamData on every entity.
    void DeleteAllCamData(bool restore);
    // The three removals of a toolpath's results on every entity.
    void RemoveToolpathData(int32_t toolpathId);

    // --- Counting, selection, extents --------------------------------------

    // Live entities of a positive kind.
    int CountAll() const;
    // The same, selected, print areas excluded.
    int CountSelected() const;
    // Live entities (selected ones, or all) of the kind or passing the mask.
    int CountSelectedOfKind(int kind) const;
    int CountSelectedInFilter(uint32_t mask) const;
    int CountOfKind(int kind) const;
    int CountInFilter(uint32_t mask) const;
    // Selected bridges over the CAM records of all entities.
    int CountSelectedBridges() const;
    CTLXCurve* GetFirstSelected() const;
    uint32_t GetKindFilter() const { return m_kindFilter; }
    void SetKindFilter(uint32_t mask) { m_kindFilter = mask; }
    // SetSelected on every entity that is not erased and not a print area;
    // selecting only where the layer is editable and the kind passes the
    // filter; deselecting also deselects the CAM bridges. Returns the
    // number of entities.
    int SelectAll(bool select, int mode);
    // Deselect (mode 1) the selected entities of other kinds / failing the mask.
    void DeselectOtherKinds(int kind);
    void DeselectOutsideFilter(uint32_t mask);
    // Deselects what may not stay selected: a missing layer, one that is off
    // or not selectable, a kind the filter refuses. True when any was.
    bool ApplySelectionFilter();
    void SetAllGeometryChanged(bool changed);
    // Mirror and Rotate on every entity that is not erased.
    void MirrorAll(CPoint2D p1, CPoint2D p2);
    void RotateAll(CPoint2D centre, double angle);
    // MoveBy on every entity, erased ones too; the entity count.
    int MoveAll(double dx, double dy);
    void ScaleAll(CPoint2D base, double factor);
    // ScaleXY on every entity that is not erased, pieces kept here.
    void ScaleXYAll(CPoint2D base, double sx, double sy);
    // Nothing for the identity, MoveAll for a translation, otherwise
    // TransformInto on every entity that is not erased, pieces kept here.
    void TransformAll(const CTransform2D& transform);

    // Recalculated when empty; with print areas, the union with theirs.
    CBoundingBox GetExtents(bool withPrintAreas);
    void RecalcExtents(bool selectedOnly);
    void AddEntityExtents(const CTLXCurve& curve);
    // The extents RecalcExtents(false) finds (print areas apart), measured
    // without keeping them.
    CBoundingBox MeasureExtents() const;
    // The palette indices (0 .. 255) the entities name as colour, and the
    // regions as fill colour.
    CUsedColors GetUsedColors() const;

    // --- Region Booleans ---------------------------------------------------

    // Each appends its resulting regions to this collection and leaves the
    // operands as they are; only live regions take part. 1, or 0 (and
    // nothing added) when memory ran out.
    // Every minuend region minus the union of the subtrahends; minuends
    // that no subtrahend overlaps are copied unchanged.
    int DifferenceOfList(const CTLXCurves& minuends, const CTLXCurves& subtrahends);
    int DifferenceOf(CTLXCurve& minuend, const CTLXCurves& subtrahends);
    int DifferenceOfOne(const CTLXCurves& minuends, CTLXCurve& subtrahend);
    int UnionOfList(const CTLXCurves& list);
    // Every region of a with every region of b.
    int IntersectionOfLists(const CTLXCurves& a, const CTLXCurves& b);
    int CombineWithCurve(const CTLXCurves& list, CTLXCurve& entity);
    // One contour set per region, appended to sets (made when null).
    GK_LIST* RegionsToContours(GK_LIST* sets) const;
    int AddRegionsFromContours(const GK_LIST* sets);
    // The contour difference; when it adds nothing or fails, the GEOS difference
    // (whose result is returned: 0 on a GEOS failure).
    int AddCurveDifference(CTLXCurve& minuend, const CTLXCurves& subtrahends);
    int AddListDifference(const CTLXCurves& minuends, const CTLXCurves& subtrahends);
    // The GEOS difference first, then the contour one.
    int AddGeosDifference(CTLXCurve& minuend, const CTLXCurves& subtrahends);
    // Every live entity replaced by its difference with each cutter in turn
    // (closed curves counting by their area). A cutter that covers an
    // entity removes it; entities a cutter does not touch stay as they are.
    // 0 when GEOS or memory fails, that cutter's pass then undone.
    int SubtractRegions(const CTLXCurves& cutters);
    // Every live entity of the list grown by the distance into regions
    // (round ends and joins, 4 segments per quarter circle), appended here.
    // 0 when GEOS or memory fails, nothing then appended.
    int BufferCurves(const CTLXCurves& list, double distance);

    // --- Joining, ordering and owner queries -------------------------------

    // Joins open lines, arcs and polylines whose ends lie closer than the
    // tolerance into polylines, end to end; a chain whose two free ends meet
    // is closed exactly. A chain starting at a polyline keeps that entity,
    // otherwise a new polyline with the first piece's display properties
    // takes its place; the pieces joined go. Other kinds never take part.
    // The number of pieces joined onto others.
    int JoinCurves(double tolerance);
    // The closed polyline outlines (regions too) are reordered among their
    // own slots by area, largest first unless ascending; other entities
    // keep their slots (the order by id no longer holds).
    void SortClosedByArea(bool ascending);
    // Every region's fill colour and transparency (percent).
    void SetRegionFillAll(int16_t color, int transparency);
    void SetExtents(const CBoundingBox& extents) { m_extents = extents; }
    // Entities on the named layer, erased ones too; the number deleted (0
    // for a name not in the table).
    int DeleteLayerCurves(const char* layerName);
    void MoveLayerCurves(int layer, double dx, double dy);
    // SetSelected on the live entities of the named layer.
    void SelectLayerByName(const char* layerName, bool select, int mode);
    // The first live entity the wing builders linked to owner and key, or
    // marked with the tag; null when none.
    CTLXCurve* FindByOwner(int32_t owner, int32_t key) const;
    CTLXCurve* FindByTag(int32_t tag) const;

    // --- Single strokes from glyph outlines --------------------------------
    // This collection holds one closed polyline per glyph contour and loses
    // each as it is converted; the strokes go to the target.

    // Twin outlines (the two sides of a closed stroke) become one stroke;
    // outlines drawn there and back become the run between their two
    // turning points; the rest lose their doubled segments and are chained
    // and joined. The number of entities added to the target.
    int ConvertToStrokes(CTLXCurves& target);
    void MergeTwinOutlines(CTLXCurves& target);
    // A polyline copy of the entity with its spans refitted.
    void AddStrokeCopy(CTLXCurves& target, CTLXCurve& entity);
    void ConvertFoldedOutlines(CTLXCurves& target);
    void CollapseDoubleStrokes(CTLXCurves& target);
    // Outlines of two spans, and those of the chosen turning sense, lose
    // their closing span; the rest stay closed. Then the ends that meet are
    // joined. The number copied into the target.
    int OpenOutlinesByOrientation(CTLXCurves& target, bool counterClockwiseOpen);

    // --- Tables ------------------------------------------------------------

    bool SharesTables() const { return m_sharesTables; }
    // A sharing collection reaches the tables through their owner, so a
    // load that replaces them never leaves it pointing at old ones.
    CTLXLayers& GetLayers() { return *m_tableOwner->m_layers; }
    const CTLXLayers& GetLayers() const { return *m_tableOwner->m_layers; }
    CLineTypeTable& GetLineTypes() const { return *m_tableOwner->m_lineTypes; }
    CHatchPatternTable& GetHatchStyles() const { return *m_tableOwner->m_hatchStyles; }
    CTextStyleArray& GetTextStyles() const { return *m_tableOwner->m_textStyles; }
    CDimStyleArray& GetDimensionStyles() const { return *m_tableOwner->m_dimStyles; }
    IBlockDefTable& GetItemTable() const { return *m_tableOwner->m_blockDefs; }
    // The collection whose tables this one uses (itself unless sharing).
    CTLXCurves& GetTableOwner() { return *m_tableOwner; }
    const CTLXCurves& GetTableOwner() const { return *m_tableOwner; }
    // Empty for a negative index or one past the table.
    CString GetLayerName(int index) const;
    // Null when bit 15 of the word is set or the index is past the table.
    CTLXLayer* GetLayerOfFlags(uint16_t word) const;
    CTLXLayer* GetCurveLayer(const CTLXCurve& curve) const;
    // Counts the live entities of every named layer (after zeroing the
    // counters when clearFirst, then also through the block definitions);
    // live entities on no such layer move to layer 0. Referenced drawings
    // count their own layers.
    void MarkUsedLayers(bool clearFirst);
    // The same count moving no entity: one on no named layer counts for
    // layer 0, where it is drawn.
    void CountUsedLayers(bool clearFirst);
    // Index here of the entry of the same name, a copy added when missing:
    // -1 for no line type, layer 0 for no layer; an imported layer brings
    // its line type (named in sourceLineTypes) along.
    int ImportLineType(const CLineType* lineType);
    int ImportHatchStyle(const CHatchPattern* pattern);
    int ImportLayer(const CTLXLayer* layer, const CLineTypeTable* sourceLineTypes);

    // --- Drawing tolerance -------------------------------------------------

    // The drawing's tolerance (drawing units), which its entities use for
    // approximations, closure and degenerate sizes; a collection on another
    // one's tables starts with that one's. Setting it reaches every entity,
    // the entities they hold and, with own tables, the block definitions.
    double GetTolerance() const { return m_tolerance; }
    void SetTolerance(double tolerance);

    // --- Units -------------------------------------------------------------

    void SetUnits(const char* name, const char* shortName, double factor);
    const CString& GetUnitName() const { return m_unitName; }
    const CString& GetUnitShortName() const { return m_unitShortName; }
    double GetUnitFactor() const { return m_unitFactor; }
    double GetUnitScale() const { return m_unitScale; }
    void SetUnitScale(double scale) { m_unitScale = scale; }
    double GetLineTypeScale() const { return m_lineTypeScale; }
    void SetLineTypeScale(double scale) { m_lineTypeScale = scale; }
    // A negative scale takes the unit scale.
    double ToUnitValue(double value, double scale = -1.0) const;
    double FromUnitValue(double value, double scale = -1.0) const;
    bool IsInch() const;

    // --- Threads -----------------------------------------------------------

    bool IsBusy() const { return m_busy.load() != 0; }
    std::unique_lock<CRecursiveMutex> LockEntities() const;
    // A deep copy made under the entity lock: entities with their ids and
    // erase stamps, units, and copies of the own tables (a sharing
    // collection's snapshot shares the same tables, which its stream does
    // not carry).
    std::unique_ptr<CTLXCurves> MakeSnapshot() const;
    // Save of a snapshot as a disk image: what the background writer runs.
    int SaveSnapshot(CFile& file, bool selectedOnly = false);

    // --- The "tlkV0.03" stream --------------------------------------------

    // The purpose says whether the stream is a file's image or a memory
    // snapshot, which also carries the erase stamps of entities and block
    // definitions and the bridges' owners.

    // Header, units, the own tables, the live entities of positive kind (or
    // the selected ones among them, print areas excluded). 1, or 0 when an
    // entity could not be written.
    int Save(CFile& file, StreamPurpose purpose, bool selectedOnly = false,
             bool showProgress = false) const;
    // Every table, then the entities after lastId, erased ones included;
    // 0 (count 0 written) when none follows.
    int SaveFrom(CFile& file, StreamPurpose purpose, int32_t lastId) const;
    // A wrong or newer header, a refused table or a damaged stream gives
    // false with its message and leaves the collection as it was. With
    // clearFirst the entities are replaced, otherwise appended with the ids
    // read; ids then continue after the last one. False also when the user
    // stopped it (the entities read stay).
    bool Load(CFile& file, StreamPurpose purpose, bool showProgress = false, bool clearFirst = true,
              bool tablesOnly = false, bool resolveWithFilePath = false);
    static void WriteStreamHeader(CFile& file);
    // 1 when the header is acceptable; version is the text after the magic.
    static int ReadStreamHeader(CFile& file, CString& version);
    // The version of the stream being read ("V0.03" outside Load).
    const CString& GetVersion() const { return m_version; }
    void ResetVersion() { m_version = kStreamVersion; }

    // --- Copying between collections --------------------------------------

    // Copies with new ids of the source's entities (all, or its selected live
    // ones). With properties they take those values on the current layer;
    // otherwise layer (kKeepLayer: the entity's own, imported by name, as
    // its line type and hatch style are; kCurrentLayer; or an index). With
    // honourLayerStatus an entity whose receiving layer refuses additions is
    // skipped, and the skipped ones are reported once. Block references
    // bring their definitions; the print areas are rebuilt afterwards. The
    // number copied.
    int CopyCurvesFrom(const CTLXCurves& source, bool selectedOnly,
                       const CCurveProperties* properties, int layer, bool honourLayerStatus);
    // Every entity of the other with new ids, layers and styles imported by
    // name, then its units.
    void CopyFrom(const CTLXCurves& other);
    // Replaces the entities, and the layer table when this collection owns
    // its tables, by copies of the other's. Entities keep their ids.
    void CopyAllFrom(const CTLXCurves& other);
    // Copies keeping their ids of the source's entities listed (ascending, a
    // repeated id once), on the current layer.
    void AddCopiesKeepingIds(const CTLXCurves& source, const std::vector<int32_t>& ids);

    // --- Block definitions -------------------------------------------------

    // Brings a definition of another collection into this one's table, with
    // the layers, line types and hatch styles of its entities (by name) and
    // the definitions its references name. Mode 0 keeps a definition of the
    // same name that is present; mode 1 keeps it below depth 0; other modes
    // replace it. 0 when references nest deeper than kMaxBlockNesting.
    int MergeBlockDef(const CBlockDef& def, int depth, int mode);
    // For a block reference copied here from another collection: its
    // definition is brought along (mode 0) and the copy bound to this
    // collection's tables.
    void ImportBlockReference(const CTLXCurve& sourceReference, CTLXCurve& copy);
    void ImportBlockOfReference(CTLXCurve& entity, const CTLXCurves& source);

    // --- Regeneration and symbols -------------------------------------------

    // Drops every entity's caches, expands the block references again and
    // reloads the external references; the number of entities.
    int RegenerateAll();
    // The layer table each external reference keeps for drawing becomes a
    // copy of its referenced drawing's, in the references inside each
    // referenced drawing too, however deep; no file is read.
    void ReloadXRefs();
    // Empties the library, then adds once per name the program's symbol for
    // the label of every point entity of the symbol style.
    void CollectLabelledPoints(CSymbolLibrary& library) const;

    static constexpr const char* kStreamVersion = "V0.03";

private:
    struct Tables;
    struct LoadStash;

    void WaitWhileBusy() const;
    void ResetOwnTables();
    void CountLayerUse(bool clearFirst, bool moveStrays);
    bool WriteTables(CArchive& ar, bool allBlockDefs) const;
    bool WriteHead(CFile& file, CArchive& ar, bool withTables, bool allBlockDefs) const;
    // The count and the records; 0 when one could not be written (the count
    // then says how many were).
    int WriteRecords(CFile& file, CArchive& ar, const std::vector<CTLXCurve*>& records,
                     bool showProgress) const;
    bool ReadTables(CArchive& ar);
    // 1 read, 0 stopped by the user, -1 a record refused (already reported).
    int ReadEntities(CFile& file, CArchive& ar, bool showProgress, bool resolveWithFilePath);
    LoadStash StageLoad(bool clearFirst);
    void RestoreStash(LoadStash& stash);

    // A new empty entity with the id at the index; the caller holds LockEntities().
    CTLXCurve* InsertNewAt(int index, int32_t id);
    // A copy with the id at the index; layer codes and properties as AddCopy.
    CTLXCurve& InsertCopy(int index, int32_t id, const CTLXCurve& entity,
                          const CCurveProperties* properties, int layer);
    void BindBlockReference(CTLXCurve& copy);
    int ClampLayer(int layer) const;
    // The source's layer of that index imported here; 0 for none (an index
    // past the table, unless clampToLast takes the last layer then).
    int ImportSourceLayer(int index, const CTLXCurves& source, bool clampToLast);
    // Line type, hatch style and layer (and those kept in the CAM record) of
    // a copy from source become this collection's entries of the same names.
    void ImportStylesFrom(CTLXCurve& copy, const CTLXCurves& source, int layer, bool clampToLast);
    void ImportAttributeStyles(CTLXCurve& reference, const CTLXCurves& source);
    bool AcceptsCopyOf(const CTLXCurve& entity, const CTLXCurves& source,
                       const CCurveProperties* properties, int layer) const;
    int CopyFromView(const CTLXCurves& view, bool selectedOnly);
    int MergeBlockDef(const CBlockDef& def, int depth, int mode, std::vector<CString>& chain);
    int ImportDefinitionEntities(CBlockDef& def, const CTLXCurves& source, int depth, int mode,
                                 std::vector<CString>& chain);

    CPtrArrayEx<CTLXCurve, CCurveHolding> m_curves;
    int32_t m_nextId = 0;
    CBoundingBox m_extents;
    CBoundingBox m_printExtents;
    uint32_t m_kindFilter = 0xFFFFFFFFu;
    mutable std::atomic<int32_t> m_busy{0};
    double m_lineTypeScale = 1.0;
    CString m_unitName = "millimeter";
    CString m_unitShortName = "mm";
    double m_unitFactor = 1.0;
    double m_unitScale = 1.0;
    double m_tolerance = kDefaultDrawingTolMm;
    bool m_sharesTables = false;

    // Own tables; empty in a sharing collection.
    std::unique_ptr<CTLXLayers> m_layers;
    std::unique_ptr<CLineTypeTable> m_lineTypes;
    std::unique_ptr<CHatchPatternTable> m_hatchStyles;
    std::unique_ptr<CTextStyleArray> m_textStyles;
    std::unique_ptr<CDimStyleArray> m_dimStyles;
    std::unique_ptr<IBlockDefTable> m_blockDefs;
    CTLXCurves* m_tableOwner;
    std::unique_ptr<CTLXCurves> m_pool;   // views only
    int m_capacity = 0;

    CString m_version = kStreamVersion;
    mutable CRecursiveMutex m_entityLock;
};

// The indices of the segments where an outline turns back on itself: the
// start direction a half turn (within 0.005) from the previous segment's
// end direction (the last one's for the first segment).
std::vector<int> FindDirectionReversals(const CLineArcArray& segments);

// Millimetres to drawing units and back for an inch drawing (flag set) or a
// millimetre one.
double MmToDrawingUnits(double value, bool inch);
double DrawingUnitsToMm(double value, bool inch);

constexpr unsigned IDS_UNKNOWN_FILE_FORMAT = 62981;
constexpr unsigned IDS_LOADING_IN_PROGRESS = 62876;
constexpr unsigned IDS_FILE_WRITING_IN_PROGRESS = 63226;
