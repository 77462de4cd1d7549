// touchkit: the gallery of the touch kit at the device's 800 x 600. Every input kind of the
// line edit, the message boxes, the prompt, the tab widget and the language switch; the popup
// buttons with their menus, the colour picker, the calculator on a demo field, the clock field
// and the browse dialog; started as the device host's client ("devicehost --armsim --client
// touchkit"), the index and USB dialogs.
//
// TOUCHKIT_GRAB=<folder> runs a fixed tour instead (gallery, keyboard, keypad, Russian
// keyboard, message boxes, tools, popup menu, colour picker, calculator), saves a screenshot
// of each step as PNG into the folder and quits.

#include "client/ServiceProxies.h"
#include "icons/Icons.h"
#include "kit/BatteryStateUpdater.h"
#include "kit/BlueTooth.h"
#include "kit/BrowseDlg.h"
#include "kit/Calculator.h"
#include "kit/CalculatorProxy.h"
#include "kit/ColorPickerDlg.h"
#include "kit/ColorTriangle.h"
#include "kit/Dialog.h"
#include "kit/IndexDlg.h"
#include "kit/KeyboardExtDlg.h"
#include "kit/Keyboards.h"
#include "kit/KeypadDlg.h"
#include "kit/LineEdit.h"
#include "kit/MainWindow.h"
#include "kit/MsgBox.h"
#include "kit/PopupMenu.h"
#include "kit/PromptDlg.h"
#include "kit/ScreenCalib.h"
#include "kit/SmartPenConnDlg.h"
#include "kit/TabWidget.h"
#include "kit/TouchWidgets.h"
#include "kit/TracelonApp.h"
#include "kit/UsbMountDlg.h"
#include "kit/UserFieldsDlg.h"
#include "kit/UserFieldsFrame.h"
#include "measurement/MsrAttrDef.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSocketNotifier>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtCore/QTranslator>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <cerrno>
#include <functional>
#include <memory>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

// The gallery shows nothing but the kit.
using namespace Kit;

namespace {

struct KindText {
    int kind;
    const char* label;
    const char* text;
};

constexpr KindText kKinds[] = {
    { 0, "0  integer, minus", "-12" },
    { 1, "1  integer", "42" },
    { 2, "2  decimal, minus", "-3.5" },
    { 3, "3  decimal", "12.5" },
    { 4, "4  exponent, minus", "1.5e03" },
    { 5, "5  exponent", "2" },
    { 6, "6  keyboard", "Kitchen" },
    { 7, "7  keyboard with /", "A/B" },
    { 8, "8  full keyboard", "x = [1];" },
    { 9, "9  extended keyboard", "Island top" },
    { 10, "10 no panel", "typed only" },
};

constexpr const char* kLongText
    = "The measurement could not be saved because the disk is full. Please remove some old projects from the device "
      "and try again, or save to a USB disk.\n"
      "A_single_word_that_is_far_too_long_to_fit_on_one_line_of_the_touch_screen_is_cut_at_the_right_end_with_an_"
      "ellipsis";

// The prompt panel's field of a command, shown as a label the calculator reads and writes.
class DemoField : public CalculatorProxy {
public:
    explicit DemoField(QLabel* label)
        : m_label(label)
    {
    }
    double value() const override { return m_label->text().toDouble(); }
    void setValue(double v) override { m_label->setText(QString::number(v, 'f', 2)); }
    bool isVisible() const override { return true; }
    bool isEditable() const override { return true; }

private:
    QLabel* m_label;
};

// A group of commands behind one tool-bar button.
PopupButton* addCommandGroup(QWidget* parent, const QStringList& commands, QLabel* ran)
{
    auto* button = new PopupButton(parent);
    button->setFixedSize(64, 64);
    auto* menu = new PopupMenu(parent->window());
    for (const QString& command : commands) {
        auto* item = new QToolButton(menu);
        item->setText(command);
        QObject::connect(item, &QToolButton::clicked, ran, [ran, command] { ran->setText(command); });
    }
    menu->setParentWindow(parent->window());
    button->setPopupMenu(menu);
    return button;
}

// A pen in this process: the link's socket is one end of a local socket pair, and the pen
// answers every packet with "ok:" and the packet.
class GalleryPen : public BlueToothSocketFactory {
public:
    ~GalleryPen() override
    {
        delete m_notifier;
        if (m_pen >= 0)
            ::close(m_pen);
    }
    int open() override
    {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) < 0)
            return -1;
        delete m_notifier;
        if (m_pen >= 0)
            ::close(m_pen);
        m_pen = ends[1];
        m_notifier = new QSocketNotifier(m_pen, QSocketNotifier::Read);
        QObject::connect(m_notifier, &QSocketNotifier::activated, [this] {
            char buffer[BlueTooth::kMaxPacket];
            for (ssize_t n; (n = ::recv(m_pen, buffer, sizeof buffer, 0)) > 0;) {
                const QByteArray answer = QByteArray("ok:") + QByteArray(buffer, int(n));
                (void)::send(m_pen, answer.constData(), size_t(answer.size()), MSG_NOSIGNAL);
            }
        });
        return ends[0];
    }
    int connect(int, uint64_t) override
    {
        errno = EINPROGRESS; // completes once the socket is writable, as a real pen's would
        return -1;
    }
    int pendingError(int) override { return 0; }
    ssize_t send(int socket, const void* data, size_t length) override
    {
        return ::send(socket, data, length, MSG_NOSIGNAL);
    }
    ssize_t receive(int socket, void* buffer, size_t length) override { return ::recv(socket, buffer, length, 0); }
    void shutdownSending(int socket) override { ::shutdown(socket, SHUT_WR); }
    void close(int socket) override { ::close(socket); }

