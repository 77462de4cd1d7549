#include "transfer/ReportTextPage.h"

#include "core/DeviceFolders.h"
#include "kit/KeyboardExtDlg.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"

#include "base/files/FileHelpers.h"
#include "base/xml/XmlRapid.h"
#include "measurement/MsrReportContent.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QHideEvent>
#include <QtGui/QIcon>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

#include <algorithm>
#include <iterator>
#include <string>

namespace FieldTransfer {

namespace {
namespace report_text_page {

constexpr int kButtonWidth = 120;
constexpr int kButtonHeight = 48;
constexpr char kDeleteIcon[] = ":/images/DeleteBlack.png";

QString uiText(const char* context, const char* text)
{
    return QCoreApplication::translate(context, text);
}

QString tr(const char* text)
{
    return QCoreApplication::translate("ReportTextPageWidget", text);
}

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

std::string toUtf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

QPushButton* rowButton(QWidget* parent, const char* name)
{
    auto* made = new QPushButton(parent);
    made->setObjectName(QLatin1String(name));
    made->setMinimumSize(kButtonWidth, kButtonHeight);
    made->setMaximumHeight(kButtonHeight);
    return made;
}

QFrame* horizontalLine(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QHBoxLayout* headerRow(QWidget* parent, QLabel*& label, Kit::LineEdit*& edit)
{
    auto* row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("headerLayout"));
    label = new QLabel(parent);
    label->setObjectName(QStringLiteral("headerLabel"));
    edit = new Kit::LineEdit(parent);
    edit->setObjectName(QStringLiteral("titleEdit"));
    edit->m_inputKind = 8;
    row->addWidget(label);
    row->addWidget(edit);
    return row;
}

} // namespace report_text_page
} // namespace

namespace rtp = report_text_page;

// ---------------------------------------------------------------- frame of an item

ReportItemWidget::ReportItemWidget(QWidget* parent, AbstractReportItemWidget* item)
    : QWidget(parent)
    , m_item(item)
{
    setObjectName(QStringLiteral("ReportItemWidgetClass"));
    outerLayout = new QVBoxLayout(this);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    groupBox = new QGroupBox(this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* groupLayout = new QVBoxLayout(groupBox);
    auto* top = new QHBoxLayout();
    top->addStretch();
    deleteButton = new QPushButton(groupBox);
    deleteButton->setObjectName(QStringLiteral("deleteButton"));
    deleteButton->setFixedSize(48, 48);
    deleteButton->setIcon(QIcon(QLatin1String(rtp::kDeleteIcon)));
    deleteButton->setIconSize(QSize(32, 32));
    top->addWidget(deleteButton);
    groupLayout->addLayout(top);
    itemLayout = new QVBoxLayout();
    itemLayout->setObjectName(QStringLiteral("itemLayout"));
    groupLayout->addLayout(itemLayout);
    outerLayout->addWidget(groupBox);
    item->setParent(groupBox);
    itemLayout->addWidget(item);
    groupBox->setTitle(item->title());
    connect(deleteButton, &QPushButton::clicked, this, &ReportItemWidget::deleteMe);
    connect(item, &AbstractReportItemWidget::modified, this, &ReportItemWidget::modified);
}

void ReportItemWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        groupBox->setTitle(m_item->title());
    QWidget::changeEvent(event);
}

// ---------------------------------------------------------------- page list

void AbstractPageListWidget::addFrame(ReportItemWidget* frame)
{
    m_frames.push_back(frame);
    itemLayout()->addWidget(frame);
    connect(frame, &ReportItemWidget::modified, this, &AbstractPageListWidget::modified);
    // Deleting rebuilds every frame, the asking one too: it runs once the click has returned.
    QPointer<ReportItemWidget> guard(frame);
    connect(
        frame, &ReportItemWidget::deleteMe, this,
        [this, guard] {
            if (guard)
                onDeleteItem(guard.data());
        },
        Qt::QueuedConnection);
}

void AbstractPageListWidget::removeFrames()
{
    std::vector<ReportItemWidget*> frames;
    frames.swap(m_frames);
    for (ReportItemWidget* frame : frames) {
        itemLayout()->removeWidget(frame);
        delete frame;
    }
}

void AbstractPageListWidget::clearPage()
{
    removeFrames();
    m_list = nullptr;
}

void AbstractPageListWidget::commitItems()
{
    if (!m_list)
        return;
    for (ReportItemWidget* frame : m_frames)
        frame->item()->commit();
}

void AbstractPageListWidget::onDeleteItem(QWidget* frame)
{
    const auto found = std::find(m_frames.begin(), m_frames.end(), frame);
    if (found == m_frames.end() || !m_list)
        return;
    const int index = int(found - m_frames.begin());
    commitItems();
    if (!removeItemAt(index))
        return;
    setPage(m_list);
    emit modified();
}

void AbstractPageListWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        commitItems();
}

