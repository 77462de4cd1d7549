// The kit's gallery for its developers: not one of the shop's programs.
// clang-format off

void gallery(QWidget* w)
{
    MsgBox::information(w, QStringLiteral("Gallery"), QStringLiteral("Text"), 0);
}
