/*
 * Asks where to export a library and what to put into the file, and starts from the answers saved
 * at the last accepted export. The choice travels as one number, 0 for the whole library, -1 for
 * all active catalogs or a catalog's id, both in the settings and in catalogSelection. Browsing
 * remembers the path the file chooser returned, and OK compares it with the final name to decide
 * whether it still has to ask about overwriting. The answers are saved just before the dialog
 * accepts, so a cancel leaves the earlier ones in place.
 */
#include "workshop/library/ExportLibraryDialog.h"

#include "workshop/core/files/FileUtils.h"
#include "workshop/library/LibraryKeys.h"
#include "workshop/library/LibrarySettings.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

namespace LibraryModule {

namespace {

namespace Keys = Workshop::Keys::Library;

QString exportKey(const char* k)
{
    return QString::fromLatin1(k);
}

} // namespace

ExportLibraryDialog::ExportLibraryDialog(std::vector<CatalogRecord> catalogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_catalogs(std::move(catalogs))
{
    // A chooser set in place of this one must ask about overwriting itself, as getSaveFileName
    // does, because OK does not ask again for a path that came from it.
    m_chooseFile = [](QWidget* p, const QString& title, const QString& start, const QString& filter) {
        return QFileDialog::getSaveFileName(p, title, start, filter);
    };
    setObjectName(QStringLiteral("ExportLibraryDialog"));
    setWindowTitle(QCoreApplication::translate("ExportLibraryDialog", "Export library"));
    auto* vertical = new QVBoxLayout(this);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    vertical->setSpacing(15);

    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    grid->setSpacing(6);
    auto* label = new QLabel(QCoreApplication::translate("ExportLibraryDialog", "File:"), this);
    label->setObjectName(QStringLiteral("label"));
    m_fileEdit = new QLineEdit(this);
    m_fileEdit->setObjectName(QStringLiteral("fileEdit"));
    m_browseFileButton = new QPushButton(QStringLiteral("..."), this);
    m_browseFileButton->setObjectName(QStringLiteral("browseFileButton"));
    m_browseFileButton->setAutoDefault(false);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_fileEdit, 0, 1);
    grid->addWidget(m_browseFileButton, 0, 2);
    vertical->addLayout(grid);

    auto* radios = new QVBoxLayout;
    radios->setObjectName(QStringLiteral("radioLayout"));
    radios->setSpacing(6);
    auto* question
        = new QLabel(QCoreApplication::translate("ExportLibraryDialog", "What would you like to export?"), this);
    question->setObjectName(QStringLiteral("label_2"));
    m_wholeLibraryRadio = new QRadioButton(QCoreApplication::translate("ExportLibraryDialog", "Whole library"), this);
    m_wholeLibraryRadio->setObjectName(QStringLiteral("wholeLibraryRadio"));
    // Checked first as the fallback: the radio buttons share the dialog as parent and so exclude
    // each other, and a remembered choice below takes the mark over. A stored id that is no longer
    // in the list leaves the whole library chosen.
    m_wholeLibraryRadio->setChecked(true);
    radios->addWidget(question);
    radios->addWidget(m_wholeLibraryRadio);

    Settings settings(exportKey(Keys::kExportLibraryDialog));
    m_fileEdit->setText(QDir::toNativeSeparators(settings.value(exportKey(Keys::kLastExportFile)).toString()));
    const int32_t lastCatalog = settings.value(exportKey(Keys::kLastCatalog), 0).toInt();

    // With fewer than two catalogs this button is not made and its pointer stays null, so a stored
    // -1 then falls back to the whole library.
    if (m_catalogs.size() >= 2) {
        m_allActiveRadio
            = new QRadioButton(QCoreApplication::translate("ExportLibraryDialog", "All active catalogs"), this);
        m_allActiveRadio->setObjectName(QStringLiteral("allActiveRadio"));
        radios->addWidget(m_allActiveRadio);
        if (lastCatalog == -1)
            m_allActiveRadio->setChecked(true);
    }
    for (const CatalogRecord& c : m_catalogs) {
        const QString text = c.name.isEmpty()
            ? QCoreApplication::translate("ExportLibraryDialog", "Catalog")
            : QCoreApplication::translate("ExportLibraryDialog", "Catalog:") + u' ' + c.name;
        auto* radio = new QRadioButton(text, this);
        radios->addWidget(radio);
        // 0 and -1 are the marks for the whole library and all active catalogs, so they must not
        // select a catalog that happens to have such an id.
        if (c.id == lastCatalog && lastCatalog != 0 && lastCatalog != -1)
            radio->setChecked(true);
        // Kept in step with m_catalogs: catalogSelection uses the same index for both.
        m_catalogRadios.push_back(radio);
    }
    vertical->addLayout(radios);

    m_includeImagesCheckBox = new QCheckBox(QCoreApplication::translate("ExportLibraryDialog", "Include images"), this);
    m_includeImagesCheckBox->setObjectName(QStringLiteral("includeImagesCheckBox"));
    m_includeImagesCheckBox->setChecked(settings.value(exportKey(Keys::kLastIncludeImages), false).toBool());
    vertical->addWidget(m_includeImagesCheckBox);

    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->setSpacing(6);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_okButton = new QPushButton(QCoreApplication::translate("ExportLibraryDialog", "Export"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_cancelButton = new QPushButton(QCoreApplication::translate("ExportLibraryDialog", "Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    vertical->addLayout(buttons);

    // Each call links a widget to the one linked before it, so the order of the calls is the tab
    // order, from the browse button round to the file edit at the end.
    QWidget* previous = m_browseFileButton;
    auto chain = [&previous](QWidget* next) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    };
    chain(m_wholeLibraryRadio);
    if (m_allActiveRadio)
        chain(m_allActiveRadio);
    for (QRadioButton* r : m_catalogRadios)
        chain(r);
    chain(m_includeImagesCheckBox);
    chain(m_okButton);
    chain(m_cancelButton);
    chain(m_fileEdit);

    connect(m_browseFileButton, &QPushButton::clicked, this, &ExportLibraryDialog::on_browseFileButton_clicked);
    connect(m_okButton, &QPushButton::clicked, this, &ExportLibraryDialog::on_okButton_clicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // The height is taken after the layout is complete, since it grows with the number of catalog
    // buttons.
    setFixedSize(400, minimumSizeHint().height());
}

QString ExportLibraryDialog::fileName() const
{
    const QString text = QDir::fromNativeSeparators(m_fileEdit->text());
    // Tested before the suffix is added; otherwise an empty edit could pass for a file named by
    // the suffix alone, and OK would not report it.
    if (text.isEmpty())
        return {};
    return Workshop::ensureSuffix(text, QString::fromLatin1(kLibraryFileSuffix));
}

int32_t ExportLibraryDialog::catalogSelection() const
{
    if (m_wholeLibraryRadio->isChecked())
        return 0;
    for (size_t i = 0; i < m_catalogRadios.size(); ++i) {
        if (m_catalogRadios[i]->isChecked())
            return m_catalogs[i].id;
    }
    // Reached by elimination: one button of the group is checked, and it is neither the whole
    // library nor a catalog.
    return -1;
}

bool ExportLibraryDialog::includeImages() const
{
    return m_includeImagesCheckBox->isChecked();
}

void ExportLibraryDialog::on_browseFileButton_clicked()
{
    const QString filter = QCoreApplication::translate("ExportLibraryDialog", "Library files") + QStringLiteral(" (*")
        + QString::fromLatin1(kLibraryFileSuffix) + u')';
    // The chooser opens at the file already typed, or in the last browsed folder when the edit is
    // empty.
    QString start = fileName();
    if (start.isEmpty())
        start = lastBrowseFolder(exportKey(Keys::kExportLibrary));
    const QString chosen = m_chooseFile
        ? m_chooseFile(this, QCoreApplication::translate("ExportLibraryDialog", "Export library"), start, filter)
        : QString();
    if (chosen.isEmpty())
        return;
    setLastFolder(Settings(exportKey(Keys::kExportLibrary)), QStringLiteral("lastBrowseDir"),
        QFileInfo(chosen).absoluteDir().absolutePath());
    // Kept with "/" separators, the form fileName() returns, so that OK can compare the two.
    m_browsedPath = QDir::fromNativeSeparators(chosen);
    m_fileEdit->setText(QDir::toNativeSeparators(chosen));
}

void ExportLibraryDialog::on_okButton_clicked()
{
    const QString name = fileName();
    if (name.isEmpty()) {
        m_fileEdit->setFocus();
        QMessageBox::critical(this, QCoreApplication::translate("ExportLibraryDialog", "Invalid input"),
            QCoreApplication::translate("ExportLibraryDialog", "Select a file."), QMessageBox::Ok);
        return;
    }
    const QFileInfo info(name);
    // exists() follows a link and is false when its target is gone, so a dangling link is caught
    // by isSymLink() and also counts as something to replace.
    const bool exists = info.exists() || info.isSymLink();
    // The same name means the chooser has already asked. A picked "/data/parts" becomes
    // "/data/parts.tqnctlib" through the suffix, a file the chooser did not ask about, so the
    // names differ and the question is put here. Text edited after browsing differs in the same
    // way.
    if (name != m_browsedPath) {
        if (exists
            && QMessageBox::warning(this, QCoreApplication::translate("ExportLibraryDialog", "Confirm overwrite"),
                   QCoreApplication::translate(
                       "ExportLibraryDialog", "'%1' already exists.\nDo you want to replace it?")
                       .arg(info.fileName()),
                   QMessageBox::Yes | QMessageBox::No)
                != QMessageBox::Yes)
            return;
        const QDir folder = info.absoluteDir();
        // mkpath also creates missing parent folders. This runs after the overwrite question, so a
        // refusal creates nothing.
        if (!folder.exists() && !QDir().mkpath(folder.absolutePath())) {
            QMessageBox::critical(this, QCoreApplication::translate("ExportLibraryDialog", "Error"),
                QCoreApplication::translate("ExportLibraryDialog", "Cannot create path '%1'.")
                    .arg(QDir::toNativeSeparators(folder.absolutePath())),
                QMessageBox::Ok);
            return;
        }
    }
    // At this point an existing target has been agreed to, either in the question above or in the
    // chooser.
    m_replaceExisting = exists;
    Settings settings(exportKey(Keys::kExportLibraryDialog));
    settings.setValue(exportKey(Keys::kLastExportFile), name);
    settings.setValue(exportKey(Keys::kLastIncludeImages), includeImages());
    // Stored as 0, -1 or an id, which the constructor reads back to check the matching button.
    settings.setValue(exportKey(Keys::kLastCatalog), catalogSelection());
    accept();
}

} // namespace LibraryModule
