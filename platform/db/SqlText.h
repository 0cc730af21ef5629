#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The text of a statement, made only of literals written in the program: no
// text from outside (a name, a path, a file's contents) can become SQL, since
// the only way in is a literal checked by the compiler. Values go in as
// parameters at the `?` markers. Pieces join with +=, for a filter made of the
// criteria present or a statement inserting a block of rows.
class CSqlText {
public:
    template <size_t N>
    consteval CSqlText(const char (&literal)[N]) : m_first(literal)
    {
    }

    CSqlText& operator+=(const CSqlText& more);

    std::string Text() const;
    // The `?` markers outside quoted texts and names.
    int MarkerCount() const;

private:
    std::string_view m_first;
    std::vector<std::string_view> m_more;
};
