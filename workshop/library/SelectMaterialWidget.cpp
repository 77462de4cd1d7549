/*
 * Reads the (id, name) pairs of the library's materials once, in the constructor, sorts them by
 * folded name and offers them in an editable combo box; with no pairs it builds a bare line edit
 * instead. Names go into the combo's model and ids into a vector beside it, so the row number is
 * the only link between the two. Picking, browsing and setting by id or text end in a row or in
 * free text, and current() turns the row back into an id only while the shown text still equals
 * that row's name. Later name lookups ask for the current database again, but the list stays as
 * first read.
 */
#include "workshop/library/SelectMaterialWidget.h"

#include "widgets/db/SqliteColumns.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryFields.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/library/LibrarySql.h"
#include "workshop/library/LibraryTable.h"
#include "workshop/library/SelectLibraryItemDialog.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include <sqlite3.h>

#include <QtCore/QStringListModel>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

namespace LibraryModule {

namespace {

// A stored id of another length than a library id's 20 bytes names no material.
using StoredId = std::optional<Tqn::LibraryId>;

StoredId storedId(const char* bytes, int size)
{
    // The row is kept even when its id is unusable: a NULL id (size 0) or a 19-byte one gives
    // nullopt, and its name still appears in the list.
    if (size != 20)
        return std::nullopt;
    // fromRawData wraps the bytes without copying them, so they must stay valid through this call;
    // a SQLite blob does until the statement's next step.
    return Tqn::LibraryId::fromByteArray(QByteArray::fromRawData(bytes, size));
}

// Parallel lists: ids[i] belongs to names[i], so whoever adds a row pushes to both.
struct Choices {
    std::vector<StoredId> ids;
    QStringList names;
};

std::shared_ptr<LibraryDatabase> currentDatabase()
{
    // Null both without a module and for a module with no database; callers need test only the
    // pointer.
    return Module::exists() ? Module::instance().database() : nullptr;
}

// The (id, name) pairs the table's filter (the catalog restriction) admits, as selectValues
// gives them, in one loop of SQLite's own statement: QtSql would first cache a QVariant of
// every cell. A filter with bound values or another driver takes the table's query.
Choices readChoices(LibraryTable& materials)
{
    Choices read;
    sqlite3* handle = nativeHandle(materials.connection());
    const std::optional<bool> utf8 = handle ? isUtf8Database(handle) : std::nullopt;
    // The id is column 0 and the name column 1, which the loop over the statement relies on.
    QString sql = QStringLiteral("SELECT id, ") + Tqn::PropertyTable::columnNameOfId(FieldId::Name)
        + QStringLiteral(" FROM ") + materials.tableName();
    if (!materials.filter().text.isEmpty())
        sql += QStringLiteral(" WHERE ") + materials.filter().text;
    // The fallback runs when utf8 is unset (as without a native handle), when the filter has
    // values, which this path does not bind, or when the statement cannot be prepared. The test is
    // whether utf8 is set, not whether it is true: a false one still takes the fast path and tells
    // nativeTextCell so.
    const Statement statement = utf8 && materials.filter().values.empty() ? prepared(handle, sql) : nullptr;
    if (!statement) {
        // Here the name comes first in the pair and the id second, the reverse of the SQL above.
        for (auto& [name, id] : materials.columnValues(FieldId::Name)) {
            const QByteArray bytes = id.toByteArray();
            read.ids.push_back(storedId(bytes.constData(), static_cast<int>(bytes.size())));
            read.names.push_back(name.toString());
        }
        return read;
    }
    sqlite3_stmt* s = statement.get();
    while (sqlite3_step(s) == SQLITE_ROW) {
        // The type is asked before any value is read, since SQLite defines it only until a
        // conversion. A blob is used in place; an id stored as another type goes through a variant
        // to bytes and then meets the same length test.
        if (sqlite3_column_type(s, 0) == SQLITE_BLOB)
            read.ids.push_back(
                storedId(static_cast<const char*>(sqlite3_column_blob(s, 0)), sqlite3_column_bytes(s, 0)));
        else {
            const QByteArray bytes = Tqn::sqliteColumnVariant(s, 0).toByteArray();
            read.ids.push_back(storedId(bytes.constData(), static_cast<int>(bytes.size())));
        }
        read.names.push_back(nativeTextCell(s, 1, *utf8));
    }
    return read;
}

bool isAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// A name as the sort compares it: case folded. The fold of an ASCII name is its lower case,
// taken letter by letter during the comparison instead of as a copy of every name; a folded
// name holds no upper-case ASCII letter, so lowering its letters too changes nothing.
struct FoldedName {
    // Borrowed, not owned: it points into a string that must outlive the key unchanged.
    const char16_t* text;
    qsizetype size;
};

char16_t asciiLower(char16_t c)
{
    // One comparison checks both ends of the range, because a character below 'A' wraps round to a
    // large value: '@' gives 65535 and stays, 'C' gives 2 and becomes 'c', '[' gives 26 and stays.
    return static_cast<char16_t>(c - u'A') < 26u ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

bool foldedBefore(const FoldedName& a, const FoldedName& b)
{
    // The first differing UTF-16 unit decides, with no locale rules; after a common prefix the
    // shorter name comes first. "Oak" and "oak 2" agree over three units, and 3 < 5 puts "Oak"
    // first. Equal names give false both ways, as the sort requires.
    const qsizetype n = std::min(a.size, b.size);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = asciiLower(a.text[i]);
        const char16_t y = asciiLower(b.text[i]);
        if (x != y)
            return x < y;
    }
    return a.size < b.size;
}

// The materials the catalog restriction admits, by name without regard to case; equal names
// keep the library's order.
Choices materialChoices()
{
    const std::shared_ptr<LibraryDatabase> db = currentDatabase();
    if (!db)
        return {};
    Choices read = readChoices(db->materials());
    const size_t n = read.ids.size();
    std::deque<QString> folded; // of the names beyond ASCII; a deque keeps them in place
    std::vector<FoldedName> keys;
    keys.reserve(n);
    for (const QString& name : std::as_const(read.names)) {
        const QString* key = &name;
        if (!isAscii(name)) {
            folded.push_back(name.toCaseFolded());
            key = &folded.back();
        }
        // The keys point into read.names or folded, so neither may change until the sort is done.
        keys.push_back({ reinterpret_cast<const char16_t*>(key->constData()), key->size() });
    }
    std::vector<uint32_t> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = static_cast<uint32_t>(i);
    // Sorting indices leaves ids and names in step. "Oak", "ash", "oak" give the order 1, 0, 2:
    // the two equal names stay as they were read.
    std::stable_sort(
        order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return foldedBefore(keys[a], keys[b]); });
    Choices sorted;
    sorted.ids.reserve(n);
    sorted.names.reserve(static_cast<qsizetype>(n));
    for (uint32_t i : order) {
        sorted.ids.push_back(read.ids[i]);
        // Each index occurs once in the order, so no name is moved from twice, and the keys into
        // these strings are no longer needed.
        sorted.names.push_back(std::move(read.names[static_cast<qsizetype>(i)]));
    }
    return sorted;
}

QString materialName(const Tqn::LibraryId& id)
{
    const std::shared_ptr<LibraryDatabase> db = currentDatabase();
    return db ? db->materials().value(id.toByteArray(), FieldId::Name).toString() : QString();
}

} // namespace

