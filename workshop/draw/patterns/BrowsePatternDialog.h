#pragma once
// The patterns of a pattern database as a filterable thumbnail list, in one of three uses:
// picking one pattern for the fill tool, managing the library (add, clone, edit, delete,
// import, export) and picking the patterns to export to a library file.

#include "workshop/draw/patterns/Pattern.h"
#include "workshop/draw/patterns/PatternFileDialogs.h"

#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;
class QListView;
class QPushButton;
class QSplitter;
class QWidget;

namespace Tqn {
class FilterGroupBox;
}

namespace DrawingModule {

class PatternDatabase;
class PatternListModel;

// Runs the pattern editing dialog on a pattern with the given window title; the edited
// pattern when the user confirmed it, none when cancelled.
using PatternEditor
    = std::function<std::optional<Pattern>(QWidget* parent, const Pattern& pattern, const QString& title)>;

class BrowsePatternDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Select = 0, Manage = 1, Export = 2 };

    // The database belongs to the caller and outlives the dialog.
    BrowsePatternDialog(PatternDatabase& db, Mode mode, const QString& title, QWidget* parent = nullptr);
    ~BrowsePatternDialog() override;

    // Restores the window geometry and the splitter sizes, runs the dialog modally and stores
    // both again; the result of exec.
    static int execWithSettings(BrowsePatternDialog& dialog);

    Mode mode() const { return m_mode; }
    // The pattern chosen in Select mode once the dialog was accepted; a default one before.
    const Pattern& pattern() const { return m_result; }
    // The id of the first selected row; 0 when nothing is selected.
    int32_t selectedPatternId() const;
    // The ids of the selected rows in the order they were selected.
    std::vector<int32_t> selectedPatternIds() const;

    // Add, clone and edit run this editor; without one they change nothing.
    void setPatternEditor(PatternEditor editor) { m_editor = std::move(editor); }
    void setOpenFileChooser(PatternFileChooser chooser) { m_openFile = std::move(chooser); }
    void setSaveFileChooser(PatternFileChooser chooser) { m_saveFile = std::move(chooser); }

    PatternListModel& model() const { return *m_model; }
    QListView* listView() const { return m_listView; }
    QLineEdit* searchEdit() const { return m_searchEdit; }
    Tqn::FilterGroupBox* filterGroupBox() const { return m_filter; }
    QSplitter* splitter() const { return m_splitter; }

public slots:
    void onFilterChanged();
    void onSelectionChanged();
    void on_exportPatternsButton_clicked();
    void on_importPatternsButton_clicked();
    void on_addPatternButton_clicked();
    void on_clonePatternButton_clicked();
    void on_editPatternButton_clicked();
    void on_deletePatternButton_clicked();
    void on_exportButton_clicked();
    void on_okButton_clicked();

private:
    void buildForm();
    QPushButton* addIconButton(const char* objectName, const char* iconFile, const QString& toolTip,
        const QString& whatsThis, QWidget* parent);
    // Runs the editor on the pattern and stores what it returns; the stored row is selected.
    void editPattern(const Pattern& pattern, const QString& title);
    void reloadModel();
    void selectPatternRow(int32_t id);
    void showError(const QString& text);

    PatternDatabase* m_db;
    Mode m_mode;
    std::unique_ptr<PatternListModel> m_model;
    Pattern m_result;
    PatternEditor m_editor;
    PatternFileChooser m_openFile;
    PatternFileChooser m_saveFile;

    QSplitter* m_splitter = nullptr;
    Tqn::FilterGroupBox* m_filter = nullptr;
    QWidget* m_exportInstruction = nullptr;
    QLineEdit* m_searchEdit = nullptr;
    QPushButton* m_clearSearchButton = nullptr;
    std::vector<QPushButton*> m_manageButtons;
    QPushButton* m_cloneButton = nullptr;
    QPushButton* m_editButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QListView* m_listView = nullptr;
    QPushButton* m_exportButton = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

} // namespace DrawingModule
