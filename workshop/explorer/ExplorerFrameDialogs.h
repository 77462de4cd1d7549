#pragma once

// The explorer frame's own small dialogs: the new measurement (a name and a kind) and the
// viewer of an image file in the 2D view.

#include "workshop/explorer/ExplorerFrame.h"

#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtWidgets/QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace TubeCheck {
class TubeCheckDataDlg;
}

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
    // "Tube Check data...", enabled for a tube check.
    QPushButton* tubeCheckButton() const { return m_tubeCheckButton; }
    // The tube-check data prepared so far; none until the tube-check dialog was left with OK.
    const std::shared_ptr<const TqnSD::MsrTubeCheckData>& tubeCheckData() const { return m_tubeCheckData; }

    // Called with the tube-check dialog before it runs (tests answer it from here).
    std::function<void(TubeCheck::TubeCheckDataDlg&)> beforeTubeCheckDialog;

    // The project's folder on disk: the tube check's master data are imported from there first,
    // until a folder was imported from.
    void setProjectFolder(const QString& folder) { m_projectFolder = folder; }
    // The folder the import of master data starts in: the one imported from last while it
    // exists, else the project's folder, else the home folder.
    QString importStartFolder() const;

public slots:
    // Refuses an empty name and one the file-name rule refuses, with the reason shown. A tube
    // check whose data dialog was left without OK (Cancel, its close button, Escape) while no
    // data were taken is made only when the user says so: it would carry no master tube.
    void accept() override;
    // Opens the tube-check data dialog on the data so far (its settings from and back to the
    // explorer's); OK there replaces the data by a copy of the dialog's.
    void editTubeCheckData();

private:
    QLineEdit* m_name;
    QComboBox* m_kind;
    QPushButton* m_tubeCheckButton;
    std::shared_ptr<const TqnSD::MsrTubeCheckData> m_tubeCheckData;
    QString m_projectFolder;
    // The tube-check data dialog was left without OK.
    bool m_tubeCheckDataDropped = false;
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
