#pragma once

#include "airfoils/AirfoilFilterSettings.h"

#include "ui/ContextDialog.h"
#include "ui/EditDouble.h"

#include "platform/widgets/ComboBox.h"

class IDatabase;

// "Advanced filtering :": the settings by which the library dialog lists the
// airfoils of a library, a name and ranges of thickness, camber and their
// chord positions. They are read from the settings file once, when the
// dialog is made, and written back by OK; Cancel keeps what the dialog holds
// (also a cleared filter) without writing it.
class CDialAirfoilFilter : public CContextDialog {
public:
    explicit CDialAirfoilFilter(CWnd* parent = nullptr);

    const CAirfoilFilterSettings& GetSettings() const { return m_settings; }
    // The connection whose imported libraries the library choice lists.
    void SetDatabase(IDatabase* database) { m_database = database; }

    // The settings to their defaults of a cleared filter (nothing written).
    void ClearFilter();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    struct ValueEdit {
        CEditDouble edit;
        UINT id;
        double CAirfoilFilterSettings::*value;
        bool tolerance;
    };

    void ReadSettings();
    void WriteSettings() const;
    void FillLibraryCombo();
    void FillEdits();
    void ReadEdits();
    void OnEraseFiltering();

    CAirfoilFilterSettings m_settings;
    IDatabase* m_database = nullptr;
    CComboBox m_library;
    CComboBox m_nameMatch;
    ValueEdit m_edits[8];
};
