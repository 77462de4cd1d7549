/*
 * Builds the form that edits a mill or a saw, the dialog around it, and the table delegate and
 * column filter that show the same tool kinds. Which radio is checked decides everything in the
 * form: it enables its own rows, and reading, validation and error reporting look at that kind's
 * edits alone. The delegate decodes a cell's bytes into a tool, shows it as text, and on a double
 * click or F2 runs the dialog and writes the accepted tool back as bytes. The dialog accepts only
 * when the form reports no error, so the tool read after acceptance has passed the range checks.
 * The filter shows translated names but binds integer codes.
 */
#include "workshop/library/CuttingToolWidget.h"

#include "base/text/ValueFormatter.h"
#include "widgets/editors/ValueEdit.h"
#include "widgets/models/PropertyTableModel.h"
#include "workshop/library/EditorForms.h"

#include <algorithm>

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace LibraryModule {

namespace {

// Lower bound for the mill radius and the saw thickness. The saw radius and the extra cut depth
// start at 0.0 instead.
constexpr double kMinToolLength = 0.001;
constexpr int kEditWidth = 80;
// 75 degrees typed in the user's units comes out an ulp either side of the stored
// limit; the bound allows for that and tool() clamps, so the stored tilt reads back.
constexpr double kTiltSlack = 1e-12;

// The context string has to equal the one in the QT_TRANSLATE_NOOP marks below; with a different
// context the lookup finds no translation and the source text is shown.
QString trToolForm(const char* text)
{
    return QCoreApplication::translate("CuttingToolWidget", text);
}

// Sets a number for the lower bound only; range.max keeps its default value.
Tqn::ValueRange lengthRange(double min, int minMode)
{
    Tqn::ValueRange range;
    range.min = Tqn::Value::fromDecimal(min);
    range.minMode = minMode;
    range.maxMode = 2;
    return range;
}

// Reads the cell the same way editorEvent writes it: through the property model's own accessor
// when the index belongs to one, otherwise through the edit role. A cell without a value reaches
// the decoder as an empty byte array.
Tqn::CuttingTool toolOfCell(const QModelIndex& index)
{
    const auto* model = qobject_cast<const Tqn::PropertyTableModel*>(index.model());
    const QVariant value = model ? model->value(index) : index.data(Qt::EditRole);
    return Tqn::cuttingToolFromBytes(value.toByteArray());
}

} // namespace

struct CuttingToolWidget::Data {
    // The edits are handed this object's address, so it lives here and not in a constructor local.
    Tqn::ValueFormatter formatter = Tqn::ValueFormatter::current();
    QRadioButton* millRadio = nullptr;
    QRadioButton* sawRadio = nullptr;
    Tqn::ValueEdit* millRadiusEdit = nullptr;
    Tqn::ValueEdit* sawThicknessEdit = nullptr;
    Tqn::ValueEdit* sawRadiusEdit = nullptr;
    Tqn::ValueEdit* sawTiltEdit = nullptr;
    Tqn::ValueEdit* extraCutDepthEdit = nullptr;
};

CuttingToolWidget::CuttingToolWidget(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Data>())
{
    setObjectName(QStringLiteral("CuttingToolWidget"));
    resize(230, 170);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 0, 0);
    // Column 3, with the unit labels, takes up spare width, while the minimum width of column 0
    // indents the parameter rows beneath the radios, which span all four columns.
    grid->setColumnStretch(3, 1);
    grid->setColumnMinimumWidth(0, 13);

    auto radio = [&](int row, const char* name, const char* text) {
        auto* button = new QRadioButton(trToolForm(text), this);
        button->setObjectName(QString::fromLatin1(name));
        grid->addWidget(button, row, 0, 1, 4);
        return button;
    };
    // Each parameter row: the caption, the edit and its unit label, enabled with its radio.
    auto row = [&](int r, const QString& stem, const char* caption, int type, const Tqn::ValueRange& range,
                   QRadioButton* governor) {
        auto* label = new QLabel(trToolForm(caption), this);
        label->setObjectName(stem + QStringLiteral("Label"));
        auto* edit = new Tqn::ValueEdit(this);
        edit->setObjectName(stem + QStringLiteral("Edit"));
        edit->setMaximumWidth(kEditWidth);
        edit->setFormatter(&d->formatter);
        edit->setType(type);
        edit->setRange(range);
        auto* unit = new QLabel(QString::fromStdString(d->formatter.unitText(type)), this);
        unit->setObjectName(stem + QStringLiteral("UnitLabel"));
        grid->addWidget(label, r, 1);
        grid->addWidget(edit, r, 2);
        grid->addWidget(unit, r, 3);
        for (QWidget* w : std::initializer_list<QWidget*> { label, edit, unit }) {
            // The signal also fires when setTool checks a radio from code, even if the radio
            // itself is disabled, as it is in the edit dialog.
            connect(governor, &QRadioButton::toggled, w, &QWidget::setEnabled);
            // toggled is emitted only on a change and the radios start unchecked, so without this
            // the rows would stay enabled until their radio was first switched.
            w->setEnabled(false);
        }
        connect(edit, &Tqn::ValueEdit::valueChanged, this, &CuttingToolWidget::valueChanged);
        return edit;
    };

    d->millRadio = radio(0, "millRadio", QT_TRANSLATE_NOOP("CuttingToolWidget", "Mill"));
    d->millRadiusEdit = row(1, QStringLiteral("millRadius"), QT_TRANSLATE_NOOP("CuttingToolWidget", "Radius:"),
        Tqn::PropertyType::Length, lengthRange(kMinToolLength, 1), d->millRadio);
    d->sawRadio = radio(2, "sawRadio", QT_TRANSLATE_NOOP("CuttingToolWidget", "Saw"));
    d->sawThicknessEdit = row(3, QStringLiteral("sawThickness"), QT_TRANSLATE_NOOP("CuttingToolWidget", "Thickness:"),
        Tqn::PropertyType::Length, lengthRange(kMinToolLength, 1), d->sawRadio);
    d->sawRadiusEdit = row(4, QStringLiteral("sawRadius"), QT_TRANSLATE_NOOP("CuttingToolWidget", "Radius:"),
        Tqn::PropertyType::Length, lengthRange(0.0, 0), d->sawRadio);
    Tqn::ValueRange tilt;
    tilt.min = Tqn::Value::fromDecimal(-Tqn::CuttingTool::kMaxTilt - kTiltSlack);
    tilt.max = Tqn::Value::fromDecimal(Tqn::CuttingTool::kMaxTilt + kTiltSlack);
    d->sawTiltEdit = row(5, QStringLiteral("sawTilt"), QT_TRANSLATE_NOOP("CuttingToolWidget", "Tilt:"),
        Tqn::PropertyType::Angle, tilt, d->sawRadio);
    d->extraCutDepthEdit
        = row(6, QStringLiteral("extraCutDepth"), QT_TRANSLATE_NOOP("CuttingToolWidget", "Extra cut depth:"),
            Tqn::PropertyType::Length, lengthRange(0.0, 0), d->sawRadio);

    // The group makes the radios exclusive, and setTool needs it as the handle for lifting that
    // exclusivity.
    auto* group = new QButtonGroup(this);
    group->addButton(d->millRadio);
    group->addButton(d->sawRadio);
    // Switching from one kind to the other toggles both radios, so valueChanged is emitted twice
    // for one click.
    connect(d->millRadio, &QRadioButton::toggled, this, &CuttingToolWidget::valueChanged);
    connect(d->sawRadio, &QRadioButton::toggled, this, &CuttingToolWidget::valueChanged);
}

