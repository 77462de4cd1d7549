// Opens the Library module's editors on a real library, for trying them by hand: the style
// combo box and dash dialog, the tool form, the picture with its resolution, the material
// chooser with free text, profile and cutout shapes (loaded from DXF or ".tqn8" and redrawn in
// the Draw module's dialog), cutout profiles and origin, and the record dialogs. The argument
// is a library folder (its "library.db" is made when missing); nothing is written to the
// library: the values each dialog gives back are printed.

#include "sketch/CuttingTool.h"
#include "workshop/draw/frame/DrawingDialog.h"
#include "workshop/library/CuttingToolWidget.h"
#include "workshop/library/EditProfileStyleDialog.h"
#include "workshop/library/ImageWidget.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/library/LibraryTable.h"
#include "workshop/library/ProfileStyleComboBox.h"
#include "workshop/library/RecordDialogs.h"
#include "workshop/library/SelectMaterialWidget.h"
#include "workshop/library/ShapeEditor.h"
#include "workshop/library/ShapeWidget.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <cstdio>
#include <functional>
#include <memory>

using namespace LibraryModule;

namespace {

// Flushed after each line, so the output shows at once even when stdout is a pipe or a file and
// would be buffered in blocks.
void print(const QString& text)
{
    std::printf("%s\n", text.toLocal8Bit().constData());
    std::fflush(stdout);
}

// The keys are sorted, so two printed records can be compared line by line. All three texts go
// into one arg call, which keeps a "%1" inside a value from being taken as a placeholder.
void printRecord(const QString& what, const Tqn::RecordValues& values)
{
    QStringList keys = values.keys();
    keys.sort();
    for (const QString& key : keys)
        print(QStringLiteral("%1 %2 = %3").arg(what, key, values.value(key).toString()));
}

// Places the buttons three to a row, counted from 0: index 4 gives row 4 / 3 = 1 and column 4 % 3
// = 1. The grid must already be set on a widget, which then becomes the button's parent and owner.
QPushButton* addButton(QGridLayout& grid, int index, const QString& text, std::function<void()> action)
{
    auto* button = new QPushButton(text);
    // The button is also the context object, so the connection and the captured action end with
    // it.
    QObject::connect(button, &QPushButton::clicked, button, std::move(action));
    grid.addWidget(button, index / 3, index % 3);
    return button;
}

} // namespace

