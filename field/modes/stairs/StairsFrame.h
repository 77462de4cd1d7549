#pragma once
// The stairs result screen: the model page with the overall figures, the side and top views,
// and the check page with the tread and riser margin tables. The computations are the stairs
// solution's; the screen shows them and forwards what the user edits.

#include "modes/stairs/StairsSolution.h"

#include <QtWidgets/QFrame>

class QLabel;
class QRadioButton;
class QSignalMapper;
class QStackedWidget;
class QTabWidget;
class QTableWidget;

namespace Kit {
class LineEdit;
}

namespace FieldModes {

class StairsSideViewWidget;
class StairsTopViewWidget;

class StairsFrame : public QFrame {
    Q_OBJECT
public:
    explicit StairsFrame(QWidget* parent = nullptr);
    ~StairsFrame() override;

    StairsSolution& solution() { return m_solution; }
    StairsParameters& parameters() { return m_solution.parameters(); }

    // The form's parts that the main window and the tests reach.
    QStackedWidget* stackedWidget;
    QTabWidget* tabWidget;
    QTabWidget* qcTabWidget;
    Kit::LineEdit* measuredDepthEdit;
    Kit::LineEdit* measuredHeightEdit;
    Kit::LineEdit* pitchEdit;
    Kit::LineEdit* stepLengthEdit;
    Kit::LineEdit* bottomOffsetEdit;
    Kit::LineEdit* treadInclinationHeightEdit;
    Kit::LineEdit* treadInclinationAngleEdit;
    QRadioButton* riserOnTreadRadio;
    QRadioButton* riserOnConcreteRadio;
    StairsSideViewWidget* sideViewWidget;
    StairsTopViewWidget* topViewWidget;
    Kit::LineEdit* totalRiseEdit;
    Kit::LineEdit* defaultRiseEdit;
    Kit::LineEdit* defaultGoingEdit;
    QTableWidget* verticalQcTable;
    QTableWidget* horizontalQcTable;

    void retranslateUi();

public slots:
    void showModelPage();
    void showCheckPage();
    void updateDerivedMeasurements();
    void updateTreadInclination();
    void on_treadInclinationHeight_changed();
    void on_treadInclinationAngle_changed();
    void on_bottomOffsetEdit_changed();
    void on_riserOnTreadRadio_clicked();
    void on_riserOnConcreteRadio_clicked();
    void on_defaultRise_changed();
    void on_defaultGoing_changed();
    void on_rise_changed(int row);
    void on_treadThickness_changed(int row);
    void on_skipRiser_changed(int row);
    void on_going_changed(int row);
    void on_riserThickness_changed(int row);
    void on_skipTread_changed(int row);
    void fillVerticalQcTable();
    void fillHorizontalQcTable();
    void restoreVerticalQcTableScrollPosition();
    void restoreHorizontalQcTableScrollPosition();

protected:
    void changeEvent(QEvent* event) override;

private:
    void stepCellChanged(QTableWidget* table, int row, int column, int parameter, double StairsStep::*field,
        std::vector<double>& list, bool treadSide);
    void defaultChanged(
        Kit::LineEdit* edit, int parameter, double StairsStep::*field, std::vector<double>& list, bool treadSide);

    StairsSolution m_solution;
    QSignalMapper* m_mappers[6] {};
    int m_verticalScroll = 0;
    int m_horizontalScroll = 0;
    QList<QLabel*> m_labels;
};

} // namespace FieldModes
