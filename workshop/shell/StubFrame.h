#pragma once

// The page that stands in for a module not built yet: the module's title, its icon and a line
// that says the module is to come. File modules refuse every file.

#include "workshop/core/frame/ModuleFrame.h"

#include <functional>

namespace Workshop {

// A round icon in the module's colour with its initial; also the fallback of real modules.
QIcon moduleInitialIcon(const QString& title, const QColor& colour);
// The module's drawn picture by its settings name ("Nest"), or its initial when none is built in.
QIcon moduleIcon(const QString& moduleName, const QString& title, const QColor& colour);

class StubFrame : public ModuleFrame {
    Q_OBJECT
public:
    StubFrame(const QString& moduleName, const QString& title, const QString& description, const QColor& colour,
        QWidget* parent);
    QIcon icon() const override { return m_icon; }

    // A module whose page is still to come may already have its settings: the settings dialog
    // shows the pages this makes (with the dialog as parent).
    using SettingsPagesMaker = std::function<SettingsPageList(QWidget* parent)>;
    void setSettingsPages(SettingsPagesMaker make) { m_settingsPages = std::move(make); }
    SettingsPageList settingsPages(QWidget* parent) override
    {
        return m_settingsPages ? m_settingsPages(parent) : SettingsPageList();
    }

private:
    QIcon m_icon;
    SettingsPagesMaker m_settingsPages;
};

class StubFileFrame : public FileModuleFrame {
    Q_OBJECT
public:
    StubFileFrame(const QString& settingsGroup, const QString& title, const QString& description, const QColor& colour,
        QWidget* parent);
    QIcon icon() const override { return m_icon; }
    bool importFile(const ExplorerPath& path, const QByteArray& bytes) override;
    bool openFile(const ExplorerPath& path, const QByteArray& bytes) override;

private:
    QIcon m_icon;
};

} // namespace Workshop
