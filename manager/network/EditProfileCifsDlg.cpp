/*
 * Lets the user enter or change one CIFS share profile in six text fields, checks the entries and
 * hands them out as a profile. The rules of the fields sit in refusalOf, which shows nothing, so
 * that the silent path through profile and the path with message boxes through checkField judge
 * alike. OK and Test both go through checkAll: the fields in a fixed order up to the first
 * refusal, then the assembled profile by the host's own check. The profile list is only read here,
 * to fill the fields and to find name clashes.
 */
#include "network/EditProfileCifsDlg.h"

#include "network/TestProfileCifsDlg.h"

#include "base/Exceptions.h"
#include "client/ServiceProxies.h"
#include "devicehost/config/AppNetProfile.h"
#include "devicehost/network/ShareProfile.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "kit/NetworkProfiles.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace Manager {

namespace {

constexpr int kWidth = 550;
constexpr int kHeight = 253;
constexpr QSize kButtonSize(100, 48);

QString formText(const char* text)
{
    return QCoreApplication::translate("EditProfileCifsDlgClass", text);
}

// Messages have a translation context of their own, apart from the form's labels.
// QT_TRANSLATE_NOOP only marks a text for extraction, so the lookup happens here, when the message
// is shown, and in the language of that moment.
QString messageText(const char* text)
{
    return QCoreApplication::translate("EditProfileCifsDlg", text);
}

// The whole trimmed text must match; the share and directory forms match minimally.
const QRegularExpression& serverPattern()
{
    // Parts of letters, digits, underscore or hyphen, joined by single dots: "nas-1.local" passes,
    // "nas..local" and "nas." do not, since a dot needs at least one character after it.
    static const QRegularExpression re(QStringLiteral(R"(^[a-zA-Z0-9_\-]+(?:\.[a-zA-Z0-9_\-]+)*$)"));
    return re;
}
const QRegularExpression& sharePattern()
{
    // The anchors at both ends fix what is accepted; the inverted greediness changes how the match
    // is searched, not whether there is one.
    static const QRegularExpression re(QStringLiteral(R"(^[^ \\/:*?"<>|][^\\/:*?"<>|]*[^ \\/:*?"<>|]?$)"),
        QRegularExpression::InvertedGreedinessOption);
    return re;
}
const QRegularExpression& loginPattern()
{
    static const QRegularExpression re(QStringLiteral(R"(^[^,]+$)"));
    return re;
}
const QRegularExpression& directoryPattern()
{
    // The first folder name may not begin with a dot or a space, and a separator must be followed
    // by a name. "data/in" and "data\in" pass; "data//in" and "data/" are refused.
    static const QRegularExpression re(
        QStringLiteral(
            R"(^[^. \\/:*?"<>|][^\\/:*?"<>|]*[^ \\/:*?"<>|]?(?:[/\\][^ \\/:*?"<>|][^\\/:*?"<>|]*[^ \\/:*?"<>|]?)*$)"),
        QRegularExpression::InvertedGreedinessOption);
    return re;
}

// hasMatch is content with a match anywhere in the text. The whole text is covered only because
// the patterns carry ^ and $, so a new pattern needs both as well.
bool matchesWhole(const QRegularExpression& pattern, const QString& text)
{
    return pattern.match(text).hasMatch();
}

// Used for the check only. Backslashes further in are kept, as directoryPattern takes both kinds
// of slash as separators; storedDirectory does the conversion.
QString withoutLeadingSlashes(QString text)
{
    qsizetype n = 0;
    while (n < text.size() && (text[n] == QLatin1Char('/') || text[n] == QLatin1Char('\\')))
        ++n;
    return text.mid(n);
}

// SubDir as it is stored: slashes only, none in front; empty for none.
QString storedDirectory(const QString& typed)
{
    // The backslashes are converted before the front is stripped, or those in front would survive
    // as slashes. "\\data\in" becomes "//data/in" and then "data/in".
    QString folder = typed.trimmed();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (folder.startsWith(QLatin1Char('/')))
        folder.remove(0, 1);
    return folder;
}

// The profile's getters may give null for a value that is not set; the form shows that as an empty
// field. setField goes the other way and stores an empty value as null.
QString fieldText(const char16_t* text)
{
    return text ? QString::fromUtf16(text) : QString();
}

void setField(TqnSD::AppNetProfileCifs& profile, ProfileField field, const QString& value)
{
    // text points into wide, so wide has to live until the setter has returned; building the
    // string inside the condition below would leave a dangling pointer.
    const std::u16string wide = value.toStdU16String();
    const char16_t* text = value.isEmpty() ? nullptr : wide.c_str();
    switch (field) {
    case ProfileField::Name:
        profile.setName(text);
        break;
    case ProfileField::Server:
        profile.setHost(text);
        break;
    case ProfileField::Share:
        profile.setShare(text);
        break;
    case ProfileField::Login:
        profile.setLogin(text);
        break;
    case ProfileField::Password:
        profile.setPasswd(text);
        break;
    case ProfileField::Directory:
        profile.setSubDir(text);
        break;
    }
}

QString valueOf(const TqnSD::AppNetProfileCifs& profile, ProfileField field)
{
    switch (field) {
    case ProfileField::Name:
        return fieldText(profile.name());
    case ProfileField::Server:
        return fieldText(profile.host());
    case ProfileField::Share:
        return fieldText(profile.share());
    case ProfileField::Login:
        return fieldText(profile.login());
    case ProfileField::Password:
        return fieldText(profile.passwd());
    case ProfileField::Directory:
        return fieldText(profile.subDir());
    }
    return {};
}

// Decides which refusal the user meets first: with name and server both empty, only the name is
// reported. The same order serves profile and the search for the faulty field in checkAsHost.
constexpr std::array<ProfileField, 6> kCheckOrder { ProfileField::Name, ProfileField::Server, ProfileField::Share,
    ProfileField::Login, ProfileField::Password, ProfileField::Directory };

} // namespace

