// The RTF converter of rich texts, both ways: a block is refused exactly
// when it does not begin as RTF; an accepted one gives HTML of the subset
// the rich-text renderer takes (parsed here into paragraphs and runs), and
// its document written back as RTF reads whole into the same document.

#include "ReaderPromises.h"

#include "platform/RtfConverter.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string_view>

using namespace fuzz;

namespace {

// Converts the input to HTML and walks that HTML with a strict cursor, where an unexpected
// character breaks the promise. The same input is then read into a document, which must give the
// same HTML, and the document goes out as RTF and back in, where its paragraphs must be equal.
// Paragraph and Run hold what the HTML says, in the units of RTF: half points and a colour with
// red in the low byte.
struct Run {
    int halfPoints = 0;
    std::string face;  // empty: none named
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int color = -1;    // 0xBBGGRR as RTF holds it; -1: none named
    std::string text;
    // Compares every field but the text.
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

    // Each loop ends when its opening tag is not next, and the Expect after it then demands the
    // closing tag, so an unknown element fails there. A paragraph without runs is accepted, HTML
    // without a paragraph is not.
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
    // Moves on only after a match, so a failed try leaves the position for the next one.
    bool Take(std::string_view literal)
    {
        if (m_in.substr(m_at, literal.size()) != literal)
            return false;
        m_at += literal.size();
        return true;
    }
    void Expect(std::string_view literal) { Require(Take(literal), "the HTML is outside the subset"); }
    // Stops in front of the end mark, which the caller must still consume. The first match is the
    // real end, because quotes and angle brackets inside the content have to be escaped.
    std::string Until(std::string_view end)
    {
        const size_t stop = m_in.find(end, m_at);
        Require(stop != std::string_view::npos, "the HTML ends inside an element");
        const std::string_view raw = m_in.substr(m_at, stop - m_at);
        m_at = stop;
        return Unescaped(raw);
    }
    // Replaces in one pass from left to right and never looks at its own output: &amp;lt; becomes
    // &lt; and not a bare bracket.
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
        // sscanf does not count %n in its result and stores it only once "pt;" has matched, so
        // used > 0 proves the suffix is there. "font-size:10.5pt;" gives 10, 5 and used = 17,
        // which makes 10 * 2 + 5 / 5 = 21 half points.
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
                // A backslash makes the next character part of the name, so a\'b reads as a'b and
                // the quote does not end it.
                if (ch == '\\') {
                    Require(!style.empty(), "a face name ends inside an escape");
                    run.face += style.front();
                    style.remove_prefix(1);
                } else {
                    run.face += ch;
                }
            }
            // An empty face stands for none named, so a style that names an empty one is refused.
            Require(take(";") && !run.face.empty(), "a face name is outside the subset");
        }
        // Each property may be absent, but the order is fixed: one that is repeated or out of
        // place stays in the style and fails the check for an empty rest.
        run.bold = take("font-weight:700;");
        run.italic = take("font-style:italic;");
        run.underline = take("text-decoration:underline;");
        if (take("color:#")) {
            unsigned r = 0, g = 0, b = 0;
            int n = 0;
            // Since %2x also takes a single digit, n == 7 is what demands six digits and the
            // semicolon.
            Require(std::sscanf(std::string(style).c_str(), "%2x%2x%2x;%n", &r, &g, &b, &n) == 3 && n == 7,
                    "a colour is outside the subset");
            // ff8000 gives r = 255, g = 128, b = 0 and so 0x0080FF.
            run.color = int(r | g << 8 | b << 16);
            style.remove_prefix(7);
        }
        Require(style.empty(), "a run's style is outside the subset");
    }

    // A view, so the HTML must outlive the reader. m_at never passes the end, as it moves only
    // over matched text or to a found mark; substr would throw beyond it.
    std::string_view m_in;
    size_t m_at = 0;
};

// Adjacent runs that look the same are one run to the reader.
void MergeRuns(std::vector<Paragraph>& paragraphs)
{
    for (Paragraph& p : paragraphs) {
        std::vector<Run> merged;
        for (Run& run : p.runs) {
            // Comparing with the last merged run lets any number of like neighbours join, while a,
            // a, b, a becomes a, b, a.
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

// The cast keeps bytes from 128 up from reaching isspace as negative values. For empty or blank
// input start equals the size, substr gives an empty view and the answer is no.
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
    // Starts with text in it, so that a refusal has to clear the string to pass.
    std::string html = "not cleared";
    const bool accepted = ConvertRtfToHtml(rtf, html);
    Require(accepted == BeginsAsRtf(rtf), "a block is refused or accepted against its first bytes");
    if (!accepted) {
        Require(html.empty(), "a refused block left HTML behind");
        return 0;
    }
    Read(html);
    RtfDocument document;
    // The fault is not looked at here, because a block accepted by its first bytes may be damaged
    // further on. Only the RTF written from the document must read without one.
    ReadRtf(rtf, document);
    Require(RtfDocumentToHtml(document) == html, "the HTML is not the HTML of the block's document");
    const std::string written = WriteRtf(document);
    RtfDocument again;
    Require(ReadRtf(written, again) == RtfFault::None, "the RTF written from a document does not read whole");
    Require(!again.droppedObjects, "the RTF written from a document holds objects");
    if (again.paragraphs != document.paragraphs) {
        std::fprintf(stderr, "written: %s\nfirst: %s\nagain: %s\n", written.c_str(), html.c_str(),
                     RtfDocumentToHtml(again).c_str());
        BrokenPromise("the document written as RTF reads back as another document");
    }
    return 0;
}
