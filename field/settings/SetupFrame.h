#pragma once
// The settings screen: the eight settings pages of the device as the tabs of one touch tab
// widget, with a common row of Back, OK and Cancel (or Close) buttons. The screen stores nothing
// itself; it decides when a page is filled, saved or reverted, asks about unsaved edits before
// another tab shows or the screen is left, and returns the main window to the page it came from.

#include <QtWidgets/QFrame>

#include <array>
#include <functional>

class QEvent;
class QGroupBox;
class QHBoxLayout;
class QLayout;
class QPushButton;
class QVBoxLayout;

namespace Tqn::Ipc {
class ServiceProxies;
}
namespace FieldCore {
class FieldWindow;
}
namespace Kit {
class TabWidget;
}

namespace Field {

class AbstractSettingsWidget;

// The tab indexes, fixed: they are also the order of the tabs.
enum SettingsPageIndex : int {
    kGeneralSettings = 0,
    kMeasureSettings = 1,
    kInfoSettings = 2,
    kLibrarySettings = 3,
    kTransferSettings = 4,
    kDoorSettings = 5,
    kTubeSettings = 6,
    kStairsSettings = 7,
    kNoSettingsPage = 8,
};
inline constexpr int kSettingsPageCount = 8;

// Makes one settings page as a child of its tab page.
using SettingsPageFactory = std::function<AbstractSettingsWidget*(QWidget* parent)>;
using SettingsPageFactories = std::array<SettingsPageFactory, kSettingsPageCount>;

// The device's pages in tab order; a page that is not built yet is a placeholder.
SettingsPageFactories settingsPageFactories();
// A page whose class lies in a library above this one (the Transfer page): the program sets its
// factory before the screen is built, and settingsPageFactories takes it for that tab. An empty
// factory puts the placeholder back.
void setSettingsPageFactory(SettingsPageIndex index, SettingsPageFactory factory);

class SetupFrame : public QFrame {
    Q_OBJECT
public:
    explicit SetupFrame(QWidget* parent = nullptr);
    // The pages from the factories (tests hand in pages of their own).
    SetupFrame(QWidget* parent, const SettingsPageFactories& factories);
    ~SetupFrame() override;

    // Hands the bundle to every page, in tab order; called once before any page shows.
    void setServices(Tqn::Ipc::ServiceProxies* proxies);
    // Opens the screen for the window on a page (the General page for an index out of range) and
    // answers the page shown. The window has already pushed the page to return to and shows the
    // screen's page.
    int open(FieldCore::FieldWindow* owner, int index);

    // The index of the tab shown, kNoSettingsPage when none of the eight is.
    int currentPageIndex() const;
    // The page of an index 0 to 7, the shown one for kNoSettingsPage, null otherwise.
    AbstractSettingsWidget* settingsWidget(int index) const;
    // The tab page of an index 0 to 7, null otherwise.
    QWidget* pageWidget(int index) const;
    // The page last loaded, kNoSettingsPage before any.
    int activePageIndex() const { return m_activePage; }
    bool closeMode() const { return m_closeMode; }
    // The window is being closed while the screen shows: a page with unsaved edits asks as Close
    // does, with Cancel beside Yes and No. Yes saves the page (a save it refuses keeps the
    // program), No drops the edits and shows the page as stored. True when the window may close.
    bool closeWithWindow();

    // The form ("SetupFrameClass").
    QVBoxLayout* verticalLayout_2 = nullptr;
    QGroupBox* tabGroup = nullptr;
    QHBoxLayout* horizontalLayout_5 = nullptr;
    Kit::TabWidget* tabWidget = nullptr;
    std::array<QWidget*, kSettingsPageCount> tabPages {};
    std::array<QLayout*, kSettingsPageCount> tabLayouts {};
    std::array<AbstractSettingsWidget*, kSettingsPageCount> pages {};
    QGroupBox* settingsGroup = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QPushButton* backButton = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* closeButton = nullptr;

public slots:
    void showClose(bool on);
    void showBack(bool on);
    void showPage(int index);
    void tabChangeRequest(QEvent* event);
    void on_tabWidget_currentChanged(int index);
    void on_okButton_clicked();
    void on_closeButton_clicked();
    void on_backButton_clicked();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The question about the edits of a page that is left ("Settings modified", Yes, No and
    // Cancel): Yes saves the page, No drops its edits; Stays for Cancel and for a save the page
    // refused. A page without edits is not asked about.
    enum class PageEdits { None, Saved, Dropped, Stays };
    PageEdits settlePageEdits(AbstractSettingsWidget* page, const QString& question);
    void setupUi(const SettingsPageFactories& factories);
    void retranslateUi();
    // The tab titles in the frame's font, made smaller (down to a limit) until all eight fit
    // the width: the screen is narrower than the button column leaves on a small display.
    void fitTabTitles();
    void setCloseText();
    // Back to the window's page before the screen.
    void leave();

    FieldCore::FieldWindow* m_owner = nullptr;
    int m_activePage = kNoSettingsPage;
    bool m_closeMode = false;
};

} // namespace Field
