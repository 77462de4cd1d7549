#pragma once

// One page of the settings dialog. The dialog fills a page the first time it is shown, asks it
// to validate before the user leaves it, and saves it at OK only when it was filled and reports
// a change, so a page never shown never writes.

#include <QtCore/QString>
#include <QtWidgets/QWidget>

namespace Workshop {

class AbstractSettingsPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Fills the controls from the stored settings; called once.
    virtual void load() = 0;
    // The controls differ from what is stored.
    virtual bool isModified() const = 0;
    // Why the page cannot be accepted as it stands; empty when it can.
    virtual QString validate() { return {}; }
    // Writes the controls to the settings.
    virtual void save() = 0;
};

} // namespace Workshop
