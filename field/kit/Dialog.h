#pragma once
// The base of every modal touch dialog, and the placement helpers of the touch kit. The
// device programs run full-screen at 800 x 600 without window decorations.

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

class QComboBox;
class QListWidget;
class QMainWindow;

namespace Kit {

// The first top-level QMainWindow, remembered once found; searched again once it is gone.
QMainWindow* findMainWindow();
// Moves widget so that it is centred over reference, then raise pixels higher. Does nothing
// when either is null.
void centerOverWidget(QWidget* reference, QWidget* widget, int raise);
// (10, 10) further and the main window's size less 20 in each direction; nothing without one.
void fitToMainWindow(QWidget* widget);
bool setFullScreenGeometry(QWidget* widget);
// Touch-sized items: 36 pixels for a combo box, the given height for a list widget.
void setComboItemHeight(QComboBox* combo);
void setListItemHeight(QListWidget* list, int height);

inline constexpr int kTouchItemHeight = 36;
inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;

class Dialog : public QDialog {
    Q_OBJECT
public:
    explicit Dialog(QWidget* parent = nullptr);
    ~Dialog() override;

    // Centred over the main window, raiseOffset higher, then modal.
    int exec() override;

    bool m_keysEnabled = false;
    int m_raiseOffset = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Re-parented into the main window while the dialog shows; the main window may be
    // destroyed first and take the dimmer with it, hence the guarded pointer.
    QPointer<QWidget> m_dimmer;
};

} // namespace Kit
