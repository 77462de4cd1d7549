/*
 * Edits one quote item on a copy: name, prices, length, area, quantity and tax exemption, with the
 * library's prices beside the item's own where they differ. showItem writes the copy into the
 * fields, and each text change runs back through updateValues into the copy and on to the total.
 * m_shown pairs the text put into a field with the exact value behind it, so an untouched field
 * gives back its value without rounding. Another name may bring another library id, which looks
 * the library prices up again and refills the form. OK checks the visible fields once more before
 * accepting.
 */
#include "workshop/quote/EditQuoteItemDialog.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "base/text/NumberText.h"
#include "base/text/TypedText.h"
#include "base/text/Units.h"
#include "widgets/db/PropertyDatabase.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/quote/MaterialAreaDialogs.h"
#include "workshop/quote/NewQuoteItemDialog.h"
#include "workshop/quote/TypedNumbers.h"
#include "workshop/quote/model/LibraryPricing.h"

namespace QuoteModule {

namespace {

// Tests whether a price is present, not its amount: a stored price of 0 counts as a price.
bool hasAnyPrice(const QuoteItem::Pricing& pricing)
{
    return pricing.unitPrice || pricing.areaPrice || pricing.lengthPrice;
}

// A field of a number typed as the program's language writes it; what is no number is
// refused on OK with the field's own words.
QLineEdit* numberEdit(QLineEdit* edit, char decimalSign)
{
    edit->setValidator(new TypedNumberValidator(decimalSign, edit));
    return edit;
}

} // namespace

// When the library has no price at all, the item's own pricing stands in for it. The differences
// in showItem are then 0 and the library rows stay hidden. The names come by value because they
// are sorted here.
EditQuoteItemDlg::EditQuoteItemDlg(const QuoteItem& item, double exchangeRate, int currency,
    const QuoteItem::Pricing& libraryPricing, std::vector<LibraryName> names, PriceSourceFactory prices,
    QWidget* parent)
    : QDialog(parent)
    , m_item(item)
    , m_exchangeRate(exchangeRate)
    , m_currency(currency)
    , m_libraryPricing(hasAnyPrice(libraryPricing) ? libraryPricing : item.pricing)
    , m_prices(std::move(prices))
    , m_decimalSign(Tqn::typedDecimalSign())
{
    setObjectName(QStringLiteral("EditQuoteItemDlgClass"));
    setWindowTitle(tr("Edit Item"));
    resize(400, 455);
    auto* grid = new QGridLayout(this);
    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    // The object names matter beyond styling: connectSlotsByName below finds the on_..._clicked
    // slots through them. Autodefault is off so that OK remains the button Enter presses.
    auto button = [this](const char* name, const QString& text, const QString& whatsThis) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setWhatsThis(whatsThis);
        return b;
    };
    // The index counts from 1 while the array counts from 0: spacer(1) is m_libSpacers[0], the gap
    // under the name, and spacer(4) is m_libSpacers[3], the gap above the length and area.
    auto spacer = [this](int index) {
        auto* w = new QWidget(this);
        w->setObjectName(QStringLiteral("libSpacerWidget%1").arg(index));
        w->setFixedHeight(6);
        m_libSpacers[index - 1] = w;
        return w;
    };
    const QString useThis = tr("Use this");
    m_nameComboBox = new QComboBox(this);
    m_nameComboBox->setObjectName(QStringLiteral("nameComboBox"));
    m_nameComboBox->setEditable(true);
    // A typed name is not added to the list on Enter, so the list holds library names only and
    // finding a text in it means that the library has it.
    m_nameComboBox->setInsertPolicy(QComboBox::NoInsert);
    m_nameComboBox->setWhatsThis(tr("Change the name of this item. If you select a name from the list, the prices "
                                    "for that item will be loaded from the library."));
    m_priceLabel = label("priceLabel", tr("Item price"));
    m_priceEdit = numberEdit(edit("priceEdit"), m_decimalSign);
    m_priceUnitLabel = label("priceUnitLabel", QStringLiteral("UNITS"));
    m_libraryPriceLabel = label("libraryPriceLabel", tr("Library item price"));
    // The library fields need no validator, being made read-only below; their texts change only
    // through showAmount and swapRow.
    m_libraryPriceEdit = edit("libraryPriceEdit");
    m_libraryPriceUnitLabel = label("libraryPriceUnitLabel", QStringLiteral("UNITS"));
    m_updatePriceButton = button("updatePriceButton", useThis, tr("Set this as the unit price."));
    m_lengthPriceLabel = label("lengthPriceLabel", tr("Length price"));
    m_lengthPriceEdit = numberEdit(edit("lengthPriceEdit"), m_decimalSign);
    m_lengthPriceUnitLabel = label("lengthPriceUnitLabel", QStringLiteral("UNITS"));
    m_libraryLengthPriceLabel = label("libraryLengthPriceLabel", tr("Library length price"));
    m_libraryLengthPriceEdit = edit("libraryLengthPriceEdit");
    m_libraryLengthPriceUnitLabel = label("libraryLengthPriceUnitLabel", QStringLiteral("UNITS"));
    m_updateLengthPriceButton = button("updateLengthPriceButton", useThis, tr("Set this price for the length."));
    m_areaPriceLabel = label("areaPriceLabel", tr("Area price"));
    m_areaPriceEdit = numberEdit(edit("areaPriceEdit"), m_decimalSign);
    m_areaPriceUnitLabel = label("areaPriceUnitLabel", QStringLiteral("UNITS"));
    m_libraryAreaPriceLabel = label("libraryAreaPriceLabel", tr("Library area price"));
    m_libraryAreaPriceEdit = edit("libraryAreaPriceEdit");
    m_libraryAreaPriceUnitLabel = label("libraryAreaPriceUnitLabel", QStringLiteral("UNITS"));
    m_updateAreaPriceButton = button("updateAreaPriceButton", useThis, tr("Set this price for the area."));
    m_lengthLabel = label("lengthLabel", tr("Length"));
    m_lengthEdit = numberEdit(edit("lengthEdit"), m_decimalSign);
    m_lengthUnitLabel = label("lengthUnitLabel", QStringLiteral("UNITS"));
    m_areaLabel = label("areaLabel", tr("Area"));
    m_areaEdit = edit("areaEdit");
    // For display only. The area follows from the item's area data, which the Change button edits.
    m_areaEdit->setEnabled(false);
    m_areaUnitLabel = label("areaUnitLabel", QStringLiteral("UNITS"));
    m_changeAreaButton = button("changeAreaButton", tr("Change..."),
        tr("Opens a dialog where you can select the method used to calculate the area."));
    m_quantityLabel = label("quantityLabel", tr("Quantity"));
    m_quantitySpinBox = new QSpinBox(this);
    m_quantitySpinBox->setObjectName(QStringLiteral("quantitySpinBox"));
    m_quantitySpinBox->setRange(0, 999999);
    m_quantitySpinBox->setValue(1);
    m_totalEditLabel = label("totalEditLabel", QString());
    m_totalUnitLabel = label("totalUnitLabel", QStringLiteral("UNITS"));
    m_noTaxesCheckBox = new QCheckBox(tr("Exempt from taxes"), this);
    m_noTaxesCheckBox->setObjectName(QStringLiteral("noTaxesCheckBox"));
    m_noTaxesCheckBox->setWhatsThis(tr("Select this to exempt this item from taxes."));
    m_okButton = button("okButton", tr("OK"), QString());
    m_okButton->setDefault(true);
    m_cancelButton = button("cancelButton", tr("Cancel"), QString());
    for (QLineEdit* library : { m_libraryPriceEdit, m_libraryLengthPriceEdit, m_libraryAreaPriceEdit }) {
        library->setReadOnly(true);
        QPalette palette = library->palette();
        palette.setColor(QPalette::Text, Qt::gray);
        library->setPalette(palette);
    }

