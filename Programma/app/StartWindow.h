#pragma once

#include "app/ProgramLinks.h"
#include "platform/gui/CBitmap.h"
#include "platform/widgets/Wnd.h"

#include <optional>

// Where the start window draws for a client area of W × H pixels.
struct StartWindowLayout {
    int titleHeight;   // W / 12
    int titleWidth;    // W / 30
    CPoint title;      // right end of the title's shadow: (W − 60, 0.66 H)
    CPoint forumPrompt;
    CPoint forumAddress;
    CRect forumRect;   // hot rectangle, inclusive
    CPoint site;       // right end of the site name
    CRect siteRect;    // hot rectangle, inclusive

    static StartWindowLayout For(int width, int height);
};

// Paints the empty document area of the main window: a background picture
// ("Sfondo.jpg" of the program folder, when there is one), the product title
// and the site and forum links, which open in the browser.
class CStartWindow : public CWnd {
public:
    static constexpr COLORREF kBackground = RgbColor(236, 255, 255);
    static constexpr COLORREF kDark = RgbColor(128, 50, 0);
    static constexpr COLORREF kBright = RgbColor(255, 99, 0);
    // The smallest area on which nothing drawn overlaps: the site link ends
    // above the forum lines (0.84 H + 30 <= H - 40) and the title above the
    // site link.
    static constexpr int kMinimumWidth = 640;
    static constexpr int kMinimumHeight = 440;

    // Takes over the painting of the frame's document area.
    bool Subclass(CWnd& documentArea);
    // Which link, if any, a client point is on.
    enum class Link { none, site, forum };
    Link HitLink(CPoint point) const;

protected:
    void OnPaint() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;

private:
    void LoadPicture();

    CProgramLinks m_links;
    bool m_pictureTried = false;
    std::optional<CBitmap> m_picture;
};
