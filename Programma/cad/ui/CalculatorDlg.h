#pragma once

#include "platform/widgets/Dialog.h"
#include "platform/widgets/Edit.h"

class CVCalcParser;

// The calculator: an expression field evaluated by the evaluator its opener
// gives (its variables and answers are the opener's), the value shown with
// twelve decimals. Enter evaluates; a refused expression shows the
// evaluator's message and empties the result.
class CCalculatorDlg : public CDialog {
public:
    explicit CCalculatorDlg(CVCalcParser& evaluator, CWnd* parent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void Evaluate();

    CVCalcParser& m_evaluator;
    CEdit m_expression;
    CEdit m_result;
};
