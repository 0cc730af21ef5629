// The RTF writer read by another reader: unrtf (a test-only oracle) turns
// every RTF the writer makes into HTML with the same text, bold, italic,
// underline, colours and faces.

#include "platform/RtfConverter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// One visible character with the looks it is shown with.
struct Shown {
    // The UTF-8 bytes of one character, hence a string and not a char.
    std::string character;
    bool bold = false, italic = false, underline = false;
    std::string face, color;
    // Compares every field, which is what lets EXPECT_EQ compare whole vectors of characters.
    bool operator==(const Shown&) const = default;
};

// Used by the test library to print a mismatch. A bold red "r" in Arial shows as
// rb[Arial|#ff0000].
std::ostream& operator<<(std::ostream& out, const Shown& s)
{
    return out << s.character << (s.bold ? "b" : "") << (s.italic ? "i" : "") << (s.underline ? "u" : "") << "["
               << s.face << "|" << s.color << "]";
}

// Takes the colour with red in the lowest byte and gives the HTML order: 0x0000FF becomes
// "#ff0000".
std::string ColorText(uint32_t bgr)
{
    // Exactly a '#', six hex digits and the closing NUL.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", bgr & 0xFF, bgr >> 8 & 0xFF, bgr >> 16 & 0xFF);
    return text;
}

// Gives the length of a UTF-8 sequence from its first byte. The position must be at the start of a
// character; a continuation byte such as 0x82 would count as 2.
size_t CharacterLength(unsigned char lead) { return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

std::vector<Shown> ShownOf(const RtfDocument& document)
{
    std::vector<Shown> shown;
    for (const RtfParagraph& p : document.paragraphs)
        for (const RtfRun& run : p.runs)
            for (size_t i = 0; i < run.text.size();) {
                const size_t length = CharacterLength(uint8_t(run.text[i]));
                const std::string character = run.text.substr(i, length);
                i += length;
                // Blanks are left out here and in ShownByUnrtf, because HTML lays out white space
                // differently. Both sides must skip the same characters or the vectors shift
                // against each other.
                if (character != " " && character != "\t" && character != "\n")
                    shown.push_back({character, run.format.bold, run.format.italic, run.format.underline,
                                     run.format.face, run.format.hasColor ? ColorText(run.format.color) : ""});
            }
    return shown;
}

// Runs a shell command and returns what it wrote to stdout. If the pipe cannot be opened the
// result is empty, the same as for a command that prints nothing.
std::string Output(const std::string& command)
{
    // pclose runs when the pointer goes out of scope, and is not called for a null pipe.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    char buffer[4096];
    size_t n = 0;
    while (pipe && (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0)
        out.append(buffer, n);
    return out;
}

std::string Entity(const std::string& name)
{
    static const std::map<std::string, std::string> kNamed = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"eacute", "\u00E9"}, {"euro", "\u20AC"}};
    if (const auto named = kNamed.find(name); named != kNamed.end())
        return named->second;
    // An entity not in the table keeps its written form, so it shows up as a mismatch and is not
    // lost silently.
    return "&" + name + ";";
}

