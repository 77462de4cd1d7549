#pragma once
// The pieces mediator's instruction sink bound to an instruction bar: what the panel passes
// when it builds its mediator. Inline, so that only the panel, which shows the bar, links the
// widget library.

#include <memory>

#include "workshop/draw/panels/InstructionBarWidget.h"
#include "workshop/draw/pieces/ProductionPiecesMediator.h"

namespace DrawingModule {

// A null bar gives the empty sink (instructions are dropped).
inline InstructionSink instructionSinkOf(InstructionBarWidget* bar)
{
    if (bar == nullptr)
        return {};
    InstructionSink sink;
    sink.setInputWidget = [bar](std::unique_ptr<QWidget> widget) { bar->setInputWidget(std::move(widget)); };
    sink.show = [bar](int kind, const QString& title, const QString& text) {
        bar->showInstruction(kind, title, QString(), text);
    };
    return sink;
}

} // namespace DrawingModule
