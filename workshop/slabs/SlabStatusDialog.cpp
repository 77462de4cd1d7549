#include "workshop/slabs/SlabStatusDialog.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace SlabInventoryModule {

namespace {

int64_t total(const SlabStatusCounts& counts)
{
    return int64_t(counts.available) + counts.reserved + counts.sold;
}

} // namespace

EditSlabStatusDialog::EditSlabStatusDialog(const QString& slabName, const SlabStatusCounts& counts, QWidget* parent)
    : QDialog(parent,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint
            | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("EditSlabStatusDialog"));
    resize(300, 200);
    setWindowTitle(tr("Edit Slab Status"));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    m_slabLabel = new QLabel(tr("Slab:"), this);
    m_slabLabel->setObjectName(QStringLiteral("slabLabel"));
    // Slab names come from a shared folder: never read as markup.
    m_nameLabel = new QLabel(this);
    m_nameLabel->setObjectName(QStringLiteral("slabNameLabel"));
    m_nameLabel->setTextFormat(Qt::PlainText);
    m_nameLabel->setText(slabName);
    top->addWidget(m_slabLabel);
    top->addWidget(m_nameLabel, 1);
    layout->addLayout(top);

    auto* group = new QGroupBox(tr("Status"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    auto* groupLayout = new QVBoxLayout(group);
    m_stack = new QStackedWidget(group);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    groupLayout->addWidget(m_stack);

    auto* simple = new QWidget;
    simple->setObjectName(QStringLiteral("simplePage"));
    auto* simpleLayout = new QVBoxLayout(simple);
    const char* radioNames[3] = { "availableRadioButton", "reservedRadioButton", "soldRadioButton" };
    const QString radioTexts[3] = { tr("Available"), tr("Reserved"), tr("Sold") };
    auto* radios = new QButtonGroup(simple);
    for (int i = 0; i < 3; ++i) {
        m_radio[i] = new QRadioButton(radioTexts[i], simple);
        m_radio[i]->setObjectName(QString::fromLatin1(radioNames[i]));
        radios->addButton(m_radio[i]);
        simpleLayout->addWidget(m_radio[i]);
    }
    auto* advanced = new QPushButton(tr("Advanced"), simple);
    advanced->setObjectName(QStringLiteral("advancedButton"));
    advanced->setAutoDefault(false);
    simpleLayout->addWidget(advanced, 0, Qt::AlignLeft);
    m_stack->addWidget(simple);

    auto* countPage = new QWidget;
    countPage->setObjectName(QStringLiteral("advancedPage"));
    auto* grid = new QGridLayout(countPage);
    const QString captions[4] = { tr("Available:"), tr("Reserved:"), tr("Sold:"), tr("Total:") };
    const char* spinNames[3] = { "availableSpinBox", "reservedSpinBox", "soldSpinBox" };
    const char* oldNames[4] = { "oldAvailableLabel", "oldReservedLabel", "oldSoldLabel", "oldTotalLabel" };
    for (int row = 0; row < 4; ++row) {
        auto* caption = new QLabel(captions[row], countPage);
        caption->setObjectName(QStringLiteral("label_%1").arg(row + 2));
        grid->addWidget(caption, row, 0);
        if (row < 3) {
            m_spin[row] = new QSpinBox(countPage);
            m_spin[row]->setObjectName(QString::fromLatin1(spinNames[row]));
            m_spin[row]->setMinimumWidth(50);
            m_spin[row]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_spin[row]->setRange(0, 99999);
            grid->addWidget(m_spin[row], row, 1);
        }
        else {
            m_total = new QLabel(QStringLiteral("0"), countPage);
            m_total->setObjectName(QStringLiteral("totalLabel"));
            m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(m_total, row, 1);
        }
        m_old[row] = new QLabel(QStringLiteral("(0)"), countPage);
        m_old[row]->setObjectName(QString::fromLatin1(oldNames[row]));
        grid->addWidget(m_old[row], row, 2);
    }
    m_stack->addWidget(countPage);
    layout->addWidget(group);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setAutoDefault(false);
    bottom->addWidget(m_ok);
    bottom->addWidget(cancel);
    layout->addLayout(bottom);

    m_slabLabel->setVisible(!slabName.isEmpty());
    m_nameLabel->setVisible(!slabName.isEmpty());
    if (counts.available > 0)
        m_radio[0]->setChecked(true);
    else if (counts.reserved > 0)
        m_radio[1]->setChecked(true);
    else if (counts.sold > 0)
        m_radio[2]->setChecked(true);
    m_spin[0]->setValue(counts.available);
    m_spin[1]->setValue(counts.reserved);
    m_spin[2]->setValue(counts.sold);
    const int64_t sum = total(counts);
    m_total->setText(QString::number(sum));
    m_old[0]->setText(QStringLiteral("(%1)").arg(counts.available));
    m_old[1]->setText(QStringLiteral("(%1)").arg(counts.reserved));
    m_old[2]->setText(QStringLiteral("(%1)").arg(counts.sold));
    m_old[3]->setText(QStringLiteral("(%1)").arg(sum));

    connect(advanced, &QPushButton::clicked, this, &EditSlabStatusDialog::showAdvanced);
    for (QSpinBox* spin : m_spin)
        connect(spin, &QSpinBox::valueChanged, this, &EditSlabStatusDialog::updateTotal);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ok, &QPushButton::clicked, this, &EditSlabStatusDialog::on_okButton_clicked);

    if (sum != 1)
        m_stack->setCurrentIndex(1);
    resize(200, minimumSizeHint().height());
}

EditSlabStatusDialog::~EditSlabStatusDialog() = default;

SlabStatusCounts EditSlabStatusDialog::statusCounts() const
{
    if (m_stack->currentIndex() == 1)
        return { m_spin[0]->value(), m_spin[1]->value(), m_spin[2]->value() };
    if (m_radio[0]->isChecked())
        return { 1, 0, 0 };
    if (m_radio[1]->isChecked())
        return { 0, 1, 0 };
    if (m_radio[2]->isChecked())
        return { 0, 0, 1 };
    return {};
}

void EditSlabStatusDialog::showAdvanced()
{
    m_stack->setCurrentIndex(1);
}

void EditSlabStatusDialog::updateTotal()
{
    m_total->setText(QString::number(total(statusCounts())));
}

void EditSlabStatusDialog::on_okButton_clicked()
{
    if (total(statusCounts()) != 0) {
        accept();
        return;
    }
    QMessageBox::critical(this, windowTitle(), tr("At least 1 slab has to remain."), QMessageBox::Ok);
}

} // namespace SlabInventoryModule
