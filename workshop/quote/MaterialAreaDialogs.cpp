/*
 * Lets the user choose how the area of a material or slab item is measured and, for the custom
 * choice, type a length and width. The first dialog works on its own copy of the item: it prices
 * that copy under each method for the button descriptions, and a click stores the choice in it,
 * runs the calculator if needed, optionally saves the default and accepts. The caller gets the
 * result from item(). The calculator stores no size; it reads both edits afresh whenever the area
 * or size is asked for. Sizes are kept in millimetres and converted only for display.
 */
#include "workshop/quote/MaterialAreaDialogs.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QCommandLinkButton>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "base/text/NumberText.h"
#include "base/text/TypedText.h"
#include "base/text/Units.h"
#include "icons/Icons.h"
#include "workshop/quote/NewQuoteItemDialog.h"
#include "workshop/quote/model/QuoteSettings.h"

namespace QuoteModule {

namespace {

// The mark of a description line that is left out (an unknown value is -1).
constexpr double kNoLine = -2.0;

// Two marks share the negative range: -1 prints a question mark, -2 drops the line. The limit lies
// halfway between them, so neither needs an exact comparison of doubles: -1.0 is not below -1.5,
// -2.0 is.
bool isNoLine(double value)
{
    return value < -1.5;
}

// Items of any other source show an area of 0 for the shape and bounding box methods, whatever
// their area data holds.
bool hasShapeAreas(int32_t source)
{
    return source == QuoteItem::Material || source == QuoteItem::MaterialSlab || source == QuoteItem::InventorySlab;
}

// A side of the custom area typed in the workshop's unit, in millimetres: in inches also a
// whole and a fraction ("97 1/2"), as Slab Stock and Draw read a length.
Tqn::Result<double> typedSide(const QLineEdit* edit, char decimalSign)
{
    return Tqn::readTypedLength(edit->text().toStdString(), Tqn::currentUnitIndex(), decimalSign);
}

} // namespace

int quoteUnitIndex()
{
    // These are indices into the unit table that unitFactor and areaUnitName also use, so they
    // have to follow its order. Index 3 gives 4, and every other index gives 2.
    constexpr int kInch = 3;
    constexpr int kFoot = 4;
    constexpr int kMetre = 2;
    return Tqn::currentUnitIndex() == kInch ? kFoot : kMetre;
}

// The item is copied, so a rejected dialog leaves the caller's item as it was. The area price in
// it is in the base currency; the exchange rate turns it into the quote's currency for display.
EditMaterialAreaDialog::EditMaterialAreaDialog(
    const QuoteItem& item, double exchangeRate, int currency, QWidget* parent)
    : QDialog(parent)
    , m_item(item)
    , m_exchangeRate(exchangeRate)
    , m_currency(currency)
{
    setObjectName(QStringLiteral("EditMaterialAreaDialogClass"));
    setWindowTitle(tr("Edit Material Area"));
    resize(322, 364);
    struct MethodButton {
        const char* name;
        QString text;
        QString whatsThis;
        const char* icon;
    };
    // The order is that of the area types 1 to 4, because a button's place plus one is used as its
    // type throughout the class.
    const MethodButton methods[4] = {
        { "shapeButton", tr("Use Shape's Area"),
            tr("Use the actual area of the pieces when calculating the material costs."), ":/images/shape_area.png" },
        { "bboxButton", tr("Use Shape's Bounding Box Area"),
            tr("Use the area of the bounding box of each piece when calculating the material costs."),
            ":/images/boundingbox_area.png" },
        { "slabButton", tr("Use Entire Slab"),
            tr("Use the area of the entire slab when calculating the material costs."), ":/images/slab_area.png" },
        { "customButton", tr("Use Custom Area"),
            tr("Use a specified length and width when calculating the material costs."), ":/images/custom_area.png" },
    };
    auto* column = new QVBoxLayout(this);
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (int i = 0; i < 4; ++i) {
        auto* button = new QCommandLinkButton(methods[i].text, this);
        button->setObjectName(QString::fromLatin1(methods[i].name));
        button->setWhatsThis(methods[i].whatsThis);
        button->setIcon(Tqn::Icons::icon(QString::fromLatin1(methods[i].icon)));
        button->setIconSize(QSize(48, 48));
        button->setCheckable(true);
        // Push buttons in a dialog are auto-default, so Return on a focused one would click it,
        // and a click here chooses the method and closes the dialog.
        button->setAutoDefault(false);
        button->setMinimumHeight(70);
        // The group id is the area type itself: idClicked hands it to setMode unchanged, so the
        // first button sends 1 and the last 4.
        group->addButton(button, i + 1);
        column->addWidget(button);
        m_buttons[i] = button;
    }
    column->addStretch();
    auto* bottom = new QHBoxLayout();
    m_setAsDefaultCheck = new QCheckBox(tr("Set as default"), this);
    m_setAsDefaultCheck->setObjectName(QStringLiteral("setAsDefaultCheck"));
    m_setAsDefaultCheck->setWhatsThis(tr("Select this to remember your choice and reapply it for all new quotes."));
    m_cancelButton = new QPushButton(tr("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    bottom->addWidget(m_setAsDefaultCheck);
    bottom->addStretch();
    bottom->addWidget(m_cancelButton);
    column->addLayout(bottom);

    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // idClicked comes only from a user's click, not from setChecked. Marking the present method
    // further down therefore does not run setMode, which would accept the dialog before it is
    // shown.
    connect(group, &QButtonGroup::idClicked, this, &EditMaterialAreaDialog::setMode);

    // Runs before the type is read below, as it also creates the area data of an item that has
    // none.
    updateDescriptions();
    const bool slab = m_item.source == QuoteItem::MaterialSlab || m_item.source == QuoteItem::InventorySlab;
    // The slab method makes sense only for an item that is a slab. The button is hidden rather
    // than left out, so that the places of the others still match their types.
    m_buttons[2]->setVisible(slab);
    m_setAsDefaultCheck->setText(tr("Set as default for '%1'").arg(m_item.typeDisplayText()));
    const int type = m_item.areaData ? m_item.areaData->type : QuoteItem::None;
    // A type outside 1 to 4 leaves every button unchecked.
    if (type >= 1 && type <= 4) {
        m_buttons[type - 1]->setChecked(true);
        m_buttons[type - 1]->setFocus();
    }
    // Descriptions and visibility both change the size hint, so the final size is taken after
    // them.
    resize(sizeHint());
}

// Null for a type outside 1 to 4, which callers have to check.
QCommandLinkButton* EditMaterialAreaDialog::button(int areaType) const
{
    return areaType >= 1 && areaType <= 4 ? m_buttons[areaType - 1] : nullptr;
}

// The item's total depends on the area type, so each type is set in turn on the copy, the total is
// read, and the item's own type is put back at the end. The reference points into m_item, which is
// how total() sees each change; leaving early would keep a wrong type.
void EditMaterialAreaDialog::updateDescriptions()
{
    if (!m_item.areaData)
        m_item.areaData = QuoteItem::AreaData {};
    QuoteItem::AreaData& areaData = *m_item.areaData;
    const QuoteItem::AreaType own = areaData.type;
    const bool shapes = hasShapeAreas(m_item.source);
    areaData.type = QuoteItem::ShapeArea;
    setAreaDescription(m_buttons[0], shapes ? areaData.shapeArea.value_or(0.0) : 0.0, m_item.total());
    areaData.type = QuoteItem::ShapeBoundingBoxArea;
    setAreaDescription(m_buttons[1], shapes ? areaData.shapeBBoxArea.value_or(0.0) : 0.0, m_item.total());
    areaData.type = QuoteItem::EntireSlab;
    // Only the price is shown for the slab; its area line is left out.
    setAreaDescription(m_buttons[2], kNoLine, m_item.total());
    areaData.type = QuoteItem::CustomArea;
    const double custom = areaData.customLength.value_or(0.0) * areaData.customWidth.value_or(0.0);
    // A missing length or width counts 0 and makes the product 0. There is then no rectangle to
    // price, and both lines show a question mark instead of a zero.
    if (custom > 0.0)
        setAreaDescription(m_buttons[3], custom, m_item.total());
    else
        setAreaDescription(m_buttons[3], -1.0, -1.0);
    areaData.type = own;
}

// Takes the area in mm² and the price in the base currency; either may be one of the two negative
// marks.
void EditMaterialAreaDialog::setAreaDescription(QCommandLinkButton* target, double area, double price)
{
    QString areaLine;
    if (!isNoLine(area)) {
        // The line break belongs to the area line, so leaving that line out does not put an empty
        // line above the price.
        areaLine = QStringLiteral("%1: %2 %3\n")
                       .arg(tr("Area"), area < 0.0 ? QStringLiteral("? ") : areaText(area),
                           Tqn::areaUnitName(quoteUnitIndex()));
    }
    QString priceLine;
    if (!isNoLine(price)) {
        priceLine = QStringLiteral("%1: %2 %3")
                        .arg(tr("Price"), price < 0.0 ? QStringLiteral("? ") : priceText(price, m_exchangeRate),
                            quoteCurrencyCode(m_currency));
    }
    target->setDescription(QStringLiteral("%1%2").arg(areaLine, priceLine));
}

// Finishes the dialog for the chosen method. As a public slot it can also be called without a
// click, so it checks and focuses the button itself.
void EditMaterialAreaDialog::setMode(int areaType)
{
    if (!m_item.areaData)
        m_item.areaData = QuoteItem::AreaData {};
    QuoteItem::AreaData& areaData = *m_item.areaData;
    areaData.type = static_cast<QuoteItem::AreaType>(areaType);
    if (QCommandLinkButton* chosen = button(areaType)) {
        chosen->setChecked(true);
        chosen->setFocus();
    }
    if (areaType == QuoteItem::CustomArea) {
        // The calculator does no currency conversion, so the price is multiplied by the rate here:
        // 0.00002 per mm² at a rate of 1.5 is passed as 0.00003.
        CalculateCustomAreaDialog calculator(
            { areaData.customLength.value_or(0.0), areaData.customWidth.value_or(0.0) },
            m_item.pricing.areaPrice.value_or(0.0) * m_exchangeRate, m_currency, this);
        // Cancelling the calculator keeps this dialog open, with the earlier length and width
        // untouched and no default saved, so another method can still be picked.
        if (calculator.exec() != QDialog::Accepted)
            return;
        // The calculator's OK accepts only an area above 0, so both sides are positive numbers by
        // now.
        const auto [length, width] = calculator.customSize();
        areaData.customLength = length;
        areaData.customWidth = width;
    }
    if (m_setAsDefaultCheck->isChecked()) {
        QuoteSettings settings;
        // A custom rectangle belongs to one item and cannot be a default. The user is told which
        // default stays, and the choice still applies to this item. Other methods are remembered
        // separately for each item source.
        if (areaType == QuoteItem::CustomArea) {
            showMessage(this, QMessageBox::Warning, tr("Invalid Default"),
                tr("'%1' cannot be used as default.\nThe default will remain '%2'.")
                    .arg(getTypeText(QuoteItem::CustomArea), getTypeText(settings.lastUsedArea(m_item.source))));
        }
        else {
            settings.setLastUsedArea(m_item.source, areaType);
        }
    }
    accept();
}

CalculateCustomAreaDialog::CalculateCustomAreaDialog(
    std::pair<double, double> size, double areaPrice, int currency, QWidget* parent)
    : QDialog(parent)
    , m_areaPrice(areaPrice)
    , m_decimalSign(Tqn::typedDecimalSign())
{
    setObjectName(QStringLiteral("CalculateCustomAreaDialogClass"));
    setWindowTitle(tr("Calculate Custom Area"));
    resize(195, 175);
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("customGridLayout"));
    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaximumWidth(60);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    m_lengthEdit = edit("lengthEdit");
    m_widthEdit = edit("widthEdit");
    m_areaValueLabel = label("areaValueLabel", QString());
    m_areaValueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label("lengthLabel", tr("Length")), 0, 0);
    grid->addWidget(m_lengthEdit, 0, 1);
    grid->addWidget(label("lengthUnitLabel", Tqn::currentUnitName()), 0, 2);
    grid->addWidget(label("widthLabel", tr("Width")), 1, 0);
    grid->addWidget(m_widthEdit, 1, 1);
    grid->addWidget(label("widthUnitLabel", Tqn::currentUnitName()), 1, 2);
    grid->addWidget(label("areaLabel", tr("Area")), 2, 0);
    grid->addWidget(m_areaValueLabel, 2, 1);
    grid->addWidget(label("areaUnitLabel", Tqn::areaUnitName(quoteUnitIndex())), 2, 2);
    column->addLayout(grid);
    auto* priceRow = new QHBoxLayout();
    priceRow->addWidget(label("label_2", tr("Price")));
    priceRow->addStretch();
    m_priceLabel = label("priceLabel", QString());
    priceRow->addWidget(m_priceLabel);
    priceRow->addWidget(label("priceUnitLabel", quoteCurrencyCode(currency)));
    column->addLayout(priceRow);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    m_okButton = new QPushButton(tr("OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_cancelButton = new QPushButton(tr("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    column->addLayout(buttons);

    // Binds on_okButton_clicked through the object name okButton, so it has to follow the naming
    // of the buttons; renaming either side breaks the link without a compile error.
    QMetaObject::connectSlotsByName(this);
    connect(m_lengthEdit, &QLineEdit::textChanged, this, &CalculateCustomAreaDialog::updateAreaAndPrice);
    connect(m_widthEdit, &QLineEdit::textChanged, this, &CalculateCustomAreaDialog::updateAreaAndPrice);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // The edits are already connected, so the first setText updates the result while the width is
    // still empty, which counts as area 0. The call after both texts are set gives the final
    // values.
    m_lengthEdit->setText(Tqn::typedNumberText(Tqn::formatLength(size.first), m_decimalSign));
    m_widthEdit->setText(Tqn::typedNumberText(Tqn::formatLength(size.second), m_decimalSign));
    updateAreaAndPrice();
}

// A side of 0 is valid and gives 0, so callers can tell an unreadable entry (-1) from an empty
// rectangle.
double CalculateCustomAreaDialog::customArea() const
{
    const Tqn::Result<double> length = typedSide(m_lengthEdit, m_decimalSign);
    const Tqn::Result<double> width = typedSide(m_widthEdit, m_decimalSign);
    if (!length || !width || *length < 0.0 || *width < 0.0)
        return -1.0;
    return *length * *width;
}

// Unlike customArea this does not reject a negative side, so the area should be checked first.
std::pair<double, double> CalculateCustomAreaDialog::customSize() const
{
    return { typedSide(m_lengthEdit, m_decimalSign).valueOr(0.0), typedSide(m_widthEdit, m_decimalSign).valueOr(0.0) };
}

void CalculateCustomAreaDialog::updateAreaAndPrice()
{
    // Half-typed text is normal while editing and shows as area 0 and price 0.
    double area = customArea();
    if (area < 0.0)
        area = 0.0;
    // The factor is the length of one unit in millimetres, squared for an area. In metres, 1000 by
    // 500 mm is 500000 / (1000 * 1000) = 0.5.
    const double factor = Tqn::unitFactor(quoteUnitIndex());
    m_areaValueLabel->setText(
        QString::fromStdString(Tqn::formatTypedNumber(area / (factor * factor), 4, m_decimalSign)));
    // The price is already in the quote's currency.
    m_priceLabel->setText(Tqn::typedNumberText(priceText(area * m_areaPrice, 1.0), m_decimalSign));
}

void CalculateCustomAreaDialog::on_okButton_clicked()
{
    // One test covers unreadable, negative and zero sides, since the area is -1 or 0 for them. The
    // dialog stays open for a correction.
    if (customArea() > 0.0) {
        accept();
        return;
    }
    showMessage(this, QMessageBox::Critical, tr("Invalid Area"),
        tr("The custom area must have a\npositive number for the Length and Width."));
}

} // namespace QuoteModule
