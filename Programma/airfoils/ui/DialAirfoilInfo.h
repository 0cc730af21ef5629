#pragma once

#include "airfoils/Profilo.h"

#include "platform/widgets/Dialog.h"

class IDatabase;

// "Airfoil preview": one stored airfoil's name, note, measures and outline
// drawn across a frame. It changes nothing in the library.
class CDialAirfoilInfo : public CDialog {
public:
    CDialAirfoilInfo(const CString& name, IDatabase& database, CWnd* parent = nullptr);

    // Whether the airfoil was found and loaded.
    bool IsLoaded() const { return m_loaded; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnPaint() override;

private:
    void Describe();

    CProfilo m_airfoil;
    bool m_loaded = false;
    CString m_lines[6];
    CString m_name;
    CString m_note;
};
