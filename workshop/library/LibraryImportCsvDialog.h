#pragma once
// "Import CSV": a CSV file read into items of one table of the library being edited. The
// dialog previews the file with its bad cells marked, lists the errors, counts new and
// existing items and, once accepted, the frame has it write the items (importItems), copying
// the pictures they name into the library's image store in the same transaction.

#include "workshop/library/LibraryCsvImporter.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QAbstractTableModel>
#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtWidgets/QDialog>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QRadioButton;
class QTableView;
class QToolButton;
class QPushButton;

namespace Tqn {
class PropertyDatabase;
}

namespace LibraryModule {

class LibraryDatabase;
class LibraryTable;

// The file's rows under their titles, the cells of rows with errors marked.
class CsvPreviewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // rows: the cells of every data row, in file order (the header not among them).
    // lines: of each row, the line of the file it begins on (the rows' header numbers).
    void setContents(const std::vector<std::string>& titles, const std::vector<std::vector<std::string>>& rows,
        const std::vector<LibraryCsvImporter::Remark>& errors, std::vector<int64_t> lines = {});
    void clear();
    // The position in the error list of the cell's error; -1 for none.
    int errorIndex(int row, int column) const;

private:
    struct Cell {
        QString text;
        int error = -1;
    };
    QStringList m_titles;
    std::vector<Cell> m_cells;
    std::vector<int64_t> m_lines;
};

// The errors or the notes of a file, each with the line it names.
class CsvRemarkModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void setRemarks(std::vector<LibraryCsvImporter::Remark> remarks);
    const std::vector<LibraryCsvImporter::Remark>& remarks() const { return m_remarks; }

private:
    std::vector<LibraryCsvImporter::Remark> m_remarks;
    QStringList m_texts;
};

class LibraryImportCsvDialog : public QDialog {
    Q_OBJECT
public:
    // (parent, title, start path, filter) -> the chosen file, empty when cancelled.
    using FileChooser = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;

    LibraryImportCsvDialog(LibraryDatabase& database, LibraryTable& table, QWidget* parent = nullptr);
    ~LibraryImportCsvDialog() override;

    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    // Writes the parsed records in one transaction (pictures copied once per file), the new
    // items members of the catalogs; an item updated keeps its own. Fails, with nothing
    // written, when the transaction cannot be committed.
    Tqn::Result<void> importItems(
        LibraryTable& table, Tqn::PropertyDatabase& imageStore, const std::vector<int32_t>& catalogs);

    QLineEdit* fileEdit() const { return m_fileEdit; }
    QComboBox* delimiterCombo() const { return m_delimiterCombo; }
    QComboBox* decimalCombo() const { return m_decimalCombo; }
    QRadioButton* addNewRadio() const { return m_addNewRadio; }
    QRadioButton* updateExistingRadio() const { return m_updateExistingRadio; }
    QLabel* newItemCountLabel() const { return m_newItemCountLabel; }
    QLabel* existingItemCountLabel() const { return m_existingItemCountLabel; }
    QTableView* previewTableView() const { return m_previewTableView; }
    QListView* errorListView() const { return m_errorListView; }
    QListView* notesListView() const { return m_notesListView; }
    QPushButton* importButton() const { return m_importButton; }
    CsvPreviewModel& previewModel() { return m_preview; }
    CsvRemarkModel& errorModel() { return m_errorsModel; }
    CsvRemarkModel& notesModel() { return m_notesModel; }
    // The fields the import adds for columns that name none.
    const std::vector<LibraryCsvImporter::NewField>& newFields() const { return m_newFields; }
    const std::vector<Tqn::RecordValues>& records() const { return m_records; }

public slots:
    void loadFile();
    void parseFile();
    bool on_browseFileButton_clicked();
    void onPreviewSelectionChanged();
    void onErrorSelectionChanged();
    void onNoteSelectionChanged();
    void on_importButton_clicked();

private:
    void buildForm();
    QString currentFileName() const;
    void critical(const QString& text);
    // Existing items by their name's exact bytes, read once.
    const QHash<QByteArray, QByteArray>& existingNames();
    // Whether the library holds the name on more than one item.
    bool isDoubledName(const QVariant& name);
    bool hasNameColumn() const;
    // Whether the first line holds one of the delimiters offered (an empty file or first line
    // counts: it has no items, which Import tells).
    bool firstLineHasADelimiter() const;
    // A file that is no CSV text: the one message that says why, no preview, and Import off
    // until another load.
    void showNotCsvText(const QString& message);
    // When the library holds items of the file's names already: whether to update them or to
    // add every row as new, the answer set on the radio buttons; false when cancelled.
    bool askAboutExistingItems();

    LibraryTable* m_table;
    QTimer m_reloadTimer;
    std::optional<CsvTextConverter> m_reader;
    std::vector<Tqn::RecordValues> m_records;
    std::vector<Tqn::PropertyInfo> m_columns;
    std::vector<LibraryCsvImporter::NewField> m_newFields;
    int m_existingCount = 0;
    bool m_fileRepeatsNames = false; // a record's name is on an earlier row of the file too
    std::optional<QHash<QByteArray, QByteArray>> m_existing;
    QSet<QByteArray> m_doubledNames; // names the library holds on more than one item
    QStringList m_notUpdatable; // names of the file's rows that the library holds more than once
    CsvPreviewModel m_preview;
    CsvRemarkModel m_errorsModel;
    CsvRemarkModel m_notesModel;
    bool m_mirroring = false;
    FileChooser m_chooseFile;

    QLineEdit* m_fileEdit = nullptr;
    QToolButton* m_reloadFileButton = nullptr;
    QPushButton* m_browseFileButton = nullptr;
    QComboBox* m_delimiterCombo = nullptr;
    QComboBox* m_decimalCombo = nullptr;
    QLabel* m_newItemCountLabel = nullptr;
    QLabel* m_existingItemCountLabel = nullptr;
    QRadioButton* m_addNewRadio = nullptr;
    QRadioButton* m_updateExistingRadio = nullptr;
    QTableView* m_previewTableView = nullptr;
    QListView* m_errorListView = nullptr;
    QListView* m_notesListView = nullptr;
    QPushButton* m_importButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

} // namespace LibraryModule