CuttingToolWidget::~CuttingToolWidget() = default;

// Fills only the edits of the tool's own kind; the other kind's edits keep what they held. The
// radio is checked before the values are set, so a valueChanged raised by the toggle arrives while
// the edits still show their earlier contents.
void CuttingToolWidget::setTool(const Tqn::CuttingTool& tool)
{
    switch (tool.kind()) {
    case Tqn::CuttingTool::Kind::None: {
        QButtonGroup* group = d->millRadio->group();
        // An exclusive group refuses to uncheck its checked button, so exclusivity is suspended
        // while both radios are cleared.
        group->setExclusive(false);
        d->millRadio->setChecked(false);
        d->sawRadio->setChecked(false);
        group->setExclusive(true);
        break;
    }
    case Tqn::CuttingTool::Kind::Mill:
        d->millRadio->setChecked(true);
        d->millRadiusEdit->setValue(Tqn::Value::fromDecimal(tool.radius()));
        break;
    case Tqn::CuttingTool::Kind::Saw:
        d->sawRadio->setChecked(true);
        d->sawThicknessEdit->setValue(Tqn::Value::fromDecimal(tool.thickness()));
        d->sawRadiusEdit->setValue(Tqn::Value::fromDecimal(tool.radius()));
        d->sawTiltEdit->setValue(Tqn::Value::fromDecimal(tool.tilt()));
        d->extraCutDepthEdit->setValue(Tqn::Value::fromDecimal(tool.extraCutDepth()));
        break;
    }
}

