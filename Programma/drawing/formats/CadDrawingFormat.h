#pragma once

#include "drawing/formats/DrawingFormat.h"
#include "drawing/formats/FileHistory.h"

#include "core/CadDrawingSetup.h"

// What a CAD drawing's file holds: the setup record, the sections every
// drawing stores and the history of saved copies.
struct CCadDrawingContents : CDrawingContentsOf<CCadDrawingContents, CCadDrawingSetup>
{
    CFileHistory history;
};

// The native file of a CAD drawing (".kv1"): the 9-byte header "kv1V0.03",
// the extents, the history of saved copies (files of version "V0.03" on),
// the setup record, the curve stream, then the sections every drawing
// stores. Its contents are CCadDrawingContents. Once one is made, external
// references read the CAD drawing files they name through it.
class CCadDrawingFormat final : public CDrawingFormat
{
public:
    CCadDrawingFormat();

    const char* GetMagic() const override;
    std::unique_ptr<CDrawingContents> NewContents() const override;
    CCurveTolerance ToleranceForFile(const CCurveTolerance& current, const CBoundingBox& extents) const override;
    double GetMaxUnitScale() const override;

protected:
    void WriteHead(CArchive& ar, const CDrawingContents& contents) const override;
    bool ReadHead(CFile& file, CArchive& ar, const CString& version, CDrawingContents& into) const override;
};
