<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CompanyInfoWidget</name>
    <message>
        <source>Cannot create the folder &quot;%1&quot;.</source>
        <translation>Der Ordner „%1“ kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Cannot save the logo &quot;%1&quot;.</source>
        <translation>Das Logo „%1“ kann nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>CompanyInfoWidgetClass</name>
    <message>
        <source>Logo</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Clears the company logo.</source>
        <translation>Entfernt das Firmenlogo.</translation>
    </message>
    <message>
        <source>Load...</source>
        <translation>Laden…</translation>
    </message>
    <message>
        <source>Opens a dialog where you can select an image file to be used as your company logo.</source>
        <translation>Öffnet einen Dialog, in dem Sie eine Bilddatei als Firmenlogo auswählen können.</translation>
    </message>
</context>
<context>
    <name>ContactInfo</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Street</source>
        <translation>Straße</translation>
    </message>
    <message>
        <source>Zip Code</source>
        <translation>Postleitzahl</translation>
    </message>
    <message>
        <source>City</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Bundesland</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-Mail</translation>
    </message>
</context>
<context>
    <name>ExplorerModule</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
</context>
<context>
    <name>FileLocationWizardPage</name>
    <message>
        <source>Data location</source>
        <translation>Datenablage</translation>
    </message>
    <message>
        <source>Select where your data will be stored.</source>
        <translation>Wählen Sie, wo Ihre Daten gespeichert werden.</translation>
    </message>
    <message>
        <source>Projects location</source>
        <translation>Ablage der Projekte</translation>
    </message>
    <message>
        <source>Project folder</source>
        <translation>Projektordner</translation>
    </message>
    <message>
        <source>Library location</source>
        <translation>Ablage der Bibliothek</translation>
    </message>
    <message>
        <source>Slab list location</source>
        <translation>Ablage der Plattenliste</translation>
    </message>
    <message>
        <source>Select project folder</source>
        <translation>Projektordner wählen</translation>
    </message>
    <message>
        <source>Enter a valid projects location.</source>
        <translation>Geben Sie eine gültige Ablage für die Projekte an.</translation>
    </message>
    <message>
        <source>Enter a valid shared library location.</source>
        <translation>Geben Sie eine gültige Ablage für die gemeinsame Bibliothek an.</translation>
    </message>
    <message>
        <source>Enter a valid shared slab list location.</source>
        <translation>Geben Sie eine gültige Ablage für die gemeinsame Plattenliste an.</translation>
    </message>
</context>
<context>
    <name>FileUtils</name>
    <message>
        <source>Cannot remove file &apos;%1&apos;.
Check if any program is using the file and try again.</source>
        <translation>Die Datei „%1“ kann nicht gelöscht werden.
Prüfen Sie, ob ein Programm die Datei verwendet, und versuchen Sie es erneut.</translation>
    </message>
</context>
<context>
    <name>FirstRunWizard</name>
    <message>
        <source>Welcome</source>
        <translation>Willkommen</translation>
    </message>
    <message>
        <source>Dravik Corvane will be initialized for first-time use.</source>
        <translation>Dravik Corvane wird für die erste Verwendung eingerichtet.</translation>
    </message>
    <message>
        <source>Please verify the following settings.</source>
        <translation>Bitte prüfen Sie die folgenden Einstellungen.</translation>
    </message>
    <message>
        <source>Company information</source>
        <translation>Firmenangaben</translation>
    </message>
    <message>
        <source>Please fill in your company information.
This will be used in generated documents.</source>
        <translation>Bitte geben Sie Ihre Firmenangaben ein.
