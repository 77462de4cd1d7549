#pragma once

// The workshop program's main window: one page per module below a row of module buttons,
// switching through the module frame interface with the current module free to refuse, the
// hand-overs between modules, the help and what's-this buttons, the title and the geometry.

#include "workshop/shell/ModuleHost.h"
#include "workshop/shell/WorkshopHooks.h"

#include <QtCore/QByteArray>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QMainWindow>

#include <memory>
#include <vector>

class QAction;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QWindow;

namespace Workshop {

class FileModuleFrame;
class FlashButton;
class ModuleFrame;

class TracelonHost : public QMainWindow, public ModuleHost {
    Q_OBJECT
public:
    struct ModuleEntry {
        ModuleFrame* frame;
        QPushButton* button;
        QString name;
        ModuleRole role;
    };

    TracelonHost(const QString& themeName, WorkshopHooks hooks, QWidget* parent = nullptr);
    ~TracelonHost() override;

    void showModule(int index);
    const std::vector<ModuleEntry>& modules() const { return m_modules; }
    int currentIndex() const;
    int indexOf(ModuleRole role) const;
    QToolButton* settingsButton() const { return m_settingsButton; }
    QToolButton* helpButton() const { return m_helpButton; }
    FlashButton* explorerFlash() const { return m_explorerFlash.get(); }
    FlashButton* helpFlash() const { return m_helpFlash.get(); }
    // A later start asked for this window: restore, raise and activate it.
    void bringForward();
    // The same for a start that carries a file (an absolute path; empty for none), which the
    // window then opens in its module.
    void handOver(const QString& file);
    // A file given to this start or to a later one (see handOver).
    void openHandedFile(const QString& file);

    // The caption of a module button: blanks become line breaks, all upper case.
    static QString buttonCaption(const QString& title);
    // The suffix a module opens itself; empty for modules that open no files.
    static QStringView ownSuffix(ModuleRole role);

    // ModuleHost: what the modules' entries ask of the window.
    ModuleFrame* frameOf(ModuleRole role) const override;
    void openIn(ModuleRole role, const ExplorerPath& path, const QByteArray& bytes) override;
    void openProjectList(const Tqn::LibraryId& slab) override { onOpenProjectList(slab); }
    void openSlabInventory(const ExplorerPath& path) override { onOpenSlabInventory(path); }
    void showSettings() override { onShowSettings(); }
    QObject* context() override { return this; }

public slots:
    void activateModule(int index);
    void onModuleButtonClicked();
    void onOpenInDraw(const Workshop::ExplorerPath& path, const QByteArray& bytes);
    void onOpenInNest(const Workshop::ExplorerPath& path, const QByteArray& bytes);
    void onOpenInQuote(const Workshop::ExplorerPath& path, const QByteArray& bytes);
    void onOpenProjectList(const Tqn::LibraryId& slab);
    void onOpenSlabInventory(const Workshop::ExplorerPath& path);
    void onFileSaved();
    void onShowSettings();
    void on_actionManual_triggered(bool checked);
    void on_actionWhatsThis_triggered();
    void on_actionCheckForUpdates_triggered();
    void on_logoButton_clicked();
    void onUpdateWindowTitle(const QString& text);
    void onHelpClosed();

signals:
    void broughtForward();
    // The window is on the screen for the first time; the start pages follow from the event loop.
    void firstExposed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void buildWidgets(const QString& themeName);
    void addModule(const ModuleFactory& factory);
    QToolButton* makeToolButton(const QString& maskImage, const QString& toolTip, const QString& whatsThis);
    void switchTo(int index);
    void unpackInitialData();
    void showWelcome();
    // The help page of a module shown for the first time.
    void showModuleWelcome(const ModuleEntry& entry);
    void cameOnScreen();
    // Once the window is on the screen: the welcome (first start only), then the help page of
    // the module shown at start.
    void showStartPages();
    bool deactivateCurrent();

    WorkshopHooks m_hooks;
    std::vector<ModuleEntry> m_modules;
    QWidget* m_central = nullptr;
    QGridLayout* m_gridLayout = nullptr;
    QHBoxLayout* m_modulesLayout = nullptr;
    QHBoxLayout* m_logosLayout = nullptr;
    QPushButton* m_logoButton = nullptr;
    QFrame* m_line = nullptr;
    QStackedWidget* m_stackedWidget = nullptr;
    QAction* m_actionManual = nullptr;
    QAction* m_actionWhatsThis = nullptr;
    QAction* m_actionCheckForUpdates = nullptr;
    QToolButton* m_settingsButton = nullptr;
    QToolButton* m_helpButton = nullptr;
    QWidget* m_hintLabel = nullptr;
    std::unique_ptr<FlashButton> m_explorerFlash;
    std::unique_ptr<FlashButton> m_helpFlash;
    bool m_measureHostAlive = false;
    bool m_built = false;
    bool m_onScreen = false;
    QPointer<QWindow> m_watchedHandle;
};

} // namespace Workshop
