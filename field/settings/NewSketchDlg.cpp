/*
 * Shows a preview of the sketch for the checked option and lets the user accept it under a checked
 * name. Each option owns a preview, a sketch and its open ends; the option number 0 or 1 serves as
 * button id, array index and stored setting alike. A sketch is requested from the maker when its
 * option is first shown, and onRadioButtonClicked then sets the page, the warning and the OK
 * button from the result. The previews hold plain pointers into the options, so they are detached
 * before a sketch is replaced, handed out or destroyed.
 */
#include "settings/NewSketchDlg.h"

#include "kit/LineEdit.h"
#include "kit/MsgBox.h"

#include "sketch/Sketch.h"
#include "widgets/SketchPreviewWidget.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QSettings>
#include <QtGui/QFont>
#include <QtGui/QPixmap>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>

namespace Field {

namespace {
namespace new_sketch_dlg {

constexpr char kOptionKey[] = "CreateSketchOption";

QString uiText(const char* text)
{
    return QCoreApplication::translate("NewSketchDlgClass", text);
}

QString tr(const char* text)
{
    return QCoreApplication::translate("NewSketchDlg", text);
}

QPushButton* button(QWidget* parent, const char* name)
{
    auto* made = new QPushButton(parent);
    made->setObjectName(QLatin1String(name));
    made->setMinimumSize(90, 48);
    // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter in the name
    // field could then press one of them.
    made->setAutoDefault(false);
    return made;
}

} // namespace new_sketch_dlg
} // namespace

namespace nsd = new_sketch_dlg;

NewSketchDlg::NewSketchDlg(const std::string& proposedName, NameCheck nameCheck, SketchMaker maker, QWidget* parent)
    : Kit::Dialog(parent)
    , m_nameCheck(std::move(nameCheck))
    , m_maker(std::move(maker))
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    for (Option& option : m_options) {
        // Created without a parent; insertWidget below hands each preview to the stacked widget,
        // which then deletes it.
        option.preview = new Tqn::SketchPreviewWidget();
        option.sketch = std::make_unique<Tqn::Sketch>();
    }
    m_group = new QButtonGroup(this);
    setupUi();
    retranslateUi();
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    for (int i = 0; i < 2; ++i) {
        m_options[std::size_t(i)].preview->setDrawingFont(font);
        // The previews take pages 0 and 1 and push the error page, added in setupUi, to the end.
        // Later code picks pages by widget, so it does not depend on these positions.
        stackedWidget->insertWidget(i, m_options[std::size_t(i)].preview);
    }
    nameEdit->m_inputKind = 6;
    nameEdit->setText(QString::fromStdString(proposedName));
    // The ids must stay 0 and 1: they index m_options, and id 1 is what asks the maker for
    // contours.
    m_group->addButton(profilesRadioButton, 0);
    m_group->addButton(contoursProfilesRadioButton, 1);
    // A stored value that names neither option is taken as the first.
    int stored = QSettings().value(QLatin1String(nsd::kOptionKey), 0).toInt();
    if (stored != 0 && stored != 1)
        stored = 0;
    // Checking a button from code does not emit idClicked, so the first sketch is built by the
    // direct call at the end of the constructor.
    m_group->button(stored)->setChecked(true);
    connect(m_group, &QButtonGroup::idClicked, this, &NewSketchDlg::onRadioButtonClicked);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Connects on_okButton_clicked through the object name "okButton", so the button must exist
    // and carry that name by now. Cancel has no slot of that pattern and is connected by hand
    // above.
    QMetaObject::connectSlotsByName(this);
    onRadioButtonClicked(stored);
}

NewSketchDlg::~NewSketchDlg()
{
    // The previews refer to the sketches: they go first.
    for (Option& option : m_options) {
        // Members are destroyed before the QWidget base deletes its children, so the previews
        // outlive m_options for a moment. Without this they would hold pointers to freed sketches
        // and open ends.
        option.preview->setSketch(nullptr);
        option.preview->setOpenEnds(nullptr);
    }
}

