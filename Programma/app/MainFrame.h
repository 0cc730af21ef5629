#pragma once

#include "app/ControlStatusBar.h"
#include "ui/FormatBarHost.h"
#include "ui/StatusPaneHost.h"
#include "app/MdiTabBar.h"
#include "app/StartWindow.h"
#include "platform/HandOverChannel.h"
#include "ui/ComboBoxLayer.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/DescriptorWatcher.h"
#include "platform/widgets/MDIFrameWnd.h"
#include "platform/widgets/ToolBar.h"

#include <map>
#include <memory>
#include <vector>

// The program's main window: the toolbars of both document kinds (only the
// main bar is shown while no document is open), the status bar, the tabs of
// the open documents and the start window under them. It remembers which
// bars are shown and where they dock, takes files handed over by other
// programs, and carries the commands that need no document.
class CMainFrame : public CMDIFrameWnd, public IStatusPaneHost, public IFormatBarHost {
public:
    static constexpr UINT kResource = 128;
    static constexpr UINT kMainBar = 128;
    static constexpr UINT kHandOverTimer = 38;
    static constexpr int kStatusBarHeight = 28;
    // The section of the profile that keeps the bars' places.
    static constexpr const char* kBarStateSection = "VelmoraToolBarV1";

    CMainFrame();
    ~CMainFrame() override;

    bool CreateBar(UINT id, const CString& title);
    void CreateAllBars();
    CString GetBarTitle(UINT id) const;
    // Modes: 1 show and remember shown; 0 hide and remember hidden; 2 only
    // remember hidden; -1 toggle; -2 as remembered; -3 hide without
    // remembering; any other shows without remembering.
    void SetBarVisibility(UINT id, int mode, bool recalc);
    void HideAllBars();
    void ShowRememberedBars();
    CToolBar* ShowBarIfHidden(UINT id);
    CToolBar* GetBar(UINT id) const;
    void RemoveExtraStatusPanes() override;
    void SetFirstPaneWidth(int width) override;
    void SetFirstPaneText(const CString& text) override;
    CWnd& GetStatusBarWindow() override { return m_statusBar; }
    bool InsertStatusPaneControl(UINT id, int index, int width, CWnd& control) override;
    void RemoveStatusPaneControl(const CWnd& control) override;
    bool IsFirstLayout() const { return m_firstLayout; }
    UINT GetLastShownBar() const { return m_lastShownBar; }

    CControlStatusBar& GetStatusBar() { return m_statusBar; }
    CMdiTabBar& GetTabBar() { return m_tabBar; }
    CStartWindow& GetStartWindow() { return m_startWindow; }
    CComboBoxLayer& GetCadLayerCombo() { return m_cadLayer; }
    CComboBoxSuper& GetCadColorCombo() { return m_cadColor; }
    CComboBoxSuper& GetHatchColorCombo() { return m_hatchColor; }
    CComboBox& GetHatchTransparencyCombo() { return m_hatchTransparency; }
    CComboBoxLayerCam& GetCamLayerCombo() { return m_camLayer; }
    // IFormatBarHost: the CAD Format bar's boxes.
    CComboBoxSuper& GetLineColorBox() override { return m_cadColor; }
    CComboBoxLayer& GetLayerBox() override { return m_cadLayer; }
    CComboBoxSuper& GetHatchColorBox() override { return m_hatchColor; }
    CComboBox& GetTransparencyBox() override { return m_hatchTransparency; }
    void ShowOnlyBars(std::initializer_list<unsigned> ids) override;
    void ToggleBar(unsigned id) override { SetBarVisibility(id, -1, true); }
    void RevealBar(unsigned id) override { ShowBarIfHidden(id); }
    bool IsBarShown(unsigned id) const override;
    std::weak_ptr<void> FormatBarPresence() const override { return Presence(); }
    CComboBoxSuper& GetCamColorCombo() { return m_camColor; }

    // Starts taking files handed over under the name.
    bool ListenForHandOver(const std::string& name);
    // Opens a drawing file (by its extension) when it is a regular file.
    void OpenDrawingFile(const CString& path);
    // A path another program handed over: opened when it is a drawing file,
    // and the window comes to the front for a second either way.
    void ReceiveHandOver(const CString& path);

    void OnUpdateFrameTitle(bool addToTitle) override;
    void OnIdleUpdateCmdUI() override;
    // Saves the bars' places, then destroys the window.
    bool DestroyWindow() override;
    // The toolbars' menu marks the bars remembered as shown (a bar of a
    // document kind shows with its documents) and switches that.
    bool IsToolBarChecked(const CToolBar& bar) const override;
    void OnToolBarChosen(CToolBar& bar) override;

protected:
    int OnCreate() override;
    void OnClose() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnMove(int x, int y) override;
    void OnTimer(UINT id) override;

private:
    void BindCommands();
    void PlaceCombos(UINT barId, bool narrowScreen);
    void OnUnits();
    void OnPreviewQuality(UINT id);
    void RecordWindowRect();

    std::vector<UINT> m_barIds;
    std::vector<CString> m_barTitles;
    std::map<UINT, std::unique_ptr<CToolBar>> m_bars;
    std::vector<UINT> m_rememberedBars;
    UINT m_lastShownBar = 0;
    bool m_firstLayout = false;
    CControlStatusBar m_statusBar;
    CMdiTabBar m_tabBar;
    CStartWindow m_startWindow;
    CComboBoxLayer m_cadLayer;
    CComboBoxSuper m_cadColor;
    CComboBoxSuper m_hatchColor;
    CComboBox m_hatchTransparency;
    CComboBoxLayerCam m_camLayer;
    CComboBoxSuper m_camColor;
    CHandOverListener m_handOver;
    CDescriptorWatcher m_handOverWatcher;
};

// Files another program may hand over: drawings of the two document kinds
// and DXF, by extension (letter case ignored).
bool IsDrawingFileName(const CString& path);
// The default bar layout file for a screen height: "L1024" from 1024 pixels
// on, "L600" below 768, else "L768".
const char* DefaultLayoutName(int screenHeight);
