/*
 * Lets the user enter a new item of a quote, by hand or starting from an offered item, and
 * provides the message boxes used by the quote dialogs. run() resets the fields and shows the
 * dialog; picking a name fills the other fields, and changes to price or quantity refresh the
 * total. Only the OK slot writes the fields into m_item, after checking them. The price is kept in
 * the base currency and shown in the quote's, and the text last shown is remembered with its exact
 * value.
 */
#include "workshop/quote/NewQuoteItemDialog.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QSpinBox>

#include "base/text/NumberText.h"
#include "base/text/TypedText.h"
#include "base/text/Units.h"
#include "workshop/quote/TypedNumbers.h"

namespace QuoteModule {

namespace {

// One function shared by the whole program, created on first use so that it does not depend on the
// order in which static objects are set up.
MessageExec& messageExec()
{
    static MessageExec exec;
    return exec;
}

} // namespace

// Applies to every later showMessage call, whichever dialog makes it. An empty function brings
// back the box's own exec.
void setMessageExec(MessageExec exec)
{
    messageExec() = std::move(exec);
}

// The box lives only for this call, so a replacement function must not keep the reference it
// receives. Its return value stands in for the button pressed.
int showMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons, parent);
    if (messageExec())
        return messageExec()(box);
    return box.exec();
}

// With a rate of 1 the price shown is the stored price, rounded to two decimals.
NewQuoteItemDlg::NewQuoteItemDlg(const std::vector<QuoteItem>& offered, QWidget* parent)
    : NewQuoteItemDlg(offered, 1.0, Tqn::currentCurrencyIndex(), parent)
{
}