    int row = 0;
    grid->addWidget(label("nameLabel", tr("Name")), row, 0);
    grid->addWidget(m_nameComboBox, row++, 1, 1, 3);
    grid->addWidget(spacer(1), row++, 0);
    // Places one line of the grid and moves on to the next; row is captured by reference, so these
    // calls and the direct addWidget calls share one counter. A null leaves its column empty.
    auto addRow = [&](QWidget* a, QWidget* b, QWidget* c, QWidget* d) {
        grid->addWidget(a, row, 0);
        grid->addWidget(b, row, 1);
        if (c != nullptr)
            grid->addWidget(c, row, 2);
        if (d != nullptr)
            grid->addWidget(d, row, 3);
        ++row;
    };
    addRow(m_priceLabel, m_priceEdit, m_priceUnitLabel, nullptr);
    addRow(m_libraryPriceLabel, m_libraryPriceEdit, m_libraryPriceUnitLabel, m_updatePriceButton);
    grid->addWidget(spacer(2), row++, 0);
    addRow(m_lengthPriceLabel, m_lengthPriceEdit, m_lengthPriceUnitLabel, nullptr);
    addRow(
        m_libraryLengthPriceLabel, m_libraryLengthPriceEdit, m_libraryLengthPriceUnitLabel, m_updateLengthPriceButton);
    grid->addWidget(spacer(3), row++, 0);
    addRow(m_areaPriceLabel, m_areaPriceEdit, m_areaPriceUnitLabel, nullptr);
    addRow(m_libraryAreaPriceLabel, m_libraryAreaPriceEdit, m_libraryAreaPriceUnitLabel, m_updateAreaPriceButton);
    grid->addWidget(spacer(4), row++, 0);
    addRow(m_lengthLabel, m_lengthEdit, m_lengthUnitLabel, nullptr);
    addRow(m_areaLabel, m_areaEdit, m_areaUnitLabel, m_changeAreaButton);
    addRow(m_quantityLabel, m_quantitySpinBox, nullptr, nullptr);
    grid->addWidget(label("totalLabel", tr("Total")), row, 0);
    auto* total = new QHBoxLayout();
    total->addWidget(m_totalEditLabel);
    total->addWidget(m_totalUnitLabel);
    total->addStretch();
    grid->addLayout(total, row++, 1, 1, 3);
    grid->addWidget(m_noTaxesCheckBox, row++, 0, 1, 2);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    grid->addLayout(buttons, row, 0, 1, 4);