private:
    int m_pen = -1;
    QSocketNotifier* m_notifier = nullptr;
};

// The device programs' main window in small: the battery bar and the flip button of the base.
class DeviceWindow : public TracelonApplication::MainWindow {
public:
    DeviceWindow(Tqn::Ipc::ServiceProxies* proxies, QTranslator* programTranslator)
        : TracelonApplication::MainWindow(proxies, programTranslator)
    {
        setWindowTitle(QStringLiteral("Device main window"));
        auto* central = new QWidget;
        auto* column = new QVBoxLayout(central);
        column->addWidget(new QLabel(QStringLiteral("Battery of the simulated arm")));
        auto* bar = new QProgressBar;
        bar->setMinimumHeight(36);
        column->addWidget(bar);
        auto* flip = new QPushButton(QStringLiteral("Flip screen"));
        flip->setMinimumHeight(48);
        column->addWidget(flip);
        auto* close = new QPushButton(QStringLiteral("Close"));
        close->setMinimumHeight(48);
        QObject::connect(close, &QPushButton::clicked, this, &QWidget::close);
        column->addWidget(close);
        column->addStretch();
        setCentralWidget(central);
        initMainWindow(bar, flip);
        setAttribute(Qt::WA_DeleteOnClose);
        resize(400, 300);
    }
};

// A template with a field of every kind, written once into the gallery's data folder.
QString sampleTemplatePath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("Kitchen.tqad"));
    if (QFileInfo::exists(path))
        return path;
    TqnSD::MsrAttrDefList list;
    list.append(TqnSD::MsrAttrDefString(u"Customer", false, false, false));
    TqnSD::MsrAttrDefInteger pieces(u"Pieces", false);
    pieces.hasMin = true;
    pieces.minVal = 1;
    list.append(pieces);
    TqnSD::MsrAttrDefDouble depth(u"Depth", false);
    depth.decimals = 1;
    list.append(depth);
    TqnSD::MsrAttrDefString finish(u"Finish", false, true, false);
    finish.addItem(u"Polished");
    finish.addItem(u"Honed");
    list.append(finish);
    list.append(TqnSD::MsrAttrDefRemark(u"Remarks", false));
    (void)TqnSD::MsrAttrDefList::save(list, path);
    return path;
}

