#pragma once

#include "core/Globals.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>

// A settings folder of its own, so the files a test reads and writes there
// never touch the user's.
class SettingsFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedFolder = g_SettingsFolder;
        g_SettingsFolder = CString(folder) + "/";
    }
    void TearDown() override { g_SettingsFolder = savedFolder; }

    CString savedFolder;
    TestFolder scratch;
    std::string folder = scratch.path();
};
