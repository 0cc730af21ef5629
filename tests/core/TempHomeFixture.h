/*
 * Gives each test its own folder tree and environment. SetUp creates the tree, redirects the
 * variables through SetEnv, which remembers the old values, and empties the global folder paths;
 * TearDown empties those paths again, restores the variables and deletes the tree. Derived tests
 * use the folder members and the static file helpers, and a derived class that overrides SetUp or
 * TearDown has to call these.
 */
#pragma once

#include "core/Globals.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

// Points HOME, the XDG folders, the install data folder and TMPDIR into a
// fresh temporary folder, so that the program's folders of a test live there,
// and puts everything back afterwards.
class TempHomeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Read before TMPDIR is redirected below, since temp_directory_path follows that variable.
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-coreA-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // mkdtemp has replaced the X characters in the buffer, so pattern now holds the real
        // folder name.
        m_root = pattern;
        m_home = m_root / "home";
        m_install = m_root / "inst";
        m_tmp = m_root / "tmp";
        for (const auto& folder : {m_home, m_install, m_tmp})
            std::filesystem::create_directories(folder);

        SetEnv("HOME", m_home.string());
        SetEnv("XDG_DATA_HOME", (m_home / ".local/share").string());
        SetEnv("XDG_CONFIG_HOME", (m_home / ".config").string());
        SetEnv("VELMORA_DATA_DIR", m_install.string());
        SetEnv("TMPDIR", m_tmp.string());
        ClearFolderGlobals();
    }

    void TearDown() override
    {
        ClearFolderGlobals();
        for (const auto& [name, value] : m_savedEnv) {
            // A variable that was not set before is removed rather than set to an empty text,
            // which programs can tell apart.
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        // The error code overload does not throw, so a leftover file doesn't fail the test.
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

    // The globals outlive a test, so a path left in them would point the next test into a deleted
    // folder.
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
        // Binary mode keeps line ends as given. The stream closes on return, so the bytes can be
        // read back right after the call.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    // A missing file gives an empty string, just like an empty file.
    static std::string ReadFile(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path m_root;
    std::filesystem::path m_home;
    std::filesystem::path m_install;
    std::filesystem::path m_tmp;

private:
    void SetEnv(const std::string& name, const std::string& value)
    {
        // Only the first call for a name saves its value; a second one would save the test's own.
        // The text is copied before setenv, which may invalidate the pointer from getenv.
        if (!m_savedEnv.count(name)) {
            const char* old = std::getenv(name.c_str());
            m_savedEnv[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        setenv(name.c_str(), value.c_str(), 1);
    }

    std::map<std::string, std::optional<std::string>> m_savedEnv;
};
