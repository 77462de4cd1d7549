#include "workshop/library/SelectMaterialWidget.h"

#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryFields.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/library/LibraryTable.h"
#include "workshop/library/SelectLibraryItemDialog.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QtCore/QStringListModel>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

namespace LibraryModule {

namespace {

struct Choice {
    QByteArray id;
    QString name;
};

std::shared_ptr<LibraryDatabase> currentDatabase()
{
    return Module::exists() ? Module::instance().database() : nullptr;
}

// The materials the catalog restriction admits, by name without regard to case.
std::vector<Choice> materialChoices()
{
    std::vector<Choice> choices;
    const std::shared_ptr<LibraryDatabase> db = currentDatabase();
    if (!db)
        return choices;
    // The table applies its filter (the catalog restriction) as selectValues does.
    std::vector<std::pair<QVariant, QVariant>> values = db->materials().columnValues(FieldId::Name);
    choices.reserve(values.size());
    for (auto& [name, id] : values)
        choices.push_back({ id.toByteArray(), name.toString() });
    // Each name folded once: folding inside the comparison would fold both names again at every
    // one of the sort's n log n comparisons. Equal names keep the library's order.
    std::vector<std::pair<QString, size_t>> keys;
    keys.reserve(choices.size());
    for (size_t i = 0; i < choices.size(); ++i)
        keys.emplace_back(choices[i].name.toCaseFolded(), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Choice> sorted;
    sorted.reserve(choices.size());
    for (const auto& key : keys)
        sorted.push_back(std::move(choices[key.second]));
    return sorted;
}

QString materialName(const Tqn::LibraryId& id)
{
    const std::shared_ptr<LibraryDatabase> db = currentDatabase();
    return db ? db->materials().value(id.toByteArray(), FieldId::Name).toString() : QString();
}

} // namespace

struct SelectMaterialWidget::Data {
    QLineEdit* lineEdit = nullptr;
    QComboBox* comboBox = nullptr;
    QToolButton* browseButton = nullptr;
    bool hasLibrary = false;
    // Row by row beside the names of the combo box's model.
    std::vector<QByteArray> ids;

    int rowOfText(const QString& text) const
    {
        return comboBox ? comboBox->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) : -1;
    }
};

SelectMaterialWidget::SelectMaterialWidget(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Data>())
{
    std::vector<Choice> choices = materialChoices();
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    QLineEdit* field = nullptr;
    if (!choices.empty()) {
        d->hasLibrary = true;
        QStringList names;
        names.reserve(static_cast<qsizetype>(choices.size()));
        d->ids.reserve(choices.size());
        for (Choice& c : choices) {
            names.push_back(std::move(c.name));
            d->ids.push_back(std::move(c.id));
        }
        d->comboBox = new QComboBox(this);
        d->comboBox->setEditable(true);
        d->comboBox->setInsertPolicy(QComboBox::NoInsert);
        d->comboBox->setModel(new QStringListModel(names, d->comboBox));
        d->comboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        d->comboBox->installEventFilter(this);
        d->browseButton = new QToolButton(this);
        d->browseButton->setIcon(QIcon(QStringLiteral(":/images/search.png")));
        d->browseButton->setAutoRaise(false);
        d->browseButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        connect(d->browseButton, &QToolButton::clicked, this, &SelectMaterialWidget::onBrowseClicked);
        connect(d->comboBox, &QComboBox::activated, this, &SelectMaterialWidget::currentChanged);
        layout->addWidget(d->comboBox);
        layout->addWidget(d->browseButton);
        field = d->comboBox->lineEdit();
    }
    else {
        d->lineEdit = new QLineEdit(this);
        d->lineEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        layout->addWidget(d->lineEdit);
        field = d->lineEdit;
    }
    connect(field, &QLineEdit::textEdited, this, &SelectMaterialWidget::valueEdited);
}

SelectMaterialWidget::~SelectMaterialWidget() = default;

bool SelectMaterialWidget::hasLibrary() const
{
    return d->hasLibrary;
}

QComboBox* SelectMaterialWidget::comboBox() const
{
    return d->comboBox;
}

QLineEdit* SelectMaterialWidget::lineEdit() const
{
    return d->lineEdit;
}

QToolButton* SelectMaterialWidget::browseButton() const
{
    return d->browseButton;
}

Tqn::LibraryId SelectMaterialWidget::current() const
{
    if (!d->comboBox)
        return {};
    const int row = d->comboBox->currentIndex();
    if (row < 0 || static_cast<size_t>(row) >= d->ids.size()
        || d->comboBox->currentText() != d->comboBox->itemText(row))
        return {};
    return Tqn::LibraryId::fromByteArray(d->ids[static_cast<size_t>(row)]);
}

QString SelectMaterialWidget::currentText() const
{
    return d->comboBox ? d->comboBox->currentText() : d->lineEdit->text();
}

void SelectMaterialWidget::setCurrent(const Tqn::LibraryId& id)
{
    if (!d->comboBox) {
        d->lineEdit->setText(materialName(id));
        return;
    }
    const QByteArray bytes = id.toByteArray();
    const auto found = std::find(d->ids.begin(), d->ids.end(), bytes);
    if (found != d->ids.end()) {
        d->comboBox->setCurrentIndex(static_cast<int>(found - d->ids.begin()));
        return;
    }
    d->comboBox->setEditText(materialName(id));
}

void SelectMaterialWidget::setCurrent(const QString& text)
{
    if (!d->comboBox) {
        d->lineEdit->setText(text);
        return;
    }
    const int row = d->rowOfText(text);
    d->comboBox->setCurrentIndex(row);
    if (row < 0)
        d->comboBox->setEditText(text);
}

void SelectMaterialWidget::select()
{
    if (!d->lineEdit)
        return;
    d->lineEdit->setFocus();
    d->lineEdit->selectAll();
}

void SelectMaterialWidget::onBrowseClicked()
{
    SelectLibraryItemDialog dialog(tr("Select Material"), materialsTable, this, false);
    if (dialog.exec() != QDialog::Accepted || !dialog.database())
        return;
    const QString name
        = dialog.database()->materials().value(dialog.selectedId().toByteArray(), FieldId::Name).toString();
    setCurrent(name);
    emit valueEdited();
    emit currentChanged();
}

bool SelectMaterialWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != d->comboBox || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QWidget::eventFilter(watched, event);
    // QObject::event is public where QWidget's override is not.
    const bool handled = static_cast<QObject*>(d->comboBox)->event(event);
    if (handled && d->rowOfText(d->comboBox->lineEdit()->text()) >= 0)
        event->accept();
    return handled;
}

} // namespace LibraryModule
