/*
 * Asks fontconfig for the font file that best fits a face, weight and slant, and remembers the
 * answers for the life of the process. One lock covers both lookup and query, so threads asking
 * for the same face query it once.
 */
#include "platform/gui/FontMatch.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <mutex>
#include <tuple>

namespace {

using FaceKey = std::tuple<std::string, int, bool>;

CFontFace QueryFontconfig(const std::string& face, int weight, bool italic)
{
    CFontFace result;
    if (!FcInit())
        return result;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(face.empty() ? "sans-serif" : face.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Fontconfig expects both substitutions before a match: the configured aliases first, then
    // defaults for whatever the pattern leaves unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult outcome = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &outcome);
    if (match) {
        FcChar8* family = nullptr;
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            // The strings belong to the match, so they are copied before it is destroyed.
            result.family = reinterpret_cast<const char*>(family);
            result.file = reinterpret_cast<const char*>(file);
            result.index = index;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return result;
}

}  // namespace

CFontFace MatchFontFace(const char* face, int weight, bool italic)
{
    static std::mutex lock;
    static std::map<FaceKey, CFontFace> known;
    // Null and empty names share a key, as do weights 0 and 400. Empty results are kept too, so a
    // failed query is not repeated.
    const FaceKey key{face ? face : "", weight > 0 ? weight : 400, italic};
    std::lock_guard<std::mutex> guard(lock);
    auto found = known.find(key);
    if (found == known.end())
        found = known.emplace(key, QueryFontconfig(std::get<0>(key), std::get<1>(key), italic)).first;
    return found->second;
}
