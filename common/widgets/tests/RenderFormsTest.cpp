/*
 * Shows the record form and the field settings editor with sample data and grabs a picture of
 * each. The pictures are not compared with stored ones: the test asks only that the windows
 * appear, that the pictures are not null and, where a directory is given, that they can be
 * written. A second test installs a translator that notes each look-up, builds the same widgets
 * and a few others, and checks under which contexts their texts were asked for.
 */
#include "base/text/Units.h"
#include "base/text/ValueFormatter.h"
#include "widgets/forms/FieldSettingsWidget.h"
#include "widgets/forms/FieldsWidget.h"
#include "widgets/services/WaitDialog.h"

#include <QtCore/QTimeZone>
#include <QtCore/QTranslator>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {
namespace render_forms_test {

// Renders a record form with every type code (editable and read-only) and the field settings
// editor offscreen. With TQN_RENDER_DIR set the pictures are written there for a look.
QVariant sampleValue(int type)
{
    switch (type) {
    case 0:
        return QVariant(true);
    case 1:
        return QVariant(qlonglong(12));
    case 3:
        return QVariant(QStringLiteral("Nero Assoluto"));
    case 5:
        return QVariant(QDate(2024, 5, 17));
    case 6:
        return QVariant(QTime(8, 30, 0));
    case 7:
        return QVariant(QDateTime(QDate(2024, 5, 17), QTime(8, 30, 0), QTimeZone::utc()));
    case 14:
        return QVariant(QColor(200, 40, 40));
    case 18:
        return QVariant(QStringLiteral("Polished edges on all sides.\nDeliver before noon."));
    default:
        return QVariant(1234.5);
    }
}

void save(QWidget& w, const char* name)
{
    const QPixmap picture = w.grab();
    EXPECT_FALSE(picture.isNull());
    // An unset and an empty variable both mean that no picture is written.
    if (const char* dir = std::getenv("TQN_RENDER_DIR"); dir && *dir) {
        // The directory must exist already, since saving does not create it; the test fails
        // otherwise.
        EXPECT_TRUE(picture.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name)));
    }
}

TEST(RenderForms, EveryTypeCodeAndTheFieldEditor)
{
    Tqn::ValueFormatter::setCurrent(Tqn::ValueFormatter(0, 0, "EUR"));
    // Indexed by type code, so the order is fixed and there must be an entry for each of the 20
    // codes of the loop below.
    static const char* const names[] = { "Yes/no", "Integer", "Decimal", "Text", "Data", "Date", "Time",
        "Date and time", "Price", "Price per length", "Price per area", "Length", "Area", "Angle", "Colour",
        "Large length", "Large area", "Image", "Notes", "Resolution" };
    for (bool editable : { true, false }) {
        Tqn::FieldsWidget form;
        form.editable = editable;
        form.layoutRows(true);
        for (int type = 0; type < 20; ++type) {
            Tqn::PropertyInfo info;
            info.fieldId = 100 + type;
            info.type = type;
            // Only the text field is mandatory, so one row of the form carries the suffix with the
            // star.
            info.isMandatory = type == 3;
            form.addField(info, QString::fromLatin1(names[type]),
                info.isMandatory ? QStringLiteral(":*") : QStringLiteral(":"), sampleValue(type));
        }
        // Read after the rows are added, so that the height has room for all of them.
        form.resize(420, form.sizeHint().height());
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        save(form, editable ? "record_form_editable.png" : "record_form_readonly.png");
    }
    std::vector<Tqn::PropertyInfo> standard(3);
    standard[0].fieldId = 1;
    standard[0].name = "Name";
    standard[0].type = 3;
    standard[1].fieldId = 2;
    standard[1].name = "Width";
    standard[1].type = 11;
    standard[1].isMandatory = true;
    standard[2].fieldId = 3;
    standard[2].name = "Colour";
    standard[2].type = 14;
    // Two of the three standard fields are in use. Their names are cleared here, so only the
    // standard list still carries them, while the user field added below has its own name.
    std::vector<Tqn::PropertyInfo> list { standard[0], standard[1] };
    list[0].name.clear();
    list[1].name.clear();
    Tqn::PropertyInfo user;
    user.fieldId = 1004;
    user.name = "Supplier";
    user.type = 3;
    list.push_back(user);
    Tqn::FieldSettingsWidget editor(list, standard, { 1 });
    editor.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&editor));
    editor.tableView();
    save(editor, "field_settings.png");
}

} // namespace render_forms_test
} // namespace

namespace {
namespace render_forms_test {

// Records the contexts that texts are looked up in: translators key on them.
class ContextRecorder : public QTranslator {
public:
    // A translator without loaded data counts as empty by default. This one has none but still
    // wants to be asked.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        seen.insert(QString::fromLatin1(context) + QLatin1Char('|') + QString::fromUtf8(sourceText));
        // A null text means not found, so Qt goes on to other translators and in the end to the
        // source text. Recording therefore changes nothing on screen.
        return QString();
    }
    // Mutable because translate is const in the base class. A set is enough, as it matters only
    // whether a text was asked for, not how often.
    mutable std::set<QString> seen;
};

TEST(Translations, TextsUseTheNamedContexts)
{
    ContextRecorder recorder;
    // Installed before any widget is made, or texts looked up in the constructors would be missed.
    QCoreApplication::installTranslator(&recorder);
    Tqn::FieldsWidget form;
    form.editable = true;
    Tqn::PropertyInfo info;
    info.fieldId = 1;
    info.type = 3;
    info.isMandatory = true;
    // A mandatory field without a value, so that validate has to look up its message about a
    // required field.
    form.addField(info, QStringLiteral("Name"), QStringLiteral(":*"), QVariant());
    QString message;
    (void)form.validate(message, false);
    Tqn::FieldSettingsWidget editor({}, {}, {});
    (void)Tqn::currencyName(0);
    WaitDialog dialog(nullptr, QString(), QString(), nullptr, nullptr, nullptr);
    QCoreApplication::removeTranslator(&recorder);
    // Each key is the context, a bar and the source text. The %1 is still in it because the
    // look-up comes before the name is filled in. Another context or wording here would no longer
    // match existing translations.
    for (const char* key : { "FieldsWidget|The field '%1' is required.", "FieldSettingsWidget|Move selected field up",
             "Currencies|Australian Dollar", "WaitDialog|Cancel" }) {
        EXPECT_TRUE(recorder.seen.count(QString::fromUtf8(key))) << key;
    }
}

} // namespace render_forms_test
} // namespace
