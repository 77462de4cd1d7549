/*
 * Lets the user edit the quote defaults, writing back only what was changed. load fills the
 * controls from the settings and keeps a snapshot of what they then show; isModified and save
 * compare a fresh snapshot with it, and save makes the fresh one the new base. load therefore has
 * to run before either gives a meaningful answer, and validate belongs before save because
 * unreadable tax text is taken as zero. The template button works on the path field alone: it
 * checks or converts the chosen file, and the path reaches the settings with the next save.
 */
#include "workshop/quote/QuoteSettingsPage.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QSpinBox>

#include <cmath>
#include <memory>

#include "base/files/AtomicFile.h"
#include "base/files/FileTypes.h"
#include "base/text/NumberText.h"
#include "base/text/TypedText.h"
#include "report/PdfTemplate.h"
#include "report/PdfTemplateXml.h"
#include "workshop/quote/NewQuoteItemDialog.h"
#include "workshop/quote/model/QuoteData.h"
#include "workshop/quote/model/QuoteModelKeys.h"
#include "workshop/quote/model/QuoteSettings.h"

namespace QuoteModule {

namespace {

// The page type hasQuotePage looks for; a template without such a page is not taken into the path
// field.
constexpr int32_t kQuotePageType = 3;

QString settingsKey(const char* name)
{
    return QString::fromLatin1(name);
}

// One chooser serves the whole program, not one page, so setting it affects pages that are already
// open. As a local static it is built on first use, which makes it independent of the start-up
// order of other files.
QuoteSettingsWidget::FileChooser& fileChooser()
{
    static QuoteSettingsWidget::FileChooser chooser;
    return chooser;
}

// An entry whose data is not a number counts as the default area. A box with no current entry
// would end up there too, which is why shown() checks currentIndex first and reports -1 instead.
int comboValue(const QComboBox* combo)
{
    bool ok = false;
    const int value = combo->currentData().toInt(&ok);
    return ok ? value : QuoteSettings::kDefaultArea;
}

bool usePdfTemplate(const QuoteSettings& settings)
{
    return settings.value(settingsKey(Workshop::Keys::Quote::kUsePdfTemplate), false).toBool();
}

} // namespace

void QuoteSettingsWidget::setFileChooser(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

QuoteSettingsWidget::QuoteSettingsWidget(QWidget* parent)
    : AbstractSettingsPage(parent)
{
    // The form's own texts are translated in the form's context, the page's messages in the
    // page's.
    setObjectName(QStringLiteral("QuoteSettingsWidgetClass"));
    resize(395, 358);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 0, 0);
    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    m_taxEdit = new QLineEdit(this);
    m_taxEdit->setObjectName(QStringLiteral("taxEdit"));
    m_taxEdit->setMaximumWidth(50);
    m_taxEdit->setAlignment(Qt::AlignRight);
    m_taxEdit->setWhatsThis(QCoreApplication::translate(
        "QuoteSettingsWidgetClass", "Specify the tax percentage used for all quotes (including existing quotes)."));
    m_paymentSpinBox = new QSpinBox(this);
    m_paymentSpinBox->setObjectName(QStringLiteral("paymentSpinBox"));
    m_paymentSpinBox->setMaximumWidth(50);
    m_paymentSpinBox->setAlignment(Qt::AlignRight);
    // A spin box stops at 99 by default and clamps what it is given. Without the higher limit a
    // stored 120 would be shown as 99, and load would take 99 as the unchanged value.
    m_paymentSpinBox->setMaximum(99999999);
    m_paymentSpinBox->setWhatsThis(QCoreApplication::translate("QuoteSettingsWidgetClass",
        "Enter the number of days customers have to pay.\nThe 'Valid until' date in the quote will "
        "automatically be set this many days into the future when a quote is created. You can still "
        "change the date when you save a quote."));
    m_materialAreaComboBox = new QComboBox(this);
    m_materialAreaComboBox->setObjectName(QStringLiteral("materialAreaComboBox"));
    m_materialAreaComboBox->setWhatsThis(QCoreApplication::translate("QuoteSettingsWidgetClass",
        "Select the method used to calculate the area of materials in new quotes. You can change the "
        "method for each item in a quote afterwards.\nExisting quotes are unaffected by this option."));
    m_slabAreaComboBox = new QComboBox(this);
    m_slabAreaComboBox->setObjectName(QStringLiteral("slabAreaComboBox"));
    m_slabAreaComboBox->setWhatsThis(QCoreApplication::translate("QuoteSettingsWidgetClass",
        "Select the method used to calculate the area of slab in new quotes. You can change the method "
        "for each item in a quote afterwards.\nExisting quotes are unaffected by this option."));
    m_pdfHeaderEdit = new QLineEdit(this);
    m_pdfHeaderEdit->setObjectName(QStringLiteral("pdfHeaderEdit"));
    m_customPdfCheck
        = new QCheckBox(QCoreApplication::translate("QuoteSettingsWidgetClass", "Use custom PDF template"), this);
    // This object name and that of customPdfButton are part of the wiring: connectSlotsByName
    // joins them to on_customPdfCheck_clicked and on_customPdfButton_clicked. Renaming a control
    // without its slot leaves it without effect, and the compiler does not notice.
    m_customPdfCheck->setObjectName(QStringLiteral("customPdfCheck"));
    m_customPdfEdit = new QLineEdit(this);
    m_customPdfEdit->setObjectName(QStringLiteral("customPdfEdit"));
    m_customPdfButton = new QPushButton(QStringLiteral("..."), this);
    m_customPdfButton->setObjectName(QStringLiteral("customPdfButton"));
    m_customPdfButton->setMaximumWidth(30);
    // A push button in a dialog is an auto-default one unless told otherwise, and Enter in a field
    // could then open the file dialog.
    m_customPdfButton->setAutoDefault(false);

    grid->addWidget(
        label("taxLabel", QCoreApplication::translate("QuoteSettingsWidgetClass", "Tax percentage:")), 0, 0);
    grid->addWidget(m_taxEdit, 0, 1);
    grid->addWidget(label("taxUnitLabel", QCoreApplication::translate("QuoteSettingsWidgetClass", "%")), 0, 2);
    grid->addWidget(
        label("paymentLabels", QCoreApplication::translate("QuoteSettingsWidgetClass", "Payment days:")), 1, 0);
    grid->addWidget(m_paymentSpinBox, 1, 1);
    grid->addWidget(
        label("paymentLabels_2", QCoreApplication::translate("QuoteSettingsWidgetClass", "Material area calculation:")),
        2, 0);
    grid->addWidget(m_materialAreaComboBox, 2, 1, 1, 2);
    grid->addWidget(
        label("paymentLabels_3", QCoreApplication::translate("QuoteSettingsWidgetClass", "Slab area calculation:")), 3,
        0);
    grid->addWidget(m_slabAreaComboBox, 3, 1, 1, 2);
    grid->addWidget(
        label("pdfHeaderLabel", QCoreApplication::translate("QuoteSettingsWidgetClass", "Quote PDF title:")), 4, 0);
    grid->addWidget(m_pdfHeaderEdit, 4, 1, 1, 2);
    grid->addWidget(m_customPdfCheck, 6, 0, 1, 3);
    auto* row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout_5"));
    row->setContentsMargins(16, 0, 0, 0);
    row->addWidget(m_customPdfEdit);
    row->addWidget(m_customPdfButton);
    grid->addLayout(row, 7, 0, 1, 3);
    // The expanding spacer in the last row takes up spare height, so the rows above stay together
    // at the top.
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 8, 0);
    grid->setColumnStretch(2, 1);

