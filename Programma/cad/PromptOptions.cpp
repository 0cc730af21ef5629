#include "cad/PromptOptions.h"

#include <string>

namespace {

constexpr size_t kMostOptions = 10;

CString UpperLetters(const std::string& text)
{
    std::string keys;
    for (char c : text)
        if (c >= 'A' && c <= 'Z')
            keys += c;
    return CString(keys);
}

} // namespace

std::vector<CPromptOption> PromptOptionsOf(const CString& line)
{
    std::vector<CPromptOption> options;
    const std::string& text = line.str();
    const size_t open = text.find('[');
    if (open == std::string::npos)
        return options;
    const size_t close = text.find(']', open + 1);
    if (close == std::string::npos)
        return options;
    const std::string inside = text.substr(open + 1, close - open - 1);
    size_t start = 0;
    while (options.size() < kMostOptions && start <= inside.size()) {
        size_t end = inside.find('/', start);
        if (end == std::string::npos)
            end = inside.size();
        const std::string label = inside.substr(start, end - start);
        if (!label.empty())
            options.push_back({CString(label), UpperLetters(label)});
        start = end + 1;
    }
    return options;
}