// The constructor sets either lineEdit or comboBox, never both; browseButton comes with comboBox.
struct SelectMaterialWidget::Data {
    QLineEdit* lineEdit = nullptr;
    QComboBox* comboBox = nullptr;
    QToolButton* browseButton = nullptr;
    bool hasLibrary = false;
    // Row by row beside the names of the combo box's model.
    std::vector<StoredId> ids;

    // The lookup respects case although the sort does not, so "Oak" does not find "oak". Of equal
    // names it gives the first row; -1 means no match or the line edit form.
    int rowOfText(const QString& text) const
    {
        return comboBox ? comboBox->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) : -1;
    }
};

SelectMaterialWidget::SelectMaterialWidget(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Data>())
{
    Choices choices = materialChoices();
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    QLineEdit* field = nullptr;
    if (!choices.ids.empty()) {
        d->hasLibrary = true;
        d->ids = std::move(choices.ids);
        d->comboBox = new QComboBox(this);
        d->comboBox->setEditable(true);
        // Enter on free text must not add a row to the model: the names would then outnumber the
        // ids.
        d->comboBox->setInsertPolicy(QComboBox::NoInsert);
        d->comboBox->setModel(new QStringListModel(std::move(choices.names), d->comboBox));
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
        // The combo box has a line edit only once it is editable, so setEditable has to come
        // first.
        field = d->comboBox->lineEdit();
    }
    else {
        d->lineEdit = new QLineEdit(this);
        d->lineEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        layout->addWidget(d->lineEdit);
        field = d->lineEdit;
    }
    // textEdited and activated report only what the user does, so setCurrent emits neither of this
    // widget's signals.
    connect(field, &QLineEdit::textEdited, this, &SelectMaterialWidget::valueEdited);
}

// Defined here because the unique_ptr needs the complete Data to delete it.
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
    // Typing changes the text but can leave the index where it was: with row 3 "Oak" chosen and
    // "Oak x" typed, the index alone would still name Oak. The text comparison makes that free
    // text and gives the null id.
    if (row < 0 || static_cast<size_t>(row) >= d->ids.size()
        || d->comboBox->currentText() != d->comboBox->itemText(row))
        return {};
    return d->ids[static_cast<size_t>(row)].value_or(Tqn::LibraryId());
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
    // A row without a usable id is nullopt and so equals no id that is looked for.
    const auto found = std::find(d->ids.begin(), d->ids.end(), StoredId(id));
    if (found != d->ids.end()) {
        d->comboBox->setCurrentIndex(static_cast<int>(found - d->ids.begin()));
        return;
    }
    // A material outside the list, for instance one the catalog restriction leaves out, is shown
    // by name as free text.
    d->comboBox->setEditText(materialName(id));
}

void SelectMaterialWidget::setCurrent(const QString& text)
{
    if (!d->comboBox) {
        d->lineEdit->setText(text);
        return;
    }
    const int row = d->rowOfText(text);
    // For -1 this also clears the edit text, so the free text has to be set afterwards.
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
    // The id is looked up in the database the dialog used, which may not be the one this list was
    // read from. Going on by name lets a material missing from the list still appear as text.
    const QString name
        = dialog.database()->materials().value(dialog.selectedId().toByteArray(), FieldId::Name).toString();
    setCurrent(name);
    // Setting the text in code emits nothing, so a browsed choice is announced here as both an
    // edit and a pick.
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
    // An ignored key event travels on to the parent, where Enter could press a dialog's default
    // button. Accepting it keeps an Enter that confirms a listed name in this field.
    if (handled && d->rowOfText(d->comboBox->lineEdit()->text()) >= 0)
        event->accept();
    return handled;
}

} // namespace LibraryModule
