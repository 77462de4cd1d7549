/*
 * The widgets themselves hold the values being edited, so load() has to run before isModified(),
 * validate() or save() mean anything: the constructor leaves the boxes unticked and the texts
 * empty.
 */
#pragma once
// The settings page of what a published quote prints below its table: terms, payment
// conditions and the two signature boxes.

#include "workshop/core/settings/AbstractSettingsPage.h"

class QCheckBox;
class QPlainTextEdit;

namespace QuoteModule {

class ConditionsWidget : public Workshop::AbstractSettingsPage {
    Q_OBJECT
public:
    explicit ConditionsWidget(QWidget* parent = nullptr);

    void load() override;
    bool isModified() const override;
    QString validate() override;
    void save() override;

    // The accessors hand out the page's own widgets, which are its children and are deleted with
    // it; a caller must not delete or keep them longer.
    QCheckBox* termsCheckBox() const { return m_termsCheckBox; }
    QPlainTextEdit* termsEdit() const { return m_termsEdit; }
    QCheckBox* paymentCheckBox() const { return m_paymentCheckBox; }
    QPlainTextEdit* paymentEdit() const { return m_paymentEdit; }
    QCheckBox* customerSignatureCheckBox() const { return m_customerSignatureCheckBox; }
    QCheckBox* companySignatureCheckBox() const { return m_companySignatureCheckBox; }

private:
    QCheckBox* m_termsCheckBox = nullptr;
    QPlainTextEdit* m_termsEdit = nullptr;
    QCheckBox* m_paymentCheckBox = nullptr;
    QPlainTextEdit* m_paymentEdit = nullptr;
    QCheckBox* m_customerSignatureCheckBox = nullptr;
    QCheckBox* m_companySignatureCheckBox = nullptr;
};

} // namespace QuoteModule
