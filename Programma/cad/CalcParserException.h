#pragma once

#include "platform/CString.h"

// The evaluator's errors: a base, seven families naming the kind, one leaf per
// error with its fixed code and message.
class CVCalcParserException {
public:
    virtual ~CVCalcParserException() = default;
    int GetCode() const { return m_code; }
    CString GetMessage() const { return m_message; }
    int GetPosition() const { return m_position; }

protected:
    CVCalcParserException(int code, CString message, int position)
        : m_code(code), m_message(std::move(message)), m_position(position) {}

private:
    int m_code;
    CString m_message;
    int m_position;
};

#define VELMORA_CALC_FAMILY(Family)                                              \
    class Family : public CVCalcParserException {                               \
    protected:                                                                  \
        using CVCalcParserException::CVCalcParserException;                     \
    };

VELMORA_CALC_FAMILY(CSyntaxException)
VELMORA_CALC_FAMILY(CMathematicException)
VELMORA_CALC_FAMILY(CFunctionException)
VELMORA_CALC_FAMILY(CParameterException)
VELMORA_CALC_FAMILY(CVariableException)
VELMORA_CALC_FAMILY(CDomainException)
VELMORA_CALC_FAMILY(CParserException)
#undef VELMORA_CALC_FAMILY

#define VELMORA_CALC_ERROR(Leaf, Family, code, text)                             \
    class Leaf : public Family {                                                \
    public:                                                                     \
        explicit Leaf(int position) : Family(code, text, position) {}           \
    };

#define VELMORA_CALC_NAMED_ERROR(Leaf, Family, code, before, after)              \
    class Leaf : public Family {                                                \
    public:                                                                     \
        Leaf(int position, const CString& name)                                 \
            : Family(code, CString(std::string(before) + name.str() + after), position) {} \
    };

VELMORA_CALC_NAMED_ERROR(CUnexpectedCharacterException, CSyntaxException, 1001, "Unexpected character '", "'")
VELMORA_CALC_ERROR(CDigitExpectedException, CSyntaxException, 1002, "Digit expected")
VELMORA_CALC_ERROR(CClosingParenthesisExpectedException, CSyntaxException, 1003, "')' expected")
VELMORA_CALC_ERROR(CMathematicExpressionExpectedException, CSyntaxException, 1004, "Mathematic expression expected")
VELMORA_CALC_ERROR(CDivisionByZeroException, CMathematicException, 2001, "Division by 0")
VELMORA_CALC_ERROR(CNMustBePositiveException, CMathematicException, 2002, "'n' must be positive")
VELMORA_CALC_ERROR(CPMustBePositiveException, CMathematicException, 2003, "'p' must be positive")
VELMORA_CALC_ERROR(CPMustBeSmallerThanNException, CMathematicException, 2004, "'p' must be smaller than 'n'")
VELMORA_CALC_ERROR(CFactorialDefForPositiveIntsException, CMathematicException, 2005,
                   "A factorial is defined for positive integers")
VELMORA_CALC_ERROR(CParameterOutOfRangeException, CMathematicException, 2006, "Parameter out of range")
VELMORA_CALC_ERROR(CMathParameterMustBePositiveException, CMathematicException, 2007, "Parameter must be positive")
VELMORA_CALC_ERROR(CMathParameterMustBeAnIntegerException, CMathematicException, 2008,
                   "Parameter must be an integer")
VELMORA_CALC_NAMED_ERROR(CUnknownFunctionCalledException, CFunctionException, 3001, "Unknown function called ('", "')")
VELMORA_CALC_ERROR(CImplicitMultiplicationException, CFunctionException, 3002, "Implicit multiplication not supported")
VELMORA_CALC_NAMED_ERROR(CIllegalUseOfFonctionNameException, CFunctionException, 3003, "Illegal use of function name ('",
                         "')")
VELMORA_CALC_ERROR(CTooFewParametersException, CParameterException, 4001, "Too few parameters. ',' expected")
VELMORA_CALC_ERROR(CTooManyParametersException, CParameterException, 4002, "Too many parameters. ')' expected")
VELMORA_CALC_NAMED_ERROR(CConstantAssignationException, CVariableException, 5001, "Cannot assign a constant ('", "')")
VELMORA_CALC_ERROR(CLiteralAssignationException, CVariableException, 5002, "Cannot assign a literal")
VELMORA_CALC_NAMED_ERROR(CUndefinedVariableException, CVariableException, 5003, "Undefined variable '", "'")
VELMORA_CALC_ERROR(CAnswerRequestedNotFoundException, CDomainException, 6001, "The answer requested was not found")
VELMORA_CALC_ERROR(CDomParameterMustBePositiveException, CDomainException, 6002, "The answer requested was not found")
VELMORA_CALC_ERROR(CDomParameterMustBeAnIntegerException, CDomainException, 6003, "The answer requested was not found")
VELMORA_CALC_NAMED_ERROR(CFunctionNotSupportedException, CParserException, 9001, "Warning: Function not supported yet ('",
                         "')")
#undef VELMORA_CALC_ERROR
#undef VELMORA_CALC_NAMED_ERROR

// The one line the evaluator's entry routine shows for an error, by the first
// family that matches.
CString CalcErrorLine(const CVCalcParserException& error);
