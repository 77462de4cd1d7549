#pragma once

// The import of a master tube from the lines and arcs of a measurement or a DXF file: they are
// shown in a 3D view in which the user picks the tube's tangent points in pairs or its
// intersection points as a chain.

#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include <vector>

#include "base/Result.h"
#include "base/geometry/Geometry.h"

class QPushButton;
class QRadioButton;

namespace TqnSD {
class MsrDataModel;
}

namespace TubeCheck {

class TubeDisplayFrame;

class ImportTubeDlg : public QDialog {
    Q_OBJECT
public:
    explicit ImportTubeDlg(QWidget* parent = nullptr);
    ~ImportTubeDlg() override;

    // The contour lines and arcs of every layer, taken out of the layer's plane.
    void loadMeasurement(const TqnSD::MsrDataModel& measurement);
    // The file's lines and arcs; the reason, naming the file, when it cannot be opened or read
    // or holds more than the view takes (TubeDisplayFrame::kMaxGeometry). The view is then empty.
    Tqn::Result<void> loadDxf(const QString& path);

    // The picks after OK: pairs of tangent points, or intersection points with every inner one
    // twice, so that each two make one straight section.
    const std::vector<Ulv::Vec3>& points() const { return m_points; }
    bool tangentPoints() const;

    TubeDisplayFrame* displayFrame() const { return m_frame; }
    QRadioButton* selectTangentRadio() const { return m_tangent; }
    QRadioButton* selectIntersectRadio() const { return m_intersect; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* clearButton() const { return m_clear; }
    QPushButton* reverseButton() const { return m_reverse; }

private slots:
    void on_selectTangentRadio_toggled(bool checked);
    void on_selectButton_clicked();
    void on_panButton_clicked();
    void on_zoomButton_clicked();
    void on_rotateButton_clicked();
    void on_clearButton_clicked();
    void on_reverseButton_clicked();
    void on_okButton_clicked();

private:
    std::vector<Ulv::Vec3> m_points;
    TubeDisplayFrame* m_frame = nullptr;
    QRadioButton* m_tangent = nullptr;
    QRadioButton* m_intersect = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_reverse = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace TubeCheck
