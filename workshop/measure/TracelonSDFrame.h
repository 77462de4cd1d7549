#pragma once

// The Measure module's page: it starts the device manager, the field application or the door
// application through the supervisor's holder, installs the chosen measuring configuration for
// the field application before starting it, stops the running program and imports project
// folders from the computer.

#include "workshop/core/frame/ModuleFrame.h"
#include "workshop/measure/AddProjectDlg.h"
#include "workshop/measure/MeasureNames.h"

#include <QtCore/QMap>
#include <QtCore/QString>

#include <functional>

class QAction;
class QEvent;
class QLabel;

namespace Workshop {
class ModuleActionBarWidget;
} // namespace Workshop

namespace TracelonModule {

class ImportDlg;
class Module;

class TracelonSDFrame : public Workshop::ModuleFrame {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void(QWidget* parent, const QString& title, const QString& text)> showError;
        // Yes or no.
        std::function<bool(QWidget* parent, const QString& title, const QString& text)> askYesNo;
        // Runs the local import; default: AddProjectDlg's run.
        std::function<void(AddProjectDlg& dialog)> runImport;
        // The local import's folder chooser and messages; default: its own.
        AddProjectDlg::Hooks localImport;
        // Runs the device import; default: the dialog, modally.
        std::function<void(ImportDlg& dialog)> runDeviceImport;
        QString configurationSource; // empty: "Settings" beside the program
        QString fieldDataFolder; // empty: the field application's data folder
    };

    TracelonSDFrame(QWidget* parent, Module* module);
    TracelonSDFrame(QWidget* parent, Module* module, Hooks hooks);
    ~TracelonSDFrame() override;

    QIcon icon() const override;
    void activate() override;
    void saveSettings() override;
    Workshop::SettingsPageList settingsPages(QWidget* parent) override;

    // Starts the device program of a kind (0 manager, 1 field application, 2 door).
    bool startApplication(int kind);
    // Installs the configuration's files for the field application; the kept files of the last
    // install are in lastKept().
    bool installConfiguration(int oldIndex, int newIndex);
    const QStringList& lastKept() const { return m_kept; }

    // The configurations by display name, for the settings page.
    static QMap<QString, int> configurationNames();

    QAction* actionLocalImport() const { return m_actionLocalImport; }
    QAction* actionTracelonImport() const { return m_actionTracelonImport; }
    QAction* actionStartManager() const { return m_actionStartManager; }
    QAction* actionStartTracelon() const { return m_actionStartTracelon; }
    QAction* actionStopAll() const { return m_actionStopAll; }
    QAction* actionStartTracelonDoor() const { return m_actionStartTracelonDoor; }
    QLabel* logoLabel() const { return m_logoLabel; }
    QLabel* updateLabel() const { return m_updateLabel; }
    Workshop::ModuleActionBarWidget* actionBar() const { return m_actionBar; }

public slots:
    void on_actionLocalImport_triggered();
    void on_actionTracelonImport_triggered();
    void on_actionStartManager_triggered();
    void on_actionStartTracelon_triggered();
    void on_actionStartTracelonDoor_triggered();
    void on_actionStopAll_triggered();
    void appClosed(int kind);

protected:
    void changeEvent(QEvent* e) override;

private:
    void buildActionBar();
    void retranslate();
    void updateStatus();
    void updateLogo();

    Module* m_module;
    Hooks m_hooks;
    Workshop::ModuleActionBarWidget* m_actionBar = nullptr;
    QLabel* m_logoLabel = nullptr;
    QLabel* m_updateLabel = nullptr;
    QAction* m_actionLocalImport = nullptr;
    QAction* m_actionTracelonImport = nullptr;
    QAction* m_actionStartManager = nullptr;
    QAction* m_actionStartTracelon = nullptr;
    QAction* m_actionStopAll = nullptr;
    QAction* m_actionStartTracelonDoor = nullptr;
    QStringList m_kept;
    // The program this page started and that still runs (kKindNone: none).
    int m_started = kKindNone;
};

} // namespace TracelonModule
