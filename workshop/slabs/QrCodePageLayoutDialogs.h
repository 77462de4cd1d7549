#pragma once
// The dialogs of the named label layouts: one layout edited on four tabs, checked on OK with
// the arithmetic the print job places stickers by, and the list of layouts that creates,
// edits, copies and removes them. Both work on copies: the caller takes the result only when
// the dialog was accepted, and stores the set itself. Lengths are shown and typed in the
// workshop's display unit and kept in millimetres.

#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "workshop/slabs/QrCodePageLayout.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace SlabInventoryModule {

// (field id, display name) of the fields a label may print, in the order offered.
using QrPrintableFields = std::vector<std::pair<int32_t, QString>>;

class EditQrCodePageLayoutDialog : public QDialog {
    Q_OBJECT
public:
    using NameCheck = std::function<bool(const QString& name)>;
    EditQrCodePageLayoutDialog(const QString& name, const QrCodePageLayout& layout, QrPrintableFields fields,
        double minimumQrSize, NameCheck nameCheck, QWidget* parent = nullptr);

    QString name() const;
    const QrCodePageLayout& layout() const { return m_layout; }

    QTabWidget* tabWidget() const { return m_tabs; }
    QLineEdit* nameEdit() const { return m_nameEdit; }
    QComboBox* paperSizeComboBox() const { return m_paperSize; }
    QRadioButton* landscapeRadioButton() const { return m_landscape; }
    QLineEdit* paperWidthEdit() const { return m_paperWidth; }
    QLineEdit* paperHeightEdit() const { return m_paperHeight; }
    QLineEdit* leftPageMarginEdit() const { return m_pageMargins[0]; }
    QLineEdit* rightPageMarginEdit() const { return m_pageMargins[2]; }
    QSpinBox* columnsSpinBox() const { return m_columns; }
    QSpinBox* rowsSpinBox() const { return m_rows; }
    QLineEdit* columnSpacingEdit() const { return m_columnSpacing; }
    QLineEdit* qrSizeEdit() const { return m_qrSize; }
    QLabel* maximumQrSizeValueLabel() const { return m_maximumQrSize; }
    QListWidget* fieldsListWidget() const { return m_fieldList; }
    QPushButton* okButton() const { return m_ok; }

public slots:
    void on_tabWidget_currentChanged(int index);
    void on_paperSizeComboBox_currentIndexChanged(int index);
    void on_columnsSpinBox_valueChanged(int value);
    void on_rowsSpinBox_valueChanged(int value);
    void on_fieldsListWidget_currentRowChanged(int row);
    void on_moveFieldUpButton_clicked();
    void on_moveFieldDownButton_clicked();
    void on_okButton_clicked();

private:
    void updateMaximumQrSize();
    void moveField(int step);
    // The page of the form's current entries: paper code, custom size and orientation.
    std::optional<std::array<double, 2>> pageFromForm() const;
    bool refuse(const QString& message, int tab, QLineEdit* select);

    QrCodePageLayout m_layout;
    QrPrintableFields m_fields;
    double m_minimumQrSize;
    NameCheck m_nameCheck;
    int32_t m_lastPaperCode = -1;
    double m_customWidth = 0;
    double m_customHeight = 0;

    QLineEdit* m_nameEdit;
    QTabWidget* m_tabs;
    QRadioButton* m_portrait;
    QRadioButton* m_landscape;
    QComboBox* m_paperSize;
    std::vector<QWidget*> m_paperSizeWidgets;
    QLineEdit* m_paperWidth;
    QLineEdit* m_paperHeight;
    QLineEdit* m_pageMargins[4]; // left, top, right, bottom
    QFontComboBox* m_font;
    QSpinBox* m_fontSize;
    QSpinBox* m_columns;
    QSpinBox* m_rows;
    std::vector<QWidget*> m_columnSpacingWidgets;
    std::vector<QWidget*> m_rowSpacingWidgets;
    QLineEdit* m_columnSpacing;
    QLineEdit* m_rowSpacing;
    QLineEdit* m_stickerMargins[4];
    QComboBox* m_qrPosition;
    QLineEdit* m_qrSize;
    QLabel* m_maximumQrSize;
    QCheckBox* m_fieldHeadings;
    QListWidget* m_fieldList;
    QPushButton* m_up;
    QPushButton* m_down;
    QPushButton* m_ok;
};

class ManageQrCodePageLayoutDialog : public QDialog {
    Q_OBJECT
public:
    ManageQrCodePageLayoutDialog(QrPrintableFields fields, double minimumQrSize, QWidget* parent = nullptr);

    QrCodePageLayoutMap layouts;

    // Fills the list from layouts, then runs.
    int exec() override;
    QListWidget* pageLayoutListWidget() const { return m_list; }

    // The name a copy of the layout gets: " - copy", then " - copy (2)" and on.
    QString copyName(const QString& name) const;

public slots:
    void updateButtons();
    void on_newButton_clicked();
    void on_editButton_clicked();
    void on_copyButton_clicked();
    void on_removeButton_clicked();

private:
    void insertLayout(const QString& name, const QrCodePageLayout& layout);
    void removeLayoutAt(int row);
    QString selectedName() const;

    QrPrintableFields m_fields;
    double m_minimumQrSize;
    QListWidget* m_list;
    QPushButton* m_edit;
    QPushButton* m_copy;
    QPushButton* m_remove;
};

} // namespace SlabInventoryModule
