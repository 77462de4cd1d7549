#include "smartpen/SmartPenUpdateFrame.h"

#include "smartpen/SmartPenUpdateFileDlg.h"

#include "client/ServiceProxies.h"
#include "kit/BlueTooth.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "kit/PromptDlg.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QEventLoop>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace Manager {

namespace {

constexpr int kNameLimit = 31;

QPushButton* touchButton(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumSize(110, 48);
    button->setMaximumHeight(48);
    return button;
}

QLabel* label(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

SmartPenUpdateFrame::SmartPenUpdateFrame(QWidget* parent, std::shared_ptr<Kit::BlueToothSocketFactory> sockets)
    : QWidget(parent)
    , m_blueTooth(new Kit::BlueTooth(this, sockets ? std::move(sockets) : Kit::blueZSockets(Pen::kPsm)))
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("SmartPenUpdateFrameClass"));
    resize(679, 585);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    groupBox = new QGroupBox(this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* grid = new QGridLayout(groupBox);
    fileLabel = label(groupBox, "fileLabel");
    fileNameLabel = label(groupBox, "fileNameLabel");
    loadButton = touchButton(groupBox, "loadButton");
    nameLabel = label(groupBox, "nameLabel");
    penNameLabel = label(groupBox, "penNameLabel");
    renameButton = touchButton(groupBox, "renameButton");
    stateLabel = label(groupBox, "stateLabel");
    statusLabel = label(groupBox, "statusLabel");
    connectButton = touchButton(groupBox, "connectButton");
    verLabel = label(groupBox, "verLabel");
    versionLabel = label(groupBox, "versionLabel");
    progressLabel = label(groupBox, "progressLabel");
    progressStateLabel = label(groupBox, "progressStateLabel");
    updateCodeButton = touchButton(groupBox, "updateCodeButton");
    closeButton = touchButton(groupBox, "closeButton");
    closeButton->setMinimumSize(100, 48);
    grid->addWidget(fileLabel, 0, 0);
    grid->addWidget(fileNameLabel, 0, 1, 1, 3);
    grid->addWidget(loadButton, 0, 4);
    grid->addWidget(nameLabel, 2, 0);
    grid->addWidget(penNameLabel, 2, 1, 1, 3);
    penNameLabel->setMinimumWidth(120);
    grid->addWidget(connectButton, 2, 4);
    grid->addWidget(stateLabel, 4, 0);
    grid->addWidget(statusLabel, 4, 1, 1, 3);
    grid->addWidget(renameButton, 4, 4);
    grid->addWidget(verLabel, 5, 0);
    grid->addWidget(versionLabel, 5, 1);
    grid->addWidget(progressLabel, 7, 0);
    grid->addWidget(progressStateLabel, 7, 1, 1, 3);
    grid->addWidget(updateCodeButton, 7, 4);
    for (const int row : { 1, 3, 6 })
        grid->setRowMinimumHeight(row, 12);
    grid->setRowStretch(8, 1);
    grid->addWidget(closeButton, 9, 4);
    grid->setColumnStretch(1, 1);
    // Long texts wrap rather than widen the main window's page stack.
    for (QLabel* value : { fileNameLabel, penNameLabel, statusLabel, progressStateLabel })
        value->setWordWrap(true);
    setTabOrder(loadButton, connectButton);
    setTabOrder(connectButton, renameButton);
    setTabOrder(renameButton, updateCodeButton);
    setTabOrder(updateCodeButton, closeButton);
    outer->addWidget(groupBox);
    retranslate();
    fileNameLabel->setText(QCoreApplication::translate("SmartPenUpdateFrameClass", "FileName"));
    penNameLabel->setText(QCoreApplication::translate("SmartPenUpdateFrameClass", "SmartPen"));
    statusLabel->setText(QCoreApplication::translate("SmartPenUpdateFrameClass", "Not Connected"));
    versionLabel->setText(QStringLiteral("1.0.0"));
    progressStateLabel->setText(QCoreApplication::translate("SmartPenUpdateFrameClass", "Idle"));
    QMetaObject::connectSlotsByName(this);

    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (m_loop != nullptr)
            m_loop->exit(TimedOut);
    });
    connect(m_blueTooth, &Kit::BlueTooth::deviceMounted, this, &SmartPenUpdateFrame::btMounted);
    connect(m_blueTooth, &Kit::BlueTooth::deviceConnected, this, &SmartPenUpdateFrame::btConnected);
    // The packet lives only while the signal is delivered.
    connect(m_blueTooth, &Kit::BlueTooth::dataReady, this, &SmartPenUpdateFrame::btDataReady, Qt::DirectConnection);
    askName = [this](const QString& shown) -> std::optional<QString> {
        Kit::PromptDlg prompt(this, tr("Rename Smartpen"), tr("New Smartpen name?"), 8, shown);
        prompt.m_lineEdit->m_latinOnly = true;
        if (prompt.exec() != QDialog::Accepted)
            return std::nullopt;
        return prompt.text();
    };
}

