#include "platform/RtfConverter.h"

#include "platform/TextCodec.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int kDefaultHalfPoints = 24;
constexpr long kLargestParameter = 1000000;  // RTF numbers are 16-bit; longer digit runs are clipped

enum class Align { Left, Centre, Right, Justify };

struct CharFormat
{
    int font = -1;
    int halfPoints = kDefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int color = 0;  // index into the colour table, 0 the automatic colour
};

// What a group sets and what its end restores.
struct GroupState
{
    CharFormat chars;
    Align align = Align::Left;
    bool skip = false;       // inside a destination that is not text
    int unicodeSkip = 1;     // characters after \uN that stand in for it
    enum class Table { None, Fonts, Colors } table = Table::None;
};

struct TextRun
{
    CharFormat format;
    std::string text;  // UTF-8
};

struct Paragraph
{
    Align align = Align::Left;
    std::vector<TextRun> runs;
};

bool IsDestinationToSkip(std::string_view word)
{
    static const char* const kSkipped[] = {
        "stylesheet", "info", "pict", "object", "header", "footer", "headerl", "headerr", "headerf",
        "footerl", "footerr", "footerf", "footnote", "field", "fldinst", "listtable", "listoverridetable",
        "revtbl", "rsidtbl", "generator", "themedata", "colorschememapping", "latentstyles", "datastore",
        "xmlnstbl", "mmathPr", "pgdsctbl", "filetbl", "bkmkstart", "bkmkend", "nonshppict", "shp", "tc",
        "xe", "txe", "rxe", "template", "title", "author", "operator", "company", "comment",
    };
    return std::any_of(std::begin(kSkipped), std::end(kSkipped), [&](const char* s) { return word == s; });
}

class Converter
{
public:
    explicit Converter(std::string_view rtf) : m_in(rtf) { m_paragraphs.emplace_back(); }

    void Convert();
    std::string Html() const;

private:
    GroupState& State() { return m_stack.back(); }
    void Open();
    void Close();
    void ControlWord(std::string_view word, bool hasParameter, long parameter);
    void ControlSymbol(char symbol);
    void Text(std::string_view utf8);
    void Byte(unsigned char cp1252);
    void EndParagraph();
    void TableText(char ch);

    std::string_view m_in;
    size_t m_at = 0;
    std::vector<GroupState> m_stack{GroupState{}};
    int m_depthBeyond = 0;          // groups opened past the depth limit
    int m_pendingSkips = 0;         // stand-in characters still to drop after \uN
    bool m_starDestination = false; // "\*" seen: an unknown destination that follows is skipped
    bool m_groupStart = false;
    std::vector<Paragraph> m_paragraphs;
    std::map<int, std::string> m_fonts;
    std::string m_tableEntry;
    int m_tableFont = 0;
    std::vector<uint32_t> m_colors;  // entry 0 is the automatic colour
    uint32_t m_colorEntry = 0;
};

void Converter::Open()
{
    if (int(m_stack.size()) >= kMostRtfGroupDepth) {
        ++m_depthBeyond;
        return;
    }
    m_stack.push_back(m_stack.back());
    m_groupStart = true;
}

void Converter::Close()
{
    if (m_depthBeyond > 0) {
        --m_depthBeyond;
        return;
    }
    if (m_stack.size() > 1)
        m_stack.pop_back();
}

void Converter::EndParagraph()
{
    m_paragraphs.back().align = State().align;
    m_paragraphs.emplace_back();
}

void Converter::Text(std::string_view utf8)
{
    if (State().skip || utf8.empty())
        return;
    m_paragraphs.back().align = State().align;
    std::vector<TextRun>& runs = m_paragraphs.back().runs;
    const CharFormat& format = State().chars;
    const CharFormat* last = runs.empty() ? nullptr : &runs.back().format;
    if (!last || last->font != format.font || last->halfPoints != format.halfPoints || last->bold != format.bold ||
        last->italic != format.italic || last->underline != format.underline || last->color != format.color)
        runs.push_back({format, {}});
    runs.back().text.append(utf8);
}

void Converter::Byte(unsigned char cp1252)
{
    m_groupStart = false;
    if (m_pendingSkips > 0) {
        --m_pendingSkips;
        return;
    }
    const char ch = char(cp1252);
    if (State().table != GroupState::Table::None) {
        TableText(ch);
        return;
    }
    Text(Cp1252ToUtf8(std::string_view(&ch, 1)).str());
}

