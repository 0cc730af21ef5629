#pragma once

#include "ui/ContextDialog.h"
#include "ui/EditDoubleUM.h"
#include "ui/EditDoubleUMPos.h"

#include "platform/ColorRef.h"

#include <array>

class CScene3D;
class CWnd3DView;

// "Grid and background color setting:": the three grids' switches, colours,
// steps (10 .. 500 mm) and offsets, where the z offset and the plan lie, and
// the preview's background colour. Grid colours and switches change the
// scene's settings at once; steps, offsets and the background only through
// Apply (or OK), which also stores the background as "3DStl"/"BGColor".
class CDialGrid3DColors : public CContextDialog
{
public:
    CDialGrid3DColors(CScene3D& scene, CWnd3DView& window, CWnd* parent = nullptr);

    // The background being edited, 0x00BBGGRR.
    COLORREF GetBackground() const { return m_background; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnPaint() override;

private:
    void FillEdits();
    void ReadEdits();
    void UpdateZOffsetEdit();
    void Apply();
    void OnZOffsetUnderParts();
    // The colour chooser on the colour; true when the user chose one.
    bool Choose(COLORREF& colour);

    CScene3D& m_scene;
    CWnd3DView& m_window;
    std::array<CEditDoubleUMPos, 3> m_steps;
    std::array<CEditDoubleUM, 3> m_offsets;
    CString m_unit;
    COLORREF m_background;
};