Sie werden in erzeugten Dokumenten verwendet.</translation>
    </message>
    <message>
        <source>License agreement</source>
        <translation>Lizenzvereinbarung</translation>
    </message>
    <message>
        <source>Please read the following license agreement carefully.</source>
        <translation>Bitte lesen Sie die folgende Lizenzvereinbarung sorgfältig.</translation>
    </message>
    <message>
        <source>I accept the terms in the license agreement.</source>
        <translation>Ich akzeptiere die Bedingungen der Lizenzvereinbarung.</translation>
    </message>
    <message>
        <source>I do not accept the terms in the license agreement.</source>
        <translation>Ich akzeptiere die Bedingungen der Lizenzvereinbarung nicht.</translation>
    </message>
    <message>
        <source>You must accept the license agreement to continue.</source>
        <translation>Sie müssen die Lizenzvereinbarung akzeptieren, um fortzufahren.</translation>
    </message>
    <message>
        <source>Setup</source>
        <comment>Title of window that is shown the first time the software is started.</comment>
        <translation>Einrichtung</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Are you sure you want to exit the Dravik Corvane?</source>
        <translation>Möchten Sie Dravik Corvane wirklich beenden?</translation>
    </message>
</context>
<context>
    <name>Host::BrowseExternalFileWidget</name>
    <message>
        <source>Select file</source>
        <translation>Datei auswählen</translation>
    </message>
    <message>
        <source>All supported files</source>
        <translation>Alle unterstützten Dateien</translation>
    </message>
</context>
<context>
    <name>Host::CompanyInfoWidget</name>
    <message>
        <source>Company Info</source>
        <translation>Firmendaten</translation>
    </message>
    <message>
        <source>The company information could not be saved.</source>
        <translation>Die Firmendaten konnten nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Select Company Logo</source>
        <translation>Firmenlogo auswählen</translation>
    </message>
    <message>
        <source>Cannot load image &quot;%1&quot;.</source>
        <translation>Das Bild „%1“ kann nicht geladen werden.</translation>
    </message>
    <message>
        <source>Image Files</source>
        <translation>Bilddateien</translation>
    </message>
</context>
<context>
    <name>Host::GeneralSettingsWidget</name>
    <message>
        <source>(default)</source>
        <translation>(Standard)</translation>
    </message>
    <message>
        <source>%1 decimals</source>
        <translation>%1 Nachkommastellen</translation>
    </message>
    <message>
        <source>Fractional</source>
        <translation>Brüche</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>The language in which this program is displayed.</source>
        <translation>Die Sprache, in der dieses Programm angezeigt wird.</translation>
    </message>
    <message>
        <source>Dravik Corvane:</source>
        <translation>Dravik Corvane:</translation>
    </message>
    <message>
        <source>Tracelon Edit:</source>
        <translation>Tracelon Edit:</translation>
    </message>
    <message>
        <source>The language in which the Tracelon Edit screen is displayed.</source>
        <translation>Die Sprache, in der der Bildschirm von Tracelon Edit angezeigt wird.</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Einheiten</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Display distances in millimeters.</source>
        <translation>Längen in Millimetern anzeigen.</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>Zoll</translation>
    </message>
    <message>
        <source>Display distances in inches.</source>
        <translation>Längen in Zoll anzeigen.</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Bemaßung</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Farbe:</translation>
    </message>
    <message>
        <source>Font size:</source>
        <translation>Schriftgröße:</translation>
    </message>
    <message>
        <source>Length display:</source>
        <translation>Längenanzeige:</translation>
    </message>
    <message>
        <source>Angle display:</source>
        <translation>Winkelanzeige:</translation>
    </message>
    <message>
        <source>Date format</source>
        <translation>Datumsformat</translation>
    </message>
    <message>
        <source>DD-MM-YYYY</source>
        <translation>TT-MM-JJJJ</translation>
    </message>
    <message>
        <source>Display dates as &apos;day-month-year&apos;.</source>
        <translation>Datum als „Tag-Monat-Jahr“ anzeigen.</translation>
    </message>
    <message>
        <source>MM/DD/YYYY</source>
        <translation>MM/TT/JJJJ</translation>
    </message>
    <message>
        <source>Display dates as &apos;month/day/year&apos;.</source>
        <translation>Datum als „Monat/Tag/Jahr“ anzeigen.</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Währung</translation>
    </message>
    <message>
        <source>Choose the currency that will be used by this program.</source>
        <translation>Wählen Sie die Währung, die dieses Programm verwendet.</translation>
    </message>
    <message>
        <source>Only the currency symbol will be updated, prices will remain the same.</source>
        <translation>Nur das Währungssymbol wird geändert, die Preise bleiben gleich.</translation>
    </message>
    <message>
        <source>Change administrator password...</source>
        <translation>Administratorkennwort ändern…</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
