/*
 * Builds the template for CAD drawings: registers its string row under the template's id, then
 * joins the factories of document, frame and view and adds a second extension to open.
 */
#include "cad/ui/CadDocTemplate.h"

#include "cad/ui/DocCad.h"
#include "cad/ui/ViewCadWindow.h"
#include "platform/StringTable.h"
#include "platform/widgets/DocTemplate.h"
#include "cad/ui/ChildFrameCad.h"

std::unique_ptr<CDocTemplate> MakeCadDocTemplate()
{
    // Static, so that the row passed by address outlives this call.
    static constexpr StringRow row = {
        kCadDocTemplateId, "\nKV1\nKV1\nGraviel Cad file KV1 (*.kv1)\n.kv1\nGraviel_Cad-File\nGraviel Cad File"};
    RegisterDefaultStrings(&row, 1);
    auto docTemplate = std::make_unique<CDocTemplate>(
        kCadDocTemplateId, [] { return std::make_unique<CDocCad>(); },
        [] { return std::make_unique<CChildFrameCad>(); }, [] { return std::make_unique<CViewCadWindow>(); });
    docTemplate->AddOpenExtension(".dxf", "DXF drawing (*.dxf)");
    return docTemplate;
}
