/*
 * Puts a TargetPointDeviationsWidget into a frameless dialog with an export and a close button.
 * The constructor builds the layout, hands the table to the widget and only then connects the
 * buttons; the export itself is left to the widget, which gets the file name stored here as its
 * suggestion.
 */
#include "modes/survey/TargetPointDeviationsDialog.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

#include "measurement/MsrOutputTable.h"
#include "modes/survey/TargetPointDeviationsWidget.h"

namespace FieldModes {

TargetPointDeviationsDialog::TargetPointDeviationsDialog(
    const TqnSD::MsrOutputTable* table, const QString& exportName, Tqn::Ipc::ServiceProxies* proxies, QWidget* parent)
    : Kit::Dialog(parent)
    , m_proxies(proxies)
    , m_exportName(exportName)
{
    setObjectName(QStringLiteral("TargetPointDeviationsDialog"));
    // Without a frame there is no title bar, so the table's name is shown as the group box's title
    // further down.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    resize(714, 441);
    auto* outer = new QVBoxLayout(this);
    groupBox = new QGroupBox(this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    outer->addWidget(groupBox);
    auto* inner = new QVBoxLayout(groupBox);
    targetPointDeviationsWidget = new TargetPointDeviationsWidget(groupBox);
    targetPointDeviationsWidget->setObjectName(QStringLiteral("targetPointDeviationsWidget"));
    inner->addWidget(targetPointDeviationsWidget);
    inner->addSpacing(6);
    auto* row = new QHBoxLayout();
    const auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(QCoreApplication::translate("TargetPointDeviationsDialog", text), groupBox);
        b->setObjectName(QLatin1String(name));
        b->setMinimumWidth(100);
        b->setFixedHeight(48);
        // Push buttons in a dialog are auto-default, and Enter could otherwise start an export.
        b->setAutoDefault(false);
        return b;
    };
    exportButton = button("exportButton", QT_TRANSLATE_NOOP("TargetPointDeviationsDialog", "Export..."));
    closeButton = button("closeButton", QT_TRANSLATE_NOOP("TargetPointDeviationsDialog", "Close"));
    row->addWidget(exportButton);
    row->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(closeButton);
    inner->addLayout(row);

    targetPointDeviationsWidget->setTable(table);
    // A table without a name leaves the title empty.
    if (table && table->objectName())
        groupBox->setTitle(QString::fromUtf16(table->objectName()));
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    // Connected by hand. The slot's name also fits Qt's pattern for connecting by name, so adding
    // connectSlotsByName here would run the export twice for each click.
    connect(exportButton, &QPushButton::clicked, this, &TargetPointDeviationsDialog::on_exportButton_clicked);
}

void TargetPointDeviationsDialog::on_exportButton_clicked()
{
    targetPointDeviationsWidget->saveDeviations(m_exportName);
}

} // namespace FieldModes
