// A first meeting with the property grid and the rich text on a real
// display: values typed into the grid, a word of the text made bold with a
// button, then OK. With VELMORA_SHOT_DIR set the window is saved there as
// "properties-and-rich-text.png" after the accept.

#include "ui/PropertyEditItem.h"
#include "ui/PropertyGrid.h"
#include "ui/Ter.h"
#include "platform/RtfConverter.h"
#include "platform/widgets/Button.h"

#include "platform/widgets/WidgetTestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

class PushButton : public CButton {
public:
    std::function<void()> onClick;

protected:
    void OnClicked() override { onClick(); }
};

// The test's window: the grid on the left, the rich text on the right, a
// bold button and OK below; OK takes the values and the text's block.
class PropertiesAndTextWindow : public CWnd, public CPropertyTreeOwner {
public:
    PropertiesAndTextWindow()
    {
        CreateChild(nullptr, 0, CRect{0, 0, 640, 400});
        GetWidget()->setWindowTitle("Object properties");
        grid.Create(this, 1046, CRect{0, 0, 300, 360}, 0x18);
        grid.SetNotifyWindow(true, this);
        text.Create(this, 1047, CRect{304, 0, 640, 360});
        bold.Create(this, 1048, CRect{304, 366, 364, 394}, "B");
        bold.onClick = [this] { text.Command(kRtcBold); };
        ok.Create(this, IDOK, CRect{560, 366, 636, 394}, "OK");
        ok.onClick = [this] {
            acceptedName = name->GetWindowText();
            length->GetDoubleValue(acceptedLength);
            text.TakeContents(acceptedText);
            accepted = true;
        };
        CPropertyItem* general = grid.AddCategory("General");
        name = grid.AddItem(std::make_unique<CPropertyEditItem>(), general, "name", "Name", "The name");
        CPropertyItem* geometry = grid.AddCategory("Geometry");
        length = grid.AddItem(std::make_unique<CPropertyEditItem>(), geometry, "len", "Length", "Length in mm");
        grid.ExpandAll();
        name->CreateEditor(0);
        length->CreateEditor(CPropertyEditItem::kRealNumber);
        length->SetDoubleText(120, 2);
        ShowWindow(SW_SHOW);
    }

    intptr_t OnPropertyTreeNotify(const PropertyTreeNotify&) override { return 0; }

    QWidget& List() const { return *grid.GetListWindow()->GetWidget(); }
    QPoint ValuePoint(const CPropertyItem& item) const
    {
        return QPoint(250, item.GetPosition().y - grid.GetScrollOrigin() + item.GetHeight() / 2);
    }
    QTextEdit& Editor() const { return *qobject_cast<QTextEdit*>(text.GetWidget()); }

    CPropertyGrid grid;
    CTer text;
    PushButton bold;
    PushButton ok;
    CPropertyEditItem* name = nullptr;
    CPropertyEditItem* length = nullptr;
    bool accepted = false;
    CString acceptedName;
    double acceptedLength = 0;
    std::vector<uint8_t> acceptedText;
};

// Pixels darker than mid grey in the box: the ink of the text there.
int Ink(const QImage& image, const QRect& box)
{
    int ink = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return ink;
}

// Where the selected words are drawn in the viewport.
QRect WordBox(const QTextEdit& editor)
{
    QTextCursor from = editor.textCursor();
    QTextCursor to = from;
    from.setPosition(from.selectionStart());
    to.setPosition(to.selectionEnd());
    return editor.cursorRect(from).united(editor.cursorRect(to));
}

void TypeInto(PropertiesAndTextWindow& window, CPropertyEditItem& item, const char* typed)
{
    QTest::mouseClick(&window.List(), Qt::LeftButton, {}, window.ValuePoint(item));
    auto* box = qobject_cast<QLineEdit*>(item.GetWidget());
    ASSERT_TRUE(box && box->isVisible());
    box->selectAll();
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Return);
}

class PropertiesAndRichTextScreenTest : public WidgetTest {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs an X display";
    }
};

TEST_F(PropertiesAndRichTextScreenTest, ValuesTypedAndAWordMadeBoldAreWhatOkTakes)
{
    PropertiesAndTextWindow window;
    Settle();
    TypeInto(window, *window.name, "Rib 7");
    TypeInto(window, *window.length, "-42.5");

    QTest::mouseClick(&window.Editor(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::keyClicks(&window.Editor(), "Laminate the spar cap");
    Settle();
    const QImage before = window.Editor().viewport()->grab().toImage();
    QTest::keyClick(&window.Editor(), Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&window.Editor(), Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    const QRect wordBox = WordBox(window.Editor());
    QTest::mouseClick(window.bold.GetWidget(), Qt::LeftButton);
    QTest::keyClick(&window.Editor(), Qt::Key_End);
    Settle();
    const QImage after = window.Editor().viewport()->grab().toImage();
    QTest::mouseClick(window.ok.GetWidget(), Qt::LeftButton);
    Settle();

    ASSERT_TRUE(window.accepted);
    EXPECT_EQ(window.acceptedName, CString("Rib 7"));
    EXPECT_EQ(window.acceptedLength, -42.5);
    RtfDocument document;
    ASSERT_EQ(ReadRtf(std::string(window.acceptedText.begin(), window.acceptedText.end()), document), RtfFault::None);
    ASSERT_EQ(document.paragraphs.size(), 1u);
    ASSERT_EQ(document.paragraphs[0].runs.size(), 2u);
    EXPECT_EQ(document.paragraphs[0].runs[0].text, "Laminate the ");
    EXPECT_FALSE(document.paragraphs[0].runs[0].format.bold);
    EXPECT_EQ(document.paragraphs[0].runs[1].text, "spar cap");
    EXPECT_TRUE(document.paragraphs[0].runs[1].format.bold);

    // The bold word carries more ink than it did plain.
    EXPECT_GT(Ink(after, wordBox), Ink(before, wordBox));
    const QImage shot = window.GetWidget()->grab().toImage();
    // The grid's category rows in their blue, the rich text white beyond its words.
    const QPoint category = window.grid.GetListWindow()->GetWidget()->mapTo(window.GetWidget(), QPoint(200, 8));
    EXPECT_EQ(shot.pixelColor(category), QColor(0x00, 0x5A, 0x84));
    EXPECT_EQ(shot.pixelColor(window.Editor().viewport()->mapTo(window.GetWidget(), QPoint(300, 200))), QColor(Qt::white));
    if (const char* folder = std::getenv("VELMORA_SHOT_DIR")) {
        EXPECT_TRUE(shot.save(QString::fromUtf8(folder) + "/properties-and-rich-text.png"));
    }
}

}  // namespace
