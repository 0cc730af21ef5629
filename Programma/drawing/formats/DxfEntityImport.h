#pragma once
// Turning the entities of a DXF drawing store into entities of a curve
// collection. Coordinates are taken as they stand (no unit conversion);
// angles in degrees become radians where the entity model keeps radians.
// An entity that cannot be converted (deleted, of another kind, on a layer
// that is off or frozen, too few points, a missing or empty block) is simply
// not added.

#include "drawing/formats/DxfEntityRecords.h"

#include "core/Point2D.h"
#include "platform/CString.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CBlockDef;
class CTLXCurves;
struct DxfStore;

// Where the points of a record go: x' = ox + sx x cos r - sy y sin r,
// y' = oy + sx x sin r + sy y cos r, r in degrees.
struct DxfPlacement {
    double offsetX = 0.0;
    double offsetY = 0.0;
    double scaleX = 1.0;
    double scaleY = 1.0;
    double rotation = 0.0;
};

// The state of one conversion: the store's records by handle, the progress,
// the chain of blocks being defined and the first failure.
class DxfImportContext {
public:
    // host: the drawing whose block-definition table receives the blocks.
    DxfImportContext(DxfStore* store, CTLXCurves& host, bool showProgress);
    ~DxfImportContext();
    DxfImportContext(const DxfImportContext&) = delete;
    DxfImportContext& operator=(const DxfImportContext&) = delete;

    DxfStore* Store() const { return m_store; }
    CTLXCurves& Host() const { return m_host; }
    const DxfLayerRecord* Layer(uint32_t handle) const;
    const DxfTextStyleRecord* TextStyle(uint32_t handle) const;
    const char* LineTypeName(uint32_t handle) const;
    // The index in the target's layer table of the store's layer of that
    // handle (0 when the table lacks it), and of the store's line type
    // (-1 when the table lacks it). The tables do not change during a
    // conversion, so each is looked up once.
    int16_t LayerIndex(CTLXCurves& target, uint32_t layer);
    int LineTypeIndex(CTLXCurves& target, uint32_t lineType);

    // Blocks whose definition is being built, innermost last; a chain deeper
    // than the drawing allows fails the conversion.
    bool EnterBlock(const char* name);
    void LeaveBlock() { m_defining.pop_back(); }
    // A block met again while its definition is being built contains
    // itself: that fails the conversion.
    bool IsBeingDefined(const char* name) const;

    // Sends the percentage of the ENTITIES walk; false when the user stopped.
    bool ReportProgress();
    // Whether ReportProgress would send a new percentage.
    bool ProgressDue() const;
    bool Failed() const { return !m_failure.IsEmpty(); }
    const CString& Failure() const { return m_failure; }
    void Fail(const CString& message);

private:
    struct Tables;

    int Percent() const;

    DxfStore* m_store;
    CTLXCurves& m_host;
    bool m_showProgress;
    int m_lastPercent = 0;
    std::vector<CString> m_defining;
    CString m_failure;
    std::unique_ptr<Tables> m_tables;
};

// Runs a conversion into the host under the store's lock, unless the
// store's blocks would expand past the limits (DxfCheckBlockExpansion).
// What failed (the conversion, blocks that contain themselves or expand too
// far, memory running out) is shown once and gives 0; what was converted
// stays for the caller to drop.
int DxfRunConversion(DxfStore* store, CTLXCurves& host, bool showProgress,
                     const std::function<void(DxfImportContext&)>& convert);
// The ENTITIES section into the collection, with a progress report the user
// may stop (what was converted stays). 0 when the store cannot be used, its
// blocks nest without end or too deep or expand past the limits, or memory
// ran out (after a message).
int ImportDxfEntities(DxfStore* store, CTLXCurves& target, bool showProgress);
// Every entity of the ENTITIES section, until the user stops. With more than
// one thread, lines, arcs, circles, points and polylines are built on that
// many threads, to the same entities in the same order with the same ids.
int ConvertDxfEntitySequence(DxfImportContext& context, CTLXCurves& target, unsigned threads);
// The threads a conversion uses: those of the program's worker pool, at most 4.
unsigned DxfConversionThreads();
// One entity into zero or one entity appended to the target; blocks met on
// the way become definitions of the host.
void ConvertDxfToCurves(DxfImportContext& context, CTLXCurves& target, const DxfEntityHeader& header,
                        const DxfEntityData& data, const DxfPlacement& placement);
void ConvertDxfText(DxfImportContext& context, CTLXCurves& target, const DxfEntityHeader& header,
                    const DxfTextRecord& text, const DxfPlacement& placement);
void ConvertDxfMText(DxfImportContext& context, CTLXCurves& target, const DxfEntityHeader& header,
                     const DxfTextRecord& text, const DxfPlacement& placement);

// A definition of the host for the block, unless the host has one of that
// name: every entity of the block converted, those by block taking the
// colour given. Null when the host has no definition table, or (the
// conversion failed) the chain of blocks being defined is too deep or comes
// back to a block being defined.
CBlockDef* DxfDefineBlock(DxfImportContext& context, const DxfBlockRecord& block, int16_t byBlockColor);

// The %% codes of a DXF text: "%%%" a per-cent sign, "%%c" the diameter sign,
// "%%d" the degree sign, "%%p" the plus-minus sign (UTF-8), "%%o" and "%%u"
// nothing, any other third character itself.
std::string DecodeDxfControlCodes(const std::string& text);
// The paragraphs of an MTEXT ("\P") without braces and without the
// formatting codes in front of their text.
std::vector<std::string> SplitMTextLines(const std::string& text);

// Alignment code of a text entity from a DXF justification.
int32_t DxfAlignmentCode(int16_t justification);

double DxfRadians(double degrees);
// The point placed by a placement that turns it.
CPoint2D DxfPlaceTurned(const DxfPlacement& placement, double x, double y);
// Most placements turn nothing (a rotation of +0), and cos 0 and sin +0 are
// exactly 1 and +0: the products by 1 change no bit and are left out, those
// by 0 stay for the sign of a zero and the NaN of an infinity. Inline, for
// the cost of a call on every point of a drawing.
inline CPoint2D DxfPlace(const DxfPlacement& p, double x, double y)
{
    if (std::bit_cast<uint64_t>(p.rotation) != 0)
        return DxfPlaceTurned(p, x, y);
    return CPoint2D(p.offsetX + p.scaleX * x - p.scaleY * y * 0.0, p.offsetY + p.scaleX * x * 0.0 + p.scaleY * y, 1);
}
inline CPoint2D DxfPlace(const DxfPlacement& placement, const DxfPoint3& point)
{
    return DxfPlace(placement, point.x, point.y);
}
// The font face of a DXF text style: its font file name up to the first
// full stop ("txt.shx" gives "txt").
CString DxfFontFace(const char* fontFile);
// Bit 0 of a DXF layer's flags.
constexpr uint8_t kDxfLayerFrozen = 1;
