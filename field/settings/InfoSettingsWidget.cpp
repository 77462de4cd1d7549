/*
 * Lets the user pick, add, remove, import and export information configurations, which name a
 * project, a measurement and a PDF template and a logo. load() reads the configuration files into
 * m_configs, which owns them, and points m_current at one; the combo handlers write chosen names
 * into m_current. Most changes end with fillCombos() and then showCurrentConfig(), which rebuild
 * the lists and select m_current's names again while m_updating mutes the handlers. Imported files
 * and new templates reach their folders at once; other changes to configurations wait for save().
 */
#include "settings/InfoSettingsWidget.h"
#include "settings/InfoItemLimits.h"
#include "settings/TouchButton.h"

#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "core/DeviceFolders.h"
#include "drawing/MeasurementSettings.h"
#include "kit/BrowseDlg.h"
#include "kit/Dialog.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "kit/PromptDlg.h"
#include "kit/UsbMountDlg.h"
#include "kit/UserFieldsDlg.h"
#include "kit/UserFieldsFrame.h"
#include "library/HtmlTemplateImport.h"
#include "projects/InfoConfigParts.h"
#include "projects/ProjectInfoFile.h"

#include "base/files/FileHelpers.h"
#include "base/files/FileTypes.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrDefXml.h"
#include "report/InfoConfig.h"
#include "report/PdfTemplate.h"
#include "report/PdfTemplateFile.h"
#include "report/PdfTemplateXml.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>

#include <algorithm>
#include <cmath>
#include <exception>

namespace Field {

namespace {
namespace info_settings {

constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 48;
// The suffixes carry their dot and are compared with regard to case, so a file "Site.TQAD" does
// not count as a template.
const QLatin1StringView kConfigSuffix(".iconf");
const QLatin1StringView kTemplateSuffix(".tqad");
const QLatin1StringView kPdfTemplateSuffix(".pdfTmpl");
// The input kind of the full on-screen text keyboard.
constexpr int kTextKeyboard = 8;

// The form's captions are looked up under the form's own context, the messages below under another
// one; a text moved from one function to the other loses its translation.
QString uiText(const char* text)
{
    return QCoreApplication::translate("InfoSettingsWidgetClass", text);
}

// The page's messages, in a context of its own name that the configuration parts share.
QString tr(const char* text)
{
    return QCoreApplication::translate("InfoSettingsWidget", text);
}

// A configuration hands out its names as UTF-16 pointers. A null pointer becomes an empty string,
// and the result is a copy that no longer depends on the pointer.
QString text(const char16_t* value)
{
    return value ? QString::fromUtf16(value) : QString();
}

QPushButton* button(QWidget* parent, const char* name)
{
    return touchButton(parent, name, kButtonWidth, kButtonHeight);
}

// The parent owns the new widget, so the page's destructor has nothing to delete by hand.
template <class W> W* named(QWidget* parent, const char* name)
{
    auto* made = new W(parent);
    made->setObjectName(QLatin1String(name));
    return made;
}

// The names of a folder's files ending in suffix (all files for an empty one), sorted ignoring
// case, the suffix taken off.
QStringList storedNames(const QString& folder, QLatin1StringView suffix)
{
    QStringList names;
    // An empty path has to be caught here, because QDir takes it for the current directory and
    // would list unrelated files.
    if (folder.isEmpty())
        return names;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files) {
        QString name = file.fileName();
        if (suffix.isEmpty()) {
            names << name;
            continue;
        }
        if (!name.endsWith(suffix, Qt::CaseSensitive))
            continue;
        // "Site.tqad" is listed as "Site", the form in which a configuration names its templates.
        // Logos are listed with an empty suffix and so keep their extension.
        name.chop(suffix.size());
        names << name;
    }
    return names;
}

QString withoutSuffix(QString name, QLatin1StringView suffix)
{
    if (name.endsWith(suffix, Qt::CaseSensitive))
        name.chop(suffix.size());
    return name;
}

// The longer side of an imported logo is at most this.
constexpr int kLogoSide = 500;
// Larger than any template or picture worth importing.
constexpr qint64 kMaxImportBytes = 64LL * 1024 * 1024;

// The file name without its last extension, and that extension without its dot.
QString baseName(const QString& fileName)
{
    // Splits at the last dot: "plan.v2.xml" gives "plan.v2" here and "xml" from lastSuffix(). A
    // name without a dot stays whole and has an empty suffix.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

QString lastSuffix(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot + 1);
}

// Directly in the folder: a file further down would not be found by its name alone.
bool directlyIn(const QFileInfo& file, const QString& folder)
{
    if (folder.isEmpty())
        return false;
    // Canonical paths resolve links and "..", so two spellings of the same folder compare equal. A
    // folder that does not exist has an empty canonical path, and the test for empty keeps two
    // missing folders from passing as the same one.
    const QString parent = QFileInfo(file.absolutePath()).canonicalFilePath();
    return !parent.isEmpty() && parent == QFileInfo(folder).canonicalFilePath();
}

bool fileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// The path at which the configuration of this name is stored. It is empty for a name that cannot
// be a file name, and callers treat that as a failed write.
QString configFilePath(const QString& name)
{
    if (!Tqn::isValidFileName(name))
        return {};
    return QDir(FieldCore::configDir()).absoluteFilePath(name + kConfigSuffix);
}

} // namespace info_settings
} // namespace

namespace is = info_settings;

// The widgets have to exist before the captions are set and the signals connected, so setupUi()
// comes first.
InfoSettingsWidget::InfoSettingsWidget(QWidget* parent)
    : AbstractSettingsWidget(parent)
{
    setupUi();
    retranslateUi();
    connect(configAddButton, &QPushButton::clicked, this, &InfoSettingsWidget::on_configAddButton_clicked);
    connect(configRemoveButton, &QPushButton::clicked, this, &InfoSettingsWidget::on_configRemoveButton_clicked);
    connect(prjTmplEditButton, &QPushButton::clicked, this, &InfoSettingsWidget::on_prjTmplEditButton_clicked);
    connect(msrTmplEditButton, &QPushButton::clicked, this, &InfoSettingsWidget::on_msrTmplEditButton_clicked);
    // This signal also fires when the program changes the selection, which is why the handler
    // tests m_updating. While the combo is being cleared the index is -1 and the text empty.
    connect(configCombo, &QComboBox::currentIndexChanged, this,
        [this](int index) { on_configCombo_currentIndexChanged(configCombo->itemText(index)); });
    // textActivated comes from a choice by the user and not from setCurrentIndex(), and it comes
    // even when the item already shown is chosen again. "Browse" can therefore be picked twice in
    // a row.
    connect(prjTmplCombo, &QComboBox::textActivated, this, &InfoSettingsWidget::on_prjTmplCombo_activated);
    connect(msrTmplCombo, &QComboBox::textActivated, this, &InfoSettingsWidget::on_msrTmplCombo_activated);
    connect(pdfTmplCombo, &QComboBox::textActivated, this, &InfoSettingsWidget::on_pdfTmplCombo_activated);
    connect(logoCombo, &QComboBox::textActivated, this, &InfoSettingsWidget::on_logoCombo_activated);
    connect(infoImportButton, &QPushButton::clicked, this, &InfoSettingsWidget::on_infoImportButton_clicked);
    connect(infoExportButton, &QPushButton::clicked, this, &InfoSettingsWidget::on_infoExportButton_clicked);
    updateEnabledState();
}

