/*
 * Edits the stairs settings on a page whose state is the two check boxes, the profile bytes and an
 * array of limits. load copies QSettings into that state, the button and edit slots change it in
 * memory, and save writes it back. isModified compares it with the store as it is now rather than
 * with a copy taken at load, and save relies on that to decide whether there is anything to write.
 * Length limits are held in millimetres and converted to the current unit for display and typing;
 * -1 stands for no limit in memory and in the store.
 */
#include "settings/StairsSettingsWidget.h"

#include "drawing/SelectLibraryItemDialog.h"
#include "kit/LineEdit.h"
#include "library/FieldKeys.h"
#include "library/Library.h"

#include "base/text/Units.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QLocale>
#include <QtCore/QSettings>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace Field {

namespace {

// The context string is the key the translations are looked up under, so it has to stay the same
// as in the translation files; the optional comment tells equal source texts apart.
QString pageTr(const char* text, const char* comment = nullptr)
{
    return QCoreApplication::translate("StairsSettingsWidgetClass", text, comment);
}

// A limit typed: the same locale-free reading every typed value gets; anything else is no limit.
std::optional<double> typedLimit(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // The C locale takes a point as the decimal mark whatever the system language. With group
    // separators rejected, "12.5" reads as 12.5 while "1,000" is refused instead of becoming 1000.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(trimmed, &ok);
    // The bound applies to the number as typed, before any unit conversion.
    if (!ok || !std::isfinite(value) || std::fabs(value) > 1e7)
        return std::nullopt;
    return value;
}

// A missing key, a text that is no number and an infinite or NaN value all come back as -1.0, so
// load and isModified see one single form of "no limit".
double limitSetting(const char* key)
{
    bool ok = false;
    const double v = QSettings().value(QLatin1String(key), -1.0).toDouble(&ok);
    return ok && std::isfinite(v) ? v : -1.0;
}

} // namespace

StairsSettingsWidget::StairsSettingsWidget(QWidget* parent)
    : AbstractSettingsWidget(parent)
{
    setObjectName(QStringLiteral("StairsSettingsWidgetClass"));
    auto* outer = new QVBoxLayout(this);
    m_sketches = new QGroupBox(this);
    m_sketches->setObjectName(QStringLiteral("groupBox_2"));
    auto* sketches = new QVBoxLayout(m_sketches);
    auto* row = new QHBoxLayout;
    m_profileLabel = new QLabel(m_sketches);
    frontProfileEdit = new QLineEdit(m_sketches);
    frontProfileEdit->setObjectName(QStringLiteral("frontProfileEdit"));
    frontProfileEdit->setReadOnly(true);
    clearFrontProfileButton = new QPushButton(m_sketches);
    clearFrontProfileButton->setObjectName(QStringLiteral("clearFrontProfileButton"));
    clearFrontProfileButton->setFixedSize(48, 48);
    clearFrontProfileButton->setIcon(QIcon(QStringLiteral(":/images/DeleteBlack.png")));
    clearFrontProfileButton->setIconSize(QSize(32, 32));
    // Without this, Enter pressed elsewhere in a surrounding dialog could trigger the button.
    clearFrontProfileButton->setAutoDefault(false);
    selectFrontProfileButton = new QPushButton(QStringLiteral("..."), m_sketches);
    selectFrontProfileButton->setObjectName(QStringLiteral("selectFrontProfileButton"));
    selectFrontProfileButton->setFixedSize(48, 48);
    selectFrontProfileButton->setAutoDefault(false);
    row->addWidget(m_profileLabel);
    row->addWidget(frontProfileEdit, 1);
    row->addWidget(clearFrontProfileButton);
    row->addWidget(selectFrontProfileButton);
    sketches->addLayout(row);
    riserSketchesCheckBox = new QCheckBox(m_sketches);
    riserSketchesCheckBox->setObjectName(QStringLiteral("riserSketchesCheckBox"));
    sketches->addWidget(riserSketchesCheckBox);
    outer->addWidget(m_sketches);
    outer->addSpacing(6);
    fitIdealCheckBox = new QCheckBox(this);
    fitIdealCheckBox->setObjectName(QStringLiteral("fitIdealCheckBox"));
    outer->addWidget(fitIdealCheckBox);

    m_legal = new QGroupBox(this);
    m_legal->setObjectName(QStringLiteral("groupBox"));
    auto* grid = new QGridLayout(m_legal);
    for (std::size_t k = 0; k < m_gridLabels.size(); ++k)
        m_gridLabels[k] = new QLabel(m_legal);
    grid->addWidget(m_gridLabels[0], 1, 2);
    grid->addWidget(m_gridLabels[1], 1, 3);
    struct Def {
        const char* name;
        const char* key;
        bool length;
        int row;
        int column;
    };
    // The position in this table is the entry number that limitValue and limitEdit take, so
    // reordering it changes what callers get. It differs from the order on screen: entry 0 is the
    // minimum rise in grid row 3, entry 2 the minimum going in row 2. The flag marks lengths; the
    // two slope limits are plain ratios and are not converted.
    const Def defs[kLimitCount] = {
        { "riseMinEdit", Keys::kStairsMinRise, true, 3, 2 },
        { "riseMaxEdit", Keys::kStairsMaxRise, true, 3, 3 },
        { "goingMinEdit", Keys::kStairsMinGoing, true, 2, 2 },
        { "goingMaxEdit", Keys::kStairsMaxGoing, true, 2, 3 },
        { "ratioMinEdit", Keys::kStairsMinPitch, false, 4, 2 },
        { "ratioMaxEdit", Keys::kStairsMaxPitch, false, 4, 3 },
        { "stepLengthMinEdit", Keys::kStairsMinStride, true, 5, 2 },
        { "stepLengthMaxEdit", Keys::kStairsMaxStride, true, 5, 3 },
    };
    // Labels 2 to 5 go to grid rows 2 to 5, so the rows in the table above must match the order of
    // the texts in retranslateUi.
    for (int r = 0; r < 4; ++r)
        grid->addWidget(m_gridLabels[static_cast<std::size_t>(2 + r)], 2 + r, 0);
    for (std::size_t k = 0; k < m_limits.size(); ++k) {
        auto* e = new Kit::LineEdit(m_legal);
        e->setObjectName(QLatin1String(defs[k].name));
        e->m_inputKind = 3;
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(100);
        grid->addWidget(e, defs[k].row, defs[k].column);
        connect(e, &QLineEdit::editingFinished, this, &StairsSettingsWidget::on_editingFinished);
        m_limits[k] = { e, defs[k].key, -1.0, defs[k].length };
    }
    outer->addWidget(m_legal);
    outer->addStretch(1);

    // The slots are connected by hand although their names fit Qt's automatic scheme. Calling
    // connectSlotsByName on this page as well would run the button and check box slots twice for
    // one click.
    connect(clearFrontProfileButton, &QPushButton::clicked, this,
        &StairsSettingsWidget::on_clearFrontProfileButton_clicked);
    connect(selectFrontProfileButton, &QPushButton::clicked, this,
        &StairsSettingsWidget::on_selectFrontProfileButton_clicked);
    connect(fitIdealCheckBox, &QCheckBox::clicked, this, &StairsSettingsWidget::on_fitIdealCheckBox_clicked);
    // Comes last because it sets texts on widgets created throughout the constructor.
    retranslateUi();
}

