/*
 * Builds a modal form that computes up to two variants of a piece, shows one of them and hands the
 * chosen one to the caller. Option 0 or 1 indexes the page array, the button ids and the stack
 * alike, and each page is computed once, on first need, then kept. The constructor builds the
 * widgets, loads the stored choices, picks a starting option and shows it through the same slot
 * that a radio click runs. That slot writes the warnings and then redraws the bounding box from
 * the page, the check box and the shared offset. OK checks contents, name and offset before it
 * stores the choices and accepts.
 */
#include "workshop/draw/frame/CreateProductionPieceDialog.h"

#include <QtCore/QStringList>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

#include "base/text/ValueFormatter.h"
#include "sketch/ClosedOutline.h"
#include "widgets/SketchPreviewWidget.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/draw/frame/DrawFrameKeys.h"
#include "workshop/draw/frame/PieceGeometry.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"

namespace DrawingModule {

namespace {

// Stack index of the error page. The form adds that page first, at index 0; the constructor then
// inserts the previews at 0 and 1, which pushes it to 2. More options would need a new value here.
constexpr int kErrorPage = 2;
constexpr int kPreviewFontPoints = 10;
constexpr int kOffsetEditWidth = 60;
constexpr int kWarningIconSize = 16;
// Used while no dialog size has been stored; it replaces the smaller size that buildForm sets.
constexpr QSize kDefaultDialogSize(600, 500);

} // namespace

// Defined here rather than in the header, where the preview class is merely declared: the
// unique_ptr member needs the complete type to delete it.
CreateProductionPieceDialog::OptionPage::OptionPage() = default;
CreateProductionPieceDialog::OptionPage::~OptionPage() = default;

// Each callback may be empty: without a name check every nonempty name passes, without a sketch
// source both options count as having no contours, and without a drawing source nothing is
// reported as left out. The sketch source already runs during construction, so whatever it
// captures must be ready by then.
CreateProductionPieceDialog::CreateProductionPieceDialog(
    const QString& name, NameCheck isNameFree, SketchSource sketchOf, QWidget* parent, DrawingSource drawingOf)
    : QDialog(parent)
    , m_isNameFree(std::move(isNameFree))
    , m_sketchOf(std::move(sketchOf))
    , m_drawingOf(std::move(drawingOf))
{
    // Has to come first, since everything below uses the widgets it creates.
    buildForm();
    QFont drawingFont = QGuiApplication::font();
    drawingFont.setPointSize(kPreviewFontPoints);
    for (size_t i = 0; i < m_pages.size(); ++i) {
        m_pages[i] = std::make_unique<OptionPage>();
        m_pages[i]->preview = std::make_unique<Tqn::SketchPreviewWidget>();
        m_pages[i]->preview->setDrawingFont(drawingFont);
        // The stack becomes the preview's Qt parent while the page keeps owning it through its
        // unique_ptr, so there are two possible deleters; the destructor settles the order.
        m_stackedWidget->insertWidget(static_cast<int>(i), m_pages[i]->preview.get());
    }
    m_nameEdit->setText(name);

    int option = 0;
    {
        // The block ends the life of the settings object before the pages are computed.
        DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kCreateProductionPieceDialog) };
        option = settings.value(QLatin1String(Workshop::Keys::Draw::kLastUsedOption), 0).toInt();
        m_reorientBoxCheckBox->setChecked(
            settings.value(QLatin1String(Workshop::Keys::Draw::kLastUsedBoundingBoxOption), 0).toInt() == 1);
        const double stored
            = settings.value(QLatin1String(Workshop::Keys::Draw::kLastUsedBoundingBoxOffset), 0.0).toDouble();
        // A stored NaN, infinity or negative number falls back to 0, so the box is never shrunk by
        // a bad setting.
        m_offset = std::isfinite(stored) && stored >= 0.0 ? stored : 0.0;
        resize(settings.value(QLatin1String(Workshop::Keys::kDialogSize), kDefaultDialogSize).toSize());
    }
    // The value indexes m_pages and the button group, so a stored number outside 0 and 1 must not
    // get through.
    if (option != 0 && option != 1)
        option = 0;
    // Setting the text from code does not emit textEdited, so m_offset keeps its full stored value
    // even if the formatted text is rounded.
    m_boxOffsetEdit->setText(Tqn::formatValueText(
        Tqn::PropertyType::Length, Tqn::Value::fromDecimal(m_offset), false, Tqn::ValueFormatter::current()));

    // idClicked reports user clicks, not setChecked, which is why the constructor calls the slot
    // itself at the end.
    connect(m_buttons, &QButtonGroup::idClicked, this, &CreateProductionPieceDialog::onRadioButtonClicked);
    connect(m_reorientBoxCheckBox, &QCheckBox::clicked, this, &CreateProductionPieceDialog::updateBoundingBoxDisplay);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // The on_ slot names match the object names given in buildForm, so adding
    // QMetaObject::connectSlotsByName would connect these slots a second time and run them twice
    // per signal.
    connect(m_okButton, &QPushButton::clicked, this, &CreateProductionPieceDialog::on_okButton_clicked);
    connect(m_boxOffsetEdit, &QLineEdit::textEdited, this, &CreateProductionPieceDialog::on_boxOffsetEdit_textEdited);

    // The choice last used, unless the other one makes a closed piece where it does not: a
    // measured outline has no profiles, so "only profiles" would show an empty page, and the
    // profiled edges of a drawn outline often leave it open, a piece without area.
    const auto closedPiece = [this](int o) {
        return m_pages[static_cast<size_t>(o)]->status != NoContours && page(o).shapeArea.has_value();
    };
    // The test below reads the page's results, so the page must be computed first; a page not yet
    // computed has no area and would look open.
    computeOption(option);
    if (!closedPiece(option)) {
        const int other = 1 - option;
        computeOption(other);
        const bool empty = m_pages[static_cast<size_t>(option)]->status == NoContours;
        // Two reasons to switch: the other option closes, or this one is empty and the other has
        // at least something to show. With option 0 empty and option 1 an open outline, the dialog
        // starts on 1; with both open but not empty, it stays on 0.
        if (closedPiece(other) || (empty && m_pages[static_cast<size_t>(other)]->status != NoContours))
            option = other;
    }
    // Must precede the slot call, because the bounding box display asks the button group which
    // option is checked instead of taking it as an argument.
    m_buttons->button(option)->setChecked(true);
    onRadioButtonClicked(option);
}