InfoSettingsWidget::~InfoSettingsWidget() = default;

QString InfoSettingsWidget::defaultProjectTemplateName()
{
    return FieldProjects::defaultProjectTemplateName();
}

QString InfoSettingsWidget::defaultMeasurementTemplateName()
{
    return FieldProjects::defaultMeasurementTemplateName();
}

QString InfoSettingsWidget::defaultPdfTemplateName()
{
    return FieldProjects::defaultPdfTemplateName();
}

QPixmap InfoSettingsWidget::defaultLogo()
{
    return FieldCore::defaultCompanyLogo();
}

void InfoSettingsWidget::setupUi()
{
    using is::button;
    using is::named;
    setObjectName(QStringLiteral("InfoSettingsWidgetClass"));
    resize(637, 399);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    configInfoGroup = named<QGroupBox>(this, "configInfoGroup");
    groupLayout = new QVBoxLayout(configInfoGroup);
    groupLayout->setObjectName(QStringLiteral("groupLayout"));

    auto* nameRow = new QHBoxLayout();
    configInfoLabel = named<QLabel>(configInfoGroup, "configInfoLabel");
    configCombo = named<QComboBox>(configInfoGroup, "configCombo");
    configCombo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    configAddButton = button(configInfoGroup, "configAddButton");
    configRemoveButton = button(configInfoGroup, "configRemoveButton");
    nameRow->addWidget(configInfoLabel);
    nameRow->addWidget(configCombo);
    nameRow->addWidget(configAddButton);
    nameRow->addWidget(configRemoveButton);
    groupLayout->addLayout(nameRow);

    line = named<QFrame>(configInfoGroup, "line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    groupLayout->addWidget(line);

    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    prjTmplLabel = named<QLabel>(configInfoGroup, "prjTmplLabel");
    prjTmplCombo = named<QComboBox>(configInfoGroup, "prjTmplCombo");
    prjTmplEditButton = button(configInfoGroup, "prjTmplEditButton");
    msrTmplLabel = named<QLabel>(configInfoGroup, "msrTmplLabel");
    msrTmplCombo = named<QComboBox>(configInfoGroup, "msrTmplCombo");
    msrTmplEditButton = button(configInfoGroup, "msrTmplEditButton");
    pdfTmplLabel = named<QLabel>(configInfoGroup, "pdfTmplLabel");
    pdfTmplCombo = named<QComboBox>(configInfoGroup, "pdfTmplCombo");
    logoLabel = named<QLabel>(configInfoGroup, "logoLabel");
    logoCombo = named<QComboBox>(configInfoGroup, "logoCombo");
    logoImgLabel = named<QLabel>(configInfoGroup, "logoImgLabel");
    // The pixmap is stretched to the label's size, so showLogo() has to give the label the
    // proportions of the picture.
    logoImgLabel->setScaledContents(true);
    logoImgLabel->setAlignment(Qt::AlignCenter);
    logoImgLabel->setWordWrap(false);
    gridLayout->addWidget(prjTmplLabel, 1, 0);
    gridLayout->addWidget(prjTmplCombo, 1, 1);
    gridLayout->addWidget(prjTmplEditButton, 1, 2);
    gridLayout->addWidget(msrTmplLabel, 2, 0);
    gridLayout->addWidget(msrTmplCombo, 2, 1);
    gridLayout->addWidget(msrTmplEditButton, 2, 2);
    gridLayout->addWidget(pdfTmplLabel, 3, 0);
    gridLayout->addWidget(pdfTmplCombo, 3, 1);
    gridLayout->addWidget(logoLabel, 4, 0);
    gridLayout->addWidget(logoCombo, 4, 1);
    gridLayout->addWidget(logoImgLabel, 4, 2, Qt::AlignCenter);
    groupLayout->addLayout(gridLayout);

    auto* importRow = new QHBoxLayout();
    infoImportButton = button(configInfoGroup, "infoImportButton");
    infoExportButton = button(configInfoGroup, "infoExportButton");
    importRow->addWidget(infoImportButton);
    importRow->addWidget(infoExportButton);
    importRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    groupLayout->addLayout(importRow);
    // The expanding spacer takes the spare height and keeps the rows together at the top of the
    // group.
    groupLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout->addWidget(configInfoGroup);
}

void InfoSettingsWidget::retranslateUi()
{
    using is::uiText;
    configInfoGroup->setTitle(uiText("Templates"));
    configInfoLabel->setText(uiText("Name"));
    configAddButton->setText(uiText("Add"));
    configRemoveButton->setText(uiText("Remove"));
    prjTmplLabel->setText(uiText("Project Template"));
    prjTmplEditButton->setText(uiText("Edit"));
    msrTmplLabel->setText(uiText("Measurement Template"));
    msrTmplEditButton->setText(uiText("Edit"));
    pdfTmplLabel->setText(uiText("Pdf Template"));
    logoLabel->setText(uiText("Logo"));
    infoImportButton->setText(uiText("Import"));
    infoExportButton->setText(uiText("Export"));
}

// A language change renews the form's captions here. The texts of the combo items come from
// fillCombos().
void InfoSettingsWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    AbstractSettingsWidget::changeEvent(event);
}

// Builds the list anew from the configuration folder. A file that cannot be loaded is logged and
// skipped, so one bad file does not keep the others off the page.
void InfoSettingsWidget::loadConfigs()
{
    // m_current points into m_configs, so it is cleared before the objects it may point to are
    // destroyed.
    m_current = nullptr;
    m_configs.clear();
    const QString folder = FieldCore::configDir();
    if (folder.isEmpty())
        return;
    const QFileInfoList files = QDir(folder).entryInfoList({ QStringLiteral("*.iconf") }, QDir::Files);
    for (const QFileInfo& file : files) {
        // The name filter of QDir ignores case by default, so "A.ICONF" gets this far and is
        // dropped here. save() makes the same test before it removes files, so such a file stays
        // on the disk.
        if (!file.fileName().endsWith(is::kConfigSuffix, Qt::CaseSensitive))
            continue;
        QString error;
        std::unique_ptr<Tqn::InfoConfig> config(Tqn::InfoConfig::loadFile(file.absoluteFilePath(), &error));
        if (!config) {
            qWarning("Information configuration left out: %s", qUtf8Printable(error));
            continue;
        }
        // The file name decides the name, whatever the file says inside: "North.v2.iconf" becomes
        // "North.v2". save() builds the path from the name again, so the two have to agree.
        config->setName(file.completeBaseName());
        m_configs.push_back(std::move(config));
    }
}

// The position of the configuration with exactly this name, case included, or -1. An empty name,
// as an empty combo gives, matches nothing.
int InfoSettingsWidget::indexOfConfig(const QString& name) const
{
    if (name.isEmpty())
        return -1;
    for (std::size_t i = 0; i < m_configs.size(); ++i) {
        if (m_configs[i]->name() == name)
            return int(i);
    }
    return -1;
}

// Drops unsaved changes and shows what is on the disk, with the configuration in use selected.
void InfoSettingsWidget::load()
{
    loadConfigs();
    int index = indexOfConfig(FieldDrawing::infoConfigurationName());
    // When the stored name is unknown, the first configuration is shown instead. With "A" stored
    // and "B" shown, isModified() answers true, and saving then makes "B" the one in use.
    if (index < 0 && !m_configs.empty())
        index = 0;
    if (index >= 0)
        m_current = m_configs[std::size_t(index)].get();
    fillCombos();
    showCurrentConfig();
    m_structureModified = false;
}