    setTabOrder(m_taxEdit, m_paymentSpinBox);
    setTabOrder(m_paymentSpinBox, m_materialAreaComboBox);
    setTabOrder(m_materialAreaComboBox, m_slabAreaComboBox);
    setTabOrder(m_slabAreaComboBox, m_pdfHeaderEdit);
    setTabOrder(m_pdfHeaderEdit, m_customPdfCheck);
    setTabOrder(m_customPdfCheck, m_customPdfEdit);
    setTabOrder(m_customPdfEdit, m_customPdfButton);

    // The custom template row is shown: it is the only way to choose the template that
    // publishing prints quotes with.
    QMetaObject::connectSlotsByName(this);
}

// Refills the box and selects the entry whose data equals value. The data, not the position, is
// what gets stored. A value the box does not offer makes findData return -1 and leaves no current
// entry: value 3 with withSlab false selects nothing, while with withSlab true it selects the
// third entry, at index 2.
void QuoteSettingsWidget::fillAreaCombo(QComboBox* combo, int value, bool withSlab)
{
    combo->clear();
    combo->addItem(tr("Use shape's area"), 1);
    combo->addItem(tr("Use shape's bounding box"), 2);
    if (withSlab)
        combo->addItem(tr("Use entire slab"), 3);
    combo->setCurrentIndex(combo->findData(value));
}

