#pragma once

#include <string>

// The installed font file that draws a face, as the system's font matching
// chooses it: the face itself, or the closest substitute when it is not
// installed ("Arial" is drawn by a metric-compatible face where there is one).
struct CFontFace
{
    std::string family;  // empty when the system has no font at all
    std::string file;
    int index = 0;       // face index inside the file
};

// weight 0 counts as normal (400); an empty face name asks for the default
// sans-serif face. Answers are kept, so repeated questions cost a lookup.
CFontFace MatchFontFace(const char* face, int weight, bool italic);
