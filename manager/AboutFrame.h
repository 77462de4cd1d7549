#pragma once
// The manager's About page: the logo and contact lines of the software supplier, the device's
// serial number, the manager's and the device host's versions, and the hidden gesture (three
// presses on the logo, then one on the web address) after which "Ok" opens the dealer
// calibration.

#include <QtWidgets/QWidget>

class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace Kit {
class LogoGesture;
}

namespace Manager {

struct AboutFrameForm {
    QVBoxLayout* vboxLayout = nullptr;
    QGroupBox* tracelonGroup = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* logoLabel = nullptr;
    QLabel* serialLabel = nullptr;
    QLabel* serialValLabel = nullptr;
    QLabel* ipLabel = nullptr;
    QLabel* ipValLabel = nullptr;
    QLabel* versionTitleLabel = nullptr;
    QLabel* versionLabel = nullptr;
    QLabel* supervisorTitleLabel = nullptr;
    QLabel* supervisorVersionLabel = nullptr;
    QLabel* copyrightLabel = nullptr;
    QLabel* cityLabel = nullptr;
    QLabel* phoneLabel = nullptr;
    QLabel* emailLabel = nullptr;
    QLabel* urlLabel = nullptr;
    QPushButton* okButton = nullptr;

    void setupUi(QWidget* frame);
    void retranslateUi(QWidget* frame);
};

class AboutFrame : public QWidget {
    Q_OBJECT
public:
    explicit AboutFrame(QWidget* parent = nullptr);

    // Shows the IP row with "No Host"; run before the page is shown.
    void refresh();
    // The supplier's version title, contact lines and logo.
    void applyBranding();

    // The gesture's press count and dealer-calibration flag, which the window reads and clears.
    int pressCount() const;
    bool dealerCalibrationRequested() const;
    void clearGesture();

    const AboutFrameForm& form() const { return m_ui; }

signals:
    void okClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    AboutFrameForm m_ui;
    Kit::LogoGesture* m_gesture = nullptr;
};

} // namespace Manager
