<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>TracelonConfigClass</name>
    <message>
        <source>Setup</source>
        <translation>Set-up (testish)</translation>
    </message>
</context>
</TS>
