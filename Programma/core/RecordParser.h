#pragma once

#include "platform/CString.h"

// Tokenizer of the program's comma-separated text records. A record is
// consumed from the front: each successful read cuts the field and its
// terminator (the separator, CR or LF) off the record.
class CRecordParser
{
public:
    CRecordParser() = default;

    // Reads a leading integer; -1 and 0 on failure.
    int ReadKeyField(CString& record, int& value) const;
    // Reads a leading number ("C" locale); -1.0 and 0 on failure.
    int ReadNumberField(CString& record, double& value) const;
    // Reads a text field; a field not in quotes (while quoting is on) reads as
    // empty text. 0 without a message when the record is empty.
    int ReadField(CString& record, CString& text) const;
    // Appends the text in quotes (quotes inside become apostrophes) and a separator.
    void AppendQuotedField(CString& record, const char* text) const;
    // Replaces a trailing separator by LF, or appends LF.
    void TerminateRecord(CString& record) const;

    // A quiet parser reports nothing itself: its caller reports the failed
    // records as it sees fit (a file reader reports them once).
    void SetQuiet(bool quiet) { m_quiet = quiet; }
    // A parser that reports once shows only its first failure: a reader of a
    // damaged file must not raise one message per broken line.
    void SetReportOnce(bool once) { m_reportOnce = once; }

    // A quote character of 0 turns quoting off.
    char m_Separator = ',';
    char m_Quote = '"';

private:
    int FindTerminator(const CString& record, int start = 0) const;
    void Report(const char* text) const;
    // True when the record has a field left; reports an empty record.
    bool HasField(const CString& record) const;
    // True (reported) when the record holds a NUL byte before end (-1: its
    // end): a name or number cut there would not read back as stored.
    bool HoldsNul(const CString& record, int end) const;
    // Cuts the record up to and including the next terminator; 0 (reported)
    // when there is none.
    int DropField(CString& record) const;

    bool m_quiet = false;
    bool m_reportOnce = false;
    mutable bool m_reported = false;
};
