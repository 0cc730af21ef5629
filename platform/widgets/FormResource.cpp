#include "platform/widgets/FormResource.h"

#include "platform/widgets/DialogWidget.h"
#include "platform/widgets/QtText.h"
#include "platform/widgets/Wnd.h"

#include <QBuffer>
#include <QDialog>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QUiLoader>
#include <QVariant>

#include <map>
#include <memory>
#include <utility>

namespace {

const char* const kFolders[] = {"dialogs", "menus", "toolbars"};

// Marks the widgets a form declares, apart from those Qt's widgets make inside themselves.
const char* const kFormWidget = "formWidget";

QString ResourcePath(FormKind kind, UINT id)
{
    return QStringLiteral(":/%1/%2.ui").arg(QLatin1String(kFolders[static_cast<int>(kind)])).arg(id);
}

// Dialog forms get the window layer's own dialog class, which hands Escape
// and closing to the CDialog that runs the form.
class CFormLoader : public QUiLoader {
public:
    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override
    {
        if (className == QLatin1String("QDialog") && m_top) {
            m_top = false;
            auto* dialog = new CDialogWidget(parent);
            dialog->setObjectName(name);
            return dialog;
        }
        m_top = false;
        QWidget* widget = QUiLoader::createWidget(className, parent, name);
        if (widget)
            widget->setProperty(kFormWidget, true);
        return widget;
    }

    bool m_top = true;
};

// One loader for the run, made without Qt's library paths: a loader loads
// every designer plugin it finds (Qt Quick among them, a tenth of a second),
// and the program's forms hold standard widgets only.
CFormLoader& MakeLoader()
{
    const QStringList paths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    static CFormLoader loader;
    QCoreApplication::setLibraryPaths(paths);
    return loader;
}

int Scale(int value, int numerator, int denominator)
{
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

CRect MapWithBase(const CRect& dialogUnits, CSize base)
{
    return CRect{Scale(dialogUnits.left, base.cx, 4), Scale(dialogUnits.top, base.cy, 8),
                 Scale(dialogUnits.right, base.cx, 4), Scale(dialogUnits.bottom, base.cy, 8)};
}

void ConvertDialogUnits(QWidget& form)
{
    // Measured once: measuring the font for every control cost a tenth of opening a dialog.
    const CSize base = DialogBaseUnits(form.font());
    for (QWidget* child : form.findChildren<QWidget*>()) {
        if (!child->property(kFormWidget).toBool())
            continue;
        const QRect g = child->geometry();
        const CRect px = MapWithBase(CRect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()}, base);
        child->setGeometry(px.left, px.top, px.Width(), px.Height());
    }
    const CRect size = MapWithBase(CRect{0, 0, form.width(), form.height()}, base);
    form.setFixedSize(size.Width(), size.Height());
}

// The form's text, read once: resources are stored compressed, and a dialog
// opened again would unpack its form again.
const QByteArray* FormText(FormKind kind, UINT id)
{
    static std::map<std::pair<int, UINT>, QByteArray> texts;
    const std::pair<int, UINT> key{static_cast<int>(kind), id};
    auto found = texts.find(key);
    if (found == texts.end()) {
        QFile file(ResourcePath(kind, id));
        if (!file.open(QIODevice::ReadOnly))
            return nullptr;
        found = texts.emplace(key, file.readAll()).first;
    }
    return &found->second;
}

}  // namespace

bool HasFormResource(FormKind kind, UINT id) { return QFile::exists(ResourcePath(kind, id)); }

QWidget* LoadFormResource(FormKind kind, UINT id, QWidget* parent)
{
    const QByteArray* text = FormText(kind, id);
    if (!text)
        return nullptr;
    QBuffer buffer;
    buffer.setData(*text);
    buffer.open(QIODevice::ReadOnly);
    static CFormLoader& loader = MakeLoader();
    loader.m_top = true;
    QWidget* form = loader.load(&buffer, parent);
    if (form && form->property("dialogUnits").toBool())
        ConvertDialogUnits(*form);
    return form;
}

CString FormTitle(FormKind kind, UINT id)
{
    const std::unique_ptr<QWidget> form(LoadFormResource(kind, id, nullptr));
    return form ? ToCString(form->windowTitle()) : CString();
}

CSize DialogBaseUnits(const QFont& font)
{
    // Forms share one font: measuring it cost a tenth of loading a form.
    static QFont measured;
    static CSize known;
    if (known.cx > 0 && font == measured)
        return known;
    const QFontMetrics metrics(font);
    const int alphabet = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    known = CSize{(alphabet / 26 + 1) / 2, metrics.height()};
    measured = font;
    return known;
}

CRect MapDialogRect(const CRect& dialogUnits, const QFont& font)
{
    return MapWithBase(dialogUnits, DialogBaseUnits(font));
}