SmartPenUpdateFrame::~SmartPenUpdateFrame()
{
    if (m_loop != nullptr)
        m_loop->exit(LinkDropped);
}

void SmartPenUpdateFrame::retranslate()
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("SmartPenUpdateFrameClass", text); };
    groupBox->setTitle(tr("SmartPen Update"));
    fileLabel->setText(tr("File"));
    loadButton->setText(tr("Load"));
    nameLabel->setText(tr("Name"));
    renameButton->setText(tr("Rename"));
    stateLabel->setText(tr("State"));
    verLabel->setText(tr("System Version"));
    progressLabel->setText(tr("Progress"));
    updateCodeButton->setText(tr("Update"));
    closeButton->setText(tr("Close"));
}

void SmartPenUpdateFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        updateState();
    }
    QWidget::changeEvent(event);
}

void SmartPenUpdateFrame::setServices(Tqn::Ipc::ServiceProxies* services)
{
    if (m_services != nullptr || services == nullptr)
        return;
    m_services = services;
    connect(services->devNotifier.get(), &Tqn::Ipc::DevNotifier::usbBlueToothEvent, m_blueTooth,
        &Kit::BlueTooth::devMounted);
    m_blueTooth->devMounted(services->devNotifier->isUsbBluetoothMounted());
}

// The texts are marked where they are written and translated here.
void SmartPenUpdateFrame::box(const char* title, const char* text)
{
    Kit::MsgBox::critical(this, tr(title), tr(text), Kit::MsgBox::Ok);
}

void SmartPenUpdateFrame::confirmBeep()
{
    if (m_services != nullptr)
        m_services->sound->confirmBeep(false);
}

void SmartPenUpdateFrame::errorBeep()
{
    if (m_services != nullptr)
        m_services->sound->errorBeep(false);
}

void SmartPenUpdateFrame::warnBeep()
{
    if (m_services != nullptr)
        m_services->sound->warnBeep();
}

void SmartPenUpdateFrame::preparePage()
{
    if (m_services == nullptr)
        return;
    versionLabel->clear();
    fileNameLabel->clear();
    progressStateLabel->clear();
    m_state = m_blueTooth->m_state == Kit::BlueTooth::NoAdapter ? NoAdapter : NotConnected;
    updateState();
    QString name;
    QString pen;
    Tqn::Ipc::BtDeviceType type = -1;
    qulonglong address = 0;
    if (!m_services->blueTooth->getDevice(0, name, type, address, pen) || type != 0) {
        box(QT_TR_NOOP("SmartPen Update"), QT_TR_NOOP("The selected pen is not a SmartPen."));
        emit done();
        return;
    }
    m_penName = name;
    m_penAddress = address;
}