class Gallery : public QMainWindow {
public:
    explicit Gallery(QTranslator& translator)
        : m_translator(translator)
    {
        setWindowTitle(QStringLiteral("touchkit"));
        setFullScreenGeometry(this);
        auto* tabs = new TabWidget(this);
        m_tabs = tabs;
        setCentralWidget(tabs);

        auto* fields = new QWidget;
        auto* grid = new QGridLayout(fields);
        grid->setVerticalSpacing(4);
        int row = 0;
        for (const KindText& k : kKinds) {
            grid->addWidget(new QLabel(QString::fromUtf8(k.label)), row, 0);
            auto* edit = new LineEdit;
            edit->m_inputKind = k.kind;
            edit->setText(QString::fromUtf8(k.text));
            edit->setMinimumHeight(kTouchItemHeight);
            grid->addWidget(edit, row, 1);
            edits.push_back(edit);
            ++row;
        }
        auto* language = new QComboBox;
        language->addItems({ QStringLiteral("English"), QStringLiteral("Greek"), QStringLiteral("Russian"),
            QStringLiteral("German") });
        language->setMinimumHeight(kTouchItemHeight);
        setComboItemHeight(language);
        QObject::connect(language, &QComboBox::currentTextChanged, this, [this](const QString& name) {
            if (!TracelonApplication::installLanguage(m_translator, name))
                TracelonApplication::installLanguage(m_translator, QStringLiteral("English"));
        });
        grid->addWidget(new QLabel(QStringLiteral("Language")), row, 0);
        grid->addWidget(language, row, 1);
        tabs->addTab(fields, QStringLiteral("Fields"));

        auto* boxes = new QWidget;
        auto* column = new QGridLayout(boxes);
        auto addButton = [column](const QString& text, std::function<void()> action) {
            auto* button = new QPushButton(text);
            button->setMinimumHeight(48);
            QObject::connect(button, &QPushButton::clicked, action);
            column->addWidget(button, column->count() / 2, column->count() % 2);
        };
        addButton(QStringLiteral("Information"), [this] {
            MsgBox::information(this, QStringLiteral("Saved"), QStringLiteral("The measurement was saved."), 0);
        });
        addButton(QStringLiteral("Question with Cancel"), [this] {
            MsgBox::question(this, QStringLiteral("Delete"),
                QStringLiteral("Delete the selected layer and everything measured on it?"),
                MsgBox::Yes | MsgBox::Default, MsgBox::No, MsgBox::Cancel | MsgBox::Escape);
        });
        addButton(QStringLiteral("Long text"), [this] {
            MsgBox::warning(this, QStringLiteral("Disk"),
                QStringLiteral("The measurement could not be saved because the disk is full. Please remove "
                               "some old projects from the device and try again, or save to a USB disk. "
                               "A_single_word_that_is_far_too_long_to_fit_on_one_line_of_the_touch_screen_"
                               "is_cut_at_the_right_end_with_an_ellipsis"),
                MsgBox::Ok);
        });
        addButton(QStringLiteral("Text buttons"), [this] {
            MsgBox::show(this, QStringLiteral("Project"), QStringLiteral("Open the last project?"),
                QStringLiteral("Open"), QStringLiteral("New"), QStringLiteral("Cancel"), 0, -1);
        });
        addButton(QStringLiteral("Prompt (name)"), [this] {
            PromptDlg prompt(this, QStringLiteral("New layer"), QStringLiteral("Name"), 6, QStringLiteral("Layer 2"));
            if (prompt.exec() == QDialog::Accepted)
                MsgBox::information(this, QStringLiteral("Prompt"), QStringLiteral("Name: '%1'").arg(prompt.text()), 0);
        });
        addButton(QStringLiteral("Prompt (number)"), [this] {
            PromptDlg prompt(this, QStringLiteral("Offset"), QStringLiteral("mm"), 2, QStringLiteral("10"));
            if (prompt.exec() == QDialog::Accepted)
                MsgBox::information(
                    this, QStringLiteral("Prompt"), QStringLiteral("Value: '%1'").arg(prompt.text()), 0);
        });
        addButton(QStringLiteral("Text editor"), [this] {
            auto* edit = new TextEditModal;
            edit->setAttribute(Qt::WA_DeleteOnClose);
            edit->setPlainText(QStringLiteral("Notes for the shop"));
            edit->showDialog();
            MsgBox::information(this, QStringLiteral("Text"), edit->toPlainText(), 0);
            edit->close();
        });
        addButton(QStringLiteral("Calibrate screen"), [] { ScreenCalib::calibrateScreen(false); });
        addButton(QStringLiteral("Quit"), [] {
            QCoreApplication::postEvent(
                qApp, new QEvent(static_cast<QEvent::Type>(TracelonApplication::kQuitEventType)));
        });
        tabs->addTab(boxes, QStringLiteral("Boxes"));
        tabs->addTab(makeToolsTab(), QStringLiteral("Tools"));
        language->setObjectName(QStringLiteral("language"));
        m_language = language;
    }

