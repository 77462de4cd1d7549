#pragma once
// The dialog that turns the selected part of a measurement into a named sketch: two ways of
// building it (only profiles, or contours and profiles), a preview of each, a warning for open
// shapes and a name that the caller's check must accept. It builds no sketch itself: the caller
// hands it a maker and a name check, and after OK takes the name and the chosen sketch.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/Dialog.h"
#include "sketch/Point.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace Kit {
class LineEdit;
}
namespace Tqn {
class Sketch;
class SketchPreviewWidget;
} // namespace Tqn

namespace Field {

class NewSketchDlg : public Kit::Dialog {
    Q_OBJECT
public:
    // True when the name (UTF-8) may be used.
    using NameCheck = std::function<bool(const std::string& name)>;
    // A new sketch of the selection: with contours and profiles, or only its profiles.
    using SketchMaker = std::function<std::unique_ptr<Tqn::Sketch>(bool withContours)>;

    NewSketchDlg(const std::string& proposedName, NameCheck nameCheck, SketchMaker maker, QWidget* parent = nullptr);
    ~NewSketchDlg() override;

    // The typed name without surrounding blanks, in UTF-8.
    std::string sketchName() const;
    // The checked option's sketch, moved out: taken once, after the dialog was accepted.
    std::unique_ptr<Tqn::Sketch> sketch();
    // 0 only profiles, 1 contours and profiles.
    int checkedOption() const;
    Tqn::SketchPreviewWidget* preview(int option) const;

    // The form ("NewSketchDlgClass").
    QGroupBox* newSketchGroup = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QWidget* errorPage = nullptr;
    QLabel* errorLabel = nullptr;
    QLabel* nameLabel = nullptr;
    Kit::LineEdit* nameEdit = nullptr;
    QRadioButton* profilesRadioButton = nullptr;
    QRadioButton* contoursProfilesRadioButton = nullptr;
    QWidget* openContousWarningWidget = nullptr;
    QLabel* openContoursWarningIconLabel = nullptr;
    QLabel* openContoursWarningTextLabel = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

public slots:
    void onRadioButtonClicked(int option);
    void on_okButton_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Option {
        Tqn::SketchPreviewWidget* preview = nullptr;
        std::unique_ptr<Tqn::Sketch> sketch;
        std::vector<Tqn::Point2D> openEnds;
    };

    void setupUi();
    void retranslateUi();
    bool isEmpty(int option) const;

    std::array<Option, 2> m_options;
    QButtonGroup* m_group = nullptr;
    NameCheck m_nameCheck;
    SketchMaker m_maker;
};

} // namespace Field
