/*
 * Shows a list of typed properties as an editable form and hands the checked values back by field
 * id. The constructor turns each stored value into a QVariant and gives it to the fields widget,
 * which makes the editors. OK asks that widget to validate: an error message keeps the dialog
 * open, and no message accepts it.
 */
#include "workshop/quote/CustomerFieldsDialog.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "widgets/db/PropertyValues.h"
#include "widgets/forms/FieldsWidget.h"
#include "workshop/core/company/CompanyInfo.h"
#include "workshop/quote/NewQuoteItemDialog.h"

namespace QuoteModule {

FieldsDialog::FieldsDialog(const std::vector<Tqn::Property>& fields, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    m_fields = new Tqn::FieldsWidget(this);
    m_fields->editable = true;
    setWindowTitle(tr("Customer Info"));
    for (const Tqn::Property& field : fields) {
        // A fresh QVariant for each field, so a value that does not convert cannot show the
        // previous field's content.
        QVariant value;
        Tqn::propertyValueToVariant(value, field.type, field.value);
        m_fields->addField(field, Workshop::contactFieldName(field.fieldId, field), QStringLiteral(":"), value);
    }
    m_fields->layoutRows(true);

    auto* column = new QVBoxLayout(this);
    column->addWidget(m_fields);
    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(0, 6, 0, 0);
    buttons->addStretch();
    m_okButton = new QPushButton(tr("OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setAutoDefault(false);
    // With autoDefault off on both buttons, OK stays the default even while Cancel has the focus.
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(tr("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setAutoDefault(false);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    column->addLayout(buttons);
    connect(m_okButton, &QPushButton::clicked, this, &FieldsDialog::on_okButton_clicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // Puts the cursor in the first row that can take it; rows without a widget, disabled ones and
    // those that refuse focus are passed over.
    for (const Tqn::FieldsWidget::Row& row : m_fields->rows()) {
        if (row.widget != nullptr && row.widget->focusPolicy() != Qt::NoFocus && row.widget->isEnabled()) {
            row.widget->setFocus();
            break;
        }
    }
    resize(400, minimumSizeHint().height());
}

// m_values is replaced on each click, also on one that is then refused, so values() is to be read
// only after the dialog was accepted.
void FieldsDialog::on_okButton_clicked()
{
    QString message;
    m_values = m_fields->validate(message, true);
    if (!message.isEmpty()) {
        showMessage(this, QMessageBox::Critical, windowTitle(), message);
        return;
    }
    accept();
}

} // namespace QuoteModule
