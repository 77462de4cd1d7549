#pragma once
// The Libraries page of the settings screen: the library files of the device with the number of
// items in each of their tables, a browse-only view of a table, deleting and importing library
// files, choosing the active library and two display options of the library item chooser.

#include "settings/AbstractSettingsWidget.h"

#include <QtCore/QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSignalMapper;
class QStackedWidget;
class QTableWidget;

namespace Tqn {
class Library;
}

namespace Field {

class LibrarySettingsWidget : public AbstractSettingsWidget {
    Q_OBJECT
public:
    explicit LibrarySettingsWidget(QWidget* parent = nullptr);
    ~LibrarySettingsWidget() override;

    void load() override;
    bool save() override;
    bool isModified() override;
    void resetPage() override;

    // Refills the names from the library folder, selects the name and shows its library.
    void fillLibraryList(const QString& name);

    // Files above this size are imported only after a warning.
    static constexpr qint64 kLargeLibraryBytes = 10485760;
    // How long the import's wait box stands before the copy (tests shorten it).
    int importWaitMs = 3000;

    // The library the page shows: the active one or the preview; null when none could be opened.
    std::shared_ptr<Tqn::Library> shownLibrary() const;
    bool selectedIsActive() const { return m_selectedIsActive; }
    bool selectionValid() const { return m_selectionValid; }

    // The form ("LibrarySettingsWidgetClass").
    QLabel* activeLibraryLabel = nullptr;
    QComboBox* activeLibraryComboBox = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* importButton = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QTableWidget* libraryTableWidget = nullptr;
    QLabel* errorLabel = nullptr;
    QCheckBox* showAllFieldsCheckBox = nullptr;
    QCheckBox* exampleLibraryWarningCheckBox = nullptr;

public slots:
    void on_activeLibraryComboBox_currentIndexChanged(const QString& name);
    void on_deleteButton_clicked();
    void on_importButton_clicked();
    void showTable(const QString& tableName);

protected:
    void changeEvent(QEvent* event) override;

private:
    static int kRowCountOf();
    void setupUi();
    void retranslateUi();
    void fillRows(Tqn::Library& library);
    void applyFormats(const QString& currency);
    // The chosen file copied into the library folder under its own name; false after the message.
    bool importFile(const QString& path);

    QSignalMapper* m_mapper = nullptr;
    std::shared_ptr<Tqn::Library> m_preview;
    bool m_selectedIsActive = false;
    bool m_selectionValid = false;
};

} // namespace Field
