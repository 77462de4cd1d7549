#include "transfer/ReportInfoFrame.h"

#include "transfer/PdfDataItem.h"
#include "transfer/ReportTextPage.h"
#include "transfer/SignatureFrame.h"

#include "core/DeviceFolders.h"
#include "projects/ProjectInfoFile.h"
#include "settings/DrawingInfoFrame.h"
#include "settings/MsrAttrFrame.h"

#include "base/text/ValueFormatter.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QTabWidget>

#include <exception>
#include <memory>

namespace FieldTransfer {

namespace {
namespace report_info_frame {

QString uiText(const char* text)
{
    return QCoreApplication::translate("ReportInfoFrameClass", text);
}

QWidget* tab(QTabWidget* tabs, const char* name)
{
    auto* page = new QWidget();
    page->setObjectName(QLatin1String(name));
    tabs->addTab(page, QString());
    return page;
}

template <class W> W* placed(QWidget* tab, W* content, const char* name)
{
    content->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(content);
    return content;
}

// A list of the information template of its kind; the built-in fields when the template, or
// the device's folders themselves, cannot be read.
std::unique_ptr<TqnSD::MsrAttrList> templateList(bool measurement)
{
    QString path;
    try {
        path = measurement ? FieldProjects::measurementTemplatePath() : FieldProjects::projectTemplatePath();
    }
    catch (const std::exception&) {
        path.clear();
    }
    return FieldProjects::loadProjectInfoFile(QFileInfo(), path);
}

// The device's default custom items; none when they, or the device's folders, cannot be read.
TqnSD::MsrReportContent defaultItems()
{
    TqnSD::MsrReportContent items;
    try {
        FieldCore::loadDefaultReportItemList(items);
    }
    catch (const std::exception&) {
        items = {};
    }
    return items;
}

} // namespace report_info_frame
} // namespace

namespace rif = report_info_frame;

ReportInfoFrame::ReportInfoFrame(QWidget* parent)
    : QWidget(parent)
{
    setupUi();
    retranslateUi();
    connect(customInfoWidget, &ReportTextPageWidget::modified, this, &ReportInfoFrame::onModified);
}

ReportInfoFrame::~ReportInfoFrame() = default;

void ReportInfoFrame::setupUi()
{
    setObjectName(QStringLiteral("ReportInfoFrameClass"));
    resize(716, 562);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    groupBox = new QGroupBox(this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* groupLayout = new QVBoxLayout(groupBox);
    tabWidget = new QTabWidget(groupBox);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    groupLayout->addWidget(tabWidget);
    verticalLayout->addWidget(groupBox);
    tabProfiles = rif::tab(tabWidget, "tabProfiles");
    tabProject = rif::tab(tabWidget, "tabProject");
    tabMeasurement = rif::tab(tabWidget, "tabMeasurement");
    tabCustomInfo = rif::tab(tabWidget, "tabCustomInfo");
    tabSignature = rif::tab(tabWidget, "tabSignature");
    drawingInfoFrame = rif::placed(tabProfiles, new Field::DrawingInfoFrame(tabProfiles), "drawingInfoFrame");
    projectInfoFrame = rif::placed(tabProject, new Field::MsrAttrFrame(tabProject), "projectInfoFrame");
    measurementInfoFrame = rif::placed(tabMeasurement, new Field::MsrAttrFrame(tabMeasurement), "measurementInfoFrame");
    customInfoWidget = rif::placed(tabCustomInfo, new ReportTextPageWidget(tabCustomInfo), "customInfoWidget");
    signatureFrame = rif::placed(tabSignature, new SignatureFrame(tabSignature), "signatureFrame");
    signatureFrame->setFrameShape(QFrame::StyledPanel);
    signatureFrame->setFrameShadow(QFrame::Raised);
    tabWidget->setCurrentIndex(0);
}

void ReportInfoFrame::retranslateUi()
{
    tabWidget->setTabText(tabWidget->indexOf(tabProfiles), rif::uiText("Details"));
    tabWidget->setTabText(tabWidget->indexOf(tabProject), rif::uiText("Project"));
    tabWidget->setTabText(tabWidget->indexOf(tabMeasurement), rif::uiText("Measurement"));
    tabWidget->setTabText(tabWidget->indexOf(tabCustomInfo), rif::uiText("Custom Info"));
    tabWidget->setTabText(tabWidget->indexOf(tabSignature), rif::uiText("Signature"));
}

void ReportInfoFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void ReportInfoFrame::setMeasurement(TqnSD::MsrDataModel* measurement, bool templatesEditable)
{
    // The one shown so far keeps what was typed into its custom page before it is let go.
    if (m_measurement && m_measurement != measurement) {
        customInfoWidget->commitItems();
        storeCustomItems();
    }
    m_measurement = measurement;
    TqnSD::MsrDataModel* m = measurement;
    if (m) {
        std::unique_ptr<TqnSD::MsrAttrList> project = projectInformationAbove(this, QString());
        if (!project)
            project = rif::templateList(false);
        projectInfoFrame->setProjectInfo(std::move(project), templatesEditable);
        if (!m->attrList())
            m->adoptAttrList(rif::templateList(true));
        measurementInfoFrame->setMeasurementInfo(m->attrList(), templatesEditable);
    }
    else {
        // The measurement's list may go once the screen has let go of it.
        measurementInfoFrame->setMeasurementInfo(nullptr, templatesEditable);
    }
    // The program's date format, set at start-up from the device's European date flag.
    drawingInfoFrame->setEuropeanDates(Tqn::ValueFormatter::current().dateFormat != 1);
    drawingInfoFrame->setModel(m);
    drawingInfoFrame->clear();
    if (m)
        drawingInfoFrame->refresh();
    signatureFrame->setSignature(m ? &m->signature() : nullptr);
    if (m) {
        if (m->reportItems().textBlocks.empty() && m->reportItems().textTables.empty()) {
            const TqnSD::MsrReportContent defaults = rif::defaultItems();
            if (!defaults.textBlocks.empty() || !defaults.textTables.empty())
                m->setReportItems(defaults);
        }
        m_items = m->reportItems();
        customInfoWidget->setPage(&m_items);
    }
    else {
        customInfoWidget->clearPage();
        m_items = {};
    }
}

void ReportInfoFrame::storeCustomItems()
{
    if (m_measurement && !(m_items == m_measurement->reportItems()))
        m_measurement->setReportItems(m_items);
}

void ReportInfoFrame::onModified()
{
    if (!m_measurement)
        return;
    customInfoWidget->commitItems();
    storeCustomItems();
    m_measurement->setChanged(true);
    if (TqnSD::MsrAttrList* list = m_measurement->attrList())
        list->setChanged(true);
}

} // namespace FieldTransfer
