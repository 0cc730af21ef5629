/*
 * Reads the expression field, has the opener's evaluator work it out and writes the value or an
 * empty text to the result field.
 */
#include "cad/ui/CalculatorDlg.h"

#include "cad/CalcParser.h"
#include "platform/widgets/DataExchange.h"
#include "ui/CalculatorDlgIds.h"

CCalculatorDlg::CCalculatorDlg(CVCalcParser& evaluator, CWnd* parent)
    : CDialog(CalculatorDlgIds::kTemplate, parent), m_evaluator(evaluator)
{
    BindCommand(CalculatorDlgIds::kEvaluate, "CCalculatorDlg::Evaluate", [this] { Evaluate(); });
}

void CCalculatorDlg::DoDataExchange(CDataExchange* pDX)
{
    using namespace CalculatorDlgIds;
    DDX_Control(pDX, kExpression, m_expression);
    DDX_Control(pDX, kResult, m_result);
}

void CCalculatorDlg::Evaluate()
{
    double value = 0.0;
    // A value of 0.5 shows as 0.500000000000; a refusal clears the field, so no earlier value
    // stands beside the new expression.
    if (m_evaluator.EvaluateToDouble(m_expression.GetWindowText(), value))
        m_result.SetWindowText(CString::Formatted("%.12f", value));
    else
        m_result.SetWindowText("");
}