// A negative index means a new profile and leaves the fields empty; otherwise the entry at index
// must be a CIFS profile. The index is set before setupUi runs, because retranslateUi chooses the
// group's title by it.
EditProfileCifsDlg::EditProfileCifsDlg(
    QWidget* parent, Tqn::Ipc::ServiceProxies* services, const TqnSD::AppNetProfileList* profiles, int index)
    : Kit::Dialog(parent)
    , m_services(services)
    , m_profiles(profiles)
    , m_index(index)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setupUi();
    nameEdit->m_inputKind = 6;
    serverEdit->m_inputKind = 6;
    shareEdit->m_inputKind = 6;
    loginEdit->m_inputKind = 8;
    passwordEdit->m_inputKind = 8;
    directoryEdit->m_inputKind = 7;
    if (m_index < 0)
        return;
    // The pointer cast gives null for a profile of another kind, and a missing list is treated the
    // same way: the constructor throws instead of showing an empty form for an entry that exists.
    const auto* cifs = m_profiles ? dynamic_cast<const TqnSD::AppNetProfileCifs*>(&(*m_profiles)[m_index]) : nullptr;
    if (!cifs)
        throw Ulv::IllegalStateException("EditProfileCifsDlg");
    nameEdit->setText(fieldText(cifs->name()));
    serverEdit->setText(fieldText(cifs->host()));
    shareEdit->setText(fieldText(cifs->share()));
    loginEdit->setText(fieldText(cifs->login()));
    passwordEdit->setText(fieldText(cifs->passwd()));
    directoryEdit->setText(fieldText(cifs->subDir()));
}

EditProfileCifsDlg::~EditProfileCifsDlg() = default;

