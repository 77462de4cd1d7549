#pragma once

// The dialog in which the data of a tube-check measurement are prepared: the tube information,
// the master tube (typed, pasted or imported, in one of four formats), the alignment points
// picked in a 3D view and the tolerances per check kind and section. It edits its own copy of
// the data; the caller copies them back after OK.

#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "basegui/forward.h"
#include "measurement/TubeCheckData.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QSignalMapper;
class QTabWidget;
class QTableView;
class QTableWidget;
class QToolButton;

namespace TubeCheck {

class TubeDisplayFrame;
class TubeMasterDataModel;

using TubeTolerance = TqnSD::MsrTubeTolerance;

// The editor's three settings, kept by its caller (the explorer's group "Explorer"): read when
// the dialog is built, and the two it changes handed back afterwards.
struct TubeCheckSettings {
    int rotationType = 0; // bit 0 clockwise, bit 1 absolute
    int lastMasterDataFormat = 0;
    QString lastImportDir;
};

// A plain table view; the dialog adds the keys.
class TubeTableView;

class TubeCheckDataDlg : public QDialog {
    Q_OBJECT
public:
    // The file the import reads: (parent, caption, start folder, filter) -> path, empty for none.
    using ChooseFile = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;

    explicit TubeCheckDataDlg(const TubeCheckSettings& settings, QWidget* parent = nullptr);
    ~TubeCheckDataDlg() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Fills the form from data and runs the dialog; 1 after OK.
    virtual int exec() override;

    TqnSD::MsrTubeCheckData data;

    // The settings as the dialog leaves them (format and import folder updated).
    const TubeCheckSettings& settings() const { return m_settings; }
    void setChooseFile(ChooseFile choose) { m_chooseFile = std::move(choose); }

    void updateDisplay();
    void updateToleranceRows();
    TubeMasterDataModel& masterDataModel() { return *m_model; }
    const std::vector<TubeTolerance>& toleranceRows() const { return m_toleranceRows; }

    // The form's widgets, for the owner's tests.
    QTabWidget* tabWidget() const { return m_tabs; }
    QLineEdit* diameterEdit() const { return m_diameter; }
    QLineEdit* wallEdit() const { return m_wall; }
    QLineEdit* bendRadiusEdit() const { return m_bendRadius; }
    QLineEdit* startOffsetEdit() const { return m_startOffset; }
    QLineEdit* endOffsetEdit() const { return m_endOffset; }
    QComboBox* masterDataFormatComboBox() const { return m_formatCombo; }
    QTableView* masterDataTableView() const;
    QPushButton* masterDataImportButton() const { return m_importButton; }
    TubeDisplayFrame* displayFrame() const { return m_frame; }
    QTableWidget* tolerancesTableWidget() const { return m_tolerances; }
    QPushButton* okButton() const { return m_ok; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void on_tabWidget_currentChanged(int index);
    void on_masterDataFormatComboBox_currentIndexChanged(int index);
    void onCopyMasterDataSelection();
    void onPasteMasterData();
    void on_masterDataImportButton_clicked();
    void on_selectButton_clicked();
    void on_panButton_clicked();
    void on_zoomButton_clicked();
    void on_rotateButton_clicked();
    void on_alignAllButton_clicked();
    void on_alignNoneButton_clicked();
    void onToleranceAppliesToChanged(int row);
    void onToleranceSectionsChanged(int row);
    void onToleranceNegativeChanged(int row);
    void onTolerancePositiveChanged(int row);
    void onToleranceRemoveClicked(int row);
    void on_okButton_clicked();

private:
    void buildForm();
    void setUpToleranceTable();
    void loadToleranceRows();
    void buildToleranceRow(int row);
    void setToleranceCellWidget(int row, int column, QWidget* widget, const char* signal);
    void setDisabledToleranceCell(int row, int column);
    void onToleranceValueChanged(int row, bool positive);
    // Whether the dialog may go on; the master tube changes only when the table converts.
    // Releases the caller's wait cursor before it asks.
    bool commitMasterData(Tqn::WaitCursorGuard& wait);
    // Releases the wait cursor, shows the tab and the edit, and says why OK cannot go on.
    void failOk(Tqn::WaitCursorGuard& wait, int tab, QLineEdit* edit, const QString& text);
    bool handleTableKey(QKeyEvent* event);
    // The master point of an alignment index: start tangent point of section d / 2 for an
    // even d, its end tangent point for an odd d.
    Ulv::Vec3 masterPoint(int32_t d) const;

    TubeCheckSettings m_settings;
    ChooseFile m_chooseFile;
    std::unique_ptr<TubeMasterDataModel> m_model;
    std::vector<TubeTolerance> m_toleranceRows;
    QSignalMapper* m_mappers[5] = {};
    int32_t m_currentTab = 0;

    QTabWidget* m_tabs = nullptr;
    QLineEdit* m_diameter = nullptr;
    QLineEdit* m_wall = nullptr;
    QLineEdit* m_bendRadius = nullptr;
    QLineEdit* m_startOffset = nullptr;
    QLineEdit* m_endOffset = nullptr;
    QComboBox* m_formatCombo = nullptr;
    TubeTableView* m_table = nullptr;
    QPushButton* m_importButton = nullptr;
    QToolButton* m_selectButton = nullptr;
    TubeDisplayFrame* m_frame = nullptr;
    QPushButton* m_alignAll = nullptr;
    QPushButton* m_alignNone = nullptr;
    QTableWidget* m_tolerances = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

// The text of the button that opens the dialog ("Tube Check data...", context
// "TubeCheckDataDlg"): its owners show it with the editor's other texts.
QString tubeCheckDataButtonText();

// The translated text of a tolerance kind (context "getToleranceDescriptions").
QString toleranceKindText(int32_t kind);

} // namespace TubeCheck
