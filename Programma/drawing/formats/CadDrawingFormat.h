#pragma once

#include "drawing/formats/DrawingFormat.h"
#include "drawing/formats/FileHistory.h"

#include "core/CadDrawingSetup.h"

// What a CAD drawing's file holds: the sections every drawing stores, the
// history of saved copies and the setup record. The curve set works to the
// setup's tolerance.
struct CCadDrawingContents : CDrawingContents
{
    CCadDrawingContents() { curves->SetTolerance(setup.m_Tolerance); }
    // Contents its format made.
    static CCadDrawingContents& Of(CDrawingContents& contents) { return static_cast<CCadDrawingContents&>(contents); }
    static const CCadDrawingContents& Of(const CDrawingContents& contents)
    {
        return static_cast<const CCadDrawingContents&>(contents);
    }

    CFileHistory history;
    CCadDrawingSetup setup;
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
