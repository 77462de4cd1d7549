/*
 * The popups share one shape: a form struct of plain pointers, a constructor that creates the
 * widgets and fills the form, and a static table of entries. The form pointers are null until the
 * constructor body has run, and they do not own their widgets; the menu does, as parent. Wiring
 * code pairs a table row with a live button through the object name or the form member.
 */
#pragma once
// The icon-grid popups of the field program's tool bars: create (lines, arcs, rectangles), edit
// (trim, fillet, split, offset and the rest), measuring tools, insert (cutouts and files) and the
// quality checks. They build their forms only; the main window wires the entries from entries().
// Their entries carry icons and no text, so a language change leaves them as they are.

#include <memory>
#include <span>

#include "core/menus/MenuEntry.h"
#include "kit/PopupMenu.h"

namespace FieldCore {

// The button members follow the row order of kCreateEntries, from which they are assigned by
// index.
struct CreatePopupMenuForm {
    // Set by buildIconGrid through its reference parameter, not by the constructor itself.
    QGridLayout* gridLayout = nullptr;
    QPushButton* lineDiagButton = nullptr;
    QPushButton* lineVerButton = nullptr;
    QPushButton* lineHorButton = nullptr;
    QPushButton* linePerpButton = nullptr;
    QPushButton* arcButton = nullptr;
    QPushButton* circleButton = nullptr;
    QPushButton* lineGravHorButton = nullptr;
    QPushButton* lineAngleButton = nullptr;
    QPushButton* backSplashButton = nullptr;
    QPushButton* bumpOutButton = nullptr;
    QPushButton* minRectButton = nullptr;
    QPushButton* rectButton = nullptr;
};

class CreatePopupMenu : public Kit::PopupMenu {
    Q_OBJECT
public:
    explicit CreatePopupMenu(QWidget* parent = nullptr);
    ~CreatePopupMenu() override;
    // The form exists from construction on, so the reference is valid for the menu's lifetime. It
    // is mutable: a caller can overwrite the pointers as well as use the buttons.
    CreatePopupMenuForm& form() { return *m_form; }
    static std::span<const MenuEntry> entries();

protected:
    // Passes the event to the kit unchanged.
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<CreatePopupMenuForm> m_form;
};

struct EditPopupMenuForm {
    QGridLayout* gridLayout = nullptr;
    QPushButton* trimButton = nullptr;
    QPushButton* filletButton = nullptr;
    QPushButton* tangentButton = nullptr;
    QPushButton* imperfectTrimButton = nullptr;
    QPushButton* splitButton = nullptr;
    QPushButton* splitPosButton = nullptr;
    QPushButton* breakButton = nullptr;
    QPushButton* offsetButton = nullptr;
    QPushButton* extendButton = nullptr;
    QPushButton* adjRadiusButton = nullptr;
    QPushButton* colorButton = nullptr;
    QPushButton* layerButton = nullptr;
    // This and seamButton also get a grey image for the disabled and checked state.
    QPushButton* ctProfileButton = nullptr;
    QPushButton* seamButton = nullptr;
};

class EditPopupMenu : public Kit::PopupMenu {
    Q_OBJECT
public:
    explicit EditPopupMenu(QWidget* parent = nullptr);
    ~EditPopupMenu() override;
    EditPopupMenuForm& form() { return *m_form; }
    // Static, so the table can be compared with a form or wired without an instance at hand.
    static std::span<const MenuEntry> entries();

protected:
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<EditPopupMenuForm> m_form;
};

struct MsrPopupMenuForm {
    QGridLayout* gridLayout = nullptr;
    QPushButton* horButton = nullptr;
    QPushButton* verButton = nullptr;
    QPushButton* alignedButton = nullptr;
    QPushButton* radiusButton = nullptr;
    // A different widget from the create menu's lineAngleButton, though both carry the same object
    // name.
    QPushButton* lineAngleButton = nullptr;
    QPushButton* planeAngleButton = nullptr;
    QPushButton* lengthButton = nullptr;
    QPushButton* areaButton = nullptr;
    QPushButton* zLineButton = nullptr;
};

class MsrPopupMenu : public Kit::PopupMenu {
    Q_OBJECT
public:
    explicit MsrPopupMenu(QWidget* parent = nullptr);
    ~MsrPopupMenu() override;
    MsrPopupMenuForm& form() { return *m_form; }
    static std::span<const MenuEntry> entries();

protected:
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<MsrPopupMenuForm> m_form;
};

// Unlike in the other forms, the constructor turns auto-default off for these buttons.
struct InsertPopupMenuForm {
    QGridLayout* gridLayout = nullptr;
    QPushButton* insertCutoutFromBaselineButton = nullptr;
    QPushButton* insertCutoutFromCenterlineButton = nullptr;
    QPushButton* insertFileButton = nullptr;
};

// Keeps the kit's meta-object and language handling: it adds no slots and no texts.
class InsertPopupMenu : public Kit::PopupMenu {
public:
    // Without Q_OBJECT the class reports the kit's class name at run time, and qobject_cast cannot
    // target it; adding signals or slots here would need the macro first.
    explicit InsertPopupMenu(QWidget* parent = nullptr);
    ~InsertPopupMenu() override;
    InsertPopupMenuForm& form() { return *m_form; }
    static std::span<const MenuEntry> entries();

private:
    std::unique_ptr<InsertPopupMenuForm> m_form;
};

// Both buttons sit in the first grid row, in columns 0 and 1.
struct QcPopupMenuForm {
    QGridLayout* gridLayout = nullptr;
    QPushButton* flatnessButton = nullptr;
    QPushButton* relativePositionButton = nullptr;
};

class QcPopupMenu : public Kit::PopupMenu {
    Q_OBJECT
public:
    explicit QcPopupMenu(QWidget* parent = nullptr);
    ~QcPopupMenu() override;
    QcPopupMenuForm& form() { return *m_form; }
    static std::span<const MenuEntry> entries();

protected:
    void changeEvent(QEvent* event) override;

private:
    // Owns the struct of pointers only, not the widgets they point to.
    std::unique_ptr<QcPopupMenuForm> m_form;
};

} // namespace FieldCore