// ---------------------------------------------------------------- text block

ReportTextBlockWidget::ReportTextBlockWidget(QWidget* parent, TqnSD::MsrReportTextBlock& block)
    : AbstractReportItemWidget(parent)
    , m_block(block)
{
    setObjectName(QStringLiteral("ReportTextBlockWidgetClass"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rtp::headerRow(this, headerLabel, titleEdit));
    layout->addWidget(rtp::horizontalLine(this));
    textEdit = new Kit::TextEditModal(this);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    layout->addWidget(textEdit);
    headerLabel->setText(rtp::uiText("ReportTextBlockWidgetClass", "Header:"));
    titleEdit->setText(rtp::fromUtf8(block.title));
    textEdit->setPlainText(rtp::fromUtf8(block.text));
    connect(titleEdit, &QLineEdit::textEdited, this, &AbstractReportItemWidget::modified);
    connect(textEdit, &Kit::TextEditModal::changed, this, &AbstractReportItemWidget::modified);
}

void ReportTextBlockWidget::commit()
{
    m_block.title = rtp::toUtf8(titleEdit->text());
    m_block.text = rtp::toUtf8(textEdit->toPlainText());
}

QString ReportTextBlockWidget::title() const
{
    return rtp::uiText("ReportTextBlockWidget", "Text Block");
}

void ReportTextBlockWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        headerLabel->setText(rtp::uiText("ReportTextBlockWidgetClass", "Header:"));
    AbstractReportItemWidget::changeEvent(event);
}

// ---------------------------------------------------------------- text table

ReportTextTableRowWidget::ReportTextTableRowWidget(QWidget* parent, const QString& field, const QString& value)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ReportTextTableRowWidgetClass"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    fieldEdit = new Kit::LineEdit(this);
    fieldEdit->setObjectName(QStringLiteral("fieldEdit"));
    fieldEdit->m_inputKind = 8;
    colonLabel = new QLabel(QStringLiteral(":"), this);
    colonLabel->setObjectName(QStringLiteral("label"));
    valueEdit = new Kit::LineEdit(this);
    valueEdit->setObjectName(QStringLiteral("valueEdit"));
    valueEdit->m_inputKind = 8;
    deleteButton = new QPushButton(this);
    deleteButton->setObjectName(QStringLiteral("deleteButton"));
    deleteButton->setMinimumSize(32, 32);
    deleteButton->setIcon(QIcon(QLatin1String(rtp::kDeleteIcon)));
    deleteButton->setIconSize(QSize(24, 24));
    layout->addWidget(fieldEdit);
    layout->addWidget(colonLabel);
    layout->addWidget(valueEdit);
    layout->addWidget(deleteButton);
    fieldEdit->setText(field);
    valueEdit->setText(value);
    connect(deleteButton, &QPushButton::clicked, this, &ReportTextTableRowWidget::deleteMe);
    connect(fieldEdit, &QLineEdit::textEdited, this, &ReportTextTableRowWidget::modified);
    connect(valueEdit, &QLineEdit::textEdited, this, &ReportTextTableRowWidget::modified);
}

