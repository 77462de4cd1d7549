#pragma once
// What the slab stock page asks before an output job: the QR label print dialog (which slabs,
// the page layout and the blank stickers, the user's layouts kept in the settings), the
// picture export dialog (which slabs, folder, format and size) and the ".vantry" export
// dialog (file, slabs, fields). Each keeps its last choices in its settings group.

#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include "workshop/slabs/QrCodePageLayout.h"
#include "workshop/slabs/QrCodePageLayoutDialogs.h"
#include "workshop/slabs/SlabOutputJobs.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace SlabInventoryModule {

class PrintSlabQrCodeDialog : public QDialog {
    Q_OBJECT
public:
    PrintSlabQrCodeDialog(int selectedCount, int viewCount, int libraryCount, QrPrintableFields fields,
        double minimumQrSize, QWidget* parent = nullptr);

    QrCodePageLayoutMap pageLayouts;

    // The layout of the combo box's current entry.
    QrCodePageLayout currentPageLayout() const;
    void updatePageLayouts(const QString& name);
    SlabSelection::Scope scope() const;
    bool perSlabInstance() const;
    int stickersToSkip() const;

    QRadioButton* selectionRadioButton() const { return m_selection; }
    QRadioButton* currentViewRadioButton() const { return m_view; }
    QRadioButton* libraryRadioButton() const { return m_library; }
    QComboBox* pageLayoutComboBox() const { return m_layouts; }
    QSpinBox* skipStickersSpinBox() const { return m_skip; }
    QPushButton* managePageLayoutButton() const { return m_manage; }
    QPushButton* okButton() const { return m_ok; }

public slots:
    void on_pageLayoutComboBox_currentIndexChanged(int index);
    void on_managePageLayoutButton_clicked();
    void on_okButton_clicked();

private:
    QrPrintableFields m_fields;
    double m_minimumQrSize;
    QRadioButton* m_selection;
    QRadioButton* m_view;
    QRadioButton* m_library;
    QCheckBox* m_perInstance;
    QComboBox* m_layouts;
    QPushButton* m_manage;
    QSpinBox* m_skip;
    QPushButton* m_ok;
};

class ExportSlabImagesDialog : public QDialog {
    Q_OBJECT
public:
    ExportSlabImagesDialog(int viewCount, int libraryCount, QWidget* parent = nullptr);

    QString folder() const;
    QString fileSuffix() const;
    bool exportCurrentView() const;
    ImageSize imageSize() const;

    QRadioButton* exportCurrentViewRadioButton() const { return m_view; }
    QLineEdit* folderEdit() const { return m_folder; }
    QComboBox* formatComboBox() const { return m_format; }
    QRadioButton* fixedScaleRadioButton() const { return m_fixedScale; }
    QRadioButton* fixedSizeRadioButton() const { return m_fixedSize; }
    QDoubleSpinBox* scaleSpinBox() const { return m_scale; }
    QLineEdit* widthEdit() const { return m_width; }
    QLineEdit* heightEdit() const { return m_height; }
    QPushButton* okButton() const { return m_ok; }

public slots:
    void on_browseFolderButton_clicked();
    void on_okButton_clicked();

private:
    QRadioButton* m_view;
    QRadioButton* m_all;
    QLineEdit* m_folder;
    QComboBox* m_format;
    QRadioButton* m_fixedScale;
    QRadioButton* m_fixedSize;
    QDoubleSpinBox* m_scale;
    QLineEdit* m_width;
    QLineEdit* m_height;
    QPushButton* m_ok;
};

class ExportVantryLibraryDialog : public QDialog {
    Q_OBJECT
public:
    ExportVantryLibraryDialog(int viewCount, int libraryCount, QWidget* parent = nullptr);

    // The entry with forward slashes and the ".vantry" suffix; empty for no entry.
    QString filePath() const;
    bool exportCurrentView() const;
    bool visibleFieldsOnly() const;

    QLineEdit* fileLineEdit() const { return m_file; }
    QRadioButton* currentViewRadioButton() const { return m_view; }
    QRadioButton* visibleFieldsRadioButton() const { return m_visible; }
    QPushButton* exportButton() const { return m_export; }

    // Asks for the file; empty when the chooser was cancelled. Tests replace it.
    std::function<QString(QWidget* parent, const QString& start)> chooseFile;

public slots:
    void on_browseFileButton_clicked();
    void on_exportButton_clicked();

private:
    QString m_browsedPath;
    QLineEdit* m_file;
    QRadioButton* m_view;
    QRadioButton* m_all;
    QRadioButton* m_visible;
    QRadioButton* m_allFields;
    QPushButton* m_export;
};

} // namespace SlabInventoryModule
