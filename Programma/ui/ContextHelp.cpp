#include "ui/ContextHelp.h"

#include "core/ContextHelpTopics.h"
#include "core/Globals.h"
#include "platform/StringTable.h"
#include "platform/widgets/ContextHelp.h"

#include <filesystem>

namespace {

constexpr UINT kFirstHelpControl = 1000;
constexpr UINT kNoHelpControl = 0xFFFF;
constexpr unsigned kFallbackTextId = 30000;

}  // namespace

CString ContextHelpTopicListPath()
{
    return g_ContextHelpChmPath.IsEmpty() ? CString() : g_ContextHelpChmPath + g_ContextHelpTopicsFile;
}

bool CheckContextHelpFile()
{
    if (g_ContextHelpChmPath.IsEmpty())
        return false;
    std::error_code error;
    if (std::filesystem::is_regular_file(ContextHelpTopicListPath().str(), error))
        return true;
    g_ContextHelpChmPath.Empty();
    return false;
}

UINT HelpControlAt(const CWnd& window, CPoint screenPoint)
{
    const std::vector<CChildControl> controls = ChildControls(window);
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        if (it->id >= kFirstHelpControl && it->id != kNoHelpControl && it->screenRect.PtInRect(screenPoint))
            return it->id;
    }
    return 0;
}

uint32_t ControlHelpTopic(UINT templateId, UINT controlId)
{
    return (uint32_t(templateId & 0xFFFF) << 16) + (controlId & 0xFFFF);
}

bool ShowContextHelpTopic(uint32_t topic, CPoint screenPoint)
{
    CContextHelpTopics topics;
    topics.Load(ContextHelpTopicListPath());
    const CString* text = topics.Find(topic);
    return ShowTextPopup(text ? *text : LoadResString(kFallbackTextId), screenPoint);
}
