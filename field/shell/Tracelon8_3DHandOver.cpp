// The main window's hand-over with the workshop program: its settings (units, date format and
// clock, currency, dimension look, whether saving goes into the workshop, the return button, the
// information configuration), the measurement it hands over for editing, raising the window, and
// the return of the measurement to it. Also the window's place: restored at start and kept inside
// the screen whenever it is shown or raised.

#include "shell/Tracelon8_3D.h"

#include "basegui/ImageLimits.h"
#include "commands/CmdStack.h"
#include "core/PageId.h"
#include "drawing/MeasurementSettings.h"
#include "drawing/SelectionModel.h"
#include "kit/MsgBox.h"
#include "kit/PopupMenu.h"
#include "kit/TouchWidgets.h"
#include "library/Library.h"
#include "projects/InfoConfigParts.h"
#include "projects/ProjectInfoFile.h"
#include "shell/Guarded.h"
#include "shell/Startup.h"

#include "base/text/Units.h"
#include "base/text/ValueFormatter.h"
#include "client/Proxies.h"
#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrFile.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QDataStream>
#include <QtCore/QPointer>
#include <QtCore/QSettings>
#include <QtGui/QImageReader>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>

namespace FieldShell {

namespace {
namespace window_hand_over {

// The icon comes from another program: a picture that claims a huge size must not make this
// one allocate it.
constexpr int64_t kIconBytes = int64_t { 16 } * 1024 * 1024;
constexpr int kFlashIntervalMs = 70;
constexpr int kUnitCount = 8;

QPixmap readIcon(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    if (!Tqn::pictureFits(reader.size(), kIconBytes))
        return {};
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

std::u16string wide(const QString& text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
}

// The workshop's currency, or for none (an index past the table) the currency of the library in
// use before the hand-over replaces it; empty when that has none either.
QString handedOverCurrency(int index)
{
    const QString code = Tqn::currencyCode(index);
    if (!code.isEmpty())
        return code;
    const std::shared_ptr<Tqn::Library> library = Tqn::Library::openActiveLibrary();
    return library ? library->currency() : QString();
}

// The host keeps the date format for the device; the program takes it even when the host cannot
// be told.
void tellHostDateFormat(Tqn::Ipc::ServiceProxies* services, bool euDateFormat)
{
    if (!services || !services->settings || !Tqn::Ipc::isConnected())
        return;
    try {
        (void)services->settings->setEuDateFormat(euDateFormat);
    }
    catch (const std::exception&) {
    }
}

// A window manager, or a geometry kept from a larger screen, may have put the window partly off
// its screen: the edit is moved (and, when it is larger, shrunk) into the screen's free area.
// Until a window manager has framed the window its frame is the window itself; the window is
// placed again once the frame is there (ScreenPlacement).
void keepInsideScreen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen || window.isMaximized() || window.isFullScreen())
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = window.frameGeometry();
    const QSize margins = frame.size() - window.size();
    const QSize size = window.size().boundedTo(area.size() - margins).expandedTo(window.minimumSize());
    if (size != window.size())
        window.resize(size);
    const QSize outer = size + margins;
    const int x = std::max(area.left(), std::min(frame.left(), area.left() + area.width() - outer.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.top() + area.height() - outer.height()));
    if (QPoint(x, y) != frame.topLeft())
        window.move(x, y);
}

// The frame's and the window's own rectangles as QWidget::saveGeometry keeps them (the frame's
// first, the window's last); nothing for bytes of another form.
struct SavedGeometry {
    QRect frame;
    QRect window;
};

std::optional<SavedGeometry> readSavedGeometry(const QByteArray& bytes)
{
    constexpr quint32 kMagic = 0x1D9D0CB;
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_4_0);
    quint32 magic = 0;
    quint16 major = 0;
    quint16 minor = 0;
    stream >> magic >> major >> minor;
    if (magic != kMagic || major < 1)
        return std::nullopt;
    SavedGeometry saved;
    QRect normal;
    qint32 screenNumber = 0;
    quint8 maximized = 0;
    quint8 fullScreen = 0;
    stream >> saved.frame >> normal >> screenNumber >> maximized >> fullScreen;
    if (major > 1) {
        qint32 screenWidth = 0;
        stream >> screenWidth;
    }
    if (major > 2)
        stream >> saved.window;
    else
        saved.window = normal;
    if (stream.status() != QDataStream::Ok || maximized || fullScreen)
        return std::nullopt;
    return saved;
}

} // namespace window_hand_over
} // namespace