void EditProfileCifsDlg::setupUi()
{
    setObjectName(QStringLiteral("EditProfileCifsDlgClass"));
    resize(kWidth, kHeight);
    auto* outer = new QVBoxLayout(this);
    cifsGroup = new QGroupBox(this);
    cifsGroup->setObjectName(QStringLiteral("cifsGroup"));
    outer->addWidget(cifsGroup);
    auto* groupLayout = new QVBoxLayout(cifsGroup);
    gridLayout = new QGridLayout;
    groupLayout->addLayout(gridLayout);
    const auto label = [this](const char* name) {
        auto* l = new QLabel(cifsGroup);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    const auto lineEdit = [this](const char* name) {
        auto* e = new Kit::LineEdit(cifsGroup);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    nameLabel = label("nameLabel");
    nameEdit = lineEdit("nameEdit");
    serverLabel = label("serverLabel");
    serverEdit = lineEdit("serverEdit");
    serverExplainLabel = label("serverExplainLabel");
    shareLabel = label("shareLabel");
    shareEdit = lineEdit("shareEdit");
    loginLabel = label("loginLabel");
    loginEdit = lineEdit("loginEdit");
    directoryLabel = label("directoryLabel");
    directoryEdit = lineEdit("directoryEdit");
    passwordLabel = label("passwordLabel");
    passwordEdit = lineEdit("passwordEdit");
    passwordEdit->setEchoMode(QLineEdit::Password);
    gridLayout->addWidget(nameLabel, 0, 0);
    gridLayout->addWidget(nameEdit, 0, 1);
    gridLayout->addWidget(serverLabel, 1, 0);
    gridLayout->addWidget(serverEdit, 1, 1);
    gridLayout->addWidget(serverExplainLabel, 1, 2, 1, 2);
    gridLayout->addWidget(shareLabel, 2, 0);
    gridLayout->addWidget(shareEdit, 2, 1);
    gridLayout->addWidget(loginLabel, 2, 2);
    gridLayout->addWidget(loginEdit, 2, 3);
    gridLayout->addWidget(directoryLabel, 3, 0);
    gridLayout->addWidget(directoryEdit, 3, 1);
    gridLayout->addWidget(passwordLabel, 3, 2);
    gridLayout->addWidget(passwordEdit, 3, 3);
    // The two columns of fields share the width, the server's note breaks its line where it
    // needs to: at the touch font its one line took the width and left the first column's fields
    // a few letters wide.
    serverExplainLabel->setWordWrap(true);
    gridLayout->setColumnStretch(1, 1);
    gridLayout->setColumnStretch(3, 1);
    groupLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* buttons = new QHBoxLayout;
    groupLayout->addLayout(buttons);
    const auto button = [this](const char* name) {
        auto* b = new QPushButton(cifsGroup);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumSize(kButtonSize);
        // QDialog makes its push buttons auto-default, so that Return in a text field would press
        // one. Turned off, Return does not run the test or close the dialog.
        b->setAutoDefault(false);
        return b;
    };
    testButton = button("testButton");
    okButton = button("okButton");
    cancelButton = button("cancelButton");
    buttons->addWidget(testButton);
    buttons->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    // Goes down the left column and then the right one: share, directory, login, password. Without
    // these calls Tab would follow the order of creation, in which login comes before directory.
    setTabOrder(nameEdit, serverEdit);
    setTabOrder(serverEdit, shareEdit);
    setTabOrder(shareEdit, directoryEdit);
    setTabOrder(directoryEdit, loginEdit);
    setTabOrder(loginEdit, passwordEdit);
    setTabOrder(passwordEdit, testButton);
    setTabOrder(testButton, okButton);
    setTabOrder(okButton, cancelButton);
    // The texts come before fitRows, since the height needed depends on how they wrap.
    retranslateUi();
    fitRows();
    // Connects slots by name, on_okButton_clicked to the clicked signal of the child "okButton".
    // It must follow the creation of the buttons, and renaming an object without its slot leaves
    // the button dead.
    QMetaObject::connectSlotsByName(this);
}

void EditProfileCifsDlg::fitRows()
{
    // The form's height leaves the rows of the touch font too little: the dialog grows to what
    // its rows need, the note of two lines among them.
    const int width = std::max(kWidth, this->width());
    // Grows only: at a height of 253 and a need of 300 the dialog becomes 300 high, and a later
    // need of 270 leaves it there. A layout without height for width answers -1, which changes
    // nothing.
    if (const int needed = heightForWidth(width); needed > height())
        resize(width, needed);
}

void EditProfileCifsDlg::retranslateUi()
{
    cifsGroup->setTitle(m_index < 0 ? formText("New Cifs Connection") : formText("Cifs Connection"));
    nameLabel->setText(formText("Name"));
    serverLabel->setText(formText("Server"));
    serverExplainLabel->setText(formText("(Computer or DNS Name, or IP address)"));
    shareLabel->setText(formText("Share"));
    loginLabel->setText(formText("Login"));
    directoryLabel->setText(formText("Directory"));
    passwordLabel->setText(formText("Password"));
    testButton->setText(formText("Test"));
    okButton->setText(formText("Ok"));
    cancelButton->setText(formText("Cancel"));
}

void EditProfileCifsDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // Texts of another language may wrap into more lines, so the height is fitted again after
        // they are set.
        fitRows();
    }
    Kit::Dialog::changeEvent(event);
}

