#pragma once
// The Quote module's general settings page: tax, payment days, the PDF title and the area
// methods new items start with. The custom PDF template row is never shown, but its stored
// values are loaded, compared and saved so that they are kept.

#include <QtCore/QString>

#include <functional>

#include "workshop/core/settings/AbstractSettingsPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace Tqn {
class PdfTemplate;
}

namespace QuoteModule {

class QuoteSettingsWidget : public Workshop::AbstractSettingsPage {
    Q_OBJECT
public:
    // Asks for the template file (caption, start folder, filter); an empty text when nothing
    // was chosen. Empty: the file dialog.
    using FileChooser = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;
    static void setFileChooser(FileChooser chooser);

    explicit QuoteSettingsWidget(QWidget* parent = nullptr);

    void load() override;
    bool isModified() const override;
    QString validate() override;
    void save() override;

    static void fillAreaCombo(QComboBox* combo, int value, bool withSlab);

    QLineEdit* taxEdit() const { return m_taxEdit; }
    QSpinBox* paymentSpinBox() const { return m_paymentSpinBox; }
    QComboBox* materialAreaComboBox() const { return m_materialAreaComboBox; }
    QComboBox* slabAreaComboBox() const { return m_slabAreaComboBox; }
    QLineEdit* pdfHeaderEdit() const { return m_pdfHeaderEdit; }
    QCheckBox* customPdfCheck() const { return m_customPdfCheck; }
    QLineEdit* customPdfEdit() const { return m_customPdfEdit; }
    QPushButton* customPdfButton() const { return m_customPdfButton; }

public slots:
    void on_customPdfCheck_clicked();
    void on_customPdfButton_clicked();

private:
    // What the page's controls hold, as load found it in the settings and as it stands now.
    struct Values {
        double tax = 0.0;
        int paymentDays = 0;
        QString pdfHeader;
        bool usePdfTemplate = false;
        QString pdfTemplatePath;
        int materialArea = -1; // none when its box shows no entry
        int slabArea = -1;
    };
    Values shown() const;

    bool hasQuotePage(const Tqn::PdfTemplate& pdfTemplate);
    void critical(const QString& title, const QString& text);

    // Only what was changed on the page is written: another window of the program may have set
    // the rest (the tax) since this page was filled, and its OK must not put older values back.
    Values m_loaded;

    QLineEdit* m_taxEdit = nullptr;
    QSpinBox* m_paymentSpinBox = nullptr;
    QComboBox* m_materialAreaComboBox = nullptr;
    QComboBox* m_slabAreaComboBox = nullptr;
    QLineEdit* m_pdfHeaderEdit = nullptr;
    QCheckBox* m_customPdfCheck = nullptr;
    QLineEdit* m_customPdfEdit = nullptr;
    QPushButton* m_customPdfButton = nullptr;
};

} // namespace QuoteModule
