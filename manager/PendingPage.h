#pragma once
// A page of the main window whose content comes later (setup, network shares, packages): its
// title and an "Ok" that reports the page done, so that the page switching, the disabled button
// column and the return to the main page work for every page.

#include <QtWidgets/QWidget>

class QLabel;
class QPushButton;

namespace Tqn::Ipc {
class ServiceProxies;
}

namespace Manager {

class PendingPage : public QWidget {
    Q_OBJECT
public:
    // The object name of the frame and its title text (translated in the context "TracelonConfig").
    PendingPage(const char* objectName, const char* title, QWidget* parent = nullptr);

    void setServices(Tqn::Ipc::ServiceProxies* services) { m_services = services; }
    Tqn::Ipc::ServiceProxies* services() const { return m_services; }
    // How often the window started the page.
    int starts() const { return m_starts; }

public slots:
    // The page's start operation, run each time the window shows it.
    void start();

signals:
    void done();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    const char* m_title;
    QLabel* m_titleLabel;
    QPushButton* m_okButton;
    Tqn::Ipc::ServiceProxies* m_services = nullptr;
    int m_starts = 0;
};

} // namespace Manager
