/*
 * Builds the page that lists a survey's target point deviations and lets the user export them. The
 * constructor lays out the widgets and starts with an empty table; setMeasurement then puts one of
 * the measurement's output tables in its place and stores the matching export name. A click on the
 * button passes that stored name to the table widget, so the name is the one from the latest
 * setMeasurement call.
 */
#include "modes/survey/SurveyFrame.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

#include "measurement/MsrDataModel.h"
#include "measurement/SurveyComputations.h"
#include "modes/survey/TargetPointDeviationsWidget.h"

#include <string_view>

namespace FieldModes {

SurveyFrame::SurveyFrame(QWidget* parent)
    : QFrame(parent)
    , m_empty(TqnSD::surveyTargetTableName())
{
    setObjectName(QStringLiteral("SurveyFrame"));
    resize(596, 605);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    groupBox = new QGroupBox(this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    outer->addWidget(groupBox);
    auto* inner = new QVBoxLayout(groupBox);
    label = new QLabel(QCoreApplication::translate("SurveyFrame", "Target point deviations"), groupBox);
    label->setObjectName(QStringLiteral("label"));
    inner->addWidget(label);
    targetPointDeviationsWidget = new TargetPointDeviationsWidget(groupBox);
    targetPointDeviationsWidget->setObjectName(QStringLiteral("targetPointDeviationsWidget"));
    targetPointDeviationsWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Stretch 1 gives this widget the spare height; the label and the button row have none.
    inner->addWidget(targetPointDeviationsWidget, 1);
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 6, 0, 0);
    // The expanding spacer takes the row's free width and so pushes the button to the right.
    row->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    exportButton = new QPushButton(QCoreApplication::translate("SurveyFrame", "Export..."), groupBox);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    exportButton->setMinimumWidth(100);
    exportButton->setFixedHeight(48);
    row->addWidget(exportButton);
    inner->addLayout(row);
    // The widget is given this member's address, so the placeholder is sized first.
    m_empty.setSize(1, 0);
    targetPointDeviationsWidget->setTable(&m_empty);
    connect(exportButton, &QPushButton::clicked, this, &SurveyFrame::on_exportButton_clicked);
}

void SurveyFrame::setMeasurement(const TqnSD::MsrDataModel& measurement)
{
    const TqnSD::MsrOutputTableList& tables = measurement.outputTables();
    // Tables the templater kept when the report was stored may stand before the report's own:
    // the page shows the target deviations, the first table only when there are none.
    const TqnSD::MsrOutputTable* table = tables.count() > 0 ? tables.get(0) : nullptr;
    const std::u16string_view target = TqnSD::surveyTargetTableName();
    for (int32_t i = 0; i < tables.count(); ++i) {
        const TqnSD::MsrOutputTable* t = tables.get(i);
        // The null check on the name comes first because a string_view cannot be built from a null
        // pointer. With three tables of which the second matches, table starts at index 0, moves
        // to index 1 and the loop ends; a later duplicate is not looked at.
        if (t && t->objectName() && std::u16string_view(t->objectName()) == target) {
            table = t;
            break;
        }
    }
    // Table is null here when the list is empty; the placeholder then replaces what an earlier
    // measurement showed.
    targetPointDeviationsWidget->setTable(table ? table : &m_empty);
    m_exportName = TqnSD::surveyExportName(measurement, true);
}

void SurveyFrame::on_exportButton_clicked()
{
    targetPointDeviationsWidget->saveDeviations(m_exportName);
}

} // namespace FieldModes
