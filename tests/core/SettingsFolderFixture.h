#pragma once

#include "core/Globals.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// A settings folder of its own, so the files a test reads and writes there
// never touch the user's.
class SettingsFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedFolder = g_SettingsFolder;
        char pattern[] = "/tmp/coreC_settingsXXXXXX";
        folder = mkdtemp(pattern);
        g_SettingsFolder = CString(folder) + "/";
    }
    void TearDown() override
    {
        g_SettingsFolder = savedFolder;
        std::filesystem::remove_all(folder);
    }

    CString savedFolder;
    std::string folder;
};
