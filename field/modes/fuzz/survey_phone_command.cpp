// Any bytes from the phone: at most one of the four commands, and only for their exact texts.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QtCore/QByteArray>

#include "modes/survey/SurveyPhoneCommand.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto d = FieldModes::surveyPhoneCommand(text, true, true);
    const bool known = text == "record" || text == "undo" || text == "new contour" || text == "new layer";
    if (d.command.has_value() != known || d.dropped.isEmpty() != known)
        std::abort();
    if (FieldModes::surveyPhoneCommand(text, false, true).command
        || FieldModes::surveyPhoneCommand(text, true, false).command)
        std::abort();
    return 0;
}