void SmartPenUpdateFrame::updateState()
{
    const auto tr = [](const char* text) { return SmartPenUpdateFrame::tr(text); };
    connectButton->setText(tr("Connect"));
    switch (m_state) {
    case NotConnected:
        connectButton->setEnabled(true);
        updateCodeButton->setEnabled(false);
        statusLabel->setText(tr("SmartPen not connected."));
        break;
    case Connecting:
        connectButton->setText(tr("Disconnect"));
        connectButton->setEnabled(true);
        updateCodeButton->setEnabled(false);
        statusLabel->setText(tr("Connecting to SmartPen."));
        break;
    case Connected:
        connectButton->setText(tr("Disconnect"));
        connectButton->setEnabled(true);
        updateCodeButton->setEnabled(!m_loader.code().isEmpty());
        statusLabel->setText(tr("SmartPen is connected."));
        break;
    case Uploading:
        connectButton->setText(tr("Disconnect"));
        connectButton->setEnabled(true);
        updateCodeButton->setEnabled(false);
        statusLabel->setText(tr("Uploading new code."));
        break;
    default:
        connectButton->setEnabled(false);
        updateCodeButton->setEnabled(false);
        statusLabel->setText(tr("Please mount/enable the BlueTooth device."));
        break;
    }
    renameButton->setEnabled(m_state == Connected);
    loadButton->setEnabled(m_state != Uploading);
}

bool SmartPenUpdateFrame::transact(const Pen::Frame& request, Pen::Frame& reply)
{
    if (busy())
        return false;
    const QByteArray frame = request.bytes();
    const QPointer<SmartPenUpdateFrame> self(this);
    m_pendingReply = &reply;
    const bool sent = m_blueTooth->write(reinterpret_cast<const unsigned char*>(frame.constData()), int(frame.size()));
    if (self.isNull())
        return false;
    if (!sent || m_pendingReply == nullptr) {
        m_pendingReply = nullptr;
        return false;
    }
    QEventLoop loop;
    m_loop = &loop;
    m_timer->start(m_replyTimeoutMs);
    const int end = loop.exec();
    if (self.isNull())
        return false;
    m_loop = nullptr;
    m_timer->stop();
    m_pendingReply = nullptr;
    switch (end) {
    case Replied:
        return true;
    case LinkDropped:
        return false;
    case Malformed:
        m_blueTooth->disconnectSocket();
        box(QT_TR_NOOP("SmartPen Error"), QT_TR_NOOP("A SmartPen communication data format error has occurred."));
        return false;
    default:
        m_blueTooth->disconnectSocket();
        box(QT_TR_NOOP("Connection Lost"), QT_TR_NOOP("The BlueTooth connection has timed out."));
        return false;
    }
}

void SmartPenUpdateFrame::btDataReady(const unsigned char* bytes, int size)
{
    m_timer->stop();
    if (m_pendingReply == nullptr || m_loop == nullptr)
        return;
    const bool whole = size >= 2 && size <= Pen::kMaxFrame && size - 2 >= int(bytes[1]);
    if (whole) {
        m_pendingReply->command = bytes[0];
        m_pendingReply->length = bytes[1];
        std::memcpy(m_pendingReply->data.data(), bytes + 2, bytes[1]);
    }
    // A second packet before the loop has returned must not change this reply.
    m_pendingReply = nullptr;
    m_loop->exit(whole ? Replied : Malformed);
}

void SmartPenUpdateFrame::btMounted(bool mounted)
{
    m_state = mounted ? NotConnected : NoAdapter;
    updateState();
}

