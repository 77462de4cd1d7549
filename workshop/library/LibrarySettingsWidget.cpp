/*
 * Builds the library's settings page and the strip that warns about a changed or disconnected
 * library. The page compares its path and catalog choice with m_location and the stored selection,
 * and save() writes or reports only what differs, through the two callbacks given to the
 * constructor. Module::settingsPage() supplies the active catalogs and connects those callbacks to
 * the module. The constructor puts no path into the path widget, so load() has to run before
 * isModified() or save() is asked.
 */
#include "workshop/library/LibrarySettingsWidget.h"

#include "workshop/core/settings/LibraryPathWidget.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/library/LibrarySettings.h"

#include <QtCore/QDir>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace LibraryModule {

LibrarySettingsWidget::LibrarySettingsWidget(QWidget* parent, bool canChange,
    const std::vector<CatalogRecord>& activeCatalogs, QString location, LocationChanged locationChanged,
    RestrictionChanged restrictionChanged)
    : AbstractSettingsPage(parent)
    , m_location(std::move(location))
    , m_locationChanged(std::move(locationChanged))
    , m_restrictionChanged(std::move(restrictionChanged))
{
    resize(400, 300);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    m_warningRow = new QWidget(this);
    m_warningRow->setMinimumHeight(9);
    auto* warningLayout = new QHBoxLayout(m_warningRow);
    warningLayout->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel(m_warningRow);
    icon->setPixmap(Workshop::libraryWarningPixmap(24));
    icon->setMaximumSize(24, 24);
    icon->setScaledContents(true);
    warningLayout->addWidget(icon);
    warningLayout->addWidget(
        new QLabel(tr("Settings cannot be changed, because the library is being edited."), m_warningRow), 1);
    layout->addWidget(m_warningRow);

    m_pathWidget = new LibraryPathWidget(this);
    layout->addWidget(m_pathWidget);

    auto* catalogRow = new QHBoxLayout;
    catalogRow->setContentsMargins(0, 18, 0, 0);
    auto* label = new QLabel(tr("Limit selection to:"), this);
    catalogRow->addWidget(label);
    m_catalogCombo = new QComboBox(this);
    m_catalogCombo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_catalogCombo->setWhatsThis(
        tr("The library items available in other modules will be limited to the selected catalog."));
    catalogRow->addWidget(m_catalogCombo);
    catalogRow->addStretch();
    layout->addLayout(catalogRow);
    layout->addStretch();

    // While the library is being edited the warning shows and the inputs are disabled together;
    // all four lines follow the one flag.
    m_warningRow->setVisible(!canChange);
    m_pathWidget->setEnabled(canChange);
    label->setEnabled(canChange);
    m_catalogCombo->setEnabled(canChange);

    // Each entry carries a number as its data, a fixed selection value or a catalog's id, so
    // chosenCatalog() and the stored setting can be compared directly. The order matters too:
    // index 1 is the fallback chosen below.
    m_catalogCombo->addItem(tr("Whole library"), CatalogSelection::WholeLibrary);
    m_catalogCombo->addItem(tr("All active catalogs"), CatalogSelection::ActiveCatalogs);
    for (const CatalogRecord& catalog : activeCatalogs) {
        const QString name = catalog.name.isEmpty()
            ? tr("(no name)", "Placeholder to show that no name has been specified")
            : catalog.name;
        m_catalogCombo->addItem(tr("Catalog:") + u' ' + name, catalog.id);
    }
    // findData gives -1 when the stored catalog is not in the list, for example because it is no
    // longer active. The page then shows "All active catalogs", and isModified() is true from the
    // start, as the stored id still differs.
    const int stored = m_catalogCombo->findData(selectedCatalogId());
    m_catalogCombo->setCurrentIndex(stored >= 0 ? stored : 1);
}

bool LibrarySettingsWidget::isEditingWarningShown() const
{
    // isHidden() tells the row's own state. isVisible() would also be false whenever the page
    // itself is not on screen.
    return !m_warningRow->isHidden();
}

int32_t LibrarySettingsWidget::chosenCatalog() const
{
    return m_catalogCombo->currentData().toInt();
}

void LibrarySettingsWidget::load()
{
    m_pathWidget->setPath(m_location);
}

bool LibrarySettingsWidget::isModified() const
{
    // The stored selection is read afresh on each call, so a change made elsewhere while the page
    // is open counts as a difference too.
    return m_pathWidget->path() != m_location || chosenCatalog() != selectedCatalogId();
}

QString LibrarySettingsWidget::validate()
{
    return m_pathWidget->validate();
}

