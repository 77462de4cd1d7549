#pragma once
// How the pattern dialogs ask for a library file. The question is a function object so that
// a caller (and the tests) can answer it without a native file dialog; by default it is the
// platform's open or save dialog.

#include <QtCore/QString>

#include <functional>

class QWidget;

namespace DrawingModule {

struct PatternFileRequest {
    QWidget* parent = nullptr;
    QString title;
    QString folder; // where the dialog starts
    QString filter;
};

// The chosen path; empty when the user chose nothing.
using PatternFileChooser = std::function<QString(const PatternFileRequest& request)>;

PatternFileChooser openPatternFileDialog();
PatternFileChooser savePatternFileDialog();

} // namespace DrawingModule