    void setLanguage(const QString& name) { m_language->setCurrentText(name); }
    void showTools() { m_tabs->setCurrentIndex(2); }

    QWidget* makeToolsTab()
    {
        auto* tools = new QWidget;
        auto* grid = new QGridLayout(tools);
        auto* ran = new QLabel(QStringLiteral("(tap a group; hold it for its menu)"));
        grid->addWidget(new QLabel(QStringLiteral("Command groups")), 0, 0);
        auto* groups = new QHBoxLayout;
        groups->addWidget(
            firstGroup = addCommandGroup(tools,
                { QStringLiteral("Line"), QStringLiteral("Arc"), QStringLiteral("Circle"), QStringLiteral("Rect"),
                    QStringLiteral("Point"), QStringLiteral("Text"), QStringLiteral("Hole") },
                ran));
        groups->addWidget(addCommandGroup(tools, { QStringLiteral("Save"), QStringLiteral("Save as") }, ran));
        groups->addWidget(addCommandGroup(tools, { QStringLiteral("Trim") }, ran));
        groups->addWidget(ran, 1);
        grid->addLayout(groups, 0, 1);

        auto* swatch = new QPushButton(QStringLiteral("Colour"));
        swatch->setMinimumHeight(48);
        setButtonColor(swatch, QColor(0, 128, 255));
        swatch->setFlat(true);
        QObject::connect(swatch, &QPushButton::clicked, this, [this, swatch] {
            ColorPickerDlg picker(swatch->palette().color(QPalette::Window), this);
            if (picker.exec() == QDialog::Accepted)
                setButtonColor(swatch, picker.color());
        });
        grid->addWidget(new QLabel(QStringLiteral("Colour picker")), 1, 0);
        grid->addWidget(swatch, 1, 1);

        auto* field = new QLabel(QStringLiteral("1250.00"));
        m_field = std::make_unique<DemoField>(field);
        auto* calc = new QPushButton(QStringLiteral("Calculator"));
        calc->setMinimumHeight(48);
        QObject::connect(calc, &QPushButton::clicked, this, [this] {
            Calculator calculator(this, m_field.get());
            calculator.exec();
        });
        auto* calcRow = new QHBoxLayout;
        calcRow->addWidget(calc);
        calcRow->addWidget(new QLabel(QStringLiteral("Field:")));
        calcRow->addWidget(field, 1);
        grid->addWidget(new QLabel(QStringLiteral("Calculator")), 2, 0);
        grid->addLayout(calcRow, 2, 1);

        auto* clock = new DateTimeField(tools);
        clock->m_formatSelectable = true;
        clock->setMinimumHeight(48);
        grid->addWidget(new QLabel(QStringLiteral("Clock")), 3, 0);
        grid->addWidget(clock, 3, 1);

        auto* browse = new QPushButton(QStringLiteral("Open a file"));
        browse->setMinimumHeight(48);
        QObject::connect(browse, &QPushButton::clicked, this, [this] {
            BrowseDlg dialog(this, false);
            dialog.m_caption = QStringLiteral("Open a report template");
            dialog.setNameFilters({ { QStringLiteral("XML File"), QStringLiteral(".xml") },
                { QStringLiteral("HTML File"), QStringLiteral(".html") } });
            if (dialog.browse())
                MsgBox::information(this, QStringLiteral("Browse"), dialog.m_selected.absoluteFilePath(), 0);
        });
        grid->addWidget(new QLabel(QStringLiteral("Browse")), 4, 0);
        grid->addWidget(browse, 4, 1);

        auto* index = new QPushButton(QStringLiteral("Index"));
        index->setMinimumHeight(48);
        QObject::connect(index, &QPushButton::clicked, this, [this] {
            if (Tqn::Ipc::ServiceProxies* services = proxies()) {
                IndexDlg dialog(this, services, IndexDlg::ShowSkip);
                const int result = dialog.exec();
                MsgBox::information(this, QStringLiteral("Index"),
                    result == QDialog::Accepted ? QStringLiteral("Ready") : QStringLiteral("Cancelled"), 0);
            }
        });
        auto* usb = new QPushButton(QStringLiteral("USB disk"));
        usb->setMinimumHeight(48);
        QObject::connect(usb, &QPushButton::clicked, this, [this] {
            if (Tqn::Ipc::ServiceProxies* services = proxies()) {
                UsbMountDlg dialog(this, services);
                QString folder;
                if (dialog.exec() == QDialog::Accepted && services->devNotifier->isUsbDiskMounted(folder))
                    MsgBox::information(this, QStringLiteral("USB disk"), folder, 0);
            }
        });
        auto* battery = new QPushButton(QStringLiteral("Main window"));
        battery->setMinimumHeight(48);
        QObject::connect(battery, &QPushButton::clicked, this, [this] {
            if (Tqn::Ipc::ServiceProxies* services = proxies())
                (new DeviceWindow(services, &m_translator))->show();
        });
        auto* device = new QHBoxLayout;
        device->addWidget(index);
        device->addWidget(usb);
        device->addWidget(battery);

        auto* templates = new QHBoxLayout;
        for (bool definitions : { true, false }) {
            auto* edit = new QPushButton(definitions ? QStringLiteral("Edit template") : QStringLiteral("Fill in"));
            edit->setMinimumHeight(48);
            QObject::connect(edit, &QPushButton::clicked, this, [this, definitions] {
                UserFieldsDlg dialog(sampleTemplatePath(), this);
                if (definitions) {
                    dialog.m_userFieldsGroup->setTitle(QStringLiteral("Edit Template"));
                    dialog.m_userFields->m_editDefinitions = true;
                    dialog.m_userFields->m_maxCount = 8;
                    dialog.m_userFields->m_maxNameLength = 15;
                    dialog.m_userFields->m_maxValueLength = 30;
                }
                if (dialog.exec() == 1 && !dialog.m_savedAsName.isEmpty())
                    MsgBox::information(this, QStringLiteral("Template"), dialog.m_savedAsName, 0);
            });
            templates->addWidget(edit);
        }
        auto* pen = new QPushButton(QStringLiteral("Connect pen"));
        pen->setMinimumHeight(48);
        QObject::connect(pen, &QPushButton::clicked, this, [this] {
            if (!m_pen)
                m_pen = std::make_unique<BlueTooth>(nullptr, std::make_shared<GalleryPen>());
            m_pen->disconnectSocket();
            SmartPenConnDlg dialog(m_pen.get(), 0x00025B0A1B2CULL, QStringLiteral("Gallery pen"), this);
            dialog.connectLink();
            if (dialog.exec() != QDialog::Accepted)
                return;
            QObject::connect(
                m_pen.get(), &BlueTooth::dataReady, this,
                [this](const unsigned char* packet, int length) {
                    MsgBox::information(this, QStringLiteral("Pen"),
                        QString::fromLatin1(reinterpret_cast<const char*>(packet), length), 0);
                },
                Qt::DirectConnection);
            const QByteArray hello("X 12.5 Y 40.0");
            (void)m_pen->write(reinterpret_cast<const unsigned char*>(hello.constData()), int(hello.size()));
        });
        templates->addWidget(pen);
        grid->addWidget(new QLabel(QStringLiteral("Templates, pen")), 6, 0);
        grid->addLayout(templates, 6, 1);
        grid->addWidget(new QLabel(QStringLiteral("Device host")), 5, 0);
        grid->addLayout(device, 5, 1);
        grid->setRowStretch(7, 1);
        return tools;
    }