// Refills the lists from m_configs and the folders, so that files just imported or created appear.
// The refill loses the selection, which is why callers go on to showCurrentConfig().
void InfoSettingsWidget::fillCombos()
{
    // Clearing and filling move the current index of configCombo, and its handler would take that
    // for a choice by the user and change m_current. The flag is not counted: this method and
    // showCurrentConfig() both set it to false at their end, so a caller's own guard does not
    // outlast them.
    m_updating = true;
    for (QComboBox* combo : { configCombo, prjTmplCombo, msrTmplCombo, pdfTmplCombo, logoCombo })
        combo->clear();
    for (const auto& config : m_configs)
        configCombo->addItem(config->name());
    // With no configuration at all, a "(default)" entry stands in the list, provided all three
    // default templates have names. It belongs to no configuration, and indexOfConfig() does not
    // look at it.
    if (configCombo->count() == 0 && !defaultProjectTemplateName().isEmpty()
        && !defaultMeasurementTemplateName().isEmpty() && !defaultPdfTemplateName().isEmpty())
        configCombo->addItem(QLatin1Char('(') + is::tr("default") + QLatin1Char(')'));
    // Project and measurement templates share one folder, so both combos offer the same files.
    const QStringList templates = is::storedNames(FieldCore::attrDefDir(), is::kTemplateSuffix);
    prjTmplCombo->addItems(templates);
    msrTmplCombo->addItems(templates);
    pdfTmplCombo->addItems(is::storedNames(FieldCore::pdfDefDir(), is::kPdfTemplateSuffix));
    logoCombo->addItems(is::storedNames(FieldCore::imagesDir(), QLatin1StringView()));
    const QIcon browse(QStringLiteral(":/images/BrowseFile.png"));
    const QIcon add(QStringLiteral(":/images/Add.png"));
    // These entries are told from file names by their item data and not by their text, which is
    // translated. File names carry no data, which itemData() reads as 0.
    for (QComboBox* combo : { prjTmplCombo, msrTmplCombo, pdfTmplCombo, logoCombo })
        combo->addItem(browse, is::tr("Browse"), int(kBrowseItem));
    for (QComboBox* combo : { prjTmplCombo, msrTmplCombo })
        combo->addItem(add, is::tr("New"), int(kNewItem));
    // Giving the items their height touches their data, which the combos announce as changes.
    for (QComboBox* combo : { configCombo, prjTmplCombo, msrTmplCombo, pdfTmplCombo, logoCombo })
        Kit::setComboItemHeight(combo);
    m_updating = false;
}

// Shows a name in a combo whether or not a file stands behind it. A listed name is selected as
// usual; an unlisted one is put into a read-only edit, white on red. Other methods read
// isEditable() as the mark of a missing file: if a configuration names "Site" and no "Site.tqad"
// exists, the combo turns editable and the Edit button is disabled.
void InfoSettingsWidget::selectComboText(QComboBox* combo, const QString& name, bool clearSoleIcon)
{
    const int index = combo->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) {
        // Takes away the line edit, and with it the red palette, left by an earlier name that was
        // missing.
        combo->setEditable(false);
        combo->setCurrentIndex(index);
        return;
    }
    // A sole item is the current one, and in these combos it is the "Browse" entry; its icon would
    // otherwise stand next to a name it has nothing to do with.
    if (clearSoleIcon && combo->count() == 1)
        combo->setItemIcon(0, QIcon());
    combo->setEditable(true);
    QLineEdit* edit = combo->lineEdit();
    edit->setText(name);
    // The combo is made editable to show a text outside its list, so typing has to stay blocked.
    edit->setReadOnly(true);
    QPalette palette = edit->palette();
    // An empty name means that nothing is chosen and is shown in plain black on white; red is kept
    // for a name whose file is missing.
    palette.setColor(QPalette::Base, name.isEmpty() ? Qt::white : Qt::red);
    palette.setColor(QPalette::Text, name.isEmpty() ? Qt::black : Qt::white);
    edit->setPalette(palette);
    edit->setAutoFillBackground(false);
}

// Brings the combos, the picture and the buttons in line with m_current. It expects the lists to
// be filled already, since selectComboText() judges a name by whether it is listed. Without a
// configuration it shows the default template names, and the default logo if all three of them
// exist.
void InfoSettingsWidget::showCurrentConfig()
{
    m_updating = true;
    if (m_current)
        selectComboText(configCombo, m_current->name(), false);
    const bool haveDefault = !defaultProjectTemplateName().isEmpty() && !defaultMeasurementTemplateName().isEmpty()
        && !defaultPdfTemplateName().isEmpty();
    selectComboText(
        prjTmplCombo, m_current ? is::text(m_current->projectTemplateName()) : defaultProjectTemplateName(), true);
    selectComboText(msrTmplCombo,
        m_current ? is::text(m_current->measurementTemplateName()) : defaultMeasurementTemplateName(), true);
    selectComboText(pdfTmplCombo, m_current ? is::text(m_current->pdfTemplateName()) : defaultPdfTemplateName(), true);
    QPixmap image;
    if (m_current) {
        const QString logoName = is::text(m_current->logoName());
        const QString path = FieldProjects::logoFilePath(logoName);
        if (!path.isEmpty())
            image = QPixmap::fromImage(FieldCore::readBoundedImage(path));
        selectComboText(logoCombo, logoName, true);
    }
    else {
        if (haveDefault)
            image = defaultLogo();
        selectComboText(logoCombo, QString(), true);
    }
    showLogo(image);
    // Has to follow the combos, because the Edit buttons depend on the text and the editable state
    // set above.
    updateEnabledState();
    m_updating = false;
}

// Fits the picture into a box as wide as the Edit button and as high as the logo combo, keeping
// its proportions.
void InfoSettingsWidget::showLogo(const QPixmap& image)
{
    m_logo = image;
    // The sizes are divisors below, so an empty picture has to leave here. The label shrinks to
    // nothing and takes no room in the grid.
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        logoImgLabel->setFixedSize(0, 0);
        logoImgLabel->clear();
        m_logo = QPixmap();
        return;
    }
    // The smaller ratio wins, so both sides fit. A picture of 400 by 200 in a box of 100 by 48
    // gives min(0.25, 0.24) = 0.24 and a label of 96 by 48. A picture smaller than the box is
    // enlarged by the same rule.
    const double factor
        = std::min(double(prjTmplEditButton->width()) / image.width(), double(logoCombo->height()) / image.height());
    logoImgLabel->setFixedSize(int(std::lround(image.width() * factor)), int(std::lround(image.height() * factor)));
    logoImgLabel->setPixmap(image);
}

// Derives the state of the buttons and combos from m_current and the combos' contents, and keeps
// none of its own. It can be called after any change.
void InfoSettingsWidget::updateEnabledState()
{
    const bool current = m_current != nullptr;
    for (QWidget* widget : std::initializer_list<QWidget*> { configCombo, prjTmplLabel, prjTmplCombo, msrTmplLabel,
             msrTmplCombo, pdfTmplLabel, pdfTmplCombo, logoLabel, logoCombo, logoImgLabel })
        widget->setEnabled(current);
    // Without a configuration the combos show defaults that are not the user's choice, so a
    // default that is not listed loses its red colours and looks like the other disabled fields.
    if (!current) {
        for (QComboBox* combo : { prjTmplCombo, msrTmplCombo, pdfTmplCombo, logoCombo }) {
            if (combo->isEditable())
                combo->lineEdit()->setPalette(configCombo->palette());
        }
    }
    // Editing needs a template file: the name must not be empty, and an editable combo means that
    // the name is not in the folder.
    prjTmplEditButton->setEnabled(current && !prjTmplCombo->currentText().isEmpty() && !prjTmplCombo->isEditable());
    msrTmplEditButton->setEnabled(current && !msrTmplCombo->currentText().isEmpty() && !msrTmplCombo->isEditable());
    configRemoveButton->setEnabled(current);
    infoExportButton->setEnabled(current);
    // Adding and importing stay possible without a configuration, as they are the ways to get the
    // first one.
    configAddButton->setEnabled(true);
    infoImportButton->setEnabled(true);
}

