#pragma once

#include "ui/ContextDialog.h"

#include "drawing/entities/LineTypeTable.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/ListCtrl.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

class CTLXCurves;

// "Linetypes manager": the program's line type library beside the drawing's
// line types. It edits copies of both (the library's made at its first
// change): nothing reaches the drawing or the library folder before Commit, so Cancel leaves every file and table as it
// was. Commit writes only the library files of types added or changed (each
// beside the old one, then renamed over it) and deletes only the files of
// types removed here.
class CLineTypeManagerDlg : public CContextDialog {
public:
    CLineTypeManagerDlg(CTLXCurves& curves, const CLineTypeTable& library, const CString& libraryFolder,
                        bool offerSolidLine, CWnd* parent = nullptr);

    const CLineTypeTable& GetLibrary() const { return Library(); }
    const CLineTypeTable& GetDrawingTypes() const { return m_drawing; }
    // The drawing row chosen on OK: an index of the drawing's table, -3 for
    // the solid line, -1 when none was chosen.
    int GetChosenIndex() const { return m_chosen; }
    double m_globalScale = 1.0;
    double m_objectScale = 1.0;

    // After OK: the drawing's table becomes the copy (entities and layers of
    // removed types fall back to by-layer and solid) and the library folder
    // is brought up to date; false, after one message naming the files, when
    // some could not be written or removed.
    bool Commit(CLineTypeTable& programLibrary);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    // A list telling the dialog of selection changes.
    class CTypeList : public CListCtrl {
    public:
        explicit CTypeList(CLineTypeManagerDlg& owner) : m_owner(owner) {}

    protected:
        void OnSelectionChanged() override;

    private:
        CLineTypeManagerDlg& m_owner;
    };

    void SetUpList(CTypeList& list, CImageList& images, UINT id);
    void FillList(CTypeList& list, CImageList& images, const CLineTypeTable& table, bool withSolid, int select);
    // The item data of the one selected row; -10 unless exactly one is selected.
    int SelectedData(const CTypeList& list) const;
    void UpdateButtons();
    void FillLibrary(int select);
    // The library as it stands: the one opened on until the first change.
    const CLineTypeTable& Library() const;
    CLineTypeTable& EditLibrary();
    void FillDrawing(int select);

    void OnNew();
    void OnModifyLibrary();
    void OnRemoveLibrary();
    void OnCloneLibrary();
    void OnAddToDrawing();
    void OnModifyDrawing();
    void OnRemoveDrawing();
    void OnCloneDrawing();
    void OnAddToLibrary();

    CTLXCurves& m_curves;
    std::optional<CLineTypeTable> m_editedLibrary;
    CLineTypeTable m_drawing;
    const CLineTypeTable& m_libraryOnOpening;
    CString m_folder;
    bool m_offerSolidLine;
    int m_chosen = -1;
    std::set<std::string> m_removedNames;   // upper-cased: their files go on Commit
    std::set<int> m_removedDrawingTypes;
    std::vector<CWnd*> m_libraryButtons, m_drawingButtons;  // enabled by a selection in their list
    CTypeList m_libraryList{*this};
    CImageList m_libraryImages;
    CTypeList m_drawingList{*this};
    CImageList m_drawingImages;
};

// name, then name_1, name_2 ... (a counter of more than two digits is not
// counted on: "a_100" gives "a_100_1") until the table has none of it.
CString MakeUniqueLineTypeName(const CLineTypeTable& table, const CString& name);