void SmartPenUpdateFrame::btConnected(bool connected)
{
    if (!connected) {
        if (m_state == Connecting)
            Kit::MsgBox::information(
                this, tr("No Response"), tr("The Smartpen is not responding.\nIs the pen in pair mode?"));
        m_state = NotConnected;
        m_timer->stop();
        m_pendingReply = nullptr;
        if (m_loop != nullptr)
            m_loop->exit(LinkDropped);
        updateState();
        return;
    }
    m_state = Connected;
    updateState();
    confirmBeep();
    Pen::Frame reply;
    if (!transact(Pen::Frame::make(Pen::Identify), reply))
        return;
    if (reply.command != Pen::Identify) {
        m_blueTooth->disconnectSocket();
        warnBeep();
        box(QT_TR_NOOP("Connection Error"), QT_TR_NOOP("The device is not a SmartPen."));
        return;
    }
    if (!transact(Pen::Frame::make(Pen::Version), reply))
        return;
    if (reply.is(Pen::Version, 3)) {
        versionLabel->setText(QStringLiteral("%1.%2.%3").arg(reply.data[0]).arg(reply.data[1]).arg(reply.data[2]));
        return;
    }
    m_blueTooth->disconnectSocket();
    warnBeep();
    box(QT_TR_NOOP("SmartPen Error"), QT_TR_NOOP("A SmartPen communication error has occurred."));
}

void SmartPenUpdateFrame::on_connectButton_clicked()
{
    updateState();
    if (m_state == NoAdapter)
        return;
    if (m_state == NotConnected) {
        // A link that comes up at once reports it inside connectDevice: the state is set first.
        m_state = Connecting;
        if (!m_blueTooth->connectDevice(m_penAddress)) {
            m_state = m_blueTooth->m_state == Kit::BlueTooth::NoAdapter ? NoAdapter : NotConnected;
            Kit::MsgBox::critical(
                this, tr("Cannot Connect"), tr("Cannot connect to SmartPen \"%1\".").arg(m_penName), Kit::MsgBox::Ok);
        }
    }
    else {
        m_blueTooth->disconnectSocket();
    }
    updateState();
}

void SmartPenUpdateFrame::on_loadButton_clicked()
{
    if (m_services == nullptr)
        return;
    fileNameLabel->clear();
    m_loader.code().clear();
    updateState();
    SmartPenUpdateFileDlg chooser(this, m_services->devNotifier.get());
    const QPointer<SmartPenUpdateFrame> self(this);
    const int answer = chooser.exec();
    if (self.isNull() || answer != QDialog::Accepted)
        return;
    fileNameLabel->setText(chooser.selectedName());
    const Tqn::Result<void> loaded = m_loader.load(chooser.selectedFileBytes());
    if (!loaded) {
        m_loader.code().clear();
        Kit::MsgBox::critical(this, HexLoader::faultTitle(m_loader.fault()), loaded.message(), Kit::MsgBox::Ok);
    }
    updateState();
}

void SmartPenUpdateFrame::on_renameButton_clicked()
{
    progressStateLabel->clear();
    if (m_state != Connected || busy())
        return;
    Pen::Frame reply;
    if (!transact(Pen::Frame::make(Pen::GetName), reply))
        return;
    if (reply.command != Pen::GetName || reply.length == 0) {
        box(QT_TR_NOOP("Rename Error"), QT_TR_NOOP("Cannot obtain current name."));
        return;
    }
    QString shown = QString::fromLatin1(reinterpret_cast<const char*>(reply.data.data()), reply.length);
    const QPointer<SmartPenUpdateFrame> self(this);
    for (;;) {
        const std::optional<QString> answer = askName(shown);
        if (self.isNull() || !answer)
            return;
        const QString name = answer->trimmed();
        if (name.isEmpty()) {
            box(QT_TR_NOOP("Rename Error"), QT_TR_NOOP("The new name cannot be empty."));
            continue;
        }
        if (name.size() > kNameLimit) {
            box(QT_TR_NOOP("Rename Error"), QT_TR_NOOP("The new name cannot be longer than 31 characters."));
            shown = name.left(kNameLimit);
            continue;
        }
        Pen::Frame request = Pen::Frame::make(Pen::SetName);
        for (const char c : name.toLatin1())
            request.append(uint8_t(c));
        if (!transact(request, reply))
            return;
        if (reply.command == Pen::SetName) {
            penNameLabel->setText(name);
            emit nameChanged(name);
        }
        else {
            box(QT_TR_NOOP("Rename Error"), QT_TR_NOOP("Cannot set the new name."));
        }
        return;
    }
}

