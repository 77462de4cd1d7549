#include "shell/Tracelon8_3D.h"

#include "core/AboutFrame.h"
#include "core/PageId.h"
#include "shell/Guarded.h"

#include "core/PageFrames.h"
#include "drawing/SeamPromptPanel.h"

#include "client/Proxies.h"
#include "client/ServiceProxies.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTreeWidget>

#include <array>

namespace FieldShell {

namespace {

constexpr char kLabelContext[] = "FieldShell::Tracelon8_3D";

// What a page shows: its page of the page stack, its button column page (enabled or not), the
// two button bars (-1: as they were) and the top-bar labels.
struct PageRow {
    int mainIndex;
    int menuIndex;
    bool menuEnabled;
    int viewIndex;
    int customIndex;
    const char* mainLabel;
    const char* subLabel;
    const char* disambiguation;
};

constexpr std::array<PageRow, 28> kPages { {
    { 0, 1, true, -1, -1, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Tracelon"), "", nullptr },
    { 1, 0, true, -1, -1, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Tracelon:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "About"), nullptr },
    { 2, 1, false, -1, -1, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Tracelon:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Disclaimer"), nullptr },
    { 3, 3, true, 2, 4, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Tracelon:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Edit"), nullptr },
    { 4, 2, true, -1, -1, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Measure:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "New"), nullptr },
    { 5, 2, true, -1, -1, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Measure:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Settings"), nullptr },
    { 6, 0, true, -1, -1, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Leap:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Select"), nullptr },
    { 7, 0, true, -1, -1, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Leap:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "New"), nullptr },
    { 8, 3, true, 2, 8, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Leap:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "New"), nullptr },
    { 9, 0, true, -1, -1, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Leap:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Connect"), nullptr },
    { 10, 3, true, 2, 8, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Leap"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Connect"), nullptr },
    { 11, 1, true, -1, -1, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Tracelon:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Open"), nullptr },
    { 3, 3, true, 2, 2, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Tracelon:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Open"), nullptr },
    { 12, 5, true, -1, -1, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Tracelon:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Transfer"), nullptr },
    { 13, 0, true, -1, -1, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Tracelon:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Setup"), nullptr },
    { 14, 0, true, -1, -1, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Tracelon:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "View Mode"), nullptr },
    { 15, 0, true, -1, -1, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Edit:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Layer"), nullptr },
    { 16, 8, true, -1, -1, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Report:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Sketch"), nullptr },
    { 17, 3, true, 0, 5, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Report:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Info"), nullptr },
    { 18, 3, true, 0, 6, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Report:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Preview"), nullptr },
    { 3, 3, true, 2, 3, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Tracelon:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Measure"), nullptr },
    { 19, 4, true, -1, -1, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Measure:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Door"), nullptr },
    { 3, 3, true, 2, 9, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Tracelon:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Tube Check"), "Measure tube" },
    { 20, 6, true, -1, -1, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Tracelon:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Tube Check"), nullptr },
    { 3, 3, true, 2, 10, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Tracelon:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Stairs"), "Measure stairs" },
    { 21, 7, true, -1, -1, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Tracelon:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Stairs"), nullptr },
    { 3, 3, true, 2, 11, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Measure:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Survey QC"), "Survey Quality Control" },
    { 22, 9, true, -1, -1, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Tracelon:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Survey QC"), "Survey Quality Control" },
} };

QString labelText(const char* text, const char* disambiguation = nullptr)
{
    if (!text || !*text)
        return QString();
    return QCoreApplication::translate(kLabelContext, text, disambiguation);
}

} // namespace

Tracelon8_3D::Tracelon8_3D(Tqn::Ipc::ServiceProxies* services, QTranslator* translator, FieldHooks hooks)
    : MainWindow(services, translator)
    , m_hooks(std::move(hooks))
{
    m_ui.setupUi(this);
    initMainWindow(m_ui.batteryBar, m_ui.flipScreenButton);
    m_ui.blueToothButton->hide();
    m_ui.activeLayerTreeWidget->hide();
    m_ui.activeLayerButtonsGroupBox->hide();
    // The commands show their panels while they run.
    for (QWidget* panel : { m_ui.promptPanel, static_cast<QWidget*>(m_ui.insertCutoutPanel),
             static_cast<QWidget*>(m_ui.insertFilePanel), static_cast<QWidget*>(m_ui.seamPromptPanel) })
        panel->hide();
    m_ui.aboutFrame->setVersion(QCoreApplication::applicationVersion());
    if (services && services->encoders)
        m_ui.aboutFrame->setSerialNr(services->encoders->calibrationName());
    showPage(FieldCore::kSplashPage, true);
}

Tracelon8_3D::~Tracelon8_3D() = default;

std::pair<QString, QString> Tracelon8_3D::pageLabels(int page)
{
    if (!FieldCore::isPageId(page))
        return { labelText("Tracelon"), QString() };
    const PageRow& row = kPages[std::size_t(page)];
    return { labelText(row.mainLabel), labelText(row.subLabel, row.disambiguation) };
}

void Tracelon8_3D::showPage(int page, bool /*initialise*/)
{
    if (page == m_currentPage || !FieldCore::isPageId(page))
        return;
    const PageRow& row = kPages[std::size_t(page)];
    m_ui.blueToothButton->setVisible(page == 6 || page == 20 || page == 22 || page == 24 || page == 26);
    // Without a measuring controller nothing warns that measuring is not ready, and without a
    // measurement no plane is mirrored.
    m_ui.cannotMeasureWarningLabel->hide();
    m_ui.planesMirroredWarningWidget->hide();
    const bool measuring = page == FieldCore::kStandardMsrPage || page == FieldCore::kTubeMsrPage
        || page == FieldCore::kStairsMsrPage || page == FieldCore::kSurveyMsrPage;
    m_ui.penSettingsBar->setVisible(measuring);
    m_ui.surveyPromptPanel->setVisible(page == FieldCore::kSurveyMsrPage);
    m_ui.totalsPanel->setVisible(page == FieldCore::kStandardMsrPage);
    m_ui.measureTubePanel->setVisible(page == FieldCore::kTubeMsrPage);
    m_ui.measureStairsPanel->setVisible(page == FieldCore::kStairsMsrPage);
    m_ui.mainStack->setCurrentIndex(row.mainIndex);
    m_ui.menuStack->setCurrentIndex(row.menuIndex);
    m_ui.menuStack->setEnabled(row.menuEnabled);
    if (row.viewIndex >= 0)
        m_ui.buttonViewStack->setCurrentIndex(row.viewIndex);
    if (row.customIndex >= 0 && row.customIndex != m_ui.buttonCustomStack->currentIndex()) {
        m_ui.buttonCustomStack->setCurrentIndex(row.customIndex);
        updateEditButtons();
    }
    if (page == FieldCore::kAboutPage)
        m_ui.aboutFrame->refreshIpAddress();
    m_previousPage = m_currentPage;
    m_currentPage = page;
    retranslateButtons();
    if (m_hooks.pageShown)
        m_hooks.pageShown(page);
}

void Tracelon8_3D::onModelChanged() { }

void Tracelon8_3D::updateEditButtons() { }

void Tracelon8_3D::retranslateButtons()
{
    const auto [main, sub] = pageLabels(m_currentPage < 0 ? FieldCore::kSplashPage : m_currentPage);
    m_ui.curMainCmdLabel->setText(main);
    m_ui.curSubCmdLabel->setText(sub);
    m_ui.disclaimerLabel->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(tr("Disclaimer")));
}

void Tracelon8_3D::on_mainAboutButton_clicked()
{
    guarded([this] {
        m_ui.aboutFrame->lock();
        showPage(FieldCore::kAboutPage, true);
    });
}

void Tracelon8_3D::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui.retranslateUi(this);
        retranslateButtons();
    }
    MainWindow::changeEvent(event);
}

} // namespace FieldShell
