#include "platform/RtfConverter.h"

#include "platform/TextCodec.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <map>
#include <vector>

namespace {

// 24 half-points are 12 pt, the size used until \fs sets another and again after \plain.
constexpr int kDefaultHalfPoints = 24;
constexpr long kLargestParameter = 1000000;  // RTF numbers are 16-bit; longer digit runs are clipped

// A run's format as read: font and colour still table numbers.
struct CharFormat
{
    // No \f seen yet. Document looks the number up in the font table and leaves the face unset
    // when there is no such entry.
    int font = -1;
    int halfPoints = kDefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int color = 0;  // index into the colour table, 0 the automatic colour
    bool operator==(const CharFormat&) const = default;
};

// What a group sets and what its end restores.
struct GroupState
{
    CharFormat chars;
    RtfAlign align = RtfAlign::Left;
    bool skip = false;       // inside a destination that is not text
    int unicodeSkip = 1;     // characters after \uN that stand in for it
    // Which table the group lies in. Inside one, bytes go to table entries and not to the text,
    // and most control words are ignored.
    enum class Table { None, Fonts, Colors } table = Table::None;
};

struct TextRun
{
    CharFormat format;
    std::string text;  // UTF-8
};

struct Paragraph
{
    RtfAlign align = RtfAlign::Left;
    std::vector<TextRun> runs;
};

// The match is exact and case-sensitive, and it counts only for the first control word of a group;
// see ControlWord.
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

// Skipped destinations whose content a reader of the document loses.
bool IsObjectDestination(std::string_view word)
{
    // ControlWord asks this only for a destination it skips. "shppict" is not in the list above,
    // so it counts only when it comes with "\*".
    return word == "pict" || word == "object" || word == "shp" || word == "shppict";
}

// The code must not be a lone surrogate; Unicode replaces those beforehand. For example 0x2014
// takes the three-byte branch and gives E2 80 94.
void AppendUtf8(std::string& out, uint32_t code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

constexpr uint32_t kReplacement = 0xFFFD;

class Converter
{
public:
    // There is at least one paragraph from the start, so m_paragraphs.back() is valid everywhere.
    // The input is only viewed and must outlive the converter.
    explicit Converter(std::string_view rtf) : m_in(rtf) { m_paragraphs.emplace_back(); }

    RtfFault Convert();
    RtfDocument Document() const;

private:
    GroupState& State() { return m_stack.back(); }
    void Open();
    void Close();
    void ControlWord(std::string_view word, bool hasParameter, long parameter);
    void ControlSymbol(char symbol);
    void Unicode(long parameter);
    void CodePoint(uint32_t code);
    void FlushSurrogate();
    void Text(std::string_view utf8);
    void Byte(unsigned char cp1252);
    void EndParagraph();
    void TableText(std::string_view utf8);
    bool SkipBinary(long length);

    std::string_view m_in;
    size_t m_at = 0;
    // The bottom entry stands for the text outside all groups and is never popped, so State()
    // always has an element to return.
    std::vector<GroupState> m_stack{GroupState{}};
    int m_depthBeyond = 0;          // groups opened past the depth limit
    bool m_tooDeep = false;
    // Kept outside GroupState because a brace ends the skipping: Convert clears it at '{' and '}'.
    int m_pendingSkips = 0;         // stand-in characters still to drop after \uN
    uint32_t m_highSurrogate = 0;   // the first half of a pair, waiting for the second
    bool m_starDestination = false; // "\*" seen: an unknown destination that follows is skipped
    // True from '{' until the first control word or text byte. "\*" and raw line ends leave it
    // set, so "{\*\word" still counts as the start of the group.
    bool m_groupStart = false;
    bool m_droppedObjects = false;
    std::vector<Paragraph> m_paragraphs;
    std::map<int, std::string> m_fonts;
    std::string m_tableEntry;
    int m_tableFont = 0;
    std::vector<uint32_t> m_colors;  // entry 0 is the automatic colour
    uint32_t m_colorEntry = 0;
};

void Converter::Open()
{
    // Past the limit groups are only counted, so that their closing braces can be matched without
    // popping a real state. Their content is still read, under the innermost state that was kept.
    if (int(m_stack.size()) >= kMostRtfGroupDepth) {
        ++m_depthBeyond;
        m_tooDeep = true;
        return;
    }
    // The copy makes an inner group inherit everything, including skip and table. That is how all
    // groups nested in a skipped destination are skipped too, and how "{\f0 ...}" inside \fonttbl
    // is known as a font entry.
    m_stack.push_back(m_stack.back());
    m_groupStart = true;
}

void Converter::Close()
{
    if (m_depthBeyond > 0) {
        --m_depthBeyond;
        return;
    }
    // A surplus '}' is ignored, which keeps the bottom state in place.
    if (m_stack.size() > 1)
        m_stack.pop_back();
}

void Converter::EndParagraph()
{
    // The alignment in force when the paragraph ends is the one that counts, so "\ql a\qc b\par"
    // is centred as a whole.
    m_paragraphs.back().align = State().align;
    m_paragraphs.emplace_back();
}

void Converter::Text(std::string_view utf8)
{
    if (State().skip || utf8.empty())
        return;
    // A high surrogate still waiting when other text arrives has lost its partner. Its replacement
    // character must go in before the new text to keep the order.
    FlushSurrogate();
    // Also set here because the last paragraph may end without \par, and EndParagraph then never
    // sees it.
    m_paragraphs.back().align = State().align;
    std::vector<TextRun>& runs = m_paragraphs.back().runs;
    const CharFormat& format = State().chars;
    // Text joins the last run while the format is unchanged, so text that arrives byte by byte
    // does not make a run for each byte.
    if (runs.empty() || !(runs.back().format == format))
        runs.push_back({format, {}});
    runs.back().text.append(utf8);
}

void Converter::FlushSurrogate()
{
    if (m_highSurrogate == 0)
        return;
    // Must be cleared before CodePoint, which can reach Text and from there this function again;
    // otherwise the two would call each other without end.
    m_highSurrogate = 0;
    CodePoint(kReplacement);
}

void Converter::CodePoint(uint32_t code)
{
    std::string utf8;
    AppendUtf8(utf8, code);
    if (State().table == GroupState::Table::Fonts)
        TableText(utf8);
    else if (State().table == GroupState::Table::None)
        Text(utf8);
}

// \uN is a signed 16-bit UTF-16 unit; a pair of them is one character.
void Converter::Unicode(long n)
{
    const uint32_t unit = uint32_t(n < 0 ? n + 65536 : n);
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (low && m_highSurrogate != 0) {
        // For example 0xD83D then 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. Each half
        // adds ten bits.
        const uint32_t code = 0x10000 + ((m_highSurrogate - 0xD800) << 10) + (unit - 0xDC00);
        m_highSurrogate = 0;
        CodePoint(code);
    } else {
        FlushSurrogate();
        if (high)
            m_highSurrogate = unit;
        else
            CodePoint(unit == 0 || unit > 0xFFFF || low ? kReplacement : unit);
    }
    m_pendingSkips = State().unicodeSkip;
}

void Converter::Byte(unsigned char cp1252)
{
    m_groupStart = false;
    if (m_pendingSkips > 0) {
        --m_pendingSkips;
        return;
    }
    const char ch = char(cp1252);
    const std::string utf8 = Cp1252ToUtf8(std::string_view(&ch, 1)).str();
    if (State().table != GroupState::Table::None) {
        // A ';' completes the entry under the number set by the last \f. If a number is listed
        // twice, the later face wins.
        if (State().table == GroupState::Table::Fonts && ch == ';') {
            m_fonts[m_tableFont] = m_tableEntry;
            m_tableEntry.clear();
        } else if (State().table == GroupState::Table::Colors && ch == ';') {
            // Colours are numbered by position. In "\colortbl;\red255\green0\blue0;" the first ';'
            // stores entry 0 and the second stores entry 1 as 0x0000FF, with red in the low byte.
            m_colors.push_back(m_colorEntry);
            m_colorEntry = 0;
        } else {
            TableText(utf8);
        }
        return;
    }
    Text(utf8);
}

// Font table entries end with ';' after the face name; colour table entries
// are \redN\greenN\blueN followed by ';'.
void Converter::TableText(std::string_view utf8)
{
    // The length is tested before appending, so a UTF-8 character is never cut in half. An entry
    // may therefore run up to three bytes past 64.
    if (State().table == GroupState::Table::Fonts && m_tableEntry.size() < 64)
        m_tableEntry.append(utf8);
}

// The bytes of \binN are data, never text.
bool Converter::SkipBinary(long length)
{
    // Compared with what is left, not added to m_at, so a large length cannot overflow. On failure
    // the position stays where it was.
    if (length < 0 || size_t(length) > m_in.size() - m_at)
        return false;
    m_at += size_t(length);
    return true;
}

void Converter::ControlSymbol(char symbol)
{
    switch (symbol) {
    case '\\': case '{': case '}': Byte(uint8_t(symbol)); break;
    case '~': Text("\u00A0"); break;
    case '-': break;  // optional hyphen
    case '_': Text("-"); break;
    case '*': m_starDestination = true; break;
    // A backslash before a line end means the same as \par.
    case '\n': case '\r': EndParagraph(); break;
    default: break;
    }
}

void Converter::ControlWord(std::string_view word, bool hasParameter, long n)
{
    GroupState& s = State();
    const bool starred = m_starDestination;
    m_starDestination = false;
    // Only the group's first word can name a destination. With "\*" any word is skipped, known or
    // not. The mark ends with the group, as Close restores the outer state.
    if (m_groupStart && (IsDestinationToSkip(word) || starred)) {
        s.skip = true;
        m_droppedObjects = m_droppedObjects || IsObjectDestination(word);
        m_groupStart = false;
        return;
    }
    m_groupStart = false;
    // A switch is on without a number or with any number but 0: \b and \b1 turn bold on, \b0 turns
    // it off.
    const bool on = !hasParameter || n != 0;
    if (word == "fonttbl") s.table = GroupState::Table::Fonts;
    else if (word == "colortbl") s.table = GroupState::Table::Colors;
    else if (word == "f" && s.table == GroupState::Table::Fonts) { m_tableFont = int(n); m_tableEntry.clear(); }
    else if (word == "red") m_colorEntry = (m_colorEntry & 0xFFFF00u) | uint32_t(std::clamp(n, 0L, 255L));
    else if (word == "green") m_colorEntry = (m_colorEntry & 0xFF00FFu) | uint32_t(std::clamp(n, 0L, 255L)) << 8;
    else if (word == "blue") m_colorEntry = (m_colorEntry & 0x00FFFFu) | uint32_t(std::clamp(n, 0L, 255L)) << 16;
    else if (word == "u") Unicode(n);
    else if (s.table != GroupState::Table::None) {}
    else if (word == "par" || word == "sect") EndParagraph();
    else if (word == "pard") s.align = RtfAlign::Left;
    else if (word == "ql") s.align = RtfAlign::Left;
    else if (word == "qc") s.align = RtfAlign::Centre;
    else if (word == "qr") s.align = RtfAlign::Right;
    else if (word == "qj") s.align = RtfAlign::Justify;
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
}

RtfFault Converter::Convert()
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
                return RtfFault::CutShort;
            const char next = m_in[m_at];
            if (std::isalpha(static_cast<unsigned char>(next))) {
                const size_t start = m_at;
                // A word ends at the first non-letter or after 32 letters, whichever comes first.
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
                    // Clipped after every digit, so the product stays near ten million at most and
                    // cannot overflow a long, however many digits follow.
                    parameter = std::min(parameter * 10 + (m_in[m_at] - '0'), kLargestParameter);
                    ++m_at;
                }
                // One space after a control word belongs to it and is not text. In "\b  x" the
                // second space is kept.
                if (m_at < m_in.size() && m_in[m_at] == ' ')
                    ++m_at;
                // Handled before all else because the data may hold braces and backslashes that
                // must not be parsed. The delimiting space is already consumed, so the data starts
                // at m_at.
                if (word == "bin") {
                    if (!SkipBinary(negative ? -parameter : parameter))
                        return RtfFault::BinaryPastEnd;
                    continue;
                }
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
                    // "\'e9" gives 14 * 16 + 9 = 233, which is é in Windows-1252.
                    value = value * 16 + unsigned(h <= '9' ? h - '0' : h - 'a' + 10);
                    ++digits;
                }
                if (digits == 2)
                    Byte(uint8_t(value));
                else if (m_at >= m_in.size())
                    return RtfFault::CutShort;
            } else {
                ++m_at;
                ControlSymbol(next);
            }
        } else if (ch != '\r' && ch != '\n') {
            Byte(uint8_t(ch));
        }
    }
    FlushSurrogate();
    // An unclosed group is reported ahead of excessive depth, so TooDeep means that the braces did
    // balance.
    if (m_stack.size() > 1 || m_depthBeyond > 0)
        return RtfFault::CutShort;
    return m_tooDeep ? RtfFault::TooDeep : RtfFault::None;
}