// Does not validate: callers check isValid() or errorText() first. With neither radio checked the
// result is the none tool.
Tqn::CuttingTool CuttingToolWidget::tool() const
{
    if (d->millRadio->isChecked())
        return Tqn::CuttingTool::mill(forms::decimalValue(*d->millRadiusEdit));
    if (d->sawRadio->isChecked()) {
        // The edit's range is wider than the limit by kTiltSlack, so a tilt that lands one ulp
        // above kMaxTilt counts as valid and is brought back to exactly kMaxTilt here.
        const double tilt
            = std::clamp(forms::decimalValue(*d->sawTiltEdit), -Tqn::CuttingTool::kMaxTilt, Tqn::CuttingTool::kMaxTilt);
        return Tqn::CuttingTool::saw(forms::decimalValue(*d->sawThicknessEdit), forms::decimalValue(*d->sawRadiusEdit),
            tilt, forms::decimalValue(*d->extraCutDepthEdit));
    }
    return Tqn::CuttingTool::none();
}

// A silent check that ignores the edits of the unchecked kind: an unusable saw thickness does not
// matter while Mill is checked. With no kind checked, allowNone decides.
bool CuttingToolWidget::isValid() const
{
    auto ok = [](const Tqn::ValueEdit* e) { return e->status() == Tqn::ValueRange::Valid; };
    if (d->millRadio->isChecked())
        return ok(d->millRadiusEdit);
    if (!d->sawRadio->isChecked())
        return allowNone;
    return ok(d->sawThicknessEdit) && ok(d->sawRadiusEdit) && ok(d->sawTiltEdit) && ok(d->extraCutDepthEdit);
}

QString CuttingToolWidget::errorText()
{
    if (d->millRadio->isChecked())
        return d->millRadiusEdit->inputError();
    if (d->sawRadio->isChecked()) {
        // The list follows the rows from top to bottom, and the loop stops at the first message so
        // that focus stays on the topmost failing edit.
        for (Tqn::ValueEdit* e : { d->sawThicknessEdit, d->sawRadiusEdit, d->sawTiltEdit, d->extraCutDepthEdit }) {
            const QString error = e->inputError();
            if (!error.isEmpty())
                return error;
        }
        return QString();
    }
    return allowNone ? QString() : tr("Select either Mill or Saw.");
}

EditCuttingToolDialog::EditCuttingToolDialog(QWidget* parent, const Tqn::CuttingTool& tool)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , m_widget(new CuttingToolWidget(this))
{
    setWindowTitle(tr("Edit Tool"));
    // Disabling both radios fixes the kind, leaving just the values editable. The lookup goes by
    // object name and its result is used unchecked, so these names must match those given in the
    // form's constructor.
    m_widget->findChild<QRadioButton*>(QStringLiteral("millRadio"))->setEnabled(false);
    m_widget->findChild<QRadioButton*>(QStringLiteral("sawRadio"))->setEnabled(false);
    m_widget->setTool(tool);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 6, 0, 0);
    buttons->addStretch();
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    // With autoDefault off on both buttons, moving focus to Cancel does not make it the default,
    // and Enter keeps triggering OK.
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, &EditCuttingToolDialog::onOkButtonClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QVBoxLayout(this);
    top->addWidget(m_widget);
    top->addLayout(buttons);
}

