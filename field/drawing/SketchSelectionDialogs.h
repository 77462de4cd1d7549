#pragma once
// Two small touch dialogs of the sketch screen: the three per-sketch flags of all sketches set
// at once, and the question which of two library items a tap meant when it hit both a
// profile and a cutout.

#include <array>

#include "kit/Dialog.h"

class QRadioButton;
class QPushButton;
class QToolButton;

namespace FieldDrawing {

class SketchOverviewSelectionDlg : public Kit::Dialog {
    Q_OBJECT
public:
    enum class Choice { NoChange, SelectAll, SelectNone };
    // The sketch flag each row stands for: DXF export, own PDF page, exploded view.
    static constexpr std::array<unsigned, 3> kRowFlags { 0x01u, 0x02u, 0x04u };

    explicit SketchOverviewSelectionDlg(QWidget* parent = nullptr);
    ~SketchOverviewSelectionDlg() override;

    // Every row back to "Don't change", then modal over the main window.
    int exec() override;
    void resetChoices();
    // Row 0 DXF, 1 PDF page, 2 exploded view.
    Choice choice(int row) const;
    // The flags with every row's choice applied.
    unsigned applyTo(unsigned flags) const;

    // Per row: "Select all", "Select none", "Don't change".
    std::array<std::array<QRadioButton*, 3>, 3> m_radios {};
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;

public slots:
    // The rows share one parent, so the dialog keeps one radio per row checked itself.
    void onRadioClicked();
};

class SketchSelectionDialog : public Kit::Dialog {
    Q_OBJECT
public:
    enum class Answer { None = 1, Profile = 2, Cutout = 3 };

    SketchSelectionDialog(const QString& profileText, const QString& cutoutText, QWidget* parent = nullptr);
    ~SketchSelectionDialog() override;

    // Modal over the main window: the profile, the cutout, or none ("None" or Escape).
    [[nodiscard]] Answer ask();
    // The answer as its number (2 profile, 3 cutout, 1 none), for callers of a plain dialog.
    int exec() override;
    // The answer of a dialog that has finished with result.
    [[nodiscard]] Answer answer(int result) const;

    QToolButton* m_profileButton = nullptr;
    QToolButton* m_cutoutButton = nullptr;
    QToolButton* m_noneButton = nullptr;
};

} // namespace FieldDrawing