int SmartPenUpdateFrame::blocksToUpdate(const HexCode& image, uint32_t codeSpace)
{
    const uint64_t spaceBlocks = (uint64_t(codeSpace) + HexCode::kBlockWords - 1) / HexCode::kBlockWords;
    return int(std::min<uint64_t>(uint64_t(image.blockCount()), spaceBlocks));
}

void SmartPenUpdateFrame::failUpdate(const char* progress)
{
    progressStateLabel->setText(tr(progress));
    errorBeep();
}

void SmartPenUpdateFrame::on_updateCodeButton_clicked()
{
    if (busy())
        return;
    progressStateLabel->clear();
    const HexCode& image = m_loader.code();
    if (m_state != Connected || image.isEmpty()) {
        m_blueTooth->disconnectSocket();
        box(QT_TR_NOOP("Update Error"), QT_TR_NOOP("Cannot update the SmartPen."));
        return;
    }
    m_state = Uploading;
    updateState();
    const QPointer<SmartPenUpdateFrame> self(this);
    Pen::Frame reply;
    if (!transact(Pen::Frame::make(Pen::CodeSpace), reply))
        return;
    if (!reply.is(Pen::CodeSpace, 4)) {
        m_blueTooth->disconnectSocket();
        box(QT_TR_NOOP("Update Failed"), QT_TR_NOOP("Cannot get address space."));
        return;
    }
    const uint32_t codeSpace = reply.le32();
    if (image.endAddress() > codeSpace) {
        m_blueTooth->disconnectSocket();
        box(QT_TR_NOOP("Update Failed"), QT_TR_NOOP("Code will not fit."));
        return;
    }
    progressStateLabel->setText(tr("Reading code"));
    QByteArray code;
    if (!readCode(HexCode::firstBlock(), blocksToUpdate(image, codeSpace), code)) {
        if (!self.isNull())
            failUpdate(QT_TR_NOOP("Code update failed."));
        return;
    }
    if (!mergeCode(image, code)) {
        failUpdate(QT_TR_NOOP("Code merge failed."));
        return;
    }
    if (!transact(Pen::Frame::make(Pen::BeginWrite), reply))
        return;
    if (reply.command != Pen::BeginWrite) {
        m_blueTooth->disconnectSocket();
        failUpdate(QT_TR_NOOP("Code update failed."));
        box(QT_TR_NOOP("Update Refusal"), QT_TR_NOOP("Cannot update the SmartPen."));
        return;
    }
    progressStateLabel->setText(tr("Writing new code."));
    if (!writeCode(HexCode::firstBlock(), code)) {
        if (!self.isNull())
            failUpdate(QT_TR_NOOP("Code write failed."));
        return;
    }
    if (!transact(Pen::Frame::make(Pen::Finish), reply))
        return;
    m_blueTooth->disconnectSocket();
    if (reply.command != Pen::Finish) {
        failUpdate(QT_TR_NOOP("Completion error."));
        box(QT_TR_NOOP("Update Error"), QT_TR_NOOP("Error while completing the SmartPen update."));
        return;
    }
    for (int i = 0; i < 4 && !self.isNull(); ++i)
        QCoreApplication::processEvents();
    if (self.isNull())
        return;
    confirmBeep();
    Kit::MsgBox::information(this, tr("Update Complete"), tr("The SmartPen update is complete."));
    if (!self.isNull())
        progressStateLabel->setText(tr("The Smartpen update is complete"));
}