void NewSketchDlg::setupUi()
{
    setObjectName(QStringLiteral("NewSketchDlgClass"));
    resize(526, 509);
    auto* outer = new QVBoxLayout(this);
    newSketchGroup = new QGroupBox(this);
    newSketchGroup->setObjectName(QStringLiteral("newSketchGroup"));
    auto* layout = new QVBoxLayout(newSketchGroup);
    stackedWidget = new QStackedWidget(newSketchGroup);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    errorPage = new QWidget();
    errorPage->setObjectName(QStringLiteral("errorPage"));
    auto* errorLayout = new QVBoxLayout(errorPage);
    errorLabel = new QLabel(errorPage);
    errorLabel->setObjectName(QStringLiteral("errorLabel"));
    QFont italic = errorLabel->font();
    italic.setItalic(true);
    errorLabel->setFont(italic);
    errorLabel->setStyleSheet(QStringLiteral("background-color: white;"));
    errorLabel->setAlignment(Qt::AlignCenter);
    errorLabel->setWordWrap(true);
    errorLabel->setMargin(5);
    errorLayout->addWidget(errorLabel);
    stackedWidget->addWidget(errorPage);
    layout->addWidget(stackedWidget, 1);
    auto* nameRow = new QHBoxLayout();
    nameLabel = new QLabel(newSketchGroup);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    nameEdit = new Kit::LineEdit(newSketchGroup);
    nameEdit->setObjectName(QStringLiteral("nameEdit"));
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(nameEdit);
    layout->addLayout(nameRow);
    profilesRadioButton = new QRadioButton(newSketchGroup);
    profilesRadioButton->setObjectName(QStringLiteral("profilesRadioButton"));
    contoursProfilesRadioButton = new QRadioButton(newSketchGroup);
    contoursProfilesRadioButton->setObjectName(QStringLiteral("contoursProfilesRadioButton"));
    layout->addWidget(profilesRadioButton);
    layout->addWidget(contoursProfilesRadioButton);
    auto* bottom = new QHBoxLayout();
    openContousWarningWidget = new QWidget(newSketchGroup);
    openContousWarningWidget->setObjectName(QStringLiteral("openContousWarningWidget"));
    // A style sheet without a selector also applies to the child widgets, so the icon and the text
    // get the same orange background.
    openContousWarningWidget->setStyleSheet(QStringLiteral("background-color: orange"));
    openContousWarningWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* warning = new QHBoxLayout(openContousWarningWidget);
    openContoursWarningIconLabel = new QLabel(openContousWarningWidget);
    openContoursWarningIconLabel->setObjectName(QStringLiteral("openContoursWarningIconLabel"));
    openContoursWarningIconLabel->setPixmap(QPixmap(QStringLiteral(":/images/Warning.png")));
    openContoursWarningTextLabel = new QLabel(openContousWarningWidget);
    openContoursWarningTextLabel->setObjectName(QStringLiteral("openContoursWarningTextLabel"));
    openContoursWarningTextLabel->setWordWrap(true);
    warning->addWidget(openContoursWarningIconLabel);
    warning->addWidget(openContoursWarningTextLabel, 1);
    okButton = nsd::button(newSketchGroup, "okButton");
    cancelButton = nsd::button(newSketchGroup, "cancelButton");
    bottom->addWidget(openContousWarningWidget, 1);
    bottom->addWidget(okButton);
    bottom->addWidget(cancelButton);
    layout->addLayout(bottom);
    outer->addWidget(newSketchGroup);
}

void NewSketchDlg::retranslateUi()
{
    newSketchGroup->setTitle(nsd::uiText("Create Sketch"));
    errorLabel->setText(nsd::uiText("The sketch does not contain any data."));
    nameLabel->setText(nsd::uiText("Name: "));
    profilesRadioButton->setText(nsd::uiText("Use only profiles"));
    contoursProfilesRadioButton->setText(nsd::uiText("Use contours and profiles"));
    openContoursWarningTextLabel->setText(nsd::uiText("Open shapes detected!"));
    okButton->setText(nsd::uiText("OK"));
    cancelButton->setText(nsd::uiText("Cancel"));
}

void NewSketchDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    Kit::Dialog::changeEvent(event);
}

// A null sketch counts as empty, which is the state after sketch() has moved it out. The option is
// not range-checked here, so callers pass only 0 or 1.
bool NewSketchDlg::isEmpty(int option) const
{
    const Tqn::Sketch* sketch = m_options[std::size_t(option)].sketch.get();
    return !sketch || sketch->isEmpty();
}

void NewSketchDlg::onRadioButtonClicked(int option)
{
    if (option != 0 && option != 1)
        return;
    Option& shown = m_options[std::size_t(option)];
    // A sketch with content is kept, so switching back and forth shows the same object again
    // without another call to the maker. An option that came out empty is asked for again at each
    // click.
    if (isEmpty(option)) {
        std::unique_ptr<Tqn::Sketch> made = m_maker ? m_maker(option == 1) : nullptr;
        // The old sketch is freed by the assignment below, so the preview must let go of it first.
        shown.preview->setSketch(nullptr);
        shown.preview->setOpenEnds(nullptr);
        // A missing maker or a null result is replaced by an empty sketch, so the pointer can be
        // used in the next line and the error page is shown in the end.
        shown.sketch = made ? std::move(made) : std::make_unique<Tqn::Sketch>();
        shown.openEnds = shown.sketch->openEnds();
        shown.preview->setSketch(shown.sketch.get());
        // The preview gets the address of the option's own vector. It stays valid because
        // m_options is a fixed array whose elements do not move.
        shown.preview->setOpenEnds(&shown.openEnds);
        shown.preview->update();
    }
    const bool empty = isEmpty(option);
    stackedWidget->setCurrentWidget(empty ? errorPage : shown.preview);
    // Open ends only bring up the warning; OK depends solely on the sketch having content.
    openContousWarningWidget->setVisible(!shown.openEnds.empty());
    okButton->setEnabled(!empty);
}

int NewSketchDlg::checkedOption() const
{
    // With no button checked the id is -1, which is taken as option 0.
    return m_group->checkedId() == 1 ? 1 : 0;
}

Tqn::SketchPreviewWidget* NewSketchDlg::preview(int option) const
{
    return option == 0 || option == 1 ? m_options[std::size_t(option)].preview : nullptr;
}

std::string NewSketchDlg::sketchName() const
{
    return nameEdit->text().trimmed().toStdString();
}

std::unique_ptr<Tqn::Sketch> NewSketchDlg::sketch()
{
    // The preview is detached because the caller owns the sketch from here on. The option is left
    // with a null pointer, so a second call for the same option returns null.
    Option& chosen = m_options[std::size_t(checkedOption())];
    chosen.preview->setSketch(nullptr);
    chosen.preview->setOpenEnds(nullptr);
    return std::move(chosen.sketch);
}

void NewSketchDlg::on_okButton_clicked()
{
    // The name is already trimmed: " Wall " is checked as "Wall", and a name of blanks alone
    // counts as empty.
    const std::string name = sketchName();
    const QString title = newSketchGroup->title();
    if (name.empty()) {
        Kit::MsgBox::customButtons(
            this, title, nsd::tr("Enter a name for the sketch."), QStringLiteral("Ok"), QString(), QString(), 0);
        return;
    }
    // Without a check function every non-empty name is accepted. A refusal returns before accept,
    // so the dialog stays open with the typed text.
    if (m_nameCheck && !m_nameCheck(name)) {
        Kit::MsgBox::customButtons(this, title,
            nsd::tr("The name \"%1\" is already used.").arg(QString::fromStdString(name)), QStringLiteral("Ok"),
            QString(), QString(), 0);
        return;
    }
    // The option is remembered only on a successful OK; Cancel leaves the earlier choice for the
    // next time.
    QSettings().setValue(QLatin1String(nsd::kOptionKey), checkedOption());
    accept();
}

} // namespace Field
