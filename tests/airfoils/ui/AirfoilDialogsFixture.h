#pragma once

#include "airfoils/AirfoilDatabase.h"
#include "airfoils/Profilo.h"

#include "core/Globals.h"
#include "core/SettingsFolder.h"

#include "platform/db/Database.h"

#include "support/TestFolder.h"
#include "ui/ControlLookup.h"
#include "ui/ControlsFixture.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The control's rectangle in the window's coordinates.
inline QRect RectIn(QWidget& window, UINT id)
{
    QWidget& control = Control(window, id);
    return QRect(control.mapTo(&window, QPoint(0, 0)), control.size());
}

inline QImage Picture(QWidget& window)
{
    ProcessEvents();
    return window.grab().toImage();
}

// The settings file and the airfoil-library folder in a temporary folder,
// the default library made there, and the controls of a dialog found by id.
class AirfoilDialogTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        g_SettingsFolder = (folder.path() + "/").c_str();
        g_AirfoilLibraryFolder = (folder.path() + "/").c_str();
    }

    void TearDown() override
    {
        DropModalActions();
        CloseAirfoilDatabase();
        g_SettingsFolder.Empty();
        g_AirfoilLibraryFolder.Empty();
        ControlsTest::TearDown();
    }

    // Opens the default library (made on first use) as the program's connection.
    CDatabase& Library()
    {
        if (!GetAirfoilDatabase()) {
            EXPECT_EQ(OpenAirfoilDatabase(GetDefaultLibraryPath()), 1);
        }
        return *GetAirfoilDatabase();
    }

    // An airfoil of `upper` and `lower` points over the chord, thickness t percent.
    CProfilo Store(const char* name, int upper = 3, int lower = 3, double t = 10.0, int libraryCode = -1)
    {
        CProfilo airfoil;
        airfoil.m_name = name;
        for (int i = 0; i < upper; ++i) {
            const double x = upper == 1 ? 0.0 : 100.0 * i / (upper - 1);
            airfoil.m_upper.AddXY(x, t * x * (100.0 - x) / 5000.0);
        }
        for (int i = 0; i < lower; ++i) {
            const double x = lower == 1 ? 0.0 : 100.0 * i / (lower - 1);
            airfoil.m_lower.AddXY(x, -t * x * (100.0 - x) / 5000.0);
        }
        airfoil.ComputeThicknessCamber();
        EXPECT_EQ(airfoil.SaveToDatabase(libraryCode, 0, Library()), 1) << name;
        return airfoil;
    }

    // The keys of one section of the settings file, as written.
    std::map<std::string, std::string> SettingsSection(const std::string& section) const
    {
        std::ifstream file(ProgramIniPath().c_str());
        std::map<std::string, std::string> keys;
        std::string line;
        bool inside = false;
        while (std::getline(file, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (!line.empty() && line.front() == '[') {
                inside = line == "[" + section + "]";
                continue;
            }
            const size_t equals = line.find('=');
            if (inside && equals != std::string::npos)
                keys[line.substr(0, equals)] = line.substr(equals + 1);
        }
        return keys;
    }

    TestFolder folder;
};
