/*
 * Shows one shape as a preview, a tip listing its profiles and a size text, and lets the user
 * replace it through a borrowed shape editor. setShape and setEditor only store what they get, so
 * the owner calls updatePreview once both are in place. The load, edit and profiles handlers all
 * end in takeShape, which stores the new bytes, redraws and then emits shapeChanged. The buttons
 * need an editable widget, an editor and a registered editing service, a condition checked again
 * whenever the widget is shown.
 */
#include "workshop/library/ShapeWidget.h"

#include "base/text/ValueFormatter.h"
#include "basegui/CursorGuards.h"
#include "sketch/Profile.h"
#include "sketch/ShapeBytes.h"
#include "sketch/ShapeSize.h"
#include "sketch/SketchContour.h"
#include "workshop/library/LibraryKeys.h"
#include "workshop/library/LibrarySettings.h"
#include "workshop/library/ShapeEditor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtGui/QPixmap>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace LibraryModule {

using forms::named;

namespace {

constexpr int kPreviewSide = 130;
constexpr int kPreviewMargin = 10;

// The fixed context matches the one in the QT_TRANSLATE_NOOP marks, so free functions and members
// find the same translations.
QString trShape(const char* text)
{
    return QCoreApplication::translate("ShapeWidget", text);
}

// The names of the edge profiles a cutout's lines carry, each once, in the order met. They
// come from a library that other workstations write, so the tip shows them escaped.
QString profilesToolTip(const QByteArray& shape)
{
    std::vector<Tqn::SketchContour> contours;
    if (!Tqn::readContours(shape, contours))
        return {};
    std::set<std::string> seen;
    QStringList names;
    for (const Tqn::SketchContour& contour : contours) {
        for (const Tqn::SketchContour::DisplayInfoPtr& info : contour.displayInfos()) {
            // insert reports true only for a name not met before, so lines with the profiles A, B,
            // A list A and B. Lines without display info or profile are passed over.
            if (info && info->profile && seen.insert(info->profile->name).second)
                names << QString::fromStdString(info->profile->name).toHtmlEscaped();
        }
    }
    // Without names there is no tip at all, rather than a lone heading.
    if (names.isEmpty())
        return {};
    // Both arguments go in with a single arg call, so a profile name that itself contains "%1" is
    // left as it is.
    return QStringLiteral("<b>%1</b><br>%2")
        .arg(trShape(QT_TRANSLATE_NOOP("ShapeWidget", "Profiles")).toHtmlEscaped(), names.join(QStringLiteral("<br>")));
}

} // namespace

struct ShapeWidget::Data {
    QGroupBox* shapeGroupBox = nullptr;
    QLabel* shapeLabel = nullptr;
    QLabel* sizeLabel = nullptr;
    QPushButton* loadShapeButton = nullptr;
    QPushButton* editProfilesButton = nullptr;
    QPushButton* editShapeButton = nullptr;
    // Not owned: the widget never deletes it, so it must live as long as it is set here.
    ShapeEditor* editor = nullptr;
    QByteArray shape;
    QString tableName;
    bool editable = false;
    // Never empty, since setFileChooser puts the file dialog back for an empty one; the load
    // handler calls it untested.
    FileChooser chooser = forms::chooseWithFileDialog;
};

ShapeWidget::ShapeWidget(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Data>())
{
    setObjectName(QStringLiteral("ShapeWidget"));
    resize(215, 154);
    auto* top = named(new QVBoxLayout(this), "verticalLayout");
    top->setContentsMargins(0, 0, 0, 0);
    d->shapeGroupBox = named(new QGroupBox(trShape(QT_TRANSLATE_NOOP("ShapeWidget", "Shape")), this), "shapeGroupBox");
    d->shapeGroupBox->setFlat(true);
    top->addWidget(d->shapeGroupBox);
    auto* row = named(new QHBoxLayout(d->shapeGroupBox), "horizontalLayout");
    const QMargins m = row->contentsMargins();
    // Only the style's top margin is kept, which leaves room for the group's title.
    row->setContentsMargins(0, m.top(), 0, 0);
    d->shapeLabel = named(new QLabel(d->shapeGroupBox), "shapeLabel");
    d->shapeLabel->setMinimumSize(kPreviewSide, kPreviewSide);
    d->shapeLabel->setFrameShape(QFrame::Box);
    row->addWidget(d->shapeLabel);
    auto* buttons = named(new QVBoxLayout, "verticalLayout_2");
    d->loadShapeButton = named(
        new QPushButton(trShape(QT_TRANSLATE_NOOP("ShapeWidget", "Load...")), d->shapeGroupBox), "loadShapeButton");
    d->editProfilesButton
        = named(new QPushButton(trShape(QT_TRANSLATE_NOOP("ShapeWidget", "Profiles...")), d->shapeGroupBox),
            "editProfilesButton");
    d->editShapeButton = named(
        new QPushButton(trShape(QT_TRANSLATE_NOOP("ShapeWidget", "Edit...")), d->shapeGroupBox), "editShapeButton");
    for (QPushButton* b : { d->loadShapeButton, d->editProfilesButton, d->editShapeButton }) {
        // Otherwise Enter in another field of a dialog could press one of these buttons.
        b->setAutoDefault(false);
        b->setEnabled(false);
        buttons->addWidget(b);
    }
    buttons->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    row->addLayout(buttons);
    // The shape's size under it: a drawing read in the wrong unit (a hob of 600 m) shows here,
    // not only once it is placed.
    d->sizeLabel = named(new QLabel(this), "shapeSizeLabel");
    d->sizeLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    top->addWidget(d->sizeLabel);
    // Links the on_..._clicked slots to the buttons by object name, so it has to follow the
    // creation and naming of the children. Renaming a button without its slot would break the link
    // with no compile error.
    QMetaObject::connectSlotsByName(this);
}

