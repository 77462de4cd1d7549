#pragma once
// The 3D view dialog's two tables (the document's measurements with their 3D visibility, and
// drawings with name, plane offset, thickness and visibility) and the popup that shows the
// angle between two drawing planes. The models never change the document: they report edits
// and clicks with a drawing index and are given the new state back.

#include <QtCore/QAbstractTableModel>
#include <QtGui/QIcon>
#include <QtWidgets/QFrame>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "workshop/draw/model/DrawingData.h"

class QLabel;

namespace DrawingModule {

class SelectDrawingWidget;

class MeasurementsTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Row {
        QString name; // null for the drawings without a measurement
        std::vector<int> drawings;
        int state = 0; // 0 hidden, 1 shown, 2 partly shown
    };

    explicit MeasurementsTableModel(QObject* parent = nullptr);

    void setMeasurements(const std::vector<DrawingData::DrawingPtr>& drawings, const std::vector<bool>& shown);
    void setVisibility(const std::vector<bool>& shown);
    const std::vector<Row>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

public slots:
    void onItemClicked(const QModelIndex& index);

signals:
    void renameMeasurement(int drawingIndex, QString name);
    void showMeasurementInfo(int drawingIndex);
    void toggleMeasurementVisibility(int drawingIndex);

private:
    std::vector<Row> m_rows;
};

class MeasurementDrawingsTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct DrawingRow {
        QString name;
        double planeOffset = 0.0;
        double thickness = 0.0;
        bool visible = false;
    };

    explicit MeasurementDrawingsTableModel(QWidget* parentWidget, QObject* parent = nullptr);

    void setDrawings(const std::vector<DrawingData::DrawingPtr>& drawings, const std::vector<bool>& shown);
    void setVisibility(const std::vector<bool>& shown);
    // The rows the table shows, as drawing indices in this order.
    void setShownRows(std::vector<int> drawingIndices);
    const std::vector<int>& shownRows() const { return m_shown; }
    const std::vector<DrawingRow>& drawingRows() const { return m_drawings; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

public slots:
    void onItemClicked(const QModelIndex& index);

signals:
    void renameDrawing(int drawingIndex, QString name);
    void toggleDrawingVisibility(int drawingIndex);
    void changePlaneOffset(int drawingIndex, double offset);
    void changeThickness(int drawingIndex, double thickness);

private:
    QWidget* m_parentWidget;
    std::vector<DrawingRow> m_drawings;
    std::vector<int> m_shown;
};

// The angle between the planes of two drawings (180 degrees for one plane); NaN when either
// stored plane cannot be inverted.
double planesAngle(const DrawingData::Drawing& a, const DrawingData::Drawing& b);

class PlanesAngleWidget : public QFrame {
    Q_OBJECT
public:
    using CurrentDrawingFunction = std::function<std::optional<int>()>;
    PlanesAngleWidget(CurrentDrawingFunction currentDrawing, QWidget* parent);
    ~PlanesAngleWidget() override;

    void setDrawings(const std::vector<DrawingData::DrawingPtr>& drawings);
    SelectDrawingWidget* firstSelector() const;
    SelectDrawingWidget* secondSelector() const;
    QString angleText() const;

public slots:
    void onChangeToCurrentDrawing();
    void updateAngle();

private:
    struct Data;
    std::unique_ptr<Data> d;
};

} // namespace DrawingModule