// Font and colour numbers become faces and colours; runs that then look the
// same join; the empty paragraph after the last \par is no paragraph.
RtfDocument Converter::Document() const
{
    RtfDocument document;
    document.paragraphs.clear();
    document.droppedObjects = m_droppedObjects;
    for (const Paragraph& read : m_paragraphs) {
        // "a\par" leaves two paragraphs, of which the second is dropped. A text with no content at
        // all still gives one empty paragraph.
        if (&read == &m_paragraphs.back() && read.runs.empty() && m_paragraphs.size() > 1)
            break;
        RtfParagraph& paragraph = document.paragraphs.emplace_back();
        paragraph.align = read.align;
        for (const TextRun& run : read.runs) {
            RtfCharFormat format;
            if (const auto face = m_fonts.find(run.format.font); face != m_fonts.end())
                format.face = face->second;
            format.halfPoints = run.format.halfPoints;
            format.bold = run.format.bold;
            format.italic = run.format.italic;
            format.underline = run.format.underline;
            // Colour 0 is the automatic colour. It and numbers past the end of the table set no
            // colour.
            if (run.format.color > 0 && size_t(run.format.color) < m_colors.size()) {
                format.hasColor = true;
                format.color = m_colors[size_t(run.format.color)];
            }
            // Compared after the lookup: \cf0 and a number missing from the table are different
            // when read but look the same here, so their runs join.
            if (!paragraph.runs.empty() && paragraph.runs.back().format == format)
                paragraph.runs.back().text += run.text;
            else
                paragraph.runs.push_back({format, run.text});
        }
    }
    return document;
}