void InfoSettingsWidget::on_configCombo_currentIndexChanged(const QString& name)
{
    if (m_updating)
        return;
    // Cleared before the search, so that a name that is not found leaves the page disabled and not
    // tied to the configuration shown before.
    m_current = nullptr;
    const int index = indexOfConfig(name);
    if (index < 0) {
        Kit::MsgBox::critical(
            this, is::tr("Internal Error"), is::tr("Could not locate Info Configuration."), Kit::MsgBox::Ok);
        updateEnabledState();
        return;
    }
    m_current = m_configs[std::size_t(index)].get();
    showCurrentConfig();
}

// The kind of the current entry: 0 for a file name or for no selection, otherwise the number
// stored by fillCombos(). The numbers of "Browse" and "New" therefore have to differ from 0.
int InfoSettingsWidget::itemData(const QComboBox* combo) const
{
    const int index = combo->currentIndex();
    return index < 0 ? 0 : combo->itemData(index).toInt();
}

// Handles a choice in either template combo: "Browse" imports a file, "New" creates one, and a
// file name goes straight into the configuration. A cancelled or failed import leaves the
// configuration's name as it was.
void InfoSettingsWidget::templateActivated(bool project)
{
    QComboBox* combo = project ? prjTmplCombo : msrTmplCombo;
    if (m_updating || !m_current)
        return;
    const int kind = itemData(combo);
    if (kind == kBrowseItem) {
        // importTemplate() returns the stored file name, such as "Site.tqad", while the
        // configuration holds "Site".
        const QString name = is::withoutSuffix(importTemplate(project), is::kTemplateSuffix);
        if (!name.isEmpty()) {
            if (project)
                m_current->setProjectTemplateName(reinterpret_cast<const char16_t*>(name.utf16()));
            else
                m_current->setMeasurementTemplateName(reinterpret_cast<const char16_t*>(name.utf16()));
        }
    }
    else if (kind == kNewItem)
        newTemplate(project);
    else {
        const QString name = combo->currentText();
        if (project)
            m_current->setProjectTemplateName(reinterpret_cast<const char16_t*>(name.utf16()));
        else
            m_current->setMeasurementTemplateName(reinterpret_cast<const char16_t*>(name.utf16()));
        combo->setEditable(false);
    }
    // Needed on every way through: after a cancelled "Browse" or "New" that entry is still the
    // current one, and the refill puts the configuration's own template back in its place.
    fillCombos();
    showCurrentConfig();
}

void InfoSettingsWidget::on_prjTmplCombo_activated(const QString&)
{
    templateActivated(true);
}

void InfoSettingsWidget::on_msrTmplCombo_activated(const QString&)
{
    templateActivated(false);
}

void InfoSettingsWidget::on_pdfTmplCombo_activated(const QString&)
{
    if (m_updating || !m_current)
        return;
    if (itemData(pdfTmplCombo) == kBrowseItem) {
        // The PDF import already returns the bare name, so an ordinary name passes through
        // unchanged.
        const QString name = is::withoutSuffix(importPdfTemplate(), is::kPdfTemplateSuffix);
        if (!name.isEmpty())
            m_current->setPdfTemplateName(reinterpret_cast<const char16_t*>(name.utf16()));
    }
    else {
        const QString name = pdfTmplCombo->currentText();
        m_current->setPdfTemplateName(reinterpret_cast<const char16_t*>(name.utf16()));
        pdfTmplCombo->setEditable(false);
    }
    fillCombos();
    showCurrentConfig();
}

void InfoSettingsWidget::on_logoCombo_activated(const QString&)
{
    if (m_updating || !m_current)
        return;
    if (itemData(logoCombo) == kBrowseItem) {
        const QString name = importLogo();
        if (!name.isEmpty())
            m_current->setLogoName(reinterpret_cast<const char16_t*>(name.utf16()));
    }
    else {
        // The logo is named with its extension, as in "logo.png". The extension tells two pictures
        // with the same base name apart, and exportCurrentConfig() takes the picture format from
        // it.
        const QString name = logoCombo->currentText();
        m_current->setLogoName(reinterpret_cast<const char16_t*>(name.utf16()));
        logoCombo->setEditable(false);
    }
    fillCombos();
    showCurrentConfig();
}

// Returns the absolute path of the chosen file, or an empty string when the browser was left
// without a choice. Callers take the empty string as a quiet cancel and show no message.
QString InfoSettingsWidget::browseForImport(
    const QString& title, const QList<QPair<QString, QString>>& filters, const QString& folder, const QString& start)
{
    Kit::BrowseDlg browser(this, false);
    browser.m_caption = title;
    browser.setNameFilters(filters);
    browser.m_targetFolder = folder;
    browser.m_startFolder = start;
    if (browser.browse() != 1)
        return {};
    return browser.m_selected.absoluteFilePath();
}

// Just asks for the file; importTemplateFile() checks, converts and stores it, and works with a
// path from elsewhere too.
QString InfoSettingsWidget::importTemplate(bool project)
{
    const QString which = project ? is::tr("Project") : is::tr("Measurement");
    const QString path = browseForImport(is::tr("Select Template for %1 Info").arg(which),
        { { is::tr("Tracelon Attribute Definition"), QStringLiteral(".tqad") },
            { is::tr("XML File"), QStringLiteral(".xml") } },
        FieldCore::attrDefDir());
    return path.isEmpty() ? QString() : importTemplateFile(path, project);
}

QString InfoSettingsWidget::importPdfTemplate()
{
    const QString path = browseForImport(is::tr("Select Pdf Template"),
        { { is::tr("HTML File"), QStringLiteral(".html") }, { is::tr("XML File"), QStringLiteral(".xml") },
            { is::tr("PDF Template"), QStringLiteral(".pdfTmpl") } },
        FieldCore::pdfDefDir());
    return path.isEmpty() ? QString() : importPdfTemplateFile(path);
}

QString InfoSettingsWidget::importLogo()
{
    const QString path = browseForImport(is::tr("Select Image"),
        { { is::tr("BMP Picture"), QStringLiteral(".bmp") }, { is::tr("PNG Picture"), QStringLiteral(".png") } },
        FieldCore::imagesDir());
    return path.isEmpty() ? QString() : importLogoFile(path);
}