void QuoteSettingsWidget::load()
{
    const QuoteSettings settings;
    m_taxEdit->setText(QString::fromStdString(Tqn::formatTypedNumber(settings.tax(), 2, Tqn::typedDecimalSign())));
    m_paymentSpinBox->setValue(settings.paymentDays());
    m_pdfHeaderEdit->setText(settings.pdfHeader());
    fillAreaCombo(m_materialAreaComboBox, settings.lastUsedArea(QuoteItem::Material), false);
    fillAreaCombo(m_slabAreaComboBox, settings.lastUsedArea(QuoteItem::InventorySlab), true);
    m_customPdfCheck->setChecked(usePdfTemplate(settings));
    m_customPdfEdit->setText(QDir::toNativeSeparators(settings.pdfTemplatePath()));
    // setChecked does not emit clicked, so the slot is called by hand to bring the path field and
    // its button in line with the loaded state.
    on_customPdfCheck_clicked();
    // The tax as its field shows it, so that a rate of more decimals than the field writes is
    // not taken for a change.
    m_loaded = shown();
}

// Reads the controls into a comparable record, for load as the base and for isModified and save as
// the present state. Both sides pass through the same conversions, so an untouched control
// compares equal. Tax text that cannot be read counts as 0.0; validate is what reports it.
QuoteSettingsWidget::Values QuoteSettingsWidget::shown() const
{
    Values values;
    values.tax = Tqn::readTypedNumber(m_taxEdit->text().toStdString(), Tqn::typedDecimalSign()).valueOr(0.0);
    values.paymentDays = m_paymentSpinBox->value();
    values.pdfHeader = m_pdfHeaderEdit->text();
    values.usePdfTemplate = m_customPdfCheck->isChecked();
    values.pdfTemplatePath = QDir::fromNativeSeparators(m_customPdfEdit->text());
    // -1 marks a box without a current entry. It is the same in the loaded and the present record
    // while the user leaves the box alone, so an unknown stored method does not make the page look
    // modified.
    values.materialArea = m_materialAreaComboBox->currentIndex() >= 0 ? comboValue(m_materialAreaComboBox) : -1;
    values.slabArea = m_slabAreaComboBox->currentIndex() >= 0 ? comboValue(m_slabAreaComboBox) : -1;
    return values;
}

bool QuoteSettingsWidget::isModified() const
{
    const Values now = shown();
    // Any difference in the tax counts, without a tolerance, as both numbers were read from the
    // field's text.
    if (std::abs(now.tax - m_loaded.tax) > 0.0 || now.paymentDays != m_loaded.paymentDays
        || now.pdfHeader != m_loaded.pdfHeader || now.usePdfTemplate != m_loaded.usePdfTemplate)
        return true;
    // The path counts as a change only while the custom template is switched on; with the box off,
    // its field is disabled.
    if (now.usePdfTemplate && now.pdfTemplatePath != m_loaded.pdfTemplatePath)
        return true;
    return now.materialArea != m_loaded.materialArea || now.slabArea != m_loaded.slabArea;
}

// Returns an empty text when the page can be saved, otherwise the message to show. The focus is
// moved to the field at fault, and only the first problem found is reported, the tax before the
// template.
QString QuoteSettingsWidget::validate()
{
    const auto tax = Tqn::readTypedNumber(m_taxEdit->text().toStdString(), Tqn::typedDecimalSign());
    // Written as "not greater than zero" so that a value that is not a number is refused along
    // with zero and negative ones.
    if (!tax || !(*tax > 0.0)) {
        m_taxEdit->setFocus();
        m_taxEdit->selectAll();
        return tr("Enter a tax percentage > 0.");
    }
    if (m_customPdfCheck->isChecked() && m_customPdfEdit->text().isEmpty()) {
        m_customPdfEdit->setFocus();
        return tr("Select a custom PDF template.");
    }
    return {};
}

// Writes each value separately, and only if it differs from the snapshot. If 8 was loaded and
// another window has stored 9 since, saving a new PDF title here leaves the 9 alone.
void QuoteSettingsWidget::save()
{
    QuoteSettings settings;
    const Values now = shown();
    if (std::abs(now.tax - m_loaded.tax) > 0.0)
        settings.setValue(settingsKey(Workshop::Keys::Quote::kTax), now.tax);
    if (now.paymentDays != m_loaded.paymentDays)
        settings.setValue(settingsKey(Workshop::Keys::Quote::kPaymentDays), now.paymentDays);
    if (now.pdfHeader != m_loaded.pdfHeader)
        settings.setValue(settingsKey(Workshop::Keys::Quote::kPdfHeader), now.pdfHeader);
    if (now.usePdfTemplate != m_loaded.usePdfTemplate)
        settings.setValue(settingsKey(Workshop::Keys::Quote::kUsePdfTemplate), now.usePdfTemplate);
    if (now.pdfTemplatePath != m_loaded.pdfTemplatePath)
        settings.setValue(settingsKey(Workshop::Keys::Quote::kPdfTemplatePath), now.pdfTemplatePath);
    // A box without a current entry (a remembered method it does not offer) keeps the stored
    // method rather than inventing one.
    if (now.materialArea >= 0 && now.materialArea != m_loaded.materialArea)
        settings.setLastUsedArea(QuoteItem::Material, now.materialArea);
    if (now.slabArea >= 0 && now.slabArea != m_loaded.slabArea)
        settings.setLastUsedArea(QuoteItem::InventorySlab, now.slabArea);
    // From here on the saved state is the base, so isModified answers false and a second save
    // writes nothing until a control changes again.
    m_loaded = now;
}

