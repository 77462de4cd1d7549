#pragma once
// The customer of a quote as a form of typed editors: checked on OK, the values handed back by
// field id. The dialog never writes the quote.

#include <QtCore/QMap>
#include <QtCore/QVariant>
#include <QtWidgets/QDialog>

#include <vector>

#include "sketch/Property.h"

class QPushButton;

namespace Tqn {
class FieldsWidget;
}

namespace QuoteModule {

class FieldsDialog : public QDialog {
    Q_OBJECT
public:
    FieldsDialog(const std::vector<Tqn::Property>& fields, QWidget* parent = nullptr);

    // Field id to value, filled by an accepted OK.
    const QMap<int, QVariant>& values() const { return m_values; }

    Tqn::FieldsWidget* fieldsWidget() const { return m_fields; }
    QPushButton* okButton() const { return m_okButton; }

public slots:
    void on_okButton_clicked();

private:
    Tqn::FieldsWidget* m_fields = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QMap<int, QVariant> m_values;
};

} // namespace QuoteModule
