// The forms of a message box's title that the title check of field_texts.py follows. It is read
// as text, never built, and its lines stay where the test looks for them.
// clang-format off

namespace fixture {

void forms(QWidget* w)
{
    Kit::MsgBox::critical(w, QStringLiteral("Plain Literal"), tr("Text"), Kit::MsgBox::Ok);
    Kit::MsgBox::warning(
        w, "Bare Literal", tr("Text"), Kit::MsgBox::Ok);
    const QString title = QStringLiteral("Made Before");
    Kit::MsgBox::show(w, title, tr("Text"), tr("A"), QString(), QString(), 0, -1);
    Kit::MsgBox::information(w, QStringLiteral("Count %1").arg(3), tr("Text"), 0);
    Kit::MsgBox box(QLatin1String("Constructed"), tr("Text"), 1, 0x400, 0, 0, w);
    Kit::MsgBox later(w);
    later.msgGroup->setTitle(QStringLiteral("Set Later"));
    // Asked in a translation: not English.
    Kit::MsgBox::information(w, tr("Translated"), tr("Text"), 0);
    Kit::MsgBox::critical(w, tr("Translated %1").arg(QStringLiteral("x")), tr("Text"), Kit::MsgBox::Ok);
    // "Commented Out" in a comment: Kit::MsgBox::critical(w, QStringLiteral("Commented Out"), x, 0);
}

void say(QWidget* w, const QString& heading, const QString& text)
{
    Kit::MsgBox::customButtons(w, heading, text, QString(), QString(), QString(), -1);
}

void callers(QWidget* w)
{
    say(w, QStringLiteral("Through A Wrapper"), tr("Text"));
    fixture::say(w, QStringLiteral("Through Its Namespace"), tr("Text"));
    say(w, tr("Wrapped And Translated"), tr("Text"));
}

} // namespace fixture
