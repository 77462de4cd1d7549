#pragma once
// The dialogs that ask for the dimensions of a standard shape: a picture of the shape with an
// edit over each dimension, dependent dimensions kept up to date while the user types, a check
// of every shown value at OK, and the accepted values remembered in the Draw module's
// settings (sub-group: the class name). Derived values are never stored.

#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtWidgets/QDialog>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "sketch/CompositeCurve2D.h"
#include "workshop/draw/tools/DraggingState.h"
#include "workshop/draw/tools/ShapeInsertion.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace DrawingModule {

class ShapeDialog : public QDialog {
    Q_OBJECT
public:
    ~ShapeDialog() override;

    // The settings sub-group, also the context of the dialog's texts.
    const char* settingsGroup() const { return m_group; }
    // Shows every remembered value in its edit, then the values derived from them.
    void showValues();
    // The closed chain of the current values; none when they give no finite shape.
    virtual std::optional<Tqn::CompositeCurve2D> shape() const = 0;

    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    // The checked edits in the order OK checks them.
    const std::vector<DimensionEdit*>& checkedEdits() const { return m_checked; }

public slots:
    // Checks the edits in order and stops at the first refused one (its message shown, the
    // dialog left open, nothing stored); otherwise stores the remembered values and accepts.
    void on_okButton_clicked();

protected:
    ShapeDialog(QWidget* parent, const char* group, QSize size);

    void addPicture(const char* resource, QRect at);
    DimensionEdit* addEdit(const char* objectName, double* value, QRect at);
    // An angle edit with the degree sign right of it.
    DimensionEdit* addAngleEdit(
        const char* objectName, double* value, QRect at, double maximumAngle, const char* signName, QRect signRect);
    // A value read at construction (a stored text that does not parse or is not finite gives
    // the fallback) and written by a successful OK.
    void remember(const char* key, double* value, double fallback, DimensionEdit* edit);
    void loadRemembered();
    void setCheckedEdits(std::vector<DimensionEdit*> edits) { m_checked = std::move(edits); }
    void setTabOrderOf(const std::vector<QWidget*>& widgets);
    virtual void updateDerived() { }
    QVBoxLayout* outerLayout() const { return m_layout; }

private:
    struct Remembered {
        const char* key;
        double* value;
        double fallback;
        DimensionEdit* edit;
    };

    const char* m_group;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_form = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    std::vector<Remembered> m_remembered;
    std::vector<DimensionEdit*> m_checked;
};

class InsertRectangleDialog : public ShapeDialog {
    Q_OBJECT
public:
    explicit InsertRectangleDialog(QWidget* parent = nullptr);
    std::optional<Tqn::CompositeCurve2D> shape() const override { return rectangleChain(values); }

    RectangleValues values;
    DimensionEdit* widthEdit = nullptr;
    DimensionEdit* heightEdit = nullptr;
};

class InsertLShapeDialog : public ShapeDialog {
    Q_OBJECT
public:
    explicit InsertLShapeDialog(QWidget* parent = nullptr);
    std::optional<Tqn::CompositeCurve2D> shape() const override { return lShapeChain(values); }
    // The inner lengths of the two legs from the angle, the outer lengths and the widths.
    void updateDerivedLengths();

    LShapeValues values;
    DimensionEdit* angleEdit = nullptr;
    DimensionEdit* length0Edit = nullptr;
    DimensionEdit* length1Edit = nullptr;
    DimensionEdit* length2Edit = nullptr;
    DimensionEdit* length3Edit = nullptr;
    DimensionEdit* length4Edit = nullptr;
    DimensionEdit* length5Edit = nullptr;

protected:
    void updateDerived() override { updateDerivedLengths(); }
};

class InsertUShapeDialog : public ShapeDialog {
    Q_OBJECT
public:
    explicit InsertUShapeDialog(QWidget* parent = nullptr);
    std::optional<Tqn::CompositeCurve2D> shape() const override { return uShapeChain(values); }
    // The inner lengths of the arms and the band's inner edge.
    void updateDerivedLengths();

    UShapeValues values;
    DimensionEdit* angle0Edit = nullptr;
    DimensionEdit* angle1Edit = nullptr;
    DimensionEdit* length0Edit = nullptr;
    DimensionEdit* length1Edit = nullptr;
    DimensionEdit* length2Edit = nullptr;
    DimensionEdit* length3Edit = nullptr;
    DimensionEdit* length4Edit = nullptr;
    DimensionEdit* length5Edit = nullptr;
    DimensionEdit* length6Edit = nullptr;
    DimensionEdit* length7Edit = nullptr;
    DimensionEdit* length8Edit = nullptr;

protected:
    void updateDerived() override { updateDerivedLengths(); }
};

class InsertDoubleArcDialog : public ShapeDialog {
    Q_OBJECT
public:
    explicit InsertDoubleArcDialog(QWidget* parent = nullptr);
    std::optional<Tqn::CompositeCurve2D> shape() const override { return doubleArcChain(values); }
    // The inner and outer arc lengths from the sweep and the radii.
    void updateArcLengths();

    DoubleArcValues values;
    DimensionEdit* angleEdit = nullptr;
    DimensionEdit* length0Edit = nullptr;
    DimensionEdit* length1Edit = nullptr;
    DimensionEdit* length2Edit = nullptr;
    DimensionEdit* length3Edit = nullptr;

protected:
    void updateDerived() override { updateArcLengths(); }

private:
    void onInnerArcLength();
    void onOuterArcLength();
};

class InsertTriangleDialog : public ShapeDialog {
    Q_OBJECT
public:
    explicit InsertTriangleDialog(QWidget* parent = nullptr);
    std::optional<Tqn::CompositeCurve2D> shape() const override { return triangleChain(values); }
    // After angle i changed: the next angle closes the sum, the two other sides follow.
    void updateFromAngle(int32_t i);
    // After side i changed: the other two angles and the next side follow.
    void updateFromLength(int32_t i);

    TriangleValues values;
    DimensionEdit* angle0Edit = nullptr;
    DimensionEdit* angle1Edit = nullptr;
    DimensionEdit* angle2Edit = nullptr;
    DimensionEdit* length0Edit = nullptr;
    DimensionEdit* length1Edit = nullptr;
    DimensionEdit* length2Edit = nullptr;

private:
    double* angle(int32_t i);
    double* length(int32_t i);
    DimensionEdit* angleEditOf(int32_t i) const;
    DimensionEdit* lengthEditOf(int32_t i) const;
};

} // namespace DrawingModule