    // Connected to the device host on first use; null (after saying so) when none runs.
    Tqn::Ipc::ServiceProxies* proxies()
    {
        if (m_proxies)
            return m_proxies.get();
        auto proxies = std::make_unique<Tqn::Ipc::ServiceProxies>();
        try {
            Tqn::Ipc::buildServiceProxies(*proxies);
        }
        catch (const std::exception& e) {
            MsgBox::warning(this, QStringLiteral("Device host"),
                QStringLiteral("%1. Start it as the client of \"devicehost --armsim --client touchkit\".")
                    .arg(QString::fromUtf8(e.what())),
                MsgBox::Ok);
            return nullptr;
        }
        m_proxies = std::move(proxies);
        return m_proxies.get();
    }

    std::vector<LineEdit*> edits;
    PopupButton* firstGroup = nullptr;

private:
    QTranslator& m_translator;
    QComboBox* m_language = nullptr;
    TabWidget* m_tabs = nullptr;
    std::unique_ptr<DemoField> m_field;
    std::unique_ptr<Tqn::Ipc::ServiceProxies> m_proxies;
    std::unique_ptr<BlueTooth> m_pen;
};

void pressEdit(LineEdit* edit)
{
    const QPointF at(5, 5);
    QMouseEvent press(
        QEvent::MouseButtonPress, at, edit->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &press);
}

