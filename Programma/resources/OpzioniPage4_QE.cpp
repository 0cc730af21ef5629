/*
 * Ties the last CAD page's controls to g_DrawingOptions, except the pattern length, which is read
 * from and written to the drawing itself.
 */
#include "resources/OpzioniPage4_QE.h"

#include "resources/OpzioniPage4_QEIds.h"

#include "core/ProgramOptions.h"
#include "drawing/entities/TLXCurves.h"

#include <cmath>

COpzioniPage4_QE::COpzioniPage4_QE(CTLXCurves* drawing) : COptionsPage(OpzioniPage4_QEIds::kTemplate)
{
    using namespace OpzioniPage4_QEIds;
    CDrawingOptions& o = g_DrawingOptions;
    AddRightClickControls(kMenuAlways, kMenuEnter, kMenuDelay);
    if (drawing) {
        AddDecimal(
            kPatternLength, 4, [drawing] { return drawing->GetLineTypeScale(); },
            [drawing](double typed) {
                // NaN is ignored. Anything below the least length is raised to it, so 0, -3 and
                // 0.001 each store 0.01.
                if (!std::isnan(typed))
                    drawing->SetLineTypeScale(typed < kLeastPatternLength ? kLeastPatternLength : typed);
            });
    }
    AddCheck(kMirrorText, o.m_MIRRTEXT);
    AddCheck(kVectorPrint, o.m_BANDING_DISABLED);
}