// Tells whether the caller may write to this path: yes if nothing is there, otherwise after the
// user agrees and the old file proves writable. Nothing is deleted here; the caller overwrites the
// file.
bool InfoSettingsWidget::confirmReplace(const QFileInfo& file)
{
    if (!file.exists())
        return true;
    if (Kit::MsgBox::warning(this, is::tr("Confirm overwrite"),
            is::tr("%1 already exists.\nDo you want to replace it?").arg(file.completeBaseName()), Kit::MsgBox::Yes,
            Kit::MsgBox::No)
        != Kit::MsgBox::Yes)
        return false;
    // A folder of the same name cannot be replaced by a file, so it is refused even after a Yes.
    // An empty reason means that nothing stands in the way.
    const QString reason = file.isDir() ? is::tr("Cannot remove the file.") : Kit::FileOperations::checkWritable(file);
    if (!reason.isEmpty()) {
        Kit::MsgBox::critical(this, is::tr("Import Failed"),
            is::tr("Could not remove the old file.\nReason:") + QLatin1Char(' ') + reason, Kit::MsgBox::Ok);
        return false;
    }
    return true;
}

bool InfoSettingsWidget::copyFileConfirmed(const QString& source, const QString& destination)
{
    if (!confirmReplace(QFileInfo(destination)))
        return false;
    QByteArray bytes;
    // The order matters: the source is read completely before the destination is written, so a
    // source that is unreadable or over the size limit leaves the old file as it was.
    if (!QDir().mkpath(QFileInfo(destination).absolutePath())
        || !Tqn::readWholeFile(source, is::kMaxImportBytes, bytes, nullptr)
        || !Tqn::writeWholeFile(destination, bytes, nullptr)) {
        Kit::MsgBox::critical(this, is::tr("Import Failed"), is::tr("Could not copy the file."), Kit::MsgBox::Ok);
        return false;
    }
    return true;
}

// Returns the name of the stored template with its suffix, or an empty string after a failure or a
// refusal. The file is parsed before anything is written, so a damaged one cannot replace a good
// template.
QString InfoSettingsWidget::importTemplateFile(const QString& path, bool project)
{
    const QFileInfo chosen(path);
    if (!chosen.isFile()) {
        Kit::MsgBox::critical(this, is::tr("Import Failed"), is::tr("The file does not exists."), Kit::MsgBox::Ok);
        return {};
    }
    const QString folder = FieldCore::attrDefDir();
    const QString suffix = is::lastSuffix(chosen.fileName());
    std::unique_ptr<TqnSD::MsrAttrDefList> definitions;
    // The comparison respects case, so "Site.XML" ends in the message about unsupported
    // extensions.
    if (suffix == QLatin1String("xml")) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            Kit::MsgBox::warning(
                this, is::tr("No File"), is::tr("The file %1 is not accessible.").arg(path), Kit::MsgBox::Ok);
            return {};
        }
        TqnSD::MsrAttrDefXml reader(this);
        // The expected root element depends on the kind of template, so an XML file is read as the
        // kind whose combo was used.
        const QString root = project ? QStringLiteral("ProjectFields") : QStringLiteral("MeasurementFields");
        definitions = reader.read(&file, &root);
        if (!definitions) {
            Kit::MsgBox::critical(this, is::tr("XML Import Failed"), reader.errorText(), Kit::MsgBox::Ok);
            return {};
        }
    }
    else if (suffix == QLatin1String("tqad")) {
        definitions = FieldProjects::loadInfoTemplate(path);
        if (!definitions) {
            Kit::MsgBox::critical(this, is::tr("%1 Import Failed").arg(QStringLiteral(".tqad")),
                is::tr("The file is not accessible or corrupt."), Kit::MsgBox::Ok);
            return {};
        }
    }
    else {
        Kit::MsgBox::critical(this, is::tr("Import Failed"),
            is::tr("File extension \"%1\" is not supported.").arg(suffix), Kit::MsgBox::Ok);
        return {};
    }
    const QString stored = is::baseName(chosen.fileName()) + is::kTemplateSuffix;
    const bool inside = is::directlyIn(chosen, folder);
    // A template that already lies in the folder is used as it is. It has been loaded above all
    // the same, so a corrupt one has been refused by now.
    if (inside && suffix == QLatin1String("tqad"))
        return stored;
    const QFileInfo target(QDir(folder).absoluteFilePath(stored));
    if (folder.isEmpty() || !Tqn::isValidFileName(stored)) {
        Kit::MsgBox::critical(this, is::tr("Import Failed"), is::tr("Could not import the file."), Kit::MsgBox::Ok);
        return {};
    }
    // The question is for files from outside. An XML file inside the folder is converted beside
    // itself: "Site.xml" there writes "Site.tqad" without asking.
    if (!inside && target.exists()) {
        if (Kit::MsgBox::warning(this, is::tr("Confirm overwrite"),
                is::tr("%1 already exists.\nDo you want to replace it?").arg(stored), Kit::MsgBox::Yes, Kit::MsgBox::No)
            != Kit::MsgBox::Yes)
            return {};
        const QString reason
            = target.isDir() ? is::tr("Cannot remove the file.") : Kit::FileOperations::checkWritable(target);
        if (!reason.isEmpty()) {
            Kit::MsgBox::critical(this, is::tr("Import Failed"), reason, Kit::MsgBox::Ok);
            return {};
        }
    }
    // The folder test is repeated because the block above is skipped for a file from inside the
    // template folder.
    if (target.isDir() || !TqnSD::MsrAttrDefList::save(*definitions, target.absoluteFilePath())) {
        Kit::MsgBox::critical(this, is::tr("Import Failed"), is::tr("Could not import the file."), Kit::MsgBox::Ok);
        return {};
    }
    return stored;
}

// Returns the template's name without a suffix, unlike importTemplateFile(), and an empty string
// when nothing was imported. Templates from outside are checked and copied; HTML and XML files are
// converted.
QString InfoSettingsWidget::importPdfTemplateFile(const QString& path)
{
    const QFileInfo chosen(path);
    const QString folder = FieldCore::pdfDefDir();
    const QString base = is::baseName(chosen.fileName());
    // The suffix is put together with its dot here, to compare directly with kPdfTemplateSuffix. A
    // file without an extension gives "." and ends as an invalid type.
    const QString suffix = QLatin1Char('.') + is::lastSuffix(chosen.fileName());
    // Only a report template is taken as it lies; any other file there is converted beside it.
    if (suffix == is::kPdfTemplateSuffix && is::directlyIn(chosen, folder))
        return base;
    const QString destination = QDir(folder).absoluteFilePath(base + is::kPdfTemplateSuffix);
    if (folder.isEmpty() || !Tqn::isValidFileName(base + is::kPdfTemplateSuffix)) {
        Kit::MsgBox::critical(
            this, is::tr("Import Failed"), is::tr("Could not import file to Tracelon."), Kit::MsgBox::Ok);
        return {};
    }
    if (suffix == is::kPdfTemplateSuffix) {
        // Loaded just to see that it can be read; the result is dropped and the file is then
        // copied byte for byte.
        if (!Tqn::loadPdfTemplateFile(chosen)) {
            Kit::MsgBox::critical(
                this, is::tr("Import Failed"), is::tr("Could not load the PDF Template File."), Kit::MsgBox::Ok);
            return {};
        }
        return copyFileConfirmed(path, destination) ? base : QString();
    }
    Tqn::PdfTemplate imported;
    if (suffix == QLatin1String(".html")) {
        if (!Tqn::importHtmlTemplate(this, path, imported))
            return {};
    }
    else if (suffix == QLatin1String(".xml")) {
        Tqn::PdfTemplateXml reader(this);
        if (!reader.importFile(path, imported)) {
            Kit::MsgBox::critical(this, is::tr("Import Failed"), reader.errorText(), Kit::MsgBox::Ok);
            return {};
        }
    }
    else {
        Kit::MsgBox::critical(
            this, is::tr("Import Failed"), is::tr("Invalid File Type: %1").arg(suffix), Kit::MsgBox::Ok);
        return {};
    }
    // Asked after the conversion has succeeded, so the user is not troubled about replacing a file
    // when there is nothing to replace it with.
    if (!confirmReplace(QFileInfo(destination)))
        return {};
    if (QFileInfo(destination).isDir() || !imported.storeFile(destination)) {
        Kit::MsgBox::critical(
            this, is::tr("Import Failed"), is::tr("Could not import file to Tracelon."), Kit::MsgBox::Ok);
        return {};
    }
    return base;
}