void QuoteSettingsWidget::on_customPdfCheck_clicked()
{
    const bool on = m_customPdfCheck->isChecked();
    m_customPdfEdit->setEnabled(on);
    m_customPdfButton->setEnabled(on);
}

void QuoteSettingsWidget::critical(const QString& title, const QString& text)
{
    showMessage(this, QMessageBox::Critical, title, text);
}

// Reports the missing page to the user itself, so a caller only has to leave the path field as it
// is when the answer is false.
bool QuoteSettingsWidget::hasQuotePage(const Tqn::PdfTemplate& pdfTemplate)
{
    if (pdfTemplate.pageOfType(kQuotePageType) != nullptr)
        return true;
    critical(tr("Invalid Template"), tr("The template does not contain a Quote Page."));
    return false;
}

void QuoteSettingsWidget::on_customPdfButton_clicked()
{
    const QString caption = tr("Select PDF Template");
    // The dialog starts from the path in the field. The field shows native separators while Qt's
    // file functions and the settings use forward slashes, hence the conversions in both
    // directions.
    const QString start = QDir::fromNativeSeparators(m_customPdfEdit->text());
    const QString filter = QStringLiteral("%1 (*%2 *%3);;%4 (*.*)")
                               .arg(tr("PDF Templates"), Tqn::Suffix::ReportTemplate.toString(),
                                   Tqn::Suffix::Xml.toString(), tr("All Files"));
    const QString path = fileChooser() ? fileChooser()(this, caption, start, filter)
                                       : QFileDialog::getOpenFileName(this, caption, start, filter);
    if (path.isEmpty())
        return;

    // The kind is judged by the file's name. An XML template is converted to a stored template
    // beside it, a stored template is used as it is, and other kinds are refused.
    const Tqn::FileKind kind = Tqn::fileKindOfName(path);
    if (kind == Tqn::FileKind::Xml) {
        Tqn::PdfTemplate imported;
        Tqn::PdfTemplateXml importer;
        if (!importer.importFile(path, imported)) {
            critical(tr("XML Template Failed"), importer.errorText());
            return;
        }
        // Only the suffix is exchanged, so the converted template lands in the same folder under
        // the same base name and may meet a file that is already there.
        const QString target
            = path.left(path.size() - Tqn::Suffix::Xml.size()) + Tqn::Suffix::ReportTemplate.toString();
        // Nothing has been written yet at this point, so any answer but Yes leaves both the
        // existing file and the path field untouched.
        if (QFileInfo::exists(target)
            && showMessage(this, QMessageBox::Question, tr("Replace Template"),
                   tr("The file '%1' already exists.\nDo you want to replace it?")
                       .arg(QDir::toNativeSeparators(target)),
                   QMessageBox::Yes | QMessageBox::No)
                != QMessageBox::Yes)
            return;
        QByteArray bytes;
        Tqn::AtomicFile file(target);
        // The steps depend on each other and stop at the first failure: commit is reached only
        // after the template was turned into bytes and these were written in full. Each failure
        // ends in the same message and leaves the path field alone.
        if (!imported.toBytes(bytes) || !file.open()
            || !file.write(bytes.constData(), static_cast<size_t>(bytes.size())) || !file.commit()) {
            critical(tr("XML Template Failed"), tr("Cannot store the new template."));
            return;
        }
        // The page check comes after storing, so it decides only whether the field takes the new
        // path, not whether the converted file is kept.
        if (hasQuotePage(imported))
            m_customPdfEdit->setText(QDir::toNativeSeparators(target));
        return;
    }
    if (kind == Tqn::FileKind::ReportTemplate) {
        // The loader hands over a plain pointer that this function owns; null means the file could
        // not be loaded.
        std::unique_ptr<Tqn::PdfTemplate> loaded(Tqn::PdfTemplate::loadFile(path));
        if (loaded == nullptr) {
            critical(tr("PDF Template Failed"), tr("File is inaccessable or corrupt."));
            return;
        }
        if (hasQuotePage(*loaded))
            m_customPdfEdit->setText(QDir::toNativeSeparators(path));
        return;
    }
    critical(tr("Invalid File"), tr("The file type is not supported."));
}

} // namespace QuoteModule
