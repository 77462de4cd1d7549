#pragma once
// Two strips of the measuring screen that report on the pen: the pen settings bar switches
// between normal and sampled measuring and shows when a sampled point was refused; the
// planes-mirrored warning tells that a projection plane was measured from the wrong side.

#include <QtWidgets/QWidget>

class QGroupBox;
class QLabel;
class QPushButton;

namespace FieldMeasuring {

class PenSettingsBarWidget : public QWidget {
    Q_OBJECT
public:
    explicit PenSettingsBarWidget(QWidget* parent = nullptr);

    // The checked mode button orange, the other grey; the main window checks them first.
    void updateButtonColours();

    QPushButton* normalModeButton = nullptr;
    QPushButton* samplingModeButton = nullptr;
    QLabel* samplePointToleranceExceededLabel = nullptr;

signals:
    void samplingModeChanged(bool sampling);

public slots:
    void showSamplingToleranceExceeded(bool exceeded);
    void on_normalModeButton_clicked();
    void on_samplingModeButton_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
};

class PlanesMirroredWarningWidget : public QWidget {
    Q_OBJECT
public:
    explicit PlanesMirroredWarningWidget(QWidget* parent = nullptr);

    QGroupBox* groupBox = nullptr;
    QLabel* iconLabel = nullptr;
    QLabel* textLabel = nullptr;
    QPushButton* infoButton = nullptr;

public slots:
    void on_infoButton_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
};

} // namespace FieldMeasuring
