#pragma once
// The picture of a library item with its physical size, and the dialog that sets a
// picture's resolution (or, the same thing, its physical width or height). The widget only
// reports what the user chose; whoever holds the record stores it.

#include "workshop/library/EditorForms.h"

#include <functional>
#include <memory>

#include <QtCore/QSize>
#include <QtGui/QPixmap>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

namespace LibraryModule {

class ImageWidget : public QWidget {
    Q_OBJECT
public:
    // Asks for a picture file: (parent, title, start path, filter) -> the path, empty when
    // none was chosen. A file dialog unless a test sets another.
    using FileChooser = forms::FileChooser;

    explicit ImageWidget(QWidget* parent = nullptr);
    ~ImageWidget() override;

    void setup(const QString& settingsGroup, const QString& title, bool mandatory, bool showSize);
    void setEditable(bool editable);
    void setImage(const QPixmap& pixmap, double scale);
    void setFileChooser(FileChooser chooser);

    const QString& fileName() const;
    double scale() const;
    QSize imageSize() const;
    QString sizeText() const;

signals:
    void fileNameChanged(const QString& fileName, double scale);
    void resolutionChanged(double scale);

public slots:
    void on_loadImageButton_clicked();
    void on_resolutionButton_clicked();
    void on_clearImageButton_clicked();

private:
    void updateSizeText();
    void updateButtons();

    struct Data;
    std::unique_ptr<Data> d;
};

class EditImageResolutionDialog : public QDialog {
    Q_OBJECT
public:
    // The resolution in pixels per millimetre.
    EditImageResolutionDialog(const QSize& pixels, double resolution, QWidget* parent = nullptr);
    ~EditImageResolutionDialog() override;

    double resolution() const;

public slots:
    void on_resolutionEdit_editingFinished();
    void on_widthEdit_editingFinished();
    void on_heightEdit_editingFinished();
    void on_okButton_clicked();

private:
    struct Data;
    std::unique_ptr<Data> d;
};

} // namespace LibraryModule
