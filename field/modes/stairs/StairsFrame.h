#pragma once
// The stairs result screen: the model page with the overall figures, the side and top views,
// and the check page with the tread and riser margin tables. The computations are the stairs
// solution's; the screen shows them and forwards what the user edits.

#include "modes/stairs/StairsSolution.h"

#include <QtWidgets/QFrame>

#include <memory>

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

    // What the main window runs. fitStairs takes up a measured staircase (false: it cannot be
    // fitted, and the user has been told why); none forgets it and the measurement kept here.
    bool fitStairs(TqnSD::MsrDataModel* measured);
    // The treads model while the frame holds it.
    TqnSD::MsrDataModel* fittedModel() { return m_solution.treadsModel(); }
    // Keeps the measurement handed over and hands back the other one: the treads model for the
    // measured staircase, and the measured staircase again for the treads model handed out.
    std::unique_ptr<TqnSD::MsrDataModel> exchangeModels(std::unique_ptr<TqnSD::MsrDataModel> model);
    bool checkParameterLimits() { return m_solution.checkParameterLimits(); }
    void storeStepAttributes() { m_solution.storeStepAttributes(); }
    // The solution's check of the glue margins; a measured going taken is shown on the pages.
    bool checkMargins();
    // Builds the treads and risers; a treads model built anew is saved in the measurement's
    // project, beside its file (a failed save is told and logged, the build still counts).
    bool buildTreadsAndRisers();
    bool generateStepSketches() { return m_solution.generateStepSketches(); }
    bool writeFittingReport() { return m_solution.writeFittingReport(); }
    bool checkPageShown() const;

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
    QLabel* formLabel(const char* name) const;
    // The first figure's label and the slope and step length as fitting is on or off.
    void showFittingChoice();
    void stepCellChanged(QTableWidget* table, int row, int column, int parameter, double StairsStep::*field,
        std::vector<double>& list, bool treadSide);
    void defaultChanged(
        Kit::LineEdit* edit, int parameter, double StairsStep::*field, std::vector<double>& list, bool treadSide);

    StairsSolution m_solution;
    QSignalMapper* m_mappers[6] {};
    int m_verticalScroll = 0;
    int m_horizontalScroll = 0;
    QList<QLabel*> m_labels;
    // The measured staircase while its treads model is handed out, and that model.
    std::unique_ptr<TqnSD::MsrDataModel> m_kept;
    const TqnSD::MsrDataModel* m_handedOut = nullptr;
    // Whether the treads handed out were outdated (a save of them hands them out and back).
    bool m_handedOutOutdated = false;
};

} // namespace FieldModes