StairsSettingsWidget::~StairsSettingsWidget() = default;

void StairsSettingsWidget::retranslateUi()
{
    m_sketches->setTitle(pageTr("Sketches"));
    m_profileLabel->setText(pageTr("Tread front profile:"));
    riserSketchesCheckBox->setText(pageTr("Generate sketches for risers"));
    fitIdealCheckBox->setText(pageTr("Try to fit ideal staircase on top of measured stairs"));
    m_legal->setTitle(pageTr("Legal checks"));
    // Same order as m_gridLabels: two column headings, then the four row captions from top to
    // bottom.
    const char* const texts[]
        = { "Minimum", "Maximum", "Going", "Rise", "Slope (rise / going)", "Step length (stride)" };
    for (std::size_t k = 0; k < m_gridLabels.size(); ++k)
        m_gridLabels[k]->setText(pageTr(texts[k]));
}

void StairsSettingsWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // The box may hold the translated "(none)", which retranslateUi does not touch.
        showFrontProfile();
    }
    AbstractSettingsWidget::changeEvent(event);
}

// Brings the box in line with m_frontProfile and may also change it. setFrontProfile stores bytes
// without touching the box, so this has to be called afterwards for the new name to show.
void StairsSettingsWidget::showFrontProfile()
{
    const Tqn::LibraryId id = Tqn::LibraryId::fromByteArray(m_frontProfile);
    // Bytes of another length, or an id whose item is 0, count as no profile; they show "(none)"
    // but stay in m_frontProfile.
    if (m_frontProfile.size() == 20 && id.item != 0) {
        if (std::shared_ptr<Tqn::Library> library = Tqn::Library::openActiveLibrary()) {
            frontProfileEdit->setText(QString::fromStdString(library->itemRecord(id).name));
            return;
        }
        // Its library is gone: the profile cannot be used and is forgotten.
        m_frontProfile.clear();
    }
    frontProfileEdit->setText(pageTr("(none)", "no profile selected"));
}

