#include "cad/CalcParserException.h"

namespace {

const char* FamilyName(const CVCalcParserException& error)
{
    if (dynamic_cast<const CSyntaxException*>(&error))
        return "Syntax";
    if (dynamic_cast<const CMathematicException*>(&error))
        return "Mathematic";
    if (dynamic_cast<const CFunctionException*>(&error))
        return "Function";
    if (dynamic_cast<const CParameterException*>(&error))
        return "Parameter";
    if (dynamic_cast<const CVariableException*>(&error))
        return "Variable";
    if (dynamic_cast<const CDomainException*>(&error))
        return "Domain";
    if (dynamic_cast<const CParserException*>(&error))
        return "Parser";
    return nullptr;
}

} // namespace

CString CalcErrorLine(const CVCalcParserException& error)
{
    const char* family = FamilyName(error);
    if (!family)
        return "Unknown parser internal error";
    return CString::Formatted("%s error %d : %s", family, error.GetCode(), error.GetMessage().c_str());
}
