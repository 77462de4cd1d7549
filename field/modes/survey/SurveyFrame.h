#pragma once

// The survey report page: the target deviations the survey stored in the
// measurement, with their CSV export.

#include <QtCore/QString>
#include <QtWidgets/QFrame>

#include "measurement/MsrOutputTable.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace TqnSD {
class MsrDataModel;
}

namespace FieldModes {

class TargetPointDeviationsWidget;

class SurveyFrame : public QFrame {
    Q_OBJECT
public:
    explicit SurveyFrame(QWidget* parent = nullptr);

    // Shows the measurement's "Target Point Deviations" table, else its first
    // output table; a measurement without one shows an empty table. The
    // measurement must outlive what is shown.
    void setMeasurement(const TqnSD::MsrDataModel& measurement);

    QGroupBox* groupBox = nullptr;
    QLabel* label = nullptr;
    TargetPointDeviationsWidget* targetPointDeviationsWidget = nullptr;
    QPushButton* exportButton = nullptr;

    const QString& exportName() const { return m_exportName; }

public slots:
    void on_exportButton_clicked();

private:
    QString m_exportName;
    // Shown when the measurement holds no output table.
    TqnSD::MsrOutputTable m_empty;
};

} // namespace FieldModes
