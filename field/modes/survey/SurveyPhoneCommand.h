#pragma once

// The commands the phone app sends over the survey link. They stand for the
// remote buttons only, so a text is taken when it is exactly one of them,
// arrives on the link the templater opened, and a survey runs; anything else
// is dropped, with the reason for the log.

#include <optional>

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace FieldModes {

enum class SurveyPhoneCommand { Record, Undo, NewContour, NewLayer };

// Longer texts are never a command; they are not even compared.
inline constexpr qsizetype kSurveyPhoneCommandMaxBytes = 64;

struct SurveyPhoneDecision {
    std::optional<SurveyPhoneCommand> command;
    // Empty when a command is taken; otherwise why the text was dropped
    // (never the text itself, which may be anything).
    QString dropped;
};

SurveyPhoneDecision surveyPhoneCommand(const QByteArray& text, bool surveyRunning, bool fromSurveyLink);

} // namespace FieldModes
