/*
 * Defines the constructors and destructors of five frame classes; each constructor only hands its
 * parent to QFrame, so a frame given a parent is deleted along with that parent by Qt's ownership
 * rules.
 */
#include "core/PageFrames.h"

namespace FieldCore {

TransferFileFrame::TransferFileFrame(QWidget* parent)
    : QFrame(parent)
{
}

TransferFileFrame::~TransferFileFrame() = default;

TubeCheckFrame::TubeCheckFrame(QWidget* parent)
    : QFrame(parent)
{
}

TubeCheckFrame::~TubeCheckFrame() = default;

StairsFrame::StairsFrame(QWidget* parent)
    : QFrame(parent)
{
}

StairsFrame::~StairsFrame() = default;

SurveyFrame::SurveyFrame(QWidget* parent)
    : QFrame(parent)
{
}

SurveyFrame::~SurveyFrame() = default;

SurveyPromptPanel::SurveyPromptPanel(QWidget* parent)
    : QFrame(parent)
{
}

SurveyPromptPanel::~SurveyPromptPanel() = default;

} // namespace FieldCore
