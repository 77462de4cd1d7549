#pragma once
// The dialogs that collect a new record's values for the library frame: one record with its
// picture, shape, line style and cutting tool (empty, or cloned from a template), and the values
// that every record of an add-many action shares. They only collect and check; the frame
// stores the record and the picture.

#include "widgets/db/PropertyTable.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtGui/QPixmap>
#include <QtWidgets/QDialog>

#include <memory>
#include <vector>

class QPushButton;

namespace Tqn {
class FieldsWidget;
} // namespace Tqn

namespace LibraryModule {

class CuttingToolWidget;
class ImageWidget;
class LibraryTable;
class ProfileStyleComboBox;
class ShapeWidget;

class AddRecordDialog : public QDialog {
    Q_OBJECT
public:
    // The template values are stored values in the table's field order; they are used only
    // when there is one per field. The picture and scale are the template's picture (null:
    // none).
    AddRecordDialog(QWidget* parent, const QString& title, LibraryTable& table,
        const std::vector<QVariant>& templateValues = {}, const QPixmap& templatePicture = {},
        double templateScale = 1.0);
    ~AddRecordDialog() override;

    // Column name to stored value; empty until OK.
    const Tqn::RecordValues& values() const { return m_result; }
    // Null: no picture; empty: the template's picture stays; otherwise the chosen file.
    const QString& pictureFile() const { return m_pictureFile; }
    double pictureScale() const { return m_pictureScale; }
    const QByteArray& shape() const { return m_shape; }

    Tqn::FieldsWidget* fieldsWidget() const { return m_fields; }
    ImageWidget* imageWidget() const { return m_image; }
    ShapeWidget* shapeWidget() const { return m_shapeWidget; }
    ProfileStyleComboBox* styleComboBox() const { return m_style; }
    CuttingToolWidget* toolWidget() const { return m_tool; }

public slots:
    void onImageFileNameChanged(const QString& fileName, double scale);
    void onImageResolutionChanged(double scale);
    void onShapeChanged(const QByteArray& shape);
    void on_okButton_clicked();

private:
    LibraryTable& m_table;
    Tqn::FieldsWidget* m_fields = nullptr;
    QWidget* m_imageShape = nullptr;
    ImageWidget* m_image = nullptr;
    ShapeWidget* m_shapeWidget = nullptr;
    ProfileStyleComboBox* m_style = nullptr;
    CuttingToolWidget* m_tool = nullptr;
    Tqn::RecordValues m_result;
    QString m_pictureFile;
    double m_pictureScale = 1.0;
    QByteArray m_shape;
};

class CommonPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    CommonPropertiesDialog(QWidget* parent, LibraryTable& table);
    ~CommonPropertiesDialog() override;

    const Tqn::RecordValues& values() const { return m_result; }
    Tqn::FieldsWidget* fieldsWidget() const { return m_fields; }
    ProfileStyleComboBox* styleComboBox() const { return m_style; }

public slots:
    void on_okButton_clicked();

private:
    LibraryTable& m_table;
    Tqn::FieldsWidget* m_fields = nullptr;
    ProfileStyleComboBox* m_style = nullptr;
    Tqn::RecordValues m_result;
};

} // namespace LibraryModule
