/*
 * Collects a price factor, a part of the library and a set of price fields, and closes with OK
 * only when they can be used. Each edit runs through a slot: the factor text refreshes an example
 * line, a radio button sets the choice that catalogChoice() returns, and a check box sets its flag
 * in m_selected. The buttons and their values lie in parallel vectors, matched by index. The
 * factor itself stays as text and is parsed afresh wherever it is needed.
 */
#include "workshop/library/ChangePricesDialog.h"

#include "base/text/NumberText.h"
#include "base/text/TypedText.h"
#include "workshop/library/LibraryBulkChanges.h"
#include "workshop/library/LibraryNumbers.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>
#include <optional>

namespace LibraryModule {

namespace {

// The text as a number as the program's language writes it ("1,05" in German); none for
// anything else, "nan" and "inf" among it.
std::optional<double> parsedFactor(const QString& text)
{
    // Display and input use the same decimal sign, so a factor written by the dialog can be parsed
    // again.
    return Tqn::parseTypedNumber(text.toStdString(), Tqn::typedDecimalSign());
}

} // namespace

ChangePricesDialog::ChangePricesDialog(
    const std::vector<CatalogRecord>& activeCatalogs, const QStringList& fieldLabels, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ChangePricesDialog"));
    setWindowTitle(QCoreApplication::translate("ChangePricesDialog", "Change prices"));
    resize(182, 146);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    auto* factorRow = new QHBoxLayout();
    auto* label = new QLabel(QCoreApplication::translate("ChangePricesDialog", "Factor:"), this);
    m_factorEdit = new QLineEdit(this);
    m_factorEdit->setObjectName(QStringLiteral("factorEdit"));
    factorRow->addWidget(label);
    factorRow->addWidget(m_factorEdit);
    grid->addLayout(factorRow, 0, 0, 1, 2);
    m_exampleLabel = new QLabel(this);
    m_exampleLabel->setObjectName(QStringLiteral("exampleLabel"));
    grid->addWidget(m_exampleLabel, 2, 0, 1, 2);
    grid->addItem(new QSpacerItem(20, 6, QSizePolicy::Minimum, QSizePolicy::Fixed), 3, 0);
    auto* applyTo = new QGroupBox(QCoreApplication::translate("ChangePricesDialog", "Apply to"), this);
    applyTo->setObjectName(QStringLiteral("applyToGroupBox"));
    auto* applyLayout = new QVBoxLayout(applyTo);
    auto* fields = new QGroupBox(QCoreApplication::translate("ChangePricesDialog", "Fields"), this);
    fields->setObjectName(QStringLiteral("fieldsGroupBox"));
    auto* fieldsLayout = new QVBoxLayout(fields);
    grid->addWidget(applyTo, 4, 0);
    grid->addWidget(fields, 4, 1);
    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(0, 6, 0, 0);
    buttons->addStretch();
    m_okButton = new QPushButton(QCoreApplication::translate("ChangePricesDialog", "OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setDefault(true);
    auto* cancel = new QPushButton(QCoreApplication::translate("ChangePricesDialog", "Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    buttons->addWidget(m_okButton);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 6, 0, 1, 2);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_okButton, &QPushButton::clicked, this, &ChangePricesDialog::on_okButton_clicked);
    // Connected before the initial text is set, so that setting it also fills the example label.
    connect(m_factorEdit, &QLineEdit::textChanged, this, &ChangePricesDialog::on_factorEdit_textChanged);
    // Written as the program's language writes numbers, so that it reads back ("1,00" in German).
    m_factorEdit->setText(QString::fromStdString(Tqn::formatTypedNumber(1.0, 2, Tqn::typedDecimalSign())));

    // Appends the button and its value together, which keeps the two vectors in step.
    // onCatalogToggled relies on equal indexes to turn a button into a choice.
    const auto addCatalog = [&](const QString& text, int32_t value) {
        auto* button = new QRadioButton(text, applyTo);
        applyLayout->addWidget(button);
        m_catalogButtons.push_back(button);
        m_catalogValues.push_back(value);
        connect(button, &QRadioButton::toggled, this, &ChangePricesDialog::onCatalogToggled);
    };
    // This entry is added without a condition, so the list of buttons is never empty.
    addCatalog(tr("Whole library"), 0);
    // With a single active catalog this entry would mean the same as the one of that catalog.
    if (activeCatalogs.size() >= 2)
        addCatalog(tr("All active catalogs"), -1);
    // The ids that CatalogNameTable reads are above 0 and so cannot be mistaken for the values 0
    // and -1 of the entries above.
    for (const CatalogRecord& catalog : activeCatalogs)
        addCatalog(catalog.name.isEmpty() ? tr("Catalog") : tr("Catalog:") + u' ' + catalog.name, catalog.id);
    // The toggled connection exists by now, so checking the button also sets the choice through
    // the slot.
    m_catalogButtons.front()->setChecked(true);
    applyLayout->addStretch();

    for (const QString& text : fieldLabels) {
        auto* box = new QCheckBox(text, fields);
        fieldsLayout->addWidget(box);
        m_fieldBoxes.push_back(box);
        // One flag for each box, in the order of fieldLabels, so the caller can match the flags to
        // the fields by index. All of them start cleared.
        m_selected.push_back(false);
        connect(box, &QCheckBox::toggled, this, &ChangePricesDialog::onFieldToggled);
    }
    fieldsLayout->addStretch();

    // setTabOrder links two widgets at a time, so each call starts from the last widget linked:
    // factor, catalog buttons, field boxes, OK, Cancel.
    QWidget* previous = m_factorEdit;
    for (QWidget* w : m_catalogButtons) {
        setTabOrder(previous, w);
        previous = w;
    }
    for (QWidget* w : m_fieldBoxes) {
        setTabOrder(previous, w);
        previous = w;
    }
    setTabOrder(previous, m_okButton);
    setTabOrder(m_okButton, cancel);
}

double ChangePricesDialog::factor() const
{
    // The 0 for unreadable text cannot be taken for a usable factor, as OK accepts only values
    // above 0.
    return parsedFactor(m_factorEdit->text()).value_or(0.0);
}

void ChangePricesDialog::on_factorEdit_textChanged(const QString& text)
{
    const std::optional<double> value = parsedFactor(text);
    // The text 1.05 shows that 100 becomes 105.00. Zero still gets an example here, while OK
    // refuses it.
    if (value && std::isfinite(*value) && *value >= 0.0 && *value <= kMaxPriceFactor)
        m_exampleLabel->setText(
            tr("E.g. %1 will become %2.")
                .arg(100)
                .arg(QString::fromStdString(Tqn::formatTypedNumber(100.0 * *value, 2, Tqn::typedDecimalSign()))));
    else
        m_exampleLabel->setText(tr("Invalid number"));
}

void ChangePricesDialog::onCatalogToggled(bool checked)
{
    // A change of choice toggles two radio buttons, the old one off and the new one on. Only the
    // second tells the new choice.
    if (!checked)
        return;
    for (size_t i = 0; i < m_catalogButtons.size(); ++i) {
        // sender() is set only while a signal of the button runs this slot; a direct call matches
        // no button and leaves the choice as it was.
        if (m_catalogButtons[i] == sender())
            m_catalogChoice = m_catalogValues[i];
    }
}

void ChangePricesDialog::onFieldToggled(bool checked)
{
    for (size_t i = 0; i < m_fieldBoxes.size(); ++i) {
        // Both directions count here, unlike with the radio buttons: clearing a box has to clear
        // its flag.
        if (m_fieldBoxes[i] == sender())
            m_selected[i] = checked;
    }
}

// Selects and focuses the field before the message, because the message box blocks until it is
// closed. The user can then type over the wrong text at once. A null focus leaves the focus where
// it is.
void ChangePricesDialog::refuse(const QString& text, QWidget* focus)
{
    if (focus == m_factorEdit)
        m_factorEdit->selectAll();
    if (focus)
        focus->setFocus();
    QMessageBox::critical(this, tr("Invalid input"), text, QMessageBox::Ok);
}

void ChangePricesDialog::on_okButton_clicked()
{
    // "nan" and "inf" read as numbers; SQLite would bind NaN as NULL and empty every price.
    const std::optional<double> value = parsedFactor(m_factorEdit->text());
    // This test has to come first: every comparison with NaN is false, so NaN would pass both
    // range checks below.
    if (!value || !std::isfinite(*value)) {
        // A separator where the language puts none is the likely slip: say how to write it.
        refuse(withDecimalSignHint(tr("Enter a number."), m_factorEdit->text(), Tqn::typedDecimalSign()), m_factorEdit);
        return;
    }
    if (*value <= 0.0) {
        refuse(tr("Enter a number > 0."), m_factorEdit);
        return;
    }
    // The upper limit itself is allowed, as it is in the example line.
    if (*value > kMaxPriceFactor) {
        refuse(tr("Enter a number up to %1.").arg(kMaxPriceFactor), m_factorEdit);
        return;
    }
    // A price change without a field would do nothing. No single box is to blame, so no focus is
    // passed.
    if (std::find(m_selected.begin(), m_selected.end(), true) == m_selected.end()) {
        refuse(tr("Select one or more fields."), nullptr);
        return;
    }
    accept();
}

} // namespace LibraryModule