void EditCuttingToolDialog::onOkButtonClicked()
{
    const QString error = m_widget->errorText();
    if (error.isEmpty()) {
        accept();
        return;
    }
    // The dialog stays open after the message, so the user can correct the input.
    QMessageBox::critical(this, windowTitle(), error, QMessageBox::Ok);
}

QString CuttingToolItemDelegate::toolText(const Tqn::CuttingTool& tool)
{
    const Tqn::ValueFormatter f = Tqn::ValueFormatter::current();
    auto length = [&](double mm) {
        return Tqn::formatValueText(Tqn::PropertyType::Length, Tqn::Value::fromDecimal(mm), true, f);
    };
    switch (tool.kind()) {
    case Tqn::CuttingTool::Kind::Mill:
        return tr("Radius: ") + length(tool.radius());
    case Tqn::CuttingTool::Kind::Saw:
        // All four texts go into a single arg() call, which substitutes them in one pass; a
        // percent sign inside a value is therefore not taken for a placeholder.
        return tr("Thickness: %1, Radius: %2, Tilt: %3, Extra cut depth: %4")
            .arg(length(tool.thickness()), length(tool.radius()),
                Tqn::formatValueText(Tqn::PropertyType::Angle, Tqn::Value::fromDecimal(tool.tilt()), true, f),
                length(tool.extraCutDepth()));
    case Tqn::CuttingTool::Kind::None:
        break;
    }
    return QString();
}

void CuttingToolItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Has to follow the base call, which fills the text from the model's display data; the cell's
    // value is an encoded tool.
    option->text = toolText(toolOfCell(index));
    option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
}

// Replaces in-place editing with the modal dialog. Other events, and cells that are not editable,
// go to the base class.
bool CuttingToolItemDelegate::editorEvent(
    QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const bool editable = model != nullptr && (model->flags(index) & Qt::ItemIsEditable) != 0;
    const bool asked = event->type() == QEvent::MouseButtonDblClick
        || (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2);
    if (!editable || !asked)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    EditCuttingToolDialog dialog(qobject_cast<QWidget*>(parent()), toolOfCell(index));
    if (dialog.exec() == QDialog::Accepted) {
        const QByteArray bytes = Tqn::cuttingToolToBytes(dialog.toolWidget()->tool());
        if (auto* table = qobject_cast<Tqn::PropertyTableModel*>(model))
            table->setValue(index, bytes);
        else
            model->setData(index, bytes, Qt::EditRole);
    }
    // Returned on Cancel too: the event counts as handled, which keeps the view from opening its
    // own editor on the cell.
    return true;
}

CuttingToolTypeFilterWidget::CuttingToolTypeFilterWidget()
{
    // The argument is ignored, so an empty list still yields both kinds. The qualified name makes
    // plain that a constructor calls this class's version, not an override further down.
    CuttingToolTypeFilterWidget::setItems({});
}

QString CuttingToolTypeFilterWidget::typeText(int type)
{
    switch (type) {
    case kMillToolType:
        return tr("Mill");
    case kSawToolType:
        return tr("Saw");
    default:
        return QString();
    }
}

// Drops the texts passed in, so both kinds are offered whatever the column holds.
void CuttingToolTypeFilterWidget::setItems(const QStringList&)
{
    FilterCheckListWidget::setItems({ typeText(kMillToolType), typeText(kSawToolType) });
}

QString CuttingToolTypeFilterWidget::condition(const QString& column, std::vector<QVariant>& values) const
{
    // The vector may already hold values bound for other columns, and those must stay as they are.
    // If it arrives with two entries and the base class appends the text for Saw, only index 2 is
    // rewritten, to kSawToolType.
    const size_t first = values.size();
    QString text = FilterCheckListWidget::condition(column, values);
    const QString mill = typeText(kMillToolType);
    for (size_t i = first; i < values.size(); ++i)
        values[i] = QVariant(values[i].toString() == mill ? kMillToolType : kSawToolType);
    return text;
}

} // namespace LibraryModule
