#pragma once

// The page that stands in for a module not built yet: the module's title, its icon and a line
// that says the module is to come. File modules refuse every file.

#include "workshop/core/frame/ModuleFrame.h"

namespace Host {

// A round icon in the module's colour with its initial; also the fallback of real modules.
QIcon moduleInitialIcon(const QString& title, const QColor& colour);

class StubFrame : public ModuleFrame {
    Q_OBJECT
public:
    StubFrame(const QString& title, const QString& description, const QColor& colour, QWidget* parent);
    QIcon icon() const override { return m_icon; }

private:
    QIcon m_icon;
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

} // namespace Host
