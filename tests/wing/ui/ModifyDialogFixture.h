#pragma once

#include "wing/ui/DialModificaProfilo.h"
#include "wing/ui/DialModificaProfiloIds.h"

#include "airfoils/Profilo.h"
#include "core/DialUnitaMisura.h"
#include "core/Globals.h"

#include "support/TestFolder.h"
#include "ui/ControlLookup.h"
#include "ui/ControlsFixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <functional>
#include <string>

// Replaces the edit's text by typing, as a user does.
inline void Type(QWidget& window, UINT id, const char* text)
{
    auto& edit = static_cast<QLineEdit&>(Control(window, id));
    edit.setFocus();
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClicks(&edit, text);
}

inline void Click(QWidget& window, UINT id)
{
    QTest::mouseClick(&Control(window, id), Qt::LeftButton);
    ProcessEvents();
}

// The up (0) or down (1) arrow of a spin button.
inline QAbstractButton& Arrow(QWidget& window, UINT spinId, int which)
{
    return *Control(window, spinId).findChildren<QAbstractButton*>().at(which);
}

// The viewer's pixels as they are on screen.
inline QImage ViewerPicture(QWidget& window)
{
    ProcessEvents();
    return Control(window, CDialModificaProfilo::kViewerId).grab().toImage();
}

inline bool IsRed(QRgb c) { return qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90; }
inline bool IsBlue(QRgb c) { return qBlue(c) > 180 && qRed(c) < 90 && qGreen(c) < 90; }

// The real airfoil of tests/data/airfoils under the name given.
inline CProfilo RealAirfoil(const char* file, const char* name)
{
    CProfilo airfoil;
    const std::string path = std::string(VELMORA_TEST_DATA_DIR) + "/airfoils/" + file;
    EXPECT_TRUE(airfoil.ImportDatFile(path.c_str(), false, true, {})) << file;
    airfoil.m_name = name;
    return airfoil;
}

// Millimetres as the display unit, and the dialog run with a test action.
class ModifyDialogTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        m_units.SetUnitCode(CDialUnitaMisura::unitMillimetres);
        g_UnitsOfMeasure = &m_units;
    }
    void TearDown() override
    {
        DropModalActions();
        g_UnitsOfMeasure = nullptr;
        ControlsTest::TearDown();
    }

    // Runs the dialog on the airfoil; the action sees its window, then the
    // dialog is cancelled unless the action closed it. The dialog's result.
    int Run(CProfilo& airfoil, double chord, const std::function<void(QWidget&, CDialModificaProfilo&)>& action)
    {
        CDialModificaProfilo dialog(&airfoil, chord);
        OnNextModal([&](QWidget& window) {
            action(window, dialog);
            if (window.isVisible())
                ClickControl(window, IDCANCEL);
        });
        return dialog.DoModal();
    }

    CDialUnitaMisura m_units;
    TestFolder folder;
};
