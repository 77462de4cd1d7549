// The library location widget: the removal warning, the shared choice by typing or browsing,
// the path it reports and its validation.

#include "testsupport/TestSupport.h"

#include "workshop/core/settings/HostSettings.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/core/settings/LibraryPathWidget.h"

#include <QtCore/QDir>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

namespace {
namespace library_path_widget_test {

using Workshop::LibraryPathWidget;

QString at(const TqnTest::TempDir& dir)
{
    return QString::fromStdString(dir.path().string());
}

// Looked up by object name, so renaming the button in the widget makes this return null.
QRadioButton* remoteRadio(LibraryPathWidget& w)
{
    return w.findChild<QRadioButton*>(QStringLiteral("remoteRadio"));
}

QLineEdit* folderEdit(LibraryPathWidget& w)
{
    return w.findChild<QLineEdit*>(QStringLiteral("remoteLocationEdit"));
}

TEST(LibraryPathWidget, SwitchingFromTheOwnLibraryWarnsAndSwitchingBackDoesNot)
{
    LibraryPathWidget w;
    // An empty path stands for the own library, and this call also sets the state from which the
    // warning is judged.
    w.setPath(QString());
    EXPECT_TRUE(w.path().isEmpty());
    EXPECT_FALSE(w.isWarningShown());
    remoteRadio(w)->setChecked(true);
    EXPECT_TRUE(w.isWarningShown());
    // The own library's button is taken as the first radio button found, so this depends on the
    // order of the widget's children.
    w.findChildren<QRadioButton*>().at(0)->setChecked(true);
    EXPECT_FALSE(w.isWarningShown());

    // A page that shows a shared library already never warns.
    w.setPath(QStringLiteral("/srv/library"));
    EXPECT_FALSE(w.isWarningShown());
    // The same clicks as above, but now the widget was loaded with a shared library. The warning
    // depends on what setPath loaded and not on the last click alone.
    w.findChildren<QRadioButton*>().at(0)->setChecked(true);
    remoteRadio(w)->setChecked(true);
    EXPECT_FALSE(w.isWarningShown());
}

TEST(LibraryPathWidget, TypingChoosesTheSharedLibraryAndTheOwnOneReportsNoPath)
{
    TqnTest::TempDir dir;
    LibraryPathWidget w;
    w.setPath(QString());
    w.show();
    // Sends real key events, which setText would not do; the typing itself has to switch the
    // choice to the shared library.
    QTest::keyClicks(folderEdit(w), at(dir));
    EXPECT_TRUE(remoteRadio(w)->isChecked());
    EXPECT_EQ(w.path(), at(dir));
    EXPECT_TRUE(w.validate().isEmpty());

    w.findChildren<QRadioButton*>().at(0)->setChecked(true);
    // With the own library chosen, path() is empty whatever was typed, and there is no folder to
    // validate.
    EXPECT_TRUE(w.path().isEmpty());
    EXPECT_TRUE(w.validate().isEmpty());
}

TEST(LibraryPathWidget, AMissingFolderOrAFileIsRefusedWithTheTextSelected)
{
    TqnTest::TempDir dir;
    const std::string file = (dir.path() / "plain.txt").string();
    TqnTest::writeFileBytes(dir.path() / "plain.txt", "x", 1);
    // One folder that does not exist, one path that is a file, and no text at all.
    for (const QString& bad : { at(dir) + QStringLiteral("/missing"), QString::fromStdString(file), QString() }) {
        LibraryPathWidget w;
        w.show();
        // A non-empty path chooses the shared library first, so that validate() looks at the
        // folder text.
        w.setPath(QStringLiteral("/srv/library"));
        folderEdit(w)->setText(bad);
        EXPECT_EQ(w.validate(), QStringLiteral("Please select a valid location.")) << bad.toStdString();
        // validate() has a side effect besides its message: it selects the refused text, ready to
        // be typed over.
        EXPECT_EQ(folderEdit(w)->selectedText(), bad);
    }
}

TEST(LibraryPathWidget, BrowsingRemembersTheFolderAndCancellingChangesNothing)
{
    TqnTest::TempDir dir;
    // The second argument names the settings group in which the last folder is remembered.
    LibraryPathWidget w(nullptr, QStringLiteral("TestModule"));
    w.setPath(QString());
    QString askedStart;
    QString answer;
    // Stands in for the folder dialog. It captures by reference, so changing answer between clicks
    // changes what the next click returns; an empty answer means cancelled.
    w.setFolderChooser([&](QWidget*, const QString& title, const QString& start) {
        EXPECT_EQ(title, QStringLiteral("Select remote location"));
        askedStart = start;
        return answer;
    });
    auto* browse = w.findChild<QPushButton*>(QStringLiteral("browseRemoteLocationButton"));
    QTest::mouseClick(browse, Qt::LeftButton);
    // With no folder remembered under TestModule, browsing starts in the home folder, and the
    // cancelled choice does not switch the radio buttons.
    EXPECT_EQ(askedStart, QDir::homePath());
    EXPECT_FALSE(remoteRadio(w)->isChecked());

    answer = at(dir);
    QTest::mouseClick(browse, Qt::LeftButton);
    EXPECT_TRUE(remoteRadio(w)->isChecked());
    EXPECT_EQ(w.path(), at(dir));
    Workshop::HostSettings settings;
    settings.beginGroup(QStringLiteral("TestModule"));
    EXPECT_EQ(settings.value(QString::fromLatin1(Workshop::Keys::kLastBrowseDir)).toString(), at(dir));

    // With the field emptied, the start folder of the next click can only come from the remembered
    // one.
    folderEdit(w)->clear();
    answer.clear();
    QTest::mouseClick(browse, Qt::LeftButton);
    EXPECT_EQ(askedStart, at(dir));
}

} // namespace library_path_widget_test
} // namespace
