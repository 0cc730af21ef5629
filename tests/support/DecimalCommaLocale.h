#pragma once

#include "support/TestFolder.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

// Switches the process, for the scope, to a locale with a decimal comma, as
// a GUI toolkit may do. The locale is built in a temporary folder, so the
// test does not depend on the locales the machine has installed; active() is
// false when that could not be done.
class DecimalCommaLocale {
public:
    DecimalCommaLocale()
    {
        const std::string cmd = "localedef -i de_DE -f UTF-8 " + m_folder.path() + "/de_DE.UTF-8 >/dev/null 2>&1";
        if (std::system(cmd.c_str()) != 0)
            return;
        m_locPath.emplace("LOCPATH", m_folder.path());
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
    }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    bool active() const { return m_active; }

private:
    TestFolder m_folder;
    std::optional<ScopedEnv> m_locPath;
    std::string m_previous;
    bool m_active = false;
};