// Returns the logo's file name with its extension, or an empty string. A picture already in the
// images folder is used as it lies, without being loaded or scaled.
QString InfoSettingsWidget::importLogoFile(const QString& path)
{
    const QFileInfo chosen(path);
    const QString folder = FieldCore::imagesDir();
    const QString name = chosen.fileName();
    if (is::directlyIn(chosen, folder))
        return name;
    const QImage image = FieldCore::readBoundedImage(path);
    if (image.isNull()) {
        Kit::MsgBox::critical(this, is::tr("Invalid Image"),
            is::tr("Cannot load the image.\nPresumably the image is too large, try reducing its size on a computer."),
            Kit::MsgBox::Ok);
        return {};
    }
    if (folder.isEmpty() || !Tqn::isValidFileName(name))
        return {};
    const QString destination = QDir(folder).absoluteFilePath(name);
    const int width = image.width();
    const int height = image.height();
    // Scales by the longer side, so the other one follows and stays within the limit: 1000 by 600
    // becomes 500 by 300. A picture of exactly 500 by 500 is not over the limit and takes the
    // plain copy below.
    if (std::max(width, height) > is::kLogoSide) {
        const QImage scaled = width >= height ? image.scaledToWidth(is::kLogoSide, Qt::SmoothTransformation)
                                              : image.scaledToHeight(is::kLogoSide, Qt::SmoothTransformation);
        // A smaller copy replaces a logo of the same name without a question.
        const QByteArray encoded = FieldProjects::encodedPicture(scaled, name);
        if (encoded.isEmpty() || QFileInfo(destination).isDir() || !Tqn::writeWholeFile(destination, encoded, nullptr))
            return {};
        return name;
    }
    // A picture within the limit keeps its original bytes and is not encoded again; here an
    // existing file is replaced after a question.
    return copyFileConfirmed(path, destination) ? name : QString();
}

// Creates a template from the built-in definitions and enters it in the current configuration. The
// name is set after the file has been stored, so a failed write leaves the old choice in place.
void InfoSettingsWidget::newTemplate(bool project)
{
    std::unique_ptr<TqnSD::MsrAttrDefList> definitions = FieldProjects::builtInInfoDefinitions();
    // The built-in definitions serve both kinds; a project template goes without the "Remarks"
    // field, a measurement template keeps it.
    if (project) {
        const int32_t remarks = definitions->indexOf(u"Remarks");
        if (remarks >= 0)
            (void)definitions->remove(remarks);
    }
    const QString fileName = askNewTemplateName(FieldCore::attrDefDir(), is::kTemplateSuffix);
    if (fileName.isEmpty())
        return;
    const QString folder = FieldCore::attrDefDir();
    if (folder.isEmpty() || !Tqn::isValidFileName(fileName)
        || !TqnSD::MsrAttrDefList::save(*definitions, QDir(folder).absoluteFilePath(fileName))) {
        Kit::MsgBox::critical(
            this, is::tr("New Template"), is::tr("Could not store the new Template."), Kit::MsgBox::Ok);
        return;
    }
    if (!m_current)
        return;
    const QString name = is::withoutSuffix(fileName, is::kTemplateSuffix);
    if (project)
        m_current->setProjectTemplateName(reinterpret_cast<const char16_t*>(name.utf16()));
    else
        m_current->setMeasurementTemplateName(reinterpret_cast<const char16_t*>(name.utf16()));
}

// Shows the prompt once, with an empty field. False means cancelled, and the entry is left
// untouched.
bool InfoSettingsWidget::promptTemplateName(QString& entry)
{
    Kit::PromptDlg prompt(this, is::tr("New Template"), is::tr("Name"), is::kTextKeyboard, QString());
    if (prompt.exec() != QDialog::Accepted)
        return false;
    entry = prompt.text();
    return true;
}

// Asks until the name is usable or the user cancels, which returns an empty string. The result
// includes the suffix.
QString InfoSettingsWidget::askNewTemplateName(const QString& folder, const QString& suffix)
{
    QStringList existing;
    if (!folder.isEmpty()) {
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
            if (file.fileName().endsWith(suffix, Qt::CaseSensitive))
                existing << file.fileName();
        }
    }
    QString entry;
    while (promptTemplateName(entry)) {
        if (entry.isEmpty()) {
            Kit::MsgBox::critical(this, is::tr("Invalid Name"), is::tr("Name cannot be empty."), Kit::MsgBox::Ok);
            continue;
        }
        // Added before the tests below, because both deal with whole file names: "Site" becomes
        // "Site.tqad" and is then compared with the files in the folder. A suffix typed by the
        // user is not doubled.
        if (!entry.endsWith(suffix, Qt::CaseSensitive))
            entry += suffix;
        if (existing.contains(entry, Qt::CaseSensitive)) {
            Kit::MsgBox::critical(this, is::tr("Invalid Name"), is::tr("Name is already in use."), Kit::MsgBox::Ok);
            continue;
        }
        // A name that would leave the folder or no file could carry is asked again.
        if (!Tqn::isValidFileName(entry)) {
            Kit::MsgBox::critical(
                this, is::tr("Invalid Name"), is::tr("The name is not a valid file name."), Kit::MsgBox::Ok);
            continue;
        }
        return entry;
    }
    return {};
}

bool InfoSettingsWidget::runTemplateEditor(Kit::UserFieldsDlg& editor)
{
    return editor.exec() != 0;
}

// Opens the template named in the combo for editing. If the editor reports a new name, the
// configuration is switched to it; otherwise the configuration stays as it is.
void InfoSettingsWidget::editTemplate(bool project)
{
    QComboBox* combo = project ? prjTmplCombo : msrTmplCombo;
    const QString name = combo->currentText();
    if (name.isEmpty())
        return;
    const QString path = FieldProjects::templateFilePath(name);
    // The file may have gone since the combo was filled, so it is looked for again before the
    // editor opens.
    if (!is::fileExists(path)) {
        Kit::MsgBox::critical(
            this, is::tr("Internal Error"), is::tr("Could not locate the template."), Kit::MsgBox::Ok);
        return;
    }
    Kit::UserFieldsDlg editor(path, this);
    editor.setWindowTitle(is::tr("Edit Template"));
    // Both settings have to be made before the dialog runs: it is to edit the field definitions,
    // within the limits that apply on the device.
    editor.m_userFields->m_editDefinitions = true;
    applyInfoItemLimits(*editor.m_userFields);
    if (!runTemplateEditor(editor))
        return;
    // Sent after every accepted edit, including one that kept the template's name and returns just
    // below.
    emit showClose(true);
    if (editor.m_savedAsName.isEmpty() || !m_current)
        return;
    const QString saved = is::withoutSuffix(editor.m_savedAsName, is::kTemplateSuffix);
    m_updating = true;
    combo->setEditable(false);
    // The new name is put at the top without reading the folder again; the next fillCombos() sorts
    // it in among the others.
    combo->insertItem(0, saved, int(kStoredItem));
    combo->setCurrentIndex(0);
    m_updating = false;
    if (project)
        m_current->setProjectTemplateName(reinterpret_cast<const char16_t*>(saved.utf16()));
    else
        m_current->setMeasurementTemplateName(reinterpret_cast<const char16_t*>(saved.utf16()));
    // The combo may have shown a different name before, so the Edit button is judged anew.
    updateEnabledState();
}

