// The RTF converter of rich texts, both ways: a block is refused exactly
// when it does not begin as RTF; an accepted one gives HTML of the subset
// the rich-text renderer takes (parsed here into paragraphs and runs), and
// those paragraphs written back as RTF (the program writes no RTF, so the
// target does, with a font and a colour table) convert to the same
// paragraphs and runs.

#include "ReaderPromises.h"

#include "platform/RtfConverter.h"
#include "platform/TextCodec.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <string_view>

using namespace fuzz;

namespace {

struct Run {
    int halfPoints = 0;
    std::string face;  // empty: none named
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int color = -1;    // 0xBBGGRR as RTF holds it; -1: none named
    std::string text;
    bool SameLook(const Run& o) const
    {
        return halfPoints == o.halfPoints && face == o.face && bold == o.bold && italic == o.italic &&
               underline == o.underline && color == o.color;
    }
    bool operator==(const Run&) const = default;
};

struct Paragraph {
    std::string align;
    std::vector<Run> runs;
    bool operator==(const Paragraph&) const = default;
};

// Reads the converter's HTML; any step outside the subset breaks the promise.
class HtmlReader {
public:
    explicit HtmlReader(std::string_view html) : m_in(html) {}

    std::vector<Paragraph> Paragraphs()
    {
        Expect("<html><body style=\"white-space:pre-wrap\">");
        std::vector<Paragraph> paragraphs;
        while (Take("<p style=\"margin:0\" align=\"")) {
            Paragraph& p = paragraphs.emplace_back();
            p.align = Until("\"");
            Require(p.align == "left" || p.align == "center" || p.align == "right" || p.align == "justify",
                    "a paragraph's alignment is outside the subset");
            Expect("\">");
            while (Take("<span style=\""))
                p.runs.push_back(ReadRun());
            Expect("</p>");
        }
        Expect("</body></html>");
        Require(m_at == m_in.size(), "the HTML goes on after its end");
        Require(!paragraphs.empty(), "the HTML holds no paragraph");
        return paragraphs;
    }

private:
    bool Take(std::string_view literal)
    {
        if (m_in.substr(m_at, literal.size()) != literal)
            return false;
        m_at += literal.size();
        return true;
    }
    void Expect(std::string_view literal) { Require(Take(literal), "the HTML is outside the subset"); }
    std::string Until(std::string_view end)
    {
        const size_t stop = m_in.find(end, m_at);
        Require(stop != std::string_view::npos, "the HTML ends inside an element");
        const std::string_view raw = m_in.substr(m_at, stop - m_at);
        m_at = stop;
        return Unescaped(raw);
    }
    static std::string Unescaped(std::string_view raw)
    {
        static const std::pair<std::string_view, char> kEntities[] = {
            {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"<br/>", '\n'}};
        std::string text;
        for (size_t i = 0; i < raw.size();) {
            bool entity = false;
            for (const auto& [name, ch] : kEntities)
                if (raw.substr(i, name.size()) == name) {
                    text += ch;
                    i += name.size();
                    entity = true;
                    break;
                }
            if (entity)
                continue;
            Require(raw[i] != '<' && raw[i] != '>' && raw[i] != '&' && raw[i] != '"', "the HTML holds an unescaped character");
            text += raw[i++];
        }
        return text;
    }

    Run ReadRun()
    {
        Run run;
        const std::string style = Until("\"");
        Expect("\">");
        run.text = Until("</span>");
        Require(!run.text.empty(), "a run holds no text");
        Expect("</span>");
        ReadStyle(style, run);
        return run;
    }

    static void ReadStyle(std::string_view style, Run& run)
    {
        int points = 0;
        int tenths = 0;
        int used = 0;
        Require(std::sscanf(std::string(style).c_str(), "font-size:%d.%dpt;%n", &points, &tenths, &used) == 2 &&
                    used > 0 && (tenths == 0 || tenths == 5),
                "a run's size is outside the subset");
        run.halfPoints = points * 2 + tenths / 5;
        Require(run.halfPoints > 0, "a run's size is not positive");
        style.remove_prefix(size_t(used));
        const auto take = [&style](std::string_view literal) {
            if (style.substr(0, literal.size()) != literal)
                return false;
            style.remove_prefix(literal.size());
            return true;
        };
        if (take("font-family:'")) {
            for (;;) {
                Require(!style.empty(), "a face name does not end");
                const char ch = style.front();
                style.remove_prefix(1);
                if (ch == '\'')
                    break;
                if (ch == '\\') {
                    Require(!style.empty(), "a face name ends inside an escape");
                    run.face += style.front();
                    style.remove_prefix(1);
                } else {
                    run.face += ch;
                }
            }
            Require(take(";") && !run.face.empty(), "a face name is outside the subset");
        }
        run.bold = take("font-weight:700;");
        run.italic = take("font-style:italic;");
        run.underline = take("text-decoration:underline;");
        if (take("color:#")) {
            unsigned r = 0, g = 0, b = 0;
            int n = 0;
            Require(std::sscanf(std::string(style).c_str(), "%2x%2x%2x;%n", &r, &g, &b, &n) == 3 && n == 7,
                    "a colour is outside the subset");
            run.color = int(r | g << 8 | b << 16);
            style.remove_prefix(7);
        }
        Require(style.empty(), "a run's style is outside the subset");
    }

