/*
 * Exchanges the combo box index with m_code, so the list order must match the language codes.
 */
#include "app/LanguageDlg.h"

#include "app/LanguageDlgIds.h"
#include "platform/widgets/DataExchange.h"

CLanguageDlg::CLanguageDlg(CWnd* parent) : CDialog(LanguageDlgIds::kTemplate, parent) {}

void CLanguageDlg::DoDataExchange(CDataExchange* pDX) { DDX_CBIndex(pDX, LanguageDlgIds::kLanguage, m_code); }
