// A form that asks through a lambda over a named context, a call naming it, and a lambda over a
// name the file does not define.
namespace {
constexpr char kFormContext[] = "PanelClass";
}

void Form::retranslateUi()
{
    const auto tr = [](const char* text) { return QCoreApplication::translate(kFormContext, text); };
    fileLabel->setText(tr("File"));
    penLabel->setText(tr("Pen"));
    pointLabel->setText(QCoreApplication::translate(kFormContext, "Point"));
}

void Form::retranslateOther()
{
    const auto tr = [](const char* text) { return QCoreApplication::translate(elsewhere, text); };
    layerLabel->setText(tr("Layer"));
}
