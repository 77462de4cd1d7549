#pragma once
// The hidden gesture of the device programs' About pages: three presses on the logo, then one on
// the web-address line. It filters the page's labels: a press on any other filtered label starts
// it over, and presses on filtered labels go no further; other events pass.

#include <QtCore/QObject>

#include <initializer_list>

class QWidget;

namespace Kit {

class LogoGesture : public QObject {
    Q_OBJECT
public:
    static constexpr int kLogoPresses = 3;

    explicit LogoGesture(QObject* parent = nullptr);

    // Filters the logo, the address line and the further widgets.
    void watch(QWidget* logo, QWidget* address, std::initializer_list<QWidget*> others);

    int pressCount() const { return m_pressCount; }
    bool isComplete() const { return m_complete; }
    // Forgets the presses and a completed gesture.
    void reset();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QObject* m_logo = nullptr;
    QObject* m_address = nullptr;
    int m_pressCount = 0;
    bool m_complete = false;
};

} // namespace Kit