void InfoSettingsWidget::on_prjTmplEditButton_clicked()
{
    editTemplate(true);
}

void InfoSettingsWidget::on_msrTmplEditButton_clicked()
{
    editTemplate(false);
}

bool InfoSettingsWidget::runNewConfigDialog(NewInfoConfigDlg& dialog)
{
    Kit::centerOverWidget(Kit::findMainWindow(), &dialog, 0);
    return dialog.exec() == QDialog::Accepted;
}

// The dialog gets the list itself, and after it is accepted the new configuration is taken from
// the end of that list.
void InfoSettingsWidget::on_configAddButton_clicked()
{
    NewInfoConfigDlg dialog(this, m_configs);
    dialog.nameEdit->m_inputKind = is::kTextKeyboard;
    if (!runNewConfigDialog(dialog) || m_configs.empty())
        return;
    // The list holds pointers, so the configurations stay where they are in memory when it grows,
    // and m_current remains valid.
    m_current = m_configs.back().get();
    fillCombos();
    showCurrentConfig();
    m_structureModified = true;
}

// Takes the configuration out of the list. Its file stays on the disk until save(), so leaving the
// page without saving keeps it.
void InfoSettingsWidget::on_configRemoveButton_clicked()
{
    const int index = indexOfConfig(configCombo->currentText());
    if (index < 0) {
        Kit::MsgBox::critical(
            this, is::tr("Internal Error"), is::tr("Could not locate the Info Configuration."), Kit::MsgBox::Ok);
        return;
    }
    m_configs.erase(m_configs.begin() + index);
    // The erased object is gone, so m_current has to move on before showCurrentConfig() reads it.
    // The first remaining configuration takes its place, or none.
    m_current = m_configs.empty() ? nullptr : m_configs.front().get();
    fillCombos();
    showCurrentConfig();
    // The remaining configurations know nothing of a removal, so this flag has to report it to
    // isModified().
    m_structureModified = true;
}

void InfoSettingsWidget::on_infoImportButton_clicked()
{
    const QString folder = FieldCore::configDir();
    // A configuration comes from where Export writes one: the USB disk, when one is in.
    const QString path = browseForImport(is::tr("Select Info Configuration"),
        { { is::tr("Configuration Files"), QStringLiteral(".iconf") } }, folder, mountedUsbDiskFolder());
    // A file from the configuration folder is not imported over itself; like a cancel, it just
    // renews the display.
    if (path.isEmpty() || is::directlyIn(QFileInfo(path), folder)) {
        fillCombos();
        showCurrentConfig();
        return;
    }
    (void)importConfigFile(path);
}

// Reads a configuration with its embedded parts, stores the parts as files of their own and the
// configuration under its file's name. True means that it is stored and selected.
bool InfoSettingsWidget::importConfigFile(const QString& path)
{
    const QFileInfo chosen(path);
    if (!chosen.isFile()) {
        Kit::MsgBox::critical(this, is::tr("Import Failed"), is::tr("The file does not exists."), Kit::MsgBox::Ok);
        return false;
    }
    const QString name = is::baseName(chosen.fileName());
    // Asked before the file is read, and compared with the list on the page, which may hold
    // configurations not saved yet.
    if (indexOfConfig(name) >= 0
        && Kit::MsgBox::warning(this, is::tr("Configuration Exists"),
               is::tr("A Configuration with the name\n\"%1\" already exists.\nReplace it?").arg(name), Kit::MsgBox::Yes,
               Kit::MsgBox::No)
            != Kit::MsgBox::Yes)
        return false;
    // The steps sit in a lambda so that a failure at any of them still reaches the refill below.
    // Parts stored before a later step failed thus show up in the combos.
    const bool imported = [this, &path, &name] {
        std::unique_ptr<Tqn::InfoConfig> config(Tqn::InfoConfig::loadFile(path));
        if (!config) {
            Kit::MsgBox::critical(
                this, is::tr("Import Failed"), is::tr("File is inaccessible or corrupt."), Kit::MsgBox::Ok);
            return false;
        }
        // The parts have to be in their folders before removeObjects() drops them from the
        // configuration. What is stored afterwards refers to them by name.
        if (!FieldProjects::storeEmbeddedParts(this, *config))
            return false;
        config->removeObjects();
        const QString target = is::configFilePath(name);
        if (target.isEmpty() || QFileInfo(target).isDir() || !config->storeFile(target)) {
            Kit::MsgBox::critical(this, is::tr("Import Configuration"),
                is::tr("Could not import the Configuration file."), Kit::MsgBox::Ok);
            return false;
        }
        config->setName(name);
        const int old = indexOfConfig(name);
        // The replaced object may be the one m_current points to; m_current is set to the new one
        // before anything reads it.
        if (old >= 0)
            m_configs.erase(m_configs.begin() + old);
        m_configs.push_back(std::move(config));
        m_current = m_configs.back().get();
        // The configuration is already on the disk, so m_structureModified is not set here.
        emit showClose(true);
        return true;
    }();
    fillCombos();
    showCurrentConfig();
    return imported;
}

// Finds the folder of the USB disk and asks for a disk if none is in. False covers a missing
// service, a failed query and a cancel; the folder is then left unchanged.
bool InfoSettingsWidget::usbDiskFolder(QString& folder)
{
    Tqn::Ipc::ServiceProxies* proxies = serviceProxies();
    if (!proxies || !proxies->devNotifier)
        return false;
    Tqn::Result<QString> disk = Kit::mountedUsbDisk(proxies);
    // A query that worked but found no disk leads to the dialog. A query that failed does not; it
    // falls through to the test below.
    if (disk && disk->isEmpty()) {
        // None is in: the templater is asked for one.
        try {
            Kit::UsbMountDlg waiting(this, proxies);
            if (waiting.exec() != QDialog::Accepted)
                return false;
        }
        catch (const std::exception& error) {
            qWarning("The USB disk could not be asked for: %s", error.what());
            return false;
        }
        // The dialog's answer does not hold the path, so the disk is looked up again and may still
        // be missing.
        disk = Kit::mountedUsbDisk(proxies);
    }
    if (!disk || disk->isEmpty())
        return false;
    folder = *disk;
    return true;
}

// The quiet counterpart of usbDiskFolder(): it asks for nothing, and an error counts as no disk.
// The import then opens its browser without a start folder.
QString InfoSettingsWidget::mountedUsbDiskFolder()
{
    return Kit::mountedUsbDisk(serviceProxies()).valueOr(QString());
}

void InfoSettingsWidget::on_infoExportButton_clicked()
{
    if (!m_current)
        return;
    (void)exportCurrentConfig(QString());
}

