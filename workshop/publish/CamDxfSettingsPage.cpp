/*
 * Shows the DXF configurations kept in one folder: a combo box lists them, two read-only tables
 * show the chosen one, and buttons import or remove a file. The folder is what counts. Import and
 * remove change a file there and then call reloadConfigurations, which fills the combo box anew
 * and shows the selection through the same handler as a user's choice. Each combo item shows the
 * base name and carries the full path as its data. The constructor leaves the list empty, so
 * reloadConfigurations has to be called once afterwards. Messages, questions and the file dialog
 * go through replaceable Prompts.
 */
#include "workshop/publish/CamDxfSettingsPage.h"

#include <exception>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

#include "base/files/FileTypes.h"
#include "formats/CamDxfConfiguration.h"
#include "formats/CamDxfConfigurationXml.h"
#include "formats/IntermacDxfWriter.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/explorer/ExplorerKeys.h"
#include "workshop/explorer/ExplorerSettings.h"

namespace ExplorerModule {

namespace {

// Looks the text up in one fixed context. Callers mark their literals with QT_TRANSLATE_NOOP
// because the translation tools cannot see a text that arrives here as a variable.
QString camFormText(const char* text)
{
    return QCoreApplication::translate("SketchCamDxfSettingsWidgetClass", text);
}

QLabel* boldLabel(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QFrame* camLine(const char* name, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

// Starts without rows and takes the number of columns from the headers. Editing and selection are
// off, as the tables only display a file's content.
QTableWidget* camTable(const char* name, const QStringList& headers, QWidget* parent)
{
    auto* widget = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    widget->setObjectName(QLatin1String(name));
    widget->setHorizontalHeaderLabels(headers);
    widget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    widget->setSelectionMode(QAbstractItemView::NoSelection);
    widget->horizontalHeader()->setStretchLastSection(true);
    widget->verticalHeader()->hide();
    return widget;
}

// The table takes ownership of the new item and deletes the one it replaces. The row has to exist
// already, so callers set the row count first.
void setCell(QTableWidget* widget, int row, int column, const QString& text)
{
    widget->setItem(row, column, new QTableWidgetItem(text));
}

// Callers append this straight to a name or to '*', so it has to bring its own dot.
QString suffix()
{
    return Tqn::Suffix::CamDxfConfig.toString();
}

// The configurations' folder; empty while it does not exist and create is false.
QString camFolder(bool create)
{
    // Only the folder part of the current configuration's file is used; the file itself need not
    // be there.
    const QFileInfo file = currentCamDxfConfigFile(create);
    return file.filePath().isEmpty() ? QString() : file.absolutePath();
}

QString camSettingsGroup()
{
    return QLatin1String(Workshop::Keys::kGroupExplorer) + QLatin1Char('/')
        + QLatin1String(Workshop::Keys::Explorer::kSketchCamDxfSettingsWidget);
}

} // namespace

SketchCamDxfSettingsWidget::Prompts SketchCamDxfSettingsWidget::Prompts::standard()
{
    Prompts prompts;
    prompts.error = [](QWidget* parent, const QString& title, const QString& text) {
        QMessageBox::critical(parent, title, text, QMessageBox::Ok);
    };
    // The flag picks both the icon and the buttons: a warning offers OK and Cancel, a question Yes
    // and No. Closing the box counts as a refusal.
    prompts.confirm = [](QWidget* parent, const QString& title, const QString& text, bool warning) {
        if (warning)
            return QMessageBox::warning(parent, title, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
        return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    // A cancelled dialog returns an empty string, which the import takes as the sign to stop.
    prompts.chooseFile = [](QWidget* parent, const QString& caption, const QString& folder, const QString& filter) {
        return QFileDialog::getOpenFileName(parent, caption, folder, filter);
    };
    return prompts;
}

SketchCamDxfSettingsWidget::SketchCamDxfSettingsWidget(QWidget* parent)
    : SketchCamDxfSettingsWidget(Prompts::standard(), parent)
{
}

// Takes the prompts from the caller, so that the page can run without real dialogs. The widgets
// get this page or the details area as their parent, and Qt deletes them with it.
SketchCamDxfSettingsWidget::SketchCamDxfSettingsWidget(Prompts prompts, QWidget* parent)
    : QWidget(parent)
    , m_prompts(std::move(prompts))
{
    setObjectName(QStringLiteral("SketchCamDxfSettingsWidget"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(boldLabel(camFormText(QT_TRANSLATE_NOOP("SketchCamDxfSettingsWidgetClass", "Configuration")),
        "configurationLabel", this));
    auto* row = new QHBoxLayout;
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("configurationComboBox"));
    m_combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_import = new QPushButton(camFormText(QT_TRANSLATE_NOOP("SketchCamDxfSettingsWidgetClass", "Import...")), this);
    m_import->setObjectName(QStringLiteral("importButton"));
    m_remove = new QPushButton(camFormText(QT_TRANSLATE_NOOP("SketchCamDxfSettingsWidgetClass", "Remove")), this);
    m_remove->setObjectName(QStringLiteral("removeButton"));
    row->addWidget(m_combo);
    row->addWidget(m_import);
    row->addWidget(m_remove);
    layout->addLayout(row);
    layout->addWidget(camLine("line", this));

    m_advanced = new QWidget(this);
    m_advanced->setObjectName(QStringLiteral("advancedWidget"));
    auto* advanced = new QGridLayout(m_advanced);
    advanced->setContentsMargins(0, 0, 0, 0);
    // Column 0 stays empty and is 15 pixels wide: it indents the tables beneath their headings,
    // which span both columns.
    advanced->setColumnMinimumWidth(0, 15);
    m_properties = camTable("propertiesTableWidget",
        { camFormText(QT_TRANSLATE_NOOP("SketchCamDxfSettingsWidgetClass", "Name")),
            camFormText(QT_TRANSLATE_NOOP("SketchCamDxfSettingsWidgetClass", "Value")) },
        m_advanced);
    m_profiles = camTable("profilesTableWidget",
        { camFormText(QT_TRANSLATE_NOOP("SketchCamDxfSettingsWidgetClass", "Profile")),
            camFormText(QT_TRANSLATE_NOOP("SketchCamDxfSettingsWidgetClass", "Machine Macro")),
            camFormText(QT_TRANSLATE_NOOP("SketchCamDxfSettingsWidgetClass", "Direction")),
            camFormText(QT_TRANSLATE_NOOP("SketchCamDxfSettingsWidgetClass", "Toolside")),
            camFormText(QT_TRANSLATE_NOOP("SketchCamDxfSettingsWidgetClass", "Parameters")) },
        m_advanced);
    advanced->addWidget(boldLabel(camFormText(QT_TRANSLATE_NOOP("SketchCamDxfSettingsWidgetClass", "Properties")),
                            "propertiesLabel", m_advanced),
        0, 0, 1, 2);
    advanced->addWidget(m_properties, 1, 1);
    advanced->addWidget(camLine("line_2", m_advanced), 2, 0, 1, 2);
    advanced->addWidget(boldLabel(camFormText(QT_TRANSLATE_NOOP("SketchCamDxfSettingsWidgetClass", "Profiles")),
                            "profilesLabel", m_advanced),
        3, 0, 1, 2);
    advanced->addWidget(m_profiles, 4, 1);
    // The stretch of 1 gives spare height to the tables rather than to the other rows.
    layout->addWidget(m_advanced, 1);
    layout->addWidget(camLine("line_3", this));
    auto* message = new QLabel(camFormText(QT_TRANSLATE_NOOP(
                                   "SketchCamDxfSettingsWidgetClass", "The DXF settings of the sketch will be used!")),
        this);
    message->setObjectName(QStringLiteral("messageLabel"));
    layout->addWidget(message);

    // Each call links one pair, so the second widget of a call must be the first of the next for
    // the chain to hold.
    setTabOrder(m_combo, m_import);
    setTabOrder(m_import, m_remove);
    setTabOrder(m_remove, m_properties);
    setTabOrder(m_properties, m_profiles);
    // Nothing is chosen yet; both are enabled when a configuration is shown.
    m_remove->setEnabled(false);
    m_advanced->setEnabled(false);

    connect(m_import, &QPushButton::clicked, this, &SketchCamDxfSettingsWidget::on_importButton_clicked);
    connect(m_remove, &QPushButton::clicked, this, &SketchCamDxfSettingsWidget::on_removeButton_clicked);
    connect(m_combo, &QComboBox::currentIndexChanged, this,
        &SketchCamDxfSettingsWidget::on_configurationComboBox_currentIndexChanged);
}

// Accepts a name only if it can serve as a single file name. Refused are the empty name, the two
// directory names, control characters, path separators and the other characters Windows does not
// allow. "Tops 3.2" passes, "a/b" does not.
bool SketchCamDxfSettingsWidget::isSafeConfigurationName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("/\\:*?\"<>|").contains(c))
            return false;
    }
    return true;
}

// Clearing the contents keeps the column headers, and the row count then removes the empty rows.
void SketchCamDxfSettingsWidget::clearShown()
{
    m_remove->setEnabled(false);
    m_advanced->setEnabled(false);
    m_properties->clearContents();
    m_properties->setRowCount(0);
    m_profiles->clearContents();
    m_profiles->setRowCount(0);
}

void SketchCamDxfSettingsWidget::showError(const QString& text)
{
    m_prompts.error(this, tr("Intermac DXF Configuration"), text);
}

// Reads the folder again and selects the current configuration, or failing that the first one.
// Without a folder or files the combo box stays empty and the details are cleared.
void SketchCamDxfSettingsWidget::reloadConfigurations()
{
    clearShown();
    // Clearing, adding the first item and setting the index would each emit the change signal and
    // load files in between. The handler is called once at the end instead.
    const QSignalBlocker blocker(m_combo);
    m_combo->clear();
    const QString folder = camFolder(false);
    if (!folder.isEmpty()) {
        const QFileInfoList files
            = QDir(folder).entryInfoList({ QLatin1Char('*') + suffix() }, QDir::Files, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& file : files)
            m_combo->addItem(file.completeBaseName(), file.absoluteFilePath());
    }
    // The match is exact and case-sensitive, so "Tops" does not select "tops". A name that is not
    // listed gives -1.
    const int chosen = m_combo->findText(
        currentCamDxfConfigFile(false).completeBaseName(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    // With three files and no match this selects index 0, with no files -1.
    m_combo->setCurrentIndex(chosen >= 0 ? chosen : (m_combo->count() > 0 ? 0 : -1));
    // Called directly because the signal is still blocked here.
    on_configurationComboBox_currentIndexChanged(m_combo->currentIndex());
}

// Empty when nothing is selected.
QString SketchCamDxfSettingsWidget::currentConfigurationName() const
{
    return m_combo->currentText();
}

// Loads the file behind the item and fills both tables from it. Index -1 means that nothing is
// selected and only clears the page.
void SketchCamDxfSettingsWidget::on_configurationComboBox_currentIndexChanged(int index)
{
    if (index < 0) {
        clearShown();
        return;
    }
    // Read into a local first, so the tables are filled only from a file that was read completely.
    camdxf::Configuration configuration;
    try {
        configuration = camdxf::readConfigurationXml(QFileInfo(m_combo->itemData(index).toString()));
    }
    catch (const std::exception&) {
        showError(tr("Could not load the configuraton file."));
        clearShown();
        // A file that cannot be read is of no use: it can still be removed, so that it need not
        // be imported over.
        m_remove->setEnabled(true);
        return;
    }
    // Removes the rows of the previous configuration and disables the details until the new ones
    // are in place.
    clearShown();
    // Holds a layer name for each macro in the same order; the loop below relies on this when it
    // uses one index for both.
    const std::vector<QString> layers = Tqn::IntermacDxfWriter::macroLayerNames(configuration);
    // The rows must exist before setCell puts items into them.
    m_properties->setRowCount(static_cast<int>(configuration.properties.size()));
    for (size_t i = 0; i < configuration.properties.size(); ++i) {
        const auto& property = *configuration.properties[i];
        setCell(m_properties, static_cast<int>(i), 0, QString::fromStdString(property.name));
        setCell(m_properties, static_cast<int>(i), 1, QString::fromStdString(property.valueText()));
    }
    m_profiles->setRowCount(static_cast<int>(configuration.macros.size()));
    for (size_t i = 0; i < configuration.macros.size(); ++i) {
        const camdxf::Macro& macro = configuration.macros[i];
        const int row = static_cast<int>(i);
        setCell(m_profiles, row, 0, QString::fromStdString(macro.profile));
        // A macro whose name a DXF layer cannot hold as it is gets the layer its stretches are
        // written on named beside it.
        const QString name = QString::fromStdString(macro.name);
        // A macro "A" written on layer "B" appears as "A (DXF layer B)"; if both are equal, the
        // name stands alone.
        setCell(m_profiles, row, 1,
            layers[i] == name
                ? name
                : QCoreApplication::translate("SketchCamDxfSettingsWidget", "%1 (DXF layer %2)").arg(name, layers[i]));
        // Stays empty for a value other than these three. The last argument of translate is a hint
        // for translators and is not displayed.
        QString direction;
        if (macro.direction == camdxf::Macro::Clockwise)
            direction = QCoreApplication::translate("SketchCamDxfSettingsWidget", "CW", "Clockwise");
        else if (macro.direction == camdxf::Macro::CounterClockwise)
            direction = QCoreApplication::translate("SketchCamDxfSettingsWidget", "CCW", "Counter Clockwise");
        else if (macro.direction == camdxf::Macro::DirectionNotGiven)
            direction = QCoreApplication::translate("SketchCamDxfSettingsWidget", "N/A", "Not Applicable");
        setCell(m_profiles, row, 2, direction);
        QString side;
        if (macro.side == camdxf::Macro::Left)
            side = QCoreApplication::translate("SketchCamDxfSettingsWidget", "Left");
        else if (macro.side == camdxf::Macro::Right)
            side = QCoreApplication::translate("SketchCamDxfSettingsWidget", "Right");
        else if (macro.side == camdxf::Macro::SideNotGiven)
            side = QCoreApplication::translate("SketchCamDxfSettingsWidget", "N/A", "Not Applicable");
        setCell(m_profiles, row, 3, side);
        // Parameters a with value 5 and b with value 7 become "a = 5, b = 7"; a macro without
        // parameters gets an empty cell.
        QStringList pairs;
        for (const camdxf::Parameter& parameter : macro.parameters)
            pairs.append(QString::fromStdString(parameter.name) + QStringLiteral(" = ")
                + QString::fromStdString(parameter.value));
        setCell(m_profiles, row, 4, pairs.join(QStringLiteral(", ")));
    }
    // Undoes the disabling done by clearShown, now that the tables match the selected file.
    m_remove->setEnabled(true);
    m_advanced->setEnabled(true);
}

// Reads the chosen file, checks its name, asks before overwriting and only then writes a copy into
// the folder. Every refusal or failure before the write returns early and leaves the stored
// configurations as they were.
void SketchCamDxfSettingsWidget::on_importButton_clicked()
{
    // File dialogs expect the entries separated by ";;". The first entry covers both file types
    // and is therefore the one preselected.
    const QString filter = tr("%1 (*%2 *%3);;").arg(tr("Supported Files"), suffix(), QStringLiteral(".xml"))
        + tr("%1 (*%2);;").arg(tr("Intermac DXF Configurations"), suffix())
        + tr("%1 (*%2)").arg(tr("XML Files"), QStringLiteral(".xml"));
    Workshop::HostSettings settings;
    // The group applies to the read of the last folder and to its write further down, so both use
    // the same key.
    settings.beginGroup(camSettingsGroup());
    const QString start = browseFolderSetting(settings, QLatin1String(Workshop::Keys::kLastBrowseDir));
    const QString chosen = m_prompts.chooseFile(this, tr("Import Intermac DXF Configuration"), start, filter);
    if (chosen.isEmpty())
        return;
    const QFileInfo source(chosen);
    // Stored before the file is read, so after a failed import the next dialog still opens in this
    // folder. A cancelled dialog does not get this far.
    settings.setValue(QLatin1String(Workshop::Keys::kLastBrowseDir), source.absolutePath());

    // Cuts at the last dot only: "tops.v2.xml" gives "tops.v2".
    const QString name = source.completeBaseName();
    camdxf::Configuration configuration;
    // The two branches report failure differently: this reader returns false and has its own error
    // text, while the function used for the other type throws.
    if (Tqn::fileKindOfName(source.fileName()) == Tqn::FileKind::Xml) {
        camdxf::ConfigurationXml reader;
        if (!reader.read(source.absoluteFilePath(), configuration)) {
            showError(reader.errorString());
            return;
        }
    }
    else if (source.fileName().endsWith(suffix(), Qt::CaseInsensitive)) {
        try {
            configuration = camdxf::readConfigurationXml(source);
        }
        catch (const std::exception&) {
            showError(tr("Could not load the configuraton file."));
            return;
        }
    }
    else {
        showError(tr("The file type is not supported."));
        return;
    }
    // The name becomes a file name in the configurations' folder and nowhere else.
    if (!isSafeConfigurationName(name)) {
        showError(tr("The file name '%1' cannot be used as a configuration name.").arg(name));
        return;
    }
    // Passing true lets the folder be created, which is asked for only once the file has been read
    // and its name accepted.
    const QString folder = camFolder(true);
    if (folder.isEmpty()) {
        showError(tr("Cannot save the configuration."));
        return;
    }
    // The copy gets the page's own suffix whatever the source had, so an imported XML file is
    // listed as well.
    const QFileInfo target(QDir(folder).filePath(name + suffix()));
    if (target.exists()
        && !m_prompts.confirm(this, tr("Intermac DXF Configuration"),
            tr("There is already a configuration with the name '%1'.\nDo you want to overwrite it?").arg(name), false))
        return;
    // The old file is replaced only once the new one is whole, so a failed write keeps it.
    if (!camdxf::writeConfigurationXml(configuration, target)) {
        showError(tr("Cannot save the configuration."));
        return;
    }
    // The selection is worked out again from the current configuration, not from the file just
    // imported.
    reloadConfigurations();
}

void SketchCamDxfSettingsWidget::on_removeButton_clicked()
{
    const int index = m_combo->currentIndex();
    if (index < 0)
        return;
    // Passing true shows this as a warning with OK and Cancel, unlike the overwrite question.
    if (!m_prompts.confirm(this, tr("Intermac DXF Configuration"),
            tr("The following file will be removed:\n  %1").arg(m_combo->itemText(index)), true))
        return;
    // The path comes from the item's data, so it is the very file that was listed and not one
    // rebuilt from the name.
    const QFileInfo file(m_combo->itemData(index).toString());
    // If the file has gone in the meantime there is nothing to delete, and reloading drops its
    // entry.
    if (file.exists()) {
        // Only a file of the configurations' folder is ever removed.
        const QString folder = camFolder(false);
        // Canonical paths resolve links and "..", so two spellings of one folder compare as equal.
        // The order matters: the conditions stop at the first that holds, so the removal runs only
        // after the folder has been confirmed.
        if (folder.isEmpty()
            || QFileInfo(file.absolutePath()).canonicalFilePath() != QFileInfo(folder).canonicalFilePath()
            || !QFile::remove(file.absoluteFilePath())) {
            showError(tr("Could not remove the configuration."));
            return;
        }
    }
    reloadConfigurations();
}

} // namespace ExplorerModule
