/*
 * Turns a text from the phone into one of four survey commands or a reason for dropping it,
 * testing the survey state and the link first, then the size, then the content.
 */
#include "modes/survey/SurveyPhoneCommand.h"

namespace FieldModes {

SurveyPhoneDecision surveyPhoneCommand(const QByteArray& text, bool surveyRunning, bool fromSurveyLink)
{
    if (!surveyRunning)
        return { std::nullopt, QStringLiteral("no survey running") };
    if (!fromSurveyLink)
        return { std::nullopt, QStringLiteral("not from the survey link") };
    if (text.size() > kSurveyPhoneCommandMaxBytes)
        return { std::nullopt, QStringLiteral("text of %1 bytes").arg(text.size()) };
    struct Entry {
        const char* text;
        SurveyPhoneCommand command;
    };
    static constexpr Entry kCommands[] = {
        { "record", SurveyPhoneCommand::Record },
        { "undo", SurveyPhoneCommand::Undo },
        { "new contour", SurveyPhoneCommand::NewContour },
        { "new layer", SurveyPhoneCommand::NewLayer },
    };
    // The comparison covers length and bytes, so case and whitespace count: "undo" matches, while
    // "undo\n" falls through and is dropped as an unknown command of 5 bytes.
    for (const Entry& e : kCommands)
        if (text == QByteArrayView(e.text))
            return { e.command, QString() };
    return { std::nullopt, QStringLiteral("unknown command of %1 bytes").arg(text.size()) };
}

} // namespace FieldModes
