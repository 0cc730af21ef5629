#include "drawing/entities/TLXLayers.h"

#include <memory>

CTLXLayers::CTLXLayers()
{
    AddLayer(CTLXLayer("0"));
}

std::string CTLXLayers::NameKey(const char* name)
{
    CString key(name);
    key.MakeUpper();
    return key.str();
}

CTLXLayer& CTLXLayers::GetLayer(int index)
{
    if (index < 0)
        return m_default;
    if (index >= GetCount()) {
        if (m_layers.IsEmpty())
            AddLayer(CTLXLayer("0"));
        return *m_layers.GetAt(0);
    }
    return *m_layers.GetAt(index);
}

int CTLXLayers::FindIndexByName(const char* name, bool& found) const
{
    const auto it = m_nameIndex.find(NameKey(name));
    found = it != m_nameIndex.end();
    return found ? it->second : -1;
}

int CTLXLayers::AddLayer(const CTLXLayer& layer)
{
    bool found = false;
    const int existing = layer.m_name.IsEmpty() ? -1 : FindIndexByName(layer.m_name, found);
    if (found) {
        CTLXLayer& target = *m_layers.GetAt(existing);
        const int32_t id = target.m_id;
        target = layer;
        target.m_id = id;
        return existing;
    }
    auto copy = std::make_unique<CTLXLayer>(layer);
    copy->m_id = ++m_lastId;
    const int index = m_layers.Add(std::move(copy));
    if (!layer.m_name.IsEmpty())
        m_nameIndex[NameKey(layer.m_name)] = index;
    return index;
}

void CTLXLayers::RemoveAll()
{
    m_layers.RemoveAll();
    m_nameIndex.clear();
}

void CTLXLayers::CopyFrom(const CTLXLayers& other)
{
    if (&other == this)
        return;
    RemoveAll();
    for (int i = 0; i < other.GetCount(); ++i) {
        const CTLXLayer& layer = *other.m_layers.GetAt(i);
        const int index = m_layers.Add(std::make_unique<CTLXLayer>(layer));
        if (!layer.m_name.IsEmpty())
            m_nameIndex[NameKey(layer.m_name)] = index;
    }
    m_current = other.m_current;
    m_lastId = other.m_lastId;
    m_default = other.m_default;
}
