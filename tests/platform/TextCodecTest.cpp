#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCodec, KnownCharacters)
{
    const std::pair<const char*, const char*> cases[] = {
        {"plain ASCII", "plain ASCII"},
        {"\x80", "\xE2\x82\xAC"},          // euro sign
        {"\x96", "\xE2\x80\x93"},          // en dash
        {"\x9F", "\xC5\xB8"},              // Y with diaeresis
        {"\xB0", "\xC2\xB0"},              // degree sign
        {"\xE8", "\xC3\xA8"},              // e grave
        {"\xFF", "\xC3\xBF"},
    };
    for (const auto& [cp1252, utf8] : cases) {
        EXPECT_EQ(Cp1252ToUtf8(cp1252).str(), utf8);
        EXPECT_EQ(Utf8ToCp1252(utf8), cp1252);
    }
}

TEST(TextCodec, EveryByteRoundTrips)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all).str()), all);
    EXPECT_EQ(Cp1252ToUtf8(std::string("a\0b", 3)).GetLength(), 3);
}

TEST(TextCodec, UnmappableAndInvalidBecomeQuestionMarks)
{
    const std::pair<const char*, const char*> cases[] = {
        {"\xE2\x82\xBD", "?"},             // rouble sign: not in the code page
        {"\xF0\x9F\x98\x80", "?"},         // emoji
        {"\xC2\x85", "?"},                 // C1 control with no code-page byte
        {"a\xFF" "b", "a?b"},              // invalid byte
        {"\xC3", "?"},                     // truncated sequence
        {"\xC0\xAF", "??"},                // overlong '/'
        {"\xED\xA0\x80", "???"},           // surrogate
    };
    for (const auto& [utf8, expected] : cases)
        EXPECT_EQ(Utf8ToCp1252(utf8), expected);
}

}  // namespace