namespace who = window_hand_over;

// Places the window inside its screen at the first exposure after each show. Only then has a
// window manager put its frame round the window, so that the frame's margins are known: placed
// from the bare window before that, the title bar the frame adds above pushes its foot (the edit
// page's Close button) below the screen.
class ScreenPlacement : public QObject {
public:
    explicit ScreenPlacement(QWidget& window)
        : QObject(&window)
        , m_window(window)
    {
        window.installEventFilter(this);
    }

    // Now from what is known, and again at the next exposure when the window is not exposed yet.
    void place()
    {
        who::keepInsideScreen(m_window);
        if (!isExposed())
            waitForExposure();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window && event->type() == QEvent::Show) {
            waitForExposure();
        }
        else if (watched == m_handle && event->type() == QEvent::Expose && m_waiting && isExposed()) {
            m_waiting = false;
            who::keepInsideScreen(m_window);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool isExposed() const
    {
        const QWindow* handle = m_window.windowHandle();
        return m_window.isVisible() && handle && handle->isExposed();
    }
    void waitForExposure()
    {
        m_waiting = true;
        QWindow* handle = m_window.windowHandle();
        if (handle && handle != m_handle) {
            handle->installEventFilter(this);
            m_handle = handle;
        }
    }

    QWidget& m_window;
    QPointer<QWindow> m_handle;
    bool m_waiting = false;
};

HandOverRecord::HandOverRecord() = default;
HandOverRecord::~HandOverRecord() = default;

DimensionSettings handedOverDimensions(int color, int fontPoints, int decimals, int angleDecimals)
{
    const int font = (fontPoints - 2) / 2;
    DimensionSettings settings;
    settings.arrowSize = std::max(0, (font + 1) / 2);
    settings.fontSize = std::max(1, font);
    settings.color = color;
    settings.decimals = decimals;
    settings.angleDecimals = angleDecimals;
    return settings;
}

void Tracelon8_3D::setUpHandOver()
{
    if (!hasHost() || !m_services->host)
        return;
    Tqn::Ipc::Host* host = m_services->host.get();
    connect(host, &Tqn::Ipc::Host::loadSettings, this,
        [this](int unit, int currency, bool euDate, int color, int font, int decimals, int angleDecimals,
            bool saveAllowed, QByteArray icon, QByteArray infoConfig, QString library, QByteArray filter) {
            guarded([&] {
                loadExternalSettings(unit, currency, euDate, color, font, decimals, angleDecimals, saveAllowed, icon,
                    infoConfig, library, filter);
            });
        });
    connect(host, &Tqn::Ipc::Host::loadMeasurement, this,
        [this](QString project, QString file, QByteArray contents, QByteArray info) {
            guarded([&] { onLoadExternalMeasurement(project, file, contents, info); });
        });
    connect(host, &Tqn::Ipc::Host::activateWindow, this, [this] { guarded([this] { onActivateWindow(); }); });
    // The clock offers the date format once the workshop handed one over; a choice made there
    // rules the program's dates as the workshop's did, the currency shown stays.
    if (m_ui.dateTimeField) {
        connect(m_ui.dateTimeField, &Kit::DateTimeField::dateFormatChanged, this, [this](bool euDateFormat) {
            guarded([&] {
                who::tellHostDateFormat(m_services, euDateFormat);
                applyLengthUnit(Tqn::currentUnitIndex(), euDateFormat,
                    QString::fromStdString(Tqn::ValueFormatter::current().currency));
            });
        });
    }
}

void Tracelon8_3D::loadExternalSettings(int unit, int currency, bool euDateFormat, int dimensionColor,
    int dimensionFontSize, int dimensionDecimals, int angleDecimals, bool saveAllowed, QByteArray icon,
    QByteArray infoConfig, QString libraryFile, QByteArray libraryFilter)
{
    setLengthUnit(unit >= 0 && unit < who::kUnitCount ? unit : 0);
    who::tellHostDateFormat(m_services, euDateFormat);
    if (Kit::DateTimeField* clock = m_ui.dateTimeField) {
        clock->m_euDateFormat = euDateFormat;
        clock->m_formatSelectable = true;
        clock->tick();
    }
    // The date format and the currency ride on the same formatter as the unit.
    applyLengthUnit(Tqn::currentUnitIndex(), euDateFormat, who::handedOverCurrency(currency));
    updateDimParams(handedOverDimensions(dimensionColor, dimensionFontSize, dimensionDecimals, angleDecimals));
    handDimensionLookToWorkshop();
    update();

    if (!m_handOver)
        m_handOver = std::make_unique<HandOverRecord>();
    m_handOver->saveAllowed = saveAllowed;

    const QPixmap pixmap = who::readIcon(icon);
    if (!pixmap.isNull()) {
        //: Button that hands the measurement back to the workshop program
        auto* button = new QPushButton(QIcon(pixmap), tr("Continue in Draw") + QLatin1Char(' '), m_ui.centralWidget);
        button->setIconSize(QSize(32, 32));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this] { guarded([this] { onContinueInHostButtonClicked(); }); });
        auto* row = new QHBoxLayout;
        row->setContentsMargins(9, 9, 9, 9);
        row->addStretch();
        row->addWidget(button);
        m_ui.gridLayout->addLayout(row, 2, 0, 1, 2);
        m_continueButtons.push_back(button);
    }

    // A configuration that reads is the program's from now on, under its fixed name, even when
    // its file cannot be written (then none of its parts is stored either); one that does not
    // read changes nothing.
    if (!infoConfig.isEmpty()) {
        const FieldProjects::ExternalInfoConfigResult stored = FieldProjects::storeExternalInfoConfig(infoConfig);
        if (stored.state != FieldProjects::ExternalInfoConfig::Unreadable)
            FieldDrawing::setExternalInfoConfigLoaded(true);
    }

    // The workshop's library replaces the device's; one that is refused or does not open leaves
    // the program without a library rather than with the device's own.
    (void)Tqn::Library::replaceWithHandedOver(libraryFile, libraryFilter);

    // The workshop decides where the measurement goes; the window does not close it itself.
    for (const char* name : { "editContinueButton", "editCloseButton", "sketchEditCloseButton" }) {
        if (QAbstractButton* button = windowButton(name))
            blankToolButton(button);
    }
    for (const char* menuName : { "SavePopupMenu", "SaveSketchPopupMenu" }) {
        Kit::PopupMenu* menu = popupMenu(menuName);
        if (!menu)
            continue;
        for (QAbstractButton* item : menu->itemButtons()) {
            if (item->objectName() == QLatin1StringView("saveButton"))
                menu->hideItem(item);
        }
    }
    if (!saveAllowed) {
        if (auto* save = findChild<Kit::PopupButton*>(QStringLiteral("editSaveButton"))) {
            save->setPopupMenu(nullptr);
            blankToolButton(save);
        }
        for (const char* name : { "editCaptureSketchButton", "editInfoButton" }) {
            if (QAbstractButton* button = windowButton(name))
                blankToolButton(button);
        }
    }
    if (m_ui.mainSettingsButton)
        m_ui.mainSettingsButton->hide();
}

