#pragma once

#include "platform/CString.h"

#include <functional>
#include <map>

// A string-to-string map kept in a text file of two quoted fields per line.
// The program-wide instance g_FontSizeCorrections holds the font size factors
// of "FontsSizeK.txt": for each face, nominal character height / inked height.
//
// The file is written by Save(): at orderly shutdown and after every new
// measurement, never from the destructor.
class CStringMapFile {
public:
    // Measures a face's size factor (needs a drawing surface, so the drawing
    // code provides it).
    using FontMeasurer = std::function<double(const CString& faceName)>;

    CStringMapFile() = default;
    CStringMapFile(const CStringMapFile&) = delete;
    CStringMapFile& operator=(const CStringMapFile&) = delete;

    // Stores the path and, when it is not empty, adds the file's entries to
    // the map; a file that cannot be read adds nothing, without a message.
    void Load(const char* path);
    // Writes the whole map (CR LF lines, a double quote written as an
    // apostrophe) when the path is not empty; shows the file-error message and
    // returns false when the file cannot be written (the old one stays).
    bool Save();

    void SetMeasurer(FontMeasurer measurer) { m_measurer = std::move(measurer); }
    // The stored factor of the face. A face not yet in the map is measured,
    // stored as "%.6lf" and the file saved; without a measurer the factor is 1
    // and nothing is stored.
    double GetFontSizeFactor(const char* faceName);

    bool Lookup(const char* key, CString& value) const;
    int GetCount() const { return static_cast<int>(m_map.size()); }
    const CString& GetPath() const { return m_path; }

private:
    std::map<CString, CString> m_map;
    CString m_path;
    FontMeasurer m_measurer;
};

extern CStringMapFile g_FontSizeCorrections;
