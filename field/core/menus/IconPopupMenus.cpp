/*
 * Builds the icon-grid popups from constant tables. A constructor hands its table to
 * buildIconGrid, gets the buttons back in row order and stores them in its form by fixed index.
 * Table order therefore decides both a button's place in the grid and the form member it lands in,
 * so adding, removing or moving a row means changing the index assignments in the same edit.
 * Sizes, tab order and extra icon states are set afterwards, because they need the finished
 * buttons. The same tables are handed out through entries() for wiring.
 */
#include "core/menus/IconPopupMenus.h"

#include <QtGui/QIcon>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QPushButton>

namespace FieldCore {

namespace {
namespace icon_popup_menus {

// The row number is the index used in the constructor: arcButton is row 4, so it becomes b[4] and
// sits in grid row 1, column 1. The slot is a plain string that the compiler does not check, so a
// misspelt one still builds.
constexpr MenuEntry kCreateEntries[] = {
    { "lineDiagButton", ":/images/LineDiag.png", "createLineDiagButton_clicked()" },
    { "lineVerButton", ":/images/LineVer.png", "createLineVerButton_clicked()" },
    { "lineHorButton", ":/images/LineHor.png", "createLineHorButton_clicked()" },
    { "linePerpButton", ":/images/LinePerpendicular.png", "createLinePerpButton_clicked()" },
    { "arcButton", ":/images/GenArc.png", "createArcButton_clicked()" },
    { "circleButton", ":/images/GenCircle.png", "createCircleButton_clicked()" },
    { "lineGravHorButton", ":/images/LineGravHor.png", "createGravLineHorButton_clicked()" },
    { "lineAngleButton", ":/images/LineAngle.png", "createLineAngleButton_clicked()" },
    { "backSplashButton", ":/images/BackSplash.png", "createBackSplashButton_clicked()" },
    { "bumpOutButton", ":/images/GenRadius.png", "createGenRadiusButton_clicked()" },
    { "minRectButton", ":/images/MinRect.png", "createMinRectButton_clicked()" },
    { "rectButton", ":/images/Rect.png", "createRectButton_clicked()" },
};

// Fourteen rows fill four grid rows and put two buttons in a fifth. Rows 12 and 13 are also read
// by number in the constructor for their image paths, so inserting a row before them shifts those
// lookups too.
constexpr MenuEntry kEditEntries[] = {
    { "trimButton", ":/images/Trim.png", "editTrimButton_clicked()" },
    { "filletButton", ":/images/Fillet.png", "editFilletButton_clicked()" },
    { "tangentButton", ":/images/FilletTangent.png", "editTangentFilletButton_clicked()" },
    { "imperfectTrimButton", ":/images/ImperfectTrim.png", "editImperfectTrimButton_clicked()" },
    { "splitButton", ":/images/Split.png", "editSplitButton_clicked()" },
    { "splitPosButton", ":/images/SplitPos.png", "editSplitPosButton_clicked()" },
    { "breakButton", ":/images/BreakIntersect.png", "editBreakButton_clicked()" },
    { "offsetButton", ":/images/Offset.png", "editOffsetButton_clicked()" },
    { "extendButton", ":/images/Extend.png", "editExtendButton_clicked()" },
    { "adjRadiusButton", ":/images/ChangeRadius.png", "editAdjRadiusButton_clicked()" },
    { "colorButton", ":/images/Color.png", "editColorButton_clicked()" },
    { "layerButton", ":/images/Layer.png", "editLayerButton_clicked()" },
    { "ctProfileButton", ":/images/Profile.png", "editCtProfileButton_clicked()" },
    { "seamButton", ":/images/Seam.png", "editSeamButton_clicked()" },
};

// Object names are unique within one menu only: lineAngleButton also stands in kCreateEntries with
// another slot, so a search by name has to start from the right menu.
constexpr MenuEntry kMsrEntries[] = {
    { "horButton", ":/images/MsrHor.png", "msrHorButton_clicked()" },
    { "verButton", ":/images/MsrVer.png", "msrVerButton_clicked()" },
    { "alignedButton", ":/images/MsrAligned.png", "msrAlignedButton_clicked()" },
    { "radiusButton", ":/images/MsrRadius.png", "msrRadiusButton_clicked()" },
    { "lineAngleButton", ":/images/MsrLineAngle.png", "msrLineAngleButton_clicked()" },
    { "planeAngleButton", ":/images/MsrPlaneAngle.png", "msrPlaneAngleButton_clicked()" },
    { "lengthButton", ":/images/MsrPartialOutline.png", "msrLengthButton_clicked()" },
    { "areaButton", ":/images/MsrArea.png", "msrAreaButton_clicked()" },
    { "zLineButton", ":/images/MsrZLine.png", "msrZLineButton_clicked()" },
};

constexpr MenuEntry kInsertEntries[] = {
    { "insertCutoutFromBaselineButton", ":/images/InsertCutoutBaseline.png",
        "insertCutoutFromBaselineButton_clicked()" },
    { "insertCutoutFromCenterlineButton", ":/images/InsertCutoutCenterline.png",
        "insertCutoutFromCenterlineButton_clicked()" },
    { "insertFileButton", ":/images/Import.png", "insertFileButton_clicked()" },
};

constexpr MenuEntry kQcEntries[] = {
    { "flatnessButton", ":/images/QcFlatness.png", "qcFlatnessButton_clicked()" },
    { "relativePositionButton", ":/images/QcRelativePosition.png", "qcRelativePositionButton_clicked()" },
};

// Caps the size only; whatever minimum the button already has stays in force.
void fixSize(QPushButton* b)
{
    b->setMaximumSize(Kit::PopupMenu::kItemSize, Kit::PopupMenu::kItemSize);
}

// Links neighbours pair by pair: A, B, C gives (A, B) and then (B, C). The pairs must run front to
// back, since a setTabOrder call moves its second widget to just behind the first. A list of one
// widget changes nothing.
void chainTabs(std::initializer_list<QWidget*> order)
{
    QWidget* previous = nullptr;
    for (QWidget* w : order) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

// The grey image of the entry shows when the button is disabled, checked or not.
void greyWhenCheckedToo(QPushButton* b, const char* image)
{
    // ":/images/Seam.png" becomes ":/images/SeamGrey.png". The path needs a dot, as the insert
    // position is taken from the last one.
    QString grey = QString::fromLatin1(image);
    grey.insert(grey.lastIndexOf(QLatin1Char('.')), QStringLiteral("Grey"));
    // icon() returns a copy, so the extended icon has to be set back on the button to take effect.
    QIcon icon = b->icon();
    // An icon keeps separate images for the checked (On) and unchecked (Off) states; this fills
    // the disabled one for On.
    icon.addFile(grey, QSize(), QIcon::Disabled, QIcon::On);
    b->setIcon(icon);
}

// Call this before the buttons are built; it prepares the menu widget only. With maximumPolicy the
// size hint becomes the upper limit, so a surrounding layout cannot stretch the menu.
void startGrid(Kit::PopupMenu* menu, const char* name, int width, int height, bool maximumPolicy)
{
    // A name that is already set wins over the default.
    if (menu->objectName().isEmpty())
        menu->setObjectName(QLatin1String(name));
    menu->resize(width, height);
    if (maximumPolicy)
        menu->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
}

} // namespace icon_popup_menus
} // namespace

namespace d = icon_popup_menus;

// ---------------------------------------------------------------- create

CreatePopupMenu::CreatePopupMenu(QWidget* parent)
    : Kit::PopupMenu(parent)
    , m_form(std::make_unique<CreatePopupMenuForm>())
{
    CreatePopupMenuForm& f = *m_form;
    // Three 48-pixel columns with two gaps of 2 make 148; the four rows of twelve entries make 4 *
    // 48 + 3 * 2 = 198.
    d::startGrid(this, "CreatePopupMenuClass", 148, 198, true);
    setEnabled(true);
    setAutoFillBackground(true);
    // The vector is only a temporary index. The buttons are children of the menu, which deletes
    // them, so the form's raw pointers stay valid as long as the menu lives.
    const std::vector<QPushButton*> b = buildIconGrid(this, entries(), f.gridLayout);
    // The indexing is unchecked: the table must hold at least twelve rows for b[11] to exist.
    f.lineDiagButton = b[0];
    f.lineVerButton = b[1];
    f.lineHorButton = b[2];
    f.linePerpButton = b[3];
    f.arcButton = b[4];
    f.circleButton = b[5];
    f.lineGravHorButton = b[6];
    f.lineAngleButton = b[7];
    f.backSplashButton = b[8];
    f.bumpOutButton = b[9];
    f.minRectButton = b[10];
    f.rectButton = b[11];
    for (QPushButton* fixed :
        { f.linePerpButton, f.lineGravHorButton, f.lineAngleButton, f.minRectButton, f.rectButton })
        d::fixSize(fixed);
    // The buttons left out here keep their place from creation order.
    d::chainTabs({ f.lineDiagButton, f.lineVerButton, f.lineHorButton });
}

// Frees the form struct only. It goes before the QWidget base deletes the child buttons, so
// nothing that runs during their destruction may use the form.
CreatePopupMenu::~CreatePopupMenu() = default;

// The span views an array of static storage, so it stays valid for the whole run and can be read
// without creating a menu.
std::span<const MenuEntry> CreatePopupMenu::entries()
{
    return d::kCreateEntries;
}

void CreatePopupMenu::changeEvent(QEvent* event)
{
    Kit::PopupMenu::changeEvent(event);
}

// ---------------------------------------------------------------- edit

EditPopupMenu::EditPopupMenu(QWidget* parent)
    : Kit::PopupMenu(parent)
    , m_form(std::make_unique<EditPopupMenuForm>())
{
    EditPopupMenuForm& f = *m_form;
    // Five grid rows give the height: 5 * 48 + 4 * 2 = 248.
    d::startGrid(this, "EditPopupMenuClass", 148, 248, true);
    setEnabled(true);
    setAutoFillBackground(true);
    const std::vector<QPushButton*> b = buildIconGrid(this, entries(), f.gridLayout);
    f.trimButton = b[0];
    f.filletButton = b[1];
    f.tangentButton = b[2];
    f.imperfectTrimButton = b[3];
    f.splitButton = b[4];
    f.splitPosButton = b[5];
    f.breakButton = b[6];
    f.offsetButton = b[7];
    f.extendButton = b[8];
    f.adjRadiusButton = b[9];
    f.colorButton = b[10];
    f.layerButton = b[11];
    f.ctProfileButton = b[12];
    f.seamButton = b[13];
    for (QPushButton* fixed : { f.tangentButton, f.imperfectTrimButton }) {
        d::fixSize(fixed);
        // Auto-exclusive buttons under one parent uncheck each other; switching it off takes these
        // two out of that group.
        fixed->setAutoExclusive(false);
    }
    f.ctProfileButton->setEnabled(true);
    f.seamButton->setEnabled(true);
    // The index must name the same row as the button beside it, here 12 for b[12]. The normal icon
    // must already be set, because the helper extends it instead of building a new one.
    d::greyWhenCheckedToo(f.ctProfileButton, entries()[12].look);
    d::greyWhenCheckedToo(f.seamButton, entries()[13].look);
    d::chainTabs({ f.trimButton, f.filletButton, f.tangentButton });
}

EditPopupMenu::~EditPopupMenu() = default;

std::span<const MenuEntry> EditPopupMenu::entries()
{
    return d::kEditEntries;
}

void EditPopupMenu::changeEvent(QEvent* event)
{
    Kit::PopupMenu::changeEvent(event);
}

// ---------------------------------------------------------------- measuring tools

MsrPopupMenu::MsrPopupMenu(QWidget* parent)
    : Kit::PopupMenu(parent)
    , m_form(std::make_unique<MsrPopupMenuForm>())
{
    MsrPopupMenuForm& f = *m_form;
    // Nine entries make a square of three rows and three columns, 148 pixels each way.
    d::startGrid(this, "MsrPopupMenuClass", 148, 148, true);
    setEnabled(true);
    const std::vector<QPushButton*> b = buildIconGrid(this, entries(), f.gridLayout);
    f.horButton = b[0];
    f.verButton = b[1];
    f.alignedButton = b[2];
    f.radiusButton = b[3];
    f.lineAngleButton = b[4];
    f.planeAngleButton = b[5];
    f.lengthButton = b[6];
    f.areaButton = b[7];
    f.zLineButton = b[8];
    // Tab goes from alignedButton straight to lengthButton and areaButton; the radius and the two
    // angle buttons, passed over here, follow after areaButton.
    d::chainTabs({ f.horButton, f.verButton, f.alignedButton, f.lengthButton, f.areaButton });
}

MsrPopupMenu::~MsrPopupMenu() = default;

std::span<const MenuEntry> MsrPopupMenu::entries()
{
    return d::kMsrEntries;
}

void MsrPopupMenu::changeEvent(QEvent* event)
{
    Kit::PopupMenu::changeEvent(event);
}

// ---------------------------------------------------------------- insert

InsertPopupMenu::InsertPopupMenu(QWidget* parent)
    : Kit::PopupMenu(parent)
    , m_form(std::make_unique<InsertPopupMenuForm>())
{
    InsertPopupMenuForm& f = *m_form;
    // One row of three. This menu keeps the size policy it has from its base, unlike the others
    // here.
    d::startGrid(this, "InsertPopupMenuClass", 148, 48, false);
    const std::vector<QPushButton*> b = buildIconGrid(this, entries(), f.gridLayout);
    f.insertCutoutFromBaselineButton = b[0];
    f.insertCutoutFromCenterlineButton = b[1];
    f.insertFileButton = b[2];
    // Inside a dialog, push buttons are auto-default and react to Enter when focused; switching it
    // off prevents that wherever the menu is placed.
    for (QPushButton* button : b)
        button->setAutoDefault(false);
}

InsertPopupMenu::~InsertPopupMenu() = default;

std::span<const MenuEntry> InsertPopupMenu::entries()
{
    return d::kInsertEntries;
}

// ---------------------------------------------------------------- quality checks

QcPopupMenu::QcPopupMenu(QWidget* parent)
    : Kit::PopupMenu(parent)
    , m_form(std::make_unique<QcPopupMenuForm>())
{
    QcPopupMenuForm& f = *m_form;
    // Two entries fill part of one row: 2 * 48 + 2 = 98 wide.
    d::startGrid(this, "QcPopupMenuClass", 98, 48, true);
    setEnabled(true);
    const std::vector<QPushButton*> b = buildIconGrid(this, entries(), f.gridLayout);
    f.flatnessButton = b[0];
    f.relativePositionButton = b[1];
}

QcPopupMenu::~QcPopupMenu() = default;

std::span<const MenuEntry> QcPopupMenu::entries()
{
    return d::kQcEntries;
}

void QcPopupMenu::changeEvent(QEvent* event)
{
    Kit::PopupMenu::changeEvent(event);
}

} // namespace FieldCore