bool Tracelon8_3D::handMeasurementBack()
{
    if (!m_measurement)
        return false;
    if (!hasHost() || !m_services->host || !Tqn::Ipc::isConnected())
        return reportSaveFailure(tr("The workshop application does not answer."));
    Tqn::Result<QByteArray> bytes = TqnSD::storeMsrDataModelToBytes(*m_measurement);
    if (!bytes)
        return reportSaveFailure(tr("The measurement cannot be written."));
    try {
        m_services->host->setMeasurement(std::move(bytes).value());
    }
    catch (const std::exception&) {
        return reportSaveFailure(tr("The workshop application does not answer."));
    }
    m_measurement->clearModified();
    return true;
}

void Tracelon8_3D::onLoadExternalMeasurement(
    QString projectName, QString fileName, QByteArray contents, QByteArray projectInfo)
{
    onActivateWindow(false);
    Tqn::Result<std::unique_ptr<TqnSD::MsrDataModel>> read = TqnSD::loadMsrDataModelFromBytes(contents);
    if (!read) {
        Kit::MsgBox::critical(
            this, tr("Load Failed"), tr("Cannot open measurement '%1'.").arg(fileName), Kit::MsgBox::Ok);
        return;
    }
    // A measurement that comes before the settings: nothing said saving may go into the
    // workshop, so the bytes go back to it.
    if (!m_handOver)
        m_handOver = std::make_unique<HandOverRecord>();
    std::unique_ptr<TqnSD::MsrDataModel> model = std::move(read).value();
    if (m_handOver->saveAllowed) {
        model->setProject(who::wide(projectName).c_str());
        model->setName(who::wide(fileName).c_str());
        model->clearChanged();
    }
    setMeasurement(std::move(model));
    onModelChanged();
    if (m_currentPage == FieldCore::kEditPage) {
        m_cmdStack->cancelAll();
        updateEditButtons();
        (void)m_ui.drawingFrame->clearHighlight();
        if (FieldDrawing::SelectionModel* selection = m_ui.drawingFrame->selection())
            selection->clear();
        m_ui.drawingFrame->setModel(m_measurement.get());
        m_ui.drawingFrame->update();
    }
    else {
        showPage(FieldCore::kEditPage, true);
    }

    m_handOver->projectAttributes.reset();
    if (!projectInfo.isEmpty()) {
        std::unique_ptr<TqnSD::MsrAttrList> list = FieldProjects::readProjectInfo(projectInfo);
        if (list) {
            TqnSD::MsrAttrDefList& definitions = list->definitions();
            for (int32_t i = 0; i < definitions.count(); ++i)
                definitions[i].setImmutable(true);
            m_handOver->projectAttributes = std::move(list);
        }
    }
}

