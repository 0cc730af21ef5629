/*
 * Lets the user edit the criteria of the airfoil filter and keeps them in the ini file. The
 * constructor loads m_settings, OnInitDialog fills the combos and shows the settings, and OnOK
 * reads the controls back, saves and closes. The numeric fields are handled by loops over two
 * tables, one tying member pointers to ini keys and the other to edit controls. A numeric
 * criterion that is not set is held as -1.
 */
#include "airfoils/ui/DialAirfoilFilter.h"

#include "airfoils/LibraryCombo.h"
#include "airfoils/TableLibrerie.h"
#include "airfoils/ui/DialAirfoilFilterIds.h"

#include "core/IniFile.h"

#include "platform/widgets/DataExchange.h"

#include <cmath>

namespace {

constexpr const char* kSection = "FiltraggioAvanzato";

using S = CAirfoilFilterSettings;

struct ValueKey {
    const char* key;
    double S::*value;
};

// ReadSettings tells a tolerance by the ending "PM" of its key, so a new tolerance must be named
// that way.
constexpr ValueKey kValueKeys[] = {
    {"MaxWidth", &S::m_MaxWidth},           {"MaxWidthPM", &S::m_MaxWidthPM},
    {"MaxWidthCorda", &S::m_MaxWidthCorda}, {"MaxWidthCordaPM", &S::m_MaxWidthCordaPM},
    {"MaxCamber", &S::m_MaxCamber},         {"MaxCamberPM", &S::m_MaxCamberPM},
    {"MaxCamberCorda", &S::m_MaxCamberCorda}, {"MaxCamberCordaPM", &S::m_MaxCamberCordaPM},
};

// The filter combo of the dialog as the library table fills it.
class CLibraryComboBox final : public ILibraryCombo {
public:
    explicit CLibraryComboBox(CComboBox& combo) : m_combo(combo) {}
    int AddString(const CString& text) override { return m_combo.AddString(text.c_str()); }
    void SetItemData(int index, int data) override { m_combo.SetItemData(index, data); }

private:
    CComboBox& m_combo;
};

// A value that does not count leaves its criterion out; a tolerance that does
// not count is the default one.
double Sane(double value, bool tolerance)
{
    if (std::isfinite(value))
        return value;
    return tolerance ? 0.1 : -1.0;
}

}  // namespace

CDialAirfoilFilter::CDialAirfoilFilter(CWnd* parent)
    : CContextDialog(DialAirfoilFilterIds::kTemplate, parent),
      m_edits{{{}, DialAirfoilFilterIds::kThickness, &S::m_MaxWidth, false},
              {{}, DialAirfoilFilterIds::kThicknessTolerance, &S::m_MaxWidthPM, true},
              {{}, DialAirfoilFilterIds::kThicknessPosition, &S::m_MaxWidthCorda, false},
              {{}, DialAirfoilFilterIds::kThicknessPositionTolerance, &S::m_MaxWidthCordaPM, true},
              {{}, DialAirfoilFilterIds::kCamber, &S::m_MaxCamber, false},
              {{}, DialAirfoilFilterIds::kCamberTolerance, &S::m_MaxCamberPM, true},
              {{}, DialAirfoilFilterIds::kCamberPosition, &S::m_MaxCamberCorda, false},
              {{}, DialAirfoilFilterIds::kCamberPositionTolerance, &S::m_MaxCamberCordaPM, true}}
{
    // Done before there is a window, so the settings can be used as soon as the object exists.
    ReadSettings();
    BindCommand(DialAirfoilFilterIds::kEraseFiltering, "CDialAirfoilFilter::OnEraseFiltering",
                [this] { OnEraseFiltering(); });
}

void CDialAirfoilFilter::ReadSettings()
{
    CIniFile ini;
    const S defaults;
    // A stored number other than Includes falls back to BeginsWith, which keeps the combo index
    // valid.
    m_settings.m_TipoNome = ini.GetInt(kSection, "TipoNome", defaults.m_TipoNome) == S::Includes ? S::Includes
                                                                                                  : S::BeginsWith;
    m_settings.m_Testo = ini.GetString(kSection, "Testo", "");
    const int library = ini.GetInt(kSection, "Libreria", defaults.m_Libreria);
    // The setting is a position in the library combo, not a library code. Just the lower end is
    // checked, because the number of entries depends on the database.
    m_settings.m_Libreria = library < 0 ? 0 : library;
    for (const ValueKey& key : kValueKeys) {
        const bool tolerance = CString(key.key).Right(2) == "PM";
        m_settings.*key.value = Sane(ini.GetDouble(kSection, key.key, defaults.*key.value), tolerance);
    }
}

