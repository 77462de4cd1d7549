#pragma once
// Bringing the patterns of a pattern library file into the user's library: a preview of the
// file's thumbnails, how many are new and how many exist by name, and the choice between
// adding them and replacing those of the same name.

#include "workshop/draw/patterns/PatternFileDialogs.h"

#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QTimer;

namespace DrawingModule {

class PatternDatabase;
class PatternListModel;

class ImportPatternDialog : public QDialog {
    Q_OBJECT
public:
    // The delay between the last edit of the path and its load.
    static constexpr int kLoadDelayMs = 1000;

    // The target database belongs to the caller and outlives the dialog.
    explicit ImportPatternDialog(PatternDatabase& target, QWidget* parent = nullptr);
    ~ImportPatternDialog() override;

    // "Pattern library files (*.tqnpatternlib)", also the filter of the export.
    static QString libraryFileFilter();

    // The path in the file field, trimmed, with forward slashes.
    QString filePath() const;
    // Why the last load failed; empty after a successful one.
    const QString& loadError() const { return m_loadError; }
    // The file of the last successful load; none before one or after a failed one.
    PatternDatabase* sourceDatabase() const { return m_source.get(); }

    void setFileChooser(PatternFileChooser chooser) { m_chooseFile = std::move(chooser); }

    QLineEdit* fileEdit() const { return m_fileEdit; }
    QLabel* newPatternsCountLabel() const { return m_newCountLabel; }
    QLabel* existingPatternsCountLabel() const { return m_existingCountLabel; }
    QRadioButton* addNewRadio() const { return m_addNewRadio; }
    QRadioButton* replaceExistingRadio() const { return m_replaceRadio; }
    QPushButton* importButton() const { return m_importButton; }
    QListView* listView() const { return m_listView; }
    QTimer* loadTimer() const { return m_loadTimer; }

public slots:
    // Lets the user choose a file and loads it; true when one was chosen and loaded.
    bool on_browseFileButton_clicked();
    // (Re)loads the file named in the file field; true on success.
    bool loadFile();
    void onReplaceError(bool checked);
    void on_importButton_clicked();

private:
    void buildForm();
    void resetSource();
    void showCritical(const QString& text);

    PatternDatabase* m_target;
    // Declared before the model: the model is destroyed first, since it reads the file.
    std::unique_ptr<PatternDatabase> m_source;
    std::unique_ptr<PatternListModel> m_previewModel;
    PatternFileChooser m_chooseFile;
    QString m_loadError;

    QLineEdit* m_fileEdit = nullptr;
    QPushButton* m_browseButton = nullptr;
    QLabel* m_newCountLabel = nullptr;
    QLabel* m_existingCountLabel = nullptr;
    QRadioButton* m_addNewRadio = nullptr;
    QRadioButton* m_replaceRadio = nullptr;
    QListView* m_listView = nullptr;
    QPushButton* m_importButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QTimer* m_loadTimer = nullptr;
};

} // namespace DrawingModule
