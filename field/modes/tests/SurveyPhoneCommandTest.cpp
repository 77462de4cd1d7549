// The phone app's survey commands: exact texts only, only on the survey link, only while a survey runs.

#include "modes/survey/SurveyPhoneCommand.h"

#include <gtest/gtest.h>

#include <optional>

namespace {
namespace survey_phone_command_test {

using FieldModes::SurveyPhoneCommand;
using FieldModes::surveyPhoneCommand;

// The text is compared as raw bytes, so a line ending, a leading space, another case or a doubled
// word is enough to reject it. Both flags are true in this test, which leaves the text as the one
// reason to drop a command.
TEST(SurveyPhoneCommand, ExactTextsOnly)
{
    struct Row {
        QByteArray text;
        std::optional<SurveyPhoneCommand> expected;
    };
    // The explicit length 7 keeps the NUL byte in the text, since the literal alone would end at
    // it. The last row is 6 + 59 = 65 bytes long, so a reason quoting it whole would break the
    // limit of 64 checked below.
    const Row rows[] = {
        { "record", SurveyPhoneCommand::Record },
        { "undo", SurveyPhoneCommand::Undo },
        { "new contour", SurveyPhoneCommand::NewContour },
        { "new layer", SurveyPhoneCommand::NewLayer },
        { "record\n", std::nullopt },
        { "record\r\n", std::nullopt },
        { " record", std::nullopt },
        { "Record", std::nullopt },
        { "recordrecord", std::nullopt },
        { QByteArray("record\0", 7), std::nullopt },
        { "", std::nullopt },
        { "delete all", std::nullopt },
        { QByteArray(1 << 20, 'r'), std::nullopt },
        { QByteArray("record") + QByteArray(59, ' '), std::nullopt },
    };
    for (const Row& r : rows) {
        const auto d = surveyPhoneCommand(r.text, true, true);
        EXPECT_EQ(d.command, r.expected) << r.text.left(20).toStdString();
        // A reason is given exactly when no command is.
        EXPECT_EQ(d.dropped.isEmpty(), r.expected.has_value());
        EXPECT_LT(d.dropped.size(), 64) << "the reason never carries the text";
    }
}

TEST(SurveyPhoneCommand, OnlyOnTheSurveyLinkWhileASurveyRuns)
{
    for (bool running : { false, true })
        for (bool link : { false, true }) {
            const auto d = surveyPhoneCommand("record", running, link);
            EXPECT_EQ(d.command.has_value(), running && link) << running << link;
        }
    // Each call fails one condition, so the expected reason is unambiguous; which reason wins when
    // both fail is left open here.
    EXPECT_EQ(surveyPhoneCommand("undo", false, true).dropped, QStringLiteral("no survey running"));
    EXPECT_EQ(surveyPhoneCommand("undo", true, false).dropped, QStringLiteral("not from the survey link"));
}

} // namespace survey_phone_command_test
} // namespace