    std::string_view m_in;
    size_t m_at = 0;
};

// Adjacent runs that look the same are one run to the reader.
void MergeRuns(std::vector<Paragraph>& paragraphs)
{
    for (Paragraph& p : paragraphs) {
        std::vector<Run> merged;
        for (Run& run : p.runs) {
            if (!merged.empty() && merged.back().SameLook(run))
                merged.back().text += run.text;
            else
                merged.push_back(std::move(run));
        }
        p.runs = std::move(merged);
    }
}

std::vector<Paragraph> Read(std::string_view html)
{
    std::vector<Paragraph> paragraphs = HtmlReader(html).Paragraphs();
    MergeRuns(paragraphs);
    return paragraphs;
}

// One code point of the converter's UTF-8 (always well formed).
uint32_t NextCodePoint(const std::string& text, size_t& i)
{
    const auto byte = [&](size_t at) { return uint32_t(uint8_t(text[at])); };
    const uint32_t lead = byte(i);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    Require(lead < 0x80 || (lead >= 0xC2 && lead < 0xF0), "the HTML's text is not UTF-8 of the plane the converter gives");
    Require(i + size_t(length) <= text.size(), "the HTML's text ends inside a character");
    uint32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (int k = 1; k < length; ++k) {
        Require((byte(i + size_t(k)) & 0xC0) == 0x80, "the HTML's text is not UTF-8");
        code = code << 6 | (byte(i + size_t(k)) & 0x3F);
    }
    i += size_t(length);
    return code;
}

void AppendHexByte(std::string& rtf, uint8_t b)
{
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\'%02x", b);
    rtf += hex;
}

void AppendRtfText(std::string& rtf, const std::string& text)
{
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        const uint32_t code = NextCodePoint(text, i);
        const std::string utf8 = text.substr(start, i - start);
        if (code == '\\' || code == '{' || code == '}') {
            rtf += '\\';
            rtf += char(code);
        } else if (code == '\n') {
            rtf += "\\line ";
        } else if (code >= 0x20 && code < 0x7F) {
            rtf += char(code);
        } else if (const std::string cp1252 = Utf8ToCp1252(utf8);
                   cp1252.size() == 1 && Cp1252ToUtf8(cp1252).str() == utf8) {
            AppendHexByte(rtf, uint8_t(cp1252[0]));
        } else {
            rtf += "\\u" + std::to_string(code) + " ";
        }
    }
}

std::string WrittenAsRtf(const std::vector<Paragraph>& paragraphs)
{
    std::map<std::string, int> fonts;
    std::map<int, int> colors;
    for (const Paragraph& p : paragraphs)
        for (const Run& run : p.runs) {
            if (!run.face.empty())
                fonts.emplace(run.face, int(fonts.size()));
            if (run.color >= 0)
                colors.emplace(run.color, int(colors.size()) + 1);
        }
    std::string rtf = "{\\rtf1\\ansi\\uc0 {\\fonttbl";
    for (const auto& [face, number] : fonts) {
        rtf += "{\\f" + std::to_string(number) + " ";
        for (const char b : Utf8ToCp1252(face))
            AppendHexByte(rtf, uint8_t(b));
        rtf += ";}";
    }
    rtf += "}{\\colortbl;";
    std::vector<int> byNumber(colors.size());
    for (const auto& [color, number] : colors)
        byNumber[size_t(number - 1)] = color;
    for (const int c : byNumber)
        rtf += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string(c >> 8 & 0xFF) + "\\blue" +
               std::to_string(c >> 16 & 0xFF) + ";";
    rtf += "}";
    for (const Paragraph& p : paragraphs) {
        rtf += "\\pard\\q";
        rtf += p.align == "center" ? 'c' : p.align == "right" ? 'r' : p.align == "justify" ? 'j' : 'l';
        rtf += " ";
        for (const Run& run : p.runs) {
            rtf += "{\\plain\\fs" + std::to_string(run.halfPoints);
            if (!run.face.empty())
                rtf += "\\f" + std::to_string(fonts.at(run.face));
            if (run.bold)
                rtf += "\\b";
            if (run.italic)
                rtf += "\\i";
            if (run.underline)
                rtf += "\\ul";
            if (run.color >= 0)
                rtf += "\\cf" + std::to_string(colors.at(run.color));
            rtf += " ";
            AppendRtfText(rtf, run.text);
            rtf += "}";
        }
        rtf += "\\par ";
    }
    return rtf + "}";
}

bool BeginsAsRtf(std::string_view bytes)
{
    size_t start = 0;
    while (start < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[start])))
        ++start;
    return bytes.substr(start, 5) == "{\\rtf";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view rtf(reinterpret_cast<const char*>(data), size);
    std::string html = "not cleared";
    const bool accepted = ConvertRtfToHtml(rtf, html);
    Require(accepted == BeginsAsRtf(rtf), "a block is refused or accepted against its first bytes");
    if (!accepted) {
        Require(html.empty(), "a refused block left HTML behind");
        return 0;
    }
    const std::vector<Paragraph> paragraphs = Read(html);
    const std::string written = WrittenAsRtf(paragraphs);
    std::string again;
    Require(ConvertRtfToHtml(written, again), "the RTF written from the HTML is refused");
    if (Read(again) != paragraphs) {
        std::fprintf(stderr, "written: %s\nfirst: %s\nagain: %s\n", written.c_str(), html.c_str(), again.c_str());
        BrokenPromise("the HTML written back as RTF converts to other paragraphs");
    }
    return 0;
}
