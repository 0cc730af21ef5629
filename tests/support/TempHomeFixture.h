#pragma once

#include "core/Globals.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// Points HOME, the XDG folders, the install data folder and TMPDIR into a
// fresh temporary folder, so that the program's folders of a test live there,
// and puts everything back afterwards.
class TempHomeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const auto& folder : {m_home, m_install, m_tmp})
            std::filesystem::create_directories(folder);
        ClearFolderGlobals();
    }

    void TearDown() override { ClearFolderGlobals(); }

    static void ClearFolderGlobals()
    {
        for (CString* folder :
             {&g_InstallFolder, &g_SettingsFolder, &g_DocumentsFolder, &g_SharedFolder, &g_TempFolder,
              &g_TempProjectFolder, &g_ProjectsFolder, &g_OutlineTemplatesFolder, &g_PicturesFolder,
              &g_ImagesFolder, &g_AirfoilLibraryFolder, &g_UserCommandsFolder, &g_HtmlHelpFolder,
              &g_LinePatternsFolder, &g_HatchStylesFolder, &g_TextStylesFolder, &g_DimensionStylesFolder,
              &g_SymbolsFolder, &g_RasterFolder, &g_MachineConfigFolder, &g_ToolsFolder})
            folder->Empty();
    }

    static void WriteFile(const std::filesystem::path& path, const std::string& bytes)
    {
        std::filesystem::create_directories(path.parent_path());
        WriteBytes(path, bytes);
    }

    // Made before the variables below point TMPDIR into it.
    TestFolder m_folder;
    std::filesystem::path m_root{m_folder.path()};
    std::filesystem::path m_home{m_root / "home"};
    std::filesystem::path m_install{m_root / "inst"};
    std::filesystem::path m_tmp{m_root / "tmp"};

private:
    ScopedEnv m_homeEnv{"HOME", m_home.string()};
    ScopedEnv m_dataEnv{"XDG_DATA_HOME", (m_home / ".local/share").string()};
    ScopedEnv m_configEnv{"XDG_CONFIG_HOME", (m_home / ".config").string()};
    ScopedEnv m_installEnv{"VELMORA_DATA_DIR", m_install.string()};
    ScopedEnv m_tmpEnv{"TMPDIR", m_tmp.string()};
};