void Tracelon8_3D::onActivateWindow()
{
    onActivateWindow(true);
}

void Tracelon8_3D::restoreWindowGeometry()
{
    if (!m_screenPlacement)
        m_screenPlacement = new ScreenPlacement(*this);
    const QByteArray geometry = QSettings().value(QStringLiteral("WindowGeometry")).toByteArray();
    if (geometry.isEmpty() || !restoreGeometry(geometry))
        return;
    // Qt puts the window's own area back, but the program's start then sets the window's flags,
    // which takes that position for the frame's: the window came up lower by the title bar at
    // each start. The frame's position is given instead, which the flags keep and every window
    // manager honours; where the restore moved the window (onto another screen), the frame
    // keeps the offset it had.
    const std::optional<who::SavedGeometry> saved = who::readSavedGeometry(geometry);
    if (saved && !testAttribute(Qt::WA_WState_Created) && !isMaximized() && !isFullScreen())
        move(this->geometry().topLeft() - (saved->window.topLeft() - saved->frame.topLeft()));
}

void Tracelon8_3D::onActivateWindow(bool flash)
{
    if (isMinimized())
        showNormal();
    if (m_screenPlacement)
        m_screenPlacement->place();
    else
        who::keepInsideScreen(*this);
    raise();
    activateWindow();
    if (flash)
        QApplication::alert(this, 5 * who::kFlashIntervalMs);
}

void Tracelon8_3D::onContinueInHostButtonClicked()
{
    if (!m_handOver)
        return;
    if (m_measurement && m_measurement->isModified() && !saveCurrentMeasurement())
        return;
    if (!hasHost() || !m_services->host || !Tqn::Ipc::isConnected())
        return;
    m_services->host->openInHost(
        m_measurement && m_measurement->name() ? QString::fromUtf16(m_measurement->name()) : QString());
    if (m_hooks.quit)
        m_hooks.quit(0);
    else
        QCoreApplication::exit(0);
}

} // namespace FieldShell
