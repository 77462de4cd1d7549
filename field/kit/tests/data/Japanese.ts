<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>KeyboardDlgClass</name>
    <message>
        <source>Done</source>
        <translation>完了</translation>
    </message>
</context>
</TS>