</context>
<context>
    <name>Host::HelpDialog</name>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Enter search phrase</source>
        <translation>Suchbegriff eingeben</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Startseite</translation>
    </message>
    <message>
        <source>Warning: No help pages for %1 found, using English instead.</source>
        <translation>Warnung: Keine Hilfeseiten für %1 gefunden, die englischen werden verwendet.</translation>
    </message>
    <message>
        <source>No help available.</source>
        <translation>Keine Hilfe verfügbar.</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>Search results for &quot;%1&quot;:</source>
        <translation>Suchergebnisse für „%1“:</translation>
    </message>
</context>
<context>
    <name>Host::HelpSearchResultsTableModel</name>
    <message>
        <source>Main section</source>
        <extracomment>Top level of the table of contents</extracomment>
        <translation>Hauptabschnitt</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>In section</source>
        <translation>Im Abschnitt</translation>
    </message>
</context>
<context>
    <name>Host::HostApplication</name>
    <message>
        <source>Dravik Corvane has experienced an unexpected error:

If the problem persists please contact your dealer
and supply the information above

We are sorry for any inconvenience.</source>
        <translation>In Dravik Corvane ist ein unerwarteter Fehler aufgetreten:

Wenn das Problem bestehen bleibt, wenden Sie sich bitte an Ihren Händler
und geben Sie die obigen Angaben weiter.

Wir bitten um Entschuldigung.</translation>
    </message>
    <message>
        <source>Dravik Corvane has experienced an unexpected error:

Exception: %1
Detail: %2

If the problem persists please contact your dealer
and supply the information above

We are sorry for any inconvenience.</source>
        <translation>In Dravik Corvane ist ein unerwarteter Fehler aufgetreten:

Ausnahme: %1
Detail: %2

Wenn das Problem bestehen bleibt, wenden Sie sich bitte an Ihren Händler
und geben Sie die obigen Angaben weiter.

Wir bitten um Entschuldigung.</translation>
    </message>
</context>
<context>
    <name>Host::LibraryPathWidget</name>
    <message>
        <source>Use my own library (not shared)</source>
        <translation>Eigene Bibliothek verwenden (nicht gemeinsam)</translation>
    </message>
    <message>
        <source>The library will be stored on this computer and cannot be shared with other people.</source>
        <translation>Die Bibliothek wird auf diesem Computer gespeichert und kann nicht mit anderen geteilt werden.</translation>
    </message>
    <message>
        <source>Use the following shared library:</source>
        <translation>Folgende gemeinsame Bibliothek verwenden:</translation>
    </message>
    <message>
        <source>The library will be stored in the specified location and can be shared by multiple people. Only one person at a time can make changes to the library.</source>
        <translation>Die Bibliothek wird am angegebenen Ort gespeichert und kann von mehreren Personen genutzt werden. Nur eine Person zur Zeit kann die Bibliothek ändern.</translation>
    </message>
    <message>
        <source>Shared folder</source>
        <translation>Gemeinsamer Ordner</translation>
    </message>
    <message>
        <source>The folder where to store the shared library.</source>
        <translation>Der Ordner, in dem die gemeinsame Bibliothek gespeichert wird.</translation>
    </message>
    <message>
        <source>Browse for the folder where to store the shared library.</source>
        <translation>Den Ordner für die gemeinsame Bibliothek suchen.</translation>
    </message>
    <message>
        <source>The local database and images will be removed.
To preserve your changes, make a copy before proceeding.</source>
        <translation>Die lokale Datenbank und die Bilder werden entfernt.
Um Ihre Änderungen zu behalten, legen Sie vorher eine Kopie an.</translation>
    </message>
    <message>
        <source>Please select a valid location.</source>
        <translation>Bitte wählen Sie einen gültigen Ort.</translation>
    </message>
    <message>
        <source>Select remote location</source>
        <translation>Entfernten Ort wählen</translation>
    </message>
