#pragma once

#include "drawing/document/DrawingObject.h"
#include "drawing/formats/CadDrawingFormat.h"

#include <memory>

class CTLXLayers;

// The drawing object of a CAD document, and the container the wing side,
// the viewers and the part export fill with generated geometry. Its native
// file is a CAD drawing file (CCadDrawingFormat).
class CCadDrawing : public CDrawingObject
{
public:
    CCadDrawing();
    ~CCadDrawing() override;

    CFileHistory& GetHistory() { return CCadDrawingContents::Of(Contents()).history; }
    CCadDrawingSetup& GetSetup() { return CCadDrawingContents::Of(Contents()).setup; }

    // Keeps copies of the curve set's layers (see GetSavedLayers).
    void SnapshotLayers();
    const CTLXLayers& GetSavedLayers() const { return *m_savedLayers; }

    // Paints the entities (PaintEntities), telling the context's listener of
    // drawn entities only while the collector is enabled.
    void Draw(CDrawContext& context);
    // The background picture (see DrawRasterImage), then the drawing.
    void DrawWithRaster(CDrawContext& context, int greyLevel);

    // --- Selection files and symbols ----------------------------------------------

    // "<Temp folder>Doc#<document number>/<name>.sel", the folder created
    // when missing; with makeValid the name is made a valid file name
    // first. Empty when there is no Temp folder, the folder cannot be made,
    // or the name is empty, holds a '/' or is "." or "..".
    CString GetSelectionFilePath(const CString& name, bool makeValid) const;
    // That file for the name as given: int32 count of the selected entities
    // (print areas not counted), then their int32 ids in collection order.
    // An old file is replaced only by a complete one. 0 after the file
    // error's message.
    int WriteSelectionFile(const CString& name) const;
    // The selected entities as a new symbol of the program's library: each
    // copied, moved so that the base point becomes the origin and made fit
    // for a symbol; the drawing itself is not changed. Written as
    // "<name>.kvs" into the symbols folder (replacing a symbol of that
    // name), then the library is read again from the folder. The name is
    // trimmed and must hold 1 to 64 letters and digits (else the message
    // and false); false when no selected entity can go into a symbol or the
    // file cannot be written.
    bool CreateSymbolFromSelection(double baseX, double baseY, const CString& name) const;

    // The owner document's number, which names its folder of selection files.
    long m_documentNumber = 0;

    // --- DXF exchange ---------------------------------------------------------

    // Replaces (replace not 0) or extends the drawing with a DXF file's
    // contents; on success the path becomes the same name with ".kv1". A
    // file that cannot be read leaves the drawing as it was. The result of
    // the conversion.
    int ImportDxfFile(CString& path, int replace);
    // The DXF library's load and the conversion of its tables and entities
    // into the curve set; 1 on success, 0 after a message.
    int ConvertDxf(const CString& path, int replace, CTLXCurves& into);
    // The name the export offers: the drawing's name with ".dxf", or
    // "file.dxf" in its folder when it has no name.
    CString GetDxfExportName() const;
    // The curve set written as a DXF file (an existing file is replaced only
    // by a complete one); 1 when written.
    int ExportDxfFile(const CString& path);

    // Off: the paint tells the context's listener of drawn entities nothing.
    bool m_contextCollectorEnabled = true;

protected:
    bool AreBackupsOn() const override;
    int GetBackupInterval() const override;
    const char* GetBackupExtension() const override;
    const char* GetUntitledName() const override;
    CCurvesClipboardFile::Origin GetClipboardOrigin() const override;
    void AdoptPasted(CTLXCurves& pasted, CCurvesClipboardFile::Origin origin) const override;

private:
    std::unique_ptr<CTLXLayers> m_savedLayers;
};