// The size is stored however the dialog was closed, even on Cancel, whereas the option, check box
// and offset are stored on OK alone.
CreateProductionPieceDialog::~CreateProductionPieceDialog()
{
    {
        DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kCreateProductionPieceDialog) };
        settings.setValue(QLatin1String(Workshop::Keys::kDialogSize), size());
    }
    // The previews leave the stack before their pages free them.
    for (auto& page : m_pages) {
        // removeWidget leaves the stack as the preview's parent. The pages, being members, are
        // destroyed before the QDialog base deletes its child widgets, so each preview is deleted
        // by its page and drops out of the parent's child list.
        if (page && page->preview)
            m_stackedWidget->removeWidget(page->preview.get());
    }
}

// Creates all widgets except the two previews and sets none of the stored values. Child widgets
// are freed through their Qt parents, so the member pointers to them own nothing.
void CreateProductionPieceDialog::buildForm()
{
    setWindowTitle(tr("Create Production Piece"));
    resize(400, 350);
    auto* layout = new QVBoxLayout(this);

    m_stackedWidget = new QStackedWidget(this);
    m_stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    m_stackedWidget->setMinimumSize(200, 150);
    m_errorPage = new QWidget(m_stackedWidget);
    m_errorPage->setObjectName(QStringLiteral("errorPage"));
    auto* errorLayout = new QVBoxLayout(m_errorPage);
    errorLayout->setContentsMargins(0, 0, 0, 0);
    m_errorLabel = new QLabel(tr("No contours are selected."), m_errorPage);
    m_errorLabel->setObjectName(QStringLiteral("errorLabel"));
    QFont italic = m_errorLabel->font();
    italic.setItalic(true);
    m_errorLabel->setFont(italic);
    m_errorLabel->setStyleSheet(QStringLiteral("background: white"));
    m_errorLabel->setAlignment(Qt::AlignCenter);
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setMargin(6);
    errorLayout->addWidget(m_errorLabel);
    // The sole page at this point, hence at index 0 until the previews are inserted before it.
    m_stackedWidget->addWidget(m_errorPage);
    layout->addWidget(m_stackedWidget, 1);

    auto* nameRow = new QHBoxLayout();
    auto* nameLabel = new QLabel(tr("Name:"), this);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName(QStringLiteral("nameEdit"));
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(m_nameEdit, 1);
    layout->addLayout(nameRow);

    auto* groups = new QHBoxLayout();
    auto* filter = new QGroupBox(tr("Filter"), this);
    filter->setObjectName(QStringLiteral("filterGroupBox"));
    auto* filterLayout = new QVBoxLayout(filter);
    m_profilesRadioButton = new QRadioButton(tr("Use only profiles"), filter);
    m_profilesRadioButton->setObjectName(QStringLiteral("profilesRadioButton"));
    m_contoursProfilesRadioButton = new QRadioButton(tr("Use contours and profiles"), filter);
    m_contoursProfilesRadioButton->setObjectName(QStringLiteral("contoursProfilesRadioButton"));
    filterLayout->addWidget(m_profilesRadioButton);
    filterLayout->addWidget(m_contoursProfilesRadioButton);
    // Takes up the spare height so that the radio buttons stay at the top when the neighbouring
    // group is taller.
    filterLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_buttons = new QButtonGroup(this);
    // These ids are the option numbers: they index m_pages and the stack, and are written to the
    // settings, so renumbering them would change the meaning of stored choices.
    m_buttons->addButton(m_profilesRadioButton, 0);
    m_buttons->addButton(m_contoursProfilesRadioButton, 1);

    auto* boxGroup = new QGroupBox(tr("Bounding box"), this);
    boxGroup->setObjectName(QStringLiteral("boundingBoxGroupBox"));
    auto* boxLayout = new QGridLayout(boxGroup);
    m_reorientBoxCheckBox = new QCheckBox(tr("Reorient for minimum area"), boxGroup);
    m_reorientBoxCheckBox->setObjectName(QStringLiteral("reorientBoxCheckBox"));
    boxLayout->addWidget(m_reorientBoxCheckBox, 0, 0, 1, 3);
    m_boxOffsetLabel = new QLabel(tr("Offset:"), boxGroup);
    m_boxOffsetLabel->setObjectName(QStringLiteral("boxOffsetLabel"));
    m_boxOffsetEdit = new QLineEdit(boxGroup);
    m_boxOffsetEdit->setObjectName(QStringLiteral("boxOffsetEdit"));
    m_boxOffsetEdit->setMaximumWidth(kOffsetEditWidth);
    m_boxOffsetEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_boxOffsetUnitLabel = new QLabel(
        QString::fromStdString(Tqn::ValueFormatter::current().unitText(Tqn::PropertyType::Length)), boxGroup);
    m_boxOffsetUnitLabel->setObjectName(QStringLiteral("boxOffsetUnitLabel"));
    boxLayout->addWidget(m_boxOffsetLabel, 1, 0);
    boxLayout->addWidget(m_boxOffsetEdit, 1, 1);
    boxLayout->addWidget(m_boxOffsetUnitLabel, 1, 2);
    auto* areaCaption = new QLabel(tr("Bounding box area:"), boxGroup);
    areaCaption->setObjectName(QStringLiteral("label"));
    m_boundingBoxAreaLabel = new QLabel(boxGroup);
    m_boundingBoxAreaLabel->setObjectName(QStringLiteral("boundingBoxAreaLabel"));
    boxLayout->addWidget(areaCaption, 2, 0);
    boxLayout->addWidget(m_boundingBoxAreaLabel, 2, 1, 1, 2);
    groups->addWidget(filter, 1);
    groups->addWidget(boxGroup, 1);
    layout->addLayout(groups);

    auto* buttonRow = new QHBoxLayout();
    m_warningWidget = new QWidget(this);
    m_warningWidget->setObjectName(QStringLiteral("warningWidget"));
    m_warningWidget->setStyleSheet(QStringLiteral("background-color: orange"));
    // Makes the plain container widget paint the background given by its style sheet.
    m_warningWidget->setAttribute(Qt::WA_StyledBackground, true);
    auto* warningLayout = new QHBoxLayout(m_warningWidget);
    warningLayout->setContentsMargins(6, 6, 6, 6);
    auto* warningIcon = new QLabel(m_warningWidget);
    warningIcon->setObjectName(QStringLiteral("warningIconLabel"));
    warningIcon->setPixmap(QPixmap(QStringLiteral(":/images/warning.png")));
    warningIcon->setMaximumSize(kWarningIconSize, kWarningIconSize);
    warningIcon->setScaledContents(true);
    m_warningTextLabel = new QLabel(m_warningWidget);
    m_warningTextLabel->setObjectName(QStringLiteral("warningTextLabel"));
    m_warningTextLabel->setWordWrap(true);
    warningLayout->addWidget(warningIcon);
    warningLayout->addWidget(m_warningTextLabel, 1);
    buttonRow->addWidget(m_warningWidget, 1);
    m_okButton = new QPushButton(tr("OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    // Buttons in a dialog are auto-default unless told otherwise and take over Enter when focused.
    // With this off on both, OK remains the default button and Enter accepts even while Cancel has
    // the focus.
    m_okButton->setAutoDefault(false);
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(tr("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setAutoDefault(false);
    buttonRow->addWidget(m_okButton);
    buttonRow->addWidget(m_cancelButton);
    layout->addLayout(buttonRow);

    setTabOrder(m_nameEdit, m_profilesRadioButton);
    setTabOrder(m_profilesRadioButton, m_contoursProfilesRadioButton);
    setTabOrder(m_contoursProfilesRadioButton, m_reorientBoxCheckBox);
    setTabOrder(m_reorientBoxCheckBox, m_boxOffsetEdit);
    setTabOrder(m_boxOffsetEdit, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);
}

// checkedId is -1 when no button is checked; that counts as option 0, so the result can always
// index m_pages.
int CreateProductionPieceDialog::checkedOption() const
{
    const int id = m_buttons->checkedId();
    return id == 1 ? 1 : 0;
}

QRadioButton* CreateProductionPieceDialog::optionButton(int option) const
{
    return option == 1 ? m_contoursProfilesRadioButton : m_profilesRadioButton;
}

// Fills one page from the sketch source. The order matters: the misplaced cutouts and the left-out
// elements are determined on the selection as it came, and everything after the cut is measured on
// the changed outline. An empty selection returns early, leaving the page's other fields at their
// defaults and the preview without a sketch.
void CreateProductionPieceDialog::computeOption(int option)
{
    OptionPage& page = *m_pages[static_cast<size_t>(option)];
    Tqn::Sketch selected = m_sketchOf ? m_sketchOf(option == 1) : Tqn::Sketch();
    if (selected.contours.empty()) {
        page.status = NoContours;
        return;
    }
    // Asked before the edge cut, which may alter the outline and the cutouts the question is
    // about.
    const bool cutoutOutside = hasCutoutOutsideContours(selected);
    if (m_drawingOf)
        page.leftOut = leftOutOfPiece(selected, m_drawingOf());
    // From here on the sketch is the outline already cut around the cutouts at its edge; the names
    // of those cutouts are kept for the note shown to the user.
    EdgeCut cut = cutAtTheEdge(selected);
    page.cutAtTheEdge = std::move(cut.cutouts);
    Tqn::Sketch sketch = std::move(cut.sketch);
    page.openEnds = Tqn::openEndPoints(sketch);
    // Empty when the outline does not close. Both the starting choice and the warnings depend on
    // it.
    page.shapeArea = Tqn::stoneArea(sketch, Tqn::CutoutOpenings::TakenAway);
    const std::vector<Tqn::Point2D> hull = convexHullOfSketch(sketch);
    // The angle is found on the convex hull and then used for the turned box, so the two belong
    // together: whoever shows turnedBox must pass this angle along with it.
    page.minimumAreaAngle = Tqn::minimumAreaAngle(hull);
    const SketchBoxes boxes = sketchBoxes(sketch, page.minimumAreaAngle);
    page.box = boxes.box;
    page.boxAngle = 0.0;
    page.turnedBox = boxes.turned;
    page.status = cutoutOutside ? CutoutOutside : Ready;
    page.sketch = std::move(sketch);
    // The preview gets addresses of page members. They stay put because the page lives on the heap
    // behind m_pages, so page.sketch must be assigned before this and the page must not be
    // replaced while its preview is in use.
    page.preview->setSketch(&page.sketch);
    page.preview->setOpenEnds(&page.openEnds);
    page.preview->update();
}

// Shows an option, computing its page on the first visit. Later visits reuse the results, so a
// change in what the callbacks return is not picked up while the dialog is open.
void CreateProductionPieceDialog::onRadioButtonClicked(int option)
{
    if (option != 0 && option != 1)
        return;
    OptionPage& page = *m_pages[static_cast<size_t>(option)];
    if (page.status == NotComputed)
        computeOption(option);
    // One warning at most, the gravest first: a misplaced cutout hides any remark about open
    // shapes. The last branch is reached by a piece that has a closed outline and an area, but
    // also some open ends beside it.
    QString warning;
    // A piece whose outline does not close has no stone to show or price: said in the words
    // View pieces, the Material tab and the quote use.
    if (page.status == CutoutOutside)
        warning = tr("Cutout placed outside contours.");
    else if (page.status == Ready && !page.shapeArea && !page.openEnds.empty())
        warning = tr("Open shapes detected: the piece has no closed outline; its stone is not priced.");
    else if (page.status == Ready && !page.shapeArea)
        warning = tr("The piece has no closed outline; its stone is not priced.");
    else if (!page.openEnds.empty())
        warning = tr("Open shapes detected.");
    QStringList notes;
    if (!warning.isEmpty())
        notes << warning;
    // A page without contours has no cut or left-out names to report, and its error page already
    // says what is wrong.
    if (page.status != NoContours && page.status != NotComputed) {
        QStringList across;
        for (const std::string& n : page.cutAtTheEdge)
            across << QStringLiteral("\"%1\"").arg(QString::fromStdString(n));
        if (across.size() == 1)
            notes << tr("Cutout %1 lies across the edge of the piece: the outline is cut around it.").arg(across[0]);
        else if (across.size() > 1)
            notes << tr("Cutouts %1 lie across the edge of the piece: the outline is cut around them.")
                         .arg(across.join(QStringLiteral(", ")));
        QStringList left;
        for (const std::string& n : page.leftOut.contours)
            left << (n.empty() ? tr("a contour without a name")
                               : tr("the contour \"%1\"").arg(QString::fromStdString(n)));
        for (const std::string& n : page.leftOut.cutouts)
            left << tr("the cutout \"%1\"").arg(QString::fromStdString(n));
        if (!left.isEmpty()) {
            // Joins the list as a sentence: three entries a, b and c become "a, b and c", while a
            // single entry is taken off, leaves the list empty and stands alone.
            const QString last = left.takeLast();
            const QString all = left.isEmpty() ? last : tr("%1 and %2").arg(left.join(QStringLiteral(", ")), last);
            notes << tr("Not selected, so not in the piece: %1 on its stone.").arg(all);
        }
    }
    warning = notes.join(u'\n');
    // A preview's stack index equals its option number, so the option serves directly as the
    // index.
    m_stackedWidget->setCurrentIndex(page.status == NoContours ? kErrorPage : option);
    // Works on the checked button's page, not on the option passed in; the two agree because the
    // button is checked before this slot runs.
    updateBoundingBoxDisplay();
    m_warningWidget->setVisible(!warning.isEmpty());
    m_warningTextLabel->setText(warning);
    // Warnings do not block OK: a piece with open shapes or a misplaced cutout can still be
    // created, an empty one cannot.
    m_okButton->setEnabled(page.status != NoContours);
}

// Recomputes the label and the preview's box from the kept boxes, which stay without the offset.
// It can therefore run after every keystroke without the offset adding up.
void CreateProductionPieceDialog::updateBoundingBoxDisplay()
{
    OptionPage& page = *m_pages[static_cast<size_t>(checkedOption())];
    const bool turned = m_reorientBoxCheckBox->isChecked();
    Tqn::BoundingBox2D box = turned ? page.turnedBox : page.box;
    const double angle = turned ? page.minimumAreaAngle : 0.0;
    if (page.status == NoContours || page.status == NotComputed)
        box = Tqn::BoundingBox2D();
    if (!box.isEmpty()) {
        // The offset goes on all four sides, so each dimension grows by twice its amount: a box of
        // 100 by 50 with offset 10 becomes 120 by 70, an area of 8400.
        box = Tqn::BoundingBox2D(box.xmin - m_offset, box.ymin - m_offset, box.xmax + m_offset, box.ymax + m_offset);
        const double area = box.width() * box.height();
        m_boundingBoxAreaLabel->setText(Tqn::formatValueText(
            Tqn::PropertyType::LargeArea, Tqn::Value::fromDecimal(area), true, Tqn::ValueFormatter::current()));
        page.preview->setBoundingBox(box, angle);
    }
    else {
        // Also clears a box drawn earlier in the preview, so that label and picture agree.
        m_boundingBoxAreaLabel->setText(QStringLiteral("-"));
        page.preview->setBoundingBox(Tqn::BoundingBox2D(), 0.0);
    }
}

// Reads the text by the current number format and length unit. Blank or unreadable text gives
// nothing, and so does a negative length; 0 is valid.
std::optional<double> CreateProductionPieceDialog::parseOffset(const QString& text) const
{
    const Tqn::Value value
        = Tqn::parseNumber(text.trimmed().toStdString(), Tqn::PropertyType::Length, Tqn::ValueFormatter::current());
    if (value.isEmpty())
        return std::nullopt;
    const double offset = value.toDecimal();
    // The finite test is needed besides the sign test, since NaN compares false with 0 and would
    // pass as not negative.
    if (!std::isfinite(offset) || offset < 0.0)
        return std::nullopt;
    return offset;
}

void CreateProductionPieceDialog::on_boxOffsetEdit_textEdited(const QString& text)
{
    const std::optional<double> offset = parseOffset(text);
    // Half-typed or wrong text counts as 0 for the preview while the red label marks it. The 0 is
    // not an accepted value: OK parses the text again.
    m_offset = offset.value_or(0.0);
    updateBoundingBoxDisplay();
    QPalette palette = m_boxOffsetLabel->palette();
    palette.setColor(QPalette::WindowText, offset ? QColor(Qt::black) : QColor(Qt::red));
    m_boxOffsetLabel->setPalette(palette);
}

// Selects the text and moves the focus before the message box blocks, so that after closing it the
// user can type a replacement at once. The caller must return afterwards, as this does not stop
// the acceptance.
void CreateProductionPieceDialog::refuse(QLineEdit* edit, const QString& message)
{
    edit->selectAll();
    edit->setFocus();
    QMessageBox box(QMessageBox::Critical, windowTitle(), message, QMessageBox::Ok, this);
    box.exec();
}

void CreateProductionPieceDialog::on_okButton_clicked()
{
    // OK is disabled on a choice without contours, but the slot is reachable without the
    // button: a piece with nothing in it is never handed out.
    const Status status = m_pages[static_cast<size_t>(checkedOption())]->status;
    if (status == NoContours || status == NotComputed) {
        // Shows the same words as the error page, taken from its label so that the two cannot
        // differ.
        QMessageBox box(QMessageBox::Critical, windowTitle(), m_errorLabel->text(), QMessageBox::Ok, this);
        box.exec();
        return;
    }
    const QString name = pieceName();
    if (name.isEmpty()) {
        refuse(m_nameEdit, tr("Enter a name for the production piece."));
        return;
    }
    // The check gets the trimmed name, the same text the caller later reads from pieceName, so
    // added spaces cannot make a used name look free.
    if (m_isNameFree && !m_isNameFree(name)) {
        refuse(m_nameEdit, tr("The name \"%1\" is already used.").arg(name));
        return;
    }
    // Parsed from the text again because m_offset holds 0 after wrong input and could not be told
    // from a real 0.
    const std::optional<double> offset = parseOffset(m_boxOffsetEdit->text());
    if (!offset) {
        refuse(m_boxOffsetEdit, tr("Enter a bounding box offset of at least 0."));
        return;
    }
    m_offset = *offset;
    {
        // Reached once every check has passed, so a refused attempt leaves the stored choices as
        // they were.
        DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kCreateProductionPieceDialog) };
        settings.setValue(QLatin1String(Workshop::Keys::Draw::kLastUsedOption), checkedOption());
        settings.setValue(QLatin1String(Workshop::Keys::Draw::kLastUsedBoundingBoxOption),
            m_reorientBoxCheckBox->isChecked() ? 1 : 0);
        settings.setValue(QLatin1String(Workshop::Keys::Draw::kLastUsedBoundingBoxOffset), m_offset);
    }
    accept();
}

QString CreateProductionPieceDialog::pieceName() const
{
    return m_nameEdit->text().trimmed();
}

// Returns a copy of the checked option's sketch with the edge cutouts already cut into its
// outline, not the raw selection. It is empty if that option had no contours.
Tqn::Sketch CreateProductionPieceDialog::pieceSketch() const
{
    return m_pages[static_cast<size_t>(checkedOption())]->sketch;
}

// Follows the same rule as the display: 0 for the axis-parallel box. The box itself is not handed
// out, just this angle and the offset.
double CreateProductionPieceDialog::boundingBoxAngle() const
{
    return m_reorientBoxCheckBox->isChecked() ? m_pages[static_cast<size_t>(checkedOption())]->minimumAreaAngle : 0.0;
}

} // namespace DrawingModule
