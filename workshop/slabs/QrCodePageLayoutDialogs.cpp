/*
 * Lets the user keep a set of named page layouts for printing QR code stickers, and edit one of
 * them in a tabbed form. The managing dialog works directly on its name-to-layout map and keeps a
 * list widget row for row in step with it; for a new or changed entry it opens the edit dialog
 * with a copy of the layout and a callback that decides whether a name is free. The edit dialog
 * holds lengths as text in the display unit and reads them back to millimetres when they are
 * needed. Its OK handler builds a candidate layout, validates it step by step, and replaces the
 * stored layout only when everything has passed, so the caller should take name and layout only
 * after the dialog was accepted.
 */
#include "workshop/slabs/QrCodePageLayoutDialogs.h"

#include "base/text/TypedText.h"
#include "base/text/Units.h"
#include "workshop/slabs/SlabLengthText.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QIcon>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <cmath>
#include <string_view>

namespace SlabInventoryModule {

namespace {

// Item data role under which a list row carries its field id, apart from the visible text, so that
// rows can be moved freely without losing track of which field they stand for.
constexpr int kFieldIdRole = Qt::UserRole + 1;
// These indices have to match the order of the addTab() calls in the constructor, because they are
// used to switch to the tab that holds a refused value and to notice when the QR code tab is
// opened.
constexpr int kPaperTab = 0;
constexpr int kStickerTab = 1;
constexpr int kQrTab = 2;

// Millimetres of a length typed in the display unit, as the language writes numbers (in
// inches also a whole and a fraction); nothing when it is none.
std::optional<double> readLength(const QLineEdit* edit)
{
    // The bytes need a named variable: the string_view below only points into them and would
    // dangle with a temporary.
    const QByteArray typed = edit->text().toUtf8();
    const Tqn::Result<double> mm
        = Tqn::readTypedLength(std::string_view(typed.constData(), static_cast<size_t>(typed.size())),
            Tqn::currentUnitIndex(), Tqn::typedDecimalSign());
    return mm ? std::optional<double>(*mm) : std::nullopt;
}

// The field starts with the length as text, and that text is what is read back later, even if the
// user never touches it.
QLineEdit* lengthEdit(QWidget* parent, const char* name, double mm)
{
    auto* edit = new QLineEdit(lengthText(mm), parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// The unit name is fixed when the label is made, while readLength() asks for the current unit on
// each call. The display unit therefore has to stay the same while the dialog is open.
QLabel* unitLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(Tqn::currentUnitName(), parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

// Builds the whole form in code. The layout is copied into m_layout, which serves as the starting
// point for OK and stays as it was if the dialog is cancelled. The custom paper size is kept
// separately, so that it can be shown again after the user has looked at a standard size.
EditQrCodePageLayoutDialog::EditQrCodePageLayoutDialog(const QString& name, const QrCodePageLayout& layout,
    QrPrintableFields fields, double minimumQrSize, NameCheck nameCheck, QWidget* parent)
    : QDialog(parent)
    , m_layout(layout)
    , m_fields(std::move(fields))
    , m_minimumQrSize(minimumQrSize)
    , m_nameCheck(std::move(nameCheck))
    , m_customWidth(layout.customPaperWidth)
    , m_customHeight(layout.customPaperHeight)
{
    setObjectName(QStringLiteral("EditQrCodePageLayoutDialog"));
    resize(300, 391);
    auto* top = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    auto* nameLabel = new QLabel(tr("Name:"), this);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_nameEdit = new QLineEdit(name, this);
    m_nameEdit->setObjectName(QStringLiteral("nameEdit"));
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(m_nameEdit);
    top->addLayout(nameRow);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    top->addWidget(m_tabs);

    // Paper.
    auto* paper = new QWidget(m_tabs);
    auto* paperForm = new QGridLayout(paper);
    paperForm->addWidget(new QLabel(tr("Orientation:"), paper), 0, 0);
    m_portrait = new QRadioButton(tr("Portrait"), paper);
    m_portrait->setObjectName(QStringLiteral("portraitRadioButton"));
    m_landscape = new QRadioButton(tr("Landscape"), paper);
    m_landscape->setObjectName(QStringLiteral("landscapeRadioButton"));
    paperForm->addWidget(m_portrait, 0, 1);
    paperForm->addWidget(m_landscape, 0, 2);
    auto* sizeBox = new QGroupBox(tr("Paper size"), paper);
    sizeBox->setObjectName(QStringLiteral("paperSizeGroupBox"));
    auto* sizeForm = new QGridLayout(sizeBox);
    m_paperSize = new QComboBox(sizeBox);
    m_paperSize->setObjectName(QStringLiteral("paperSizeComboBox"));
    // Each entry carries its paper code as item data. Selecting and reading go through that code,
    // so neither the order of the entries nor their translation matters.
    m_paperSize->addItem(tr("A4"), QrPaper::kA4);
    m_paperSize->addItem(tr("Letter"), QrPaper::kLetter);
    m_paperSize->addItem(tr("Custom"), QrPaper::kCustom);
    sizeForm->addWidget(m_paperSize, 0, 0, 1, 3);
    auto* widthLabel = new QLabel(tr("Width:"), sizeBox);
    // The 0 is only a placeholder; the paper size handler called further down writes the real
    // width and height.
    m_paperWidth = lengthEdit(sizeBox, "paperWidthEdit", 0);
    QLabel* widthUnit = unitLabel(sizeBox, "paperWidthUnitLabel");
    auto* heightLabel = new QLabel(tr("Height:"), sizeBox);
    m_paperHeight = lengthEdit(sizeBox, "paperHeightEdit", 0);
    QLabel* heightUnit = unitLabel(sizeBox, "paperHeightUnitLabel");
    sizeForm->addWidget(widthLabel, 1, 0);
    sizeForm->addWidget(m_paperWidth, 1, 1);
    sizeForm->addWidget(widthUnit, 1, 2);
    sizeForm->addWidget(heightLabel, 2, 0);
    sizeForm->addWidget(m_paperHeight, 2, 1);
    sizeForm->addWidget(heightUnit, 2, 2);
    // Labels, edits and units are collected so that they can be enabled together, which happens
    // only for custom paper.
    m_paperSizeWidgets = { widthLabel, m_paperWidth, widthUnit, heightLabel, m_paperHeight, heightUnit };
    paperForm->addWidget(sizeBox, 1, 0, 1, 3);
    auto* marginsBox = new QGroupBox(tr("Page margins (%1)").arg(Tqn::currentUnitName()), paper);
    marginsBox->setObjectName(QStringLiteral("pageMarginsGroupBox"));
    auto* marginsForm = new QGridLayout(marginsBox);
    const QrCodeMargins& pm = layout.paperMargins;
    // The margin arrays are indexed left, top, right, bottom, here and for the stickers. The grid
    // below shows them in another order, so use the index and not the place on screen.
    m_pageMargins[0] = lengthEdit(marginsBox, "leftPageMarginEdit", pm.left);
    m_pageMargins[1] = lengthEdit(marginsBox, "topPageMarginEdit", pm.top);
    m_pageMargins[2] = lengthEdit(marginsBox, "rightPageMarginEdit", pm.right);
    m_pageMargins[3] = lengthEdit(marginsBox, "bottomPageMarginEdit", pm.bottom);
    marginsForm->addWidget(new QLabel(tr("Top:"), marginsBox), 0, 0);
    marginsForm->addWidget(m_pageMargins[1], 0, 1);
    marginsForm->addWidget(new QLabel(tr("Bottom:"), marginsBox), 0, 2);
    marginsForm->addWidget(m_pageMargins[3], 0, 3);
    marginsForm->addWidget(new QLabel(tr("Left:"), marginsBox), 1, 0);
    marginsForm->addWidget(m_pageMargins[0], 1, 1);
    marginsForm->addWidget(new QLabel(tr("Right:"), marginsBox), 1, 2);
    marginsForm->addWidget(m_pageMargins[2], 1, 3);
    paperForm->addWidget(marginsBox, 2, 0, 1, 3);
    paperForm->addWidget(new QLabel(tr("Font:"), paper), 3, 0);
    m_font = new QFontComboBox(paper);
    m_font->setObjectName(QStringLiteral("fontComboBox"));
    m_font->setEditable(false);
    paperForm->addWidget(m_font, 3, 1, 1, 2);
    paperForm->addWidget(new QLabel(tr("Font size:"), paper), 4, 0);
    m_fontSize = new QSpinBox(paper);
    m_fontSize->setObjectName(QStringLiteral("fontSizeSpinBox"));
    m_fontSize->setRange(0, 99);
    paperForm->addWidget(m_fontSize, 4, 1);
    paperForm->setRowStretch(5, 1);
    m_tabs->addTab(paper, tr("Paper"));

    // Sticker.
    auto* sticker = new QWidget(m_tabs);
    auto* stickerForm = new QGridLayout(sticker);
    stickerForm->addWidget(new QLabel(tr("Columns per page:"), sticker), 0, 0);
    m_columns = new QSpinBox(sticker);
    m_columns->setObjectName(QStringLiteral("columnsSpinBox"));
    // The lower limit of 1, here and for the rows, also keeps the divisions in
    // updateMaximumQrSize() from dividing by zero.
    m_columns->setRange(1, kMaxStickerGrid);
    stickerForm->addWidget(m_columns, 0, 1);
    stickerForm->addWidget(new QLabel(tr("Rows per page:"), sticker), 1, 0);
    m_rows = new QSpinBox(sticker);
    m_rows->setObjectName(QStringLiteral("rowsSpinBox"));
    m_rows->setRange(1, kMaxStickerGrid);
    stickerForm->addWidget(m_rows, 1, 1);
    auto* columnSpacingLabel = new QLabel(tr("Spacing between columns:"), sticker);
    m_columnSpacing = lengthEdit(sticker, "columnSpacingEdit", layout.columnSpacing);
    QLabel* columnSpacingUnit = unitLabel(sticker, "columnSpacingUnitLabel");
    stickerForm->addWidget(columnSpacingLabel, 2, 0);
    stickerForm->addWidget(m_columnSpacing, 2, 1);
    stickerForm->addWidget(columnSpacingUnit, 2, 2);
    m_columnSpacingWidgets = { columnSpacingLabel, m_columnSpacing, columnSpacingUnit };
    auto* rowSpacingLabel = new QLabel(tr("Spacing between rows:"), sticker);
    m_rowSpacing = lengthEdit(sticker, "rowSpacingEdit", layout.rowSpacing);
    QLabel* rowSpacingUnit = unitLabel(sticker, "rowSpacingUnitLabel");
    stickerForm->addWidget(rowSpacingLabel, 3, 0);
    stickerForm->addWidget(m_rowSpacing, 3, 1);
    stickerForm->addWidget(rowSpacingUnit, 3, 2);
    m_rowSpacingWidgets = { rowSpacingLabel, m_rowSpacing, rowSpacingUnit };
    auto* stickerBox = new QGroupBox(tr("Sticker margins (%1)").arg(Tqn::currentUnitName()), sticker);
    stickerBox->setObjectName(QStringLiteral("stickerMarginGroupBox"));
    auto* stickerMarginsForm = new QGridLayout(stickerBox);
    const QrCodeMargins& sm = layout.stickerMargins;
    m_stickerMargins[0] = lengthEdit(stickerBox, "leftStickerMarginEdit", sm.left);
    m_stickerMargins[1] = lengthEdit(stickerBox, "topStickerMarginEdit", sm.top);
    m_stickerMargins[2] = lengthEdit(stickerBox, "rightStickerMarginEdit", sm.right);
    m_stickerMargins[3] = lengthEdit(stickerBox, "bottomStickerMarginEdit", sm.bottom);
    stickerMarginsForm->addWidget(new QLabel(tr("Top:"), stickerBox), 0, 0);
    stickerMarginsForm->addWidget(m_stickerMargins[1], 0, 1);
    stickerMarginsForm->addWidget(new QLabel(tr("Bottom:"), stickerBox), 0, 2);
    stickerMarginsForm->addWidget(m_stickerMargins[3], 0, 3);
    stickerMarginsForm->addWidget(new QLabel(tr("Left:"), stickerBox), 1, 0);
    stickerMarginsForm->addWidget(m_stickerMargins[0], 1, 1);
    stickerMarginsForm->addWidget(new QLabel(tr("Right:"), stickerBox), 1, 2);
    stickerMarginsForm->addWidget(m_stickerMargins[2], 1, 3);
    stickerForm->addWidget(stickerBox, 4, 0, 1, 3);
    stickerForm->setRowStretch(5, 1);
    m_tabs->addTab(sticker, tr("Sticker"));

    // QR code.
    auto* qr = new QWidget(m_tabs);
    auto* qrForm = new QGridLayout(qr);
    qrForm->addWidget(new QLabel(tr("Position:"), qr), 0, 0);
    m_qrPosition = new QComboBox(qr);
    m_qrPosition->setObjectName(QStringLiteral("qrPositionComboBox"));
    m_qrPosition->addItem(tr("Top left"), QrPosition::kTopLeft);
    m_qrPosition->addItem(tr("Top right"), QrPosition::kTopRight);
    m_qrPosition->addItem(tr("Bottom left"), QrPosition::kBottomLeft);
    m_qrPosition->addItem(tr("Bottom right"), QrPosition::kBottomRight);
    qrForm->addWidget(m_qrPosition, 0, 1, 1, 2);
    qrForm->addWidget(new QLabel(tr("Size:"), qr), 1, 0);
    m_qrSize = lengthEdit(qr, "qrSizeEdit", layout.qrCodeWidth);
    qrForm->addWidget(m_qrSize, 1, 1);
    qrForm->addWidget(unitLabel(qr, "qrSizeUnitLabel"), 1, 2);
    qrForm->addWidget(new QLabel(QStringLiteral("Minimum size:"), qr), 2, 0);
    auto* minimum = new QLabel(Tqn::formatLengthWithUnit(minimumQrSize, Tqn::currentUnitIndex()), qr);
    minimum->setObjectName(QStringLiteral("minimumQrSizeValueLabel"));
    qrForm->addWidget(minimum, 2, 1, 1, 2);
    qrForm->addWidget(new QLabel(QStringLiteral("Maximum size:"), qr), 3, 0);
    // Stays empty until the QR code tab is opened, since the value depends on fields of the other
    // tabs.
    m_maximumQrSize = new QLabel(qr);
    m_maximumQrSize->setObjectName(QStringLiteral("maximumQrSizeValueLabel"));
    qrForm->addWidget(m_maximumQrSize, 3, 1, 1, 2);
    const int unit = Tqn::currentUnitIndex();
    // Unit indices 3 to 7 get the example in unit 3, the others in unit 1. Both examples keep the
    // ratio of the rule in the text: 20 / 10 = 2 and 50 / 10 = 5.
    const bool imperial = unit >= 3 && unit <= 7;
    const QString distance
        = imperial ? QStringLiteral("20 ") + Tqn::unitName(3) : QStringLiteral("50 ") + Tqn::unitName(1);
    const QString size = imperial ? QStringLiteral("2 ") + Tqn::unitName(3) : QStringLiteral("5 ") + Tqn::unitName(1);
    auto* help = new QLabel(QStringLiteral("Rule of thumb for QR code size:\nDivide the distance at which the QR code "
                                           "will be scanned by 10.\nE.g. if the QR code is scanned at %1 distance, "
                                           "then the QR code should be at least %2.")
                                .arg(distance, size),
        qr);
    help->setObjectName(QStringLiteral("qrCodeHelpLabel"));
    help->setWordWrap(true);
    qrForm->addWidget(help, 4, 0, 1, 3);
    qrForm->setRowStretch(5, 1);
    m_tabs->addTab(qr, tr("QR code"));

    // Fields.
    auto* fieldsTab = new QWidget(m_tabs);
    auto* fieldsForm = new QGridLayout(fieldsTab);
    m_fieldHeadings = new QCheckBox(tr("Print field headings"), fieldsTab);
    m_fieldHeadings->setObjectName(QStringLiteral("fieldHeadingsCheckBox"));
    fieldsForm->addWidget(m_fieldHeadings, 0, 0, 1, 2);
    fieldsForm->addWidget(new QLabel(tr("Fields to print:"), fieldsTab), 1, 0, 1, 2);
    m_fieldList = new QListWidget(fieldsTab);
    m_fieldList->setObjectName(QStringLiteral("fieldsListWidget"));
    fieldsForm->addWidget(m_fieldList, 2, 0, 3, 1);
    m_up = new QPushButton(QIcon(QStringLiteral(":/images/arrow_up.png")), QString(), fieldsTab);
    m_up->setObjectName(QStringLiteral("moveFieldUpButton"));
    m_down = new QPushButton(QIcon(QStringLiteral(":/images/arrow_down.png")), QString(), fieldsTab);
    m_down->setObjectName(QStringLiteral("moveFieldDownButton"));
    fieldsForm->addWidget(m_up, 2, 1);
    fieldsForm->addWidget(m_down, 3, 1);
    fieldsForm->setRowStretch(4, 1);
    m_tabs->addTab(fieldsTab, tr("Fields"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    // As the default button it also answers the Enter key, so Enter runs the same checks as a
    // click.
    m_ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    top->addLayout(buttons);

    // The form's values, then the connections: filling it is no user change.
    const int paperIndex = m_paperSize->findData(layout.paperSize);
    // A paper code that is not in the list falls back to the first entry instead of leaving the
    // box without a selection.
    m_paperSize->setCurrentIndex(paperIndex < 0 ? 0 : paperIndex);
    // Called by hand because nothing is connected yet, and because the index may not have changed
    // at all. Without it the width and height would keep their placeholders and their enabled
    // state would be wrong.
    on_paperSizeComboBox_currentIndexChanged(m_paperSize->currentIndex());
    (layout.orientation == 1 ? m_landscape : m_portrait)->setChecked(true);
    // If the stored font is not among those offered, the box keeps the font it already shows, and
    // OK then saves that one.
    const int fontIndex = m_font->findText(QString::fromStdString(layout.fontName), Qt::MatchExactly);
    if (fontIndex >= 0)
        m_font->setCurrentIndex(fontIndex);
    m_fontSize->setValue(static_cast<int>(layout.fontSize));
    m_columns->setValue(layout.nColumns);
    m_rows->setValue(layout.nRows);
    // The same holds for the spacing rows: their enabled state has to be set once by hand.
    on_columnsSpinBox_valueChanged(m_columns->value());
    on_rowsSpinBox_valueChanged(m_rows->value());
    const int positionIndex = m_qrPosition->findData(layout.qrCodePosition);
    m_qrPosition->setCurrentIndex(positionIndex < 0 ? 0 : positionIndex);
    m_fieldHeadings->setChecked(layout.mustPrintFieldHeaders);
    // Appends a row with a check box. Giving the list as parent both adds the item at the end and
    // hands its ownership to the list.
    const auto addField = [this](int32_t id, const QString& text, bool checked) {
        auto* item = new QListWidgetItem(text, m_fieldList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        item->setData(kFieldIdRole, id);
    };
    // The chosen fields come first, in the order of the layout, and the rest follow unchecked in
    // the order of m_fields. With layout ids 3, 1 and fields 1, 2, 3 the rows become 3 and 1
    // checked, then 2 unchecked. OK reads the checked rows from top to bottom and gets 3, 1 again.
    // An id that m_fields does not know gets no row, and so is gone after OK.
    for (int32_t id : layout.fieldIds)
        for (const auto& [fieldId, text] : m_fields)
            if (fieldId == id)
                addField(fieldId, text, true);
    for (const auto& [fieldId, text] : m_fields)
        if (std::find(layout.fieldIds.begin(), layout.fieldIds.end(), fieldId) == layout.fieldIds.end())
            addField(fieldId, text, false);
    // With no current row the value is -1, which disables both move buttons until the user picks a
    // field.
    on_fieldsListWidget_currentRowChanged(m_fieldList->currentRow());
    m_tabs->setCurrentIndex(kPaperTab);

    connect(m_tabs, &QTabWidget::currentChanged, this, &EditQrCodePageLayoutDialog::on_tabWidget_currentChanged);
    connect(m_paperSize, &QComboBox::currentIndexChanged, this,
        &EditQrCodePageLayoutDialog::on_paperSizeComboBox_currentIndexChanged);
    connect(m_columns, &QSpinBox::valueChanged, this, &EditQrCodePageLayoutDialog::on_columnsSpinBox_valueChanged);
    connect(m_rows, &QSpinBox::valueChanged, this, &EditQrCodePageLayoutDialog::on_rowsSpinBox_valueChanged);
    connect(m_fieldList, &QListWidget::currentRowChanged, this,
        &EditQrCodePageLayoutDialog::on_fieldsListWidget_currentRowChanged);
    connect(m_up, &QPushButton::clicked, this, &EditQrCodePageLayoutDialog::on_moveFieldUpButton_clicked);
    connect(m_down, &QPushButton::clicked, this, &EditQrCodePageLayoutDialog::on_moveFieldDownButton_clicked);
    connect(m_ok, &QPushButton::clicked, this, &EditQrCodePageLayoutDialog::on_okButton_clicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Trimmed here and not in the OK handler, so the name that was checked for duplicates is exactly
// the one the caller receives.
QString EditQrCodePageLayoutDialog::name() const
{
    return m_nameEdit->text().trimmed();
}

// The inputs of the maximum lie on the paper and sticker tabs, so it is enough to compute it
// whenever the user arrives at the QR code tab; nothing needs to follow each keystroke.
void EditQrCodePageLayoutDialog::on_tabWidget_currentChanged(int index)
{
    if (index == kQrTab)
        updateMaximumQrSize();
}

// Shows the size of the newly chosen paper. When the previous choice was custom, its typed size is
// remembered first, because the edits are overwritten below. Going from custom 100 by 50 to a
// standard size and back therefore brings 100 by 50 back.
void EditQrCodePageLayoutDialog::on_paperSizeComboBox_currentIndexChanged(int index)
{
    // At this point m_lastPaperCode still names the paper before the change, and the edits still
    // hold its size.
    if (m_lastPaperCode == QrPaper::kCustom) {
        const std::optional<double> w = readLength(m_paperWidth);
        const std::optional<double> h = readLength(m_paperHeight);
        // The pair is taken only as a whole; if one of the two is unreadable or not above 0, the
        // last good custom size remains.
        if (w && h && *w > 0 && *h > 0) {
            m_customWidth = *w;
            m_customHeight = *h;
        }
    }
    const int32_t code = index < 0 ? -1 : m_paperSize->itemData(index).toInt();
    m_lastPaperCode = code;
    // The size is shown without regard to orientation; the sides are swapped only in
    // pageFromForm().
    const std::array<double, 2> size = qrPaperSize(code, m_customWidth, m_customHeight);
    m_paperWidth->setText(lengthText(size[0]));
    m_paperHeight->setText(lengthText(size[1]));
    for (QWidget* w : m_paperSizeWidgets)
        w->setEnabled(code == QrPaper::kCustom);
}

// Spacing has no effect with a single column, so its widgets are greyed out. Its text is still
// read and checked on OK and for the maximum size, even while disabled.
void EditQrCodePageLayoutDialog::on_columnsSpinBox_valueChanged(int value)
{
    for (QWidget* w : m_columnSpacingWidgets)
        w->setEnabled(value > 1);
}

void EditQrCodePageLayoutDialog::on_rowsSpinBox_valueChanged(int value)
{
    for (QWidget* w : m_rowSpacingWidgets)
        w->setEnabled(value > 1);
}

// The first row cannot go up and the last cannot go down. With three rows, row 0 enables only
// down, row 1 both and row 2 only up.
void EditQrCodePageLayoutDialog::on_fieldsListWidget_currentRowChanged(int row)
{
    m_up->setEnabled(row > 0);
    m_down->setEnabled(row >= 0 && row < m_fieldList->count() - 1);
}

// Moves the current field by step rows, -1 for up and 1 for down. Without a current row, or with a
// target outside the list, nothing happens.
void EditQrCodePageLayoutDialog::moveField(int step)
{
    const int row = m_fieldList->currentRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= m_fieldList->count())
        return;
    // takeItem() removes the item without deleting it and passes ownership to this function;
    // insertItem() gives it back to the list. Text, id and check state travel with the item.
    QListWidgetItem* item = m_fieldList->takeItem(row);
    m_fieldList->insertItem(target, item);
    // Taking the item out moved the current row elsewhere. Setting it again lets repeated clicks
    // move the same field, and the resulting signal updates the move buttons.
    m_fieldList->setCurrentRow(target);
}

void EditQrCodePageLayoutDialog::on_moveFieldUpButton_clicked()
{
    moveField(-1);
}

void EditQrCodePageLayoutDialog::on_moveFieldDownButton_clicked()
{
    moveField(1);
}

// Page width and height in millimetres as they lie for printing, so after the orientation is
// applied. A value is returned on every path, which is why the caller may dereference it directly;
// a custom size that cannot be read or is not above 0 comes back as 0 by 0.
std::optional<std::array<double, 2>> EditQrCodePageLayoutDialog::pageFromForm() const
{
    const int32_t code = m_paperSize->currentData().toInt();
    std::array<double, 2> size { 0, 0 };
    if (code == QrPaper::kCustom) {
        const std::optional<double> w = readLength(m_paperWidth);
        const std::optional<double> h = readLength(m_paperHeight);
        if (w && h && *w > 0 && *h > 0)
            size = { *w, *h };
    }
    else
        size = qrPaperSize(code, 0, 0);
    // Paper sizes are given as for portrait. Paper of 210 by 297 becomes 297 by 210 in landscape,
    // and a custom size is turned in the same way.
    if (m_landscape->isChecked())
        std::swap(size[0], size[1]);
    return size;
}

// Works out the largest QR code that fits one sticker with the values now in the form. It only
// informs: the binding check is made on OK by qrStickerGeometry().
void EditQrCodePageLayoutDialog::updateMaximumQrSize()
{
    const QString indeterminate = tr("indeterminate");
    const std::array<double, 2> page = *pageFromForm();
    // Catches the 0 by 0 of an unreadable custom size. Written as a negated comparison, it would
    // also stop a value that is not a number.
    if (!(page[0] > 0) || !(page[1] > 0)) {
        m_maximumQrSize->setText(indeterminate);
        return;
    }
    // Every length the result depends on, in the order they are used; the first that is no
    // length of at least 0 leaves the maximum open.
    QLineEdit* const edits[]
        = { m_pageMargins[0], m_pageMargins[2], m_pageMargins[1], m_pageMargins[3], m_columnSpacing, m_rowSpacing,
              m_stickerMargins[0], m_stickerMargins[2], m_stickerMargins[1], m_stickerMargins[3] };
    double v[std::size(edits)];
    for (size_t i = 0; i < std::size(edits); ++i) {
        const std::optional<double> read = readLength(edits[i]);
        if (!read || *read < 0) {
            m_maximumQrSize->setText(indeterminate);
            return;
        }
        v[i] = *read;
    }
    const int columns = m_columns->value();
    const int rows = m_rows->value();
    // Margins and gaps are taken off the page, the rest is shared among the columns, and the
    // sticker's own margins come off each share. For a page 210 wide with margins of 10 and 10,
    // three columns 5 apart and sticker margins of 2 and 2: (210 - 20 - 10) / 3 - 4 = 56. Three
    // columns have only two gaps, hence columns - 1.
    const double width = (page[0] - v[0] - v[1] - (columns - 1) * v[4]) / columns - v[6] - v[7];
    const double height = (page[1] - v[2] - v[3] - (rows - 1) * v[5]) / rows - v[8] - v[9];
    // The code is square, so the tighter direction decides: with 56 across and 61.5 down the
    // maximum is 56.
    m_maximumQrSize->setText(Tqn::formatLengthWithUnit(std::min(width, height), Tqn::currentUnitIndex()));
}

// Reports a rejected value and leads the user to it. A tab of -1 keeps the current tab, which
// suits the name field because it lies above the tabs; select may be null when no single field is
// to blame. The result is always false.
bool EditQrCodePageLayoutDialog::refuse(const QString& message, int tab, QLineEdit* select)
{
    // The tab comes first, because a field on a hidden page could not show its selection and
    // focus. Both are done before the message box blocks.
    if (tab >= 0)
        m_tabs->setCurrentIndex(tab);
    if (select) {
        select->selectAll();
        select->setFocus();
    }
    QMessageBox::critical(this, windowTitle(), message, QMessageBox::Ok);
    return false;
}

// Checks stop at the first problem and return with the dialog still open. All values go into a
// local layout, so a refused attempt leaves m_layout untouched.
void EditQrCodePageLayoutDialog::on_okButton_clicked()
{
    const QString trimmed = name();
    if (trimmed.isEmpty()) {
        refuse(tr("Enter a name."), -1, m_nameEdit);
        return;
    }
    // The callback is optional; with an empty one any name that is not blank is accepted.
    if (m_nameCheck && !m_nameCheck(trimmed)) {
        refuse(tr("The name '%1' is already used.").arg(trimmed), -1, m_nameEdit);
        return;
    }
    // Starting from the stored layout keeps whatever the form does not set.
    QrCodePageLayout l = m_layout;
    l.paperSize = m_paperSize->currentData().toInt();
    l.orientation = m_landscape->isChecked() ? 1 : 0;
    if (l.paperSize == QrPaper::kCustom) {
        const std::optional<double> w = readLength(m_paperWidth);
        // Unlike margins, a paper side of exactly 0 is refused.
        if (!w || !(*w > 0)) {
            refuse(tr("Paper width has to be larger than 0."), kPaperTab, m_paperWidth);
            return;
        }
        const std::optional<double> h = readLength(m_paperHeight);
        if (!h || !(*h > 0)) {
            refuse(tr("Paper height has to be larger than 0."), kPaperTab, m_paperHeight);
            return;
        }
        l.customPaperWidth = *w;
        l.customPaperHeight = *h;
    }
    else {
        // A standard paper leaves no custom size in the layout, even if one was typed earlier in
        // this dialog.
        l.customPaperWidth = 0;
        l.customPaperHeight = 0;
    }
    // One row of the table below: the edit to read, where its value goes, and what to say and show
    // when it is refused. The target points into the local layout, so the table must not outlive
    // it.
    struct AtLeastZero {
        QLineEdit* edit;
        double* target;
        const char* message;
        int tab;
    };
    // The order decides which problem is reported first when there are several. QT_TR_NOOP only
    // marks the texts for translation; the actual translation happens in the loop, when a message
    // is needed.
    const AtLeastZero checks[] = {
        { m_pageMargins[0], &l.paperMargins.left, QT_TR_NOOP("Left page margin has to be at least 0."), kPaperTab },
        { m_pageMargins[2], &l.paperMargins.right, QT_TR_NOOP("Right page margin has to be at least 0."), kPaperTab },
        { m_pageMargins[1], &l.paperMargins.top, QT_TR_NOOP("Top page margin has to be at least 0."), kPaperTab },
        { m_pageMargins[3], &l.paperMargins.bottom, QT_TR_NOOP("Bottom page margin has to be at least 0."), kPaperTab },
        { m_columnSpacing, &l.columnSpacing, QT_TR_NOOP("Spacing between columns has to be at least 0."), kStickerTab },
        { m_rowSpacing, &l.rowSpacing, QT_TR_NOOP("Spacing between rows has to be at least 0."), kStickerTab },
        { m_stickerMargins[0], &l.stickerMargins.left, QT_TR_NOOP("Left sticker margin has to be at least 0."),
            kStickerTab },
        { m_stickerMargins[2], &l.stickerMargins.right, QT_TR_NOOP("Right sticker margin has to be at least 0."),
            kStickerTab },
        { m_stickerMargins[1], &l.stickerMargins.top, QT_TR_NOOP("Top sticker margin has to be at least 0."),
            kStickerTab },
        { m_stickerMargins[3], &l.stickerMargins.bottom, QT_TR_NOOP("Bottom sticker margin has to be at least 0."),
            kStickerTab },
    };
    for (const AtLeastZero& check : checks) {
        const std::optional<double> value = readLength(check.edit);
        // Zero is allowed here: a layout may do without margins or spacing.
        if (!value || *value < 0) {
            refuse(tr(check.message), check.tab, check.edit);
            return;
        }
        *check.target = *value;
    }
    const std::optional<double> qr = readLength(m_qrSize);
    if (!qr || !(*qr > 0)) {
        refuse(tr("QR code size has to be larger than 0."), kQrTab, m_qrSize);
        return;
    }
    l.qrCodeWidth = *qr;
    l.nColumns = m_columns->value();
    l.nRows = m_rows->value();
    l.fontName = m_font->currentText().toStdString();
    l.fontSize = m_fontSize->value();
    l.qrCodePosition = m_qrPosition->currentData().toInt();
    l.mustPrintFieldHeaders = m_fieldHeadings->isChecked();
    // Rebuilt from the rows, so the order on screen becomes the printing order. Unchecked rows are
    // left out, and with none checked the list is empty.
    l.fieldIds.clear();
    for (int row = 0; row < m_fieldList->count(); ++row) {
        const QListWidgetItem* item = m_fieldList->item(row);
        if (item->checkState() == Qt::Checked)
            l.fieldIds.push_back(item->data(kFieldIdRole).toInt());
    }
    // Needs the complete candidate, since paper, margins, grid and code size are judged together.
    // Each case opens the tab where the conflict can be solved; where several fields share the
    // cause, none is selected.
    switch (qrStickerGeometry(l).fit) {
    case QrFit::Fits:
        break;
    case QrFit::PageMarginsTooWide:
        refuse(
            tr("The combined left and right page margin cannot be larger than the paper width."), kPaperTab, nullptr);
        return;
    case QrFit::PageMarginsTooHigh:
        refuse(
            tr("The combined top and bottom page margin cannot be larger than the paper height."), kPaperTab, nullptr);
        return;
    case QrFit::ColumnSpacingTooWide:
        refuse(tr("The total column spacing cannot be larger than the page width."), kStickerTab, nullptr);
        return;
    case QrFit::RowSpacingTooHigh:
        refuse(tr("The total row spacing cannot be larger than the page height."), kStickerTab, nullptr);
        return;
    case QrFit::StickerMarginsTooWide:
        refuse(tr("The combined left and right sticker margin cannot be larger than the sticker width."), kStickerTab,
            nullptr);
        return;
    case QrFit::StickerMarginsTooHigh:
        refuse(tr("The combined top and bottom sticker margin cannot be larger than the sticker height."), kStickerTab,
            nullptr);
        return;
    case QrFit::CodeTooLarge:
        refuse(tr("The QR code size is larger than the available space."), kQrTab, m_qrSize);
        return;
    }
    // A code below the recommended minimum is a warning and not an error, so the user may go on.
    // The question comes last, so that it is asked only for a layout that has passed every other
    // check.
    if (l.qrCodeWidth < m_minimumQrSize) {
        m_tabs->setCurrentIndex(kQrTab);
        m_qrSize->selectAll();
        m_qrSize->setFocus();
        QMessageBox box(QMessageBox::Warning, windowTitle(),
            tr("The QR code size is smaller than the recommended minimum size.") + u'\n'
                + tr("Are you sure you want to continue?"),
            QMessageBox::NoButton, this);
        QPushButton* go = box.addButton(tr("Continue"), QMessageBox::AcceptRole);
        QPushButton* stop = box.addButton(tr("Cancel"), QMessageBox::RejectRole);
        box.setDefaultButton(go);
        // Closing the box or pressing Escape counts as Cancel. Only an explicit Continue goes on;
        // otherwise the edit dialog stays open with the size selected.
        box.setEscapeButton(stop);
        box.exec();
        if (box.clickedButton() != go)
            return;
    }
    // The only place where the result changes. It has to happen before accept(), after which the
    // caller fetches the layout.
    m_layout = std::move(l);
    accept();
}

// Sets up the widgets only; the list is filled in exec(). New, edit, copy and remove change
// layouts at once, while OK and Cancel differ merely in the result, so the caller has to look at
// it to decide whether to keep the changes.
ManageQrCodePageLayoutDialog::ManageQrCodePageLayoutDialog(
    QrPrintableFields fields, double minimumQrSize, QWidget* parent)
    : QDialog(parent)
    , m_fields(std::move(fields))
    , m_minimumQrSize(minimumQrSize)
{
    setObjectName(QStringLiteral("ManageQrCodePageLayoutDialog"));
    setWindowTitle(tr("Manage Page Layouts"));
    resize(350, 200);
    auto* grid = new QGridLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("pageLayoutListWidget"));
    grid->addWidget(m_list, 0, 0, 5, 1);
    auto* add = new QPushButton(tr("New..."), this);
    add->setObjectName(QStringLiteral("newButton"));
    m_edit = new QPushButton(tr("Edit..."), this);
    m_edit->setObjectName(QStringLiteral("editButton"));
    m_copy = new QPushButton(tr("Copy"), this);
    m_copy->setObjectName(QStringLiteral("copyButton"));
    m_remove = new QPushButton(tr("Remove"), this);
    m_remove->setObjectName(QStringLiteral("removeButton"));
    grid->addWidget(add, 0, 1);
    grid->addWidget(m_edit, 1, 1);
    grid->addWidget(m_copy, 2, 1);
    grid->addWidget(m_remove, 3, 1);
    grid->setRowStretch(4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 5, 0, 1, 2);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &ManageQrCodePageLayoutDialog::updateButtons);
    connect(add, &QPushButton::clicked, this, &ManageQrCodePageLayoutDialog::on_newButton_clicked);
    connect(m_edit, &QPushButton::clicked, this, &ManageQrCodePageLayoutDialog::on_editButton_clicked);
    connect(m_copy, &QPushButton::clicked, this, &ManageQrCodePageLayoutDialog::on_copyButton_clicked);
    connect(m_remove, &QPushButton::clicked, this, &ManageQrCodePageLayoutDialog::on_removeButton_clicked);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Rebuilds the list from layouts on every call, so the entries have to be in place beforehand.
// Filling it in the order of the map gives the rule the other methods rely on: row i shows the
// i-th name of layouts.
int ManageQrCodePageLayoutDialog::exec()
{
    m_list->clear();
    for (const auto& [name, layout] : layouts)
        m_list->addItem(name);
    // Nothing is selected in the fresh list, so this disables the buttons that need a layout.
    updateButtons();
    return QDialog::exec();
}

// Gives an empty string when nothing is selected. The callers look the name up in layouts and stop
// when it is not found.
QString ManageQrCodePageLayoutDialog::selectedName() const
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? QString() : selected.front()->text();
}

void ManageQrCodePageLayoutDialog::updateButtons()
{
    const bool any = !m_list->selectedItems().isEmpty();
    m_edit->setEnabled(any);
    m_copy->setEnabled(any);
    m_remove->setEnabled(any);
}

// Adds a layout to the map and a row to the list. The list gets a new row even when the map merely
// replaces an entry, so the name must not be in the list any more; the name checks and copyName()
// see to that, and editing removes the old row first.
void ManageQrCodePageLayoutDialog::insertLayout(const QString& name, const QrCodePageLayout& layout)
{
    const auto [at, inserted] = layouts.insert_or_assign(name, layout);
    // The position in the map is the row to insert at. With A and C present, B lands at position
    // 1, between the two.
    const int row = static_cast<int>(std::distance(layouts.begin(), at));
    (void)inserted;
    m_list->insertItem(row, name);
    // Makes the new row the current one, so the user can go on with it directly.
    m_list->setCurrentRow(row);
    m_list->scrollToItem(m_list->item(row));
}

// Removes the entry from map and list together, so that they stay in step. A row that does not
// exist is ignored.
void ManageQrCodePageLayoutDialog::removeLayoutAt(int row)
{
    QListWidgetItem* item = m_list->item(row);
    if (!item)
        return;
    // The name has to be read before the item is deleted below.
    layouts.erase(item->text());
    // takeItem() hands the item over to the caller, so it must be deleted here or it would leak.
    delete m_list->takeItem(row);
}

void ManageQrCodePageLayoutDialog::on_newButton_clicked()
{
    // The callback looks into the live map through this. That works because the edit dialog is a
    // local object and ends before this one does.
    EditQrCodePageLayoutDialog edit(
        QString(), newQrCodePageLayout(), m_fields, m_minimumQrSize,
        [this](const QString& name) { return layouts.count(name) == 0; }, this);
    edit.setWindowTitle(tr("New Page Layout"));
    if (edit.exec() == QDialog::Accepted)
        insertLayout(edit.name(), edit.layout());
}

void ManageQrCodePageLayoutDialog::on_editButton_clicked()
{
    const QString current = selectedName();
    const auto found = layouts.find(current);
    if (found == layouts.end())
        return;
    // The layout's own name counts as free, otherwise it could not be saved without renaming it.
    // The name is captured by value, so the callback does not depend on the selection.
    EditQrCodePageLayoutDialog edit(
        current, found->second, m_fields, m_minimumQrSize,
        [this, current](const QString& name) { return name == current || layouts.count(name) == 0; }, this);
    edit.setWindowTitle(tr("Edit Page Layout"));
    if (edit.exec() != QDialog::Accepted)
        return;
    // The old entry goes first. A renamed layout would otherwise stay under its old name as well,
    // and an unchanged name would get a second row. The edit dialog has its own copy of the
    // layout, so the erased map entry is no longer needed.
    removeLayoutAt(m_list->row(m_list->selectedItems().front()));
    insertLayout(edit.name(), edit.layout());
}

// Finds a free name for a copy. "Label" gives "Label - copy", and if that exists "Label - copy
// (2)". Copying a name that is already a copy counts on instead of adding a second suffix: "Label
// - copy (4)" gives "Label - copy (5)", or the next free number.
QString ManageQrCodePageLayoutDialog::copyName(const QString& name) const
{
    const QString copy = tr("copy");
    const QString suffix = QStringLiteral(" - ") + copy;
    // The whole name has to match: a base of at least one character, the suffix, and optionally a
    // number in brackets. The suffix is escaped because the translated word could contain
    // characters with a meaning in a pattern.
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("(.+)")
                                         + QRegularExpression::escape(suffix) + QStringLiteral("(?: \\((\\d+)\\))?")),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(name);
    QString base = name;
    int n = 1;
    QString candidate = name + suffix;
    if (match.hasMatch()) {
        base = match.captured(1);
        // Without a number the second capture is empty and toInt() yields 0, which is raised to 1,
        // so "Label - copy" continues with 2. A number too large for an int also reads as 0 and
        // starts again at 2.
        n = std::max(1, match.captured(2).toInt()) + 1;
        candidate = base + suffix + QStringLiteral(" (%1)").arg(n);
    }
    // Ends at the first unused number, since every round tries a higher one. Gaps below the
    // starting number are not filled.
    while (layouts.count(candidate) != 0) {
        ++n;
        candidate = base + suffix + QStringLiteral(" (%1)").arg(n);
    }
    return candidate;
}

// Copies without opening the editor; insertLayout() then makes the copy the current row, so it can
// be renamed through Edit.
void ManageQrCodePageLayoutDialog::on_copyButton_clicked()
{
    const QString current = selectedName();
    const auto found = layouts.find(current);
    if (found == layouts.end())
        return;
    const QrCodePageLayout layout = found->second;
    insertLayout(copyName(current), layout);
}

void ManageQrCodePageLayoutDialog::on_removeButton_clicked()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    removeLayoutAt(m_list->row(selected.front()));
    // After a removal the list may move on to a neighbouring row. Clearing the selection makes the
    // user choose again, so a second click on Remove cannot delete another layout by accident.
    m_list->clearSelection();
    updateButtons();
}

} // namespace SlabInventoryModule
