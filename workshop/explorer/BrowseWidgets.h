#pragma once

// Line edits with a browse button for an explorer file or project, and the project row of a
// record form.

#include "widgets/forms/FieldsWidget.h"
#include "workshop/core/paths/ExplorerPath.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <memory>

class QLineEdit;
class QPushButton;
class QSettings;

namespace ExplorerModule {

class BrowseFileWidget : public QWidget {
    Q_OBJECT
public:
    explicit BrowseFileWidget(QWidget* parent = nullptr);

    const Workshop::ExplorerPath& path() const { return m_path; }
    // Sets the path and shows it in native form; no signal.
    void setPath(const Workshop::ExplorerPath& path);
    const QString& browseFolder() const { return m_browseFolder; }
    void setBrowseFolder(const QString& folder) { m_browseFolder = folder; }
    const QString& caption() const { return m_caption; }
    // The picker's title; without one it is named after the dialog the widget is in.
    void setCaption(const QString& caption) { m_caption = caption; }
    QString pickerTitle() const;
    // The extensions the browse dialog offers (".dxf" or "dxf").
    void setFileTypes(const QStringList& types) { m_types = types; }
    const QStringList& fileTypes() const { return m_types; }

    // "lastBrowseDir" of the settings' current group, used only when it ends with "/" (a
    // project); otherwise the browse dialog starts with no project chosen.
    void restoreSettings(const QSettings& settings);
    void storeSettings(QSettings& settings) const;
    // The chosen file's bytes through the cache of its root; empty when no root holds it.
    QByteArray fileData() const;
    QLineEdit* lineEdit() const { return m_edit; }
    QPushButton* browseButton() const { return m_button; }

public slots:
    // Opens the file selection over the nearest visible window; a chosen file becomes the
    // path, its project the browse folder.
    void browseFile();

signals:
    void pathChanged();

private:
    Workshop::ExplorerPath m_path;
    QString m_browseFolder;
    QString m_caption;
    QStringList m_types;
    QLineEdit* m_edit;
    QPushButton* m_button;
};

struct BrowseProjectWidgetData;

class BrowseProjectWidget : public QWidget {
    Q_OBJECT
public:
    explicit BrowseProjectWidget(QWidget* parent = nullptr);
    ~BrowseProjectWidget() override;

    const Workshop::ExplorerPath& path() const;
    // Writes the record's path and the line edit's native text directly; no signal.
    void setPath(const Workshop::ExplorerPath& path);
    QLineEdit* lineEdit() const;
    QPushButton* browseButton() const;

signals:
    void pathChanged(const Workshop::ExplorerPath& path);

private slots:
    void onPathTextEdited(const QString& text);
    void onBrowseButtonClicked();

private:
    std::unique_ptr<BrowseProjectWidgetData> d;
};

// A record form whose first row "Project:*" chooses the project.
class ExplorerFieldsWidget : public Tqn::FieldsWidget {
    Q_OBJECT
public:
    explicit ExplorerFieldsWidget(const Workshop::ExplorerPath& project = QString(), QWidget* parent = nullptr);

    Workshop::ExplorerPath projectPath() const;
    BrowseProjectWidget* projectField() const { return m_project; }

signals:
    void projectChanged(const Workshop::ExplorerPath& project);

private slots:
    void onProjectChanged(const Workshop::ExplorerPath& project);

private:
    BrowseProjectWidget* m_project;
};

} // namespace ExplorerModule