void AppendEscaped(std::string& out, std::string_view text)
{
    for (const char ch : text) {
        switch (ch) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        // Line breaks within a paragraph are held as '\n', which is what \line was read as.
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
    // The CSS escape must come first: O'Neil becomes O\'Neil, and the HTML escape then leaves the
    // backslash alone while turning a double quote into &quot;, so that it cannot end the
    // attribute.
    for (const char ch : face) {
        if (ch == '\'' || ch == '\\')
            quoted += '\\';
        quoted += ch;
    }
    out += "font-family:'";
    AppendEscaped(out, quoted);
    out += "';";
}

const char* AlignName(RtfAlign align)
{
    switch (align) {
    case RtfAlign::Centre: return "center";
    case RtfAlign::Right: return "right";
    case RtfAlign::Justify: return "justify";
    default: return "left";
    }
}

// One code point of UTF-8 text; a malformed byte reads as U+FFFD.
uint32_t NextCodePoint(std::string_view text, size_t& i)
{
    const auto byte = [&](size_t at) { return uint32_t(uint8_t(text[at])); };
    const uint32_t lead = byte(i);
    // The lead byte gives the length. C0, C1 and F5 upwards never begin a valid sequence, and a
    // continuation byte cannot lead, so all of these give 0.
    const size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                        : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
        // Only one byte is passed over, so reading picks up again at the next possible lead byte.
        // Since i always advances, the caller's loop ends.
        ++i;
        return kReplacement;
    }
    // The mask keeps the payload bits of the lead, 0x1F for two bytes, 0x0F for three and 0x07 for
    // four. C3 A9 gives 3 << 6 | 0x29 = 0xE9.
    uint32_t code = length == 1 ? lead : lead & (0xFFu >> (length + 1));
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        code = code << 6 | (byte(i + k) & 0x3F);
    }
    i += length;
    return code;
}

