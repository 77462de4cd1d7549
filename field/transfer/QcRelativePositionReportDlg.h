#pragma once
// The relative-position check report: per point the measured and the reference coordinates and
// their distance, the reference typed in or imported from a master-data file, the measured
// points moved onto the reference by a best rigid fit, the section values of both on a second
// tab, and the whole table exported as tab-separated text. Nothing goes back into the
// measurement.

#include <QtWidgets/QTableWidget>

#include <vector>

#include "kit/Dialog.h"
#include "transfer/QcRelativePosition.h"

class QGroupBox;
class QPushButton;
class QTabWidget;

namespace FieldTransfer {

// One coordinate record as a one-row table of x, y and z in the user's unit; the reference's
// are editable and store what is typed in millimetres.
class QcCoordinateView : public QTableWidget {
    Q_OBJECT
public:
    QcCoordinateView(QWidget* parent, QcPoint& point, bool editable);
    void refresh();

signals:
    void pointChanged();

private:
    void cellEdited(int row, int column);

    QcPoint& m_point;
    bool m_refreshing = false;
};

// One section record: length, rotation, angle and radius, never editable.
class QcSectionView : public QTableWidget {
    Q_OBJECT
public:
    QcSectionView(QWidget* parent, const SectionInfo& section);
    void refresh();

private:
    const SectionInfo& m_section;
};

class QcRelativePositionReportDlg : public Kit::Dialog {
    Q_OBJECT
public:
    QcRelativePositionReportDlg(const QcRelativePositionInput& input, QWidget* parent = nullptr);
    ~QcRelativePositionReportDlg() override;

    // Both tables built, then modal.
    int exec() override;
    void fillPositionTable();
    void fillBendsTable();

    const std::vector<QcPoint>& measured() const { return m_measured; }
    const std::vector<QcPoint>& reference() const { return m_reference; }
    const std::vector<SectionInfo>& measuredSections() const { return m_measuredSections; }
    const std::vector<SectionInfo>& referenceSections() const { return m_referenceSections; }
    QcCoordinateView* referenceView(int point) const;

    // The form ("QcRelativePositionReportDlgClass").
    QGroupBox* groupBox = nullptr;
    QTabWidget* tabWidget = nullptr;
    QWidget* tabRelativePosition = nullptr;
    QTableWidget* positionTableWidget = nullptr;
    QPushButton* importCsvButton = nullptr;
    QPushButton* calcButton = nullptr;
    QWidget* tabBend = nullptr;
    QTableWidget* bendsTableWidget = nullptr;
    QPushButton* exportPdfButton = nullptr;
    QPushButton* closeButton = nullptr;

public slots:
    void updateDistance(int row);
    void updateReferenceSections();
    void on_calcButton_clicked();
    void on_importCsvButton_clicked();
    void on_exportPdfButton_clicked();
    void on_closeButton_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void setupUi();
    void retranslateUi();
    QString browse(bool save, const QString& title);

    bool m_showBends = true;
    std::vector<QcPoint> m_measured;
    std::vector<QcPoint> m_reference;
    std::vector<SectionInfo> m_measuredSections;
    std::vector<SectionInfo> m_referenceSections;
    std::vector<QcCoordinateView*> m_measuredViews;
    std::vector<QcCoordinateView*> m_referenceViews;
    std::vector<QcSectionView*> m_referenceSectionViews;
};

} // namespace FieldTransfer
