#pragma once

// The explorer frame's own small dialogs: the new measurement (a name and a kind) and the
// viewer of an image file in the 2D view.

#include "workshop/explorer/ExplorerFrame.h"

#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtWidgets/QDialog>

class QComboBox;
class QLineEdit;

namespace Tqn {
class Shapes2DWidget;
}

namespace ExplorerModule {

class NewMeasurementDialog : public QDialog {
    Q_OBJECT
public:
    explicit NewMeasurementDialog(QWidget* parent = nullptr);

    NewMeasurementChoice choice() const;
    QLineEdit* nameEdit() const { return m_name; }
    QComboBox* kindCombo() const { return m_kind; }

public slots:
    // Refuses an empty name and one the file-name rule refuses, with the reason shown.
    void accept() override;

private:
    QLineEdit* m_name;
    QComboBox* m_kind;
};

// An image from a root, decoded as the previews are (its size checked first), shown in the 2D
// view with zoom and scrolling. A file that does not decode shows a message instead.
class ImageViewerDialog : public QDialog {
    Q_OBJECT
public:
    explicit ImageViewerDialog(const QString& imageFile, QWidget* parent = nullptr);

    const QImage& image() const { return m_image; }
    Tqn::Shapes2DWidget* view() const { return m_view; }

private:
    QImage m_image;
    Tqn::Shapes2DWidget* m_view;
};

// The largest side an image is decoded to for the viewer.
inline constexpr int kViewerImageSize = 4096;

} // namespace ExplorerModule