    // The tab order follows the rows from top to bottom. A new field has to be entered here as
    // well, or Tab reaches it out of turn.
    QWidget* order[] = { m_nameComboBox, m_priceEdit, m_libraryPriceEdit, m_updatePriceButton, m_lengthPriceEdit,
        m_libraryLengthPriceEdit, m_updateLengthPriceButton, m_areaPriceEdit, m_libraryAreaPriceEdit,
        m_updateAreaPriceButton, m_lengthEdit, m_areaEdit, m_changeAreaButton, m_quantitySpinBox, m_noTaxesCheckBox,
        m_okButton, m_cancelButton };
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    const QString type = m_item.typeDisplayText();
    setWindowTitle(type.isEmpty() ? tr("Item") : tr("Edit %1").arg(type));
    const QString code = quoteCurrencyCode(m_currency);
    const QString lengthUnit = Tqn::unitName(quoteUnitIndex());
    const QString areaUnit = Tqn::areaUnitName(quoteUnitIndex());
    m_priceUnitLabel->setText(code);
    m_libraryPriceUnitLabel->setText(code);
    m_totalUnitLabel->setText(code);
    m_lengthUnitLabel->setText(lengthUnit);
    m_areaUnitLabel->setText(areaUnit);
    m_lengthPriceUnitLabel->setText(QStringLiteral("%1/%2").arg(code, lengthUnit));
    m_areaPriceUnitLabel->setText(QStringLiteral("%1/%2").arg(code, areaUnit));