Kit::LineEdit* EditProfileCifsDlg::edit(ProfileField field) const
{
    switch (field) {
    case ProfileField::Name:
        return nameEdit;
    case ProfileField::Server:
        return serverEdit;
    case ProfileField::Share:
        return shareEdit;
    case ProfileField::Login:
        return loginEdit;
    case ProfileField::Password:
        return passwordEdit;
    case ProfileField::Directory:
        return directoryEdit;
    }
    return nameEdit;
}

void EditProfileCifsDlg::refuse(ProfileField field, bool empty, const char* title, const char* text, bool withMessages)
{
    // The silent check ends here: no box, and focus and selection stay as they are.
    if (!withMessages)
        return;
    (void)Kit::MsgBox::critical(this, messageText(title), messageText(text), Kit::MsgBox::Ok);
    Kit::LineEdit* target = edit(field);
    // An empty name keeps the focus where it was.
    if (empty && field == ProfileField::Name)
        return;
    // An empty field just gets the focus. Wrong content is selected too, so that typing replaces
    // it.
    target->setFocus();
    if (!empty)
        target->selectAll();
}

// Judges the text as it stands in the field and changes nothing. Title and text come back as
// untranslated literals, which refuse translates; the flag tells an empty field from wrong
// content. No value means the field passes.
std::optional<EditProfileCifsDlg::Refusal> EditProfileCifsDlg::refusalOf(ProfileField field) const
{
    // Trimmed for all fields, so an entry of blanks only counts as empty, in login and password
    // too.
    const QString text = edit(field)->text().trimmed();
    switch (field) {
    case ProfileField::Name: {
        if (text.isEmpty()) {
            return Refusal { QT_TRANSLATE_NOOP("EditProfileCifsDlg", "Connection Name"),
                QT_TRANSLATE_NOOP("EditProfileCifsDlg", "The connection must have a name."), true };
        }
        // Names that the list's order takes as one (case aside) count as the same name: the
        // insert would otherwise put this profile over the other one.
        const std::u16string wide = text.toStdU16String();
        // A profile may keep its own name: editing entry 2, a hit at 2 passes and a hit at 4 is
        // refused. For a new profile the index is negative, so a hit on any entry is a clash.
        // Without a list there is nothing to clash with.
        const int32_t found = m_profiles ? Kit::indexOfProfile(*m_profiles, wide.c_str()) : -1;
        if (found != -1 && found != m_index) {
            return Refusal { QT_TRANSLATE_NOOP("EditProfileCifsDlg", "Existing Connection"),
                QT_TRANSLATE_NOOP("EditProfileCifsDlg", "A connection with that name already exists."), false };
        }
        return std::nullopt;
    }
    case ProfileField::Server:
        if (text.isEmpty()) {
            return Refusal { QT_TRANSLATE_NOOP("EditProfileCifsDlg", "Server Missing"),
                QT_TRANSLATE_NOOP("EditProfileCifsDlg", "The server field cannot be empty."), true };
        }
        if (!matchesWhole(serverPattern(), text)) {
            return Refusal { QT_TRANSLATE_NOOP("EditProfileCifsDlg", "Invalid Server"),
                QT_TRANSLATE_NOOP("EditProfileCifsDlg",
                    "This is not a valid server name.\nSpecify a computer name, a full domain name\nor an IP address."),
                false };
        }
        return std::nullopt;
    case ProfileField::Share:
        if (text.isEmpty()) {
            return Refusal { QT_TRANSLATE_NOOP("EditProfileCifsDlg", "Share Missing"),
                QT_TRANSLATE_NOOP("EditProfileCifsDlg", "Please specify the name of a share."), true };
        }
        if (!matchesWhole(sharePattern(), text)) {
            return Refusal { QT_TRANSLATE_NOOP("EditProfileCifsDlg", "Invalid Share"),
                QT_TRANSLATE_NOOP("EditProfileCifsDlg", "This is not a valid name of a share."), false };
        }
        return std::nullopt;
    case ProfileField::Login:
        if (text.isEmpty()) {
            return Refusal { QT_TRANSLATE_NOOP("EditProfileCifsDlg", "Login Missing"),
                QT_TRANSLATE_NOOP("EditProfileCifsDlg", "Please specify a login name."), true };
        }
        if (!matchesWhole(loginPattern(), text)) {
            return Refusal { QT_TRANSLATE_NOOP("EditProfileCifsDlg", "Invalid Login Name"),
                QT_TRANSLATE_NOOP("EditProfileCifsDlg", "A login name cannot contain a comma."), false };
        }
        return std::nullopt;
    case ProfileField::Password:
        if (text.isEmpty()) {
            return Refusal { QT_TRANSLATE_NOOP("EditProfileCifsDlg", "Password Missing"),
                QT_TRANSLATE_NOOP("EditProfileCifsDlg", "Please specify a password."), true };
        }
        // The login's pattern serves here as well, as both fields have the same rule: at least one
        // character and no comma.
        if (!matchesWhole(loginPattern(), text)) {
            return Refusal { QT_TRANSLATE_NOOP("EditProfileCifsDlg", "Invalid Password"),
                QT_TRANSLATE_NOOP("EditProfileCifsDlg", "A password cannot contain a comma."), false };
        }
        return std::nullopt;
    case ProfileField::Directory: {
        // The directory is optional: an empty field, or one with slashes only, leaves nothing here
        // and passes.
        const QString folder = withoutLeadingSlashes(text).trimmed();
        if (!folder.isEmpty() && !matchesWhole(directoryPattern(), folder)) {
            return Refusal { QT_TRANSLATE_NOOP("EditProfileCifsDlg", "Invalid Directory"),
                QT_TRANSLATE_NOOP("EditProfileCifsDlg", "The directory specified is invalid."), false };
        }
        return std::nullopt;
    }
    }
    return std::nullopt;
}

