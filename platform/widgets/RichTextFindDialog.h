#pragma once

#include "platform/CString.h"

class CRichTextCtrl;

// What the rich-text control looks for.
struct RichTextQuery {
    CString text;
    bool matchCase = false;
    bool wholeWord = false;
    bool backward = false;
};

// The control's search dialog, or with replace its replace dialog. It stays
// open while the user finds, replaces or replaces all in the control, and
// tells in its own line what the last step found.
class CRichTextFindDialog {
public:
    CRichTextFindDialog(CRichTextCtrl& control, bool replace) : m_control(control), m_replace(replace) {}

    // Starts from the query and the replacement; returns when closed.
    void DoModal(const RichTextQuery& query, const CString& with);
    const RichTextQuery& GetQuery() const { return m_query; }
    const CString& GetReplacement() const { return m_with; }

private:
    CRichTextCtrl& m_control;
    bool m_replace;
    RichTextQuery m_query;
    CString m_with;
};