void AppendHexByte(std::string& rtf, uint8_t b)
{
    // Exactly the backslash, the quote, two hex digits and the terminator.
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\'%02x", b);
    rtf += hex;
}

// \uN takes a signed 16-bit unit and a stand-in ('?', skipped by readers
// that know \u: the header says \uc1).
void AppendUnicodeUnit(std::string& rtf, uint32_t unit)
{
    rtf += "\\u" + std::to_string(unit > 0x7FFF ? long(unit) - 65536 : long(unit)) + "?";
}

// In the font table \line and \tab are no text: a face's line breaks and
// tabs go as bytes.
void AppendRtfText(std::string& rtf, std::string_view text, bool inTable = false)
{
    for (size_t i = 0; i < text.size();) {
        const uint32_t code = NextCodePoint(text, i);
        if (code == '\\' || code == '{' || code == '}') {
            rtf += '\\';
            rtf += char(code);
        } else if (code == '\n' && !inTable) {
            // The space ends the control word. Without it a following letter would be read as part
            // of the word.
            rtf += "\\line ";
        } else if (code == '\t' && !inTable) {
            rtf += "\\tab ";
        } else if (code >= 0x20 && code < 0x7F) {
            rtf += char(code);
        } else if (code < 0x20 || code == 0x7F || (code >= 0xA0 && code <= 0xFF)) {
            // Windows-1252 is Latin-1 here; its own letters of 0x80-0x9F go as
            // \uN, which every reader places alike.
            AppendHexByte(rtf, uint8_t(code));
        } else if (code < 0x10000) {
            AppendUnicodeUnit(rtf, code);
        } else {
            // Beyond 16 bits a character is written as a surrogate pair: 0x1F600 leaves 0xF600,
            // which splits into 0xD83D and 0xDE00.
            AppendUnicodeUnit(rtf, 0xD800 + ((code - 0x10000) >> 10));
            AppendUnicodeUnit(rtf, 0xDC00 + ((code - 0x10000) & 0x3FF));
        }
    }
}