ReportTextTableWidget::ReportTextTableWidget(QWidget* parent, TqnSD::MsrReportTextTable& table)
    : AbstractReportItemWidget(parent)
    , m_table(table)
{
    setObjectName(QStringLiteral("ReportTextTableWidgetClass"));
    // A table made elsewhere may hold fewer values than fields: the missing ones are empty.
    m_table.values.resize(m_table.fields.size());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rtp::headerRow(this, headerLabel, titleEdit));
    layout->addWidget(rtp::horizontalLine(this));
    itemsLayout = new QVBoxLayout();
    itemsLayout->setObjectName(QStringLiteral("itemsLayout"));
    layout->addLayout(itemsLayout);
    auto* addRowLayout = new QHBoxLayout();
    addButton = new QPushButton(this);
    addButton->setObjectName(QStringLiteral("addButton"));
    addButton->setMinimumHeight(48);
    addRowLayout->addWidget(addButton);
    addRowLayout->addStretch();
    layout->addLayout(addRowLayout);
    headerLabel->setText(rtp::uiText("ReportTextTableWidgetClass", "Header:"));
    addButton->setText(rtp::uiText("ReportTextTableWidgetClass", "Add"));
    titleEdit->setText(rtp::fromUtf8(table.title));
    connect(titleEdit, &QLineEdit::textEdited, this, &AbstractReportItemWidget::modified);
    buildRows();
    QMetaObject::connectSlotsByName(this);
}

void ReportTextTableWidget::buildRows()
{
    for (ReportTextTableRowWidget* row : m_rows) {
        itemsLayout->removeWidget(row);
        delete row;
    }
    m_rows.clear();
    for (std::size_t i = 0; i < m_table.fields.size(); ++i)
        addRow(rtp::fromUtf8(m_table.fields[i]), rtp::fromUtf8(m_table.values[i]));
}

void ReportTextTableWidget::addRow(const QString& field, const QString& value)
{
    auto* row = new ReportTextTableRowWidget(this, field, value);
    const int index = int(m_rows.size());
    m_rows.push_back(row);
    itemsLayout->addWidget(row);
    connect(row, &ReportTextTableRowWidget::modified, this, &AbstractReportItemWidget::modified);
    // The rows are rebuilt by a deletion, the asking one too: it runs once the click returned.
    connect(
        row, &ReportTextTableRowWidget::deleteMe, this, [this, index] { deleteItem(index); }, Qt::QueuedConnection);
}

void ReportTextTableWidget::commit()
{
    m_table.title = rtp::toUtf8(titleEdit->text());
    m_table.fields.resize(m_rows.size());
    m_table.values.resize(m_rows.size());
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        m_table.fields[i] = rtp::toUtf8(m_rows[i]->fieldEdit->text());
        m_table.values[i] = rtp::toUtf8(m_rows[i]->valueEdit->text());
    }
}

QString ReportTextTableWidget::title() const
{
    return rtp::uiText("ReportTextTableWidget", "Text Table");
}

void ReportTextTableWidget::on_addButton_clicked()
{
    m_table.fields.emplace_back();
    m_table.values.emplace_back();
    addRow(QString(), QString());
    emit modified();
}

void ReportTextTableWidget::deleteItem(int row)
{
    if (row < 0 || std::size_t(row) >= m_rows.size())
        return;
    commit();
    m_table.fields.erase(m_table.fields.begin() + row);
    m_table.values.erase(m_table.values.begin() + row);
    buildRows();
    emit modified();
}

void ReportTextTableWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        headerLabel->setText(rtp::uiText("ReportTextTableWidgetClass", "Header:"));
        addButton->setText(rtp::uiText("ReportTextTableWidgetClass", "Add"));
    }
    AbstractReportItemWidget::changeEvent(event);
}

// ---------------------------------------------------------------- page

ReportTextPageWidget::ReportTextPageWidget(QWidget* parent)
    : AbstractPageListWidget(parent)
{
    setObjectName(QStringLiteral("ReportTextPageWidgetClass"));
    auto* layout = new QVBoxLayout(this);
    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);
    scrollContents = new QWidget();
    scrollContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto* contentsLayout = new QVBoxLayout(scrollContents);
    m_itemLayout = new QVBoxLayout();
    m_itemLayout->setObjectName(QStringLiteral("itemLayout"));
    m_itemLayout->setSpacing(12);
    contentsLayout->addLayout(m_itemLayout);
    contentsLayout->addStretch();
    scrollArea->setWidget(scrollContents);
    layout->addWidget(scrollArea);
    auto* buttons = new QHBoxLayout();
    saveAsDefaultButton = rtp::rowButton(this, "saveAsDefaultButton");
    addTextTableButton = rtp::rowButton(this, "addTextTableButton");
    addTextBlockButton = rtp::rowButton(this, "addTextBlockButton");
    buttons->addWidget(saveAsDefaultButton);
    buttons->addStretch();
    buttons->addWidget(addTextTableButton);
    buttons->addWidget(addTextBlockButton);
    layout->addLayout(buttons);
    retranslateUi();
    QMetaObject::connectSlotsByName(this);
}

