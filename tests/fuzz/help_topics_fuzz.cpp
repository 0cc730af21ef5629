// The context help's topic list: any bytes load (a list without readable
// topics is an empty one) without a message, and the topics read, written as
// a list, load and write back to the same bytes.

#include "ReaderPromises.h"

#include "core/ContextHelpTopics.h"

using namespace fuzz;

namespace {

Bytes ListBytes(const CContextHelpTopics& topics)
{
    const std::string text = topics.Format();
    return Bytes(text.begin(), text.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PromiseChecker checker;
    const std::string path = PutFile("cshelp.txt", data, size);
    CContextHelpTopics topics;
    checker.Check({[&] { return std::optional<Bytes>(ListBytes(topics)); },
                   [&] { return topics.Load(path.c_str()); },
                   [](const Bytes& saved) {
                       CContextHelpTopics again;
                       again.Parse(std::string_view(reinterpret_cast<const char*>(saved.data()), saved.size()));
                       return std::optional<Bytes>(ListBytes(again));
                   }});
    return 0;
}
