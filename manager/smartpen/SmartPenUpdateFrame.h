#pragma once
// The SmartPen page: connects to the smart pen that the device host lists first, shows its
// firmware version, renames it, and writes the firmware of an Intel HEX file from the USB disk
// into it block by block. Every exchange with the pen is one request and one reply; the page
// waits for the reply in a nested event loop, so Close and Disconnect stay live and end a
// running procedure by dropping the link.

#include "smartpen/HexLoader.h"
#include "smartpen/PenProtocol.h"

#include <QtWidgets/QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QEventLoop;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;

namespace Kit {
class BlueTooth;
class BlueToothSocketFactory;
} // namespace Kit

namespace Tqn::Ipc {
class ServiceProxies;
}

namespace Manager {

class SmartPenUpdateFrame : public QWidget {
    Q_OBJECT
public:
    enum State : int { NoAdapter = 0, NotConnected = 1, Connecting = 2, Connected = 3, Uploading = 4 };
    static constexpr int kReplyTimeoutMs = 10000;

    // Without a socket factory the link is BlueZ's, to the pens' PSM.
    explicit SmartPenUpdateFrame(
        QWidget* parent = nullptr, std::shared_ptr<Kit::BlueToothSocketFactory> sockets = nullptr);
    ~SmartPenUpdateFrame() override;

    // Once, by the main window: the adapter's events reach the page's link from here on.
    void setServices(Tqn::Ipc::ServiceProxies* services);
    // Run each time the page is shown.
    void preparePage();
    void updateState();
    // One exchange; false when it failed (a time-out or a malformed reply has said so and
    // dropped the link; a dropped link or a refused send says nothing).
    bool transact(const Pen::Frame& request, Pen::Frame& reply);
    bool readCode(int firstBlock, int blockCount, QByteArray& code);
    bool mergeCode(const HexCode& image, QByteArray& code);
    bool writeCode(int firstBlock, const QByteArray& code);
    bool writeBlock(int block, const char* bytes);

    Kit::BlueTooth* blueTooth() const { return m_blueTooth; }
    HexLoader& loader() { return m_loader; }
    // Blocks an update reads and writes: those of the image, never one at or past the code space.
    static int blocksToUpdate(const HexCode& image, uint32_t codeSpace);

    int m_state = NoAdapter;
    QString m_penName;
    uint64_t m_penAddress = 0;
    int m_replyTimeoutMs = kReplyTimeoutMs;
    // Asks for the pen's new name, showing the given text; no answer ends the rename. The
    // page's own prompt unless replaced.
    std::function<std::optional<QString>(const QString& shown)> askName;

    QGroupBox* groupBox;
    QLabel* fileLabel;
    QLabel* fileNameLabel;
    QPushButton* loadButton;
    QLabel* nameLabel;
    QLabel* penNameLabel;
    QPushButton* renameButton;
    QLabel* stateLabel;
    QLabel* statusLabel;
    QPushButton* connectButton;
    QLabel* verLabel;
    QLabel* versionLabel;
    QLabel* progressLabel;
    QLabel* progressStateLabel;
    QPushButton* updateCodeButton;
    QPushButton* closeButton;

signals:
    void nameChanged(const QString& name);
    void done();

public slots:
    void btMounted(bool mounted);
    void btConnected(bool connected);
    void btDataReady(const unsigned char* bytes, int size);
    void on_connectButton_clicked();
    void on_loadButton_clicked();
    void on_renameButton_clicked();
    void on_updateCodeButton_clicked();
    void on_closeButton_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    enum LoopEnd : int { TimedOut = 0, Replied = 1, Malformed = 2, LinkDropped = 3 };

    void retranslate();
    void box(const char* title, const char* text);
    void confirmBeep();
    void errorBeep();
    void warnBeep();
    void failUpdate(const char* progress);
    bool busy() const { return m_pendingReply != nullptr; }

    Tqn::Ipc::ServiceProxies* m_services = nullptr;
    Kit::BlueTooth* m_blueTooth;
    HexLoader m_loader;
    QTimer* m_timer;
    // The loop of the exchange that waits; on that exchange's stack, so the page may go meanwhile.
    QEventLoop* m_loop = nullptr;
    Pen::Frame* m_pendingReply = nullptr;
};

} // namespace Manager