void StairsSettingsWidget::on_clearFrontProfileButton_clicked()
{
    m_frontProfile.clear();
    showFrontProfile();
}

void StairsSettingsWidget::on_selectFrontProfileButton_clicked()
{
    const Tqn::LibraryId id = FieldDrawing::SelectLibraryItemDialog::selectProfile(this);
    // Item 0 means nothing was chosen, and the earlier profile stays.
    if (id.item != 0) {
        m_frontProfile = id.toByteArray();
        showFrontProfile();
    }
}

// The limits can be edited only while the ideal staircase is to be fitted. Disabling an edit
// leaves its text and value alone, so save still writes them.
void StairsSettingsWidget::on_fitIdealCheckBox_clicked()
{
    for (Limit& limit : m_limits)
        limit.edit->setEnabled(fitIdealCheckBox->isChecked());
}

void StairsSettingsWidget::on_editingFinished()
{
    for (Limit& limit : m_limits) {
        // sender() is set only while a signal is being delivered; called directly, this slot
        // matches no edit and changes nothing.
        if (limit.edit != sender())
            continue;
        const std::optional<double> typed = typedLimit(limit.edit->text());
        // Lengths go to millimetres by the factor of the current unit: with a factor of 10, a
        // typed 18.5 is kept as 185. A slope is multiplied by 1, so 0.7 stays 0.7. Empty or
        // refused text gives -1.
        limit.value = typed ? *typed * (limit.length ? Tqn::unitToMm(Tqn::currentUnitIndex()) : 1.0) : -1.0;
        return;
    }
}

void StairsSettingsWidget::load()
{
    const QSettings settings;
    m_frontProfile = settings.value(QLatin1String(Keys::kStairsFrontProfile), QByteArray()).toByteArray();
    showFrontProfile();
    riserSketchesCheckBox->setChecked(settings.value(QLatin1String(Keys::kStairsGenerateRiserSketches), true).toBool());
    fitIdealCheckBox->setChecked(settings.value(QLatin1String(Keys::kStairsFitIdeal), true).toBool());
    for (Limit& limit : m_limits) {
        // The value keeps its stored precision and only the text is rounded. Setting the text from
        // code does not emit editingFinished, so loading alone never makes the page look modified
        // through rounding.
        limit.value = limitSetting(limit.key);
        if (limit.value < 0.0)
            limit.edit->clear();
        else
            limit.edit->setText(QString::number(limit.length ? Tqn::roundToUnit(limit.value) : limit.value, 'g', 6));
    }
    // setChecked does not emit clicked, so the edits would otherwise keep the enabled state they
    // had before loading.
    on_fitIdealCheckBox_clicked();
}

// The defaults here have to match those in load. If they differed, a page loaded from an empty
// store would count as modified before anyone touched it.
bool StairsSettingsWidget::isModified()
{
    const QSettings settings;
    if (settings.value(QLatin1String(Keys::kStairsFrontProfile), QByteArray()).toByteArray() != m_frontProfile)
        return true;
    if (settings.value(QLatin1String(Keys::kStairsGenerateRiserSketches), true).toBool()
        != riserSketchesCheckBox->isChecked())
        return true;
    if (settings.value(QLatin1String(Keys::kStairsFitIdeal), true).toBool() != fitIdealCheckBox->isChecked())
        return true;
    // A missing key reads as -1 and so equals an edit left empty. The negated comparison would
    // also report a NaN as a change, which a plain "greater than" would not.
    for (const Limit& limit : m_limits)
        if (!(std::abs(limitSetting(limit.key) - limit.value) <= 1e-6))
            return true;
    return false;
}

bool StairsSettingsWidget::save()
{
    // With nothing changed the store is left alone and neither the window nor the signal's
    // receivers are told.
    if (!isModified())
        return true;
    QSettings settings;
    settings.setValue(QLatin1String(Keys::kStairsFrontProfile), m_frontProfile);
    settings.setValue(QLatin1String(Keys::kStairsGenerateRiserSketches), riserSketchesCheckBox->isChecked());
    settings.setValue(QLatin1String(Keys::kStairsFitIdeal), fitIdealCheckBox->isChecked());
    for (const Limit& limit : m_limits)
        settings.setValue(QLatin1String(limit.key), limit.value);
    // The main window, wherever it sits above the page, takes the settings up again.
    for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget())
        if (w->metaObject()->indexOfMethod("applyStairsSettings()") >= 0) {
            QMetaObject::invokeMethod(w, "applyStairsSettings");
            break;
        }
    emit stairsSettingsSaved();
    return true;
}

} // namespace Field