void LibrarySettingsWidget::save()
{
    const QString path = m_pathWidget->path();
    // An unchanged path must not reach the callback, which for the module's page sets the database
    // folder.
    if (path != m_location) {
        if (m_locationChanged)
            m_locationChanged(path);
        m_location = path;
    }
    if (chosenCatalog() != selectedCatalogId()) {
        // Stored before the callback runs, so that whatever it refreshes already reads the new
        // selection.
        setSelectedCatalogId(chosenCatalog());
        if (m_restrictionChanged)
            m_restrictionChanged();
    }
}

// Both warnings are pages of one stack, and the show functions pick them by index: 0 for the
// modified library, 1 for the disconnected one. The order of the two addWidget calls on m_pages
// therefore has to stay as it is. The texts start empty and come from the two setters.
RemoteLibraryWarningWidget::RemoteLibraryWarningWidget(QWidget* parent)
    : QWidget(parent)
{
    resize(498, 32);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    setWindowTitle(QString());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel(this);
    icon->setPixmap(Workshop::libraryWarningPixmap(24));
    icon->setMaximumSize(24, 24);
    icon->setScaledContents(true);
    layout->addWidget(icon);
    m_pages = new QStackedWidget(this);
    layout->addWidget(m_pages, 1);

    auto* modifiedPage = new QWidget(m_pages);
    modifiedPage->setObjectName(QStringLiteral("modifiedPage"));
    auto* modifiedLayout = new QHBoxLayout(modifiedPage);
    modifiedLayout->setContentsMargins(0, 0, 0, 0);
    m_modifiedText = new QLabel(modifiedPage);
    modifiedLayout->addWidget(m_modifiedText);
    auto* reloadButton = new QPushButton(tr("Reload"), modifiedPage);
    reloadButton->setObjectName(QStringLiteral("reloadButton"));
    modifiedLayout->addWidget(reloadButton);
    modifiedLayout->addStretch();
    m_pages->addWidget(modifiedPage);

    auto* disconnectedPage = new QWidget(m_pages);
    disconnectedPage->setObjectName(QStringLiteral("disconnectedPage"));
    auto* disconnectedLayout = new QHBoxLayout(disconnectedPage);
    disconnectedLayout->setContentsMargins(0, 0, 0, 0);
    auto* reconnectButton = new QPushButton(tr("Reconnect"), disconnectedPage);
    reconnectButton->setObjectName(QStringLiteral("reconnectButton"));
    disconnectedLayout->addWidget(reconnectButton);
    m_disconnectedText = new QLabel(disconnectedPage);
    disconnectedLayout->addWidget(m_disconnectedText);
    disconnectedLayout->addStretch();
    m_pages->addWidget(disconnectedPage);
    m_pages->setCurrentIndex(0);

    connect(reloadButton, &QPushButton::clicked, this, &RemoteLibraryWarningWidget::reload);
    connect(reconnectButton, &QPushButton::clicked, this, &RemoteLibraryWarningWidget::reconnect);
}

void RemoteLibraryWarningWidget::setModifiedText(const QString& text)
{
    m_modifiedText->setText(text);
}

void RemoteLibraryWarningWidget::setDisconnectedText(const QString& text)
{
    m_disconnectedText->setText(text);
}

int RemoteLibraryWarningWidget::currentPage() const
{
    return m_pages->currentIndex();
}

void RemoteLibraryWarningWidget::showRemoteModifiedWarning()
{
    // The page is chosen before the strip is shown, so the other warning does not appear first. A
    // later warning replaces the current one, since the stack shows one page at a time.
    m_pages->setCurrentIndex(0);
    show();
}

void RemoteLibraryWarningWidget::showRemoteDisconnectedWarning()
{
    m_pages->setCurrentIndex(1);
    show();
}

std::pair<QWidget*, QString> Module::settingsPage(QWidget* parent, LibraryView* frame)
{
    const QString location = storedDatabaseFolder();
    std::vector<CatalogRecord> catalogs;
    // Without a database the catalog list stays empty, and the page offers just its two fixed
    // entries.
    if (auto db = database())
        catalogs = db->catalogNames().activeCatalogs();
    // No view counts as not editing, so the settings can then be changed. The callbacks keep plain
    // pointers to the module, the view and the parent, all of which have to live as long as the
    // page can be saved.
    auto* page = new LibrarySettingsWidget(
        parent, !frame || !frame->isEditing(), catalogs, location,
        [this, frame, parent](const QString& folder) {
            if (!setDatabaseFolder(folder, frame))
                QMessageBox::critical(parent, tr("Library"),
                    tr("The library could not be copied to '%1'. The library stays where it was.")
                        .arg(QDir::toNativeSeparators(folder)),
                    QMessageBox::Ok);
        },
        [this] { m_shared->reset(); });
    return { page, tr("General") };
}

} // namespace LibraryModule
