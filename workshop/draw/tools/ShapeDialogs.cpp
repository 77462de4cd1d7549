/*
 * Lets the user type the dimensions of a shape and keeps the dependent ones in step. Each edit
 * points into its dialog's values struct, so edits, derivation formulas and shape() all work on
 * the same numbers. A concrete constructor adds picture and edits, wires the change handlers,
 * registers what to remember and loads it last. It fills no edit, so showValues() must run before
 * the dialog is shown. OK checks the edits, then tries the shape, and only then stores. Angles are
 * held in radians, while their limits are passed in degrees.
 */
#include "workshop/draw/tools/ShapeDialogs.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLatin1String>
#include <QtGui/QPixmap>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>

#include <cmath>
#include <numbers>
#include <utility>

#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/tools/DrawToolKeys.h"

namespace DrawingModule {

namespace Keys = Workshop::Keys;

namespace {

// Edits lie at fixed pixel positions over the picture, so these sizes and the coordinates in the
// constructors must change together with the pictures.
constexpr int kEditWidth = 100;
constexpr int kEditHeight = 20;
constexpr int kAngleEditWidth = 60;
constexpr int kSignSize = 20;

QRect editAt(int x, int y)
{
    return { x, y, kEditWidth, kEditHeight };
}
QRect angleEditAt(int x, int y)
{
    return { x, y, kAngleEditWidth, kEditHeight };
}
QRect signAt(int x, int y)
{
    return { x, y, kSignSize, kSignSize };
}

} // namespace

// Only the pointer to group is kept, and it is read again at loading and at OK, so the string must
// outlive the dialog.
ShapeDialog::ShapeDialog(QWidget* parent, const char* group, QSize size)
    : QDialog(parent)
    , m_group(group)
{
    setObjectName(QLatin1String(group));
    resize(size);
    setWindowTitle(QCoreApplication::translate("DrawingModule::ShapeDialog", "Enter dimensions"));
    m_layout = new QVBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("verticalLayout"));
    // The form gets no layout of its own: its children stay where setGeometry puts them, while the
    // outer layout moves and stretches the form as a whole.
    m_form = new QWidget(this);
    m_form->setObjectName(QStringLiteral("widget"));
    m_form->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_layout->addWidget(m_form);
    auto* buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_okButton = new QPushButton(QCoreApplication::translate("DrawingModule::ShapeDialog", "OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    // Buttons in a dialog are auto-default unless told otherwise, and a focused one would then
    // take over the Enter key. With it off on both buttons, OK stays the default even while Cancel
    // has the focus.
    m_okButton->setAutoDefault(false);
    m_okButton->setDefault(true);
    buttons->addWidget(m_okButton);
    m_cancelButton = new QPushButton(QCoreApplication::translate("DrawingModule::ShapeDialog", "Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setAutoDefault(false);
    buttons->addWidget(m_cancelButton);
    // The button row was created without a parent; adding it here hands its ownership to the outer
    // layout.
    m_layout->addLayout(buttons);
    connect(m_okButton, &QPushButton::clicked, this, &ShapeDialog::on_okButton_clicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

ShapeDialog::~ShapeDialog() = default;

// Call this before adding edits: sibling widgets stack in creation order, so a picture added later
// would cover them.
void ShapeDialog::addPicture(const char* resource, QRect at)
{
    auto* label = new QLabel(m_form);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(at);
    label->setPixmap(QPixmap(QLatin1String(resource)));
}

// The edit keeps the raw pointer, so value must live as long as the form. The callers pass members
// of the dialog's own values struct.
DimensionEdit* ShapeDialog::addEdit(const char* objectName, double* value, QRect at)
{
    auto* edit = new DimensionEdit(m_form);
    edit->setObjectName(QLatin1String(objectName));
    edit->setGeometry(at);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->kind = DimensionEdit::Length;
    edit->value = value;
    return edit;
}

// Starts as a length edit and is then switched to an angle, so both kinds share geometry and
// alignment. maximumAngle is in degrees, although *value is in radians.
DimensionEdit* ShapeDialog::addAngleEdit(
    const char* objectName, double* value, QRect at, double maximumAngle, const char* signName, QRect signRect)
{
    DimensionEdit* edit = addEdit(objectName, value, at);
    edit->kind = DimensionEdit::Angle;
    edit->maximumAngle = maximumAngle;
    auto* sign = new QLabel(QString(QChar(0x00B0)), m_form);
    sign->setObjectName(QLatin1String(signName));
    sign->setGeometry(signRect);
    return edit;
}

// Only registers the entry; nothing is read until loadRemembered(). Both key and value are kept as
// pointers. Derived dimensions are left out, since storing them could contradict the values they
// follow from.
void ShapeDialog::remember(const char* key, double* value, double fallback, DimensionEdit* edit)
{
    m_remembered.push_back({ key, value, fallback, edit });
}

// Must follow every remember() call, because it walks the finished list. It writes straight to the
// values and touches no edit, so no change handler is involved. A missing key converts with ok
// false and gives the fallback. Zero or a negative number passes this test and is left to the
// checks at OK.
void ShapeDialog::loadRemembered()
{
    DrawingModuleSettings settings { QLatin1String(m_group) };
    for (const Remembered& r : m_remembered) {
        // A stored value is outside input: what is not a finite number is not used.
        bool ok = false;
        const double v = settings.value(QLatin1String(r.key)).toDouble(&ok);
        *r.value = ok && std::isfinite(v) ? v : r.fallback;
    }
}

void ShapeDialog::setTabOrderOf(const std::vector<QWidget*>& widgets)
{
    // Written as i + 1 < size() because size() - 1 would wrap around on an empty list. Three
    // widgets a, b, c give the links a to b and b to c.
    for (size_t i = 0; i + 1 < widgets.size(); ++i)
        setTabOrder(widgets[i], widgets[i + 1]);
}

void ShapeDialog::showValues()
{
    for (const Remembered& r : m_remembered)
        r.edit->setValue(*r.value);
    // Comes after the loop because the derivation reads the remembered values, and the derived
    // edits have no other source for their first content.
    updateDerived();
}

void ShapeDialog::on_okButton_clicked()
{
    // The list also holds derived edits, so a combination of acceptable inputs that leaves, say, a
    // negative inner length is stopped here.
    for (DimensionEdit* edit : m_checked) {
        if (!edit->isValid())
            return;
    }
    // Checked values are finite and positive, yet sums of huge ones can still overflow.
    if (!shape()) {
        QMessageBox::critical(this, QCoreApplication::translate("DrawingModule::ShapeDialog", "Invalid input"),
            QCoreApplication::translate("DrawingModule::ShapeDialog", "These dimensions give no shape."),
            QMessageBox::Ok);
        return;
    }
    // Reached only after both checks, so a refused input never replaces the dimensions remembered
    // from an earlier OK.
    DrawingModuleSettings settings { QLatin1String(m_group) };
    for (const Remembered& r : m_remembered)
        settings.setValue(QLatin1String(r.key), *r.value);
    accept();
}

// ---- Rectangle ----

InsertRectangleDialog::InsertRectangleDialog(QWidget* parent)
    : ShapeDialog(parent, Keys::Draw::kInsertRectangleDialog, { 374, 209 })
{
    addPicture(":/images/rectangle_big.png", { 49, 29, 302, 123 });
    widthEdit = addEdit("widthEdit", &values.width, editAt(150, 0));
    heightEdit = addEdit("heightEdit", &values.height, editAt(0, 80));
    const RectangleValues d;
    remember(Keys::Draw::kLastHeight, &values.height, d.height, heightEdit);
    remember(Keys::Draw::kLastWidth, &values.width, d.width, widthEdit);
    // Both dimensions are free inputs, so this dialog needs no change handlers and keeps the empty
    // updateDerived().
    setCheckedEdits({ heightEdit, widthEdit });
    setTabOrderOf({ widthEdit, heightEdit, okButton(), cancelButton() });
    loadRemembered();
}

// ---- L shape ----

InsertLShapeDialog::InsertLShapeDialog(QWidget* parent)
    : ShapeDialog(parent, Keys::Draw::kInsertLShapeDialog, { 422, 409 })
{
    addPicture(":/images/L-shape_big.png", { 49, 29, 302, 302 });
    length1Edit = addEdit("length1Edit", &values.length1, editAt(150, 0));
    angleEdit = addAngleEdit("angleEdit", &values.angle, angleEditAt(90, 70), 180.0, "label_2", signAt(150, 70));
    length2Edit = addEdit("length2Edit", &values.length2, editAt(300, 80));
    length0Edit = addEdit("length0Edit", &values.length0, editAt(0, 160));
    length3Edit = addEdit("length3Edit", &values.length3, editAt(210, 160));
    length4Edit = addEdit("length4Edit", &values.length4, editAt(120, 230));
    length5Edit = addEdit("length5Edit", &values.length5, editAt(60, 340));
    // The five independent values drive the two inner lengths. length3 and length4 are not in this
    // list because they work the other way round, through the handlers below.
    const auto derive = [this](double) { updateDerivedLengths(); };
    for (DimensionEdit* e : { angleEdit, length0Edit, length1Edit, length2Edit, length5Edit })
        e->changed = derive;
    // An inner length typed moves the outer one by as much; the widths stay.
    length3Edit->changed = [this](double change) { length1Edit->setValue(values.length1 + change); };
    // length0 enters the formula for length4 with factor 1, so adding the same change to both
    // keeps it true. Typing 75 over 70 raises length0 from 100 to 105.
    length4Edit->changed = [this](double change) { length0Edit->setValue(values.length0 + change); };
    const LShapeValues d;
    remember(Keys::Draw::kLastAngle, &values.angle, d.angle, angleEdit);
    remember(Keys::Draw::kLastLength0, &values.length0, d.length0, length0Edit);
    remember(Keys::Draw::kLastLength1, &values.length1, d.length1, length1Edit);
    remember(Keys::Draw::kLastLength2, &values.length2, d.length2, length2Edit);
    remember(Keys::Draw::kLastLength5, &values.length5, d.length5, length5Edit);
    // length3 and length4 are checked though they are not remembered, since they show whether the
    // legs leave room for the inner corner.
    setCheckedEdits({ angleEdit, length0Edit, length1Edit, length2Edit, length3Edit, length4Edit, length5Edit });
    setTabOrderOf({ length1Edit, angleEdit, length2Edit, length0Edit, length3Edit, length4Edit, length5Edit, okButton(),
        cancelButton() });
    loadRemembered();
}

// Each inner length is the outer one minus what the other leg's slanted width takes up. At 90
// degrees the cotangent is 0 and the sine 1, so length1 80 and length5 20 give length3 60, and
// length0 100 with length2 30 gives length4 70.
void InsertLShapeDialog::updateDerivedLengths()
{
    // Angles at 0 or 180 degrees give infinite or undefined lengths here: the edits mark
    // them and OK refuses them.
    const double s = std::sin(values.angle);
    const double cot = std::cos(values.angle) / s;
    length3Edit->setValue(values.length1 - cot * values.length2 - values.length5 / s);
    length4Edit->setValue(values.length0 - cot * values.length5 - values.length2 / s);
}

// ---- U shape ----

InsertUShapeDialog::InsertUShapeDialog(QWidget* parent)
    : ShapeDialog(parent, Keys::Draw::kInsertUShapeDialog, { 482, 415 })
{
    addPicture(":/images/U-shape_big.png", { 49, 29, 362, 302 });
    length1Edit = addEdit("length1Edit", &values.length1, editAt(180, 0));
    angle0Edit = addAngleEdit("angle0Edit", &values.angle0, angleEditAt(90, 70), 180.0, "label_2", signAt(150, 70));
    angle1Edit = addAngleEdit("angle1Edit", &values.angle1, angleEditAt(310, 70), 180.0, "label_3", signAt(370, 70));
    length8Edit = addEdit("length8Edit", &values.length8, editAt(180, 80));
    length0Edit = addEdit("length0Edit", &values.length0, editAt(0, 160));
    length5Edit = addEdit("length5Edit", &values.length5, editAt(180, 160));
    length2Edit = addEdit("length2Edit", &values.length2, editAt(360, 160));
    length6Edit = addEdit("length6Edit", &values.length6, editAt(120, 230));
    length4Edit = addEdit("length4Edit", &values.length4, editAt(240, 230));
    length7Edit = addEdit("length7Edit", &values.length7, editAt(60, 340));
    length3Edit = addEdit("length3Edit", &values.length3, editAt(300, 340));
    const auto derive = [this](double) { updateDerivedLengths(); };
    // length4, length5 and length6 are derived and therefore missing here; each has its own
    // handler that shifts the matching outer length.
    for (DimensionEdit* e :
        { angle0Edit, angle1Edit, length0Edit, length1Edit, length2Edit, length3Edit, length7Edit, length8Edit })
        e->changed = derive;
    // As in the L shape, the outer length has factor 1 in the formula of its inner one, so an
    // equal shift leaves the angles and the three widths as they are.
    length4Edit->changed = [this](double change) { length2Edit->setValue(values.length2 + change); };
    length5Edit->changed = [this](double change) { length1Edit->setValue(values.length1 + change); };
    length6Edit->changed = [this](double change) { length0Edit->setValue(values.length0 + change); };
    const UShapeValues d;
    remember(Keys::Draw::kLastAngle0, &values.angle0, d.angle0, angle0Edit);
    remember(Keys::Draw::kLastAngle1, &values.angle1, d.angle1, angle1Edit);
    remember(Keys::Draw::kLastLength0, &values.length0, d.length0, length0Edit);
    remember(Keys::Draw::kLastLength1, &values.length1, d.length1, length1Edit);
    remember(Keys::Draw::kLastLength2, &values.length2, d.length2, length2Edit);
    remember(Keys::Draw::kLastLength3, &values.length3, d.length3, length3Edit);
    remember(Keys::Draw::kLastLength7, &values.length7, d.length7, length7Edit);
    remember(Keys::Draw::kLastLength8, &values.length8, d.length8, length8Edit);
    setCheckedEdits({ angle0Edit, angle1Edit, length0Edit, length1Edit, length2Edit, length3Edit, length4Edit,
        length5Edit, length6Edit, length7Edit, length8Edit });
    setTabOrderOf({ length1Edit, angle0Edit, length8Edit, angle1Edit, length0Edit, length5Edit, length2Edit,
        length6Edit, length4Edit, length7Edit, length3Edit, okButton(), cancelButton() });
    loadRemembered();
}

// Each arm is treated like a leg of the L shape, with its own angle: angle1 belongs to length4 and
// angle0 to length6.
void InsertUShapeDialog::updateDerivedLengths()
{
    const double s0 = std::sin(values.angle0);
    const double s1 = std::sin(values.angle1);
    const double cot0 = std::cos(values.angle0) / s0;
    const double cot1 = std::cos(values.angle1) / s1;
    length4Edit->setValue(values.length2 - cot1 * values.length3 - values.length8 / s1);
    // The inner edge loses something at both ends, hence both cotangents and both widths. At two
    // right angles, length1 100, length7 20 and length3 30 leave length5 50, whatever length8 is.
    length5Edit->setValue(values.length1 - (cot1 + cot0) * values.length8 - values.length7 / s0 - values.length3 / s1);
    length6Edit->setValue(values.length0 - cot0 * values.length7 - values.length8 / s0);
}

// ---- Double arc ----

InsertDoubleArcDialog::InsertDoubleArcDialog(QWidget* parent)
    : ShapeDialog(parent, Keys::Draw::kInsertDoubleArcDialog, { 382, 369 })
{
    addPicture(":/images/double_arc_big.png", { 9, 9, 307, 302 });
    length0Edit = addEdit("length0Edit", &values.length0, editAt(260, 60));
    length3Edit = addEdit("length3Edit", &values.length3, editAt(50, 90));
    length2Edit = addEdit("length2Edit", &values.length2, editAt(120, 190));
    length1Edit = addEdit("length1Edit", &values.length1, editAt(260, 190));
    angleEdit = addAngleEdit("angleEdit", &values.angle, angleEditAt(210, 250), 360.0, "label_2", signAt(270, 250));
    // Typing the sweep or a radius value recomputes both arcs. Typing an arc length instead
    // changes the sweep and leaves length0 and length1 alone.
    const auto derive = [this](double) { updateArcLengths(); };
    for (DimensionEdit* e : { angleEdit, length0Edit, length1Edit })
        e->changed = derive;
    length2Edit->changed = [this](double) { onInnerArcLength(); };
    length3Edit->changed = [this](double) { onOuterArcLength(); };
    const DoubleArcValues d;
    remember(Keys::Draw::kLastAngle, &values.angle, d.angle, angleEdit);
    remember(Keys::Draw::kLastLength0, &values.length0, d.length0, length0Edit);
    remember(Keys::Draw::kLastLength1, &values.length1, d.length1, length1Edit);
    // The arc lengths are checked as well: a sweep typed through them may leave the angle's range.
    setCheckedEdits({ angleEdit, length0Edit, length1Edit, length2Edit, length3Edit });
    setTabOrderOf({ length3Edit, length0Edit, length2Edit, length1Edit, angleEdit, okButton(), cancelButton() });
    loadRemembered();
}

// An arc length is radius times sweep in radians. length1 is the inner radius and length0 the
// width of the band, so the outer radius is their sum: with 3 and 2 and a sweep of 2, the arcs are
// 6 and 10.
void InsertDoubleArcDialog::updateArcLengths()
{
    length2Edit->setValue(values.length1 * values.angle);
    length3Edit->setValue((values.length0 + values.length1) * values.angle);
}

void InsertDoubleArcDialog::onInnerArcLength()
{
    // The negated comparison also catches NaN, which a plain test for <= 0 would let through to
    // the division.
    if (!(values.length1 > 0.0))
        return;
    angleEdit->setValue(values.length2 / values.length1);
    // Uses the sweep just set, so it must come after angleEdit->setValue(). Without a usable band
    // width, the outer arc keeps its old text.
    if (values.length0 > 0.0)
        length3Edit->setValue((values.length0 + values.length1) * values.angle);
}

// The mirror case of onInnerArcLength(). Here both values are needed before anything can change,
// because the sweep comes from their sum: an outer arc of 10 over 2 + 3 gives 2, and the inner arc
// becomes 6.
void InsertDoubleArcDialog::onOuterArcLength()
{
    if (!(values.length0 > 0.0 && values.length1 > 0.0))
        return;
    angleEdit->setValue(values.length3 / (values.length0 + values.length1));
    length2Edit->setValue(values.length1 * values.angle);
}

// ---- Triangle ----

InsertTriangleDialog::InsertTriangleDialog(QWidget* parent)
    : ShapeDialog(parent, Keys::Draw::kInsertTriangleDialog, { 438, 417 })
{
    auto* hint = new QLabel(
        QCoreApplication::translate("DrawingModule::ShapeDialog", "Enter values in clockwise order."), this);
    hint->setObjectName(QStringLiteral("label_5"));
    // Goes to the outer layout at index 0, above the form; inside the form it would need a fixed
    // place over the picture.
    outerLayout()->insertWidget(0, hint);
    addPicture(":/images/triangle_big.png", { 9, 9, 402, 302 });
    angle0Edit = addAngleEdit("angle0Edit", &values.angle0, angleEditAt(180, 70), 180.0, "label_2", signAt(240, 70));
    length0Edit = addEdit("length0Edit", &values.length0, editAt(60, 150));
    length1Edit = addEdit("length1Edit", &values.length1, editAt(260, 150));
    angle2Edit = addAngleEdit("angle2Edit", &values.angle2, angleEditAt(60, 270), 180.0, "label_4", signAt(120, 270));
    angle1Edit = addAngleEdit("angle1Edit", &values.angle1, angleEditAt(300, 270), 180.0, "label_3", signAt(360, 270));
    length2Edit = addEdit("length2Edit", &values.length2, editAt(170, 320));
    // The handlers capture i by value, since they run long after the loop has ended. One pair of
    // update methods serves all three corners because the numbering is cyclic.
    for (int32_t i = 0; i < 3; ++i) {
        angleEditOf(i)->changed = [this, i](double) { updateFromAngle(i); };
        lengthEditOf(i)->changed = [this, i](double) { updateFromLength(i); };
    }
    const TriangleValues d;
    remember(Keys::Draw::kLastAngle0, &values.angle0, d.angle0, angle0Edit);
    remember(Keys::Draw::kLastAngle1, &values.angle1, d.angle1, angle1Edit);
    remember(Keys::Draw::kLastAngle2, &values.angle2, d.angle2, angle2Edit);
    remember(Keys::Draw::kLastLength0, &values.length0, d.length0, length0Edit);
    remember(Keys::Draw::kLastLength1, &values.length1, d.length1, length1Edit);
    remember(Keys::Draw::kLastLength2, &values.length2, d.length2, length2Edit);
    // All six values are remembered and checked, so nothing is left to derive when the dialog
    // opens and updateDerived() stays empty.
    setCheckedEdits({ angle0Edit, angle1Edit, angle2Edit, length0Edit, length1Edit, length2Edit });
    setTabOrderOf(
        { angle0Edit, length0Edit, length1Edit, angle2Edit, angle1Edit, length2Edit, okButton(), cancelButton() });
    loadRemembered();
}

// Wraps the index, so callers can pass i + 1 and i + 2 unreduced: angle(4) is angle1. The index
// must not be negative, as % would then give a negative remainder.
double* InsertTriangleDialog::angle(int32_t i)
{
    double* a[] = { &values.angle0, &values.angle1, &values.angle2 };
    return a[i % 3];
}

double* InsertTriangleDialog::length(int32_t i)
{
    double* l[] = { &values.length0, &values.length1, &values.length2 };
    return l[i % 3];
}

DimensionEdit* InsertTriangleDialog::angleEditOf(int32_t i) const
{
    DimensionEdit* const e[] = { angle0Edit, angle1Edit, angle2Edit };
    return e[i % 3];
}

DimensionEdit* InsertTriangleDialog::lengthEditOf(int32_t i) const
{
    DimensionEdit* const e[] = { length0Edit, length1Edit, length2Edit };
    return e[i % 3];
}

// Angle i lies between sides i and i + 1, so side i is opposite angle j. Side i and angle k are
// kept; the rest follows. With side 0 at 10, angle 2 at 60 degrees and angle 0 set to 90, angle 1
// becomes 30, side 1 about 17.32 and side 2 becomes 20.
void InsertTriangleDialog::updateFromAngle(int32_t i)
{
    const int32_t j = i + 1;
    const int32_t k = i + 2;
    // An angle sum of 180 degrees or more leaves no room for angle j: it and the sides built
    // on its sine show as refused, and OK stops there.
    angleEditOf(j)->setValue(std::numbers::pi - *angle(i) - *angle(k));
    // h is the height over side k. It splits the triangle into two right-angled ones, from which
    // both remaining sides are read. Angle j must already be set, as the next two lines use it.
    const double h = *length(i) * std::sin(*angle(k));
    lengthEditOf(j)->setValue(h / std::sin(*angle(j)));
    lengthEditOf(k)->setValue(h / std::tan(*angle(j)) + h / std::tan(*angle(k)));
}

// Keeps side i, side k and the angle k between them, which fix the triangle. The new angle j is
// found first, angle i then closes the sum, and side j comes last.
void InsertTriangleDialog::updateFromLength(int32_t i)
{
    const int32_t j = i + 1;
    const int32_t k = i + 2;
    const double h = *length(i) * std::sin(*angle(k));
    // c is the part of side k between the foot of the height and corner j. It turns negative when
    // the foot falls beyond that corner, which makes angle j obtuse.
    const double c = *length(k) - *length(i) * std::cos(*angle(k));
    // The starting value serves c == 0, where h / c cannot be used. With sides 0 and 2 at 10 and
    // 20 and 60 degrees between them, h is 8.66 and c is 15, so angle j is 30 degrees. With side 2
    // at 4, c is -1 and the angle about 96.6.
    double a = std::numbers::pi / 2.0;
    if (c > 0.0)
        a = std::atan(h / c);
    else if (c < 0.0)
        a = std::numbers::pi - std::atan(h / -c);
    angleEditOf(j)->setValue(a);
    angleEditOf(i)->setValue(std::numbers::pi - *angle(j) - *angle(k));
    // Pythagoras on the height and c; squaring makes the sign of c irrelevant.
    lengthEditOf(j)->setValue(std::sqrt(c * c + h * h));
}

} // namespace DrawingModule
