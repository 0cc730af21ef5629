#pragma once

#include "platform/CString.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

struct CCalcAnswer {
    CString text;
    double value = 0.0;
};

// The evaluator of the numbers typed on a view's command line: a tokeniser and
// a recursive-descent parser that computes as it parses. Errors are raised as
// CVCalcParserException objects; EvaluateToDouble turns them into one message.
class CVCalcParser {
public:
    enum TokenKind { TOKEN_NUMBER = 0, TOKEN_NAME = 1, TOKEN_END = 2 };
    // The token kind of the degree sign, "°" in UTF-8 or byte 0xB0.
    static constexpr int TOKEN_DEGREE = 0xB0;
    // Deeper nesting of parentheses, signs, calls, assignments or powers is refused.
    static constexpr int kMaxNesting = 256;
    static constexpr std::size_t kMaxAnswers = 1000;

    CVCalcParser();
    virtual ~CVCalcParser() = default;

    void SetExpression(const CString& text);
    // Raises the evaluator's errors; on success the answer joins the front of the list.
    double Evaluate(const CString& text);
    // 1 with the value set, or 0: an empty text (nothing shown) or an error (one
    // message naming the expression and the error; value untouched).
    int EvaluateToDouble(const CString& text, double& value);

    const CString& GetWarningText() const { return m_warningText; }
    bool HasWarning() const { return m_warning; }
    const std::deque<CCalcAnswer>& GetAnswers() const { return m_answers; }
    void ClearAnswers() { m_answers.clear(); }

    static double Factorial(double value, int position);

private:
    void InitFunctionNames();
    void InitConstants();

    void GetToken();
    void ReadNumber();
    void ReadName();
    [[noreturn]] void RaiseTrailingText() const;

    double ParseExpression();
    double ParseTerm();
    double ParsePower();
    double ParseModulo();
    double ParsePostfix();
    double ParsePrimary();
    double ParseName();
    double ParseFunction(const std::string& word);
    std::vector<double> ParseArguments(std::size_t count);
    double CallFunction(const std::string& word, const std::vector<double>& args);
    double GetAnswer(double n) const;

    struct NestingGuard {
        explicit NestingGuard(CVCalcParser& parser);
        ~NestingGuard() { --m_parser.m_depth; }
        NestingGuard(const NestingGuard&) = delete;
        NestingGuard& operator=(const NestingGuard&) = delete;
        CVCalcParser& m_parser;
    };

    double m_pi = 3.141592653589793;
    double m_e = 2.718281828459045;
    int m_token = TOKEN_END;
    CString m_text;
    CString m_name;
    CString m_warningText;
    double m_number = 0.0;
    bool m_warning = false;
    bool m_end = false;
    int m_position = 0;
    // Where the current token starts, for the error naming trailing text.
    int m_tokenStart = 0;
    int m_depth = 0;
    std::vector<std::string> m_functionNames;
    std::map<std::string, double> m_variables;
    std::deque<CCalcAnswer> m_answers;
};
