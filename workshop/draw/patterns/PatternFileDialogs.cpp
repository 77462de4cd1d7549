/*
 * Wraps Qt's static open and save dialogs as function objects that turn a request into a path;
 * each call blocks until the user answers, and cancelling yields an empty string.
 */
#include "workshop/draw/patterns/PatternFileDialogs.h"

#include <QtWidgets/QFileDialog>

namespace DrawingModule {

PatternFileChooser openPatternFileDialog()
{
    return [](const PatternFileRequest& request) {
        return QFileDialog::getOpenFileName(request.parent, request.title, request.folder, request.filter);
    };
}

PatternFileChooser savePatternFileDialog()
{
    return [](const PatternFileRequest& request) {
        return QFileDialog::getSaveFileName(request.parent, request.title, request.folder, request.filter);
    };
}

} // namespace DrawingModule