void ReportTextPageWidget::retranslateUi()
{
    saveAsDefaultButton->setText(rtp::uiText("ReportTextPageWidgetClass", "Save as default"));
    addTextTableButton->setText(rtp::uiText("ReportTextPageWidgetClass", "Add Text Table"));
    addTextBlockButton->setText(rtp::uiText("ReportTextPageWidgetClass", "Add Text Block"));
}

void ReportTextPageWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    AbstractPageListWidget::changeEvent(event);
}

bool ReportTextPageWidget::removeItemAt(int index)
{
    if (!m_list || index < 0)
        return false;
    const std::size_t i = std::size_t(index);
    if (i < m_list->textTables.size()) {
        m_list->textTables.erase(m_list->textTables.begin() + index);
        return true;
    }
    const std::size_t block = i - m_list->textTables.size();
    if (block < m_list->textBlocks.size()) {
        m_list->textBlocks.erase(m_list->textBlocks.begin() + std::ptrdiff_t(block));
        return true;
    }
    return false;
}

void ReportTextPageWidget::setPage(TqnSD::MsrReportContent* list)
{
    removeFrames();
    m_list = list;
    if (!m_list)
        return;
    for (TqnSD::MsrReportTextTable& table : m_list->textTables)
        addFrame(new ReportItemWidget(scrollContents, new ReportTextTableWidget(nullptr, table)));
    for (TqnSD::MsrReportTextBlock& block : m_list->textBlocks)
        addFrame(new ReportItemWidget(scrollContents, new ReportTextBlockWidget(nullptr, block)));
}

void ReportTextPageWidget::on_addTextBlockButton_clicked()
{
    if (!m_list)
        return;
    commitItems();
    m_list->textBlocks.emplace_back();
    setPage(m_list);
    emit modified();
}

void ReportTextPageWidget::on_addTextTableButton_clicked()
{
    if (!m_list)
        return;
    commitItems();
    TqnSD::MsrReportTextTable table;
    table.fields.emplace_back();
    table.values.emplace_back();
    m_list->textTables.push_back(std::move(table));
    setPage(m_list);
    emit modified();
}

void ReportTextPageWidget::on_saveAsDefaultButton_clicked()
{
    if (!m_list)
        return;
    commitItems();
    if (storeDefaultReportItems(defaultTemplateOf(*m_list))) {
        Kit::MsgBox::information(
            this, rtp::tr("Settings Stored"), rtp::tr("Custom Info is stored as a template."), Kit::MsgBox::Ok);
        return;
    }
    Kit::MsgBox::critical(
        this, rtp::tr("Store Failed"), rtp::tr("Could not store the Custom Info as a default."), Kit::MsgBox::Ok);
}

// ---------------------------------------------------------------- the default

TqnSD::MsrReportContent defaultTemplateOf(const TqnSD::MsrReportContent& list)
{
    TqnSD::MsrReportContent copy = list;
    for (TqnSD::MsrReportTextBlock& block : copy.textBlocks)
        block.text.clear();
    for (TqnSD::MsrReportTextTable& table : copy.textTables) {
        table.values.assign(table.fields.size(), std::string());
    }
    return copy;
}

bool storeDefaultReportItems(const TqnSD::MsrReportContent& list)
{
    try {
        Tqn::XmlDocument doc;
        list.writeXml(doc, Tqn::xmlAppendChild(doc, &doc, "reportItemList"));
        std::string text;
        rapidxml::print(std::back_inserter(text), doc, rapidxml::print_no_indenting);
        return Tqn::writeWholeFile(
            FieldCore::defaultCustomInfoFile().absoluteFilePath(), QByteArray::fromStdString(text), nullptr);
    }
    catch (const std::exception&) {
        return false;
    }
}

} // namespace FieldTransfer
