#pragma once

#include "drawing/entities/TLXLayer.h"

#include <optional>
#include <vector>

class CLayerCategory;
class CTLXLayers;

// The layers a layer manager can list, each with the list it comes from and
// the form a category's rules judge: a file layer is judged by its own name
// and states, not by the locked display copy the list shows.
class CLayerCategoryFilter {
public:
    // A layer judged as it is shown.
    void Add(const CTLXLayer& shown, int source) { m_entries.push_back({shown, std::nullopt, source}); }
    void Add(const CTLXLayer& shown, const CTLXLayer& judged, int source)
    {
        m_entries.push_back({shown, judged, source});
    }
    int GetCount() const { return int(m_entries.size()); }

    // Appends to target, in order and with their ids, the shown layers the
    // category takes; without a category every one.
    void Collect(const CLayerCategory* category, CTLXLayers& target) const;

private:
    struct Entry {
        CTLXLayer shown;
        std::optional<CTLXLayer> judged;
        int source;
    };
    std::vector<Entry> m_entries;
};