// unrtf's HTML: <b>, <i>, <u> and <font face/color> nest around the text.
std::vector<Shown> ShownByUnrtf(const std::string& html)
{
    struct Open {
        std::string tag, face, color;
    };
    // The elements open at the current position, outermost first.
    std::vector<Open> open;
    std::vector<Shown> shown;
    const size_t body = html.find("<body>");
    const size_t end = html.find("</body>");
    const std::regex attribute(R"re((face|color)="([^"]*)")re");
    // Without a body tag the scan starts at 0, otherwise just past its six characters. A missing
    // end tag gives npos, and the size check then ends the loop.
    for (size_t i = body == std::string::npos ? 0 : body + 6; i < end && i < html.size();) {
        if (html[i] == '<') {
            const size_t close = html.find('>', i);
            const std::string tag = html.substr(i + 1, close - i - 1);
            i = close + 1;
            const bool ending = tag[0] == '/';
            // Cuts the bare name out of the tag: "font face=..." gives "font" and "/b" gives "b".
            // Without a space the length is huge and substr stops at the end of the tag.
            const std::string name = tag.substr(ending ? 1 : 0, tag.find_first_of(" >", ending ? 1 : 0) - (ending ? 1 : 0));
            if (name != "b" && name != "i" && name != "u" && name != "font")
                continue;
            if (ending) {
                // Closes the innermost open element of that name, even if others were opened after
                // it. An end tag without a partner is ignored.
                for (auto it = open.rbegin(); it != open.rend(); ++it)
                    if (it->tag == name) {
                        // erase needs a forward iterator; the base of the following reverse
                        // iterator points at the same element as it.
                        open.erase(std::next(it).base());
                        break;
                    }
                continue;
            }
            Open o{name, "", ""};
            // A font tag may carry a face, a colour or both; what is not given stays empty and
            // later leaves the outer value in force.
            for (std::sregex_iterator m(tag.begin(), tag.end(), attribute), none; m != none; ++m)
                ((*m)[1] == "face" ? o.face : o.color) = (*m)[2];
            open.push_back(o);
            continue;
        }
        std::string character;
        if (html[i] == '&') {
            const size_t semicolon = html.find(';', i);
            character = Entity(html.substr(i + 1, semicolon - i - 1));
            i = semicolon + 1;
        } else {
            const size_t length = CharacterLength(uint8_t(html[i]));
            character = html.substr(i, length);
            i += length;
        }
        if (character == " " || character == "\n" || character == "\t" || character == "\r")
            continue;
        Shown s{character, false, false, false, "", ""};
        // Walks from the outside in: bold, italic and underline add up, while an inner face or
        // colour replaces the outer one.
        for (const Open& o : open) {
            s.bold = s.bold || o.tag == "b";
            s.italic = s.italic || o.tag == "i";
            s.underline = s.underline || o.tag == "u";
            if (!o.face.empty())
                s.face = o.face;
            if (!o.color.empty())
                s.color = o.color;
        }
        shown.push_back(s);
    }
    return shown;
}

// Builds a run of 24 half points. A negative colour means none, so black can still be given as 0.
// The size is not part of Shown and is not compared.
RtfRun Styled(const char* text, const char* face, bool bold, bool italic, bool underline, int color = -1)
{
    RtfRun run{{face, 24, bold, italic, underline, color >= 0, uint32_t(color >= 0 ? color : 0)}, text};
    return run;
}

TEST(RtfWriterThroughUnrtf, UnrtfReadsTheSameTextAndLooks)
{
    // The shell prints the program's path if it finds one, so empty output means there is no unrtf
    // and the test is skipped.
    if (Output("command -v unrtf").empty())
        GTEST_SKIP() << "unrtf is not installed (tools/install-deps.sh)";
    std::vector<RtfDocument> documents(3);
    documents[0].paragraphs[0].runs = {Styled("plain ", "", false, false, false),
                                       Styled("bold ", "Arial", true, false, false),
                                       Styled("italic ", "Times New Roman", false, true, false),
                                       Styled("under ", "", false, false, true),
                                       Styled("red", "Arial", false, false, false, 0x0000FF)};
    documents[0].paragraphs.push_back({RtfAlign::Centre, {Styled("centred", "Courier New", true, true, true, 0xFF0000)}});
    documents[1].paragraphs[0].runs = {Styled("a\\b{c}d ", "DejaVu Sans", false, false, false),
                                       Styled("caf\u00E9 \u20AC", "", true, false, false, 0x00FF00)};
    // The empty middle paragraph adds no characters. Alignment is not compared; it is here to see
    // that it does not disturb the text.
    documents[2].paragraphs = {{RtfAlign::Right, {Styled("one", "Arial", false, true, false, 0x808080)}},
                               {RtfAlign::Left, {}},
                               {RtfAlign::Justify, {Styled("two", "", true, false, true)}}};
    // The process id keeps test programs running at the same time from writing the same file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("velmora-unrtf-" + std::to_string(getpid()) + ".rtf");
    for (const RtfDocument& document : documents) {
        const std::string rtf = WriteRtf(document);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before unrtf reads it.
        std::ofstream(file, std::ios::binary) << rtf;
        const std::string html = Output("unrtf --html '" + file.string() + "' 2>/dev/null");
        EXPECT_EQ(ShownByUnrtf(html), ShownOf(document)) << rtf << "\n" << html;
    }
    // The checks above are non-fatal, so a mismatch still reaches this clean-up.
    std::filesystem::remove(file);
}

}  // namespace
