#include "app/LanguageDlg.h"

#include "platform/widgets/DataExchange.h"

CLanguageDlg::CLanguageDlg(CWnd* parent) : CDialog(kTemplate, parent) {}

void CLanguageDlg::DoDataExchange(CDataExchange* pDX) { DDX_CBIndex(pDX, kList, m_code); }
