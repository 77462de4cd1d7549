#pragma once
// The advanced tube settings: the number of straight sections, diameter, wall, start and end
// offsets, one bend radius for all bends or a table with one row per bend (skip it, force its
// radius to a typed one). The caller fills the fields before exec and reads them after Accepted.

#include "kit/Dialog.h"
#include "kit/LineEdit.h"

#include <QtCore/QItemSelectionModel>
#include <QtWidgets/QLabel>

#include <vector>

class QGroupBox;
class QPushButton;
class QRadioButton;
class QSignalMapper;
class QTableWidget;
class QTimer;

namespace FieldMeasuring {

// A check box drawn as a picture; a press of the left button toggles it.
class CustomCheckBox : public QLabel {
    Q_OBJECT
public:
    explicit CustomCheckBox(QWidget* parent = nullptr);
    ~CustomCheckBox() override;

    void setChecked(bool checked);
    bool isChecked() const { return m_checked; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool m_checked = false;
};

// A cell widget that the table view can neither show nor hide: only its owner does, through
// QWidget::setVisible.
template <class T> class ExplicitVisibilityWidget : public T {
public:
    using T::T;
    void setVisible(bool /*visible*/) override { }
};

// A selection model that never selects: the table it serves shows no selection.
class EmptySelectionModel : public QItemSelectionModel {
    Q_OBJECT
public:
    using QItemSelectionModel::QItemSelectionModel;
    void select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override;
};

struct TubeBendSetting {
    bool skip = false;
    bool forceRadius = false;
    double forcedRadius = 0.0;
    // Known from measuring; -1 when there is none.
    double measuredRadius = -1.0;
};

class MeasureTubeSettingsDlg : public Kit::Dialog {
    Q_OBJECT
public:
    // Typed numbers of straights beyond this give no more rows: a bend's number fits two digits.
    static constexpr int kMaxStraights = 100;

    explicit MeasureTubeSettingsDlg(QWidget* parent = nullptr);
    ~MeasureTubeSettingsDlg() override;

    int exec() override;

    int m_straights = 0;
    double m_diameter = 0.0;
    double m_wall = 0.0;
    double m_startOffset = 0.0;
    double m_endOffset = 0.0;
    bool m_singleRadiusMode = false;
    double m_singleRadius = 0.0;
    std::vector<TubeBendSetting> m_bends;

    QGroupBox* tubeSetupGroup = nullptr;
    QLabel* label = nullptr;
    Kit::LineEdit* straightsEdit = nullptr;
    QLabel* label_4 = nullptr;
    Kit::LineEdit* diameterEdit = nullptr;
    QLabel* label_5 = nullptr;
    Kit::LineEdit* wallEdit = nullptr;
    QLabel* label_2 = nullptr;
    Kit::LineEdit* beginOffsetEdit = nullptr;
    QLabel* label_3 = nullptr;
    Kit::LineEdit* endOffsetEdit = nullptr;
    QRadioButton* singleBendRadiusRadio = nullptr;
    Kit::LineEdit* singleBendRadiusEdit = nullptr;
    QRadioButton* multipleBendRadiiRadio = nullptr;
    QTableWidget* bendsTable = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

    // The widgets of a row's cells; null for a row that does not exist.
    CustomCheckBox* skipBox(int row) const;
    CustomCheckBox* forceBox(int row) const;
    Kit::LineEdit* radiusEdit(int row) const;

public slots:
    void on_resizeTableColumns();
    void on_straightsEdit_changed();
    void on_singleBendRadiusEdit_changed();
    void on_singleBendRadiusRadio_clicked();
    void on_skipButton_clicked(int row);
    void on_forceButton_clicked(int row);
    void on_bendRadiusEntered(int row);
    void on_okButton_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    void setUpRow(int row);
    void updateRow(int row);
    QString singleRadiusText() const;

    QSignalMapper* m_skipMapper = nullptr;
    QSignalMapper* m_forceMapper = nullptr;
    QSignalMapper* m_radiusMapper = nullptr;
    QTimer* m_resizeTimer = nullptr;
};

} // namespace FieldMeasuring