// The order matters: the module is created before its database is asked for, shape editing is
// registered before the widgets are built, and both are taken down after the event loop has ended.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The Library module's editors on a library folder."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("library folder"));
    parser.process(app);
    if (parser.positionalArguments().size() != 1) {
        // showHelp ends the process with exit code 2, so the code below can rely on exactly one
        // argument.
        parser.showHelp(2);
    }
    const QString folder = QDir(parser.positionalArguments().front()).absolutePath();
    QDir().mkpath(folder);
    Module::create(folder);
    // Held until main returns. The button actions below keep plain pointers to tables of this
    // database, and since the window is declared later it is destroyed before this pointer lets
    // go.
    const std::shared_ptr<LibraryDatabase> database = Module::instance().database();
    if (!database) {
        std::fprintf(stderr, "library_editors_viewer: no library in %s\n", folder.toLocal8Bit().constData());
        return 1;
    }
    registerShapeEditing(DrawingModule::makeShapeEditingService());

    // The window lives on the stack and owns the widgets and layouts made with new below, directly
    // or through their parents, so none of them is deleted by hand.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Library editors: %1").arg(folder));
    auto* layout = new QVBoxLayout(&window);

    auto* embedded = new QGroupBox(QStringLiteral("Widgets"), &window);
    auto* embeddedLayout = new QGridLayout(embedded);
    auto* style = new ProfileStyleComboBox(embedded);
    auto* material = new SelectMaterialWidget(embedded);
    auto* picture = new ImageWidget(embedded);
    picture->setup(database->materials().tableName(), QStringLiteral("Image"), false, true);
    picture->setEditable(true);
    auto* profileShape = new ShapeWidget(embedded);
    // Profile and cutout shapes use the same widget class; the editor and the table field set here
    // are what tell the two apart.
    profileShape->setEditor(&database->profileShapeEditor());
    profileShape->setField(database->profiles().tableName(), QStringLiteral("Profile shape"), false);
    profileShape->setEditable(true);
    auto* cutoutShape = new ShapeWidget(embedded);
    cutoutShape->setEditor(&database->cutoutShapeEditor());
    cutoutShape->setField(database->cutouts().tableName(), QStringLiteral("Cutout shape"), false);
    cutoutShape->setEditable(true);
    auto* tool = new CuttingToolWidget(embedded);
    tool->setTool(Tqn::CuttingTool::saw(4, 175, 0, 0));
    embeddedLayout->addWidget(new QLabel(QStringLiteral("Line style:")), 0, 0);
    embeddedLayout->addWidget(style, 0, 1);
    embeddedLayout->addWidget(new QLabel(QStringLiteral("Material:")), 1, 0);
    embeddedLayout->addWidget(material, 1, 1);
    embeddedLayout->addWidget(picture, 2, 0);
    embeddedLayout->addWidget(profileShape, 2, 1);
    embeddedLayout->addWidget(cutoutShape, 2, 2);
    embeddedLayout->addWidget(tool, 3, 0, 1, 3);
    layout->addWidget(embedded);

    // Each handler names its own widget as the context object, so it is disconnected before the
    // captured pointer could dangle.
    QObject::connect(style, &QComboBox::currentIndexChanged, style, [style] {
        print(QStringLiteral("style width %1, %2 dashes")
                  .arg(style->profileStyle().lineWidth)
                  .arg(style->profileStyle().dashPattern.size()));
    });
    QObject::connect(material, &SelectMaterialWidget::currentChanged, material,
        [material] { print(QStringLiteral("material %1").arg(material->currentText())); });
    QObject::connect(picture, &ImageWidget::fileNameChanged, picture, [](const QString& file, double scale) {
        print(QStringLiteral("picture %1 at %2 mm/px").arg(file).arg(scale));
    });
    QObject::connect(picture, &ImageWidget::resolutionChanged, picture,
        [](double scale) { print(QStringLiteral("picture scale %1 mm/px").arg(scale)); });
    // Both shape widgets print the same line, which gives the size of the new shape but not which
    // of the two it came from.
    for (ShapeWidget* shape : { profileShape, cutoutShape }) {
        QObject::connect(shape, &ShapeWidget::shapeChanged, shape,
            [](const QByteArray& bytes) { print(QStringLiteral("shape of %1 bytes").arg(bytes.size())); });
    }

    auto* dialogs = new QGroupBox(QStringLiteral("Dialogs"), &window);
    auto* grid = new QGridLayout(dialogs);
    // Counts on through all the groups of buttons below. The three single dialogs take 0 to 2, so
    // the first "New" button has index 3 and starts the second row.
    int index = 0;
    // An accepted pattern goes back into the combo box, so the next opening starts from it. A
    // cancelled dialog changes nothing.
    addButton(*grid, index++, QStringLiteral("Dash pattern..."), [&window, style] {
        EditProfileStyleDialog dialog(style->profileStyle(), &window);
        if (dialog.exec() == QDialog::Accepted)
            style->setProfileStyle(dialog.style());
    });
    addButton(*grid, index++, QStringLiteral("Cutting tool..."), [&window, tool] {
        EditCuttingToolDialog dialog(&window, tool->tool());
        if (dialog.exec() == QDialog::Accepted)
            tool->setTool(dialog.toolWidget()->tool());
    });
    // The slot is looked up by its name at run time. After a rename this still compiles, but the
    // button would do nothing except log a warning.
    addButton(*grid, index++, QStringLiteral("Cutout profiles..."),
        [cutoutShape] { QMetaObject::invokeMethod(cutoutShape, "on_editProfilesButton_clicked"); });
    for (ItemTable kind : kItemTables) {
        // The pointer is captured by value, since the action runs long after this loop has ended.
        LibraryTable* table = &database->table(kind);
        addButton(*grid, index++, QStringLiteral("New %1...").arg(itemTableName(kind)), [&window, table] {
            AddRecordDialog dialog(&window, QStringLiteral("Add new record"), *table);
            if (dialog.exec() == QDialog::Accepted)
                printRecord(QStringLiteral("new"), dialog.values());
        });
    }
    for (ItemTable kind : kItemTables) {
        LibraryTable* table = &database->table(kind);
        addButton(*grid, index++, QStringLiteral("Clone first of %1...").arg(itemTableName(kind)), [&window, table] {
            // The first id is looked up at each click. For an empty table the values stay empty
            // and the dialog is opened without a record to copy.
            const std::vector<Tqn::LibraryId> ids = table->itemIds({});
            std::vector<QVariant> values;
            if (!ids.empty())
                values = table->record(QVariant(ids.front().toByteArray()));
            AddRecordDialog dialog(&window, QStringLiteral("Clone record"), *table, values);
            // Accepting prints the values and inserts nothing, so the same record can be cloned
            // again and again.
            if (dialog.exec() == QDialog::Accepted)
                printRecord(QStringLiteral("clone"), dialog.values());
        });
    }
    for (ItemTable kind : kItemTables) {
        LibraryTable* table = &database->table(kind);
        addButton(*grid, index++, QStringLiteral("Common %1...").arg(itemTableName(kind)), [&window, table] {
            CommonPropertiesDialog dialog(&window, *table);
            if (dialog.exec() == QDialog::Accepted)
                printRecord(QStringLiteral("common"), dialog.values());
        });
    }
    layout->addWidget(dialogs);

    window.show();
    // Returns when the window is closed, Qt's default for the last visible window. The exit status
    // is kept, because the teardown still has to run before main returns.
    const int status = app.exec();
    // The shape editing service is withdrawn while the module still exists, in the reverse order
    // of the setup.
    registerShapeEditing(nullptr);
    Module::destroy();
    return status;
}