ShapeWidget::~ShapeWidget() = default;

void ShapeWidget::setField(const QString& tableName, const QString& displayName, bool mandatory)
{
    // The table name is also the key under which the load handler remembers its last folder.
    d->tableName = tableName;
    d->shapeGroupBox->setTitle(mandatory ? displayName + QStringLiteral("*") : displayName);
}

void ShapeWidget::setEditor(ShapeEditor* editor)
{
    d->editor = editor;
    d->editProfilesButton->setVisible(editor != nullptr && editor->canEditProfiles());
    updateButtons();
}

ShapeEditor* ShapeWidget::editor() const
{
    return d->editor;
}

void ShapeWidget::setEditable(bool editable)
{
    d->editable = editable;
    updateButtons();
}

bool ShapeWidget::isEditable() const
{
    return d->editable;
}

void ShapeWidget::setShape(const QByteArray& shape)
{
    // No redraw and no signal, unlike takeShape: a shape set by the owner is not a user's change.
    d->shape = shape;
}

const QByteArray& ShapeWidget::shape() const
{
    return d->shape;
}

void ShapeWidget::setFileChooser(FileChooser chooser)
{
    d->chooser = chooser ? std::move(chooser) : FileChooser(forms::chooseWithFileDialog);
}

void ShapeWidget::showEvent(QShowEvent* event)
{
    // The Draw module may have lent its dialogs since the buttons were last set.
    updateButtons();
    QWidget::showEvent(event);
}

void ShapeWidget::updateButtons()
{
    // Loading, redrawing and profiles all go through the Draw module's dialogs: without them
    // a button would do nothing when pressed.
    const bool usable = d->editable && d->editor != nullptr && shapeEditing() != nullptr;
    d->loadShapeButton->setEnabled(usable);
    d->editShapeButton->setEnabled(usable);
    d->editProfilesButton->setEnabled(usable);
}

void ShapeWidget::updatePreview()
{
    // Leaves out the label's one-pixel frame: a label of 130 by 130 gives a pixmap of 128 by 128.
    const QRect area = d->shapeLabel->rect().adjusted(1, 1, -1, -1);
    // A label squeezed to a width of 1 would give -1 here; at least one pixel keeps the pixmap
    // from being null.
    QPixmap pixmap(area.size().expandedTo(QSize(1, 1)));
    // Without an editor or with unreadable bytes the label is cleared, so the picture of an
    // earlier shape does not linger.
    if (d->editor != nullptr && d->editor->drawPreview(pixmap, d->shape, kPreviewMargin))
        d->shapeLabel->setPixmap(pixmap);
    else
        d->shapeLabel->clear();
    d->shapeLabel->setToolTip(
        d->editor != nullptr && d->editor->canEditProfiles() ? profilesToolTip(d->shape) : QString());
    const QString size = d->editor != nullptr
        ? Tqn::shapeSizeText(d->editor->box(d->shape), Tqn::ValueFormatter::current())
        : QString();
    // An empty size text empties the label instead of leaving a bare "Size:".
    d->sizeLabel->setText(size.isEmpty() ? QString() : trShape(QT_TRANSLATE_NOOP("ShapeWidget", "Size: %1")).arg(size));
}

QString ShapeWidget::sizeText() const
{
    return d->sizeLabel->text();
}

// The bytes are stored and the view redrawn before the signal, so a receiver that asks for shape()
// or sizeText() gets the new state.
void ShapeWidget::takeShape(const QByteArray& shape)
{
    d->shape = shape;
    updatePreview();
    emit shapeChanged(d->shape);
}

void ShapeWidget::on_loadShapeButton_clicked()
{
    if (d->editor == nullptr)
        return;
    // The dialog starts in this table's last shape folder, and the filter reads "Shape files
    // (*.dxf *.tqn8)" when untranslated.
    const QString path = d->chooser(this, trShape(QT_TRANSLATE_NOOP("ShapeWidget", "Select shape file")),
        lastShapeFolder(d->tableName),
        trShape(QT_TRANSLATE_NOOP("ShapeWidget", "%1 (*.dxf *.tqn8)"))
            .arg(trShape(QT_TRANSLATE_NOOP("ShapeWidget", "Shape files"))));
    if (path.isEmpty())
        return;
    std::optional<QByteArray> loaded;
    {
        // The inner scope ends the wait cursor before takeShape runs the receivers of
        // shapeChanged.
        Tqn::WaitCursorGuard wait;
        // Saved before loading, so the folder is remembered even when the file turns out to hold
        // no usable shape.
        setLastFolder(Settings(d->tableName), QLatin1String(Workshop::Keys::Library::kLastShapeBrowseDir),
            QFileInfo(path).absolutePath());
        loaded = d->editor->loadShape(path, this);
    }
    if (loaded)
        takeShape(*loaded);
}

void ShapeWidget::on_editShapeButton_clicked()
{
    if (d->editor == nullptr)
        return;
    // The editor works on a copy, so when it returns false the stored shape, the preview and the
    // receivers are left as they were.
    QByteArray shape = d->shape;
    if (d->editor->editShape(shape, this))
        takeShape(shape);
}

void ShapeWidget::on_editProfilesButton_clicked()
{
    if (d->editor == nullptr)
        return;
    // A copy here too: changed profiles count only once the editor reports success, and then also
    // refresh the tip.
    QByteArray shape = d->shape;
    if (d->editor->editProfiles(shape, this))
        takeShape(shape);
}

} // namespace LibraryModule
