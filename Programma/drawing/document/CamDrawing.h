#pragma once

#include "drawing/document/DrawingObject.h"
#include "drawing/formats/CamDrawingFormat.h"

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
// is a CAM drawing file (CCamDrawingFormat).
class CCamDrawing : public CDrawingObject
{
public:
    CCamDrawing();
    ~CCamDrawing() override;

    CCamDrawingSetup& GetSetup() { return CCamDrawingContents::Of(Contents()).setup; }
    CToolpathList& GetToolpaths() { return CCamDrawingContents::Of(Contents()).toolpaths; }
    // The extents of the entity with id 1, the material block's outline;
    // false without it.
    bool GetMaterialBox(CBoundingBox& out) const;
    // (-left, -bottom) of the material box, (0, 0) without one; set.
    CMaterialOffset GetMaterialOffset() const;
    // As a CAD drawing draws: nothing when hidden, empty or outside the
    // context's visible box; otherwise the entities with the drawing's own
    // resources, then the toolpaths.
    void Draw(CDrawContext& context);

protected:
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
};
