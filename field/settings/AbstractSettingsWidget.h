#pragma once
// The interface through which the settings screen drives each of its pages: the screen hands a
// page the device services once, fills it whenever its tab becomes current, asks whether it holds
// unsaved edits, tells it to save them or to drop them, and forwards the Back button to it. A page
// answers through three signals that switch the screen's buttons and tabs.

#include <QtWidgets/QWidget>

namespace Tqn::Ipc {
class ServiceProxies;
}

namespace Field {

class AbstractSettingsWidget : public QWidget {
    Q_OBJECT
public:
    explicit AbstractSettingsWidget(QWidget* parent = nullptr);
    ~AbstractSettingsWidget() override;

    // The bundle outlives every page; null until the screen hands it over.
    virtual void setServiceProxies(Tqn::Ipc::ServiceProxies* proxies);
    Tqn::Ipc::ServiceProxies* serviceProxies() const { return m_proxies; }

    // Fills the page from its stores and remembers what it filled in; called every time the page
    // becomes current, so it discards whatever the widgets held.
    virtual void load() = 0;
    // Writes the page; false refuses (the page has told the user why) and keeps it as it is.
    virtual bool save() = 0;
    // Drops the effects of unsaved edits; a page whose edits act only on saving has nothing to do.
    virtual void resetPage();
    // True when the page differs from what load filled in.
    virtual bool isModified() = 0;

signals:
    // True once the page has changed something that cannot be cancelled any more.
    void showClose(bool on);
    // True while the page shows a sub-page that the screen's Back button leaves.
    void showBack(bool on);
    // Asks the screen to switch to the page of that tab index.
    void showPage(int index);

public slots:
    // A page without sub-pages ignores Back.
    virtual void onBackButtonClicked();

private:
    Tqn::Ipc::ServiceProxies* m_proxies = nullptr;
};

} // namespace Field