</context>
<context>
    <name>Host::PasswordDialog</name>
    <message>
        <source>Enter administrator password</source>
        <translation>Administratorkennwort eingeben</translation>
    </message>
    <message>
        <source>Set administrator password</source>
        <translation>Administratorkennwort festlegen</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Kennwort:</translation>
    </message>
    <message>
        <source>New password:</source>
        <translation>Neues Kennwort:</translation>
    </message>
    <message>
        <source>Repeat password:</source>
        <translation>Kennwort wiederholen:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Ungültiges Kennwort</translation>
    </message>
    <message>
        <source>Please enter a password.</source>
        <translation>Bitte geben Sie ein Kennwort ein.</translation>
    </message>
    <message>
        <source>The two passwords differ.</source>
        <translation>Die beiden Kennwörter stimmen nicht überein.</translation>
    </message>
</context>
<context>
    <name>Host::SettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Modules</source>
        <translation>Module</translation>
    </message>
    <message>
        <source>Changes to the general settings will only be applied when you restart the program.</source>
        <translation>Änderungen der allgemeinen Einstellungen werden erst nach einem Neustart des Programms wirksam.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>Host::TracelonHost</name>
    <message>
        <source>Zezadod Ozuz</source>
        <translation>Zezadod Ozuz</translation>
    </message>
    <message>
        <source>Manage all your files.</source>
        <translation>Verwalten Sie alle Ihre Dateien.</translation>
    </message>
    <message>
        <source>Draw</source>
        <translation>Zeichnen</translation>
    </message>
    <message>
        <source>Draw and edit shapes.</source>
        <translation>Formen zeichnen und bearbeiten.</translation>
    </message>
    <message>
        <source>Nest</source>
        <translation>Verschachteln</translation>
    </message>
    <message>
        <source>Fit pieces on a slab.</source>
        <translation>Teile auf einer Platte anordnen.</translation>
    </message>
    <message>
        <source>Quote</source>
        <translation>Angebot</translation>
    </message>
    <message>
        <source>Create a quote from a measurement, drawing or nesting.</source>
        <translation>Ein Angebot aus einer Messung, Zeichnung oder Verschachtelung erstellen.</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Messen</translation>
    </message>
    <message>
        <source>Measure with the Kelmor software.</source>
        <translation>Mit der Kelmor-Software messen.</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Bibliothek</translation>
    </message>
    <message>
        <source>Manage your library and catalogue of cutouts, profiles and materials which will be used throughout this software and on the Tracelon.</source>
        <translation>Verwalten Sie Ihre Bibliothek und Ihren Katalog an Ausschnitten, Profilen und Materialien, die in dieser Software und auf dem Tracelon verwendet werden.</translation>
    </message>
    <message>
        <source>Slab Creator</source>
        <translation>Plattenerstellung</translation>
    </message>
    <message>
        <source>Create, remove and edit your slabs.</source>
        <translation>Platten anlegen, entfernen und bearbeiten.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Change the language, units or other settings.</source>
        <translation>Sprache, Einheiten oder andere Einstellungen ändern.</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>View tutorials, manuals and information about this program.</source>
        <translation>Anleitungen, Handbücher und Informationen zu diesem Programm anzeigen.</translation>
    </message>
    <message>
        <source>Open the Dravik website in your webbrowser.</source>
        <translation>Die Dravik-Website in Ihrem Webbrowser öffnen.</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Handbuch</translation>
    </message>
    <message>
        <source>Inline descriptions</source>
        <translation>Eingeblendete Beschreibungen</translation>
    </message>
    <message>
        <source>Draw Advanced</source>
        <comment>Module button text</comment>
        <translation>Zeichnen erweitert</translation>
    </message>
    <message>
        <source>Slab Stock</source>
        <comment>Module name</comment>
        <translation>Plattenlager</translation>
    </message>
    <message>
        <source>Click on a button to view a description of its use.</source>
        <translation>Klicken Sie auf eine Schaltfläche, um eine Beschreibung ihrer Verwendung zu sehen.</translation>
    </message>
    <message>
        <source>Click here to reopen the help window.</source>
        <translation>Klicken Sie hier, um das Hilfefenster wieder zu öffnen.</translation>
    </message>
    <message>
        <source>Check for updates…</source>
        <translation>Nach Aktualisierungen suchen…</translation>
    </message>