    // Ordered by name without regard to case; equal names keep the library's order.
    std::stable_sort(names.begin(), names.end(), [](const LibraryName& a, const LibraryName& b) {
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });
    m_nameComboBox->clear();
    for (const LibraryName& entry : names)
        m_nameComboBox->addItem(entry.name, entry.id.toByteArray());
    // Looked up by id and not by name, so an item that was renamed in the quote still finds its
    // library entry.
    const int current = m_nameComboBox->findData(m_item.id.toByteArray());
    if (current >= 0 && !m_item.id.toByteArray().isEmpty()) {
        m_nameComboBox->setCurrentIndex(current);
    }
    else {
        // No entry is selected, but the item's own name stays in the edit line. The index is reset
        // first because changing it also replaces the edit text.
        m_nameComboBox->setCurrentIndex(-1);
        m_nameComboBox->setEditText(QString::fromStdString(m_item.name));
    }
    // Fills the fields before the change signals are connected, so the first filling does not
    // write half-filled fields back into the item.
    showItem();

    // Connects the on_..._clicked slots by object name. Connecting one of them by hand as well
    // would run it twice per click, which would make a swap undo itself.
    QMetaObject::connectSlotsByName(this);
    // Typing changes the edit text without choosing an entry, while choosing an entry changes the
    // index, so both signals are needed. Where both arrive for one change, the comparison of ids
    // in nameChanged(int) stops the second from doing the work again.
    connect(
        m_nameComboBox, &QComboBox::editTextChanged, this, qOverload<const QString&>(&EditQuoteItemDlg::nameChanged));
    connect(m_nameComboBox, &QComboBox::currentIndexChanged, this, qOverload<int>(&EditQuoteItemDlg::nameChanged));
    for (QLineEdit* priceEdit : { m_priceEdit, m_lengthPriceEdit, m_areaPriceEdit, m_lengthEdit }) {
        // textChanged also fires when code sets the text, which is how a swapped price reaches the
        // item and the total.
        connect(priceEdit, &QLineEdit::textChanged, this, &EditQuoteItemDlg::updateValuesAndTotal);
        connect(priceEdit, &QLineEdit::editingFinished, this, &EditQuoteItemDlg::editingFinished);
    }
    connect(m_quantitySpinBox, &QSpinBox::valueChanged, this, &EditQuoteItemDlg::updateValuesAndTotal);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Reads the names and ids of the library table that belongs to the item's source. Without a
// database, or for a source that has no table here, the list is empty, and nameChanged then takes
// any text without a look-up.
std::vector<EditQuoteItemDlg::LibraryName> EditQuoteItemDlg::collectLibraryNames(
    LibraryModule::LibraryDatabase* database, int32_t source)
{
    std::vector<LibraryName> names;
    if (database == nullptr)
        return names;
    LibraryModule::LibraryTable* table = nullptr;
    if (source == QuoteItem::Cutout)
        table = &database->cutouts();
    else if (source == QuoteItem::Profile)
        table = &database->profiles();
    else if (source == QuoteItem::Material)
        table = &database->materials();
    if (table == nullptr)
        return names;
    constexpr int32_t kNameField = 1;
    for (const auto& [name, id] : Tqn::PropertyDatabase::selectValues(*table, kNameField)) {
        const QByteArray packed = id.toByteArray();
        // Only a packed id of 20 bytes is unpacked; an entry with any other size keeps its name
        // and gets an empty id.
        names.push_back(
            { name.toString(), packed.size() == 20 ? Tqn::LibraryId::fromByteArray(packed) : Tqn::LibraryId() });
    }
    return names;
}

// Hides or shows the parts of a row together. Visibility is also state here: updateValues and the
// OK check skip a field that is hidden.
void EditQuoteItemDlg::setRowVisible(std::initializer_list<QWidget*> widgets, bool visible)
{
    for (QWidget* widget : widgets)
        widget->setVisible(visible);
}

// Puts an amount into a field and remembers the text together with the exact value, in the form in
// which amountOf will compare it.
void EditQuoteItemDlg::showAmount(QLineEdit* edit, double value, const QString& text)
{
    // Remembered first: setting the text runs the value update, which reads it.
    const QString typed = Tqn::typedNumberText(text, m_decimalSign);
    m_shown[edit] = { typed, value };
    edit->setText(typed);
}

// The stored value of a field, or nothing when its text is not a number. If 12.3456 was shown as
// 12.35 and the text is still 12.35, the answer is 12.3456; only another text is read and
// converted with the exchange rate and the units.
std::optional<double> EditQuoteItemDlg::amountOf(QLineEdit* edit, AmountKind kind) const
{
    const auto shown = m_shown.find(edit);
    // An empty remembered text does not count as a match, so an empty field is read as typed text
    // and not taken for a stored value.
    if (shown != m_shown.end() && !shown->second.text.isEmpty() && edit->text() == shown->second.text)
        return shown->second.value;
    const auto typed = Tqn::readTypedNumber(edit->text().toStdString(), m_decimalSign);
    if (!typed)
        return std::nullopt;
    return storedAmount(kind, *typed, m_exchangeRate, Tqn::ValueFormatter::current());
}

// Swaps the texts of a row, with the values they stand for, and toggles its label between the
// library's and the old price.
void EditQuoteItemDlg::swapRow(
    QLineEdit* own, QLineEdit* library, QLabel* label, const QString& libraryText, const QString& oldText)
{
    // The remembered pairs change places before the texts do, because own->setText runs
    // updateValues at once. With 10 in the own field and 12 from the library, that update finds
    // the text 12 paired with the library's exact value. In the other order it would convert the
    // displayed text instead.
    std::swap(m_shown[own], m_shown[library]);
    const QString ownText = own->text();
    own->setText(library->text());
    library->setText(ownText);
    // The label tells which price the read-only field now holds. A second click swaps back and
    // restores the first label.
    label->setText(label->text() == libraryText ? oldText : libraryText);
}

// Fills the form from m_item and m_libraryPricing and decides by the item's source which rows are
// visible. It runs on construction and again whenever the library id changes, so it has to set
// both states of each row.
void EditQuoteItemDlg::showItem()
{
    const auto source = m_item.source;
    // Copied before any field is written: once the signals are connected, each changed text below
    // runs updateValues, which writes to m_item. A missing price is shown as 0.
    const double u = m_item.pricing.unitPrice.value_or(0.0);
    const double l = m_item.pricing.lengthPrice.value_or(0.0);
    const double a = m_item.pricing.areaPrice.value_or(0.0);
    const double libU = m_libraryPricing.unitPrice.value_or(0.0);
    const double libL = m_libraryPricing.lengthPrice.value_or(0.0);
    const double libA = m_libraryPricing.areaPrice.value_or(0.0);

    showAmount(m_priceEdit, u, priceText(u, m_exchangeRate));
    // A unit price counts as different only above 0.001: 10 against 10.0005 hides the library row,
    // 10 against 10.01 shows it.
    const bool unitDiffers = std::abs(u - libU) > 0.001;
    setRowVisible({ m_libraryPriceLabel, m_libraryPriceEdit, m_libraryPriceUnitLabel, m_updatePriceButton,
                      m_libSpacers[0], m_libSpacers[1] },
        unitDiffers);
    if (unitDiffers)
        showAmount(m_libraryPriceEdit, libU, priceText(libU, m_exchangeRate));
    // Set again on each filling, because a swap may have left the label at the old price.
    m_libraryPriceLabel->setText(tr("Library item price"));

    // The sources that are counted in pieces. For the others the spin box is hidden, which keeps
    // updateValues from writing its number into the item.
    const bool counted = source == QuoteItem::Cutout || source == QuoteItem::MaterialSlab
        || source == QuoteItem::InventorySlab || source == QuoteItem::User;
    setRowVisible({ m_quantityLabel, m_quantitySpinBox }, counted);
    if (counted)
        m_quantitySpinBox->setValue(m_item.quantity);

    const bool profile = source == QuoteItem::Profile;
    setRowVisible({ m_lengthPriceLabel, m_lengthPriceEdit, m_lengthPriceUnitLabel, m_lengthLabel, m_lengthEdit,
                      m_lengthUnitLabel },
        profile);
    // Length prices, like area prices below, are compared much more finely than the unit price: a
    // difference of 0.0005 counts here but not there.
    const bool lengthDiffers = profile && std::abs(l - libL) >= 1e-12;
    setRowVisible({ m_libraryLengthPriceLabel, m_libraryLengthPriceEdit, m_libraryLengthPriceUnitLabel,
                      m_updateLengthPriceButton, m_libSpacers[2] },
        lengthDiffers);
    if (profile) {
        showAmount(m_lengthPriceEdit, l, lengthPriceText(l, m_exchangeRate));
        showAmount(m_libraryLengthPriceEdit, libL, lengthPriceText(libL, m_exchangeRate));
        const double length = m_item.length.value_or(0.0);
        showAmount(m_lengthEdit, length, lengthText(length));
        if (lengthDiffers) {
            // The gap above the length rows was hidden together with the unit price's library row
            // if that one is equal. It is needed again here, so this has to come after the unit
            // price section.
            m_libSpacers[1]->setVisible(true);
            m_libraryLengthPriceUnitLabel->setText(m_lengthPriceUnitLabel->text());
        }
        m_libraryLengthPriceLabel->setText(tr("Library length price"));
    }

    const bool areaPriced
        = source == QuoteItem::Material || source == QuoteItem::MaterialSlab || source == QuoteItem::InventorySlab;
    setRowVisible({ m_areaPriceLabel, m_areaPriceEdit, m_areaPriceUnitLabel, m_areaLabel, m_areaEdit, m_areaUnitLabel,
                      m_changeAreaButton },
        areaPriced);
    const bool areaDiffers = areaPriced && std::abs(a - libA) >= 1e-12;
    setRowVisible({ m_libraryAreaPriceLabel, m_libraryAreaPriceEdit, m_libraryAreaPriceUnitLabel,
                      m_updateAreaPriceButton, m_libSpacers[3] },
        areaDiffers);
    if (areaPriced) {
        showAmount(m_areaPriceEdit, a, areaPriceText(a, m_exchangeRate));
        showAmount(m_libraryAreaPriceEdit, libA, areaPriceText(libA, m_exchangeRate));
        // Set directly and not through showAmount, since this field is never read back and needs
        // no remembered value.
        m_areaEdit->setText(Tqn::typedNumberText(areaText(m_item.pricedArea()), m_decimalSign));
        if (areaDiffers) {
            // Brings back the gap above the area rows, which the length section has just hidden
            // for a source that is not a profile.
            m_libSpacers[2]->setVisible(true);
            m_libraryAreaPriceUnitLabel->setText(m_areaPriceUnitLabel->text());
        }
        m_libraryAreaPriceLabel->setText(tr("Library area price"));
    }

    const bool user = source == QuoteItem::User;
    m_noTaxesCheckBox->setVisible(user);
    // Cleared for the other sources, so a hidden box never carries a check mark.
    m_noTaxesCheckBox->setChecked(user && m_item.isTaxExempt);
    updateTotal();
    resize(sizeHint());
    // Waits for the event loop, so that the layout has its new size when the width is read.
    QTimer::singleShot(0, this, &EditQuoteItemDlg::fixLabelColumnWidth);
}

// Pins the spacer in the label column to its present width, so the column does not shrink when a
// swap puts a shorter label in. A hidden spacer is skipped, as its width need not match the
// present layout.
void EditQuoteItemDlg::fixLabelColumnWidth()
{
    if (m_libSpacers[1]->isVisible())
        m_libSpacers[1]->setFixedWidth(m_libSpacers[1]->width());
}

// Follows the typed text. A name outside the library turns red but remains allowed; with an empty
// list there is nothing to compare with, and the colour stays.
void EditQuoteItemDlg::nameChanged(const QString& text)
{
    if (m_nameComboBox->count() == 0)
        return;
    QLineEdit* line = m_nameComboBox->lineEdit();
    // Case counts: with "Granite" in the list, "granite" is not found and turns red.
    const int found = m_nameComboBox->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QPalette palette = line->palette();
    if (found < 0) {
        palette.setColor(QPalette::Text, Qt::red);
        line->setPalette(palette);
        // The index may still point at the entry chosen before. The other overload compares the
        // texts, sees that they differ and clears the id.
        nameChanged(m_nameComboBox->currentIndex());
        return;
    }
    palette.setColor(QPalette::Text, QApplication::palette().color(QPalette::Text));
    line->setPalette(palette);
    // A new index brings the other overload through currentIndexChanged. An unchanged index sends
    // no signal, so in that case it is called directly.
    if (found != m_nameComboBox->currentIndex())
        m_nameComboBox->setCurrentIndex(found);
    else
        nameChanged(found);
}

// Gives the item the id of the chosen entry and looks up its library prices. The item's own prices
// stay; the new library prices appear beside them, to be taken over with the buttons.
void EditQuoteItemDlg::nameChanged(int index)
{
    Tqn::LibraryId id;
    // Typing can leave the index on an entry whose name is no longer in the edit line, so the
    // index counts only while both texts agree. Otherwise the id stays empty.
    if (index >= 0 && m_nameComboBox->currentText() == m_nameComboBox->itemText(index)) {
        const QByteArray packed = m_nameComboBox->itemData(index).toByteArray();
        if (packed.size() == 20)
            id = Tqn::LibraryId::fromByteArray(packed);
    }
    // The same id means the same prices: no look-up, and the fields are not refilled under the
    // user's hands.
    if (id == m_item.id)
        return;
    // Set before the look-up, which is given the whole item. Without a price source, or when the
    // look-up finds nothing, the previous library prices stay.
    m_item.id = id;
    // The source lives for this look-up only: the library is not held while the dialog waits.
    if (const std::unique_ptr<PriceSource> source = m_prices ? m_prices() : nullptr) {
        if (const auto pricing = lookUpLibraryPricing(*source, m_item))
            m_libraryPricing = *pricing;
    }
    // Readable amounts typed so far are not lost by the refill, as updateValues has already put
    // them into m_item.
    showItem();
}

// Only texts and remembered values are exchanged here; the item and its total follow through the
// textChanged signal of the price field.
void EditQuoteItemDlg::on_updatePriceButton_clicked()
{
    swapRow(m_priceEdit, m_libraryPriceEdit, m_libraryPriceLabel, tr("Library item price"), tr("Old item price"));
}

void EditQuoteItemDlg::on_updateLengthPriceButton_clicked()
{
    swapRow(m_lengthPriceEdit, m_libraryLengthPriceEdit, m_libraryLengthPriceLabel, tr("Library length price"),
        tr("Old length price"));
}

void EditQuoteItemDlg::on_updateAreaPriceButton_clicked()
{
    swapRow(m_areaPriceEdit, m_libraryAreaPriceEdit, m_libraryAreaPriceLabel, tr("Library area price"),
        tr("Old area price"));
}

void EditQuoteItemDlg::on_changeAreaButton_clicked()
{
    // Brings the item up to date with the fields, so the area dialog starts from the amounts now
    // typed.
    updateValues();
    EditMaterialAreaDialog dialog(m_item, m_exchangeRate, m_currency, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only the area data is taken over; anything else in the area dialog's item is left behind.
    m_item.areaData = dialog.item().areaData;
    m_areaEdit->setText(Tqn::typedNumberText(areaText(m_item.pricedArea()), m_decimalSign));
    updateTotal();
}

// Rounds the three price texts to two decimals when a field is left: 5.678 becomes 5.68, and the
// changed text runs through updateValues like typing. The length keeps its digits, and a text that
// is no number stays for OK to refuse.
void EditQuoteItemDlg::editingFinished()
{
    for (QLineEdit* edit : { m_priceEdit, m_lengthPriceEdit, m_areaPriceEdit }) {
        if (const auto value = Tqn::readTypedNumber(edit->text().toStdString(), m_decimalSign))
            edit->setText(QString::fromStdString(Tqn::formatTypedNumber(*value, 2, m_decimalSign)));
    }
}

// Copies the readable fields into the item. A text that is no number at the moment, such as an
// empty field during typing, leaves the last good value in place, so the total stays usable.
void EditQuoteItemDlg::updateValues()
{
    if (const auto p = amountOf(m_priceEdit, AmountKind::Money))
        m_item.pricing.unitPrice = *p;
    // isHidden asks whether the field itself was hidden. isVisible would also be false while the
    // dialog is not yet on screen, and the values would be skipped then.
    if (!m_lengthPriceEdit->isHidden()) {
        if (const auto l = amountOf(m_lengthPriceEdit, AmountKind::LengthPrice))
            m_item.pricing.lengthPrice = *l;
        if (const auto length = amountOf(m_lengthEdit, AmountKind::Length))
            m_item.length = *length;
    }
    if (!m_areaPriceEdit->isHidden()) {
        if (const auto a = amountOf(m_areaPriceEdit, AmountKind::AreaPrice))
            m_item.pricing.areaPrice = *a;
    }
    // Profiles and materials show no quantity: theirs stays as it is.
    if (!m_quantitySpinBox->isHidden())
        m_item.quantity = m_quantitySpinBox->value();
}

// The order matters: the total is computed from m_item and not from the fields.
void EditQuoteItemDlg::updateValuesAndTotal()
{
    updateValues();
    updateTotal();
}

// shownTotal already takes the exchange rate, so priceText gets 1.0; passing the rate again would
// apply it twice.
void EditQuoteItemDlg::updateTotal()
{
    // The row's total as the quote prints it.
    m_totalEditLabel->setText(Tqn::typedNumberText(priceText(m_item.shownTotal(m_exchangeRate), 1.0), m_decimalSign));
}

// Checks from top to bottom and stops at the first bad field, with a message and the focus on it.
// Values accepted before that point are already in m_item, which does no harm: it is the dialog's
// own copy and the dialog stays open.
void EditQuoteItemDlg::on_okButton_clicked()
{
    auto refuse = [this](const QString& title, const QString& text, QWidget* focus) {
        showMessage(this, QMessageBox::Critical, title, text);
        focus->setFocus();
    };
    const QString name = m_nameComboBox->currentText();
    if (name.isEmpty())
        return refuse(tr("Invalid Name"), tr("Name cannot be empty."), m_nameComboBox);
    // Each amount whose text is still the one shown keeps its stored value; only edited texts
    // are converted.
    const auto price = amountOf(m_priceEdit, AmountKind::Money);
    // Tests for a missing number, not for zero: a price of 0 is accepted.
    if (!price)
        return refuse(tr("Invalid Price"), tr("Price is not a valid number."), m_priceEdit);
    m_item.pricing.unitPrice = *price;
    // A hidden field must not be checked, as the user could neither see nor correct a bad text in
    // it.
    if (!m_lengthPriceEdit->isHidden()) {
        const auto lengthPrice = amountOf(m_lengthPriceEdit, AmountKind::LengthPrice);
        if (!lengthPrice)
            return refuse(tr("Invalid Length Price"), tr("Length price is not a valid number."), m_lengthPriceEdit);
        m_item.pricing.lengthPrice = *lengthPrice;
        const auto mm = amountOf(m_lengthEdit, AmountKind::Length);
        if (!mm)
            return refuse(tr("Invalid Length"), tr("Length is not a valid number."), m_lengthEdit);
        // Written as a negated comparison so that NaN is refused together with 0 and negative
        // lengths.
        if (!(*mm > 0.0))
            return refuse(tr("Invalid Length"), tr("Length must be larger than 0."), m_lengthEdit);
        m_item.length = *mm;
    }
    if (!m_areaPriceEdit->isHidden()) {
        const auto areaPrice = amountOf(m_areaPriceEdit, AmountKind::AreaPrice);
        if (!areaPrice)
            return refuse(tr("Invalid Area Price"), tr("Area price is not a valid number."), m_areaPriceEdit);
        m_item.pricing.areaPrice = *areaPrice;
    }
    m_item.name = name.toStdString();
    if (!m_quantitySpinBox->isHidden())
        m_item.quantity = m_quantitySpinBox->value();
    // A source that does not show the box is stored as not exempt, whatever the item held before.
    m_item.isTaxExempt = !m_noTaxesCheckBox->isHidden() && m_noTaxesCheckBox->isChecked();
    accept();
}

} // namespace QuoteModule
