#pragma once
// "Export library": asks for the target file, what to export (the whole library, all active
// catalogs or one catalog) and whether pictures go along, and remembers the answers. It
// never touches the target: an existing file is replaced by the export itself, in one
// rename once the new file is whole, and only when the user agreed (replaceExisting).

#include "workshop/library/CatalogNameTable.h"

#include <QtWidgets/QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace LibraryModule {

inline constexpr char kLibraryFileSuffix[] = ".tqnctlib";

class ExportLibraryDialog : public QDialog {
    Q_OBJECT
public:
    // (parent, title, start path, filter) -> the chosen file, empty when cancelled. The
    // chooser asks about replacing an existing file itself, as the system's dialog does.
    using SaveFileChooser = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;

    ExportLibraryDialog(std::vector<CatalogRecord> catalogs, QWidget* parent = nullptr);

    void setFileChooser(SaveFileChooser chooser) { m_chooseFile = std::move(chooser); }

    // The edit's path with "/" separators and the library suffix ensured; empty for an empty edit.
    QString fileName() const;
    // 0 the whole library, the id of the checked catalog, else -1 (all active catalogs).
    int32_t catalogSelection() const;
    bool includeImages() const;
    // True when the target existed and the user agreed to replace it.
    bool replaceExisting() const { return m_replaceExisting; }

    QLineEdit* fileEdit() const { return m_fileEdit; }
    QRadioButton* wholeLibraryRadio() const { return m_wholeLibraryRadio; }
    QRadioButton* allActiveRadio() const { return m_allActiveRadio; }
    const std::vector<QRadioButton*>& catalogRadios() const { return m_catalogRadios; }
    QCheckBox* includeImagesCheckBox() const { return m_includeImagesCheckBox; }

public slots:
    void on_browseFileButton_clicked();
    void on_okButton_clicked();

private:
    std::vector<CatalogRecord> m_catalogs;
    std::vector<QRadioButton*> m_catalogRadios;
    QString m_browsedPath;
    bool m_replaceExisting = false;
    SaveFileChooser m_chooseFile;

    QLineEdit* m_fileEdit = nullptr;
    QPushButton* m_browseFileButton = nullptr;
    QRadioButton* m_wholeLibraryRadio = nullptr;
    QRadioButton* m_allActiveRadio = nullptr;
    QCheckBox* m_includeImagesCheckBox = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

} // namespace LibraryModule
