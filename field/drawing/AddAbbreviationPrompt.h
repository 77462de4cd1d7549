#pragma once
// The prompt strip shown while an abbreviation text is added to a sketch: pick a profile or a
// cutout in the sketch or choose a miscellaneous text, then tap where it goes. It keeps no
// state beyond its widgets; the sketch frame drives it from the sketch widget's signals.

#include <memory>
#include <vector>

#include <QtWidgets/QWidget>

#include "library/Library.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace FieldDrawing {

struct AddAbbreviationPromptForm {
    QVBoxLayout* verticalLayout = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QWidget* pickOrSelectPage = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QLabel* pickOrSelectLabel = nullptr;
    QComboBox* abbreviationsComboBox = nullptr;
    QWidget* pickPage = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* pickLabel = nullptr;
    QWidget* insertPage = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QLabel* insertLabel = nullptr;
    QPushButton* changeAbbreviationButton = nullptr;
};

class AddAbbreviationPrompt : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPickOrSelectPage = 0;
    static constexpr int kPickPage = 1;
    static constexpr int kInsertPage = 2;

    explicit AddAbbreviationPrompt(QWidget* parent = nullptr);
    ~AddAbbreviationPrompt() override;

    // The item text of a combo entry: "first (second)".
    static QString abbreviationText(const Tqn::SketchAbbreviation& abbreviation);

    // The miscellaneous texts to choose from; with none only picking is offered (the old
    // entries stay in the hidden combo box).
    void showSelectControls(const std::vector<Tqn::SketchAbbreviation>& abbreviations);
    void showInsertControls(const Tqn::SketchAbbreviation& abbreviation);

    AddAbbreviationPromptForm& form() { return *m_form; }

signals:
    void abbreviationSelected(const Tqn::SketchAbbreviation& abbreviation);
    void changeAbbreviation();

public slots:
    void on_abbreviationsComboBox_currentIndexChanged(int index);

private:
    std::unique_ptr<AddAbbreviationPromptForm> m_form;
};

} // namespace FieldDrawing
