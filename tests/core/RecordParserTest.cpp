/*
 * Checks a parser that consumes a text record from its front: a successful read returns 1, stores
 * the field and cuts it off the record together with its separator, so repeated reads walk along
 * the line. A failed read returns 0 and leaves the record as it was. The fixture routes messages
 * into a recorder, which lets the tests tell a quiet failure from a reported one. Writing goes the
 * other way: quoted fields are appended one by one, then the record is terminated.
 */
#include "core/RecordParser.h"

#include "platform/Reporter.h"

#include <gtest/gtest.h>

#include <clocale>

class RecordParserTest : public ::testing::Test
{
protected:
    CRecordParser parser;
    CRecordingReporter recorder;
    // Declared after the recorder, so it is destroyed first and the recorder outlives the
    // redirection.
    CScopedReporter scope{recorder};
};

TEST_F(RecordParserTest, ReadsAUnitsLine)
{
    CString record("\"mm\",\"mm\",1,1\n");
    CString name, symbol;
    double size = 0, flag = 0;
    EXPECT_EQ(parser.ReadField(record, name), 1);
    EXPECT_EQ(parser.ReadField(record, symbol), 1);
    EXPECT_EQ(parser.ReadNumberField(record, size), 1);
    EXPECT_EQ(parser.ReadNumberField(record, flag), 1);
    EXPECT_EQ(name, "mm");
    EXPECT_EQ(symbol, "mm");
    EXPECT_EQ(size, 1.0);
    EXPECT_EQ(flag, 1.0);
    // A line feed ends the last field just as a comma ends the others, and it is removed with it.
    EXPECT_TRUE(record.IsEmpty());
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(RecordParserTest, UnquotedTextFieldReadsEmptyAndIsSkipped)
{
    CString record("mm,\"in\"\n");
    // Starts out filled, so an empty result proves that the read cleared it.
    CString text("x");
    EXPECT_EQ(parser.ReadField(record, text), 1);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(record, "\"in\"\n");
}

TEST_F(RecordParserTest, TextAfterClosingQuoteIsDropped)
{
    CString record("\"ab\"cd,5\n");
    CString text;
    double value = 0;
    // The field ends at the comma, not at the closing quote: cd is skipped, and the next read
    // starts at the 5.
    EXPECT_EQ(parser.ReadField(record, text), 1);
    EXPECT_EQ(text, "ab");
    EXPECT_EQ(parser.ReadNumberField(record, value), 1);
    EXPECT_EQ(value, 5.0);
}

TEST_F(RecordParserTest, EmptyRecordFailsTextQuietlyAndNumbersWithMessage)
{
    CString record;
    CString text;
    double value = 0;
    int key = 0;
    EXPECT_EQ(parser.ReadField(record, text), 0);
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(parser.ReadNumberField(record, value), 0);
    // On an empty record the number and key reads store -1, so a caller's earlier value does not
    // survive the failure.
    EXPECT_EQ(value, -1.0);
    EXPECT_EQ(parser.ReadKeyField(record, key), 0);
    EXPECT_EQ(key, -1);
    ASSERT_EQ(recorder.messages.size(), 2u);
    EXPECT_EQ(recorder.messages[0].text, "Record empty");
    EXPECT_EQ(recorder.messages[1].text, "Record empty");
}

TEST_F(RecordParserTest, FailureMessagesNameTheBrokenRule)
{
    // The member which picks the read: 0 for a key, 1 for a number, 2 for text. The first three
    // records have neither a comma nor a line feed to end the field; the last has both, but its
    // opening quote is not closed.
    struct Case { const char* record; int which; const char* message; };
    const Case cases[] = {
        {"12", 0, "Record without field separator"},
        {"1.5", 1, "Record without field separator"},
        {"abc", 2, "Record without field separator"},
        {"\"abc,1\n", 2, "Alphanumeric field without delimiter"},
    };
    for (const Case& c : cases) {
        recorder.messages.clear();
        CString record(c.record);
        int key = 0;
        double number = 0;
        CString text;
        const int ok = c.which == 0   ? parser.ReadKeyField(record, key)
                       : c.which == 1 ? parser.ReadNumberField(record, number)
                                      : parser.ReadField(record, text);
        EXPECT_EQ(ok, 0) << c.record;
        ASSERT_EQ(recorder.messages.size(), 1u) << c.record;
        EXPECT_EQ(recorder.messages[0].text, c.message);
        EXPECT_EQ(CString(c.record), record) << "a failed read leaves the record";
    }
}

TEST_F(RecordParserTest, FieldsHoldingNulBytesAreRefused)
{
    using namespace std::string_literals;
    // The s suffix keeps the full length, where a plain literal converted to a string would stop
    // at the first NUL. The blank in "1\0 2" keeps \02 from being read as one octal escape. In the
    // third text the NUL stands in an unquoted field, which a text read would otherwise skip as
    // empty.
    for (const std::string& text : {"\"a\0b\",1\n"s, "1\0 2,3\n"s, "x\0,3\n"s}) {
        for (int which : {0, 1, 2}) {
            recorder.messages.clear();
            CString record(text);
            int key = 0;
            double number = 0;
            CString field;
            const int ok = which == 0   ? parser.ReadKeyField(record, key)
                           : which == 1 ? parser.ReadNumberField(record, number)
                                        : parser.ReadField(record, field);
            EXPECT_EQ(ok, 0) << which;
            EXPECT_TRUE(field.IsEmpty());
            ASSERT_EQ(recorder.messages.size(), 1u) << which;
            EXPECT_EQ(recorder.messages[0].text, "Field holding a NUL character");
            EXPECT_EQ(record, CString(text)) << "a failed read leaves the record";
        }
    }
}

TEST_F(RecordParserTest, QuietParserReportsNothing)
{
    // Quiet mode drops the message only; the read still returns 0.
    parser.SetQuiet(true);
    CString record;
    double value = 0;
    EXPECT_EQ(parser.ReadNumberField(record, value), 0);
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(RecordParserTest, NumbersIgnoreTheProcessLocale)
{
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because a later setlocale call may overwrite the string that the pointer refers to.
    const std::string saved = old ? old : "C";
    // German writes the decimal point as a comma, so a conversion that followed the locale would
    // stop at the dot and read 25.4 as 25.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    CString record("25.4,-3.5e1,x\r\n");
    // c starts at 7, so the 0 expected below must have been stored by the read.
    double a = 0, b = 0, c = 7;
    EXPECT_EQ(parser.ReadNumberField(record, a), 1);
    EXPECT_EQ(parser.ReadNumberField(record, b), 1);
    EXPECT_EQ(parser.ReadNumberField(record, c), 1);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(a, 25.4);
    EXPECT_EQ(b, -35.0);
    EXPECT_EQ(c, 0.0) << "no number reads as 0";
    EXPECT_EQ(record, "\n") << "CR ends the field; LF remains";
}

TEST_F(RecordParserTest, KeyFieldReadsTheLeadingInteger)
{
    // The leading blank is skipped and abc is dropped up to the comma, which leaves 42; the second
    // read gives -7.
    CString record(" 42abc,-7\n");
    int a = 0, b = 0;
    EXPECT_EQ(parser.ReadKeyField(record, a), 1);
    EXPECT_EQ(parser.ReadKeyField(record, b), 1);
    EXPECT_EQ(a, 42);
    EXPECT_EQ(b, -7);
    EXPECT_TRUE(record.IsEmpty());
}

TEST_F(RecordParserTest, WithoutQuotingFieldsRunToTheSeparator)
{
    // A zero quote character turns quoting off, so bare text is the field itself instead of
    // reading as empty.
    parser.m_Quote = 0;
    parser.m_Separator = ' ';
    CString record("LINE 0,0  10,10");
    CString f1, f2, f3, f4;
    EXPECT_EQ(parser.ReadField(record, f1), 1);
    EXPECT_EQ(parser.ReadField(record, f2), 1);
    EXPECT_EQ(parser.ReadField(record, f3), 1);
    // Here the end of the string may end the last field; with quoting on, a text field without a
    // separator is refused.
    EXPECT_EQ(parser.ReadField(record, f4), 1);
    EXPECT_EQ(f1, "LINE");
    EXPECT_EQ(f2, "0,0");
    EXPECT_TRUE(f3.IsEmpty()) << "two separators in a row give an empty field";
    EXPECT_EQ(f4, "10,10");
    EXPECT_TRUE(record.IsEmpty());
    EXPECT_EQ(parser.ReadField(record, f4), 0);
}

TEST_F(RecordParserTest, WritingQuotesFieldsAndEndsTheRecord)
{
    CString record;
    // The inner double quote is written as an apostrophe, since it would otherwise close the field
    // early on reading. The text therefore comes back as 12' wing, not as it was passed in.
    parser.AppendQuotedField(record, "12\" wing");
    parser.AppendQuotedField(record, "b");
    EXPECT_EQ(record, "\"12' wing\",\"b\",");
    parser.TerminateRecord(record);
    EXPECT_EQ(record, "\"12' wing\",\"b\"\n");
    CString bare("x");
    // Without a trailing separator to replace, the line feed is simply appended.
    parser.TerminateRecord(bare);
    EXPECT_EQ(bare, "x\n");

    CString text;
    EXPECT_EQ(parser.ReadField(record, text), 1);
    EXPECT_EQ(text, "12' wing");
    EXPECT_EQ(parser.ReadField(record, text), 1);
    EXPECT_EQ(text, "b");
    EXPECT_TRUE(record.IsEmpty());
}