bool SmartPenUpdateFrame::readCode(int firstBlock, int blockCount, QByteArray& code)
{
    code.clear();
    if (blockCount <= 0) {
        m_blueTooth->disconnectSocket();
        box(QT_TR_NOOP("Update Error"), QT_TR_NOOP("No code to update."));
        return false;
    }
    code.reserve(qsizetype(blockCount) * Pen::kBlockBytes);
    const uint32_t first = uint32_t(firstBlock) * HexCode::kBlockWords;
    const uint32_t end = uint32_t(firstBlock + blockCount) * HexCode::kBlockWords;
    for (uint32_t address = first; address < end; address += Pen::kWordsPerRead) {
        if (address % HexCode::kBlockWords == 0)
            progressStateLabel->setText(
                tr("Reading block: %1/%2.").arg((address - first) / HexCode::kBlockWords + 1).arg(blockCount));
        Pen::Frame request = Pen::Frame::make(Pen::ReadCode);
        request.appendLe32(address);
        Pen::Frame reply;
        if (!transact(request, reply))
            return false;
        // A reply without code would leave a hole that the merge and the write then shift:
        // only the 64 words make a read.
        if (!reply.is(Pen::ReadCode, 2 + 2 * Pen::kWordsPerRead)) {
            m_blueTooth->disconnectSocket();
            box(QT_TR_NOOP("Update Error"), QT_TR_NOOP("Cannot read the SmartPen code."));
            return false;
        }
        code.append(reinterpret_cast<const char*>(reply.data.data()) + 2, 2 * Pen::kWordsPerRead);
    }
    return true;
}

bool SmartPenUpdateFrame::mergeCode(const HexCode& image, QByteArray& code)
{
    const uint64_t words = uint64_t(code.size()) / 2;
    for (const HexBlock& block : image.blocks()) {
        if (block.end() > words) {
            m_blueTooth->disconnectSocket();
            box(QT_TR_NOOP("Update Error"), QT_TR_NOOP("Cannot compile the new code."));
            return false;
        }
        // Word by word, so that a block of an odd count writes nothing past its end.
        for (std::size_t i = 0; i < block.words.size(); ++i) {
            const qsizetype at = qsizetype(2 * (block.address + i));
            code[at] = char(block.words[i] & 0xFF);
            code[at + 1] = char(block.words[i] >> 8);
        }
    }
    return true;
}

bool SmartPenUpdateFrame::writeCode(int firstBlock, const QByteArray& code)
{
    if (code.size() % Pen::kBlockBytes != 0) {
        m_blueTooth->disconnectSocket();
        box(QT_TR_NOOP("Update Error"), QT_TR_NOOP("Error in new code size."));
        return false;
    }
    const int blocks = int(code.size() / Pen::kBlockBytes);
    for (int k = 0; k < blocks; ++k) {
        progressStateLabel->setText(tr("Flashing block: %1/%2.").arg(k + 1).arg(blocks));
        if (!writeBlock(firstBlock + k, code.constData() + qsizetype(k) * Pen::kBlockBytes))
            return false;
    }
    return true;
}

bool SmartPenUpdateFrame::writeBlock(int block, const char* bytes)
{
    Pen::Frame reply;
    for (int piece = 0; piece < Pen::kPiecesPerBlock; ++piece) {
        Pen::Frame request = Pen::Frame::make(Pen::StorePiece, { uint8_t(piece) });
        for (int i = 0; i < Pen::kPieceBytes; ++i)
            request.append(uint8_t(bytes[piece * Pen::kPieceBytes + i]));
        if (!transact(request, reply))
            return false;
        if (!reply.isAck(Pen::StorePiece)) {
            m_blueTooth->disconnectSocket();
            box(QT_TR_NOOP("Update Error"), QT_TR_NOOP("Cannot write the SmartPen code."));
            return false;
        }
    }
    if (!transact(Pen::Frame::make(Pen::FlashBlock, { uint8_t(block), uint8_t(block >> 8) }), reply))
        return false;
    if (!reply.isAck(Pen::FlashBlock)) {
        m_blueTooth->disconnectSocket();
        box(QT_TR_NOOP("Update Error"), QT_TR_NOOP("Cannot flash the SmartPen code."));
        return false;
    }
    return true;
}

void SmartPenUpdateFrame::on_closeButton_clicked()
{
    m_blueTooth->disconnectSocket();
    m_loader.code().clear();
    emit done();
}

} // namespace Manager
