#include "platform/gl/GLWnd.h"

#include "platform/gl/GLDevice.h"
#include "platform/gl/GLDeviceState.h"
#include "platform/gl/GLSupport.h"
#include "platform/gui/PaintDeviceDC.h"
#include "platform/widgets/HandlerGuard.h"

#include <QOpenGLContext>
#include <QOpenGLWidget>

// The Qt widget of a CGLWnd: runs the renderer with its context current,
// guarded as every handler is, and releases it before the context goes (the
// widget is destroyed, or moved into another top-level window and given a new
// context).
class CGLHostWidget : public QOpenGLWidget {
public:
    CGLHostWidget(QWidget* parent, IGLRenderer& renderer) : QOpenGLWidget(parent), m_renderer(&renderer)
    {
        setFormat(DeviceSurfaceFormat());
        setMouseTracking(true);
    }

    ~CGLHostWidget() override
    {
        ReleaseRenderer();
        // Qt's part of the widget ends the context after this part is gone.
        disconnect(m_contextEnding);
    }

    // Releases the renderer and forgets it.
    void DropRenderer()
    {
        ReleaseRenderer();
        m_renderer = nullptr;
    }

protected:
    void initializeGL() override
    {
        if (!m_renderer)
            return;
        CString error;
        if (!m_device.Start(error)) {
            qWarning("%s", error.c_str());
            return;
        }
        disconnect(m_contextEnding);
        m_contextEnding = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &CGLHostWidget::ReleaseRenderer);
        Run("Initialize", [this] { m_renderer->Initialize(m_device); });
    }

    void resizeGL(int width, int height) override
    {
        if (m_device.IsStarted())
            Run("Resize", [&] { m_renderer->Resize(m_device, width, height); });
    }

    void paintGL() override
    {
        if (!m_device.IsStarted())
            return;
        m_device.BeginFrame();
        Run("Paint", [this] { m_renderer->Paint(m_device); });
        // The overlay's painter leaves the device's state its own way.
        Run("PaintOver", [this] {
            CPaintDeviceDC dc(*this);
            m_renderer->PaintOver(dc);
        });
    }

private:
    void ReleaseRenderer()
    {
        if (!m_renderer || !m_device.IsStarted())
            return;
        makeCurrent();
        Run("Release", [this] { m_renderer->Release(m_device); });
        m_device.Stop();
        doneCurrent();
    }

    void Run(const char* method, const std::function<void()>& call)
    {
        RunHandler(HandlerPlace(typeid(*m_renderer), method).c_str(), call, false);
    }

    IGLRenderer* m_renderer;
    CGLDevice m_device;
    QMetaObject::Connection m_contextEnding;
};

CGLWnd::CGLWnd() = default;

CGLWnd::~CGLWnd()
{
    ReleaseRenderer();
}

bool CGLWnd::Create(CWnd* parent, UINT id, const CRect& rect, IGLRenderer& renderer, bool visible)
{
    CString found;
    if (!CheckOpenGL(found))
        return false;
    auto* widget = new CGLHostWidget(parent ? parent->GetWidget() : nullptr, renderer);
    widget->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    Attach(widget, true);
    SetDlgCtrlID(id);
    widget->setVisible(visible);
    return true;
}

void CGLWnd::ReleaseRenderer()
{
    if (auto* host = dynamic_cast<CGLHostWidget*>(GetWidget()))
        host->DropRenderer();
}
