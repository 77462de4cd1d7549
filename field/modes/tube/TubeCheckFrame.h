#pragma once
// The tube check screen: the inspection page lists the measured tube by sections (LRA) or by
// points (XYZ), tangent or intersection points each; the comparison page judges it against the
// master tube value by value, coloured, with Pass or Fail where a tolerance applies and one
// overall verdict. The export buttons write what a tab shows as CSV.

#include <QtWidgets/QFrame>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTableView;
class QTableWidget;
class QWidget;

namespace TqnSD {
class MsrOutputTableList;
class MsrTubeCheckData;
} // namespace TqnSD

namespace FieldModes {

class TubeTableModel;

// The tube check's own comparison cell (the stairs frame has another of that name).
namespace TubeCheck {

// One value cell of a comparison table: the text right-aligned, a green Pass or red Fail icon
// on the left (verdict 1 or 2), or neither (0).
class ComparisonCellWidget : public QWidget {
    Q_OBJECT
public:
    ComparisonCellWidget(const QString& text, int verdict, QWidget* parent = nullptr);

    QLabel* iconLabel = nullptr;
    QLabel* textLabel = nullptr;
};

} // namespace TubeCheck

class TubeCheckFrame : public QFrame {
    Q_OBJECT
public:
    explicit TubeCheckFrame(QWidget* parent = nullptr);
    ~TubeCheckFrame() override;

    // Not owned; null allowed. Clearing the data drops the inspection models at once, so that
    // nothing can read the gone tube.
    void setTubeCheckData(TqnSD::MsrTubeCheckData* checkData);
    TqnSD::MsrTubeCheckData* tubeCheckData() const { return m_data; }
    void updateComparison();

    static void writeTubeSolutionTables(TqnSD::MsrOutputTableList& tables, const TqnSD::MsrTubeCheckData& checkData);

    // The form.
    QStackedWidget* stackedWidget = nullptr;
    QWidget* inspectionPage = nullptr;
    QWidget* comparePage = nullptr;
    QGroupBox* groupBox = nullptr;
    QTabWidget* inspectionTabWidget = nullptr;
    QWidget* inspectionBendsTab = nullptr;
    QRadioButton* tangentPointsLraRadio = nullptr;
    QRadioButton* intersectionPointsLraRadio = nullptr;
    QTableView* inspectBendsTable = nullptr;
    QPushButton* exportCsvBendsButton = nullptr;
    QWidget* inspectionPositionTab = nullptr;
    QRadioButton* tangentPointsXyzRadio = nullptr;
    QRadioButton* intersectionPointsXyzRadio = nullptr;
    QTableView* inspectPointsTable = nullptr;
    QPushButton* exportCsvPointsButton = nullptr;
    QGroupBox* groupBox_4 = nullptr;
    QTabWidget* comparisonTabWidget = nullptr;
    QWidget* compareOverallTab = nullptr;
    QLabel* label_4 = nullptr;
    QLabel* overallPassFailIconLabel = nullptr;
    QLabel* overallPassFailTextLabel = nullptr;
    QTableWidget* compareOverallTable = nullptr;
    QPushButton* exportOverallButton = nullptr;
    QWidget* compareTangentPointsTab = nullptr;
    QTableWidget* compareTangentPointsTable = nullptr;
    QPushButton* exportTangentButton = nullptr;
    QWidget* compareIntersectionPointsTab = nullptr;
    QTableWidget* compareIntersectionPointsTable = nullptr;
    QPushButton* exportIntersectionButton = nullptr;
    QWidget* compareBendsTab = nullptr;
    QTableWidget* compareBendsTable = nullptr;
    QPushButton* exportBendsButton = nullptr;

public slots:
    void on_inspectionLraConfiguration_changed();
    void on_inspectionXyzConfiguration_changed();
    void on_exportCsvButton_clicked();
    void on_comparisonTabWidget_changed(int index);
    void on_resizeCompareBendsTableColumns();
    void on_exportComparisonTable();
    void showInspectPage();
    void showComparePage();

protected:
    void changeEvent(QEvent* event) override;

private:
    void buildForm();
    void retranslateUi();
    bool fillOverallTable();
    bool fillPointComparisonTable(QTableWidget* table, int type);
    bool fillBendComparisonTable();
    void setInspectionModel(QTableView* view, TubeTableModel* model);
    bool exportTo(const QString& title, const QByteArray& content);

    TqnSD::MsrTubeCheckData* m_data = nullptr;
};

} // namespace FieldModes
