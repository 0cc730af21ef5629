#pragma once

#include "drawing/document/DrawingObject.h"
#include "drawing/formats/ToolpathList.h"

#include "core/CamDrawingSetup.h"

#include <cstdint>
#include <memory>

class CDrawContext;

// Where the material block's corner puts the machine's origin: x and y move
// the block's left bottom corner to (0, 0); the flag says the offset is set.
struct CMaterialOffset
{
    double x = 0.0;
    double y = 0.0;
    int32_t flag = 0;
};

// The drawing object of a CAM document: a cutting layout. Its native file
// (".kv2"): the 9-byte header "kv2V0.03", the extents, the CAM setup record,
// the curve stream, the sections every drawing stores, then the toolpath
// list. It has no history section, whatever the header's version.
class CCamDrawing : public CDrawingObject
{
public:
    CCamDrawing();
    ~CCamDrawing() override;

    CCamDrawingSetup& GetSetup() { return Of(Contents()).setup; }
    CToolpathList& GetToolpaths() { return Of(Contents()).toolpaths; }
    // The extents of the entity with id 1, the material block's outline;
    // false without it.
    bool GetMaterialBox(CBoundingBox& out) const;
    // (-left, -bottom) of the material box, (0, 0) without one; set.
    CMaterialOffset GetMaterialOffset() const;
    // As a CAD drawing draws: nothing when hidden, empty or outside the
    // context's visible box; otherwise the entities with the drawing's own
    // resources, then the toolpaths.
    void Draw(CDrawContext& context);

    bool m_visible = true;

protected:
    const char* GetMagic() const override;
    std::unique_ptr<CDrawingContents> NewContents() const override;
    void WriteHead(CArchive& ar, const CDrawingContents& contents) const override;
    bool ReadHead(CFile& file, CArchive& ar, const CString& version, CDrawingContents& into) override;
    void WriteEnd(CArchive& ar, const CDrawingContents& contents) const override;
    bool ReadEnd(CArchive& ar, CDrawingContents& into) override;
    void AdaptToleranceToFile(const CBoundingBox& extents) override;
    double GetMaxUnitScale() const override;
    bool AreBackupsOn() const override;
    int GetBackupInterval() const override;
    const char* GetBackupExtension() const override;
    const char* GetUntitledName() const override;
    CCurvesClipboardFile::Origin GetClipboardOrigin() const override;
    void AdoptPasted(CTLXCurves& pasted, CCurvesClipboardFile::Origin origin) const override;
    bool ShowsRasterGrey() const override { return true; }
    CToolpathList* GetUndoToolpaths() override;
    // The id counter is not recorded here; a toolpath change keeps the list.
    void OnUndoTypeSelected(CUndoStep& step, int type) override;

private:
    struct CamContents : CDrawingContents
    {
        CamContents() { curves->SetTolerance(setup.m_Tolerance); }
        CCamDrawingSetup setup;
        CToolpathList toolpaths;
    };
    static const CamContents& Of(const CDrawingContents& contents) { return static_cast<const CamContents&>(contents); }
    static CamContents& Of(CDrawingContents& contents) { return static_cast<CamContents&>(contents); }
};
