/*
 * Builds the tabbed dialog for the publish settings and moves values between its pages and the
 * settings stores. The constructor creates all pages and takes the tabs not on offer out again;
 * exec then fills the pages through loadPages, and OK writes them all back. Three places hold the
 * values: the explorer group of the host settings, the shared ExplorerSettings and the separate
 * store that forMorvek opens. A page that is not shown takes part in loading and writing like the
 * others, so it has to stay alive as long as the dialog.
 */
#include "workshop/publish/PublishSettingsDialog.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include "formats/MsrDxfExportOptions.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/explorer/ExplorerSettings.h"
#include "workshop/publish/PublishSettingsPages.h"

namespace ExplorerModule {

namespace {

// The literals are marked with QT_TRANSLATE_NOOP at the calls, because the translation tools
// cannot collect a text that reaches translate as a variable. The context there and here must be
// the same, or the lookup falls back to the source text.
QString settingsDialogText(const char* text)
{
    return QCoreApplication::translate("TransferSettingsDlgClass", text);
}

// A group inside the explorer group: loading and storing both open the two in this order, and a
// change in one place alone would make the dialog read other keys than it writes.
constexpr char kMeasurementPdfGroup[] = "MeasurementPdfSettings";

QString explorerGroup()
{
    return QLatin1String(Workshop::Keys::kGroupExplorer);
}

// Loads from a fresh settings object at each call, so the result is what is stored now and not
// what the pages show.
Tqn::MsrDxfExportOptions storedDxfOptions()
{
    Workshop::HostSettings settings;
    settings.beginGroup(explorerGroup());
    Tqn::MsrDxfExportOptions options;
    options.load(settings);
    return options;
}

// Puts a page into a holder widget with an optional button row below it and adds the holder as the
// tab. The holder is returned, and it is the holder, not the page, that indexOf and removeTab must
// be given later.
QWidget* tab(QTabWidget* tabs, const char* name, const QString& title, QWidget* page, QPushButton* restore = nullptr)
{
    auto* holder = new QWidget;
    holder->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(holder);
    page->setParent(holder);
    layout->addWidget(page, 1);
    if (restore != nullptr) {
        restore->setParent(holder);
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a field
        // could then restore the defaults, which writes to the store at once.
        restore->setAutoDefault(false);
        auto* row = new QHBoxLayout;
        row->addWidget(restore);
        row->addStretch();
        layout->addLayout(row);
    }
    tabs->addTab(holder, title);
    return holder;
}

} // namespace

TransferSettingsDlg::TransferSettingsDlg(const PublishSettingsPages& pages, QWidget* parent)
    : TransferSettingsDlg(pages, SketchCamDxfSettingsWidget::Prompts::standard(), parent)
{
}

TransferSettingsDlg::TransferSettingsDlg(
    const PublishSettingsPages& pages, SketchCamDxfSettingsWidget::Prompts camPrompts, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TransferSettingsDlgClass"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(settingsDialogText(QT_TRANSLATE_NOOP("TransferSettingsDlgClass", "Publish Settings")));
    resize(470, 493);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    // The pages are made without a parent; tab() hands each to its holder, and the tab widget
    // takes the holder.
    m_modelDxf = new ModelDxfSettingsWidget;
    m_modelDxf->setObjectName(QStringLiteral("modelDxfWidget"));
    m_sketchDxf = new SketchDxfSettingsWidget;
    m_sketchDxf->setObjectName(QStringLiteral("sketchDxfWidget"));
    m_sketchMorvekDxf = new SketchDxfSettingsWidget;
    m_sketchMorvekDxf->setObjectName(QStringLiteral("sketchMorvekDxfWidget"));
    m_sketchCamDxf = new SketchCamDxfSettingsWidget(std::move(camPrompts));
    m_sketchCamDxf->setObjectName(QStringLiteral("sketchCamDxfWidget"));
    m_nestingDxf = new NestingDxfSettingsWidget;
    m_nestingDxf->setObjectName(QStringLiteral("nestingDxfWidget"));
    m_nestingMorvekDxf = new NestingDxfSettingsWidget;
    m_nestingMorvekDxf->setObjectName(QStringLiteral("nestingMorvekDxfWidget"));
    m_measurementPdf = new MeasurementPdfSettingsWidget;
    m_measurementPdf->setObjectName(QStringLiteral("measurementPdfWidget"));

    auto* restoreSketch
        = new QPushButton(settingsDialogText(QT_TRANSLATE_NOOP("TransferSettingsDlgClass", "Restore defaults")));
    restoreSketch->setObjectName(QStringLiteral("restoreSketchMorvekDxfButton"));
    auto* restoreNesting
        = new QPushButton(settingsDialogText(QT_TRANSLATE_NOOP("TransferSettingsDlgClass", "Restore defaults")));
    restoreNesting->setObjectName(QStringLiteral("restoreNestingMorvekDxfButton"));

    // The order of these calls is the order of the tabs on screen.
    QWidget* dxfTab = tab(m_tabs, "dxfTab",
        settingsDialogText(QT_TRANSLATE_NOOP("TransferSettingsDlgClass", "Measurement DXF")), m_modelDxf);
    QWidget* sketchTab = tab(m_tabs, "sketchDxfTab",
        settingsDialogText(QT_TRANSLATE_NOOP("TransferSettingsDlgClass", "Sketch DXF")), m_sketchDxf);
    QWidget* sketchMorvekTab = tab(m_tabs, "sketchMorvekDxfTab",
        settingsDialogText(QT_TRANSLATE_NOOP("TransferSettingsDlgClass", "Sketch DXF Morvek")), m_sketchMorvekDxf,
        restoreSketch);
    QWidget* camTab = tab(m_tabs, "sketchCamDxfTab",
        settingsDialogText(QT_TRANSLATE_NOOP("TransferSettingsDlgClass", "Sketch DXF Intermac")), m_sketchCamDxf);
    QWidget* nestingTab = tab(m_tabs, "nestingDxfTab",
        settingsDialogText(QT_TRANSLATE_NOOP("TransferSettingsDlgClass", "Nesting DXF")), m_nestingDxf);
    QWidget* nestingMorvekTab = tab(m_tabs, "nestingMorvekDxfTab",
        settingsDialogText(QT_TRANSLATE_NOOP("TransferSettingsDlgClass", "Nesting DXF Morvek")), m_nestingMorvekDxf,
        restoreNesting);
    QWidget* pdfTab = tab(m_tabs, "measurementPdfTab",
        settingsDialogText(QT_TRANSLATE_NOOP("TransferSettingsDlgClass", "Measurement / Drawing PDF")),
        m_measurementPdf);
    m_tabs->setCurrentIndex(0);

    auto* okButton = new QPushButton(settingsDialogText(QT_TRANSLATE_NOOP("TransferSettingsDlgClass", "OK")), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    auto* cancelButton
        = new QPushButton(settingsDialogText(QT_TRANSLATE_NOOP("TransferSettingsDlgClass", "Cancel")), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    // With no auto-default button, Enter in a line edit finishes the edit without confirming or
    // closing the dialog.
    okButton->setAutoDefault(false);
    cancelButton->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("hboxLayout"));
    buttons->setSpacing(6);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);

    // Removed tabs keep their pages: they are still loaded and written.
    const auto on = [&pages](PublishSettingsPage page) { return pages[static_cast<size_t>(page)]; };
    // The index is looked up anew for each page because the remaining tabs move up whenever one is
    // removed.
    const auto removeTab = [this](QWidget* page) { m_tabs->removeTab(m_tabs->indexOf(page)); };
    if (!on(PublishSettingsPage::MeasurementPdf))
        removeTab(pdfTab);
    if (!on(PublishSettingsPage::NestingDxf))
        removeTab(nestingTab);
    if (!on(PublishSettingsPage::NestingDxfMorvek))
        removeTab(nestingMorvekTab);
    if (!on(PublishSettingsPage::SketchDxfIntermac))
        removeTab(camTab);
    // This tab stays when either of the two outputs is on offer, so it goes only when both are
    // off.
    if (!on(PublishSettingsPage::SketchDxf) && !on(PublishSettingsPage::SketchDxfIntermac))
        removeTab(sketchTab);
    if (!on(PublishSettingsPage::SketchDxfMorvek))
        removeTab(sketchMorvekTab);
    if (!on(PublishSettingsPage::MeasurementDxf))
        removeTab(dxfTab);
    // A removed tab is no child of the tab widget any more; the dialog keeps it.
    for (QWidget* page : { dxfTab, sketchTab, sketchMorvekTab, camTab, nestingTab, nestingMorvekTab, pdfTab }) {
        if (m_tabs->indexOf(page) < 0) {
            // The explicit hide keeps the page from appearing over the tabs when the dialog shows
            // its children.
            page->setParent(this, Qt::Widget);
            page->hide();
        }
    }

    // The slots are connected by hand. Their names also follow the on_object_signal pattern and
    // match the object names set above, so a call of connectSlotsByName on this dialog would
    // connect them a second time.
    connect(restoreSketch, &QPushButton::clicked, this, &TransferSettingsDlg::on_restoreSketchMorvekDxfButton_clicked);
    connect(
        restoreNesting, &QPushButton::clicked, this, &TransferSettingsDlg::on_restoreNestingMorvekDxfButton_clicked);
    connect(okButton, &QPushButton::clicked, this, &TransferSettingsDlg::on_okButton_clicked);
    connect(cancelButton, &QPushButton::clicked, this, &TransferSettingsDlg::on_cancelButton_clicked);
}

TransferSettingsDlg::~TransferSettingsDlg() = default;

// Replaces whatever the pages show with the stored values, so edits that were not confirmed are
// lost. It only reads; a correction made here reaches the store when the user presses OK.
void TransferSettingsDlg::loadPages()
{
    const std::unique_ptr<ExplorerSettings> morvek = ExplorerSettings::forMorvek();
    Tqn::MsrDxfExportOptions options = storedDxfOptions();
    // At most one entity form: the first one set wins.
    if (options.linesAndArcs) {
        // The page shows the entity form as one choice, but the store keeps three separate flags.
        // Lines and 3D polylines both set end as lines alone; with no flag set, none is turned on
        // here.
        options.polylines2D = false;
        options.polylines3D = false;
    }
    else if (options.polylines2D) {
        options.polylines3D = false;
    }
    m_modelDxf->setOptions(options);
    // The sketch options come as a part of the measurement options, from the same load, and go
    // back the same way on OK.
    m_sketchDxf->setOptions(options.sketch, true, true, true);
    // The object starts from this variant's own defaults before load runs on it, as the general
    // defaults would be the wrong base here.
    Tqn::SketchDxfExportOptions morvekSketch = Tqn::SketchDxfExportOptions::morvekDefaults();
    morvekSketch.load(*morvek);
    // The switches take away the polyline choice and the layer block and keep the group code
    // alignment. The restore button must pass the same three, or the page would change its shape.
    m_sketchMorvekDxf->setOptions(morvekSketch, false, false, true);
    m_sketchCamDxf->reloadConfigurations();
    NestingModule::NestingDxfExportOptions nesting = NestingModule::NestingDxfExportOptions::defaults();
    nesting.load(ExplorerSettings());
    m_nestingDxf->setOptions(nesting);
    NestingModule::NestingDxfExportOptions morvekNesting = NestingModule::NestingDxfExportOptions::morvekDefaults();
    morvekNesting.load(*morvek);
    m_nestingMorvekDxf->setOptions(morvekNesting);
    Workshop::HostSettings pdf;
    pdf.beginGroup(explorerGroup());
    pdf.beginGroup(QLatin1String(kMeasurementPdfGroup));
    m_measurementPdf->load(pdf);
}

// Only this way of running the dialog loads the pages. A caller that shows it by other means has
// to call loadPages first.
int TransferSettingsDlg::exec()
{
    loadPages();
    return QDialog::exec();
}

// Each block opens its own settings object and lets it go before the next one starts. The dialog
// is accepted last, so a caller that sees it accepted can read the new values.
void TransferSettingsDlg::on_okButton_clicked()
{
    {
        // Read again, so that what no page shows survives.
        Tqn::MsrDxfExportOptions options = storedDxfOptions();
        // The page writes its fields into the options just read. The sketch part is not among them
        // and is replaced as a whole on the next line.
        m_modelDxf->options(options);
        options.sketch = m_sketchDxf->options();
        Workshop::HostSettings settings;
        settings.beginGroup(explorerGroup());
        options.store(settings);
    }
    {
        ExplorerSettings shared;
        shared.setCamDxfConfigName(m_sketchCamDxf->currentConfigurationName());
        m_nestingDxf->options().store(shared);
    }
    {
        const std::unique_ptr<ExplorerSettings> morvek = ExplorerSettings::forMorvek();
        // Both pages of this variant go to the same store object, which lives until the end of the
        // block.
        m_sketchMorvekDxf->options().store(*morvek);
        m_nestingMorvekDxf->options().store(*morvek);
    }
    {
        Workshop::HostSettings pdf;
        pdf.beginGroup(explorerGroup());
        pdf.beginGroup(QLatin1String(kMeasurementPdfGroup));
        m_measurementPdf->store(pdf);
    }
    accept();
}

void TransferSettingsDlg::on_cancelButton_clicked()
{
    // Nothing on the pages is written. Defaults already restored by one of the two buttons stay in
    // the store.
    reject();
}

// Writes the defaults first and then shows them, without waiting for OK. setOptions also replaces
// the copy the page keeps, so a later OK does not bring back old values of fields without a
// control.
void TransferSettingsDlg::on_restoreSketchMorvekDxfButton_clicked()
{
    const Tqn::SketchDxfExportOptions defaults = Tqn::SketchDxfExportOptions::morvekDefaults();
    defaults.store(*ExplorerSettings::forMorvek());
    m_sketchMorvekDxf->setOptions(defaults, false, false, true);
}

void TransferSettingsDlg::on_restoreNestingMorvekDxfButton_clicked()
{
    const NestingModule::NestingDxfExportOptions defaults = NestingModule::NestingDxfExportOptions::morvekDefaults();
    defaults.store(*ExplorerSettings::forMorvek());
    // Unconfirmed edits on this page are overwritten; the other pages keep theirs.
    m_nestingMorvekDxf->setOptions(defaults);
}

} // namespace ExplorerModule
