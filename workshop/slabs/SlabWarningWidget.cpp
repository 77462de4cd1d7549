/*
 * Shows a warning whose text and button follow the slab database's synchronisation state, and runs
 * the matching action on a click. The constructor subscribes to the module's signal and then
 * passes the present state through the same slot, so the widget is right before the first change
 * arrives. The click handler does not rely on what is displayed but reads the state again. The
 * database pointer is fetched from the module when needed and never stored, as there may be none.
 */
#include "workshop/slabs/SlabWarningWidget.h"

#include "workshop/slabs/SlabModule.h"
#include "workshop/slabs/db/SlabDatabase.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace SlabInventoryModule {

using State = SynchronizationState;

SlabWarningWidget::SlabWarningWidget(QWidget* parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("SlabWarningWidget"));
    resize(300, 35);
    setWindowTitle(tr("Form"));
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout_5"));
    layout->setContentsMargins(6, 6, 6, 6);
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("iconLabel"));
    icon->setMaximumSize(23, 23);
    icon->setPixmap(QPixmap(QStringLiteral(":/images/warning.png")));
    icon->setScaledContents(true);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("messageLabel"));
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("button"));
    // Inside a dialog, Enter pressed in another field must not trigger the repair action.
    m_button->setAutoDefault(false);
    layout->addWidget(icon);
    layout->addWidget(m_message);
    layout->addWidget(m_button);
    layout->addStretch(1);
    // An explicit hide keeps the widget hidden when its parent is shown; from here on only the
    // state slot shows it.
    hide();

    Module& module = Module::instance();
    connect(&module, &Module::synchronizationStateChanged, this, &SlabWarningWidget::onSynchronizationStateChanged);
    connect(m_button, &QPushButton::clicked, this, &SlabWarningWidget::onButtonClicked);
    // Without a database the list is empty and the folder unreached: offer the reconnect.
    onSynchronizationStateChanged(module.database() ? module.database()->state() : State::NotConnected);
}

SlabWarningWidget::~SlabWarningWidget() = default;

void SlabWarningWidget::onSynchronizationStateChanged(SynchronizationState state)
{
    const QString outdated = tr("The list of slabs may be outdated.");
    switch (state) {
    case State::NotConnected:
        m_message->setText(tr("Connection to the remote location has been lost.") + u'\n' + outdated);
        m_button->setText(tr("Reconnect"));
        show();
        break;
    case State::FieldsChanged:
        m_message->setText(tr("The fields have changed and the connection is dropped.") + u'\n' + outdated);
        m_button->setText(tr("Reconnect"));
        show();
        break;
    case State::Connected:
        m_message->setText(tr("Not all slabs are up to date."));
        m_button->setText(tr("Update"));
        show();
        break;
    case State::SynchronizedWithErrors:
        m_message->setText(tr("Some slabs are corrupted."));
        m_button->setText(tr("Details"));
        show();
        break;
    // Synchronized ends up here: with nothing to repair, the warning disappears.
    default:
        hide();
        break;
    }
}

void SlabWarningWidget::onButtonClicked()
{
    Module& module = Module::instance();
    SlabDatabase* database = module.database();
    // A missing database counts as NotConnected, as in the constructor. The Connected case below
    // can therefore use the pointer without a check.
    const State state = database ? database->state() : State::NotConnected;
    switch (state) {
    case State::NotConnected:
    case State::FieldsChanged: {
        if (!module.reconnect()) {
            // The folder is looked up after the attempt, not through the pointer read before it;
            // without a database the local slab folder is named instead.
            const QString folder = module.database() ? module.database()->folder().absolutePath()
                                                     : module.localSlabFolder().absolutePath();
            QMessageBox::critical(this, windowTitle(),
                tr("Cannot connect to \"%1\".").arg(QDir::toNativeSeparators(folder)), QMessageBox::Ok);
        }
        // Sent after a failed attempt too, and only from this branch.
        emit updateGui();
        break;
    }
    case State::Connected:
        database->synchronize();
        break;
    case State::SynchronizedWithErrors:
        // The dialog runs its own event loop, during which the module's database may change, so it
        // is asked for again instead of using the earlier pointer.
        if (showCorruptedSlabs() && module.database())
            module.database()->synchronize();
        break;
    case State::Synchronized:
        break;
    }
}

bool SlabWarningWidget::showCorruptedSlabs()
{
    SlabDatabase* database = Module::instance().database();
    if (!database)
        return false;
    QDialog dialog(this);
    dialog.setWindowTitle(tr("Corrupted Slabs"));
    // File names come from a shared folder: shown as they are, never as markup.
    auto* label = new QLabel(&dialog);
    label->setTextFormat(Qt::PlainText);
    // The folder is put in before the file names are joined on, so a "%1" in a file name stays as
    // it is. The first name gets its line break and tab from the literal, the later ones from the
    // separator.
    label->setText(tr("The following slab files are corrupted.") + u'\n'
        + tr("In folder \"%1\":").arg(QDir::toNativeSeparators(database->folder().path())) + QStringLiteral("\n\n\t")
        + database->corruptedSlabFiles().join(QStringLiteral("\n\t")));
    label->setMaximumWidth(600);
    label->setWordWrap(true);
    auto* update = new QPushButton(tr("Update"), &dialog);
    // Without this, Enter would press the button and start an update; now it takes a click or the
    // focused button.
    update->setAutoDefault(false);
    // Only this button accepts. Escape or closing the window rejects, which returns false and
    // leaves the cache as it is.
    connect(update, &QPushButton::clicked, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addWidget(update, 0, Qt::AlignRight);
    dialog.resize(layout->sizeHint());
    return dialog.exec() == QDialog::Accepted;
}

} // namespace SlabInventoryModule
