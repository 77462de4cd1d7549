#pragma once
// The library's page of the settings dialog (where the library lives and which catalogs the
// other modules see) and the one-line notice that a shared library changed elsewhere or
// cannot be reached.

#include "workshop/core/settings/AbstractSettingsPage.h"
#include "workshop/library/CatalogNameTable.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QStackedWidget;

namespace Workshop {
class LibraryPathWidget;
}

namespace LibraryModule {

using LibraryPathWidget = Workshop::LibraryPathWidget;

class LibrarySettingsWidget : public Workshop::AbstractSettingsPage {
    Q_OBJECT
public:
    using LocationChanged = std::function<void(const QString& folder)>;
    // To drop the open library once the catalog restriction changed.
    using RestrictionChanged = std::function<void()>;

    LibrarySettingsWidget(QWidget* parent, bool canChange, const std::vector<CatalogRecord>& activeCatalogs,
        QString location, LocationChanged locationChanged, RestrictionChanged restrictionChanged = {});

    void load() override;
    bool isModified() const override;
    QString validate() override;
    void save() override;

    LibraryPathWidget* pathWidget() const { return m_pathWidget; }
    QComboBox* catalogCombo() const { return m_catalogCombo; }
    bool isEditingWarningShown() const;

private:
    int32_t chosenCatalog() const;

    QString m_location;
    LocationChanged m_locationChanged;
    RestrictionChanged m_restrictionChanged;
    QWidget* m_warningRow;
    LibraryPathWidget* m_pathWidget;
    QComboBox* m_catalogCombo;
};

class RemoteLibraryWarningWidget : public QWidget {
    Q_OBJECT
public:
    explicit RemoteLibraryWarningWidget(QWidget* parent = nullptr);

    void setModifiedText(const QString& text);
    void setDisconnectedText(const QString& text);
    // 0 modified, 1 disconnected.
    int currentPage() const;

signals:
    void reload();
    void reconnect();

public slots:
    void showRemoteModifiedWarning();
    void showRemoteDisconnectedWarning();

private:
    QStackedWidget* m_pages;
    QLabel* m_modifiedText;
    QLabel* m_disconnectedText;
};

} // namespace LibraryModule