// Font table entries end with ';' after the face name; colour table entries
// are \redN\greenN\blueN followed by ';'.
void Converter::TableText(char ch)
{
    if (State().table == GroupState::Table::Colors) {
        if (ch == ';') {
            m_colors.push_back(m_colorEntry);
            m_colorEntry = 0;
        }
        return;
    }
    if (ch == ';') {
        m_fonts[m_tableFont] = m_tableEntry;
        m_tableEntry.clear();
    } else if (m_tableEntry.size() < 64) {
        m_tableEntry += Cp1252ToUtf8(std::string_view(&ch, 1)).str();
    }
}

void Converter::ControlSymbol(char symbol)
{
    switch (symbol) {
    case '\\': case '{': case '}': Byte(uint8_t(symbol)); break;
    case '~': Text("\u00A0"); break;
    case '-': break;  // optional hyphen
    case '_': Text("-"); break;
    case '*': m_starDestination = true; break;
    case '\n': case '\r': EndParagraph(); break;
    default: break;
    }
}

void Converter::ControlWord(std::string_view word, bool hasParameter, long n)
{
    GroupState& s = State();
    const bool starred = m_starDestination;
    m_starDestination = false;
    if (m_groupStart && (IsDestinationToSkip(word) || starred)) {
        s.skip = true;
        m_groupStart = false;
        return;
    }
    m_groupStart = false;
    const bool on = !hasParameter || n != 0;
    if (word == "fonttbl") s.table = GroupState::Table::Fonts;
    else if (word == "colortbl") s.table = GroupState::Table::Colors;
    else if (word == "f" && s.table == GroupState::Table::Fonts) { m_tableFont = int(n); m_tableEntry.clear(); }
    else if (word == "red") m_colorEntry = (m_colorEntry & 0xFFFF00u) | uint32_t(std::clamp(n, 0L, 255L));
    else if (word == "green") m_colorEntry = (m_colorEntry & 0xFF00FFu) | uint32_t(std::clamp(n, 0L, 255L)) << 8;
    else if (word == "blue") m_colorEntry = (m_colorEntry & 0x00FFFFu) | uint32_t(std::clamp(n, 0L, 255L)) << 16;
    else if (s.table != GroupState::Table::None) {}
    else if (word == "par" || word == "sect") EndParagraph();
    else if (word == "pard") s.align = Align::Left;
    else if (word == "ql") s.align = Align::Left;
    else if (word == "qc") s.align = Align::Centre;
    else if (word == "qr") s.align = Align::Right;
    else if (word == "qj") s.align = Align::Justify;
    else if (word == "plain") s.chars = CharFormat{};
    else if (word == "b") s.chars.bold = on;
    else if (word == "i") s.chars.italic = on;
    else if (word == "ul") s.chars.underline = on;
    else if (word == "ulnone") s.chars.underline = false;
    else if (word == "f") s.chars.font = int(n);
    else if (word == "fs") s.chars.halfPoints = hasParameter && n > 0 ? int(std::min(n, 3276L)) : kDefaultHalfPoints;
    else if (word == "cf") s.chars.color = int(std::max(n, 0L));
    else if (word == "tab") Text("\t");
    else if (word == "line") Text("\n");
    else if (word == "emdash") Text("\u2014");
    else if (word == "endash") Text("\u2013");
    else if (word == "bullet") Text("\u2022");
    else if (word == "lquote") Text("\u2018");
    else if (word == "rquote") Text("\u2019");
    else if (word == "ldblquote") Text("\u201C");
    else if (word == "rdblquote") Text("\u201D");
    else if (word == "uc") s.unicodeSkip = int(std::clamp(n, 0L, 10L));
    else if (word == "u") {
        long code = n < 0 ? n + 65536 : n;
        if (code <= 0 || code > 0xFFFF || (code >= 0xD800 && code <= 0xDFFF))
            code = 0xFFFD;
        char utf8[4];
        int length = 0;
        if (code < 0x80) {
            utf8[length++] = char(code);
        } else if (code < 0x800) {
            utf8[length++] = char(0xC0 | (code >> 6));
            utf8[length++] = char(0x80 | (code & 0x3F));
        } else {
            utf8[length++] = char(0xE0 | (code >> 12));
            utf8[length++] = char(0x80 | ((code >> 6) & 0x3F));
            utf8[length++] = char(0x80 | (code & 0x3F));
        }
        Text(std::string_view(utf8, size_t(length)));
        m_pendingSkips = s.unicodeSkip;
    }
}