NewQuoteItemDlg::NewQuoteItemDlg(
    const std::vector<QuoteItem>& offered, double exchangeRate, int32_t currency, QWidget* parent)
    : QDialog(parent)
    , m_offered(offered)
    , m_item(QuoteItem::User)
    , m_exchangeRate(rateOf(AmountKind::Money, exchangeRate))
    , m_currencyCode(quoteCurrencyCode(currency))
    , m_decimalSign(Tqn::typedDecimalSign())
{
    setObjectName(QStringLiteral("NewQuoteItemDlgClass"));
    setWindowTitle(tr("New Item"));
    resize(318, 221);
    m_item.pricing.unitPrice = 0.0;
    m_item.quantity = 1;

    auto* grid = new QGridLayout(this);
    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    m_nameCombo = new QComboBox(this);
    m_nameCombo->setObjectName(QStringLiteral("nameCombo"));
    m_nameCombo->setEditable(true);
    m_nameCombo->setWhatsThis(tr("Enter a name for the item. If you select a name from the list, the other "
                                 "information will be loaded from the library."));
    m_typeEdit = new QLineEdit(this);
    m_typeEdit->setObjectName(QStringLiteral("typeEdit"));
    m_priceEdit = new QLineEdit(this);
    m_priceEdit->setObjectName(QStringLiteral("priceEdit"));
    // A validator lets unfinished text stand while it is being typed, so the price is still
    // checked when it is read.
    m_priceEdit->setValidator(new TypedNumberValidator(m_decimalSign, m_priceEdit));
    m_unitPriceLabel = label("unitPriceLabel", QStringLiteral("UNITS"));
    m_quantitySpinBox = new QSpinBox(this);
    m_quantitySpinBox->setObjectName(QStringLiteral("quantitySpinBox"));
    m_quantitySpinBox->setRange(0, 999999);
    m_quantitySpinBox->setValue(1);
    m_totalEditLabel = label("totalEditLabel", QString());
    m_noTaxesCheckBox = new QCheckBox(tr("Exempt from taxes"), this);
    m_noTaxesCheckBox->setObjectName(QStringLiteral("noTaxesCheckBox"));
    m_noTaxesCheckBox->setWhatsThis(tr("Select this to exempt the item from taxes."));
    m_okButton = new QPushButton(tr("OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(tr("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));

    grid->addWidget(label("nameLabel", tr("Name")), 0, 0);
    grid->addWidget(m_nameCombo, 0, 1);
    grid->addWidget(label("typeLabel", tr("Type")), 1, 0);
    grid->addWidget(m_typeEdit, 1, 1);
    grid->addWidget(label("priceLabel", tr("Item price")), 2, 0);
    grid->addWidget(m_priceEdit, 2, 1);
    grid->addWidget(m_unitPriceLabel, 2, 2);
    grid->addWidget(label("quantityLabel", tr("Quantity")), 3, 0);
    grid->addWidget(m_quantitySpinBox, 3, 1);
    grid->addItem(new QSpacerItem(20, 8, QSizePolicy::Minimum, QSizePolicy::Fixed), 4, 0);
    grid->addWidget(label("totalLabel", tr("Total")), 5, 0);
    grid->addWidget(m_totalEditLabel, 5, 1);
    grid->addWidget(m_noTaxesCheckBox, 6, 0, 1, 2);
    grid->addItem(new QSpacerItem(20, 8, QSizePolicy::Minimum, QSizePolicy::Expanding), 7, 0);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    grid->addLayout(buttons, 8, 0, 1, 3);

    setTabOrder(m_nameCombo, m_typeEdit);
    setTabOrder(m_typeEdit, m_priceEdit);
    setTabOrder(m_priceEdit, m_quantitySpinBox);
    setTabOrder(m_quantitySpinBox, m_noTaxesCheckBox);
    setTabOrder(m_noTaxesCheckBox, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);

    // The on_ slots for the name, the price and OK are bound through the object names set above,
    // so this has to come after them and the names must match the slots.
    QMetaObject::connectSlotsByName(this);
    connect(m_priceEdit, &QLineEdit::textChanged, this, &NewQuoteItemDlg::setTotalPrice);
    connect(m_quantitySpinBox, &QSpinBox::valueChanged, this, &NewQuoteItemDlg::setTotalPrice);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

int NewQuoteItemDlg::run()
{
    m_nameCombo->clear();
    for (const QuoteItem& offered : m_offered)
        m_nameCombo->addItem(QString::fromStdString(offered.name));
    // Adding to an empty combo box makes its first entry current, and that fills the other fields
    // from the first offered item. The selection and all fields are therefore reset after the list
    // is filled, not before.
    m_nameCombo->setCurrentIndex(-1);
    m_nameCombo->setEditText(QString());
    m_typeEdit->clear();
    showPrice(0.0);
    m_quantitySpinBox->setValue(1);
    m_noTaxesCheckBox->setChecked(false);
    m_unitPriceLabel->setText(m_currencyCode);
    // The edits send no signal when a reset leaves their value as it was, so the total is
    // refreshed explicitly.
    setTotalPrice();
    return exec();
}

void NewQuoteItemDlg::showPrice(double stored)
{
    // Remembered first: setting the text updates the total, which reads it.
    m_shownPrice = stored;
    m_shownPriceText
        = QString::fromStdString(Tqn::formatTypedNumber(roundedToCent(stored * m_exchangeRate), 2, m_decimalSign));
    m_priceEdit->setText(m_shownPriceText);
}

// Gives the price in the base currency, or nothing if the text is no number. Unchanged text
// returns the exact value behind it: 1.234 at a rate of 2 is shown as 2.47, and converting that
// back would give 1.235.
std::optional<double> NewQuoteItemDlg::typedPrice() const
{
    if (m_priceEdit->text() == m_shownPriceText)
        return m_shownPrice;
    const Tqn::Result<double> typed = Tqn::readTypedNumber(m_priceEdit->text().toStdString(), m_decimalSign);
    if (!typed)
        return std::nullopt;
    // The rate is a divisor here, so it must not be 0.
    return *typed / m_exchangeRate;
}

void NewQuoteItemDlg::on_nameCombo_currentIndexChanged(int index)
{
    // A name typed and entered becomes an entry of its own, with no offered item behind it.
    if (index < 0 || static_cast<size_t>(index) >= m_offered.size())
        return;
    const QuoteItem& offered = m_offered[static_cast<size_t>(index)];
    m_typeEdit->setText(QString::fromStdString(offered.typeName));
    // A missing price counts 0. Going through showPrice keeps the offered price exact as long as
    // its text is not edited.
    showPrice(offered.pricing.unitPrice.value_or(0.0));
    // The spin box limits the quantity to its range of 0 to 999999.
    m_quantitySpinBox->setValue(offered.quantity);
    m_noTaxesCheckBox->setChecked(offered.isTaxExempt);
}

// Typing the full name of an entry in any case selects it, and the index change then loads its
// other fields. Setting the index can change the text and call this slot again; the entry is
// current by then, so the second call ends without doing anything.
void NewQuoteItemDlg::on_nameCombo_editTextChanged(const QString& text)
{
    for (int i = 0; i < m_nameCombo->count(); ++i) {
        if (m_nameCombo->itemText(i).compare(text, Qt::CaseInsensitive) == 0) {
            // Becoming current also gives the edit field the entry's own spelling.
            if (m_nameCombo->currentIndex() != i)
                m_nameCombo->setCurrentIndex(i);
            return;
        }
    }
}

void NewQuoteItemDlg::on_priceEdit_editingFinished()
{
    // Text nobody changed already has its final form and still stands for its exact value.
    if (m_priceEdit->text() == m_shownPriceText)
        return;
    // Typed text is brought to two decimals, so 12.5 becomes 12.50, and the rewritten text is what
    // the price is read from afterwards. Text that is no number stays as typed and is reported on
    // OK.
    if (const auto value = Tqn::readTypedNumber(m_priceEdit->text().toStdString(), m_decimalSign))
        m_priceEdit->setText(QString::fromStdString(Tqn::formatTypedNumber(*value, 2, m_decimalSign)));
}

void NewQuoteItemDlg::setTotalPrice()
{
    const std::optional<double> price = typedPrice();
    // No total is shown for an unreadable price, rather than one left over from the previous
    // value.
    if (!price) {
        m_totalEditLabel->clear();
        return;
    }
    // The row's total as the quote will print it.
    QuoteItem row = m_item;
    // Price and quantity go into a copy, so m_item changes only on OK.
    row.pricing.unitPrice = *price;
    row.quantity = m_quantitySpinBox->value();
    m_totalEditLabel->setText(QStringLiteral("%1 %2").arg(
        QString::fromStdString(Tqn::formatTypedNumber(row.shownTotal(m_exchangeRate), 2, m_decimalSign)),
        m_currencyCode));
}

// Name and price are checked before anything is written. A failed check leaves m_item as it was
// and the dialog open, with the focus on the field to correct.
void NewQuoteItemDlg::on_okButton_clicked()
{
    const QString name = m_nameCombo->currentText();
    if (name.isEmpty()) {
        showMessage(this, QMessageBox::Critical, tr("Invalid Name"), tr("Enter a name."));
        m_nameCombo->setFocus();
        return;
    }
    const std::optional<double> price = typedPrice();
    if (!price) {
        showMessage(this, QMessageBox::Critical, tr("Invalid Price"), tr("Price is not a valid number."));
        m_priceEdit->setFocus();
        return;
    }
    // A name picked from the library's items is that item: its id comes with it.
    const int picked = m_nameCombo->currentIndex();
    // The index can stay on an entry after its text has been edited, so the name must also match
    // exactly for the id to be taken. Otherwise the id is cleared, which also removes one left
    // from an earlier run.
    if (picked >= 0 && static_cast<size_t>(picked) < m_offered.size()
        && QString::fromStdString(m_offered[static_cast<size_t>(picked)].name) == name)
        m_item.id = m_offered[static_cast<size_t>(picked)].id;
    else
        m_item.id = Tqn::LibraryId();
    m_item.name = name.toStdString();
    m_item.pricing.unitPrice = *price;
    m_item.typeName = m_typeEdit->text().toStdString();
    m_item.quantity = m_quantitySpinBox->value();
    m_item.isTaxExempt = m_noTaxesCheckBox->isChecked();
    accept();
}

} // namespace QuoteModule
