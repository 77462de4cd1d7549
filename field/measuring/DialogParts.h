#pragma once
// The parts the measuring run's touch dialogs and strips share: a frameless dialog framed by one
// titled group box, the warning sign, and text colours that stay readable when disabled.

#include <QtGui/QColor>

class QBoxLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QSize;
class QString;
class QWidget;

namespace Kit {
class Dialog;
}

namespace FieldMeasuring {

// The dialog frameless at that size, holding one group box (margins 2) whose column (spacing
// 12) is handed back.
QBoxLayout* framedDialog(Kit::Dialog& dialog, const char* name, int width, int height, QGroupBox*& groupBox);
QLabel* warningSign(QWidget* parent);
void setTextColours(QWidget* widget, const QColor& text, const QColor& disabled);
// The grey italic note under a dialog's buttons.
QLabel* noteLabel(QWidget* parent, const char* name);
// A button of a dialog's button row: at least that size, never the default on Enter.
QPushButton* rowButton(const QString& name, const QString& text, QWidget* parent, const QSize& minimum);

} // namespace FieldMeasuring