</context>
<context>
    <name>Host::createInfoConfig</name>
    <message>
        <source>Project Fields</source>
        <translation>Projektfelder</translation>
    </message>
    <message>
        <source>Measurement Fields</source>
        <translation>Messungsfelder</translation>
    </message>
    <message>
        <source>Standard Template</source>
        <translation>Standardvorlage</translation>
    </message>
</context>
<context>
    <name>Host::toProperties</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>This module is not part of this build yet.</source>
        <translation>Dieses Modul ist in dieser Version noch nicht enthalten.</translation>
    </message>
</context>
<context>
    <name>ServerConnection</name>
    <message>
        <source>No update server is configured.</source>
        <translation>Es ist kein Aktualisierungsserver eingerichtet.</translation>
    </message>
    <message>
        <source>This installation has no serial number, so updates cannot be checked.</source>
        <translation>Diese Installation hat keine Seriennummer, daher kann nicht nach Aktualisierungen gesucht werden.</translation>
    </message>
    <message>
        <source>Checking for updates...</source>
        <translation>Suche nach Aktualisierungen...</translation>
    </message>
    <message>
        <source>The software is up to date.</source>
        <translation>Die Software ist auf dem neuesten Stand.</translation>
    </message>
    <message>
        <source>Cannot retrieve updates.
Make sure this device is connected to the internet.</source>
        <translation>Aktualisierungen können nicht abgerufen werden.
Stellen Sie sicher, dass dieses Gerät mit dem Internet verbunden ist.</translation>
    </message>
    <message>
        <source>The update server knows no software for this serial number.</source>
        <translation>Der Aktualisierungsserver kennt keine Software für diese Seriennummer.</translation>
    </message>
    <message>
        <source>The update server is down for maintenance.
Please try again later.</source>
        <translation>Der Aktualisierungsserver wird gerade gewartet.
Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>No updates available.</source>
        <translation>Keine Aktualisierungen verfügbar.</translation>
    </message>
</context>
<context>
    <name>SetLanguage</name>
    <message>
        <source>Start the Dravik Corvane in &lt;language&gt;</source>
        <extracomment>IMPORTANT: replace &apos;&lt;language&gt;&apos; with the translated language! e.g. &apos;Start the Dravik Corvane in English&apos;.</extracomment>
        <translation>Dravik Corvane auf Deutsch starten</translation>
    </message>
</context>
<context>
    <name>SoftwareUpdateDialog</name>
    <message>
        <source>A newer version of the software is available.</source>
        <translation>Eine neuere Version der Software ist verfügbar.</translation>
    </message>
    <message>
        <source>Installed version:</source>
        <translation>Installierte Version:</translation>
    </message>
    <message>
        <source>New version:</source>
        <translation>Neue Version:</translation>
    </message>
    <message>
        <source>Contact Dravik International for more information:</source>
        <translation>Wenden Sie sich für weitere Informationen an Dravik International:</translation>
    </message>
    <message>
        <source>Don&apos;t show again</source>
        <translation>Nicht mehr anzeigen</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installieren</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close this program before installing the new version.</source>
        <translation>Schließen Sie dieses Programm, bevor Sie die neue Version installieren.</translation>
    </message>
</context>
<context>
    <name>Tqn::SoftwareUpdateDialog</name>
    <message>
        <source>Ready to install</source>
        <translation>Bereit zur Installation</translation>
    </message>
    <message>
        <source>download failed</source>
        <translation>Herunterladen fehlgeschlagen</translation>
    </message>
    <message>
        <source>downloading...</source>
        <translation>wird heruntergeladen...</translation>
    </message>
</context>
</TS>
