/*
 * Keeps a list of ints and stores it in an INI section as a count plus one numbered key per item.
 */
#include "core/IndexArray.h"

#include "core/IniFile.h"

#include <algorithm>

int CIndexArray::Add(int value)
{
    m_values.push_back(value);
    return GetSize() - 1;
}

void CIndexArray::RemoveAt(int index)
{
    // A position out of range is ignored here, while GetAt and SetAt throw.
    if (index >= 0 && index < GetSize())
        m_values.erase(m_values.begin() + index);
}

int CIndexArray::Contains(int value) const
{
    return std::find(m_values.begin(), m_values.end(), value) != m_values.end() ? 1 : 0;
}

CString CIndexArray::MakeCountKey(const char* name)
{
    return CString(name) + "_NumItems";
}

CString CIndexArray::MakeItemKey(const char* name, int index)
{
    return CString::Formatted("%s_#%i", name ? name : "", index);
}

void CIndexArray::SaveToProfile(CIniFile& ini, const char* section, const char* name) const
{
    // Saving 2 items over 5 leaves the keys "_#2" to "_#4" in place; the new count keeps them from
    // being loaded.
    ini.WriteInt(section, MakeCountKey(name), GetSize());
    for (int i = 0; i < GetSize(); ++i)
        ini.WriteInt(section, MakeItemKey(name, i), m_values[i]);
}

int CIndexArray::LoadFromProfile(CIniFile& ini, const char* section, const char* name)
{
    m_values.clear();
    const int count = ini.GetInt(section, MakeCountKey(name), 0);
    // Tested before reserve, where a negative count would turn into a huge size.
    if (count < 0 || count > kMaxProfileItems)
        return 0;
    m_values.reserve(count);
    for (int i = 0; i < count; ++i)
        m_values.push_back(ini.GetInt(section, MakeItemKey(name, i), 0));
    return 1;
}