void Converter::Convert()
{
    while (m_at < m_in.size()) {
        const char ch = m_in[m_at++];
        if (ch == '{') {
            m_pendingSkips = 0;
            Open();
        } else if (ch == '}') {
            m_pendingSkips = 0;
            Close();
        } else if (ch == '\\') {
            if (m_at >= m_in.size())
                break;
            const char next = m_in[m_at];
            if (std::isalpha(static_cast<unsigned char>(next))) {
                const size_t start = m_at;
                while (m_at < m_in.size() && std::isalpha(static_cast<unsigned char>(m_in[m_at])) && m_at - start < 32)
                    ++m_at;
                const std::string_view word = m_in.substr(start, m_at - start);
                bool negative = false;
                bool hasParameter = false;
                long parameter = 0;
                if (m_at < m_in.size() && m_in[m_at] == '-') {
                    negative = true;
                    ++m_at;
                }
                while (m_at < m_in.size() && std::isdigit(static_cast<unsigned char>(m_in[m_at]))) {
                    hasParameter = true;
                    parameter = std::min(parameter * 10 + (m_in[m_at] - '0'), kLargestParameter);
                    ++m_at;
                }
                if (m_at < m_in.size() && m_in[m_at] == ' ')
                    ++m_at;
                if (m_pendingSkips > 0 && word != "u") {
                    --m_pendingSkips;
                    continue;
                }
                ControlWord(word, hasParameter, negative ? -parameter : parameter);
            } else if (next == '\'') {
                m_at += 1;
                unsigned value = 0;
                int digits = 0;
                while (digits < 2 && m_at < m_in.size() && std::isxdigit(static_cast<unsigned char>(m_in[m_at]))) {
                    const char h = char(std::tolower(static_cast<unsigned char>(m_in[m_at++])));
                    value = value * 16 + unsigned(h <= '9' ? h - '0' : h - 'a' + 10);
                    ++digits;
                }
                if (digits == 2)
                    Byte(uint8_t(value));
            } else {
                ++m_at;
                ControlSymbol(next);
            }
        } else if (ch != '\r' && ch != '\n') {
            Byte(uint8_t(ch));
        }
    }
}

void AppendEscaped(std::string& out, std::string_view text)
{
    for (const char ch : text) {
        switch (ch) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '\n': out += "<br/>"; break;
        default: out += ch;
        }
    }
}

// A face name inside a single-quoted CSS string, escaped for CSS and then
// for the HTML attribute around it.
void AppendFontFamily(std::string& out, std::string_view face)
{
    std::string quoted;
    for (const char ch : face) {
        if (ch == '\'' || ch == '\\')
            quoted += '\\';
        quoted += ch;
    }
    out += "font-family:'";
    AppendEscaped(out, quoted);
    out += "';";
}

const char* AlignName(Align align)
{
    switch (align) {
    case Align::Centre: return "center";
    case Align::Right: return "right";
    case Align::Justify: return "justify";
    default: return "left";
    }
}

std::string Converter::Html() const
{
    std::string out = "<html><body style=\"white-space:pre-wrap\">";
    for (const Paragraph& paragraph : m_paragraphs) {
        if (&paragraph == &m_paragraphs.back() && paragraph.runs.empty() && m_paragraphs.size() > 1)
            break;
        out += "<p style=\"margin:0\" align=\"";
        out += AlignName(paragraph.align);
        out += "\">";
        for (const TextRun& run : paragraph.runs) {
            const CharFormat& f = run.format;
            char size[48];
            std::snprintf(size, sizeof size, "font-size:%d.%dpt;", f.halfPoints / 2, f.halfPoints % 2 * 5);
            out += "<span style=\"";
            out += size;
            if (const auto face = m_fonts.find(f.font); face != m_fonts.end() && !face->second.empty())
                AppendFontFamily(out, face->second);
            if (f.bold)
                out += "font-weight:700;";
            if (f.italic)
                out += "font-style:italic;";
            if (f.underline)
                out += "text-decoration:underline;";
            if (f.color > 0 && size_t(f.color) < m_colors.size()) {
                const uint32_t c = m_colors[size_t(f.color)];
                char color[24];
                std::snprintf(color, sizeof color, "color:#%02x%02x%02x;", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
                out += color;
            }
            out += "\">";
            AppendEscaped(out, run.text);
            out += "</span>";
        }
        out += "</p>";
    }
    out += "</body></html>";
    return out;
}

}  // namespace

bool ConvertRtfToHtml(std::string_view rtf, std::string& html)
{
    html.clear();
    size_t start = 0;
    while (start < rtf.size() && std::isspace(static_cast<unsigned char>(rtf[start])))
        ++start;
    if (rtf.substr(start, 5) != "{\\rtf")
        return false;
    Converter converter(rtf.substr(start));
    converter.Convert();
    html = converter.Html();
    return true;
}
