#pragma once

#include "airfoils/AirfoilFilesImport.h"
#include "airfoils/Profilo.h"
#include "airfoils/ui/DialAirfoilFilter.h"

#include "ui/ContextDialog.h"

#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ListCtrl.h"

#include <memory>
#include <vector>

class CDC;
class IDatabase;

// "Select an airfoil :": the airfoils of the current library, listed by name
// or by the filter's parameters, sorted by name or by age; the selected one
// drawn with its thickness and camber; imports, deletes, chord-line
// adjustment and the choice of library. In browse mode it only shows (OK and
// the ".DAT" choice hidden, Cancel reads "Exit"); in select mode OK hands the
// chosen airfoil to the caller's. The dialog owns the program's airfoil
// connection while it runs and closes it when it ends.
class CDialAirfoilLibrary : public CContextDialog {
public:
    explicit CDialAirfoilLibrary(bool selectMode, CWnd* parent = nullptr);
    ~CDialAirfoilLibrary() override;

    // Select mode: the airfoil that OK fills. Not owned.
    void SetCallerAirfoil(CProfilo* airfoil) { m_callerAirfoil = airfoil; }
    const CString& GetChosenName() const { return m_selectedName; }

    // The text of the first selected row; empty when none is.
    CString GetSelectedName() const;
    void SelectAirfoil(const CString& name);
    void SaveSettings();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void OnPaint() override;

private:
    class CAirfoilList;
    class CSortCombo;
    friend class CAirfoilList;
    friend class CSortCombo;

    void BindCommands();
    IDatabase* Database() const;
    bool OpenLibrary(const CString& path);
    void FillList();
    void FillListFiltered();
    void Refill();
    void ShowCount(int count);
    void UpdateControls();
    void LoadShownAirfoil();
    void DrawSelectedAirfoil(CDC& dc);
    void OnSelectionChanged();
    void OnListDoubleClick();

    void OnSelectDatFile();
    void OnChangeLibrary();
    void OnDefaultLibrary();
    void SwitchLibrary(const CString& path);
    void OnDeleteAirfoil();
    void OnImport(AirfoilFileKind kind);
    void ImportMany(AirfoilFileKind kind, const std::vector<CString>& paths);
    void OnAdjustCoordinates();
    void OnPreview();
    void OnFilterByParameters();

    std::unique_ptr<CAirfoilList> m_list;
    std::unique_ptr<CSortCombo> m_sort;
    CString m_nameFilter;
    int m_sortOrder = 0;
    CString m_selectedName;
    CProfilo* m_callerAirfoil = nullptr;
    // The selected airfoil as drawn; loaded when the selection changes.
    CProfilo m_shown;
    bool m_hasShown = false;
    bool m_canAdjust = false;
    CString m_currentLibrary;
    CDialAirfoilFilter m_filter;
    int m_lastFilterKind = 1;
    int m_adjustOnImport = 1;
    bool m_selectMode;
    bool m_settingsSaved = false;
};
