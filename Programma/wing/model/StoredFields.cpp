/*
 * Carries out the visits of a record's field table, one overload per kind of field. Reader passes
 * the member's current value as the fallback and assigns the result back, while Writer stores
 * values unchecked. Both build the key through SectionKeys.
 */
#include "wing/model/StoredFields.h"

#include "core/IniFile.h"

namespace StoredFields {

const char* SectionKeys::Key(const char* key)
{
    if (!m_prefix)
        return key;
    // Kept in a member so that the returned pointer outlives the call; the next prefixed key
    // overwrites it, so it must be used at once.
    m_key = CString(m_prefix) + key;
    return m_key;
}

void Reader::operator()(const IntField& field, int& value)
{
    if (m_lightOnly && !field.light)
        return;
    // The fallback also replaces an out-of-range number, so a field with MissingAs then takes
    // `missing`, not the current value.
    value = StoredValues::ReadIntInRange(m_ini, m_section, Key(field.key), field.hasMissing ? field.missing : value,
                                         field.min, field.max);
}

void Reader::operator()(const RealField& field, double& value)
{
    if (m_lightOnly && !field.light)
        return;
    if (field.checked)
        value = StoredValues::ReadInRange(m_ini, m_section, Key(field.key), value, field.min, field.max);
    else
        value = m_ini.GetDouble(m_section, Key(field.key), value);
}

void Reader::operator()(const TextField& field, CString& value)
{
    if (m_lightOnly && !field.light)
        return;
    value = m_ini.GetString(m_section, Key(field.key), value);
}

void Writer::operator()(const IntField& field, const int& value)
{
    m_ini.WriteInt(m_section, Key(field.key), value);
}

void Writer::operator()(const RealField& field, const double& value)
{
    m_ini.WriteDouble(m_section, Key(field.key), value);
}

void Writer::operator()(const TextField& field, const CString& value)
{
    m_ini.WriteString(m_section, Key(field.key), value);
}

} // namespace StoredFields
