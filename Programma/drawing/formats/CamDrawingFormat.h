#pragma once

#include "drawing/formats/DrawingFormat.h"
#include "drawing/formats/ToolpathList.h"

#include "core/CamDrawingSetup.h"

// What a CAM drawing's file holds: the CAM setup record, the sections every
// drawing stores and the toolpath list.
struct CCamDrawingContents : CDrawingContentsOf<CCamDrawingContents, CCamDrawingSetup>
{
    CToolpathList toolpaths;
};

// The native file of a CAM drawing, a cutting layout (".kv2"): the 9-byte
// header "kv2V0.03", the extents, the CAM setup record, the curve stream,
// the sections every drawing stores, then the toolpath list. It has no
// history section, whatever the header's version. Its contents are
// CCamDrawingContents.
class CCamDrawingFormat final : public CDrawingFormat
{
public:
    const char* GetMagic() const override;
    std::unique_ptr<CDrawingContents> NewContents() const override;
    CCurveTolerance ToleranceForFile(const CCurveTolerance& current, const CBoundingBox& extents) const override;
    double GetMaxUnitScale() const override;

protected:
    void WriteHead(CArchive& ar, const CDrawingContents& contents) const override;
    bool ReadHead(CFile& file, CArchive& ar, const CString& version, CDrawingContents& into) const override;
    void WriteEnd(CArchive& ar, const CDrawingContents& contents) const override;
    bool ReadEnd(CArchive& ar, CDrawingContents& into) const override;
};
