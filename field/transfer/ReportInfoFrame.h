#pragma once
// The Info screen of the report pages: the overview of a measurement, its project and
// measurement information, the custom text blocks and tables and the customer's signature.
// The window hands it the current measurement when the screen is entered and none when it is
// left; every edit lands in that measurement and marks it modified, except the project tab's,
// which are offered for the project's information file.

#include <QtWidgets/QWidget>

#include "measurement/MsrReportContent.h"

class QGroupBox;
class QTabWidget;
class QVBoxLayout;

namespace TqnSD {
class MsrDataModel;
}
namespace Field {
class DrawingInfoFrame;
class MsrAttrFrame;
} // namespace Field

namespace FieldTransfer {

class ReportTextPageWidget;
class SignatureFrame;

class ReportInfoFrame : public QWidget {
    Q_OBJECT
public:
    explicit ReportInfoFrame(QWidget* parent = nullptr);
    ~ReportInfoFrame() override;

    // Feeds every tab from the measurement, which must outlive the screen or be replaced first;
    // none writes the custom page's pending edits into the measurement shown so far and lets go
    // of it. templatesEditable is passed on to both information editors.
    void setMeasurement(TqnSD::MsrDataModel* measurement, bool templatesEditable);
    TqnSD::MsrDataModel* measurement() const { return m_measurement; }

    // The form ("ReportInfoFrameClass").
    QVBoxLayout* verticalLayout = nullptr;
    QGroupBox* groupBox = nullptr;
    QTabWidget* tabWidget = nullptr;
    QWidget* tabProfiles = nullptr;
    QWidget* tabProject = nullptr;
    QWidget* tabMeasurement = nullptr;
    QWidget* tabCustomInfo = nullptr;
    QWidget* tabSignature = nullptr;
    Field::DrawingInfoFrame* drawingInfoFrame = nullptr;
    Field::MsrAttrFrame* projectInfoFrame = nullptr;
    Field::MsrAttrFrame* measurementInfoFrame = nullptr;
    ReportTextPageWidget* customInfoWidget = nullptr;
    SignatureFrame* signatureFrame = nullptr;

public slots:
    void onModified();

protected:
    void changeEvent(QEvent* event) override;

private:
    void setupUi();
    void retranslateUi();
    // The custom page's edits written into the measurement when they differ from its items.
    void storeCustomItems();

    TqnSD::MsrDataModel* m_measurement = nullptr;
    // The items the custom page edits; the measurement receives them on every edit.
    TqnSD::MsrReportContent m_items;
};

} // namespace FieldTransfer