void CDialAirfoilFilter::WriteSettings() const
{
    CIniFile ini;
    ini.WriteInt(kSection, "TipoNome", m_settings.m_TipoNome);
    ini.WriteString(kSection, "Testo", m_settings.m_Testo.c_str());
    ini.WriteInt(kSection, "Libreria", m_settings.m_Libreria);
    for (const ValueKey& key : kValueKeys)
        ini.WriteDouble(kSection, key.key, m_settings.*key.value);
}

// Changes m_settings alone: the controls follow when FillEdits runs, and the ini file when OnOK
// does.
void CDialAirfoilFilter::ClearFilter()
{
    m_settings.m_Testo.Empty();
    for (const ValueEdit& edit : m_edits)
        m_settings.*edit.value = edit.tolerance ? 1.0 : -1.0;
    m_settings.m_TipoNome = S::BeginsWith;
    m_settings.m_Libreria = 0;
}

bool CDialAirfoilFilter::OnInitDialog()
{
    CContextDialog::OnInitDialog();
    FillLibraryCombo();
    m_nameMatch.ResetContent();
    m_nameMatch.AddString("begins with");
    m_nameMatch.AddString("includes");
    // Comes after the combos have their entries, since it also selects the stored positions in
    // them.
    FillEdits();
    return true;
}

void CDialAirfoilFilter::FillLibraryCombo()
{
    // The fixed entries take positions 0 to 2, so the first imported library is at 3. Their order
    // must stay, as the position is what gets saved. Without a database, or when the libraries
    // cannot be read, these three remain.
    m_library.ResetContent();
    m_library.AddString("all airfoils");
    m_library.AddString("the airfoil I added to the database");
    m_library.AddString("the airfoils of the base library");
    if (m_database) {
        CTableLibrerie libraries(*m_database);
        CLibraryComboBox combo(m_library);
        libraries.FillLibraryCombo(combo);
    }
}

void CDialAirfoilFilter::DoDataExchange(CDataExchange* pDX)
{
    using namespace DialAirfoilFilterIds;
    DDX_Control(pDX, kLibrary, m_library);
    DDX_Control(pDX, kNameMatch, m_nameMatch);
    // The numeric edits are only attached here; FillEdits and ReadEdits move their values, because
    // an empty field has a meaning of its own.
    for (ValueEdit& edit : m_edits)
        DDX_Control(pDX, edit.id, edit.edit);
    DDX_CBIndex(pDX, kLibrary, m_settings.m_Libreria);
    DDX_CBIndex(pDX, kNameMatch, m_settings.m_TipoNome);
    DDX_Text(pDX, kNameText, m_settings.m_Testo);
}

void CDialAirfoilFilter::FillEdits()
{
    for (ValueEdit& edit : m_edits) {
        const double value = m_settings.*edit.value;
        // A negative value means no criterion and shows as an empty field, while 0 is shown as a
        // number. Tolerances are shown whatever their value.
        if (edit.tolerance || value >= 0.0)
            edit.edit.SetValue(value, 2);
        else
            edit.edit.SetWindowText("");
    }
    UpdateData(false);
}

void CDialAirfoilFilter::ReadEdits()
{
    UpdateData(true);
    // A combo without a selection gives -1, which becomes the first entry.
    if (m_settings.m_Libreria < 0)
        m_settings.m_Libreria = 0;
    if (m_settings.m_TipoNome < 0)
        m_settings.m_TipoNome = S::BeginsWith;
    for (ValueEdit& edit : m_edits) {
        const bool empty = edit.edit.GetWindowText().IsEmpty();
        // The text is tested first, to tell an empty field from a typed 0: an empty value becomes
        // -1 and drops its criterion, an empty tolerance becomes 0.
        const double typed = empty ? (edit.tolerance ? 0.0 : -1.0) : edit.edit.GetValue();
        m_settings.*edit.value = Sane(typed, edit.tolerance);
    }
}

void CDialAirfoilFilter::OnOK()
{
    // Must come first, as WriteSettings saves m_settings and does not look at the controls.
    ReadEdits();
    WriteSettings();
    EndDialog(IDOK);
}

// The cleared filter is shown but not saved, so leaving the dialog without OK keeps the criteria
// in the ini file.
void CDialAirfoilFilter::OnEraseFiltering()
{
    ClearFilter();
    FillEdits();
}
