#pragma once
// What the project pages and the information panels ask of the program's main window: the
// information dialog (it lives in a library above these pages), the store of a project's
// information file and the menu area. A page finds the window through its parents as this
// interface; outside such a window it neither edits nor stores information.

#include <QtCore/QString>

class QWidget;

namespace TqnSD {
class MsrAttrList;
}

namespace FieldProjects {

class InformationWindow {
public:
    virtual ~InformationWindow();

    // Runs the information dialog over caller on a copy of list: the project kind or the
    // measurement kind, title as its group title, "Save as default" offered only when allowed.
    // True when it was accepted; list then holds the edited copy. A cancelled dialog leaves
    // list as it was.
    virtual bool editInformation(
        QWidget* caller, TqnSD::MsrAttrList& list, bool isProjectInfo, bool allowSaveAsDefault, const QString& title)
        = 0;
    // Stores the list as the project's information file (an empty name: the project of the open
    // measurement) and clears the list's changed marks; false when nothing was stored.
    virtual bool saveProjectInformation(TqnSD::MsrAttrList* list, const QString& project) = 0;
    // The window's menu area; a panel turns it off while a template is edited.
    virtual void setMenuAreaEnabled(bool enabled) = 0;
};

// The widget itself or its nearest parent that is such a window; null outside one.
InformationWindow* informationWindowOf(QWidget* widget);

} // namespace FieldProjects
