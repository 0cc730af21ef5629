#pragma once

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// Switches the process, for the scope, to a locale with a decimal comma, as
// a GUI toolkit may do. The locale is built in a temporary folder, so the
// test does not depend on the locales the machine has installed; active() is
// false when that could not be done.
class DecimalCommaLocale {
public:
    DecimalCommaLocale()
    {
        char pattern[] = "/tmp/velmora-locale-XXXXXX";
        if (!mkdtemp(pattern))
            return;
        m_folder = pattern;
        const std::string cmd = "localedef -i de_DE -f UTF-8 " + m_folder + "/de_DE.UTF-8 >/dev/null 2>&1";
        if (std::system(cmd.c_str()) != 0)
            return;
        if (const char* old = std::getenv("LOCPATH"))
            m_oldLocPath = old;
        setenv("LOCPATH", m_folder.c_str(), 1);
        m_previous = std::setlocale(LC_ALL, nullptr);
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
            return;
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", 1.5);
        m_active = std::string(text) == "1,5";
    }
    ~DecimalCommaLocale()
    {
        if (!m_previous.empty())
            std::setlocale(LC_ALL, m_previous.c_str());
        if (m_oldLocPath.empty())
            unsetenv("LOCPATH");
        else
            setenv("LOCPATH", m_oldLocPath.c_str(), 1);
        if (!m_folder.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(m_folder, ec);
        }
    }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    bool active() const { return m_active; }

private:
    std::string m_folder;
    std::string m_previous;
    std::string m_oldLocPath;
    bool m_active = false;
};