// Writes the current configuration with its templates and logo embedded, so that another device
// can import it from a single file. With an empty folder the USB disk is used. The parts are
// loaded first, so a missing template is reported before a disk is asked for.
bool InfoSettingsWidget::exportCurrentConfig(const QString& folder)
{
    if (!m_current)
        return false;
    // The parts go into a copy; the configuration on the page keeps just their names and does not
    // become modified by an export.
    Tqn::InfoConfig copy(*m_current);
    // Returns false after the message, so a failing step can report and leave in one statement.
    const auto failed = [this](const QString& message) {
        Kit::MsgBox::critical(this, is::tr("Export Failed"), message, Kit::MsgBox::Ok);
        return false;
    };
    const auto project
        = FieldProjects::loadInfoTemplate(FieldProjects::templateFilePath(is::text(copy.projectTemplateName())));
    if (!project)
        return failed(is::tr("Could not load the Project Template."));
    copy.setProjectTemplate(*project);
    const auto measurement
        = FieldProjects::loadInfoTemplate(FieldProjects::templateFilePath(is::text(copy.measurementTemplateName())));
    if (!measurement)
        return failed(is::tr("Could not load the Measurement Template."));
    copy.setMeasurementTemplate(*measurement);
    const QString pdfPath = FieldProjects::pdfTemplateFilePath(is::text(copy.pdfTemplateName()));
    // A name without a path and a file that does not load both end as null and share one message.
    const std::unique_ptr<Tqn::PdfTemplate> pdf
        = pdfPath.isEmpty() ? nullptr : Tqn::loadPdfTemplateFile(QFileInfo(pdfPath));
    if (!pdf)
        return failed(is::tr("Could not load the Pdf Template."));
    copy.setPdfTemplate(*pdf);
    const QString logoName = is::text(copy.logoName());
    // The logo is optional: without a name the export goes on without one, but a named logo that
    // is missing, too large or empty stops it.
    if (!logoName.isEmpty()) {
        const QString logoPath = FieldProjects::logoFilePath(logoName);
        QByteArray bytes;
        if (logoPath.isEmpty() || !Tqn::readWholeFile(logoPath, Tqn::LogoData::kMaxFileBytes, bytes, nullptr)
            || bytes.isEmpty())
            return failed(is::tr("Could not load the Logo."));
        // The format travels with the bytes and is the bare extension, "png" for "logo.png".
        const QString format = is::lastSuffix(logoName);
        copy.setLogo(
            Tqn::LogoData(bytes.constData(), int32_t(bytes.size()), reinterpret_cast<const char16_t*>(format.utf16())));
    }
    QString disk = folder;
    // Without a folder there is nowhere to write; the export then ends without a further message.
    if (disk.isEmpty() && !usbDiskFolder(disk))
        return false;
    const QString fileName = m_current->name() + is::kConfigSuffix;
    const QFileInfo target(QDir(disk).absoluteFilePath(fileName));
    if (!Tqn::isValidFileName(fileName))
        return failed(is::tr("Could not export the Info Configuration."));
    if (target.exists()
        && Kit::MsgBox::question(this, is::tr("Existing Configuration"),
               is::tr("Configuration file %1 already exists on the USB disk.\nOk to overwrite?").arg(m_current->name()),
               Kit::MsgBox::Yes, Kit::MsgBox::No)
            != Kit::MsgBox::Yes)
        return false;
    // A folder of the same name passes the question above if the user agrees, so it has to be
    // refused here.
    if (target.isDir() || !copy.storeFile(target.absoluteFilePath()))
        return failed(is::tr("Could not export the Info Configuration."));
    Kit::MsgBox::information(this, is::tr("Export Completed"),
        is::tr("The configuration has been\nexported as: %1.").arg(fileName), Kit::MsgBox::Ok);
    return true;
}

// Three things count as changes: configurations added or removed, a change inside one of them, and
// the selection of another than the stored one.
bool InfoSettingsWidget::isModified()
{
    if (m_structureModified)
        return true;
    for (const auto& config : m_configs) {
        if (config->isModified())
            return true;
    }
    const QString shown = configCombo->currentText();
    const QString stored = FieldDrawing::infoConfigurationName();
    // Without a configuration the combo may show the "(default)" entry, which is not a
    // configuration's name, so there is nothing to compare.
    return m_current ? shown != stored : false;
}

// Writes the configurations, clears the folder of files that are no longer named and then makes
// the current configuration the one in use. That last step is refused while one of its parts is
// missing.
bool InfoSettingsWidget::save()
{
    // Each configuration is written beside its file and renamed over it, and only files no
    // configuration of the list names any more are removed: a failed write keeps the old file.
    QString failed;
    QStringList written;
    for (const auto& config : m_configs) {
        const QString path = is::configFilePath(config->name());
        // A configuration that fails is noted and the loop goes on, so the others are still stored
        // and one message names all that failed.
        if (path.isEmpty() || QFileInfo(path).isDir() || !config->storeFile(path)) {
            failed += QStringLiteral("\n  %1").arg(config->name());
            continue;
        }
        written << QFileInfo(path).fileName();
    }
    const QString folder = FieldCore::configDir();
    if (!folder.isEmpty()) {
        // With "A" and "B" in the list, a file "C.iconf" is removed. A configuration that could
        // not be written is still in the list, so its older file is kept.
        for (const QFileInfo& file : QDir(folder).entryInfoList({ QStringLiteral("*.iconf") }, QDir::Files)) {
            const bool named = std::any_of(m_configs.begin(), m_configs.end(),
                [&file](const auto& config) { return config->name() + is::kConfigSuffix == file.fileName(); });
            if (!named && file.fileName().endsWith(is::kConfigSuffix, Qt::CaseSensitive))
                QFile::remove(file.absoluteFilePath());
        }
    }
    // Leaves before the flag is cleared and the name is set, so an added or removed configuration
    // still counts as unsaved and the configuration in use stays the same.
    if (!failed.isEmpty()) {
        Kit::MsgBox::critical(this, is::tr("Save Failed"),
            is::tr("Could not store the following configurations:") + failed, Kit::MsgBox::Ok);
        return false;
    }
    // The list on the disk now matches the page, so the flag is cleared even if the checks below
    // refuse the current configuration.
    m_structureModified = false;
    if (m_current) {
        QString missing;
        // Collects the parts that have no file instead of stopping at the first, so the user sees
        // the whole list in one message. An empty path counts as missing.
        const auto check = [&missing](const QString& path, const QString& what) {
            if (!is::fileExists(path))
                missing += QStringLiteral("\n  -") + what;
        };
        check(FieldProjects::templateFilePath(is::text(m_current->projectTemplateName())), is::tr("Project Template"));
        check(FieldProjects::templateFilePath(is::text(m_current->measurementTemplateName())),
            is::tr("Measurement Template"));
        check(FieldProjects::pdfTemplateFilePath(is::text(m_current->pdfTemplateName())), is::tr("Pdf Template"));
        // A configuration without a logo is whole: its reports are printed without one, as its
        // export writes it without one.
        if (!is::text(m_current->logoName()).isEmpty())
            check(FieldProjects::logoFilePath(is::text(m_current->logoName())), is::tr("Logo"));
        if (!missing.isEmpty()) {
            Kit::MsgBox::critical(this, is::tr("Update Failed"),
                is::tr("Could not set \"%1\" as default for the Tracelon.\n\nThe following fields are missing or "
                       "invalid:%2")
                    .arg(m_current->name(), missing),
                Kit::MsgBox::Ok);
            // The configurations are stored by now, but the name in use stays as before, so
            // reports do not start using an incomplete configuration.
            return false;
        }
    }
    // With no configuration left, the stored name is emptied, so it does not go on naming one that
    // was removed.
    FieldDrawing::setInfoConfigurationName(m_current ? m_current->name() : QString());
    return true;
}

} // namespace Field
