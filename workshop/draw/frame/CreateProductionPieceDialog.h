#pragma once
// The dialog that turns the selection of a drawing into a production piece: its name, which
// of the selected elements form it (only the profiled ones, or the contours and cutouts as a
// whole), a preview of each choice with warnings about open shapes and misplaced cutouts,
// and the bounding box (axis-parallel or turned to the smallest area, grown by an offset).
// The dialog never changes the document; the caller reads the results after acceptance.

#include <QtWidgets/QDialog>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sketch/BoundingBox2D.h"
#include "sketch/Point.h"
#include "sketch/Sketch.h"
#include "workshop/draw/frame/PieceGeometry.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace Tqn {
class SketchPreviewWidget;
}

namespace DrawingModule {

class CreateProductionPieceDialog : public QDialog {
    Q_OBJECT
public:
    enum Status { NotComputed = 0, Ready = 1, NoContours = 2, CutoutOutside = 3 };

    struct OptionPage {
        OptionPage();
        ~OptionPage();
        Status status = NotComputed;
        std::unique_ptr<Tqn::SketchPreviewWidget> preview;
        Tqn::Sketch sketch;
        std::vector<Tqn::Point2D> openEnds;
        // The stone's area by the closed outline (as View pieces, the Material tab and the
        // quote take it); nothing when the piece has none.
        std::optional<double> shapeArea;
        // The cutouts whose openings lie across the piece's edge, cut into its outline, and
        // what the drawing holds on the piece that the selection leaves out.
        std::vector<std::string> cutAtTheEdge;
        LeftOut leftOut;
        Tqn::BoundingBox2D box;
        double boxAngle = 0.0;
        Tqn::BoundingBox2D turnedBox;
        double minimumAreaAngle = 0.0;
    };

    using NameCheck = std::function<bool(const QString& name)>;
    // false: only the profiled elements; true: the contours and cutouts as a whole.
    using SketchSource = std::function<Tqn::Sketch(bool contours)>;
    // The drawing the selection is taken from, for what it holds on the piece that is not
    // selected; none: nothing is said of it.
    using DrawingSource = std::function<Tqn::Sketch()>;

    CreateProductionPieceDialog(const QString& name, NameCheck isNameFree, SketchSource sketchOf, QWidget* parent,
        DrawingSource drawingOf = {});
    ~CreateProductionPieceDialog() override;

    QString pieceName() const;
    Tqn::Sketch pieceSketch() const;
    double boundingBoxAngle() const;
    double boundingBoxOffset() const { return m_offset; }

    // For the tests.
    const OptionPage& page(int option) const { return *m_pages[static_cast<size_t>(option)]; }
    int checkedOption() const;
    QLineEdit* nameEdit() const { return m_nameEdit; }
    QLineEdit* boxOffsetEdit() const { return m_boxOffsetEdit; }
    QLabel* boxOffsetLabel() const { return m_boxOffsetLabel; }
    QLabel* boundingBoxAreaLabel() const { return m_boundingBoxAreaLabel; }
    QCheckBox* reorientBoxCheckBox() const { return m_reorientBoxCheckBox; }
    QRadioButton* optionButton(int option) const;
    QStackedWidget* stackedWidget() const { return m_stackedWidget; }
    QWidget* warningWidget() const { return m_warningWidget; }
    QLabel* warningTextLabel() const { return m_warningTextLabel; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }

public slots:
    void onRadioButtonClicked(int option);
    void updateBoundingBoxDisplay();
    void on_boxOffsetEdit_textEdited(const QString& text);
    void on_okButton_clicked();

private:
    void buildForm();
    void computeOption(int option);
    // The offset in millimetres, or nothing for a text that is no length of at least 0.
    std::optional<double> parseOffset(const QString& text) const;
    void refuse(QLineEdit* edit, const QString& message);

    NameCheck m_isNameFree;
    SketchSource m_sketchOf;
    DrawingSource m_drawingOf;
    double m_offset = 0.0;
    std::array<std::unique_ptr<OptionPage>, 2> m_pages;
    QButtonGroup* m_buttons = nullptr;
    QStackedWidget* m_stackedWidget = nullptr;
    QWidget* m_errorPage = nullptr;
    QLabel* m_errorLabel = nullptr;
    QLineEdit* m_nameEdit = nullptr;
    QRadioButton* m_profilesRadioButton = nullptr;
    QRadioButton* m_contoursProfilesRadioButton = nullptr;
    QCheckBox* m_reorientBoxCheckBox = nullptr;
    QLabel* m_boxOffsetLabel = nullptr;
    QLineEdit* m_boxOffsetEdit = nullptr;
    QLabel* m_boxOffsetUnitLabel = nullptr;
    QLabel* m_boundingBoxAreaLabel = nullptr;
    QWidget* m_warningWidget = nullptr;
    QLabel* m_warningTextLabel = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

} // namespace DrawingModule
