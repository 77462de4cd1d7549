/*
 * Wraps a yes/no message box in a callable that lists the names it is given, one per line.
 */
#include "modes/survey/SurveyReportQuestion.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include "kit/MsgBox.h"

namespace FieldModes {

SurveyReportQuestion surveyReportQuestionBox(QWidget* parent)
{
    // The callable may be kept longer than the parent lives. The QPointer then turns null, and the
    // box is opened without a parent instead of with a dangling one.
    QPointer<QWidget> guard(parent);
    return [guard](const QStringList& others) {
        const QString text
            = QCoreApplication::translate("SurveyMode", "The survey report replaces these tables and sketches:")
            + QLatin1Char('\n') + others.join(QLatin1Char('\n')) + QLatin1Char('\n')
            + QCoreApplication::translate("SurveyMode", "Replace them? No keeps them beside the report.");
        const int answer
            = Kit::MsgBox::question(guard.data(), QCoreApplication::translate("SurveyMode", "Survey report"), text,
                Kit::MsgBox::Yes, Kit::MsgBox::No | Kit::MsgBox::Default | Kit::MsgBox::Escape);
        return answer == Kit::MsgBox::Yes;
    };
}

} // namespace FieldModes