// A face ends at ';' in the font table, so it cannot hold one.
std::string FaceForTable(const std::string& face)
{
    std::string out;
    std::copy_if(face.begin(), face.end(), std::back_inserter(out), [](char ch) { return ch != ';'; });
    return out;
}

}  // namespace

std::string WriteRtf(const RtfDocument& document)
{
    std::map<std::string, int> fonts;
    std::map<uint32_t, int> colors;
    // Points into the document's own strings, which stay unchanged for the whole call.
    std::vector<const std::string*> faceByNumber;
    std::vector<uint32_t> colorByNumber;
    for (const RtfParagraph& p : document.paragraphs)
        for (const RtfRun& run : p.runs) {
            if (!run.format.face.empty() && fonts.emplace(run.format.face, int(faceByNumber.size())).second)
                faceByNumber.push_back(&run.format.face);
            // Colours count from 1 because the ';' right after \colortbl below makes entry 0 the
            // automatic colour. Fonts count from 0. emplace fails for a value already seen, so
            // each gets one number.
            if (run.format.hasColor && colors.emplace(run.format.color, int(colorByNumber.size()) + 1).second)
                colorByNumber.push_back(run.format.color);
        }
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\uc1{\\fonttbl";
    for (size_t number = 0; number < faceByNumber.size(); ++number) {
        rtf += "{\\f" + std::to_string(number) + "\\fnil ";
        // Only the written name loses its ';'. The map keeps the full face, so fonts.at finds it
        // for the runs below.
        AppendRtfText(rtf, FaceForTable(*faceByNumber[number]), true);
        rtf += ";}";
    }
    rtf += "}{\\colortbl;";
    for (const uint32_t c : colorByNumber)
        rtf += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string(c >> 8 & 0xFF) + "\\blue" +
               std::to_string(c >> 16 & 0xFF) + ";";
    rtf += "}\n";
    for (const RtfParagraph& p : document.paragraphs) {
        rtf += "\\pard\\q";
        rtf += p.align == RtfAlign::Centre ? 'c' : p.align == RtfAlign::Right ? 'r' : p.align == RtfAlign::Justify ? 'j' : 'l';
        rtf += " ";
        for (const RtfRun& run : p.runs) {
            if (run.text.empty())
                continue;
            const RtfCharFormat& f = run.format;
            // Each run is a group of its own that starts from \plain, so no format carries over
            // and only what is switched on needs writing.
            rtf += "{\\plain\\fs" + std::to_string(f.halfPoints);
            if (!f.face.empty())
                rtf += "\\f" + std::to_string(fonts.at(f.face));
            if (f.bold)
                rtf += "\\b";
            if (f.italic)
                rtf += "\\i";
            if (f.underline)
                rtf += "\\ul";
            if (f.hasColor)
                rtf += "\\cf" + std::to_string(colors.at(f.color));
            rtf += " ";
            AppendRtfText(rtf, run.text);
            rtf += "}";
        }
        // The last paragraph gets a \par too; Converter::Document drops the empty paragraph that
        // this leaves on reading.
        rtf += "\\par\n";
    }
    return rtf + "}";
}

std::string RtfDocumentToHtml(const RtfDocument& document)
{
    // pre-wrap keeps runs of spaces and tabs, which HTML would otherwise collapse.
    std::string out = "<html><body style=\"white-space:pre-wrap\">";
    for (const RtfParagraph& paragraph : document.paragraphs) {
        out += "<p style=\"margin:0\" align=\"";
        out += AlignName(paragraph.align);
        out += "\">";
        for (const RtfRun& run : paragraph.runs) {
            const RtfCharFormat& f = run.format;
            char size[48];
            // Half-points without floating point: 25 gives 25 / 2 = 12 and 25 % 2 * 5 = 5, hence
            // "12.5pt".
            std::snprintf(size, sizeof size, "font-size:%d.%dpt;", f.halfPoints / 2, f.halfPoints % 2 * 5);
            out += "<span style=\"";
            out += size;
            if (!f.face.empty())
                AppendFontFamily(out, f.face);
            if (f.bold)
                out += "font-weight:700;";
            if (f.italic)
                out += "font-style:italic;";
            if (f.underline)
                out += "text-decoration:underline;";
            if (f.hasColor) {
                char color[24];
                // Red is the low byte, so 0x0000FF is written as #ff0000.
                std::snprintf(color, sizeof color, "color:#%02x%02x%02x;", f.color & 0xFF, (f.color >> 8) & 0xFF,
                              (f.color >> 16) & 0xFF);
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

RtfFault ReadRtf(std::string_view rtf, RtfDocument& document)
{
    // The document is reset before the text is looked at, so the view must not point into its
    // strings. After NotRtf it holds the default document.
    document = RtfDocument{};
    size_t start = 0;
    while (start < rtf.size() && std::isspace(static_cast<unsigned char>(rtf[start])))
        ++start;
    if (rtf.substr(start, 5) != "{\\rtf")
        return RtfFault::NotRtf;
    Converter converter(rtf.substr(start));
    const RtfFault fault = converter.Convert();
    // Filled after a fault too, so a caller can show what was read and report the fault beside it.
    document = converter.Document();
    return fault;
}

const char* RtfFaultText(RtfFault fault)
{
    switch (fault) {
    case RtfFault::None: return "";
    case RtfFault::NotRtf: return "The rich text is not in RTF format.";
    case RtfFault::CutShort: return "The rich text is cut short: it ends before its last group closes.";
    case RtfFault::TooDeep: return "The rich text nests its groups too deeply.";
    case RtfFault::BinaryPastEnd: return "The rich text holds binary data longer than the text itself.";
    }
    // Reached only by a value outside the enum. With no default case above, a compiler can warn
    // when a new fault has no text.
    return "";
}

bool ConvertRtfToHtml(std::string_view rtf, std::string& html)
{
    html.clear();
    RtfDocument document;
    // Only a text that is not RTF fails. Cut short or nested too deeply, it still gives the HTML
    // of what was read, and the caller is not told of the fault.
    if (ReadRtf(rtf, document) == RtfFault::NotRtf)
        return false;
    html = RtfDocumentToHtml(document);
    return true;
}
