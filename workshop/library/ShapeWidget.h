#pragma once
// The shape of a library record: a preview of its bytes with the buttons that load it from a
// file, redraw it and give its lines edge profiles. The widget only reports the new bytes;
// whoever holds the record stores them.

#include "workshop/library/EditorForms.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <memory>

namespace LibraryModule {

class ShapeEditor;

class ShapeWidget : public QWidget {
    Q_OBJECT
public:
    using FileChooser = forms::FileChooser;

    explicit ShapeWidget(QWidget* parent = nullptr);
    ~ShapeWidget() override;

    // The table name is the settings sub-group of the browse folder; the title is the display
    // name with "*" when the field is mandatory.
    void setField(const QString& tableName, const QString& displayName, bool mandatory);
    // Borrowed; "Profiles..." shows only for an editor that edits profiles.
    void setEditor(ShapeEditor* editor);
    ShapeEditor* editor() const;
    void setEditable(bool editable);
    bool isEditable() const;
    // The caller calls updatePreview after setting the bytes.
    void setShape(const QByteArray& shape);
    const QByteArray& shape() const;
    void updatePreview();
    // "Size: 600 x 500 mm" under the preview; empty without a shape.
    QString sizeText() const;
    void setFileChooser(FileChooser chooser);

signals:
    void shapeChanged(const QByteArray& shape);

public slots:
    void on_loadShapeButton_clicked();
    void on_editProfilesButton_clicked();
    void on_editShapeButton_clicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void updateButtons();
    void takeShape(const QByteArray& shape);

    struct Data;
    std::unique_ptr<Data> d;
};

} // namespace LibraryModule
