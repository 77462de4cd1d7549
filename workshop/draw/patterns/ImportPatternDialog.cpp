/*
 * Loads a pattern library file, shows its thumbnails and counts, and copies its patterns into the
 * target database. A typed path reaches loadFile through a timer, a browsed one directly; a
 * successful load fills m_source, the preview model and the counts and enables the import button,
 * whose slot does the copy and accepts the dialog. The view reads the model and the model reads
 * m_source, so wherever a source is dropped they are taken down in that order, view first.
 */
#include "workshop/draw/patterns/ImportPatternDialog.h"

#include "basegui/CursorGuards.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/patterns/DrawPatternKeys.h"
#include "workshop/draw/patterns/PatternDatabase.h"
#include "workshop/draw/patterns/PatternListModel.h"
#include "workshop/draw/patterns/PatternThumbnail.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QItemSelectionModel>
#include <QtCore/QTimer>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <exception>

namespace DrawingModule {

namespace {

const QString kImportGroup = QString::fromLatin1(Workshop::Keys::Draw::kImportPatternDialog);
const QString kImportOptionKey = QString::fromLatin1(Workshop::Keys::Draw::kImportExistingOption);
const QString kImportSelectionStyle
    = QStringLiteral("selection-background-color: rgb(105, 169, 211);\nselection-color: rgb(255, 255, 255);");

// Gives the view its new model and drops the selection model Qt made for the old one.
void setViewModel(QListView* view, QAbstractItemModel* model)
{
    // setModel gives the view a new selection model and leaves the old one alive, so without the
    // delete they would pile up with repeated loads. The old pointer has to be taken before the
    // call.
    QItemSelectionModel* old = view->selectionModel();
    view->setModel(model);
    if (old != nullptr && old != view->selectionModel())
        delete old;
}

} // namespace

ImportPatternDialog::ImportPatternDialog(PatternDatabase& target, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_target(&target)
    , m_chooseFile(openPatternFileDialog())
{
    // The form comes first: the connections below need its widgets, and connectSlotsByName finds
    // them by the object names set there.
    buildForm();
    m_newCountLabel->setMinimumWidth(m_newCountLabel->fontMetrics().boundingRect(QStringLiteral("0000")).width());

    m_loadTimer = new QTimer(this);
    m_loadTimer->setSingleShot(true);
    m_loadTimer->setInterval(kLoadDelayMs);
    // textEdited comes from typing and not from setText, and start restarts a running timer: with
    // a delay of 1000 ms, edits at 0 and 600 ms lead to one load at 1600 ms.
    connect(m_fileEdit, &QLineEdit::textEdited, m_loadTimer, qOverload<>(&QTimer::start));
    connect(m_loadTimer, &QTimer::timeout, this, &ImportPatternDialog::loadFile);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Connects on_browseFileButton_clicked and on_importButton_clicked; renaming a button object
    // or its slot breaks the link without a compile error.
    QMetaObject::connectSlotsByName(this);

    // With equal names in the user's library, a replace could not tell which one to replace:
    // it is refused at once, and the stored choice is not offered.
    if (PatternDatabase::hasDuplicateNames(*m_target)) {
        connect(m_replaceRadio, &QRadioButton::toggled, this, &ImportPatternDialog::onReplaceError);
    }
    else {
        const QVariant stored = DrawingModuleSettings(kImportGroup).value(kImportOptionKey);
        // on_importButton_clicked stores 1 for replace, which toInt reads; the text "true"
        // converts to 0 there and so needs its own test.
        if (stored.toInt() == 1 || stored.toString() == QStringLiteral("true"))
            m_replaceRadio->setChecked(true);
    }
}

ImportPatternDialog::~ImportPatternDialog()
{
    // The view is a child widget, deleted by the base class after the members are gone, so it must
    // let go of the model before the model is destroyed.
    setViewModel(m_listView, nullptr);
    m_previewModel.reset();
    m_source.reset();
}

void ImportPatternDialog::buildForm()
{
    setObjectName(QStringLiteral("ImportPatternDialog"));
    resize(618, 553);
    setWindowTitle(QCoreApplication::translate("ImportPatternDialog", "Import Patterns"));
    auto* layout = new QVBoxLayout(this);

    auto* grid = new QGridLayout;
    auto* fileLabel = new QLabel(QCoreApplication::translate("ImportPatternDialog", "File:"), this);
    fileLabel->setObjectName(QStringLiteral("label"));
    m_fileEdit = new QLineEdit(this);
    m_fileEdit->setObjectName(QStringLiteral("fileEdit"));
    m_browseButton = new QPushButton(QCoreApplication::translate("ImportPatternDialog", "..."), this);
    m_browseButton->setObjectName(QStringLiteral("browseFileButton"));
    // Buttons in a dialog are auto-default unless told otherwise, and Enter in the path field
    // would click one; it is switched off for all three buttons here.
    m_browseButton->setAutoDefault(false);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_fileEdit, 1);
    fileRow->addWidget(m_browseButton);
    grid->addWidget(fileLabel, 0, 0);
    grid->addLayout(fileRow, 0, 1);

    auto* newLabel = new QLabel(QCoreApplication::translate("ImportPatternDialog", "New patterns:"), this);
    newLabel->setObjectName(QStringLiteral("label_2"));
    m_newCountLabel = new QLabel(QStringLiteral("0"), this);
    m_newCountLabel->setObjectName(QStringLiteral("newPatternsCountLabel"));
    auto* existingLabel = new QLabel(QCoreApplication::translate("ImportPatternDialog", "Existing patterns:"), this);
    existingLabel->setObjectName(QStringLiteral("elabel_4"));
    m_existingCountLabel = new QLabel(QStringLiteral("0"), this);
    m_existingCountLabel->setObjectName(QStringLiteral("existingPatternsCountLabel"));
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(m_newCountLabel);
    countRow->addSpacing(12);
    countRow->addWidget(existingLabel);
    countRow->addWidget(m_existingCountLabel);
    countRow->addStretch();
    grid->addWidget(newLabel, 1, 0);
    grid->addLayout(countRow, 1, 1);

    m_addNewRadio = new QRadioButton(QCoreApplication::translate("ImportPatternDialog", "Add as new patterns"), this);
    m_addNewRadio->setObjectName(QStringLiteral("addNewRadio"));
    m_addNewRadio->setChecked(true);
    // Radio buttons with the same parent exclude each other, so checking one unchecks the other;
    // onReplaceError relies on this to take back a refused choice.
    m_replaceRadio
        = new QRadioButton(QCoreApplication::translate("ImportPatternDialog", "Replace existing patterns"), this);
    m_replaceRadio->setObjectName(QStringLiteral("replaceExistingRadio"));
    grid->addWidget(m_addNewRadio, 2, 1);
    grid->addWidget(m_replaceRadio, 3, 1);
    layout->addLayout(grid);

    auto* previewLabel = new QLabel(QCoreApplication::translate("ImportPatternDialog", "Preview"), this);
    previewLabel->setObjectName(QStringLiteral("label_3"));
    layout->addWidget(previewLabel);
    m_listView = new QListView(this);
    m_listView->setObjectName(QStringLiteral("listView"));
    m_listView->setViewMode(QListView::IconMode);
    m_listView->setFlow(QListView::LeftToRight);
    m_listView->setWrapping(true);
    m_listView->setResizeMode(QListView::Adjust);
    m_listView->setUniformItemSizes(true);
    m_listView->setMovement(QListView::Static);
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listView->setIconSize(QSize(kPatternThumbnailSize, kPatternThumbnailSize));
    m_listView->setStyleSheet(kImportSelectionStyle);
    layout->addWidget(m_listView, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_importButton = new QPushButton(QCoreApplication::translate("ImportPatternDialog", "Import"), this);
    m_importButton->setObjectName(QStringLiteral("importButton"));
    m_importButton->setAutoDefault(false);
    // Nothing to import until a file has been loaded.
    m_importButton->setEnabled(false);
    m_cancelButton = new QPushButton(QCoreApplication::translate("ImportPatternDialog", "Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setAutoDefault(false);
    buttons->addWidget(m_importButton);
    buttons->addWidget(m_cancelButton);
    layout->addLayout(buttons);
}

QString ImportPatternDialog::libraryFileFilter()
{
    // The suffix stays outside the translated text, so a translation cannot alter which files the
    // filter matches.
    return tr("Pattern library files") + QStringLiteral(" (*.tqnpatternlib)");
}

QString ImportPatternDialog::filePath() const
{
    return QDir::fromNativeSeparators(m_fileEdit->text().trimmed());
}

// Returns the dialog to its state before a load, but keeps the typed path and m_loadError. It also
// works when nothing is loaded, as on the first load.
void ImportPatternDialog::resetSource()
{
    m_newCountLabel->setText(QStringLiteral("0"));
    m_existingCountLabel->setText(QStringLiteral("0"));
    m_importButton->setEnabled(false);
    setViewModel(m_listView, nullptr);
    m_previewModel.reset();
    m_source.reset();
}

bool ImportPatternDialog::loadFile()
{
    Tqn::WaitCursorGuard wait;
    // A load asked for directly makes one still waiting for the typing to end pointless.
    m_loadTimer->stop();
    // The previous file is dropped before the new path is looked at, so after a failed load the
    // old patterns can no longer be imported under the new path.
    resetSource();
    m_loadError.clear();

    const QString path = filePath();
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        // A failure is kept as text and not shown here: after typing, the user sees an empty
        // preview and a disabled button, while on_browseFileButton_clicked turns the text into a
        // message.
        m_loadError = tr("The file does not exist.");
        return false;
    }
    // The file comes from elsewhere: it is opened read-only and checked, never given tables.
    try {
        m_source = PatternDatabase::openLibraryFile(path);
        // The model is built inside the try as well, so a file that opens but cannot be listed
        // ends as a failed load with neither object left.
        m_previewModel = std::make_unique<PatternListModel>(*m_source, patternListColumns(*m_source));
    }
    catch (const std::exception& e) {
        m_previewModel.reset();
        m_source.reset();
        m_loadError = QString::fromUtf8(e.what());
        return false;
    }
    setViewModel(m_listView, m_previewModel.get());

    const PatternDatabase::ImportCounts counts = PatternDatabase::countImport(*m_target, *m_source);
    m_newCountLabel->setText(QString::number(counts.newPatterns));
    m_existingCountLabel->setText(QString::number(counts.existingPatterns));
    m_importButton->setEnabled(true);
    return true;
}

bool ImportPatternDialog::on_browseFileButton_clicked()
{
    // The chooser starts at the current path if it exists, else in its folder, else in the home
    // folder: with /data/libs/old.tqnpatternlib gone, it starts in /data/libs as long as that
    // exists.
    QString folder = filePath();
    if (!folder.isEmpty() && !QFileInfo::exists(folder))
        folder = QFileInfo(folder).absolutePath();
    if (folder.isEmpty() || !QFileInfo::exists(folder))
        folder = QDir::homePath();

    const QString chosen
        = m_chooseFile ? m_chooseFile({ this, tr("Select Patterns Library"), folder, libraryFileFilter() }) : QString();
    if (chosen.isEmpty())
        return false;
    // setText is no edit: the timer stays off and the file is loaded at once.
    m_fileEdit->setText(QDir::toNativeSeparators(chosen));
    if (loadFile())
        return true;
    QString text = tr("Cannot import patterns from \"%1\".").arg(QDir::toNativeSeparators(chosen));
    if (!m_loadError.isEmpty())
        text += u'\n' + m_loadError;
    showCritical(text);
    return false;
}

void ImportPatternDialog::onReplaceError(bool checked)
{
    // Checking the other button below unchecks this one and so calls this slot again with false;
    // the test ends that second call without another message.
    if (!checked)
        return;
    showCritical(tr("Cannot replace existing patterns.\nThe database contains duplicate names."));
    m_addNewRadio->setChecked(true);
}

void ImportPatternDialog::on_importButton_clicked()
{
    const bool replace = m_replaceRadio->isChecked();
    // Stored before the copy is tried, so the choice is remembered even when the import is refused
    // or fails.
    DrawingModuleSettings(kImportGroup).setValue(kImportOptionKey, replace ? 1 : 0);
    if (!m_source)
        return;
    if (replace) {
        // The constructor's test saw the target alone; this one takes the loaded file into account
        // too. A refusal leaves the dialog open with the choice unchanged.
        const QString refusal = PatternDatabase::replaceRefusal(*m_target, *m_source);
        if (!refusal.isEmpty()) {
            showCritical(refusal);
            return;
        }
    }
    // Declared outside the block so that the wait cursor guard ends before a message about a
    // failure is shown.
    PatternStatus status;
    {
        Tqn::WaitCursorGuard wait;
        status = PatternDatabase::copyPatterns(*m_target, *m_source, {}, replace);
    }
    // The copy is one transaction: on failure the user's library is as it was, and says so.
    if (!status.ok()) {
        showCritical(
            tr("Cannot import patterns from \"%1\".").arg(QDir::toNativeSeparators(filePath())) + u'\n' + status.error);
        return;
    }
    accept();
}

void ImportPatternDialog::showCritical(const QString& text)
{
    Tqn::OverrideCursorStack cursors = Tqn::saveOverrideCursors();
    QMessageBox::critical(this, windowTitle(), text, QMessageBox::Ok);
    cursors.restore();
}

} // namespace DrawingModule