bool EditProfileCifsDlg::checkField(ProfileField field, bool withMessages)
{
    const std::optional<Refusal> refusal = refusalOf(field);
    if (refusal)
        refuse(field, refusal->empty, refusal->title, refusal->text, withMessages);
    return !refusal;
}

// Works on the assembled profile, thus on the values as they would be stored and not as they were
// typed. The host's check names a problem but no field, so the field has to be found by trial
// before a message can point to it.
bool EditProfileCifsDlg::checkAsHost(bool withMessages)
{
    TqnSD::AppNetProfileCifs whole;
    // Fails without a message when a field is refused; checkAll has reported such a field before
    // it comes here.
    if (!profile(whole))
        return false;
    if (Tqn::Host::checkShareProfile(whole) == Tqn::Host::ProfileProblem::None)
        return true;
    // The search below serves only the message and the focus, so a silent check is done.
    if (!withMessages)
        return false;
    // Which field: each one alone among stand-ins that pass.
    for (const ProfileField field : kCheckOrder) {
        // A fresh profile for each round holds "x" in the other fields and no directory, so a
        // problem can come only from the field under trial. If just the password is at fault, the
        // first four rounds find nothing and the fifth stops at it.
        TqnSD::AppNetProfileCifs probe;
        for (const ProfileField other : kCheckOrder)
            setField(probe, other, other == ProfileField::Directory ? QString() : QStringLiteral("x"));
        setField(probe, field, valueOf(whole, field));
        switch (Tqn::Host::checkShareProfile(probe)) {
        case Tqn::Host::ProfileProblem::None:
            continue;
        case Tqn::Host::ProfileProblem::ControlCharacter:
            refuse(field, false, QT_TRANSLATE_NOOP("EditProfileCifsDlg", "Invalid Character"),
                QT_TRANSLATE_NOOP("EditProfileCifsDlg", "A field cannot contain control characters."), true);
            return false;
        case Tqn::Host::ProfileProblem::BadSubDir:
            refuse(field, false, QT_TRANSLATE_NOOP("EditProfileCifsDlg", "Invalid Directory"),
                QT_TRANSLATE_NOOP("EditProfileCifsDlg", "The directory specified is invalid."), true);
            return false;
        default:
            refuse(field, false, QT_TRANSLATE_NOOP("EditProfileCifsDlg", "Invalid Connection"),
                QT_TRANSLATE_NOOP("EditProfileCifsDlg", "The connection cannot be used as it is."), true);
            return false;
        }
    }
    // Reached when each field passes alone but the combination does not. No single field is to
    // blame, so the message is general and the focus goes to the name.
    refuse(ProfileField::Name, false, QT_TRANSLATE_NOOP("EditProfileCifsDlg", "Invalid Connection"),
        QT_TRANSLATE_NOOP("EditProfileCifsDlg", "The connection cannot be used as it is."), true);
    return false;
}

