// Loading a CAD drawing as a document opens it: reference loops reported
// once per file, and the file's symbols offered to the program's library.

#include "drawing/document/CadDrawing.h"

#include "drawing/entities/DrawingTestBuilder.h"
#include "support/ResourceTestBytes.h"

#include "drawing/entities/DrawingGlobals.h"
#include "drawing/entities/Symbol.h"
#include "drawing/entities/SymbolLibrary.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "core/Globals.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

constexpr const char* kLoopMessage = "Warning, circular reference in file\n ";

class CadDrawingLoadTest : public ResourceFileTest
{
protected:
    ~CadDrawingLoadTest() override
    {
        g_SymbolsFolder = m_oldSymbols;
        g_SymbolLibrary.RemoveAll();
    }

    // A drawing of one line and, when named, a reference to a drawing of
    // the same folder.
    void SaveDrawing(const std::string& name, const char* referenced, CSymbol* symbol = nullptr)
    {
        CCadDrawing drawing;
        drawing.SetCurves("", nullptr);
        CTLXCurves& curves = *drawing.GetCurves();
        curves.AddNew()->SetLine(every_kind::P(0, 0), every_kind::P(50, 20), CTLXCurve::kLine);
        if (referenced) {
            CTLXCurve& reference = *curves.AddNew();
            reference.SetGeometry(every_kind::Outline(), false, CTLXCurve::kXRef);
            auto data = std::make_unique<CCurveXRefData>();
            data->m_path = referenced;
            data->m_pathKind = CCurveXRefData::kRelativeToBase;
            reference.SetKindData(std::move(data));
        }
        if (symbol)
            drawing.GetSymbols().Add(*symbol);
        ASSERT_EQ(drawing.SaveToFile(PathOf(name).c_str(), false), 1);
    }

    int LoopMessages() const
    {
        int count = 0;
        for (const auto& message : reporter.messages)
            count += message.text.Find(kLoopMessage) == 0 && message.kind == MessageKind::Info;
        return count;
    }

private:
    CString m_oldSymbols = g_SymbolsFolder;
};

// A drawing that refers to itself, directly or through another: one message
// naming the file, the rest of the drawing loaded; the message comes again
// only after the guard was reset.
TEST_F(CadDrawingLoadTest, ReferenceLoopsAreReportedOncePerFileUntilTheGuardIsReset)
{
    SaveDrawing("self.kv1", "self.kv1");
    SaveDrawing("a.kv1", "b.kv1");
    SaveDrawing("b.kv1", "a.kv1");
    CCadDrawing drawing;
    for (const char* name : {"self.kv1", "a.kv1"}) {
        SCOPED_TRACE(name);
        reporter.messages.clear();
        ASSERT_EQ(drawing.LoadFromFile(PathOf(name).c_str()), 1);
        EXPECT_EQ(drawing.GetCurves()->GetCount(), 2);
        ASSERT_EQ(LoopMessages(), 1);
        EXPECT_NE(reporter.messages[0].text.Find(name), -1);

        ASSERT_EQ(drawing.LoadFromFile(PathOf(name).c_str(), false), 1);
        EXPECT_EQ(LoopMessages(), 1) << "already reported";
        ASSERT_EQ(drawing.LoadFromFile(PathOf(name).c_str()), 1);
        EXPECT_EQ(LoopMessages(), 2) << "reported again after the reset";
    }
    // A chain without a loop says nothing.
    SaveDrawing("top.kv1", "leaf.kv1");
    SaveDrawing("leaf.kv1", nullptr);
    reporter.messages.clear();
    ASSERT_EQ(drawing.LoadFromFile(PathOf("top.kv1").c_str()), 1);
    EXPECT_TRUE(reporter.messages.empty());
}

// The file's symbols that the library lacks are offered; Yes writes them into
// the symbols folder and the library reads it again, No writes nothing.
TEST_F(CadDrawingLoadTest, SymbolsTheLibraryLacksAreOfferedOnLoad)
{
    CSymbol bracket;
    bracket.m_name = "Bracket";
    bracket.GetCurves().AddNew()->SetLine(every_kind::P(0, 0), every_kind::P(5, 5), CTLXCurve::kLine);
    SaveDrawing("with-symbol.kv1", nullptr, &bracket);
    g_SymbolsFolder = FolderPath() + "Symbols/";
    fs::create_directories(g_SymbolsFolder.str());

    CCadDrawing drawing;
    reporter.answers = {Answer::No};
    ASSERT_EQ(drawing.LoadFromFile(PathOf("with-symbol.kv1").c_str()), 1);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].kind, MessageKind::Question);
    EXPECT_FALSE(fs::exists(g_SymbolsFolder.str() + "Bracket.kvs"));
    EXPECT_EQ(g_SymbolLibrary.FindByName("Bracket"), nullptr);

    reporter.answers = {Answer::Yes};
    ASSERT_EQ(drawing.LoadFromFile(PathOf("with-symbol.kv1").c_str()), 1);
    EXPECT_TRUE(fs::exists(g_SymbolsFolder.str() + "Bracket.kvs"));
    ASSERT_NE(g_SymbolLibrary.FindByName("Bracket"), nullptr);

    // Held alike: nothing more is asked.
    reporter.messages.clear();
    ASSERT_EQ(drawing.LoadFromFile(PathOf("with-symbol.kv1").c_str()), 1);
    EXPECT_TRUE(reporter.messages.empty());
}

} // namespace
