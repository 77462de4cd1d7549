// The language loader's own boxes stay English; any other of the file does not.
// clang-format off

void loaderBoxes()
{
    MsgBox::warning(nullptr, QStringLiteral("No Language"), QStringLiteral("Text"), QString(), QString(), 0, -1);
    MsgBox::warning(nullptr, QStringLiteral("No Font"), QStringLiteral("Text"), QString(), QString(), 0, -1);
    MsgBox::critical(nullptr, QStringLiteral("Another Box"), tr("Text"), MsgBox::Ok);
}
