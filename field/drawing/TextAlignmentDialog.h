#pragma once
// Where a sketch text sits in its rectangle: a 3 x 3 grid of buttons, one per vertical and
// horizontal position, that closes as soon as one is pressed. Alignments are Qt::Alignment
// values, as the text feature stores them.

#include <array>

#include <QtGui/QColor>

#include "kit/Dialog.h"

class QGridLayout;
class QGroupBox;
class QPushButton;
class QSignalMapper;
class QVBoxLayout;

namespace FieldDrawing {

struct TextAlignmentDialogForm {
    QVBoxLayout* verticalLayout = nullptr;
    QGroupBox* groupBox = nullptr;
    QGridLayout* gridLayout = nullptr;
    // Row by row from the top left.
    std::array<QPushButton*, 9> buttons {};
};

class TextAlignmentDialog : public Kit::Dialog {
    Q_OBJECT
public:
    struct Cell {
        const char* name;
        const char* icon;
        int alignment;
    };
    static const std::array<Cell, 9> kCells;
    static inline const QColor kMarkColour { 246, 138, 57 };

    TextAlignmentDialog(QWidget* parent, int initialAlignment);
    ~TextAlignmentDialog() override;

    // Marks the button of the current alignment, then runs the dialog over the main window.
    int exec() override;
    // The button of the current alignment checked and coloured; none when the alignment has
    // no vertical or no horizontal position. Answers the marked button.
    QPushButton* markCurrentAlignment();

    const TextAlignmentDialogForm& form() const { return m_form; }

    // The alignment given at construction, replaced by the one chosen.
    int m_alignment;

public slots:
    void buttonClicked(int value);

private:
    TextAlignmentDialogForm m_form;
    QSignalMapper* m_mapper = nullptr;
};

} // namespace FieldDrawing
