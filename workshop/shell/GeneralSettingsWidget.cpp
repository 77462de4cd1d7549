#include "workshop/shell/GeneralSettingsWidget.h"

#include "base/text/DisplayState.h"
#include "widgets/editors/CurrencyComboBox.h"
#include "workshop/core/company/AdminPassword.h"
#include "workshop/core/company/PasswordDialog.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/core/settings/Keys.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace Workshop {

namespace {

constexpr int kMaxDecimalChoice = 6;
constexpr int kOfferedFontSizes[] = { 8, 10, 12, 14, 16, 18 };

template <class T> T* generalNamed(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

void fillDecimalsComboBox(QComboBox* combo, bool fractional, int value)
{
    combo->clear();
    combo->addItem(GeneralSettingsWidget::tr("(default)"), Tqn::kAutomaticDimensionDecimals);
    for (int i = 0; i <= kMaxDecimalChoice; ++i)
        combo->addItem(GeneralSettingsWidget::tr("%1 decimals").arg(i), i);
    if (fractional)
        combo->addItem(GeneralSettingsWidget::tr("Fractional"), Tqn::kFractionalDimensionDecimals);
    const int index = combo->findData(value);
    combo->setCurrentIndex(index < 0 ? 0 : index);
}

void setColorButtonColor(QToolButton* button, const QColor& colour)
{
    button->setStyleSheet(QStringLiteral("background: ") + colour.name());
}

GeneralSettingsWidget::GeneralSettingsWidget(QWidget* parent)
    : AbstractSettingsPage(parent)
    , m_translationFolder(translationFolder())
{
    setObjectName(QStringLiteral("GeneralSettingsWidget"));
    auto* grid = new QGridLayout(this);

    auto* language = generalNamed(new QGroupBox(tr("Language"), this), "languageGroupBox");
    auto* languageGrid = new QGridLayout(language);
    m_corvaneLanguage = generalNamed(new QComboBox(language), "corvaneLanguageCombo");
    m_corvaneLanguage->setWhatsThis(tr("The language in which this program is displayed."));
    languageGrid->addWidget(generalNamed(new QLabel(tr("Dravik Corvane:"), language), "corvaneLanguageLabel"), 0, 0);
    languageGrid->addWidget(m_corvaneLanguage, 0, 1);
    m_tracelonLabel = generalNamed(new QLabel(tr("Tracelon Edit:"), language), "tracelonLanguageLabel");
    m_tracelonLanguage = generalNamed(new QComboBox(language), "tracelonLanguageCombo");
    m_tracelonLanguage->setWhatsThis(tr("The language in which the Tracelon Edit screen is displayed."));
    languageGrid->addWidget(m_tracelonLabel, 1, 0);
    languageGrid->addWidget(m_tracelonLanguage, 1, 1);
    languageGrid->setColumnStretch(1, 1);
    grid->addWidget(language, 0, 0, 1, 2);

    auto* units = generalNamed(new QGroupBox(tr("Units"), this), "unitsGroupBox");
    auto* unitsLayout = new QVBoxLayout(units);
    m_unitsMm = generalNamed(new QRadioButton(tr("mm"), units), "unitsMmRadio");
    m_unitsMm->setWhatsThis(tr("Display distances in millimeters."));
    m_unitsInch = generalNamed(new QRadioButton(tr("inch"), units), "unitsInchRadio");
    m_unitsInch->setWhatsThis(tr("Display distances in inches."));
    unitsLayout->addWidget(m_unitsMm);
    unitsLayout->addWidget(m_unitsInch);
    unitsLayout->addStretch();
    grid->addWidget(units, 1, 0);

    auto* dimensions = generalNamed(new QGroupBox(tr("Dimensions"), this), "dimensionsGroupBox");
    auto* dimGrid = new QGridLayout(dimensions);
    m_colorButton = generalNamed(new QToolButton(dimensions), "colorButton");
    m_colorButton->setMaximumHeight(20);
    m_colorButton->setMinimumWidth(40);
    m_fontSize = generalNamed(new QComboBox(dimensions), "fontSizeComboBox");
    for (int size : kOfferedFontSizes)
        m_fontSize->addItem(QString::number(size));
    m_fontSize->setCurrentIndex(-1);
    m_lengthDecimals = generalNamed(new QComboBox(dimensions), "lengthDecimalsComboBox");
    m_angleDecimals = generalNamed(new QComboBox(dimensions), "angleDecimalsComboBox");
    dimGrid->addWidget(generalNamed(new QLabel(tr("Color:"), dimensions), "colorLabel"), 0, 0);
    dimGrid->addWidget(m_colorButton, 0, 1, Qt::AlignLeft);
    dimGrid->addWidget(generalNamed(new QLabel(tr("Font size:"), dimensions), "fontSizeLabel"), 1, 0);
    dimGrid->addWidget(m_fontSize, 1, 1);
    dimGrid->addWidget(generalNamed(new QLabel(tr("Length display:"), dimensions), "lengthDecimalsLabel"), 2, 0);
    dimGrid->addWidget(m_lengthDecimals, 2, 1);
    dimGrid->addWidget(generalNamed(new QLabel(tr("Angle display:"), dimensions), "angleDecimalsLabel"), 3, 0);
    dimGrid->addWidget(m_angleDecimals, 3, 1);
    dimGrid->setColumnStretch(1, 1);
    grid->addWidget(dimensions, 1, 1, 2, 1);

    auto* date = generalNamed(new QGroupBox(tr("Date format"), this), "dateGroupBox");
    auto* dateLayout = new QVBoxLayout(date);
    m_dateEuro = generalNamed(new QRadioButton(tr("DD-MM-YYYY"), date), "dateEuroRadio");
    m_dateEuro->setWhatsThis(tr("Display dates as 'day-month-year'."));
    m_dateUsa = generalNamed(new QRadioButton(tr("MM/DD/YYYY"), date), "dateUsaRadio");
    m_dateUsa->setWhatsThis(tr("Display dates as 'month/day/year'."));
    dateLayout->addWidget(m_dateEuro);
    dateLayout->addWidget(m_dateUsa);
    dateLayout->addStretch();
    grid->addWidget(date, 2, 0);

    auto* currency = generalNamed(new QGroupBox(tr("Currency"), this), "currencyGroupBox");
    auto* currencyLayout = new QVBoxLayout(currency);
    m_currency = generalNamed(new CurrencyComboBox(currency), "currencyCombo");
    m_currency->setCurrentIndex(-1);
    m_currency->setWhatsThis(tr("Choose the currency that will be used by this program."));
    auto* note = generalNamed(
        new QLabel(tr("Only the currency symbol will be updated, prices will remain the same."), currency), "label_2");
    note->setWordWrap(true);
    QFont italic = note->font();
    italic.setItalic(true);
    note->setFont(italic);
    currencyLayout->addWidget(m_currency);
    currencyLayout->addWidget(note);
    grid->addWidget(currency, 3, 0, 1, 2);

    // Guarded actions (explorer roots, library editing) ask for this password.
    m_passwordButton = generalNamed(new QPushButton(tr("Change administrator password..."), this), "passwordButton");
    m_passwordButton->setAutoDefault(false);
    grid->addWidget(m_passwordButton, 4, 0, 1, 1, Qt::AlignLeft);
    connect(m_passwordButton, &QPushButton::clicked, this, [this] {
        if (const QString hash = askNewAdminPassword(this); !hash.isEmpty()) {
            m_newPasswordHash = hash;
            onModified();
        }
    });

    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(5, 1);

    setTabOrder(m_corvaneLanguage, m_tracelonLanguage);
    setTabOrder(m_tracelonLanguage, m_unitsMm);
    setTabOrder(m_unitsMm, m_unitsInch);
    setTabOrder(m_unitsInch, m_dateEuro);
    setTabOrder(m_dateEuro, m_dateUsa);
    setTabOrder(m_dateUsa, m_colorButton);
    setTabOrder(m_colorButton, m_fontSize);
    setTabOrder(m_fontSize, m_lengthDecimals);
    setTabOrder(m_lengthDecimals, m_angleDecimals);
    setTabOrder(m_angleDecimals, m_currency);

    m_tracelonLabel->hide();
    m_tracelonLanguage->hide();
    QMetaObject::connectSlotsByName(this);
}

void GeneralSettingsWidget::setTracelonLanguages(
    const QStringList& languages, const QString& current, std::function<void(const QString&)> apply)
{
    m_tracelonCurrent = current;
    m_applyTracelon = std::move(apply);
    m_tracelonLanguage->clear();
    m_tracelonLanguage->addItems(languages);
    m_tracelonLanguage->setCurrentIndex(languages.indexOf(current));
    m_tracelonLabel->show();
    m_tracelonLanguage->show();
}

void GeneralSettingsWidget::load()
{
    m_corvaneLanguage->clear();
    m_corvaneLanguage->addItem(QString::fromLatin1(kDefaultLanguage));
    const QFileInfoList files
        = QDir(m_translationFolder).entryInfoList({ QStringLiteral("*.qm") }, QDir::Files, QDir::Name);
    for (const QFileInfo& file : files)
        m_corvaneLanguage->addItem(file.completeBaseName());
    // An empty stored language (the English choice of the first start) reads as English.
    m_corvaneLanguage->setCurrentIndex(
        m_corvaneLanguage->findText(hostLanguage(), Qt::MatchExactly | Qt::MatchCaseSensitive));

    m_tracelonLanguage->setCurrentIndex(m_tracelonCurrent.isEmpty()
            ? -1
            : m_tracelonLanguage->findText(m_tracelonCurrent, Qt::MatchExactly | Qt::MatchCaseSensitive));

    const bool euro = hostEuDateFormat();
    (euro ? m_dateEuro : m_dateUsa)->setChecked(true);
    const bool mm = hostUnitMm();
    {
        // The refill of the decimals below follows the unit as stored.
        const QSignalBlocker blocker(m_unitsInch);
        (mm ? m_unitsMm : m_unitsInch)->setChecked(true);
    }
    m_color = hostDimensionColor();
    setColorButtonColor(m_colorButton, m_color);
    m_storedFontSize = hostDimensionFontSize();
    m_fontSize->setCurrentIndex(m_fontSize->findText(QString::number(m_storedFontSize)));
    fillDecimalsComboBox(m_lengthDecimals, !mm, hostDimensionLengthDecimals());
    fillDecimalsComboBox(m_angleDecimals, false, hostDimensionAngleDecimals());
    m_currency->setCurrentIndex(m_currency->findData(hostCurrencyIndex()));
    // What was stored, not the controls: an unknown font size shows no selection and stays as
    // stored unless the user picks one.
    m_stored = { hostLanguage(), mm, euro, m_color, m_storedFontSize, hostDimensionLengthDecimals(),
        hostDimensionAngleDecimals(), hostCurrencyIndex() };

    if (!m_loaded) {
        m_loaded = true;
        for (QComboBox* combo : { m_corvaneLanguage, m_tracelonLanguage, m_fontSize, m_lengthDecimals, m_angleDecimals,
                 static_cast<QComboBox*>(m_currency) })
            connect(combo, &QComboBox::currentIndexChanged, this, &GeneralSettingsWidget::onModified);
        connect(m_unitsMm, &QRadioButton::toggled, this, &GeneralSettingsWidget::onModified);
        connect(m_dateEuro, &QRadioButton::toggled, this, &GeneralSettingsWidget::onModified);
    }
}

GeneralSettingsWidget::Loaded GeneralSettingsWidget::shown() const
{
    return { m_corvaneLanguage->currentText(), m_unitsMm->isChecked(), m_dateEuro->isChecked(), m_color,
        chosenFontSize(), m_lengthDecimals->currentData().toInt(), m_angleDecimals->currentData().toInt(),
        m_currency->currentCurrency() };
}

int GeneralSettingsWidget::chosenFontSize() const
{
    // Nothing selected (a size this page does not offer) is the stored size: writing the empty
    // text as a number would give dimensions a 0-point font.
    return m_fontSize->currentIndex() < 0 ? m_storedFontSize : m_fontSize->currentText().toInt();
}

bool GeneralSettingsWidget::isModified() const
{
    return shown() != m_stored || m_tracelonLanguage->currentText() != m_tracelonCurrent
        || !m_newPasswordHash.isEmpty();
}

void GeneralSettingsWidget::save()
{
    // Each value only where the page changed it (see the header).
    HostSettings settings;
    const auto write = [&](const char* key, const auto& value, const auto& stored) {
        if (m_writesEveryValue || value != stored)
            settings.setValue(key, value);
    };
    const Loaded now = shown();
    write(Keys::kLanguage, now.language, m_stored.language);
    write(Keys::kUnitMm, now.unitMm, m_stored.unitMm);
    write(Keys::kEuDateFormat, now.euDate, m_stored.euDate);
    write(Keys::kDimensionColor, now.color.name(), m_stored.color.name());
    write(Keys::kDimensionFontSize, now.fontSize, m_stored.fontSize);
    write(Keys::kDimensionLengthDecimals, now.lengthDecimals, m_stored.lengthDecimals);
    write(Keys::kDimensionAngleDecimals, now.angleDecimals, m_stored.angleDecimals);
    write(Keys::kCurrency, now.currency, m_stored.currency);
    settings.sync();
    if (!m_newPasswordHash.isEmpty()) {
        storeAdminPasswordHash(m_newPasswordHash);
        m_newPasswordHash.clear();
    }
    if (m_applyTracelon && (m_writesEveryValue || m_tracelonLanguage->currentText() != m_tracelonCurrent))
        m_applyTracelon(m_tracelonLanguage->currentText());
    m_stored = now;
    m_storedFontSize = now.fontSize;
    m_tracelonCurrent = m_tracelonLanguage->currentText();
}

void GeneralSettingsWidget::setColor(const QColor& colour)
{
    if (!colour.isValid() || colour == m_color)
        return;
    m_color = colour;
    setColorButtonColor(m_colorButton, m_color);
    onModified();
}

void GeneralSettingsWidget::on_colorButton_clicked()
{
    setColor(QColorDialog::getColor(m_color, this));
}

void GeneralSettingsWidget::on_unitsInchRadio_toggled(bool inch)
{
    if (!m_loaded)
        return;
    fillDecimalsComboBox(m_lengthDecimals, inch, m_lengthDecimals->currentData().toInt());
}

void GeneralSettingsWidget::onModified()
{
    emit modifiedChanged(isModified());
}

} // namespace Workshop
