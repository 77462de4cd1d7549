/*
 * Builds a settings page with an editable form of company properties beside a logo preview, and
 * moves both between the page and the stored record. load() fills the record, the logo and the
 * form; save() reads the form back into a copy of the record and writes it together with the logo.
 * A logo change goes into m_info and m_logo at once but reaches the disk only through save(),
 * while field edits stay in the form until then. Both kinds of edit set m_modified, and
 * updateLogo() has to follow whenever m_logo changes.
 */
#include "workshop/shell/CompanyInfoWidget.h"

#include "widgets/db/PropertyValues.h"
#include "widgets/forms/FieldsWidget.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace Workshop {

namespace {

// The logo is shown at this width in pixels; its height follows from the proportions of the image.
constexpr int kLogoWidth = 150;

} // namespace

CompanyInfoWidget::CompanyInfoWidget(QWidget* parent, const QString& folder)
    : AbstractSettingsPage(parent)
    , m_folder(folder)
{
    setObjectName(QStringLiteral("CompanyInfoWidgetClass"));
    auto* layout = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    m_fields = new Tqn::FieldsWidget(this);
    m_fields->setObjectName(QStringLiteral("fieldsWidget"));
    m_fields->editable = true;
    left->addWidget(m_fields);
    left->addStretch();
    layout->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    auto* group = new QGroupBox(QCoreApplication::translate("CompanyInfoWidgetClass", "Logo"), this);
    group->setObjectName(QStringLiteral("logoGroup"));
    auto* groupGrid = new QGridLayout(group);
    m_logoLabel = new QLabel(group);
    m_logoLabel->setObjectName(QStringLiteral("logoLabel"));
    m_logoLabel->setMinimumSize(kLogoWidth, 75);
    // The label stretches the pixmap to its own size, so it is the label's size, set in
    // updateLogo(), that keeps the image's proportions.
    m_logoLabel->setScaledContents(true);
    groupGrid->addWidget(m_logoLabel, 0, 0, 1, 2);
    m_removeLogo = new QPushButton(QCoreApplication::translate("CompanyInfoWidgetClass", "Clear"), group);
    m_removeLogo->setObjectName(QStringLiteral("removeLogoButton"));
    m_removeLogo->setWhatsThis(QCoreApplication::translate("CompanyInfoWidgetClass", "Clears the company logo."));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a form field
    // could then press one of them.
    m_removeLogo->setAutoDefault(false);
    auto* browse = new QPushButton(QCoreApplication::translate("CompanyInfoWidgetClass", "Load..."), group);
    browse->setObjectName(QStringLiteral("browseLogoButton"));
    browse->setWhatsThis(QCoreApplication::translate("CompanyInfoWidgetClass",
        "Opens a dialog where you can select an image file to be used as your company logo."));
    browse->setAutoDefault(false);
    groupGrid->addWidget(m_removeLogo, 1, 0);
    groupGrid->addWidget(browse, 1, 1);
    right->addWidget(group);
    right->addStretch();
    layout->addLayout(right);

    connect(m_fields, &Tqn::FieldsWidget::valueEdited, this, &CompanyInfoWidget::onValueChanged);
    // Ties the on_<object name>_clicked slots to the two buttons. It finds them by object name, so
    // it must come after they are named, and renaming a button or its slot breaks the link without
    // a compile error.
    QMetaObject::connectSlotsByName(this);
    updateLogo();
}

void CompanyInfoWidget::load()
{
    LoadedCompanyInfo loaded = loadCompanyInfo(m_folder);
    m_info = std::move(loaded.info);
    m_logo = loaded.logo;
    for (const Tqn::Property& p : m_info.properties) {
        QVariant value;
        Tqn::propertyValueToVariant(value, p.type, p.value);
        m_fields->addField(p, contactFieldName(p.fieldId, p), QStringLiteral(":"), value);
    }
    m_fields->layoutRows(true);
    // Cleared after the fields are filled, so that whatever they signal while being filled does
    // not count as an edit by the user.
    m_modified = false;
    updateLogo();
}

QString CompanyInfoWidget::validate()
{
    QString message;
    m_fields->validate(message, true);
    return message;
}

void CompanyInfoWidget::save()
{
    // The form is read into a copy, and m_info takes it over only after the write has succeeded.
    // On failure the early return leaves m_info as it was.
    CompanyInfo edited = m_info;
    for (Tqn::Property& p : edited.properties) {
        QString message;
        // Used here to read the field's current value; the message it may give is not shown, as
        // validate() is the method that reports messages.
        const QVariant value = m_fields->validateFieldValue(p.fieldId, message);
        p.value = Tqn::variantToPropertyValue(value, p.type);
    }
    QString error;
    if (!saveCompanyInfo(edited, m_logo, &error, m_folder)) {
        QMessageBox::critical(this, tr("Company Info"),
            tr("The company information could not be saved.") + QLatin1Char('\n') + error, QMessageBox::Ok);
        return;
    }
    m_info = std::move(edited);
}

// Without a logo the label shrinks to nothing and the clear button is disabled.
void CompanyInfoWidget::updateLogo()
{
    m_removeLogo->setEnabled(!m_logo.isNull());
    if (m_logo.isNull()) {
        m_logoLabel->setFixedSize(0, 0);
        m_logoLabel->setPixmap(QPixmap());
        return;
    }
    // A 400 x 300 image gives 300 * 150 / 400 = 112.5, rounded to 113, so the label becomes 150 x
    // 113. The width cannot be zero here, because a null pixmap has already returned above.
    const double height = std::round(double(m_logo.height()) * kLogoWidth / double(m_logo.width()));
    m_logoLabel->setMinimumSize(0, 0);
    m_logoLabel->setFixedSize(kLogoWidth, static_cast<int>(height));
    m_logoLabel->setPixmap(m_logo);
}

bool CompanyInfoWidget::takeLogoFile(const QString& path)
{
    // Loaded into a local first, so a file that cannot be read leaves the present logo, its name
    // and the modified flag untouched.
    QPixmap pixmap;
    if (!pixmap.load(path) || pixmap.isNull()) {
        QMessageBox::critical(this, tr("Select Company Logo"),
            tr("Cannot load image \"%1\".").arg(QDir::toNativeSeparators(path)), QMessageBox::Ok);
        return false;
    }
    m_lastLogoPath = path;
    m_logo = pixmap;
    // The record keeps the bare file name without its folder; the image itself travels in m_logo.
    m_info.logoFileName = QFileInfo(path).fileName().toStdString();
    m_modified = true;
    updateLogo();
    return true;
}

void CompanyInfoWidget::on_browseLogoButton_clicked()
{
    // The dialog opens at the last image taken in this page, or in the home folder when there was
    // none. A cancelled dialog returns an empty path and changes nothing.
    const QString start = m_lastLogoPath.isEmpty() ? QDir::homePath() : m_lastLogoPath;
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Select Company Logo"), start, tr("Image Files") + QStringLiteral(" (*.bmp *.png *.jpg *.jpeg)"));
    if (!path.isEmpty())
        takeLogoFile(path);
}

void CompanyInfoWidget::on_removeLogoButton_clicked()
{
    // The name and the pixmap are cleared together, so that save() does not pass on a record
    // naming a logo that is gone.
    m_info.logoFileName.clear();
    m_logo = QPixmap();
    m_modified = true;
    updateLogo();
}

void CompanyInfoWidget::onValueChanged()
{
    m_modified = true;
}

} // namespace Workshop
