#include "workshop/explorer/BrowseWidgets.h"

#include "workshop/core/settings/Keys.h"
#include "workshop/explorer/ExplorerDialogs.h"
#include "workshop/explorer/ExplorerRoots.h"

#include <QtCore/QSettings>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace ExplorerModule {

namespace {

QWidget* visibleParent(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->isVisible())
            return w->window();
    }
    return widget ? widget->window() : nullptr;
}

QString lastBrowseDirKey()
{
    return QString::fromLatin1(Workshop::Keys::kLastBrowseDir);
}

} // namespace

// ---- file

BrowseFileWidget::BrowseFileWidget(QWidget* parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(this))
    , m_button(new QPushButton(QStringLiteral("..."), this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_button);
    connect(m_button, &QPushButton::clicked, this, &BrowseFileWidget::browseFile);
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_path = Workshop::checkExplorerPath(Workshop::ExplorerPathKind::File, text.trimmed());
        // A file typed by its place on disk is the explorer's file there, when a root holds it.
        if (m_path.isEmpty()) {
            if (const ExplorerRoots* roots = ExplorerRoots::current())
                m_path = roots->explorerPathOf(text.trimmed());
        }
        emit pathChanged();
    });
}

void BrowseFileWidget::setPath(const Workshop::ExplorerPath& path)
{
    m_path = path;
    m_edit->setText(Workshop::toNativePath(path));
}

void BrowseFileWidget::restoreSettings(const QSettings& settings)
{
    const QString stored = settings.value(lastBrowseDirKey()).toString();
    m_browseFolder = stored.endsWith(QLatin1Char('/')) ? stored : QString();
}

void BrowseFileWidget::storeSettings(QSettings& settings) const
{
    settings.setValue(lastBrowseDirKey(), m_browseFolder);
}

QByteArray BrowseFileWidget::fileData() const
{
    const ExplorerRoots* roots = ExplorerRoots::current();
    const ExplorerDatabase* database = roots ? roots->databaseFor(m_path) : nullptr;
    return database ? database->readFile(m_path) : QByteArray();
}

QString BrowseFileWidget::pickerTitle() const
{
    if (!m_caption.isEmpty())
        return m_caption;
    // Without a caption of its own the picker says what it chooses for: the dialog it serves,
    // which may open the picker before it shows itself.
    const QWidget* host = window();
    const QString hostTitle = host && host != this ? host->windowTitle() : QString();
    return hostTitle.isEmpty() ? tr("Select a File") : tr("%1: Select a File").arg(hostTitle);
}

void BrowseFileWidget::browseFile()
{
    SelectFileDialog dialog(visibleParent(this), pickerTitle(), m_types, m_path.isEmpty() ? m_browseFolder : m_path);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedPath().isEmpty())
        return;
    m_path = dialog.selectedPath();
    m_browseFolder = m_path.left(m_path.lastIndexOf(QLatin1Char('/')) + 1);
    m_edit->setText(Workshop::toNativePath(m_path));
    emit pathChanged();
}

// ---- project

// The field's parts, built in this order and destroyed in the reverse one; the widget is their
// Qt parent, so each part leaves its parent's child list as the record goes.
struct BrowseProjectWidgetData {
    explicit BrowseProjectWidgetData(QWidget* parent)
        : pathEdit(parent)
        , browseButton(QStringLiteral("..."), parent)
        , path(Workshop::joinPath3(QString(), QString(), QString(), QString()))
    {
        browseButton.setFixedWidth(kBrowseButtonWidth);
        // Inside a dialog the button must not become the default one when it takes the focus.
        browseButton.setAutoDefault(false);
    }

    static constexpr int kBrowseButtonWidth = 30;

    QLineEdit pathEdit;
    QPushButton browseButton;
    Workshop::ExplorerPath path;
};

BrowseProjectWidget::BrowseProjectWidget(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<BrowseProjectWidgetData>(this))
{
    connect(&d->pathEdit, &QLineEdit::textEdited, this, &BrowseProjectWidget::onPathTextEdited);
    connect(&d->browseButton, &QPushButton::clicked, this, &BrowseProjectWidget::onBrowseButtonClicked);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(&d->pathEdit);
    layout->addWidget(&d->browseButton);
}

BrowseProjectWidget::~BrowseProjectWidget()
{
    // The parts live in the record: they go before the QWidget base would delete its children.
    d.reset();
}

const Workshop::ExplorerPath& BrowseProjectWidget::path() const
{
    return d->path;
}

void BrowseProjectWidget::setPath(const Workshop::ExplorerPath& path)
{
    d->path = path;
    d->pathEdit.setText(Workshop::toNativePath(path));
}

QLineEdit* BrowseProjectWidget::lineEdit() const
{
    return &d->pathEdit;
}

QPushButton* BrowseProjectWidget::browseButton() const
{
    return &d->browseButton;
}

void BrowseProjectWidget::onPathTextEdited(const QString& text)
{
    d->path = Workshop::checkExplorerPath(Workshop::ExplorerPathKind::Project, text.trimmed());
    emit pathChanged(d->path);
}

void BrowseProjectWidget::onBrowseButtonClicked()
{
    SelectProjectDialog dialog(d->path, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    d->path = dialog.selectedPath();
    d->pathEdit.setText(Workshop::toNativePath(d->path));
    emit pathChanged(d->path);
}

// ---- fields

ExplorerFieldsWidget::ExplorerFieldsWidget(const Workshop::ExplorerPath& project, QWidget* parent)
    : Tqn::FieldsWidget(parent)
    , m_project(new BrowseProjectWidget(this))
{
    if (!project.isEmpty())
        m_project->setPath(project);
    connect(m_project, &BrowseProjectWidget::pathChanged, this, &ExplorerFieldsWidget::onProjectChanged);
    addRow(tr("Project:*"), m_project, QString());
    layoutRows(true);
}

Workshop::ExplorerPath ExplorerFieldsWidget::projectPath() const
{
    return m_project->path();
}

void ExplorerFieldsWidget::onProjectChanged(const Workshop::ExplorerPath& project)
{
    emit projectChanged(project);
}

} // namespace ExplorerModule
