#pragma once
// The about page: logo, address line, serial number of the measuring head, name and version,
// the maker's lines (settings of the device, empty unless set), OK back to the start page, and
// an Exit button that only a tap sequence brings out (on the device this program is normally
// the only one the user sees).

#include <QtCore/QString>
#include <QtWidgets/QWidget>

class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace Kit {
class LogoGesture;
}

namespace FieldCore {

struct AboutFrameForm {
    QVBoxLayout* vboxLayout = nullptr;
    QGroupBox* tracelonGroup = nullptr;
    QLabel* logoLabel = nullptr;
    QLabel* ipLabel = nullptr;
    QLabel* serialNrLabel = nullptr;
    QLabel* versionLabel = nullptr;
    QLabel* copyrightLabel = nullptr;
    QLabel* cityLabel = nullptr;
    QLabel* phoneLabel = nullptr;
    QLabel* emailLabel = nullptr;
    QLabel* urlLabel = nullptr;
    QPushButton* exitButton = nullptr;
    QPushButton* okButton = nullptr;

    void setupUi(QWidget* frame);
    void retranslateUi(QWidget* frame);
};

class AboutFrame : public QWidget {
    Q_OBJECT
public:
    explicit AboutFrame(QWidget* parent = nullptr);
    ~AboutFrame() override;

    // "<program> Version: <text>", the program being the executable's base name.
    void setVersion(const QString& version);
    void setSerialNr(const QString& serialNr);
    void refreshIpAddress();
    // Hides Exit again and forgets a started sequence (the window's module refresh calls it).
    void lock();

    const AboutFrameForm& form() const { return m_ui; }
    // The logo taps so far and whether the gesture that unlocks Exit for the next OK is done.
    int tapCount() const;
    bool unlocked() const;

signals:
    void saveIfModified();

private slots:
    void on_exitButton_clicked();
    void on_okButton_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void showVersionLine();
    void showSerialLine();
    void showMakerLines();

    AboutFrameForm m_ui;
    Kit::LogoGesture* m_gesture = nullptr;
    QString m_version;
    QString m_serialNr;
};

} // namespace FieldCore