// Stops at the first refusal, so one call shows at most one message. The host's check comes last
// because it needs a profile that the field rules have let through.
bool EditProfileCifsDlg::checkAll(bool withMessages)
{
    for (const ProfileField field : kCheckOrder) {
        if (!checkField(field, withMessages))
            return false;
    }
    return checkAsHost(withMessages);
}

// All fields are judged before the first is written, so out is untouched when the result is false.
// This check is silent and leaves out the host's, which only checkAll adds.
bool EditProfileCifsDlg::profile(TqnSD::AppNetProfileCifs& out) const
{
    for (const ProfileField field : kCheckOrder) {
        if (refusalOf(field))
            return false;
    }
    setField(out, ProfileField::Name, nameEdit->text().trimmed());
    setField(out, ProfileField::Server, serverEdit->text().trimmed());
    // Login and password are stored as typed, with blanks at either end, which may belong to them.
    // Name, server and share are trimmed: " nas " is stored as "nas".
    setField(out, ProfileField::Login, loginEdit->text());
    setField(out, ProfileField::Password, passwordEdit->text());
    setField(out, ProfileField::Share, shareEdit->text().trimmed());
    setField(out, ProfileField::Directory, storedDirectory(directoryEdit->text()));
    return true;
}

// The dialog stays open after a refusal, with the entries kept; accepted therefore means that the
// fields and the host's check have passed.
void EditProfileCifsDlg::on_okButton_clicked()
{
    if (checkAll(true))
        accept();
}

void EditProfileCifsDlg::on_cancelButton_clicked()
{
    reject();
}

void EditProfileCifsDlg::on_testButton_clicked()
{
    if (!checkAll(true))
        return;
    // The test runs on the current entries, which need not be saved. trial is declared before the
    // test dialog and so outlives it, as the dialog is given its address.
    TqnSD::AppNetProfileCifs trial;
    if (!profile(trial))
        return;
    TestProfileCifsDlg test(parentWidget(), m_services, &trial);
    test.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    test.okButton->setText(QCoreApplication::translate("TestProfileCifsDlg", "Cancel"));
    // Connected before exec, so that events arriving while the dialog runs reach it; the
    // connections end when test is destroyed. Without services the dialog opens but gets no
    // network or mount events from here.
    if (m_services) {
        connect(m_services->devNotifier.get(), &Tqn::Ipc::DevNotifier::netItfEvent, &test,
            &TestProfileCifsDlg::netItfEvent);
        connect(m_services->cifsMount.get(), &Tqn::Ipc::CifsMount::mntEvent, &test, &TestProfileCifsDlg::netMntEvent);
    }
    (void)test.exec();
}

} // namespace Manager
