#pragma once

#include "platform/CString.h"

class CDialog;
class CWnd;
class QWidget;
using UINT = unsigned int;

// One pass of moving values between a dialog's controls and its fields.
// Saving, a value that cannot be taken tells the user, puts the focus on its
// control and fails the pass; the fields after it keep their values.
class CDataExchange {
public:
    CDataExchange(CDialog* dialog, bool saveAndValidate)
        : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate)
    {
    }

    // The control of the id; null (and the pass failed) when there is none.
    QWidget* PrepareCtrl(UINT id);
    void Fail(QWidget* control, const char* message);

    CDialog* m_pDlgWnd;
    bool m_bSaveAndValidate;
    bool m_bFailed = false;
};

// Texts of edits, static texts and editable combos.
void DDX_Text(CDataExchange* pDX, UINT id, CString& value);
void DDX_Text(CDataExchange* pDX, UINT id, int& value);
// Written with up to 15 significant digits.
void DDX_Text(CDataExchange* pDX, UINT id, double& value);
// 0 unchecked, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange* pDX, UINT id, int& value);
// The index of the checked radio button in the group that starts at the id
// (the buttons sharing its button group, in template order); -1 for none.
void DDX_Radio(CDataExchange* pDX, UINT id, int& value);
// Combo box selection by index (-1 none) and by text.
void DDX_CBIndex(CDataExchange* pDX, UINT id, int& value);
void DDX_CBString(CDataExchange* pDX, UINT id, CString& value);
// Attaches the control of the id to the object, once.
void DDX_Control(CDataExchange* pDX, UINT id, CWnd& control);