bool grab(const QString& folder, const QString& name)
{
    QCoreApplication::processEvents();
    QScreen* screen = QGuiApplication::primaryScreen();
    const QPixmap shot = screen ? screen->grabWindow(0) : QPixmap();
    return !shot.isNull() && shot.save(QDir(folder).filePath(name));
}

// The screenshot tour: each step after the previous has been painted.
void runTour(Gallery& gallery, const QString& folder)
{
    auto steps = std::make_shared<std::vector<std::function<void()>>>();
    auto* keepBox = new std::unique_ptr<MsgBox>;
    steps->push_back([&gallery, folder] {
        grab(folder, QStringLiteral("touchkit_gallery.png"));
        (void)gallery;
    });
    steps->push_back([&gallery] { pressEdit(gallery.edits[6]); });
    steps->push_back([folder] { grab(folder, QStringLiteral("touchkit_keyboard.png")); });
    steps->push_back([&gallery] { pressEdit(gallery.edits[2]); });
    steps->push_back([folder] { grab(folder, QStringLiteral("touchkit_keypad.png")); });
    steps->push_back([&gallery] {
        if (KeypadDlg::instance())
            KeypadDlg::instance()->hide();
        gallery.setLanguage(QStringLiteral("Russian"));
        gallery.edits[8]->clear();
        pressEdit(gallery.edits[8]);
    });
    steps->push_back([folder] { grab(folder, QStringLiteral("touchkit_keyboard_russian.png")); });
    steps->push_back([&gallery, keepBox] {
        if (KeyboardAllDlg::instance())
            KeyboardAllDlg::instance()->hide();
        gallery.setLanguage(QStringLiteral("English"));
        auto box = std::make_unique<MsgBox>(QStringLiteral("Delete"),
            QStringLiteral("Delete the selected layer and everything measured on it?"), MsgBox::Question,
            MsgBox::Yes | MsgBox::Default, MsgBox::No, MsgBox::Cancel | MsgBox::Escape, &gallery);
        box->QDialog::show();
        *keepBox = std::move(box);
    });
    steps->push_back([folder] { grab(folder, QStringLiteral("touchkit_msgbox.png")); });
    steps->push_back([&gallery, keepBox] {
        auto box = std::make_unique<MsgBox>(QStringLiteral("Disk"), QString::fromLatin1(kLongText), MsgBox::Warning,
            MsgBox::Ok | MsgBox::Default, 0, 0, &gallery);
        box->m_maxTextWidth = kScreenWidth;
        // What exec() does before it shows the box.
        box->textLabel->setText(
            MsgBox::wrapText(box->textLabel->text(), box->textLabel->fontMetrics(), box->availableTextWidth()));
        box->QDialog::show();
        *keepBox = std::move(box);
    });
    steps->push_back([folder] { grab(folder, QStringLiteral("touchkit_msgbox_long.png")); });
    steps->push_back([&gallery, keepBox] {
        keepBox->reset();
        gallery.showTools();
    });
    steps->push_back([folder] { grab(folder, QStringLiteral("touchkit_tools.png")); });
    steps->push_back([&gallery] { gallery.firstGroup->timerFired(); });
    steps->push_back([folder] { grab(folder, QStringLiteral("touchkit_popup.png")); });
    auto keepDialog = std::make_shared<std::unique_ptr<QDialog>>();
    steps->push_back([&gallery, keepDialog] {
        if (gallery.firstGroup->m_popupMenu)
            gallery.firstGroup->m_popupMenu->hide();
        *keepDialog = std::make_unique<ColorPickerDlg>(QColor(200, 120, 40), &gallery);
        (*keepDialog)->show();
    });
    steps->push_back([folder] { grab(folder, QStringLiteral("touchkit_colour.png")); });
    steps->push_back([&gallery, keepDialog] {
        *keepDialog = std::make_unique<Calculator>(&gallery);
        (*keepDialog)->show();
    });
    steps->push_back([folder] { grab(folder, QStringLiteral("touchkit_calculator.png")); });
    steps->push_back([keepBox, keepDialog] {
        keepDialog->reset();
        delete keepBox;
        QCoreApplication::exit(0);
    });
    auto* timer = new QTimer(&gallery);
    auto index = std::make_shared<size_t>(0);
    QObject::connect(timer, &QTimer::timeout, [steps, index] {
        if (*index < steps->size())
            (*steps)[(*index)++]();
    });
    timer->start(400);
}

} // namespace

int main(int argc, char** argv)
{
    ScreenCalib::checkPointerCal();
    TracelonApplication::TracelonApp app(argc, argv);
    QApplication::setWindowIcon(Tqn::Icons::windowIcon(QStringLiteral(":/images/Tracelon.png")));
    QTranslator translator;
    QCoreApplication::installTranslator(&translator);
    (void)TracelonApplication::installLanguage(translator, QStringLiteral("English"));
    int code = 0;
    {
        Gallery gallery(translator);
        gallery.show();
        const QString folder = qEnvironmentVariable("TOUCHKIT_GRAB");
        if (!folder.isEmpty())
            runTour(gallery, folder);
        code = QApplication::exec();
    }
    if (!app.m_errorText.isEmpty())
        MsgBox::critical(
            nullptr, QCoreApplication::translate("TracelonApp", "Tracelon Error"), app.m_errorText, MsgBox::Ok);
    return code;
}
