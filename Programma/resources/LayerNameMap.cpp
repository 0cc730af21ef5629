#include "resources/LayerNameMap.h"

#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/TLXLayers.h"

#include <set>

namespace {

// The file name without folder and extension, for stored Windows paths too.
CString FileTitle(const CString& path)
{
    const std::string& text = path.str();
    const size_t slash = text.find_last_of("/\\");
    std::string name = slash == std::string::npos ? text : text.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return CString(name);
}

}  // namespace

CString CLayerNameMap::MakeKey(const CString& file, const CString& layerName)
{
    const int bar = layerName.ReverseFind('|');
    return file + "|" + (bar < 0 ? layerName : layerName.Mid(bar + 1));
}

void CLayerNameMap::RegisterLayers(const CString& file, CTLXLayers& layers, const CLineTypeTable* lineTypes)
{
    for (int i = 0; i < layers.GetCount(); ++i) {
        CTLXLayer* layer = layers.GetItem(i);
        if (!layer || layer->m_name.IsEmpty())
            continue;
        if (lineTypes)
            layer->m_lineTypeName = GetLineTypeCaption(*lineTypes, layer->m_lineType);
        layer->m_externalFile = file;
        m_layers[MakeKey(file, layer->m_name)].push_back(layer);
    }
}

const std::vector<CTLXLayer*>* CLayerNameMap::Find(const CString& key) const
{
    const auto found = m_layers.find(key);
    return found == m_layers.end() ? nullptr : &found->second;
}

template <typename Change>
void CLayerNameMap::ForEach(const CString& file, const CString& layerName, Change change)
{
    const auto found = m_layers.find(MakeKey(file, layerName));
    if (found == m_layers.end())
        return;
    for (CTLXLayer* layer : found->second)
        change(*layer);
}

void CLayerNameMap::SetOn(const CString& file, const CString& layerName, int value)
{
    ForEach(file, layerName, [value](CTLXLayer& layer) { layer.SetOn(value); });
}

void CLayerNameMap::SetSnap(const CString& file, const CString& layerName, int value)
{
    ForEach(file, layerName, [value](CTLXLayer& layer) { layer.SetSnappable(value); });
}

void CLayerNameMap::SetPrint(const CString& file, const CString& layerName, int value)
{
    ForEach(file, layerName, [value](CTLXLayer& layer) { layer.SetPrint(value); });
}

void CLayerNameMap::CollectLayers(const CString& typeWord, CTLXLayers& target, int sortMode) const
{
    // Sort text -> key; a text met again (any case) is not taken twice.
    std::map<CString, CString, CStringLessNoCase> order;
    for (const auto& [key, layers] : m_layers) {
        if (layers.empty() || layers.front()->m_name.IsEmpty())
            continue;
        const CString text = sortMode == 1 ? CString::Formatted("%8.8i", layers.front()->m_id) + key : key;
        order.emplace(text, key);
    }
    for (const auto& [text, key] : order) {
        CTLXLayer copy = *m_layers.at(key).front();
        copy.m_add = 0;
        copy.m_select = 0;
        copy.m_lock = 1;
        if (!typeWord.IsEmpty()) {
            const int bar = key.Find('|');
            if (bar >= 0) {
                copy.m_externalFile = key.Left(bar);
                const int last = key.ReverseFind('|');
                copy.m_name = typeWord + "|" + FileTitle(copy.m_externalFile) + "|" + key.Mid(last + 1);
            } else {
                copy.m_name = typeWord + "|" + key;
            }
        }
        target.AddLayer(copy, true);
    }
}
