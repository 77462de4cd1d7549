#pragma once
// The field program's one main window: its form, the pages and the button column, the page
// switch, and the window slots that the buttons reach by name.

#include "core/FieldWindow.h"
#include "kit/MainWindow.h"
#include "shell/FieldHooks.h"
#include "shell/MainWindowForm.h"

class QTranslator;

namespace Tqn::Ipc {
class ServiceProxies;
}

namespace FieldShell {

class Tracelon8_3D : public Kit::TracelonApplication::MainWindow, public FieldCore::FieldWindow {
    Q_OBJECT
public:
    Tracelon8_3D(Tqn::Ipc::ServiceProxies* services, QTranslator* translator, FieldHooks hooks = {});
    ~Tracelon8_3D() override;

    void showPage(int page, bool initialise) override;
    int currentPage() const override { return m_currentPage; }
    int previousPage() const { return m_previousPage; }
    void onModelChanged() override;
    void updateEditButtons() override;

    const Tracelon8_3DForm& form() const { return m_ui; }

    // The two top-bar labels of a page; "Tracelon" and nothing for an unknown one.
    static std::pair<QString, QString> pageLabels(int page);

private slots:
    void on_mainAboutButton_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateButtons();

    Tracelon8_3DForm m_ui;
    FieldHooks m_hooks;
    int m_currentPage = -1;
    int m_previousPage = -1;
};

} // namespace FieldShell
