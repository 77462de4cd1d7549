<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AddAngleController</name>
    <message>
        <source>Select the text position.</source>
        <translation>Wählen Sie die Position des Textes.</translation>
    </message>
    <message>
        <source>Select two lines.</source>
        <translation>Wählen Sie zwei Linien.</translation>
    </message>
</context>
<context>
    <name>AddArcController</name>
    <message>
        <source>Select the text position.</source>
        <translation>Wählen Sie die Position des Textes.</translation>
    </message>
    <message>
        <source>Select an arc.</source>
        <translation>Wählen Sie einen Bogen.</translation>
    </message>
</context>
<context>
    <name>AddDimensionController</name>
    <message>
        <source>Select the first point.</source>
        <translation>Wählen Sie den ersten Punkt.</translation>
    </message>
    <message>
        <source>Select the second point.</source>
        <translation>Wählen Sie den zweiten Punkt.</translation>
    </message>
    <message>
        <source>Select the text position.</source>
        <translation>Wählen Sie die Position des Textes.</translation>
    </message>
</context>
<context>
    <name>AddNestingItemDialog</name>
    <message>
        <source>File:</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Modus:</translation>
    </message>
    <message>
        <source>Default cut:</source>
        <translation>Standardschnitt:</translation>
    </message>
    <message>
        <source>Edit cutting area...</source>
        <translation>Schnittbereich bearbeiten...</translation>
    </message>
    <message>
        <source>Piece preview</source>
        <translation>Vorschau des Werkstücks</translation>
    </message>
    <message>
        <source>Add slabs</source>
        <translation>Platten hinzufügen</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Slab</source>
        <translation>Platte</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>AddRecordDialog</name>
    <message>
        <source>An image is required.</source>
        <translation>Ein Bild ist erforderlich.</translation>
    </message>
    <message>
        <source>A valid shape is required.</source>
        <translation>Eine gültige Form ist erforderlich.</translation>
    </message>
    <message>
        <source>* Required fields</source>
        <translation>* Pflichtfelder</translation>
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
    <name>AddSourceFileDialogClass</name>
    <message>
        <source>Add source file</source>
        <translation>Quelldatei hinzufügen</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <source>The following items will be added:</source>
        <translation>Die folgenden Positionen werden hinzugefügt:</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>File cannot be read or does not contain any items.</source>
        <translation>Die Datei kann nicht gelesen werden oder enthält keine Positionen.</translation>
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
        <source>Select a valid file.</source>
        <translation>Wählen Sie eine gültige Datei.</translation>
    </message>
    <message>
        <source>The file does not contain any items.</source>
        <translation>Die Datei enthält keine Positionen.</translation>
    </message>
</context>
<context>
    <name>BoundingRectangleState</name>
    <message>
        <source>Enter offset.</source>
        <translation>Geben Sie den Abstand ein.</translation>
    </message>
    <message>
        <source>Click anywhere to confirm.</source>
        <translation>Klicken Sie an eine beliebige Stelle, um zu bestätigen.</translation>
    </message>
    <message>
        <source>Select the elements for which to create a bounding rectangle.</source>
        <translation>Wählen Sie die Elemente, um die ein umschließendes Rechteck gelegt wird.</translation>
    </message>
    <message>
        <source>The selected elements produce an empty rectangle.</source>
        <translation>Die ausgewählten Elemente ergeben ein leeres Rechteck.</translation>
    </message>
</context>
<context>
    <name>BrowsePatternDialog</name>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Select the patterns you want to export.</source>
        <translation>Wählen Sie die Muster, die Sie exportieren möchten.</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Export patterns</source>
        <translation>Muster exportieren</translation>
    </message>
    <message>
        <source>Opens a dialog where you can select patterns to be saved to a file.
You can import the file on another computer to synchronize the available patterns.</source>
        <translation>Öffnet einen Dialog, in dem Sie Muster zum Speichern in eine Datei auswählen.
Die Datei können Sie auf einem anderen Rechner importieren, um dort dieselben Muster zu haben.</translation>
    </message>
    <message>
        <source>Import patterns</source>
        <translation>Muster importieren</translation>
    </message>
    <message>
        <source>Allows you to import patterns that have been exported to a file.
A dialog with a preview of the imported patterns will be displayed before the patterns are added.</source>
        <translation>Importiert Muster, die in eine Datei exportiert wurden.
Vor dem Hinzufügen zeigt ein Dialog eine Vorschau der importierten Muster.</translation>
    </message>
    <message>
        <source>Add pattern</source>
        <translation>Muster hinzufügen</translation>
    </message>
    <message>
        <source>Opens a dialog where you can add a new pattern.</source>
        <translation>Öffnet einen Dialog, in dem Sie ein neues Muster anlegen.</translation>
    </message>
    <message>
        <source>Clone pattern</source>
        <translation>Muster duplizieren</translation>
    </message>
    <message>
        <source>Opens a dialog where you can add a new pattern based on the selected pattern.</source>
        <translation>Öffnet einen Dialog, in dem Sie ein neues Muster auf Grundlage des ausgewählten anlegen.</translation>
    </message>
    <message>
        <source>Edit pattern</source>
        <translation>Muster bearbeiten</translation>
    </message>
    <message>
        <source>Opens a dialog where you can edit the selected pattern.</source>
        <translation>Öffnet einen Dialog, in dem Sie das ausgewählte Muster bearbeiten.</translation>
    </message>
    <message>
        <source>Delete pattern</source>
        <translation>Muster löschen</translation>
    </message>
    <message>
        <source>Permanently deletes the selected pattern.</source>
        <translation>Löscht das ausgewählte Muster endgültig.</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Exportieren...</translation>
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
    <name>BumpState</name>
    <message>
        <source>Enter offset or drag the arc.</source>
        <translation>Geben Sie den Abstand ein oder ziehen Sie den Bogen.</translation>
    </message>
    <message>
        <source>Click anywhere to confirm.</source>
        <translation>Klicken Sie an eine beliebige Stelle, um zu bestätigen.</translation>
    </message>
    <message>
        <source>Snap point to...</source>
        <translation>Punkt ausrichten an...</translation>
    </message>
    <message>
        <source>No bump fits on the selected line.</source>
        <translation>Auf die ausgewählte Linie passt keine Ausbuchtung.</translation>
    </message>
</context>
<context>
    <name>CatalogSettingsDialog</name>
    <message>
        <source>Manage catalogs</source>
        <translation>Kataloge verwalten</translation>
    </message>
    <message>
        <source>Move selected catalog up</source>
        <translation>Ausgewählten Katalog nach oben verschieben</translation>
    </message>
    <message>
        <source>Moves the selected catalog up in the list.</source>
        <translation>Verschiebt den ausgewählten Katalog in der Liste nach oben.</translation>
    </message>
    <message>
        <source>Move selected catalog down</source>
        <translation>Ausgewählten Katalog nach unten verschieben</translation>
    </message>
    <message>
        <source>Moves the selected catalog down in the list.</source>
        <translation>Verschiebt den ausgewählten Katalog in der Liste nach unten.</translation>
    </message>
    <message>
        <source>Add a new catalog</source>
        <translation>Neuen Katalog hinzufügen</translation>
    </message>
    <message>
        <source>Adds a new catalog at the end of the list. Change the name by double clicking on it.</source>
        <translation>Fügt am Ende der Liste einen neuen Katalog hinzu. Ändern Sie den Namen per Doppelklick.</translation>
    </message>
    <message>
        <source>Remove selected catalog</source>
        <translation>Ausgewählten Katalog entfernen</translation>
    </message>
    <message>
        <source>Removes the selected catalog from the list.</source>
        <translation>Entfernt den ausgewählten Katalog aus der Liste.</translation>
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
    <name>ChangeArcRadiusState</name>
    <message>
        <source>Change arc radius</source>
        <translation>Bogenradius ändern</translation>
    </message>
    <message>
        <source>Enter radius or drag the arc.</source>
        <translation>Geben Sie den Radius ein oder ziehen Sie den Bogen.</translation>
    </message>
    <message>
        <source>Click anywhere to confirm.</source>
        <translation>Klicken Sie an eine beliebige Stelle, um zu bestätigen.</translation>
    </message>
</context>
<context>
    <name>ChangeLayerInputDialog</name>
    <message>
        <source>Change Layer</source>
        <translation>Layer ändern</translation>
    </message>
    <message>
        <source>Layer:</source>
        <translation>Layer:</translation>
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
    <name>ChangePricesDialog</name>
    <message>
        <source>Change prices</source>
        <translation>Preise ändern</translation>
    </message>
    <message>
        <source>Factor:</source>
        <translation>Faktor:</translation>
    </message>
    <message>
        <source>Apply to</source>
        <translation>Anwenden auf</translation>
    </message>
    <message>
        <source>Fields</source>
        <translation>Felder</translation>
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
    <name>CommonPropertiesDialog</name>
    <message>
        <source>Enter common properties</source>
        <translation>Gemeinsame Eigenschaften eingeben</translation>
    </message>
    <message>
        <source>Invalid input</source>
        <translation>Ungültige Eingabe</translation>
    </message>
    <message>
        <source>* Required fields</source>
        <translation>* Pflichtfelder</translation>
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
    <name>CorrectImageDialog</name>
    <message>
        <source>Correct Lens</source>
        <translation>Objektiv korrigieren</translation>
    </message>
    <message>
        <source>Information in image file</source>
        <translation>Angaben in der Bilddatei</translation>
    </message>
    <message>
        <source>Maker:</source>
        <translation>Hersteller:</translation>
    </message>
    <message>
        <source>Model:</source>
        <translation>Modell:</translation>
    </message>
    <message>
        <source>Lens:</source>
        <translation>Objektiv:</translation>
    </message>
    <message>
        <source>Focal length:</source>
        <translation>Brennweite:</translation>
    </message>
    <message>
        <source>Ignore (list all lenses)</source>
        <translation>Ignorieren (alle Objektive anzeigen)</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Original image</source>
        <translation>Originalbild</translation>
    </message>
    <message>
        <source>Corrected image</source>
        <translation>Korrigiertes Bild</translation>
    </message>
    <message>
        <source>Use original</source>
        <translation>Original verwenden</translation>
    </message>
    <message>
        <source>Use corrected</source>
        <translation>Korrigiertes verwenden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CreateMaterialDialogClass</name>
    <message>
        <source>Create Slab</source>
        <translation>Platte erstellen</translation>
    </message>
    <message>
        <source>Material:</source>
        <translation>Material:</translation>
    </message>
    <message>
        <source>Select the material for the slab. You can select a material from the Library or specify a custom. If a library material is selected, the properties specified in the library will be used in the Nest and Quote.</source>
        <translation>Wählen Sie das Material der Platte. Sie können ein Material aus der Bibliothek wählen oder ein eigenes angeben. Bei einem Material aus der Bibliothek werden dessen Eigenschaften aus der Bibliothek in Verschachtelung und Angebot verwendet.</translation>
    </message>
    <message>
        <source>Length:</source>
        <translation>Länge:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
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
    <name>CreateRectangularSlabPageClass</name>
    <message>
        <source>Length has to be a value of at least %1%2.</source>
        <translation>Die Länge muss mindestens %1%2 betragen.</translation>
    </message>
    <message>
        <source>Length has to be a value of at most %1%2.</source>
        <translation>Die Länge darf höchstens %1%2 betragen.</translation>
    </message>
    <message>
        <source>Width has to be a value of at least %1%2.</source>
        <translation>Die Breite muss mindestens %1%2 betragen.</translation>
    </message>
    <message>
        <source>Width has to be a value of at most %1%2.</source>
        <translation>Die Breite darf höchstens %1%2 betragen.</translation>
    </message>
</context>
<context>
    <name>CreateSawLayoutDialogClass</name>
    <message>
        <source>Create Saw Layout</source>
        <translation>Sägeplan erstellen</translation>
    </message>
    <message>
        <source>Note: This dialog will only be shown the first time you create a Saw Layout (so now). To change these settings afterwards, check the nesting settings via the general settings.</source>
        <translation>Hinweis: Dieser Dialog wird nur beim ersten Erstellen eines Sägeplans angezeigt (also jetzt). Um diese Einstellungen später zu ändern, öffnen Sie die Nesting-Einstellungen in den allgemeinen Einstellungen.</translation>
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
    <name>Currencies</name>
    <message>
        <source>Australian Dollar</source>
        <translation>Australischer Dollar</translation>
    </message>
    <message>
        <source>British Pound</source>
        <translation>Britisches Pfund</translation>
    </message>
    <message>
        <source>European Euro</source>
        <translation>Euro</translation>
    </message>
    <message>
        <source>Japanese Yen</source>
        <translation>Japanischer Yen</translation>
    </message>
    <message>
        <source>Swiss Franc</source>
        <translation>Schweizer Franken</translation>
    </message>
    <message>
        <source>US Dollar</source>
        <translation>US-Dollar</translation>
    </message>
    <message>
        <source>New Zealand dollar</source>
        <translation>Neuseeland-Dollar</translation>
    </message>
    <message>
        <source>Norwegian Krone</source>
        <translation>Norwegische Krone</translation>
    </message>
    <message>
        <source>Canadian Dollar</source>
        <translation>Kanadischer Dollar</translation>
    </message>
    <message>
        <source>South African Rand</source>
        <translation>Südafrikanischer Rand</translation>
    </message>
    <message>
        <source>Hong Kong Dollar</source>
        <translation>Hongkong-Dollar</translation>
    </message>
    <message>
        <source>Turkish Lira</source>
        <translation>Türkische Lira</translation>
    </message>
    <message>
        <source>Saudi Arabian Riyal</source>
        <translation>Saudi-Rial</translation>
    </message>
    <message>
        <source>Mexican Peso</source>
        <translation>Mexikanischer Peso</translation>
    </message>
    <message>
        <source>Brasilian Real</source>
        <translation>Brasilianischer Real</translation>
    </message>
    <message>
        <source>Azerbaijani Manat</source>
        <translation>Aserbaidschan-Manat</translation>
    </message>
    <message>
        <source>Belarusian Ruble</source>
        <translation>Belarus-Rubel</translation>
    </message>
    <message>
        <source>Bulgarian Lev</source>
        <translation>Bulgarischer Lew</translation>
    </message>
    <message>
        <source>Chilean Peso</source>
        <translation>Chilenischer Peso</translation>
    </message>
    <message>
        <source>Chinese Yuan</source>
        <translation>Chinesischer Yuan</translation>
    </message>
    <message>
        <source>Colombian Peso</source>
        <translation>Kolumbianischer Peso</translation>
    </message>
    <message>
        <source>Czech Koruna</source>
        <translation>Tschechische Krone</translation>
    </message>
    <message>
        <source>Danish Krone</source>
        <translation>Dänische Krone</translation>
    </message>
    <message>
        <source>Egyptian Pound</source>
        <translation>Ägyptisches Pfund</translation>
    </message>
    <message>
        <source>Indian Rupee</source>
        <translation>Indische Rupie</translation>
    </message>
    <message>
        <source>Iranian Rial</source>
        <translation>Iranischer Rial</translation>
    </message>
    <message>
        <source>Kazakhstani Tenge</source>
        <translation>Kasachischer Tenge</translation>
    </message>
    <message>
        <source>South Korean Won</source>
        <translation>Südkoreanischer Won</translation>
    </message>
    <message>
        <source>Israeli New Shekel</source>
        <translation>Neuer Israelischer Schekel</translation>
    </message>
    <message>
        <source>Moroccan Dirham</source>
        <translation>Marokkanischer Dirham</translation>
    </message>
    <message>
        <source>Nigerian Naira</source>
        <translation>Nigerianischer Naira</translation>
    </message>
    <message>
        <source>Polish Zloty</source>
        <translation>Polnischer Złoty</translation>
    </message>
    <message>
        <source>Russian Ruble</source>
        <translation>Russischer Rubel</translation>
    </message>
    <message>
        <source>Serbian Dinar</source>
        <translation>Serbischer Dinar</translation>
    </message>
    <message>
        <source>Singapore Dollar</source>
        <translation>Singapur-Dollar</translation>
    </message>
    <message>
        <source>Swedish Krona</source>
        <translation>Schwedische Krone</translation>
    </message>
    <message>
        <source>New Taiwan Dollar</source>
        <translation>Neuer Taiwan-Dollar</translation>
    </message>
    <message>
        <source>United Arab Emirates Dirham</source>
        <translation>VAE-Dirham</translation>
    </message>
</context>
<context>
    <name>CutoutProfilesDialog</name>
    <message>
        <source>Edit cutout profiles</source>
        <translation>Ausschnittprofile bearbeiten</translation>
    </message>
    <message>
        <source>Apply profile</source>
        <translation>Profil zuweisen</translation>
    </message>
    <message>
        <source>Apply the selected profile to contours in the cutout.</source>
        <translation>Weist das gewählte Profil Konturen des Ausschnitts zu.</translation>
    </message>
    <message>
        <source>Set origin</source>
        <translation>Ursprung festlegen</translation>
    </message>
    <message>
        <source>Allows you to change the origin of the cutout to a point in the drawing.</source>
        <translation>Legt den Ursprung des Ausschnitts auf einen Punkt der Zeichnung.</translation>
    </message>
    <message>
        <source>Click a contour to apply the selected profile.</source>
        <translation>Klicken Sie auf eine Kontur, um ihr das gewählte Profil zuzuweisen.</translation>
    </message>
    <message>
        <source>Select the reference point for the cutout.</source>
        <translation>Wählen Sie den Bezugspunkt des Ausschnitts.</translation>
    </message>
    <message>
        <source>Would you like to save the changes you have made?</source>
        <translation>Möchten Sie die vorgenommenen Änderungen speichern?</translation>
    </message>
</context>
<context>
    <name>CutoutShapeEditor</name>
    <message>
        <source>Edit cutout shape</source>
        <translation>Ausschnittform bearbeiten</translation>
    </message>
</context>
<context>
    <name>CuttingOperationConverter</name>
    <message>
        <source>Cutting operation</source>
        <translation>Schnittoperation</translation>
    </message>
</context>
<context>
    <name>CuttingToolWidget</name>
    <message>
        <source>Mill</source>
        <translation>Fräser</translation>
    </message>
    <message>
        <source>Radius:</source>
        <translation>Radius:</translation>
    </message>
    <message>
        <source>Saw</source>
        <translation>Säge</translation>
    </message>
    <message>
        <source>Thickness:</source>
        <translation>Stärke:</translation>
    </message>
    <message>
        <source>Tilt:</source>
        <translation>Neigung:</translation>
    </message>
    <message>
        <source>Extra cut depth:</source>
        <translation>Zusätzliche Schnitttiefe:</translation>
    </message>
</context>
<context>
    <name>DefaultState</name>
    <message>
        <source>Convert cutout to contours</source>
        <translation>Ausschnitt in Konturen umwandeln</translation>
    </message>
</context>
<context>
    <name>DraggingState</name>
    <message>
        <source>Select the line to snap to.</source>
        <translation>Wählen Sie die Linie, an der ausgerichtet wird.</translation>
    </message>
    <message>
        <source>Click anywhere to cancel.</source>
        <translation>Klicken Sie an eine beliebige Stelle, um abzubrechen.</translation>
    </message>
    <message>
        <source>Cannot snap to the selected line.</source>
        <translation>An der ausgewählten Linie kann nicht ausgerichtet werden.</translation>
    </message>
</context>
<context>
    <name>DrawArcState</name>
    <message>
        <source>Select the start of the arc.</source>
        <translation>Wählen Sie den Anfang des Bogens.</translation>
    </message>
    <message>
        <source>Select a point on the arc.</source>
        <translation>Wählen Sie einen Punkt auf dem Bogen.</translation>
    </message>
    <message>
        <source>Select the end of the arc.</source>
        <translation>Wählen Sie das Ende des Bogens.</translation>
    </message>
    <message>
        <source>Enter length/angle/radius or drag the arc or end points.</source>
        <translation>Geben Sie Länge/Winkel/Radius ein oder ziehen Sie den Bogen oder seine Endpunkte.</translation>
    </message>
    <message>
        <source>Click anywhere to confirm.</source>
        <translation>Klicken Sie an eine beliebige Stelle, um zu bestätigen.</translation>
    </message>
    <message>
        <source>Snap point to...</source>
        <translation>Punkt ausrichten an...</translation>
    </message>
</context>
<context>
    <name>DrawCircleState</name>
    <message>
        <source>Select the center of the circle.</source>
        <translation>Wählen Sie den Mittelpunkt des Kreises.</translation>
    </message>
    <message>
        <source>Enter radius or drag the circle.</source>
        <translation>Geben Sie den Radius ein oder ziehen Sie den Kreis.</translation>
    </message>
    <message>
        <source>Click anywhere to confirm.</source>
        <translation>Klicken Sie an eine beliebige Stelle, um zu bestätigen.</translation>
    </message>
</context>
<context>
    <name>DrawLineState</name>
    <message>
        <source>Escape dropped the line; nothing was added.</source>
        <translation>Die Linie wurde mit Esc verworfen; es wurde nichts hinzugefügt.</translation>
    </message>
    <message>
        <source>Select the start of the line.</source>
        <translation>Wählen Sie den Anfang der Linie.</translation>
    </message>
    <message>
        <source>Select the end of the line.</source>
        <translation>Wählen Sie das Ende der Linie.</translation>
    </message>
    <message>
        <source>Enter length/angle.</source>
        <translation>Geben Sie Länge/Winkel ein.</translation>
    </message>
    <message>
        <source>Click anywhere to confirm.</source>
        <translation>Klicken Sie an eine beliebige Stelle, um zu bestätigen.</translation>
    </message>
</context>
<context>
    <name>DrawingData</name>
    <message>
        <source>Cannot import a measurement that contains 3D data.</source>
        <translation>Eine Messung mit 3D-Daten kann nicht importiert werden.</translation>
    </message>
    <message>
        <source>Empty measurement.</source>
        <translation>Die Messung ist leer.</translation>
    </message>
</context>
<context>
    <name>DrawingModule::BrowsePatternDialog</name>
    <message>
        <source>Add Pattern</source>
        <translation>Muster hinzufügen</translation>
    </message>
    <message>
        <source>Edit Pattern</source>
        <translation>Muster bearbeiten</translation>
    </message>
    <message>
        <source>copy</source>
        <comment>suffix for item that has been copied</comment>
        <translation>Kopie</translation>
    </message>
    <message>
        <source>Clone Pattern</source>
        <translation>Muster duplizieren</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the pattern &quot;%1&quot;?</source>
        <translation>Möchten Sie das Muster „%1“ wirklich löschen?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Export Patterns</source>
        <translation>Muster exportieren</translation>
    </message>
    <message>
        <source>Please select the patterns you want to export.</source>
        <translation>Bitte wählen Sie die Muster, die Sie exportieren möchten.</translation>
    </message>
    <message>
        <source>Save Pattern Library</source>
        <translation>Musterbibliothek speichern</translation>
    </message>
    <message>
        <source>Please select a pattern.</source>
        <translation>Bitte wählen Sie ein Muster.</translation>
    </message>
    <message>
        <source>Cannot create temporary file.</source>
        <translation>Die temporäre Datei kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Cannot write to &quot;%1&quot;.</source>
        <translation>In „%1“ kann nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>DrawingModule::CreateProductionPieceDialog</name>
    <message>
        <source>Create Production Piece</source>
        <translation>Fertigungsteil erstellen</translation>
    </message>
    <message>
        <source>No contours are selected.</source>
        <translation>Es sind keine Konturen ausgewählt.</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Use only profiles</source>
        <translation>Nur Profile verwenden</translation>
    </message>
    <message>
        <source>Use contours and profiles</source>
        <translation>Konturen und Profile verwenden</translation>
    </message>
    <message>
        <source>Bounding box</source>
        <translation>Umschließendes Rechteck</translation>
    </message>
    <message>
        <source>Reorient for minimum area</source>
        <translation>Auf kleinste Fläche drehen</translation>
    </message>
    <message>
        <source>Offset:</source>
        <translation>Abstand:</translation>
    </message>
    <message>
        <source>Bounding box area:</source>
        <translation>Fläche des umschließenden Rechtecks:</translation>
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
        <source>Cutout placed outside contours.</source>
        <translation>Ein Ausschnitt liegt außerhalb der Konturen.</translation>
    </message>
    <message>
        <source>Open shapes detected: the piece has no closed outline; its stone is not priced.</source>
        <translation>Offene Formen gefunden: Das Teil hat keine geschlossene Kontur; sein Stein wird nicht berechnet.</translation>
    </message>
    <message>
        <source>The piece has no closed outline; its stone is not priced.</source>
        <translation>Das Teil hat keine geschlossene Kontur; sein Stein wird nicht berechnet.</translation>
    </message>
    <message>
        <source>Open shapes detected.</source>
        <translation>Offene Formen gefunden.</translation>
    </message>
    <message>
        <source>Enter a name for the production piece.</source>
        <translation>Geben Sie einen Namen für das Fertigungsteil ein.</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; is already used.</source>
        <translation>Der Name „%1“ ist bereits vergeben.</translation>
    </message>
    <message>
        <source>Enter a bounding box offset of at least 0.</source>
        <translation>Geben Sie für das umschließende Rechteck einen Abstand von mindestens 0 ein.</translation>
    </message>
    <message>
        <source>Cutout %1 lies across the edge of the piece: the outline is cut around it.</source>
        <translation>Der Ausschnitt %1 liegt über der Kante des Teils: Die Kontur wird um ihn herum geschnitten.</translation>
    </message>
    <message>
        <source>Cutouts %1 lie across the edge of the piece: the outline is cut around them.</source>
        <translation>Die Ausschnitte %1 liegen über der Kante des Teils: Die Kontur wird um sie herum geschnitten.</translation>
    </message>
    <message>
        <source>a contour without a name</source>
        <translation>eine Kontur ohne Namen</translation>
    </message>
    <message>
        <source>the contour &quot;%1&quot;</source>
        <translation>die Kontur „%1“</translation>
    </message>
    <message>
        <source>the cutout &quot;%1&quot;</source>
        <translation>der Ausschnitt „%1“</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>Not selected, so not in the piece: %1 on its stone.</source>
        <translation>Nicht ausgewählt und daher nicht im Teil: %1 auf seinem Stein.</translation>
    </message>
</context>
<context>
    <name>DrawingModule::CustomItemInfoWidget</name>
    <message>
        <source>Item:</source>
        <translation>Artikel:</translation>
    </message>
    <message>
        <source>Price:</source>
        <translation>Preis:</translation>
    </message>
    <message>
        <source>Quantity:</source>
        <translation>Menge:</translation>
    </message>
    <message>
        <source>(default)</source>
        <translation>(Standard)</translation>
    </message>
</context>
<context>
    <name>DrawingModule::CutoutItemInfoWidget</name>
    <message>
        <source>Cutout:</source>
        <translation>Ausschnitt:</translation>
    </message>
    <message>
        <source>Price:</source>
        <translation>Preis:</translation>
    </message>
    <message>
        <source>Quantity:</source>
        <translation>Menge:</translation>
    </message>
</context>
<context>
    <name>DrawingModule::DimensionEdit</name>
    <message>
        <source>Please enter an angle between 0 and %1 degrees.</source>
        <translation>Bitte geben Sie einen Winkel zwischen 0 und %1 Grad ein.</translation>
    </message>
    <message>
        <source>Please enter a length larger than 0.</source>
        <translation>Bitte geben Sie eine Länge größer als 0 ein.</translation>
    </message>
    <message>
        <source>Invalid input</source>
        <translation>Ungültige Eingabe</translation>
    </message>
</context>
<context>
    <name>DrawingModule::DrawingDialog</name>
    <message>
        <source>Unhandled error.</source>
        <translation>Unbehandelter Fehler.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Create slab leftover</source>
        <translation>Reststück der Platte erstellen</translation>
    </message>
    <message>
        <source>A tab with the name &quot;%1&quot; already exists.</source>
        <translation>Eine Registerkarte mit dem Namen „%1“ ist bereits vorhanden.</translation>
    </message>
    <message>
        <source>Would you like to save the changes you have made?</source>
        <translation>Möchten Sie Ihre Änderungen speichern?</translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation>Zeichnung</translation>
    </message>
</context>
<context>
    <name>DrawingModule::DrawingFrame</name>
    <message>
        <source>Draw</source>
        <comment>Module name</comment>
        <translation>Zeichnen</translation>
    </message>
    <message>
        <source>Raw data</source>
        <translation>Rohdaten</translation>
    </message>
    <message>
        <source>Interpolated data</source>
        <translation>Interpolierte Daten</translation>
    </message>
    <message>
        <source>Measurement
2D3D view</source>
        <translation>Messung
2D3D-Ansicht</translation>
    </message>
    <message>
        <source>Show/hide 2D3D view window</source>
        <translation>2D3D-Ansichtsfenster ein-/ausblenden</translation>
    </message>
    <message>
        <source>Opens or closes a window that displays the measurements, drawings and production pieces in 3D.</source>
        <translation>Öffnet oder schließt ein Fenster, das die Messungen, Zeichnungen und Fertigungsteile in 3D zeigt.</translation>
    </message>
    <message>
        <source>Create production piece...</source>
        <translation>Fertigungsteil erstellen...</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>New file</source>
        <translation>Neue Datei</translation>
    </message>
    <message>
        <source>Create a new drawing.</source>
        <translation>Erstellt eine neue Zeichnung.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Open an existing drawing from the Zezadod Ozuz.</source>
        <translation>Öffnet eine vorhandene Zeichnung aus dem Zezadod Ozuz.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Datei speichern</translation>
    </message>
    <message>
        <source>Save this drawing to the Zezadod Ozuz.</source>
        <translation>Speichert diese Zeichnung im Zezadod Ozuz.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Reverts the last change you made.</source>
        <translation>Macht die letzte Änderung rückgängig.</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Reapplies the last change you reverted.</source>
        <translation>Wendet die zuletzt rückgängig gemachte Änderung erneut an.</translation>
    </message>
    <message>
        <source>Add
drawing</source>
        <translation>Zeichnung
hinzufügen</translation>
    </message>
    <message>
        <source>Create a new empty drawing</source>
        <translation>Neue leere Zeichnung erstellen</translation>
    </message>
    <message>
        <source>Creates a new empty drawing.</source>
        <translation>Erstellt eine neue leere Zeichnung.</translation>
    </message>
    <message>
        <source>Add
file</source>
        <translation>Datei
hinzufügen</translation>
    </message>
    <message>
        <source>Insert contents of another file</source>
        <translation>Inhalt einer anderen Datei einfügen</translation>
    </message>
    <message>
        <source>Adds a measurement or drawing file.</source>
        <translation>Fügt eine Mess- oder Zeichnungsdatei hinzu.</translation>
    </message>
    <message>
        <source>Back to
drawings</source>
        <translation>Zurück zu
Zeichnungen</translation>
    </message>
    <message>
        <source>Hide the production pieces and return to the drawings view</source>
        <translation>Fertigungsteile ausblenden und zur Zeichnungsansicht zurückkehren</translation>
    </message>
    <message>
        <source>Click this button to change the view back to the drawings.</source>
        <translation>Klicken Sie auf diese Schaltfläche, um zur Ansicht der Zeichnungen zurückzukehren.</translation>
    </message>
    <message>
        <source>Process in:</source>
        <translation>Weiter in:</translation>
    </message>
    <message>
        <source>Publish</source>
        <translation>Veröffentlichen</translation>
    </message>
    <message>
        <source>Publish drawing</source>
        <translation>Zeichnung veröffentlichen</translation>
    </message>
    <message>
        <source>Publish this drawing as a DXF or PDF file.</source>
        <translation>Veröffentlicht diese Zeichnung als DXF- oder PDF-Datei.</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Importing the file...</source>
        <translation>Die Datei wird importiert...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation>Zeichnung</translation>
    </message>
    <message>
        <source>Open drawing</source>
        <translation>Zeichnung öffnen</translation>
    </message>
    <message>
        <source>Cannot open file &apos;%1&apos;.</source>
        <translation>Die Datei &apos;%1&apos; kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Measurement &quot;%1&quot; has no contours.</source>
        <translation>Die Messung „%1“ hat keine Konturen.</translation>
    </message>
    <message>
        <source>Save Drawing</source>
        <translation>Zeichnung speichern</translation>
    </message>
    <message>
        <source>Nothing to publish.
Add something or open an existing file.</source>
        <translation>Nichts zu veröffentlichen.
Fügen Sie etwas hinzu oder öffnen Sie eine vorhandene Datei.</translation>
    </message>
    <message>
        <source>No pieces to publish.
Select &apos;Use&apos; in the Production Pieces window to publish something.</source>
        <translation>Keine Teile zu veröffentlichen.
Wählen Sie im Fenster „Fertigungsteile“ „Verwenden“, um etwas zu veröffentlichen.</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>Datei auswählen</translation>
    </message>
    <message>
        <source>%1 - copy</source>
        <translation>%1 - Kopie</translation>
    </message>
    <message>
        <source>Enter a name.</source>
        <translation>Geben Sie einen Namen ein.</translation>
    </message>
    <message>
        <source>A drawing with the name &quot;%1&quot; already exists.</source>
        <translation>Eine Zeichnung mit dem Namen „%1“ ist bereits vorhanden.</translation>
    </message>
    <message>
        <source>A measurement with the name &quot;%1&quot; already exists.</source>
        <translation>Eine Messung mit dem Namen „%1“ ist bereits vorhanden.</translation>
    </message>
    <message>
        <source>Modifications are discarded.</source>
        <translation>Die Änderungen werden verworfen.</translation>
    </message>
    <message>
        <source>Unexpected error.</source>
        <translation>Unerwarteter Fehler.</translation>
    </message>
    <message>
        <source>Select the elements you want to save as a production piece.</source>
        <translation>Wählen Sie die Elemente, die Sie als Fertigungsteil speichern möchten.</translation>
    </message>
    <message>
        <source>Piece</source>
        <translation>Teil</translation>
    </message>
    <message>
        <source>Select material</source>
        <translation>Material auswählen</translation>
    </message>
    <message>
        <source>Send drawing to %1</source>
        <translation>Zeichnung an %1 senden</translation>
    </message>
    <message>
        <source>Save the current drawing file and then send it to the %1 module.</source>
        <translation>Speichert die aktuelle Zeichnungsdatei und sendet sie dann an das Modul %1.</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Save file under another name</source>
        <translation>Datei unter anderem Namen speichern</translation>
    </message>
    <message>
        <source>Save this drawing to the Zezadod Ozuz under a name you choose.</source>
        <translation>Speichert die Zeichnung unter einem Namen Ihrer Wahl im Zezadod Ozuz.</translation>
    </message>
</context>
<context>
    <name>DrawingModule::DrawingTableModel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Messung</translation>
    </message>
</context>
<context>
    <name>DrawingModule::DrawingWidget</name>
    <message>
        <source>Offset</source>
        <translation>Versetzen</translation>
    </message>
    <message>
        <source>Simplify selection</source>
        <translation>Auswahl vereinfachen</translation>
    </message>
    <message>
        <source>Change layer...</source>
        <translation>Layer ändern...</translation>
    </message>
    <message>
        <source>Select / move</source>
        <translation>Auswählen / verschieben</translation>
    </message>
    <message>
        <source>Select and drag points or lines and arcs in the drawing.</source>
        <translation>Punkte, Linien und Bögen in der Zeichnung auswählen und ziehen.</translation>
    </message>
    <message>
        <source>Draw line, arc or circle</source>
        <translation>Linie, Bogen oder Kreis zeichnen</translation>
    </message>
    <message>
        <source>Add a line, arc or circle in the drawing by clicking points and adjusting the length/angle/radius.</source>
        <translation>Fügt der Zeichnung eine Linie, einen Bogen oder einen Kreis hinzu: Punkte anklicken und Länge/Winkel/Radius anpassen.</translation>
    </message>
    <message>
        <source>Insert shape</source>
        <translation>Form einfügen</translation>
    </message>
    <message>
        <source>Insert the selected shape in the drawing. Click the triangle to view the available preset shapes.</source>
        <translation>Fügt die gewählte Form in die Zeichnung ein. Klicken Sie auf das Dreieck, um die vorgegebenen Formen zu sehen.</translation>
    </message>
    <message>
        <source>Insert graphics</source>
        <translation>Grafik einfügen</translation>
    </message>
    <message>
        <source>Insert contours loaded from a SVG file or text in the drawing. Click the triangle to choose the source of the graphics.</source>
        <translation>Fügt Konturen aus einer SVG-Datei oder einen Text in die Zeichnung ein. Klicken Sie auf das Dreieck, um die Quelle der Grafik zu wählen.</translation>
    </message>
    <message>
        <source>Apply profile</source>
        <translation>Profil zuweisen</translation>
    </message>
    <message>
        <source>Apply the selected profile to lines/arcs. Profiles are listed in the Library module.</source>
        <translation>Weist Linien/Bögen das gewählte Profil zu. Die Profile stehen im Modul Bibliothek.</translation>
    </message>
    <message>
        <source>Insert feature</source>
        <translation>Maß/Text einfügen</translation>
    </message>
    <message>
        <source>Insert text or a measure of distance, radius or an angle in the drawing. Click the triangle to change the type of feature to insert.</source>
        <translation>Fügt einen Text oder ein Maß für Abstand, Radius oder Winkel in die Zeichnung ein. Klicken Sie auf das Dreieck, um die Art zu wählen.</translation>
    </message>
    <message>
        <source>Trim / fillet</source>
        <translation>Stutzen / abrunden</translation>
    </message>
    <message>
        <source>Connect two lines/arcs by trimming them or with a tangent or perpendicular fillet. Click the triangle to change which function to use.</source>
        <translation>Verbindet zwei Linien/Bögen durch Stutzen oder mit einer tangentialen oder rechtwinkligen Rundung. Klicken Sie auf das Dreieck, um die Funktion zu wählen.</translation>
    </message>
    <message>
        <source>Offset contour</source>
        <translation>Kontur versetzen</translation>
    </message>
    <message>
        <source>Copy a connected set of lines or arcs in the drawing with a specific offset from the original. Click the triangle to choose how corners are handled.</source>
        <translation>Kopiert zusammenhängende Linien oder Bögen der Zeichnung mit einem bestimmten Abstand zum Original. Klicken Sie auf das Dreieck, um zu wählen, wie die Ecken gebildet werden.</translation>
    </message>
    <message>
        <source>(no profile)</source>
        <translation>(kein Profil)</translation>
    </message>
    <message>
        <source>Click here to view and manage all tabs.</source>
        <translation>Klicken Sie hier, um alle Registerkarten zu sehen und zu verwalten.</translation>
    </message>
    <message>
        <source>Select SVG File</source>
        <translation>SVG-Datei auswählen</translation>
    </message>
    <message>
        <source>SVG files</source>
        <translation>SVG-Dateien</translation>
    </message>
    <message>
        <source>Cannot import SVG file &quot;%1&quot;.</source>
        <translation>Die SVG-Datei „%1“ kann nicht importiert werden.</translation>
    </message>
    <message>
        <source>Select the perimeter of the area to pattern.</source>
        <translation>Wählen Sie den Umriss der Fläche, die mit dem Muster gefüllt wird.</translation>
    </message>
    <message>
        <source>Cannot pattern open shapes.
Select only lines/arcs that form a closed shape.</source>
        <translation>Offene Formen können nicht mit einem Muster gefüllt werden.
Wählen Sie nur Linien/Bögen, die eine geschlossene Form bilden.</translation>
    </message>
    <message>
        <source>Cannot pattern shapes that intersect each other.</source>
        <translation>Formen, die sich überschneiden, können nicht mit einem Muster gefüllt werden.</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Select the elements you want to move/rotate.</source>
        <translation>Wählen Sie die Elemente, die Sie verschieben/drehen möchten.</translation>
    </message>
    <message>
        <source>Select the elements you want to reference.</source>
        <translation>Wählen Sie die Elemente, die Sie referenzieren möchten.</translation>
    </message>
    <message>
        <source>This function requires at least 2 drawings.</source>
        <translation>Diese Funktion braucht mindestens 2 Zeichnungen.</translation>
    </message>
    <message>
        <source>Select the line to bump.</source>
        <translation>Wählen Sie die Linie, die ausgebuchtet wird.</translation>
    </message>
    <message>
        <source>Select the elements you want to mirror.</source>
        <translation>Wählen Sie die Elemente, die Sie spiegeln möchten.</translation>
    </message>
    <message>
        <source>The selection must be continuous.</source>
        <translation>Die Auswahl muss zusammenhängen.</translation>
    </message>
    <message>
        <source>The selection cannot intersect itself.</source>
        <translation>Die Auswahl darf sich nicht selbst schneiden.</translation>
    </message>
    <message>
        <source>Select the base line.</source>
        <translation>Wählen Sie die Grundlinie.</translation>
    </message>
    <message>
        <source>Select Pattern</source>
        <translation>Muster auswählen</translation>
    </message>
    <message>
        <source>Cannot open patterns database.</source>
        <translation>Die Musterdatenbank kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Extend to closest point</source>
        <translation>Bis zum nächsten Punkt dehnen</translation>
    </message>
    <message>
        <source>Cannot trim selected lines.</source>
        <translation>Die ausgewählten Linien können nicht gestutzt werden.</translation>
    </message>
    <message>
        <source>Cannot trim selected arcs.</source>
        <translation>Die ausgewählten Bögen können nicht gestutzt werden.</translation>
    </message>
    <message>
        <source>Select the two lines or arcs to trim.</source>
        <translation>Wählen Sie die zwei Linien oder Bögen, die gestutzt werden.</translation>
    </message>
    <message>
        <source>Selected lines/arcs are already trimmed.</source>
        <translation>Die ausgewählten Linien/Bögen sind bereits gestutzt.</translation>
    </message>
    <message>
        <source>Cannot trim selected lines/arcs.
You can extend to the closest point instead.</source>
        <translation>Die ausgewählten Linien/Bögen können nicht gestutzt werden.
Sie können sie stattdessen bis zum nächsten Punkt dehnen.</translation>
    </message>
    <message>
        <source>Selected lines/arcs are already extended to their closest point.</source>
        <translation>Die ausgewählten Linien/Bögen reichen bereits bis zu ihrem nächsten Punkt.</translation>
    </message>
    <message>
        <source>Cannot extend lines/arcs to the closest point.</source>
        <translation>Die Linien/Bögen können nicht bis zum nächsten Punkt gedehnt werden.</translation>
    </message>
</context>
<context>
    <name>DrawingModule::ExtendArcState</name>
    <message>
        <source>Extend arc</source>
        <translation>Bogen verlängern</translation>
    </message>
    <message>
        <source>Snap point to...</source>
        <translation>Punkt ausrichten an...</translation>
    </message>
    <message>
        <source>Enter length/angle or drag the end point.</source>
        <translation>Geben Sie Länge/Winkel ein oder ziehen Sie den Endpunkt.</translation>
    </message>
    <message>
        <source>Click anywhere to confirm.</source>
        <translation>Klicken Sie an eine beliebige Stelle, um zu bestätigen.</translation>
    </message>
</context>
<context>
    <name>DrawingModule::ImportPatternDialog</name>
    <message>
        <source>Pattern library files</source>
        <translation>Musterbibliotheken</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>Die Datei ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>Select Patterns Library</source>
        <translation>Musterbibliothek auswählen</translation>
    </message>
    <message>
        <source>Cannot import patterns from &quot;%1&quot;.</source>
        <translation>Aus „%1“ können keine Muster importiert werden.</translation>
    </message>
    <message>
        <source>Cannot replace existing patterns.
The database contains duplicate names.</source>
        <translation>Vorhandene Muster können nicht ersetzt werden.
In der Datenbank kommen Namen doppelt vor.</translation>
    </message>
    <message>
        <source>Cannot replace existing patterns.
The imported patterns contain duplicate names.</source>
        <translation>Vorhandene Muster können nicht ersetzt werden.
Unter den importierten Mustern kommen Namen doppelt vor.</translation>
    </message>
</context>
<context>
    <name>DrawingModule::InsertGraphicsState</name>
    <message>
        <source>Enter text</source>
        <translation>Text eingeben</translation>
    </message>
    <message>
        <source>Drag the contours to move.</source>
        <translation>Ziehen Sie die Konturen, um sie zu verschieben.</translation>
    </message>
    <message>
        <source>Hold Ctrl and drag to rotate.</source>
        <translation>Strg gedrückt halten und ziehen, um zu drehen.</translation>
    </message>
    <message>
        <source>Hold Shift and drag to scale.</source>
        <translation>Umschalt gedrückt halten und ziehen, um zu skalieren.</translation>
    </message>
    <message>
        <source>Click anywhere to confirm.</source>
        <translation>Klicken Sie an eine beliebige Stelle, um zu bestätigen.</translation>
    </message>
    <message>
        <source>These graphics have no height and cannot be inserted.</source>
        <translation>Diese Grafik hat keine Höhe und kann nicht eingefügt werden.</translation>
    </message>
    <message>
        <source>Press Esc to leave the tool.</source>
        <translation>Drücken Sie Esc, um das Werkzeug zu verlassen.</translation>
    </message>
    <message>
        <source>The file holds no graphics that can be inserted.</source>
        <translation>Die Datei enthält keine Grafik, die eingefügt werden kann.</translation>
    </message>
</context>
<context>
    <name>DrawingModule::InstructionBarWidget</name>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>DrawingModule::Intersect3DPlanesState</name>
    <message>
        <source>Add intersection</source>
        <translation>Schnittlinie hinzufügen</translation>
    </message>
    <message>
        <source>Intersect with:</source>
        <translation>Schneiden mit:</translation>
    </message>
    <message>
        <source>Select drawings to intersect.</source>
        <translation>Wählen Sie die Zeichnungen, die geschnitten werden.</translation>
    </message>
    <message>
        <source>Intersection with %1</source>
        <translation>Schnitt mit %1</translation>
    </message>
    <message>
        <source>Selected drawings are parallel.</source>
        <translation>Die ausgewählten Zeichnungen sind parallel.</translation>
    </message>
</context>
<context>
    <name>DrawingModule::LayerTreeModel</name>
    <message>
        <source>(no name)</source>
        <translation>(ohne Namen)</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Contour %1</source>
        <translation>Kontur %1</translation>
    </message>
    <message>
        <source>Line %1</source>
        <translation>Linie %1</translation>
    </message>
    <message>
        <source>Arc %1</source>
        <translation>Bogen %1</translation>
    </message>
</context>
<context>
    <name>DrawingModule::MeasurementDrawingsTableModel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Versatz</translation>
    </message>
    <message>
        <source>Thickness</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>Enter a valid number for plane offset.</source>
        <translation>Geben Sie für den Ebenenversatz eine gültige Zahl ein.</translation>
    </message>
    <message>
        <source>Enter a thickness of at least 0.</source>
        <translation>Geben Sie eine Stärke von mindestens 0 ein.</translation>
    </message>
</context>
<context>
    <name>DrawingModule::MeasurementsTableModel</name>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>Measurements</source>
        <translation>Messungen</translation>
    </message>
</context>
<context>
    <name>DrawingModule::MiscellaneousInfoWidget</name>
    <message>
        <source>Add new item</source>
        <translation>Neuen Artikel hinzufügen</translation>
    </message>
    <message>
        <source>Opens a dialog where you can select a miscellaneous item from the Library module.</source>
        <translation>Öffnet einen Dialog, in dem Sie einen sonstigen Artikel aus dem Modul Bibliothek auswählen.</translation>
    </message>
    <message>
        <source>Select miscellaneous item</source>
        <translation>Sonstigen Artikel auswählen</translation>
    </message>
</context>
<context>
    <name>DrawingModule::MoveSelectionState</name>
    <message>
        <source>Drag the selection to move it.</source>
        <translation>Ziehen Sie die Auswahl, um sie zu verschieben.</translation>
    </message>
    <message>
        <source>Hold Ctrl and drag to rotate it.</source>
        <translation>Strg gedrückt halten und ziehen, um sie zu drehen.</translation>
    </message>
    <message>
        <source>Click anywhere to confirm.</source>
        <translation>Klicken Sie an eine beliebige Stelle, um zu bestätigen.</translation>
    </message>
    <message>
        <source>Snap point to...</source>
        <translation>Punkt ausrichten an...</translation>
    </message>
    <message>
        <source>Align line with...</source>
        <translation>Linie ausrichten an...</translation>
    </message>
    <message>
        <source>Pick a point in your selection.</source>
        <translation>Wählen Sie einen Punkt Ihrer Auswahl.</translation>
    </message>
    <message>
        <source>Click anywhere to cancel.</source>
        <translation>Klicken Sie an eine beliebige Stelle, um abzubrechen.</translation>
    </message>
    <message>
        <source>Pick a line in your selection.</source>
        <translation>Wählen Sie eine Linie Ihrer Auswahl.</translation>
    </message>
</context>
<context>
    <name>DrawingModule::PatternState</name>
    <message>
        <source>Drag the pattern to move it.</source>
        <translation>Ziehen Sie das Muster, um es zu verschieben.</translation>
    </message>
    <message>
        <source>Hold Ctrl and drag to rotate it.</source>
        <translation>Strg gedrückt halten und ziehen, um sie zu drehen.</translation>
    </message>
    <message>
        <source>Click anywhere to confirm.</source>
        <translation>Klicken Sie an eine beliebige Stelle, um zu bestätigen.</translation>
    </message>
</context>
<context>
    <name>DrawingModule::PerpendicularFilletState</name>
    <message>
        <source>Select a line/arc to connect to.</source>
        <translation>Wählen Sie die Linie/den Bogen, an die angeschlossen wird.</translation>
    </message>
    <message>
        <source>Select a line to create a perpendicular fillet from.</source>
        <translation>Wählen Sie die Linie, von der die rechtwinklige Rundung ausgeht.</translation>
    </message>
</context>
<context>
    <name>DrawingModule::PlanesAngleWidget</name>
    <message>
        <source>Plane:</source>
        <translation>Ebene:</translation>
    </message>
    <message>
        <source>Angle:</source>
        <translation>Winkel:</translation>
    </message>
    <message>
        <source>Same plane</source>
        <translation>Gleiche Ebene</translation>
    </message>
</context>
<context>
    <name>DrawingModule::ProductionPiecesDefaultState</name>
    <message>
        <source>Select a piece.</source>
        <translation>Wählen Sie ein Teil.</translation>
    </message>
    <message>
        <source>Drag a piece to move it.</source>
        <translation>Ziehen Sie ein Teil, um es zu verschieben.</translation>
    </message>
    <message>
        <source>Hold Ctrl to rotate it.</source>
        <translation>Halten Sie Strg gedrückt, um es zu drehen.</translation>
    </message>
</context>
<context>
    <name>DrawingModule::ProductionPiecesTableModel</name>
    <message>
        <source>Use</source>
        <translation>Verwenden</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
</context>
<context>
    <name>DrawingModule::ProductionPiecesTextLabelState</name>
    <message>
        <source>Add new</source>
        <translation>Neu hinzufügen</translation>
    </message>
    <message>
        <source>Edit text box</source>
        <translation>Textfeld bearbeiten</translation>
    </message>
    <message>
        <source>Select the text box to edit.</source>
        <translation>Wählen Sie das Textfeld, das Sie bearbeiten möchten.</translation>
    </message>
</context>
<context>
    <name>DrawingModule::ProductionPiecesWarnings</name>
    <message>
        <source>No drawing related to production piece &quot;%1&quot;.</source>
        <translation>Zum Fertigungsteil „%1“ gehört keine Zeichnung.</translation>
    </message>
    <message>
        <source>Drawing &quot;%1&quot; has been modified after creating production piece &quot;%2&quot;.</source>
        <translation>Die Zeichnung „%1“ wurde geändert, nachdem das Fertigungsteil „%2“ erstellt wurde.</translation>
    </message>
</context>
<context>
    <name>DrawingModule::ProductionPiecesWidget</name>
    <message>
        <source>A piece with the name &quot;%1&quot; already exists.</source>
        <translation>Ein Teil mit dem Namen „%1“ ist bereits vorhanden.</translation>
    </message>
    <message>
        <source>1 Warning</source>
        <translation>1 Warnung</translation>
    </message>
    <message>
        <source>%1 Warnings</source>
        <translation>%1 Warnungen</translation>
    </message>
    <message>
        <source>PDF exploded view</source>
        <translation>PDF-Explosionsansicht</translation>
    </message>
    <message>
        <source>Insert/remove feature</source>
        <translation>Maß/Text einfügen oder entfernen</translation>
    </message>
    <message>
        <source>Insert or remove text or a measure of distance, radius or an angle in the selected production piece. Click the triangle to change the type of feature to insert.</source>
        <translation>Fügt dem ausgewählten Fertigungsteil einen Text oder ein Maß für Abstand, Radius oder Winkel hinzu oder entfernt ihn. Klicken Sie auf das Dreieck, um die Art zu wählen.</translation>
    </message>
    <message>
        <source>(no material)</source>
        <translation>(kein Material)</translation>
    </message>
    <message>
        <source>Production Pieces</source>
        <translation>Fertigungsteile</translation>
    </message>
    <message>
        <source>No production pieces.
Click the &apos;Create piece&apos; button to create production pieces.</source>
        <translation>Keine Fertigungsteile.
Klicken Sie auf „Teil erstellen“, um Fertigungsteile zu erstellen.</translation>
    </message>
    <message>
        <source>Production Pieces (%1)</source>
        <translation>Fertigungsteile (%1)</translation>
    </message>
    <message>
        <source>Delete the production piece &quot;%1&quot;?</source>
        <translation>Das Fertigungsteil „%1“ löschen?</translation>
    </message>
    <message>
        <source>Cannot render 3D pieces.</source>
        <translation>3D-Teile können nicht dargestellt werden.</translation>
    </message>
    <message>
        <source>3D preview</source>
        <translation>3D-Vorschau</translation>
    </message>
</context>
<context>
    <name>DrawingModule::ProfileToolButton</name>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Remove profile</source>
        <translation>Profil entfernen</translation>
    </message>
    <message>
        <source>Select profile</source>
        <translation>Profil auswählen</translation>
    </message>
</context>
<context>
    <name>DrawingModule::ProjectToPlaneInputWidget</name>
    <message>
        <source>From back surface</source>
        <translation>Von der Rückseite</translation>
    </message>
    <message>
        <source>From front surface</source>
        <translation>Von der Vorderseite</translation>
    </message>
    <message>
        <source>Add projection</source>
        <translation>Projektion hinzufügen</translation>
    </message>
    <message>
        <source>Projected distance</source>
        <translation>Projizierter Abstand</translation>
    </message>
    <message>
        <source>min.</source>
        <translation>min.</translation>
    </message>
    <message>
        <source>max.</source>
        <translation>max.</translation>
    </message>
    <message>
        <source>To back surface:</source>
        <translation>Zur Rückseite:</translation>
    </message>
    <message>
        <source>To front surface:</source>
        <translation>Zur Vorderseite:</translation>
    </message>
    <message>
        <source>To surface:</source>
        <translation>Zur Fläche:</translation>
    </message>
</context>
<context>
    <name>DrawingModule::ProjectToPlaneState</name>
    <message>
        <source>Select the point to project onto another plane.</source>
        <translation>Wählen Sie den Punkt, der auf eine andere Ebene projiziert wird.</translation>
    </message>
    <message>
        <source>To project lines/arcs, select them first.</source>
        <translation>Um Linien/Bögen zu projizieren, wählen Sie sie zuerst aus.</translation>
    </message>
    <message>
        <source>Select the drawing to project to.</source>
        <translation>Wählen Sie die Zeichnung, auf die projiziert wird.</translation>
    </message>
    <message>
        <source>Projected from %1</source>
        <translation>Projiziert von %1</translation>
    </message>
    <message>
        <source>front surface</source>
        <translation>Vorderseite</translation>
    </message>
    <message>
        <source>back surface</source>
        <translation>Rückseite</translation>
    </message>
</context>
<context>
    <name>DrawingModule::SelectDrawingWidget</name>
    <message>
        <source>Use current drawing</source>
        <translation>Aktuelle Zeichnung verwenden</translation>
    </message>
    <message>
        <source>Changes the selection in the list to the currently active drawing.</source>
        <translation>Wählt in der Liste die gerade aktive Zeichnung aus.</translation>
    </message>
</context>
<context>
    <name>DrawingModule::ShapeDialog</name>
    <message>
        <source>Enter dimensions</source>
        <translation>Maße eingeben</translation>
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
        <source>Invalid input</source>
        <translation>Ungültige Eingabe</translation>
    </message>
    <message>
        <source>These dimensions give no shape.</source>
        <translation>Diese Maße ergeben keine Form.</translation>
    </message>
    <message>
        <source>Enter values in clockwise order.</source>
        <translation>Geben Sie die Werte im Uhrzeigersinn ein.</translation>
    </message>
</context>
<context>
    <name>DrawingModule::SketchInfoWidget</name>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Cutouts</source>
        <translation>Ausschnitte</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Miscellaneous</source>
        <translation>Sonstiges</translation>
    </message>
</context>
<context>
    <name>DrawingModule::StretchLineState</name>
    <message>
        <source>Stretch line</source>
        <translation>Linie strecken</translation>
    </message>
    <message>
        <source>Snap point...</source>
        <translation>Punkt ausrichten...</translation>
    </message>
    <message>
        <source>Enter offset or drag the line.</source>
        <translation>Geben Sie den Abstand ein oder ziehen Sie die Linie.</translation>
    </message>
    <message>
        <source>Click anywhere to confirm.</source>
        <translation>Klicken Sie an eine beliebige Stelle, um zu bestätigen.</translation>
    </message>
    <message>
        <source>Pick a point on the line.</source>
        <translation>Wählen Sie einen Punkt auf der Linie.</translation>
    </message>
    <message>
        <source>Click anywhere to cancel.</source>
        <translation>Klicken Sie an eine beliebige Stelle, um abzubrechen.</translation>
    </message>
    <message>
        <source>Snap point to...</source>
        <translation>Punkt ausrichten an...</translation>
    </message>
</context>
<context>
    <name>DrawingModule::StretchPointState</name>
    <message>
        <source>Stretch point</source>
        <translation>Punkt strecken</translation>
    </message>
    <message>
        <source>Snap point to...</source>
        <translation>Punkt ausrichten an...</translation>
    </message>
    <message>
        <source>Enter length/angle or drag the corner point.</source>
        <translation>Geben Sie Länge/Winkel ein oder ziehen Sie den Eckpunkt.</translation>
    </message>
    <message>
        <source>Hold Ctrl to move freely.</source>
        <translation>Halten Sie Strg gedrückt, um frei zu verschieben.</translation>
    </message>
    <message>
        <source>Click anywhere to confirm.</source>
        <translation>Klicken Sie an eine beliebige Stelle, um zu bestätigen.</translation>
    </message>
</context>
<context>
    <name>DrawingModule::TextLabelController</name>
    <message>
        <source>Edit Text</source>
        <translation>Text bearbeiten</translation>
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
        <source>Text cannot be empty.</source>
        <translation>Der Text darf nicht leer sein.</translation>
    </message>
    <message>
        <source>Text alignment</source>
        <translation>Textausrichtung</translation>
    </message>
    <message>
        <source>Edit text</source>
        <translation>Text bearbeiten</translation>
    </message>
    <message>
        <source>Select the location of the text box.</source>
        <translation>Wählen Sie die Stelle des Textfelds.</translation>
    </message>
    <message>
        <source>Click the &apos;...&apos; button to edit the text.</source>
        <translation>Klicken Sie auf die Schaltfläche „...“, um den Text zu bearbeiten.</translation>
    </message>
    <message>
        <source>Drag the text box to move it.</source>
        <translation>Ziehen Sie das Textfeld, um es zu verschieben.</translation>
    </message>
    <message>
        <source>Drag the edge to resize.</source>
        <translation>Ziehen Sie den Rand, um die Größe zu ändern.</translation>
    </message>
    <message>
        <source>Click anywhere else to confirm.</source>
        <translation>Klicken Sie an eine andere Stelle, um zu bestätigen.</translation>
    </message>
</context>
<context>
    <name>DrawingModule::VerticalPlaneState</name>
    <message>
        <source>Pick the left point of the base line.</source>
        <translation>Wählen Sie den linken Punkt der Grundlinie.</translation>
    </message>
    <message>
        <source>Pick the right point of the base line.</source>
        <translation>Wählen Sie den rechten Punkt der Grundlinie.</translation>
    </message>
    <message>
        <source>Enter values and click Finish.</source>
        <translation>Geben Sie die Werte ein und klicken Sie auf „Fertigstellen“.</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Vorderseite</translation>
    </message>
</context>
<context>
    <name>DrawingModule::View3DDialog</name>
    <message>
        <source>Solid options</source>
        <translation>Körperoptionen</translation>
    </message>
    <message>
        <source>Drawings</source>
        <translation>Zeichnungen</translation>
    </message>
    <message>
        <source>2D3D View</source>
        <translation>2D3D-Ansicht</translation>
    </message>
    <message>
        <source>Measurements</source>
        <translation>Messungen</translation>
    </message>
    <message>
        <source>Edit measurement</source>
        <translation>Messung bearbeiten</translation>
    </message>
    <message>
        <source>Edit the selected measurement in the Tracelon Edit.</source>
        <translation>Bearbeitet die ausgewählte Messung in Tracelon Edit.</translation>
    </message>
    <message>
        <source>Plane offset:</source>
        <translation>Ebenenversatz:</translation>
    </message>
    <message>
        <source>Thickness:</source>
        <translation>Stärke:</translation>
    </message>
    <message>
        <source>Show all</source>
        <translation>Alle anzeigen</translation>
    </message>
    <message>
        <source>Switches the view between displaying the plane offset and thickness in the table versus showing only the offset and thickness for the selected plane at the bottom.</source>
        <translation>Wechselt zwischen der Anzeige von Ebenenversatz und Stärke in der Tabelle und der Anzeige nur von Versatz und Stärke der ausgewählten Ebene unten.</translation>
    </message>
    <message>
        <source>Flatten planes</source>
        <translation>In eine Ebene legen</translation>
    </message>
    <message>
        <source>Create a new drawing that contains a copy of all drawings flattened to the same plane.</source>
        <translation>Erstellt eine neue Zeichnung mit einer Kopie aller Zeichnungen, in dieselbe Ebene gelegt.</translation>
    </message>
    <message>
        <source>Click to show details.
Select a warning to highlight the relevant drawing.</source>
        <translation>Klicken Sie, um die Details zu sehen.
Wählen Sie eine Warnung, um die betroffene Zeichnung hervorzuheben.</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Angle between planes</source>
        <translation>Winkel zwischen Ebenen</translation>
    </message>
    <message>
        <source>Shows a popup window that allows you to calculate the angle between two planes.</source>
        <translation>Zeigt ein Fenster, in dem Sie den Winkel zwischen zwei Ebenen berechnen.</translation>
    </message>
    <message>
        <source>Change view options</source>
        <translation>Anzeigeoptionen ändern</translation>
    </message>
    <message>
        <source>Opens a menu where you can change which measurement data (raw or interpolated) is displayed.</source>
        <translation>Öffnet ein Menü, in dem Sie wählen, welche Messdaten (Roh- oder interpolierte Daten) angezeigt werden.</translation>
    </message>
    <message>
        <source>Align view to plane</source>
        <translation>Ansicht an Ebene ausrichten</translation>
    </message>
    <message>
        <source>Aligns the view such that the selected plane is viewed from the top.</source>
        <translation>Richtet die Ansicht so aus, dass die ausgewählte Ebene von oben zu sehen ist.</translation>
    </message>
    <message>
        <source>Fit to screen</source>
        <translation>An Fenster anpassen</translation>
    </message>
    <message>
        <source>Adjusts the zoom level such that the drawing fits the available space.</source>
        <translation>Passt die Vergrößerung so an, dass die Zeichnung den verfügbaren Platz ausfüllt.</translation>
    </message>
    <message>
        <source>Lines only</source>
        <translation>Nur Linien</translation>
    </message>
    <message>
        <source>Show lines only</source>
        <translation>Nur Linien anzeigen</translation>
    </message>
    <message>
        <source>Production pieces</source>
        <translation>Fertigungsteile</translation>
    </message>
    <message>
        <source>Show production pieces</source>
        <translation>Fertigungsteile anzeigen</translation>
    </message>
    <message>
        <source>Solids</source>
        <translation>Körper</translation>
    </message>
    <message>
        <source>Show solids</source>
        <translation>Körper anzeigen</translation>
    </message>
    <message>
        <source>Show overlap</source>
        <translation>Überschneidung zeigen</translation>
    </message>
    <message>
        <source>Use colors to indicate overlapping solids</source>
        <translation>Sich überschneidende Körper farbig kennzeichnen</translation>
    </message>
    <message>
        <source>See-through</source>
        <translation>Durchsichtig</translation>
    </message>
    <message>
        <source>Display solids transparently</source>
        <translation>Körper durchsichtig darstellen</translation>
    </message>
    <message>
        <source>Ignore profiles</source>
        <translation>Profile ignorieren</translation>
    </message>
    <message>
        <source>Ignore profiles when composing solids</source>
        <translation>Profile beim Bilden der Körper nicht berücksichtigen</translation>
    </message>
    <message>
        <source>Interpolated data</source>
        <translation>Interpolierte Daten</translation>
    </message>
    <message>
        <source>Show/hide interpolated data</source>
        <translation>Interpolierte Daten ein-/ausblenden</translation>
    </message>
    <message>
        <source>Raw data</source>
        <translation>Rohdaten</translation>
    </message>
    <message>
        <source>Show/hide raw data</source>
        <translation>Rohdaten ein-/ausblenden</translation>
    </message>
    <message>
        <source>Z values (first contour)</source>
        <translation>Z-Werte (erste Kontur)</translation>
    </message>
    <message>
        <source>Show/hide Z values for raw data (first contour only)</source>
        <translation>Z-Werte der Rohdaten ein-/ausblenden (nur erste Kontur)</translation>
    </message>
    <message>
        <source>Z values (all)</source>
        <translation>Z-Werte (alle)</translation>
    </message>
    <message>
        <source>Show/hide Z values for raw data</source>
        <translation>Z-Werte der Rohdaten ein-/ausblenden</translation>
    </message>
    <message>
        <source>Planes in:</source>
        <translation>Ebenen in:</translation>
    </message>
    <message>
        <source>This function requires at least 2 drawings.</source>
        <translation>Diese Funktion braucht mindestens 2 Zeichnungen.</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Projekt</translation>
    </message>
    <message>
        <source>Show less</source>
        <translation>Weniger anzeigen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has open contours; no solid created.</source>
        <translation>„%1“ hat offene Konturen; es wurde kein Körper erstellt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has self-intersecting contours; no solid created.</source>
        <translation>„%1“ hat sich selbst schneidende Konturen; es wurde kein Körper erstellt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is missing profiles; no solid created.</source>
        <translation>Bei „%1“ fehlen Profile; es wurde kein Körper erstellt.</translation>
    </message>
    <message>
        <source>The edge from %1 to %2 has no profile.</source>
        <translation>Die Kante von %1 bis %2 hat kein Profil.</translation>
    </message>
    <message>
        <source>%1 edges have no profile, the first from %2 to %3.</source>
        <translation>%1 Kanten haben kein Profil, die erste von %2 bis %3.</translation>
    </message>
    <message>
        <source>1 Warning</source>
        <translation>1 Warnung</translation>
    </message>
    <message>
        <source>%1 Warnings</source>
        <translation>%1 Warnungen</translation>
    </message>
</context>
<context>
    <name>DrawingWidget</name>
    <message>
        <source>Simplify selection</source>
        <translation>Auswahl vereinfachen</translation>
    </message>
    <message>
        <source>Merges selected lines/arcs to remove superfluous split points.</source>
        <translation>Fasst die ausgewählten Linien/Bögen zusammen und entfernt überflüssige Teilungspunkte.</translation>
    </message>
    <message>
        <source>Remove selection</source>
        <translation>Auswahl entfernen</translation>
    </message>
    <message>
        <source>Removes the selected lines/arcs from the drawing.</source>
        <translation>Entfernt die ausgewählten Linien/Bögen aus der Zeichnung.</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Copies the selected lines/arcs to the clipboard and removes them from the drawing.</source>
        <translation>Kopiert die ausgewählten Linien/Bögen in die Zwischenablage und entfernt sie aus der Zeichnung.</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copies the selected lines/arcs to the clipboard.</source>
        <translation>Kopiert die ausgewählten Linien/Bögen in die Zwischenablage.</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Inserts the lines/arcs from the clipboard into the drawing.</source>
        <translation>Fügt die Linien/Bögen aus der Zwischenablage in die Zeichnung ein.</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>Layer</translation>
    </message>
    <message>
        <source>Change view options</source>
        <translation>Anzeigeoptionen ändern</translation>
    </message>
    <message>
        <source>Opens a menu where you can change which measurement data (raw or interpolated) is displayed.</source>
        <translation>Öffnet ein Menü, in dem Sie wählen, welche Messdaten (Roh- oder interpolierte Daten) angezeigt werden.</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Select this tool to be able to select and drag points or lines.</source>
        <translation>Wählen Sie dieses Werkzeug, um Punkte oder Linien auszuwählen und zu ziehen.</translation>
    </message>
    <message>
        <source>Move / Rotate</source>
        <translation>Verschieben / drehen</translation>
    </message>
    <message>
        <source>Select this tool to be able to move and rotate the selected lines and arcs.</source>
        <translation>Wählen Sie dieses Werkzeug, um die ausgewählten Linien und Bögen zu verschieben und zu drehen.</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>Referenz</translation>
    </message>
    <message>
        <source>Select this tool to reference the selected elements using two points.</source>
        <translation>Wählen Sie dieses Werkzeug, um die ausgewählten Elemente über zwei Punkte zu referenzieren.</translation>
    </message>
    <message>
        <source>Draw line</source>
        <translation>Linie zeichnen</translation>
    </message>
    <message>
        <source>Select this tool to be able to draw lines by selecting the start and end point.</source>
        <translation>Wählen Sie dieses Werkzeug, um Linien über Anfangs- und Endpunkt zu zeichnen.</translation>
    </message>
    <message>
        <source>Draw arc</source>
        <translation>Bogen zeichnen</translation>
    </message>
    <message>
        <source>Select this tool to be able to draw arcs by selecting three points on the arc.</source>
        <translation>Wählen Sie dieses Werkzeug, um Bögen über drei Punkte auf dem Bogen zu zeichnen.</translation>
    </message>
    <message>
        <source>Draw circle</source>
        <translation>Kreis zeichnen</translation>
    </message>
    <message>
        <source>Select this tool to be able to draw circles by selecting the center and radius.</source>
        <translation>Wählen Sie dieses Werkzeug, um Kreise über Mittelpunkt und Radius zu zeichnen.</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source>Opens a dialog where you can enter the dimensions of a rectangle to be inserted.</source>
        <translation>Öffnet einen Dialog, in dem Sie die Maße eines einzufügenden Rechtecks eingeben.</translation>
    </message>
    <message>
        <source>L-shape</source>
        <translation>L-Form</translation>
    </message>
    <message>
        <source>Opens a dialog where you can enter the dimensions of an L-shape to be inserted.</source>
        <translation>Öffnet einen Dialog, in dem Sie die Maße einer einzufügenden L-Form eingeben.</translation>
    </message>
    <message>
        <source>U-shape</source>
        <translation>U-Form</translation>
    </message>
    <message>
        <source>Opens a dialog where you can enter the dimensions of a U-shape to be inserted.</source>
        <translation>Öffnet einen Dialog, in dem Sie die Maße einer einzufügenden U-Form eingeben.</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>Dreieck</translation>
    </message>
    <message>
        <source>Opens a dialog where you can enter the dimensions of a triangle to be inserted.</source>
        <translation>Öffnet einen Dialog, in dem Sie die Maße eines einzufügenden Dreiecks eingeben.</translation>
    </message>
    <message>
        <source>Double arc</source>
        <translation>Doppelbogen</translation>
    </message>
    <message>
        <source>Opens a dialog where you can enter the dimensions of a double arc to be inserted.</source>
        <translation>Öffnet einen Dialog, in dem Sie die Maße eines einzufügenden Doppelbogens eingeben.</translation>
    </message>
    <message>
        <source>Cutout</source>
        <translation>Ausschnitt</translation>
    </message>
    <message>
        <source>Insert cutout</source>
        <translation>Ausschnitt einfügen</translation>
    </message>
    <message>
        <source>Insert a cutout. Cutouts are listed in the Library module.</source>
        <translation>Fügt einen Ausschnitt ein. Die Ausschnitte stehen im Modul Bibliothek.</translation>
    </message>
    <message>
        <source>Insert graphics</source>
        <translation>Grafik einfügen</translation>
    </message>
    <message>
        <source>Select this tool to insert contours loaded from a SVG file.</source>
        <translation>Wählen Sie dieses Werkzeug, um Konturen aus einer SVG-Datei einzufügen.</translation>
    </message>
    <message>
        <source>Insert text</source>
        <translation>Text einfügen</translation>
    </message>
    <message>
        <source>Select this tool to insert text as contours.</source>
        <translation>Wählen Sie dieses Werkzeug, um Text als Konturen einzufügen.</translation>
    </message>
    <message>
        <source>Horizontal distance</source>
        <translation>Horizontales Maß</translation>
    </message>
    <message>
        <source>Select this tool to insert horizontal dimensions.</source>
        <translation>Wählen Sie dieses Werkzeug, um horizontale Maße einzufügen.</translation>
    </message>
    <message>
        <source>Vertical distance</source>
        <translation>Vertikales Maß</translation>
    </message>
    <message>
        <source>Select this tool to insert vertical dimensions.</source>
        <translation>Wählen Sie dieses Werkzeug, um vertikale Maße einzufügen.</translation>
    </message>
    <message>
        <source>Linear distance</source>
        <translation>Abstandsmaß</translation>
    </message>
    <message>
        <source>Select this tool to insert linear dimensions.</source>
        <translation>Wählen Sie dieses Werkzeug, um Abstandsmaße einzufügen.</translation>
    </message>
    <message>
        <source>Arc length</source>
        <translation>Bogenlänge</translation>
    </message>
    <message>
        <source>Select this tool to insert arc length dimensions.</source>
        <translation>Wählen Sie dieses Werkzeug, um Bogenlängen zu bemaßen.</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Select this tool to insert radius dimensions.</source>
        <translation>Wählen Sie dieses Werkzeug, um Radien zu bemaßen.</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Winkel</translation>
    </message>
    <message>
        <source>Select this tool to insert angle dimensions.</source>
        <translation>Wählen Sie dieses Werkzeug, um Winkel zu bemaßen.</translation>
    </message>
    <message>
        <source>Text box</source>
        <translation>Textfeld</translation>
    </message>
    <message>
        <source>Select this tool to insert text boxes.</source>
        <translation>Wählen Sie dieses Werkzeug, um Textfelder einzufügen.</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>Ursprung</translation>
    </message>
    <message>
        <source>Set origin and direction</source>
        <translation>Ursprung und Richtung festlegen</translation>
    </message>
    <message>
        <source>Select this tool to change the origin and horizontal direction.</source>
        <translation>Wählen Sie dieses Werkzeug, um den Ursprung und die horizontale Richtung zu ändern.</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>Split line/arc</source>
        <translation>Linie/Bogen teilen</translation>
    </message>
    <message>
        <source>Split a line or arc into two connected lines/arcs.</source>
        <translation>Teilt eine Linie oder einen Bogen in zwei verbundene Linien/Bögen.</translation>
    </message>
    <message>
        <source>Trim</source>
        <translation>Stutzen</translation>
    </message>
    <message>
        <source>Trim lines/arcs</source>
        <translation>Linien/Bögen stutzen</translation>
    </message>
    <message>
        <source>Extend two lines/arcs to their intersection point.
If the selected lines/arcs do not intersect, you can extend them to their closest point.</source>
        <translation>Dehnt zwei Linien/Bögen bis zu ihrem Schnittpunkt.
Schneiden sich die ausgewählten Linien/Bögen nicht, können Sie sie bis zu ihrem nächsten Punkt dehnen.</translation>
    </message>
    <message>
        <source>Fillet</source>
        <translation>Abrunden</translation>
    </message>
    <message>
        <source>Fillet lines/arcs</source>
        <translation>Linien/Bögen abrunden</translation>
    </message>
    <message>
        <source>Insert a fillet arc between two lines/arcs. You can either provide a fixed radius for the fillet or select the start/end point of the fillet.</source>
        <translation>Fügt zwischen zwei Linien/Bögen einen Rundungsbogen ein. Sie geben entweder einen festen Radius ein oder wählen Anfangs- und Endpunkt der Rundung.</translation>
    </message>
    <message>
        <source>Perpendicular fillet</source>
        <translation>Rechtwinklige Rundung</translation>
    </message>
    <message>
        <source>Connect a line perpendicularly to another line/arc with a fillet arc and optional line. You can specify the fillet arc radius and the line length.</source>
        <translation>Schließt eine Linie rechtwinklig mit einem Rundungsbogen und auf Wunsch einer Linie an eine andere Linie/einen Bogen an. Sie können den Radius der Rundung und die Länge der Linie angeben.</translation>
    </message>
    <message>
        <source>Bump</source>
        <translation>Ausbuchtung</translation>
    </message>
    <message>
        <source>Bump line</source>
        <translation>Linie ausbuchten</translation>
    </message>
    <message>
        <source>Split a line into three parts, where the middle part is an arc that &apos;bumps out&apos; of the line.</source>
        <translation>Teilt eine Linie in drei Teile, deren mittlerer ein Bogen ist, der aus der Linie herausragt.</translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation>Spiegeln</translation>
    </message>
    <message>
        <source>Mirror selection</source>
        <translation>Auswahl spiegeln</translation>
    </message>
    <message>
        <source>Select this tool to mirror the selected lines/arcs/cutouts.</source>
        <translation>Wählen Sie dieses Werkzeug, um die ausgewählten Linien/Bögen/Ausschnitte zu spiegeln.</translation>
    </message>
    <message>
        <source>Bounding rectangle</source>
        <translation>Umschließendes Rechteck</translation>
    </message>
    <message>
        <source>Select this tool to insert a bounding rectangle around the selected elements.</source>
        <translation>Wählen Sie dieses Werkzeug, um ein umschließendes Rechteck um die ausgewählten Elemente zu legen.</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Muster</translation>
    </message>
    <message>
        <source>Select this tool to fill a closed shape with a pattern.
Click &apos;Edit pattern&apos; in the tool bar to add or edit patterns.</source>
        <translation>Wählen Sie dieses Werkzeug, um eine geschlossene Form mit einem Muster zu füllen.
Klicken Sie in der Werkzeugleiste auf „Muster bearbeiten“, um Muster anzulegen oder zu bearbeiten.</translation>
    </message>
    <message>
        <source>Edit
patterns</source>
        <translation>Muster
bearbeiten</translation>
    </message>
    <message>
        <source>Manage patterns used to fill a closed shape</source>
        <translation>Muster zum Füllen geschlossener Formen verwalten</translation>
    </message>
    <message>
        <source>Opens a dialog where you can add or edit patterns that can be used to fill a closed shape.</source>
        <translation>Öffnet einen Dialog, in dem Sie Muster zum Füllen geschlossener Formen anlegen oder bearbeiten.</translation>
    </message>
    <message>
        <source>Offset line/arc</source>
        <translation>Linie/Bogen versetzen</translation>
    </message>
    <message>
        <source>Select this tool to offset a single line/arc.</source>
        <translation>Wählen Sie dieses Werkzeug, um eine einzelne Linie/einen Bogen zu versetzen.</translation>
    </message>
    <message>
        <source>Offset contour preserving angles</source>
        <translation>Kontur versetzen, Winkel beibehalten</translation>
    </message>
    <message>
        <source>Select this tool to offset a connected set of lines/arcs while preserving the angles between them.</source>
        <translation>Wählen Sie dieses Werkzeug, um zusammenhängende Linien/Bögen zu versetzen und die Winkel zwischen ihnen zu erhalten.</translation>
    </message>
    <message>
        <source>Offset contour introducing arcs</source>
        <translation>Kontur versetzen, Ecken abrunden</translation>
    </message>
    <message>
        <source>Select this tool to offset a connected set of lines/arcs while introducing arcs at corners.</source>
        <translation>Wählen Sie dieses Werkzeug, um zusammenhängende Linien/Bögen zu versetzen und an den Ecken Bögen einzufügen.</translation>
    </message>
    <message>
        <source>Project
to plane</source>
        <translation>Auf Ebene
projizieren</translation>
    </message>
    <message>
        <source>Project selected lines/arcs or a point onto another drawing</source>
        <translation>Ausgewählte Linien/Bögen oder einen Punkt auf eine andere Zeichnung projizieren</translation>
    </message>
    <message>
        <source>Allows you to select a point if nothing is selected.
Then the selected point/lines/arcs can be projected onto another drawing based on the 3D relation between these drawings.</source>
        <translation>Ist nichts ausgewählt, wählen Sie einen Punkt.
Dann werden der Punkt bzw. die ausgewählten Linien/Bögen anhand der räumlichen Lage der Zeichnungen auf eine andere Zeichnung projiziert.</translation>
    </message>
    <message>
        <source>Intersect
3D planes</source>
        <translation>3D-Ebenen
schneiden</translation>
    </message>
    <message>
        <source>Intersect front surface of two drawings</source>
        <translation>Vorderseiten zweier Zeichnungen schneiden</translation>
    </message>
    <message>
        <source>Select this tool to add the intersection line between the front surface of two drawings.</source>
        <translation>Wählen Sie dieses Werkzeug, um die Schnittlinie der Vorderseiten zweier Zeichnungen hinzuzufügen.</translation>
    </message>
    <message>
        <source>Vertical
plane</source>
        <translation>Senkrechte
Ebene</translation>
    </message>
    <message>
        <source>Insert a drawing perpendicular to this drawing</source>
        <translation>Eine Zeichnung senkrecht zu dieser Zeichnung einfügen</translation>
    </message>
    <message>
        <source>Select this tool to draw a rectangle perpendicular to this drawing in 3D. The new rectangle is created in a new drawing.</source>
        <translation>Wählen Sie dieses Werkzeug, um ein Rechteck räumlich senkrecht zu dieser Zeichnung zu zeichnen. Das Rechteck entsteht in einer neuen Zeichnung.</translation>
    </message>
    <message>
        <source>Cannot open patterns database.</source>
        <translation>Die Musterdatenbank kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Edit Patterns</source>
        <translation>Muster bearbeiten</translation>
    </message>
</context>
<context>
    <name>EditImageResolutionDialog</name>
    <message>
        <source>Edit Image Resolution</source>
        <translation>Bildauflösung bearbeiten</translation>
    </message>
    <message>
        <source>Image size:</source>
        <translation>Bildgröße:</translation>
    </message>
    <message>
        <source>%1 x %2 pixels</source>
        <comment>e.g. 1000 x 600 pixels</comment>
        <translation>%1 x %2 Pixel</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Auflösung:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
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
    <name>EditPatternDialog</name>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Repeats:</source>
        <translation>Wiederholungen:</translation>
    </message>
    <message>
        <source>Repeat offset</source>
        <translation>Wiederholabstand</translation>
    </message>
    <message>
        <source>Horizontal:</source>
        <translation>Horizontal:</translation>
    </message>
    <message>
        <source>Vertical:</source>
        <translation>Vertikal:</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Bearbeiten...</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>Load...</source>
        <translation>Laden...</translation>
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
        <source>Edit Pattern Shape</source>
        <translation>Musterform bearbeiten</translation>
    </message>
    <message>
        <source>Select Shape File</source>
        <translation>Formdatei auswählen</translation>
    </message>
    <message>
        <source>DXF files</source>
        <translation>DXF-Dateien</translation>
    </message>
    <message>
        <source>Cannot import DXF file &quot;%1&quot;.</source>
        <translation>Die DXF-Datei „%1“ kann nicht importiert werden.</translation>
    </message>
    <message>
        <source>File is empty.</source>
        <translation>Die Datei ist leer.</translation>
    </message>
    <message>
        <source>Enter a name.</source>
        <translation>Geben Sie einen Namen ein.</translation>
    </message>
    <message>
        <source>Define the pattern shape.</source>
        <translation>Legen Sie die Form des Musters fest.</translation>
    </message>
    <message>
        <source>Repeat offset must be larger than 0.</source>
        <translation>Der Wiederholabstand muss größer als 0 sein.</translation>
    </message>
</context>
<context>
    <name>EditProfileStyleDialog</name>
    <message>
        <source>Custom Profile Style</source>
        <translation>Benutzerdefinierter Linienstil</translation>
    </message>
    <message>
        <source>Thickness:</source>
        <translation>Stärke:</translation>
    </message>
    <message>
        <source>Dashing:</source>
        <translation>Strichelung:</translation>
    </message>
    <message>
        <source>Enter a series of &quot;&lt;line length&gt;, &lt;spacing&gt;&quot;.
For example: 2, 3, 0.5, 1.5</source>
        <translation>Geben Sie eine Folge von &quot;&lt;Strichlänge&gt;, &lt;Abstand&gt;&quot; ein.
Zum Beispiel: 2, 3, 0.5, 1.5</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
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
    <name>EditSlabSetupDialog</name>
    <message>
        <source>Setup name:</source>
        <translation>Name des Aufbaus:</translation>
    </message>
    <message>
        <source>Use fixed camera setup</source>
        <translation>Fest montierte Kamera verwenden</translation>
    </message>
    <message>
        <source>Specify the 4 corners of your setup.</source>
        <translation>Geben Sie die 4 Ecken Ihres Aufbaus an.</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>From measurement...</source>
        <translation>Aus Messung...</translation>
    </message>
    <message>
        <source>Browse for a Tracelon measurement that contains the 4 points of your setup.</source>
        <translation>Wählen Sie eine Tracelon-Messung, die die 4 Punkte Ihres Aufbaus enthält.</translation>
    </message>
    <message>
        <source>Setup dimensions</source>
        <translation>Maße des Aufbaus</translation>
    </message>
    <message>
        <source>Fixed camera setup</source>
        <translation>Fest montierte Kamera</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>EditableDatabase</name>
    <message>
        <source>Cannot remove file</source>
        <translation>Datei kann nicht gelöscht werden</translation>
    </message>
    <message>
        <source>Cannot remove file &apos;%1&apos;.
Check if any program is using the file and try again.</source>
        <translation>Die Datei „%1“ kann nicht gelöscht werden.
Prüfen Sie, ob ein Programm die Datei verwendet, und versuchen Sie es erneut.</translation>
    </message>
</context>
<context>
    <name>ExplorerModule</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Enter a name.</source>
        <translation>Geben Sie einen Namen ein.</translation>
    </message>
    <message>
        <source>A name cannot be &quot;.&quot; or &quot;..&quot; and cannot contain control characters or any of \ / : * ? &quot; &lt; &gt; |</source>
        <translation>Ein Name kann nicht „.“ oder „..“ sein und darf weder Steuerzeichen noch eines der Zeichen \ / : * ? &quot; &lt; &gt; | enthalten</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a name the explorer keeps for itself.</source>
        <translation>„%1“ ist ein Name, den der Explorer für sich selbst reserviert.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not inside the root folder &quot;%2&quot;.</source>
        <translation>„%1“ liegt nicht im Stammordner „%2“.</translation>
    </message>
    <message>
        <source>Cannot remove the old project &quot;%1&quot;.</source>
        <translation>Das alte Projekt „%1“ kann nicht entfernt werden.</translation>
    </message>
    <message>
        <source>Cannot create the project &quot;%1&quot;.</source>
        <translation>Das Projekt „%1“ kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Project &quot;%1&quot; already exists.
Do you want to replace it?</source>
        <translation>Das Projekt „%1“ ist bereits vorhanden.
Möchten Sie es ersetzen?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; already exists.</source>
        <translation>„%1“ ist bereits vorhanden.</translation>
    </message>
    <message>
        <source>Cannot create the folder &quot;%1&quot;.</source>
        <translation>Der Ordner „%1“ kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>A root folder cannot be renamed here.</source>
        <translation>Ein Stammordner kann hier nicht umbenannt werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not exist.</source>
        <translation>„%1“ ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not inside the root folder.</source>
        <translation>„%1“ liegt nicht im Stammordner.</translation>
    </message>
    <message>
        <source>A root folder is never deleted.</source>
        <translation>Ein Stammordner wird nie gelöscht.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be moved to the trash.
Delete it permanently?</source>
        <translation>„%1“ kann nicht in den Papierkorb verschoben werden.
Endgültig löschen?</translation>
    </message>
    <message>
        <source>Choose a project to import &quot;%1&quot; into.</source>
        <translation>Wählen Sie ein Projekt, in das „%1“ importiert werden soll.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file.</source>
        <translation>„%1“ ist keine Datei.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an image that can be read.</source>
        <translation>„%1“ ist kein lesbares Bild.</translation>
    </message>
    <message>
        <source>The project &quot;%1&quot; is not a folder inside its root.</source>
        <translation>Das Projekt „%1“ ist kein Ordner in seinem Stammordner.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; exists and is not a file.</source>
        <translation>„%1“ ist vorhanden und ist keine Datei.</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; of project &quot;%2&quot; already exists.
Do you want to replace it?</source>
        <translation>Die Datei „%1“ im Projekt „%2“ ist bereits vorhanden.
Möchten Sie sie ersetzen?</translation>
    </message>
    <message>
        <source>Cannot import &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht importiert werden: %2</translation>
    </message>
    <message>
        <source> (entry &quot;%1&quot;)</source>
        <translation> (Eintrag „%1“)</translation>
    </message>
    <message>
        <source>Cannot import &quot;%1&quot;: the archive is damaged or holds a name that is not allowed%2.</source>
        <translation>„%1“ kann nicht importiert werden: Das Archiv ist beschädigt oder enthält einen unzulässigen Namen%2.</translation>
    </message>
    <message>
        <source>the project information could not be written.</source>
        <translation>die Projektangaben konnten nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Measurement %1</source>
        <translation>Measurement %1</translation>
    </message>
    <message>
        <source>Choose a project for the new measurement.</source>
        <translation>Wählen Sie ein Projekt für die neue Messung.</translation>
    </message>
    <message>
        <source>A measurement cannot be saved directly in a root folder; choose a project.</source>
        <translation>Eine Messung kann nicht direkt in einem Stammordner gespeichert werden; wählen Sie ein Projekt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not below a root folder of the explorer.</source>
        <translation>„%1“ liegt in keinem Stammordner des Explorers.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a measurement file name.</source>
        <translation>„%1“ ist kein Dateiname einer Messung.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a project of the explorer.</source>
        <translation>„%1“ ist kein Projekt des Explorers.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not in the project of the measurement being edited.</source>
        <translation>„%1“ liegt nicht im Projekt der bearbeiteten Messung.</translation>
    </message>
    <message>
        <source>The project folder of &quot;%1&quot; does not exist.</source>
        <translation>Der Projektordner von „%1“ ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>The measurement could not be read: %1</source>
        <translation>Die Messung konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Messung</translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation>Zeichnung</translation>
    </message>
    <message>
        <source>Nesting</source>
        <translation>Verschachtelung</translation>
    </message>
    <message>
        <source>Quotation</source>
        <translation>Angebot</translation>
    </message>
    <message>
        <source>Opening</source>
        <translation>Öffnung</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be renamed: the folder &quot;%2&quot; is read-only.</source>
        <translation>„%1“ kann nicht umbenannt werden: Der Ordner „%2“ ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be deleted: the folder &quot;%2&quot; is read-only.</source>
        <translation>„%1“ kann nicht gelöscht werden: Der Ordner „%2“ ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be renamed: %2.</source>
        <translation>„%1“ kann nicht umbenannt werden: %2.</translation>
    </message>
    <message>
        <source>the system refused it</source>
        <translation>das System hat es abgelehnt</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be deleted.</source>
        <translation>„%1“ kann nicht gelöscht werden.</translation>
    </message>
</context>
<context>
    <name>ExplorerModule::BrowseFileWidget</name>
    <message>
        <source>Select a File</source>
        <translation>Datei auswählen</translation>
    </message>
    <message>
        <source>%1: Select a File</source>
        <translation>%1: Datei auswählen</translation>
    </message>
</context>
<context>
    <name>ExplorerModule::ExplorerBrowser</name>
    <message>
        <source>Filter projects</source>
        <translation>Projekte filtern</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
</context>
<context>
    <name>ExplorerModule::ExplorerDatabase</name>
    <message>
        <source>&quot;%1&quot; is not a file of the root folder &quot;%2&quot;.</source>
        <translation>„%1“ ist keine Datei des Stammordners „%2“.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a project of the root folder &quot;%2&quot;.</source>
        <translation>„%1“ ist kein Projekt des Stammordners „%2“.</translation>
    </message>
    <message>
        <source>The projects folder &quot;%1&quot; cannot be reached.</source>
        <translation>Der Stammordner „%1“ ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>The project folder &quot;%1&quot; cannot be reached.</source>
        <translation>Der Projektordner „%1“ ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>Your document is kept; save it again when the folder is back.</source>
        <translation>Ihr Dokument bleibt erhalten; speichern Sie es erneut, sobald der Ordner wieder da ist.</translation>
    </message>
    <message>
        <source>The fields are kept; save them again when the folder is back.</source>
        <translation>Die Felder bleiben erhalten; speichern Sie sie erneut, sobald der Ordner wieder da ist.</translation>
    </message>
</context>
<context>
    <name>ExplorerModule::ExplorerFieldsWidget</name>
    <message>
        <source>Project:*</source>
        <translation>Projekt:*</translation>
    </message>
</context>
<context>
    <name>ExplorerModule::ExplorerFrame</name>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Add root folder</source>
        <translation>Stammordner hinzufügen</translation>
    </message>
    <message>
        <source>Zezadod Ozuz</source>
        <translation>Zezadod Ozuz</translation>
    </message>
    <message>
        <source>New Project</source>
        <translation>Neues Projekt</translation>
    </message>
    <message>
        <source>New Measurement</source>
        <translation>Neue Messung</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Open with</source>
        <translation>Öffnen mit</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Publish</source>
        <translation>Veröffentlichen</translation>
    </message>
    <message>
        <source>Search projects</source>
        <translation>Projekte suchen</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Save fields</source>
        <translation>Felder speichern</translation>
    </message>
    <message>
        <source>Add a root folder in the settings first.</source>
        <translation>Fügen Sie zuerst in den Einstellungen einen Stammordner hinzu.</translation>
    </message>
    <message>
        <source>Choose a project or a file to rename.</source>
        <translation>Wählen Sie ein Projekt oder eine Datei zum Umbenennen.</translation>
    </message>
    <message>
        <source>Choose a project or a file to delete.</source>
        <translation>Wählen Sie ein Projekt oder eine Datei zum Löschen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read.</source>
        <translation>„%1“ kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Cannot create the folder &quot;%1&quot;.</source>
        <translation>Der Ordner „%1“ kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Choose a project for the new measurement.</source>
        <translation>Wählen Sie ein Projekt für die neue Messung.</translation>
    </message>
    <message>
        <source>New name:</source>
        <translation>Neuer Name:</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;?</source>
        <translation>„%1“ löschen?</translation>
    </message>
    <message>
        <source>No root folder yet</source>
        <translation>Noch kein Stammordner</translation>
    </message>
    <message>
        <source>Your projects live in root folders: every folder inside a root folder is a project. Add a root folder on the &quot;%1&quot; page of the settings (the gear at the top right), under &quot;%2&quot; with &quot;%3&quot;.</source>
        <translation>Ihre Projekte liegen in Stammordnern: Jeder Ordner in einem Stammordner ist ein Projekt. Fügen Sie auf der Seite &quot;%1&quot; der Einstellungen (das Zahnrad oben rechts) unter &quot;%2&quot; mit &quot;%3&quot; einen Stammordner hinzu.</translation>
    </message>
    <message>
        <source>Open the Settings...</source>
        <translation>Einstellungen öffnen...</translation>
    </message>
    <message>
        <source>No projects in this root folder yet. &quot;%1&quot; makes one, or put project folders into the root folder.</source>
        <translation>Dieser Stammordner enthält noch keine Projekte. &quot;%1&quot; legt eines an, oder legen Sie Projektordner in den Stammordner.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is open in %2.
Rename it anyway?</source>
        <translation>&quot;%1&quot; ist in %2 geöffnet.
Trotzdem umbenennen?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is open in %2.
Delete it anyway?</source>
        <translation>&quot;%1&quot; ist in %2 geöffnet.
Trotzdem löschen?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is open in %2.</source>
        <translation>&quot;%1&quot; ist in %2 geöffnet.</translation>
    </message>
    <message>
        <source>Rename &quot;%1&quot; anyway?</source>
        <translation>&quot;%1&quot; trotzdem umbenennen?</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot; anyway?</source>
        <translation>&quot;%1&quot; trotzdem löschen?</translation>
    </message>
    <message>
        <source>The lists show it as it was last seen; nothing can be saved into it until it is back.</source>
        <translation>Die Listen zeigen ihn so, wie er zuletzt gesehen wurde; bis er wieder da ist, kann nichts darin gespeichert werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: there is no such file.</source>
        <translation>„%1“ kann nicht geöffnet werden: Diese Datei gibt es nicht.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened here: the program opens measurements, drawings, DXF files, nestings and quotes.</source>
        <translation>„%1“ kann hier nicht geöffnet werden: Das Programm öffnet Messungen, Zeichnungen, DXF-Dateien, Verschachtelungen und Angebote.</translation>
    </message>
    <message>
        <source>Files saved when the program stopped were found and put back under their names:</source>
        <translation>Dateien, die beim Anhalten des Programms gespeichert wurden, wurden gefunden und unter ihrem Namen wiederhergestellt:</translation>
    </message>
    <message>
        <source>Saves the program could not finish are incomplete and were kept beside their folders&apos; files:</source>
        <translation>Speichervorgänge, die das Programm nicht beenden konnte, sind unvollständig und wurden neben den Dateien ihres Ordners aufbewahrt:</translation>
    </message>
    <message>
        <source>These files of a stopped save were left where they are:</source>
        <translation>Diese Dateien eines abgebrochenen Speichervorgangs wurden an ihrem Ort belassen:</translation>
    </message>
</context>
<context>
    <name>ExplorerModule::ExplorerSettingsPage</name>
    <message>
        <source>Add...</source>
        <translation>Hinzufügen...</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Root folders</source>
        <translation>Stammordner</translation>
    </message>
    <message>
        <source>Fields</source>
        <translation>Felder</translation>
    </message>
    <message>
        <source>Project fields</source>
        <translation>Projektfelder</translation>
    </message>
    <message>
        <source>File fields</source>
        <translation>Dateifelder</translation>
    </message>
</context>
<context>
    <name>ExplorerModule::ImageViewerDialog</name>
    <message>
        <source>&quot;%1&quot; cannot be shown as an image.</source>
        <translation>„%1“ kann nicht als Bild angezeigt werden.</translation>
    </message>
</context>
<context>
    <name>ExplorerModule::ModelDxfSettingsWidget</name>
    <message>
        <source>Show Advanced</source>
        <translation>Erweitert anzeigen</translation>
    </message>
    <message>
        <source>Line Indent:</source>
        <translation>Zeileneinzug:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Hide Advanced</source>
        <translation>Erweitert ausblenden</translation>
    </message>
</context>
<context>
    <name>ExplorerModule::NewMeasurementDialog</name>
    <message>
        <source>New Measurement</source>
        <translation>Neue Messung</translation>
    </message>
    <message>
        <source>Standard measurement</source>
        <translation>Standardmessung</translation>
    </message>
    <message>
        <source>Tube check</source>
        <translation>Rohrprüfung</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Kind:</source>
        <translation>Art:</translation>
    </message>
    <message>
        <source>The tube-check data were not taken: their dialog was closed without OK. The tube check &quot;%1&quot; would have no master tube, diameter or tolerances.
Create it without them?</source>
        <translation>Die Rohrprüfdaten wurden nicht übernommen: ihr Dialog wurde ohne OK geschlossen. Die Rohrprüfung &quot;%1&quot; hätte kein Masterrohr, keinen Durchmesser und keine Toleranzen.
Ohne sie anlegen?</translation>
    </message>
</context>
<context>
    <name>ExplorerModule::OpenFileDialog</name>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Recent files</source>
        <translation>Zuletzt verwendete Dateien</translation>
    </message>
</context>
<context>
    <name>ExplorerModule::PublishDialog</name>
    <message>
        <source>Publish Measurement</source>
        <translation>Aufmaß veröffentlichen</translation>
    </message>
    <message>
        <source>Create Tracelon Project File</source>
        <translation>Tracelon-Projektdatei erstellen</translation>
    </message>
    <message>
        <source>Create Tracelon Measurement File</source>
        <translation>Tracelon-Aufmaßdatei erstellen</translation>
    </message>
    <message>
        <source>Create DXF File</source>
        <translation>DXF-Datei erstellen</translation>
    </message>
    <message>
        <source>Publish Opening</source>
        <translation>Öffnung veröffentlichen</translation>
    </message>
    <message>
        <source>Publish Drawing</source>
        <translation>Zeichnung veröffentlichen</translation>
    </message>
    <message>
        <source>Create DXF File per Drawing</source>
        <translation>DXF-Datei je Zeichnung erstellen</translation>
    </message>
    <message>
        <source>Create DXF File per Drawing for Donatoni machines</source>
        <translation>DXF-Datei je Zeichnung für Donatoni-Maschinen erstellen</translation>
    </message>
    <message>
        <source>Create DXF File per Drawing for Intermac machines</source>
        <translation>DXF-Datei je Zeichnung für Intermac-Maschinen erstellen</translation>
    </message>
    <message>
        <source>Publish Production pieces</source>
        <translation>Fertigungsteile veröffentlichen</translation>
    </message>
    <message>
        <source>Create DXF File per piece</source>
        <translation>DXF-Datei je Teil erstellen</translation>
    </message>
    <message>
        <source>Create DXF File of the Overview</source>
        <translation>DXF-Datei der Übersicht erstellen</translation>
    </message>
    <message>
        <source>Create DXF File per piece for Donatoni machines</source>
        <translation>DXF-Datei je Teil für Donatoni-Maschinen erstellen</translation>
    </message>
    <message>
        <source>Create DXF File of the Overview for Donatoni machines</source>
        <translation>DXF-Datei der Übersicht für Donatoni-Maschinen erstellen</translation>
    </message>
    <message>
        <source>Create DXF File per piece for Morvek machines</source>
        <translation>DXF-Datei je Teil für Morvek-Maschinen erstellen</translation>
    </message>
    <message>
        <source>Create DXF File of the Overview for Morvek machines</source>
        <translation>DXF-Datei der Übersicht für Morvek-Maschinen erstellen</translation>
    </message>
    <message>
        <source>Create DXF File per piece for Intermac machines</source>
        <translation>DXF-Datei je Teil für Intermac-Maschinen erstellen</translation>
    </message>
    <message>
        <source>Create DXF File of the Overview for Intermac machines</source>
        <translation>DXF-Datei der Übersicht für Intermac-Maschinen erstellen</translation>
    </message>
    <message>
        <source>Create 3D DXF File</source>
        <translation>3D-DXF-Datei erstellen</translation>
    </message>
    <message>
        <source>Create XML File per piece</source>
        <translation>XML-Datei je Teil erstellen</translation>
    </message>
    <message>
        <source>Create XML File of the Overview</source>
        <translation>XML-Datei der Übersicht erstellen</translation>
    </message>
    <message>
        <source>Publish Report</source>
        <translation>Bericht veröffentlichen</translation>
    </message>
    <message>
        <source>Create Measurement Report</source>
        <translation>Aufmaßbericht erstellen</translation>
    </message>
    <message>
        <source>Create Measurement Remarks</source>
        <translation>Aufmaßbemerkungen erstellen</translation>
    </message>
    <message>
        <source>Create Measurement Info</source>
        <translation>Aufmaßinformationen erstellen</translation>
    </message>
    <message>
        <source>Create Opening Report</source>
        <translation>Öffnungsbericht erstellen</translation>
    </message>
    <message>
        <source>Create Drawing Report</source>
        <translation>Zeichnungsbericht erstellen</translation>
    </message>
    <message>
        <source>Publish Nesting</source>
        <translation>Verschachtelung veröffentlichen</translation>
    </message>
    <message>
        <source>Create DXF of Saw Layout</source>
        <translation>DXF des Sägeplans erstellen</translation>
    </message>
    <message>
        <source>Create DXF of Saw Layout for Donatoni machines</source>
        <translation>DXF des Sägeplans für Donatoni-Maschinen erstellen</translation>
    </message>
    <message>
        <source>Create DXF File for Morvek machines</source>
        <translation>DXF-Datei für Morvek-Maschinen erstellen</translation>
    </message>
    <message>
        <source>Create DXF of Saw Layout for Morvek machines</source>
        <translation>DXF des Sägeplans für Morvek-Maschinen erstellen</translation>
    </message>
    <message>
        <source>Create DXF of Saw Layout for Intermac machines</source>
        <translation>DXF des Sägeplans für Intermac-Maschinen erstellen</translation>
    </message>
    <message>
        <source>Create PDF of Slab</source>
        <translation>PDF der Platte erstellen</translation>
    </message>
    <message>
        <source>Create PDF of Design Preview</source>
        <translation>PDF der Entwurfsvorschau erstellen</translation>
    </message>
    <message>
        <source>Create PDF of Saw Layout</source>
        <translation>PDF des Sägeplans erstellen</translation>
    </message>
    <message>
        <source>Publish Quotation</source>
        <translation>Angebot veröffentlichen</translation>
    </message>
    <message>
        <source>Create PDF File</source>
        <translation>PDF-Datei erstellen</translation>
    </message>
    <message>
        <source>Create XML File</source>
        <translation>XML-Datei erstellen</translation>
    </message>
    <message>
        <source>Publish Image</source>
        <translation>Bild veröffentlichen</translation>
    </message>
    <message>
        <source>Copy image file</source>
        <translation>Bilddatei kopieren</translation>
    </message>
    <message>
        <source>Cannot publish the selected files.</source>
        <translation>Die ausgewählten Dateien können nicht veröffentlicht werden.</translation>
    </message>
    <message>
        <source>Select export folder</source>
        <translation>Exportordner auswählen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Invalid export folder</source>
        <translation>Ungültiger Exportordner</translation>
    </message>
    <message>
        <source>Please enter an export folder.</source>
        <translation>Bitte geben Sie einen Exportordner ein.</translation>
    </message>
    <message>
        <source>Cannot create the export folder.</source>
        <translation>Der Exportordner kann nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Nothing to publish</source>
        <translation>Nichts zu veröffentlichen</translation>
    </message>
    <message>
        <source>Select what you want to publish.</source>
        <translation>Wählen Sie aus, was Sie veröffentlichen möchten.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Exporting projects...</source>
        <translation>Projekte werden exportiert...</translation>
    </message>
    <message>
        <source>Exporting file %1 out of %2...</source>
        <translation>Datei %1 von %2 wird exportiert...</translation>
    </message>
    <message>
        <source>Export stopped. Files written: %1, outputs failed: %2.</source>
        <translation>Export abgebrochen. Geschriebene Dateien: %1, fehlgeschlagene Ausgaben: %2.</translation>
    </message>
    <message>
        <source>Export completed. Files written: %1.</source>
        <translation>Export abgeschlossen. Geschriebene Dateien: %1.</translation>
    </message>
    <message>
        <source>Export finished with problems. Files written: %1, outputs failed: %2.</source>
        <translation>Export mit Problemen beendet. Geschriebene Dateien: %1, fehlgeschlagene Ausgaben: %2.</translation>
    </message>
    <message>
        <source>Export completed. Files written: %1, outputs with nothing to publish: %2.</source>
        <translation>Export abgeschlossen. Geschriebene Dateien: %1, Ausgaben ohne Inhalt: %2.</translation>
    </message>
    <message>
        <source>Export finished with problems. Files written: %1, outputs failed: %2, outputs with nothing to publish: %3.</source>
        <translation>Export mit Problemen beendet. Geschriebene Dateien: %1, fehlgeschlagene Ausgaben: %2, Ausgaben ohne Inhalt: %3.</translation>
    </message>
    <message>
        <source>None of them is a file that can be published: a measurement (%1), an opening (%2), a drawing (%3), a nesting (%4), a quote (%5) or an image (%6).</source>
        <translation>Keine davon ist eine Datei, die veröffentlicht werden kann: eine Messung (%1), eine Öffnung (%2), eine Zeichnung (%3), eine Verschachtelung (%4), ein Angebot (%5) oder ein Bild (%6).</translation>
    </message>
    <message>
        <source>Files written: %1</source>
        <translation>Geschriebene Dateien: %1</translation>
    </message>
    <message>
        <source>outputs failed: %1</source>
        <translation>fehlgeschlagene Ausgaben: %1</translation>
    </message>
    <message>
        <source>outputs left out: %1</source>
        <translation>ausgelassene Ausgaben: %1</translation>
    </message>
    <message>
        <source>outputs with nothing to publish: %1</source>
        <translation>Ausgaben ohne Inhalt: %1</translation>
    </message>
    <message>
        <source>warnings: %1</source>
        <translation>Warnungen: %1</translation>
    </message>
    <message>
        <source>Export finished with problems.</source>
        <translation>Export mit Problemen beendet.</translation>
    </message>
    <message>
        <source>Export completed with warnings.</source>
        <translation>Export mit Warnungen abgeschlossen.</translation>
    </message>
    <message>
        <source>Export completed.</source>
        <translation>Export abgeschlossen.</translation>
    </message>
</context>
<context>
    <name>ExplorerModule::Publisher</name>
    <message>
        <source>Export failed</source>
        <translation>Export fehlgeschlagen</translation>
    </message>
    <message>
        <source>Cannot load the measurement PDF template.
Continue export without generating measurement PDF files?</source>
        <translation>Die PDF-Vorlage für Aufmaße kann nicht geladen werden.
Export ohne Aufmaß-PDF-Dateien fortsetzen?</translation>
    </message>
    <message>
        <source>Cannot load the opening PDF template.
Continue export without generating opening PDF files?</source>
        <translation>Die PDF-Vorlage für Öffnungen kann nicht geladen werden.
Export ohne Öffnungs-PDF-Dateien fortsetzen?</translation>
    </message>
    <message>
        <source>Cannot load the quote PDF template.
Continue export without generating quote PDF files?</source>
        <translation>Die PDF-Vorlage für Angebote kann nicht geladen werden.
Export ohne Angebots-PDF-Dateien fortsetzen?</translation>
    </message>
    <message>
        <source>Cannot load the nesting PDF template.
Continue export without generating nesting PDF files?</source>
        <translation>Die PDF-Vorlage für Verschachtelungen kann nicht geladen werden.
Export ohne Verschachtelungs-PDF-Dateien fortsetzen?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Cannot create export folder &apos;%1&apos;</source>
        <translation>Der Exportordner &apos;%1&apos; kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>measurement</source>
        <comment>Measurement file name suffix</comment>
        <translation>Aufmass</translation>
    </message>
    <message>
        <source>opening</source>
        <comment>Opening file name suffix</comment>
        <translation>Oeffnung</translation>
    </message>
    <message>
        <source>Export measurement failed</source>
        <translation>Export des Aufmaßes fehlgeschlagen</translation>
    </message>
    <message>
        <source>Cannot read file &apos;%1&apos;.</source>
        <translation>Die Datei &apos;%1&apos; kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Cannot write to file &apos;%1&apos;.</source>
        <translation>In die Datei &apos;%1&apos; kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Export measurement PDF failed</source>
        <translation>Export des Aufmaß-PDFs fehlgeschlagen</translation>
    </message>
    <message>
        <source>Cannot write PDF file for:
Project: %1
File: %2</source>
        <translation>Die PDF-Datei kann nicht geschrieben werden für:
Projekt: %1
Datei: %2</translation>
    </message>
    <message>
        <source>Export opening failed</source>
        <translation>Export der Öffnung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Export opening PDF failed</source>
        <translation>Export des Öffnungs-PDFs fehlgeschlagen</translation>
    </message>
    <message>
        <source>Export image failed</source>
        <translation>Export des Bildes fehlgeschlagen</translation>
    </message>
    <message>
        <source>Export project failed</source>
        <translation>Export des Projekts fehlgeschlagen</translation>
    </message>
    <message>
        <source>Cannot write project file &apos;%1&apos;.</source>
        <translation>Die Projektdatei &apos;%1&apos; kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Intermac DXF Configuration</source>
        <translation>Intermac-DXF-Konfiguration</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Projekt</translation>
    </message>
    <message>
        <source>drawing</source>
        <comment>Drawing file name suffix</comment>
        <translation>zeichnung</translation>
    </message>
    <message>
        <source>nesting</source>
        <comment>Nesting file name suffix</comment>
        <translation>verschachtelung</translation>
    </message>
    <message>
        <source>quote</source>
        <comment>Quotation file name suffix</comment>
        <translation>angebot</translation>
    </message>
    <message>
        <source>Exploded View</source>
        <translation>Explosionsansicht</translation>
    </message>
    <message>
        <source>Export drawing failed</source>
        <translation>Export der Zeichnung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation>Zeichnung</translation>
    </message>
    <message>
        <source>Export pieces 3D DXF failed</source>
        <translation>Export der Teile als 3D-DXF fehlgeschlagen</translation>
    </message>
    <message>
        <source>front</source>
        <translation>vorne</translation>
    </message>
    <message>
        <source>back</source>
        <translation>hinten</translation>
    </message>
    <message>
        <source>Export nesting failed</source>
        <translation>Export der Verschachtelung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Cannot open nesting file &apos;%1&apos;.</source>
        <translation>Verschachtelungsdatei &apos;%1&apos; kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Slab</source>
        <translation>Platte</translation>
    </message>
    <message>
        <source>Design Preview</source>
        <translation>Entwurfsvorschau</translation>
    </message>
    <message>
        <source>Design</source>
        <translation>Entwurf</translation>
    </message>
    <message>
        <source>Cannot create PDF for nesting file &apos;%1&apos;.</source>
        <translation>PDF für die Verschachtelungsdatei &apos;%1&apos; kann nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Export quote failed</source>
        <translation>Export des Angebots fehlgeschlagen</translation>
    </message>
    <message>
        <source>Cannot open quote file &apos;%1&apos;.</source>
        <translation>Angebotsdatei &apos;%1&apos; kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Export quotation failed</source>
        <translation>Export des Angebots fehlgeschlagen</translation>
    </message>
    <message>
        <source>Cannot create PDF for quote file &apos;%1&apos;.</source>
        <translation>PDF für die Angebotsdatei &apos;%1&apos; kann nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Cannot create XML for quote file &apos;%1&apos;.

Additional info: %2</source>
        <translation>XML für die Angebotsdatei &apos;%1&apos; kann nicht erstellt werden.

Zusätzliche Informationen: %2</translation>
    </message>
    <message>
        <source>Could not load the Intermac DXF Configuration file.
Continue export without the Intermac DXF files?</source>
        <translation>Die Intermac-DXF-Konfigurationsdatei konnte nicht geladen werden.
Export ohne die Intermac-DXF-Dateien fortsetzen?</translation>
    </message>
    <message>
        <source>&apos;%1&apos; was not written: there is nothing to draw in it.</source>
        <translation>&apos;%1&apos; wurde nicht geschrieben: Es enthält nichts zu zeichnen.</translation>
    </message>
    <message>
        <source>The report template has no page for this file.</source>
        <translation>Die Berichtsvorlage hat keine Seite für diese Datei.</translation>
    </message>
    <message>
        <source>The slab pictures cannot be painted here.</source>
        <translation>Die Plattenbilder können hier nicht gezeichnet werden.</translation>
    </message>
    <message>
        <source>The design previews cannot be painted here.</source>
        <translation>Die Entwurfsvorschauen können hier nicht gezeichnet werden.</translation>
    </message>
    <message>
        <source>nothing to publish: no production piece is marked for export</source>
        <translation>nichts zu veröffentlichen: kein Fertigungsteil ist zum Export markiert</translation>
    </message>
    <message>
        <source>nothing to publish: no production piece is marked for the overview</source>
        <translation>nichts zu veröffentlichen: kein Fertigungsteil ist für die Übersicht markiert</translation>
    </message>
    <message>
        <source>nothing to publish: the file holds no drawing</source>
        <translation>nichts zu veröffentlichen: die Datei enthält keine Zeichnung</translation>
    </message>
    <message>
        <source>nothing to publish: no production piece marked for export lies on a drawing</source>
        <translation>nichts zu veröffentlichen: kein zum Export markiertes Fertigungsteil liegt auf einer Zeichnung</translation>
    </message>
    <message>
        <source>nothing to publish: the nesting has no slab</source>
        <translation>nichts zu veröffentlichen: die Verschachtelung hat keine Platte</translation>
    </message>
    <message>
        <source>nothing to publish: the nesting has no design with pieces</source>
        <translation>nichts zu veröffentlichen: die Verschachtelung hat keinen Entwurf mit Fertigungsteilen</translation>
    </message>
    <message>
        <source>nothing to publish: the nesting has no saw layout</source>
        <translation>nichts zu veröffentlichen: die Verschachtelung hat keinen Sägeplan</translation>
    </message>
    <message>
        <source>left out: the measurement PDF template cannot be loaded</source>
        <translation>ausgelassen: die PDF-Vorlage für Messungen kann nicht geladen werden</translation>
    </message>
    <message>
        <source>left out: the opening PDF template cannot be loaded</source>
        <translation>ausgelassen: die PDF-Vorlage für Öffnungen kann nicht geladen werden</translation>
    </message>
    <message>
        <source>left out: the quote PDF template cannot be loaded</source>
        <translation>ausgelassen: die PDF-Vorlage für Angebote kann nicht geladen werden</translation>
    </message>
    <message>
        <source>left out: the nesting PDF template cannot be loaded</source>
        <translation>ausgelassen: die PDF-Vorlage für Verschachtelungen kann nicht geladen werden</translation>
    </message>
    <message>
        <source>The Intermac DXF Configuration &quot;%1&quot; cannot be used.
%2
Continue export without the Intermac DXF files?</source>
        <translation>Die Intermac-DXF-Konfiguration &quot;%1&quot; kann nicht verwendet werden.
%2
Export ohne die Intermac-DXF-Dateien fortsetzen?</translation>
    </message>
    <message>
        <source>left out: %1</source>
        <translation>ausgelassen: %1</translation>
    </message>
    <message>
        <source>left out: the Intermac DXF configuration cannot be loaded</source>
        <translation>ausgelassen: die Intermac-DXF-Konfiguration kann nicht geladen werden</translation>
    </message>
    <message>
        <source>It is published as nested.</source>
        <translation>Es wird so veröffentlicht, wie es verschachtelt wurde.</translation>
    </message>
    <message>
        <source>the working area smaller than the slab</source>
        <translation>den Arbeitsbereich, der kleiner als die Platte ist</translation>
    </message>
    <message>
        <source>its defect</source>
        <translation>ihre Fehlstelle</translation>
    </message>
    <message>
        <source>its %1 defects</source>
        <translation>ihre %1 Fehlstellen</translation>
    </message>
    <message>
        <source>its reference point</source>
        <translation>ihren Bezugspunkt</translation>
    </message>
    <message>
        <source>its %1 reference points</source>
        <translation>ihre %1 Bezugspunkte</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>Publish Nesting</source>
        <translation>Verschachtelung veröffentlichen</translation>
    </message>
    <message>
        <source>Nesting &apos;%1&apos;:</source>
        <translation>Verschachtelung „%1“:</translation>
    </message>
    <message>
        <source>in the file of slab &apos;%1&apos; the macro &apos;%2&apos; is on layer &apos;%3&apos;, as the layer %4 holds the slab&apos;s own part: a machine that finds the macro by its layer does not find it there. Give the macro another name in the Intermac DXF configuration.</source>
        <translation>In der Datei der Platte „%1“ liegt das Makro „%2“ auf dem Layer „%3“, da der Layer %4 einen Teil der Platte selbst enthält: Eine Maschine, die das Makro an seinem Layer erkennt, findet es dort nicht. Geben Sie dem Makro in der Intermac-DXF-Konfiguration einen anderen Namen.</translation>
    </message>
    <message>
        <source>the file of slab &apos;%1&apos; holds the slab&apos;s outline only: it leaves out %2.</source>
        <translation>die Datei der Platte „%1“ enthält nur den Umriss der Platte: Sie lässt %2 weg.</translation>
    </message>
</context>
<context>
    <name>ExplorerModule::SaveFileDialog</name>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Select a project.</source>
        <translation>Wählen Sie ein Projekt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; already exists.
Do you want to replace it?</source>
        <translation>„%1“ ist bereits vorhanden.
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>Cannot save &quot;%1&quot;.
%2</source>
        <translation>„%1“ kann nicht gespeichert werden.
%2</translation>
    </message>
    <message>
        <source>The document could not be written.</source>
        <translation>Das Dokument konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed by another program since you opened it.
Do you want to replace it with your changes?

No keeps the other copy; you can then save yours under another name.</source>
        <translation>„%1“ wurde von einem anderen Programm geändert, seit Sie die Datei geöffnet haben.
Möchten Sie sie durch Ihre Änderungen ersetzen?

Nein behält die andere Fassung; Sie können Ihre dann unter einem anderen Namen speichern.</translation>
    </message>
</context>
<context>
    <name>ExplorerModule::SelectProjectDialog</name>
    <message>
        <source>Select project</source>
        <translation>Projekt auswählen</translation>
    </message>
    <message>
        <source>Select a project.</source>
        <translation>Wählen Sie ein Projekt.</translation>
    </message>
</context>
<context>
    <name>ExplorerModule::SketchCamDxfSettingsWidget</name>
    <message>
        <source>Intermac DXF Configuration</source>
        <translation>Intermac-DXF-Konfiguration</translation>
    </message>
    <message>
        <source>Could not load the configuraton file.</source>
        <translation>Die Konfigurationsdatei konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>%1 (*%2 *%3);;</source>
        <translation>%1 (*%2 *%3);;</translation>
    </message>
    <message>
        <source>Supported Files</source>
        <translation>Unterstützte Dateien</translation>
    </message>
    <message>
        <source>%1 (*%2);;</source>
        <translation>%1 (*%2);;</translation>
    </message>
    <message>
        <source>Intermac DXF Configurations</source>
        <translation>Intermac-DXF-Konfigurationen</translation>
    </message>
    <message>
        <source>%1 (*%2)</source>
        <translation>%1 (*%2)</translation>
    </message>
    <message>
        <source>XML Files</source>
        <translation>XML-Dateien</translation>
    </message>
    <message>
        <source>Import Intermac DXF Configuration</source>
        <translation>Intermac-DXF-Konfiguration importieren</translation>
    </message>
    <message>
        <source>The file type is not supported.</source>
        <translation>Der Dateityp wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>The file name &apos;%1&apos; cannot be used as a configuration name.</source>
        <translation>Der Dateiname &apos;%1&apos; kann nicht als Konfigurationsname verwendet werden.</translation>
    </message>
    <message>
        <source>Cannot save the configuration.</source>
        <translation>Die Konfiguration kann nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>There is already a configuration with the name &apos;%1&apos;.
Do you want to overwrite it?</source>
        <translation>Es gibt bereits eine Konfiguration mit dem Namen &apos;%1&apos;.
Möchten Sie sie überschreiben?</translation>
    </message>
    <message>
        <source>The following file will be removed:
  %1</source>
        <translation>Die folgende Datei wird entfernt:
  %1</translation>
    </message>
    <message>
        <source>Could not remove the configuration.</source>
        <translation>Die Konfiguration konnte nicht entfernt werden.</translation>
    </message>
</context>
<context>
    <name>ExplorerModule::SketchDxfSettingsWidget</name>
    <message>
        <source>Show Advanced</source>
        <translation>Erweitert anzeigen</translation>
    </message>
    <message>
        <source>Line Indent:</source>
        <translation>Zeileneinzug:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Hide Advanced</source>
        <translation>Erweitert ausblenden</translation>
    </message>
</context>
<context>
    <name>ExportLibraryDialog</name>
    <message>
        <source>Export library</source>
        <translation>Bibliothek exportieren</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <source>What would you like to export?</source>
        <translation>Was möchten Sie exportieren?</translation>
    </message>
    <message>
        <source>Whole library</source>
        <translation>Ganze Bibliothek</translation>
    </message>
    <message>
        <source>All active catalogs</source>
        <translation>Alle aktiven Kataloge</translation>
    </message>
    <message>
        <source>Catalog</source>
        <translation>Katalog</translation>
    </message>
    <message>
        <source>Catalog:</source>
        <translation>Katalog:</translation>
    </message>
    <message>
        <source>Include images</source>
        <translation>Bilder einschließen</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Library files</source>
        <translation>Bibliotheksdateien</translation>
    </message>
    <message>
        <source>Invalid input</source>
        <translation>Ungültige Eingabe</translation>
    </message>
    <message>
        <source>Select a file.</source>
        <translation>Wählen Sie eine Datei.</translation>
    </message>
    <message>
        <source>Confirm overwrite</source>
        <translation>Überschreiben bestätigen</translation>
    </message>
    <message>
        <source>&apos;%1&apos; already exists.
Do you want to replace it?</source>
        <translation>&apos;%1&apos; existiert bereits.
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Cannot create path &apos;%1&apos;.</source>
        <translation>Der Pfad &apos;%1&apos; kann nicht angelegt werden.</translation>
    </message>
</context>
<context>
    <name>FieldSettingsDialog</name>
    <message>
        <source>Materials</source>
        <translation>Materialien</translation>
    </message>
    <message>
        <source>Cutouts</source>
        <translation>Ausschnitte</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Miscellaneous</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>Cutting operations</source>
        <translation>Bearbeitungen</translation>
    </message>
    <message>
        <source>Manage fields</source>
        <translation>Felder verwalten</translation>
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
    <name>FieldSettingsWidget</name>
    <message>
        <source>Field name</source>
        <translation>Feldname</translation>
    </message>
    <message>
        <source>Type</source>
        <comment>Type of data stored in the field</comment>
        <translation>Datentyp</translation>
    </message>
    <message>
        <source>Mandatory</source>
        <comment>Is the field mandatory or not?</comment>
        <translation>Pflichtfeld</translation>
    </message>
    <message>
        <source>Visible</source>
        <comment>Is the field visible or not?</comment>
        <translation>Sichtbar</translation>
    </message>
    <message>
        <source>Move selected field up</source>
        <translation>Ausgewähltes Feld nach oben verschieben</translation>
    </message>
    <message>
        <source>Switches the position of the selected field and the field directly above.</source>
        <translation>Vertauscht das ausgewählte Feld mit dem Feld direkt darüber.</translation>
    </message>
    <message>
        <source>Move selected field down</source>
        <translation>Ausgewähltes Feld nach unten verschieben</translation>
    </message>
    <message>
        <source>Switches the position of the selected field and the field directly below.</source>
        <translation>Vertauscht das ausgewählte Feld mit dem Feld direkt darunter.</translation>
    </message>
    <message>
        <source>Add a new field</source>
        <translation>Neues Feld hinzufügen</translation>
    </message>
    <message>
        <source>Adds a new field at the bottom of the list.</source>
        <translation>Fügt am Ende der Liste ein neues Feld hinzu.</translation>
    </message>
    <message>
        <source>Remove selected field</source>
        <translation>Ausgewähltes Feld entfernen</translation>
    </message>
    <message>
        <source>Removes the selected field from the list.</source>
        <translation>Entfernt das ausgewählte Feld aus der Liste.</translation>
    </message>
    <message>
        <source>Please provide a name for all fields.</source>
        <translation>Bitte geben Sie allen Feldern einen Namen.</translation>
    </message>
    <message>
        <source>Yes/no</source>
        <translation>Ja/Nein</translation>
    </message>
    <message>
        <source>Integer number</source>
        <translation>Ganze Zahl</translation>
    </message>
    <message>
        <source>Decimal number</source>
        <translation>Dezimalzahl</translation>
    </message>
    <message>
        <source>Text (single line)</source>
        <translation>Text (einzeilig)</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Datum und Uhrzeit</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Preis</translation>
    </message>
    <message>
        <source>Price per length (in %1)</source>
        <translation>Preis pro Länge (in %1)</translation>
    </message>
    <message>
        <source>Price per area (in %1)</source>
        <translation>Preis pro Fläche (in %1)</translation>
    </message>
    <message>
        <source>Length (in %1)</source>
        <translation>Länge (in %1)</translation>
    </message>
    <message>
        <source>Area (in %1)</source>
        <translation>Fläche (in %1)</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Winkel</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Multiline text</source>
        <translation>Mehrzeiliger Text</translation>
    </message>
    <message>
        <source>Image resolution</source>
        <translation>Bildauflösung</translation>
    </message>
</context>
<context>
    <name>FieldsWidget</name>
    <message>
        <source>The field &apos;%1&apos; must be a number.</source>
        <translation>Das Feld „%1“ muss eine Zahl sein.</translation>
    </message>
    <message>
        <source>The field &apos;%1&apos; must be &gt; 0.</source>
        <translation>Das Feld „%1“ muss &gt; 0 sein.</translation>
    </message>
    <message>
        <source>The field &apos;%1&apos; must have the format &apos;%2&apos;.</source>
        <translation>Das Feld „%1“ muss das Format „%2“ haben.</translation>
    </message>
    <message>
        <source>The field &apos;%1&apos; is required.</source>
        <translation>Das Feld „%1“ muss ausgefüllt werden.</translation>
    </message>
    <message>
        <source>Enter a number.</source>
        <translation>Geben Sie eine Zahl ein.</translation>
    </message>
    <message>
        <source>Enter a number &gt; 0.</source>
        <translation>Geben Sie eine Zahl &gt; 0 ein.</translation>
    </message>
    <message>
        <source>Enter a value in the format &apos;%1&apos;.</source>
        <translation>Geben Sie einen Wert im Format „%1“ ein.</translation>
    </message>
    <message>
        <source>Enter a value.</source>
        <translation>Geben Sie einen Wert ein.</translation>
    </message>
</context>
<context>
    <name>FileImport</name>
    <message>
        <source>Cannot open file &quot;%1&quot;.</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Unexpected error.</source>
        <translation>Unerwarteter Fehler.</translation>
    </message>
    <message>
        <source>The file type is not supported.</source>
        <translation>Der Dateityp wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>Not all of &quot;%1&quot; could be imported.</source>
        <translation>„%1“ konnte nicht vollständig importiert werden.</translation>
    </message>
    <message>
        <source>The drawing has 1 gap of %1 mm between the ends of its lines, narrower than %2 mm, so its outline stays open there.</source>
        <translation>Die Zeichnung hat 1 Lücke von %1 mm zwischen den Enden ihrer Linien, schmaler als %2 mm, sodass ihre Kontur dort offen bleibt.</translation>
    </message>
    <message>
        <source>The drawing has %1 gaps between the ends of its lines, narrower than %2 mm (the widest is %3 mm), so its outlines stay open there.</source>
        <translation>Die Zeichnung hat %1 Lücken zwischen den Enden ihrer Linien, schmaler als %2 mm (die breiteste ist %3 mm), sodass ihre Konturen dort offen bleiben.</translation>
    </message>
    <message>
        <source>Close these gaps?</source>
        <translation>Diese Lücken schließen?</translation>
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
    <name>FileTypes</name>
    <message>
        <source>Measurement</source>
        <translation>Messung</translation>
    </message>
    <message>
        <source>Project file</source>
        <translation>Projektdatei</translation>
    </message>
    <message>
        <source>Zipped project</source>
        <translation>Gepacktes Projekt</translation>
    </message>
    <message>
        <source>Project information</source>
        <translation>Projektinformationen</translation>
    </message>
    <message>
        <source>Opening</source>
        <translation>Öffnung</translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation>Zeichnung</translation>
    </message>
    <message>
        <source>Nesting</source>
        <translation>Verschachtelung</translation>
    </message>
    <message>
        <source>Quote</source>
        <translation>Angebot</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>DXF drawing</source>
        <translation>DXF-Zeichnung</translation>
    </message>
    <message>
        <source>PDF document</source>
        <translation>PDF-Dokument</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>XML export</source>
        <translation>XML-Export</translation>
    </message>
    <message>
        <source>Report template</source>
        <translation>Berichtsvorlage</translation>
    </message>
    <message>
        <source>Information configuration</source>
        <translation>Informationskonfiguration</translation>
    </message>
    <message>
        <source>CAM-DXF configuration</source>
        <translation>CAM-DXF-Konfiguration</translation>
    </message>
    <message>
        <source>Library export</source>
        <translation>Bibliotheksexport</translation>
    </message>
    <message>
        <source>Old library table</source>
        <translation>Alte Bibliothekstabelle</translation>
    </message>
    <message>
        <source>Old library database</source>
        <translation>Alte Bibliotheksdatenbank</translation>
    </message>
    <message>
        <source>Vantry slab library</source>
        <translation>Vantry-Plattenbibliothek</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Field definitions</source>
        <translation>Felddefinitionen</translation>
    </message>
    <message>
        <source>Slab folder identity</source>
        <translation>Kennung des Plattenordners</translation>
    </message>
    <message>
        <source>Slab field definitions</source>
        <translation>Felddefinitionen der Platten</translation>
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
    <name>FilletState</name>
    <message>
        <source>Enter radius/offset or drag the tangent points.</source>
        <translation>Geben Sie Radius/Abstand ein oder ziehen Sie die Tangentenpunkte.</translation>
    </message>
    <message>
        <source>Click anywhere to confirm.</source>
        <translation>Klicken Sie an eine beliebige Stelle, um zu bestätigen.</translation>
    </message>
    <message>
        <source>Snap point to...</source>
        <translation>Punkt ausrichten an...</translation>
    </message>
    <message>
        <source>Select the two lines/arcs to fillet.</source>
        <translation>Wählen Sie die zwei Linien/Bögen, die abgerundet werden.</translation>
    </message>
    <message>
        <source>Cannot fillet selected lines/arcs.</source>
        <translation>Die ausgewählten Linien/Bögen können nicht abgerundet werden.</translation>
    </message>
</context>
<context>
    <name>FilterFromUntilWidget</name>
    <message>
        <source>From:</source>
        <translation>Von:</translation>
    </message>
    <message>
        <source>Until:</source>
        <translation>Bis:</translation>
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
    <name>FlattenDrawings</name>
    <message>
        <source>Flattened</source>
        <translation>In eine Ebene gelegt</translation>
    </message>
</context>
<context>
    <name>ImageCorrectionWidget</name>
    <message>
        <source>Image:</source>
        <translation>Bild:</translation>
    </message>
    <message>
        <source>Smart calibration</source>
        <translation>Intelligente Kalibrierung</translation>
    </message>
    <message>
        <source>Lens correction:</source>
        <translation>Objektivkorrektur:</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Automatic (setup)</source>
        <translation>Automatisch (Aufbau)</translation>
    </message>
    <message>
        <source>Applied</source>
        <translation>Angewendet</translation>
    </message>
    <message>
        <source>Reset...</source>
        <translation>Zurücksetzen...</translation>
    </message>
    <message>
        <source>Perspective correction:</source>
        <translation>Perspektivkorrektur:</translation>
    </message>
    <message>
        <source>Select target points</source>
        <translation>Zielpunkte auswählen</translation>
    </message>
    <message>
        <source>Undo last point</source>
        <translation>Letzten Punkt rückgängig</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Neu beginnen</translation>
    </message>
    <message>
        <source>Cannot transform image.</source>
        <translation>Das Bild kann nicht transformiert werden.</translation>
    </message>
</context>
<context>
    <name>ImageListModel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
</context>
<context>
    <name>ImageWidget</name>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>Load...</source>
        <translation>Laden...</translation>
    </message>
    <message>
        <source>Resolution...</source>
        <translation>Auflösung...</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Select image file</source>
        <translation>Bilddatei auswählen</translation>
    </message>
    <message>
        <source>%1 (*.bmp *.gif *.jpg *.jpeg *.png)</source>
        <translation>%1 (*.bmp *.gif *.jpg *.jpeg *.png)</translation>
    </message>
    <message>
        <source>Image files</source>
        <translation>Bilddateien</translation>
    </message>
    <message>
        <source>Cannot open image</source>
        <translation>Bild kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Cannot open image file &apos;%1&apos;.</source>
        <translation>Die Bilddatei &apos;%1&apos; kann nicht geöffnet werden.</translation>
    </message>
</context>
<context>
    <name>ImportDialog</name>
    <message>
        <source>Materials</source>
        <translation>Materialien</translation>
    </message>
    <message>
        <source>Cutouts</source>
        <translation>Ausschnitte</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Miscellaneous</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>Import library</source>
        <translation>Bibliothek importieren</translation>
    </message>
    <message>
        <source>Price/currency conversion factor:</source>
        <translation>Umrechnungsfaktor für Preise/Währung:</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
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
    <name>ImportPatternDialog</name>
    <message>
        <source>Import Patterns</source>
        <translation>Muster importieren</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>New patterns:</source>
        <translation>Neue Muster:</translation>
    </message>
    <message>
        <source>Existing patterns:</source>
        <translation>Vorhandene Muster:</translation>
    </message>
    <message>
        <source>Add as new patterns</source>
        <translation>Als neue Muster hinzufügen</translation>
    </message>
    <message>
        <source>Replace existing patterns</source>
        <translation>Vorhandene Muster ersetzen</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ImportTubeDlgClass</name>
    <message>
        <source>Import master tube</source>
        <translation>Masterrohr importieren</translation>
    </message>
    <message>
        <source>Select tangent points</source>
        <translation>Tangentenpunkte wählen</translation>
    </message>
    <message>
        <source>Select intersection points</source>
        <translation>Schnittpunkte wählen</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Pan</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Drehen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Umkehren</translation>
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
    <name>InsertCutoutState</name>
    <message>
        <source>Position the cutout.</source>
        <translation>Positionieren Sie den Ausschnitt.</translation>
    </message>
    <message>
        <source>Click anywhere to confirm.</source>
        <translation>Klicken Sie an eine beliebige Stelle, um zu bestätigen.</translation>
    </message>
</context>
<context>
    <name>InsertGraphicsInputWidget</name>
    <message>
        <source>Text:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>Font...</source>
        <translation>Schriftart...</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Glatt</translation>
    </message>
    <message>
        <source>Accurate</source>
        <translation>Genau</translation>
    </message>
</context>
<context>
    <name>InsertProfileState</name>
    <message>
        <source>Apply profile</source>
        <translation>Profil zuweisen</translation>
    </message>
    <message>
        <source>Remove profile</source>
        <translation>Profil entfernen</translation>
    </message>
    <message>
        <source>Select the lines/arcs you want to apply the profile to.</source>
        <translation>Wählen Sie die Linien/Bögen, denen Sie das Profil zuweisen möchten.</translation>
    </message>
    <message>
        <source>Select the lines/arcs you want to remove the profile from.</source>
        <translation>Wählen Sie die Linien/Bögen, deren Profil Sie entfernen möchten.</translation>
    </message>
</context>
<context>
    <name>LibraryCsvImporter</name>
    <message>
        <source>Value must be: &apos;%1&apos; or &apos;%2&apos;</source>
        <translation>Der Wert muss &apos;%1&apos; oder &apos;%2&apos; sein</translation>
    </message>
    <message>
        <source>Value must be a number</source>
        <translation>Der Wert muss eine Zahl sein</translation>
    </message>
    <message>
        <source>Value must have the format: %1</source>
        <translation>Der Wert muss das Format %1 haben</translation>
    </message>
    <message>
        <source>Value is invalid</source>
        <translation>Der Wert ist ungültig</translation>
    </message>
    <message>
        <source>Cannot open file.</source>
        <translation>Die Datei kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Column &apos;%1&apos; is not a valid field.</source>
        <translation>Die Spalte &apos;%1&apos; ist kein gültiges Feld.</translation>
    </message>
    <message>
        <source>Field &apos;%1&apos; is read-only.</source>
        <translation>Das Feld &apos;%1&apos; ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>Column &apos;%1&apos; is used more than once.</source>
        <translation>Die Spalte &apos;%1&apos; kommt mehrfach vor.</translation>
    </message>
    <message>
        <source>Incorrect number of cells</source>
        <translation>Falsche Anzahl Zellen</translation>
    </message>
    <message>
        <source>Value cannot be empty</source>
        <translation>Der Wert darf nicht leer sein</translation>
    </message>
    <message>
        <source>Cannot load image: %1</source>
        <translation>Bild kann nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>Unsupported file type</source>
        <translation>Nicht unterstützter Dateityp</translation>
    </message>
    <message>
        <source>Cannot load file: %1</source>
        <translation>Datei kann nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>The file is not a CSV text file.</source>
        <translation>Die Datei ist keine CSV-Textdatei.</translation>
    </message>
    <message>
        <source>The file is not UTF-8 text (line %1).</source>
        <translation>Die Datei ist kein UTF-8-Text (Zeile %1).</translation>
    </message>
    <message>
        <source>Value must be a number with &quot;,&quot; as the decimal sign, for example 1.234,50</source>
        <translation>Der Wert muss eine Zahl mit „,“ als Dezimalzeichen sein, zum Beispiel 1.234,50</translation>
    </message>
    <message>
        <source>Value must be a number with &quot;.&quot; as the decimal sign, for example 1,234.50</source>
        <translation>Der Wert muss eine Zahl mit „.“ als Dezimalzeichen sein, zum Beispiel 1,234.50</translation>
    </message>
    <message>
        <source>Column &apos;%1&apos; is not a valid field. The field is called &apos;%2&apos;.</source>
        <translation>Die Spalte &apos;%1&apos; ist kein gültiges Feld. Das Feld heißt &apos;%2&apos;.</translation>
    </message>
    <message>
        <source>Column &apos;%1&apos; is no field yet: Import adds it as a field of numbers.</source>
        <translation>Die Spalte &apos;%1&apos; ist noch kein Feld: Importieren legt sie als Zahlenfeld an.</translation>
    </message>
    <message>
        <source>Column &apos;%1&apos; is no field yet: Import adds it as a field of text.</source>
        <translation>Die Spalte &apos;%1&apos; ist noch kein Feld: Importieren legt sie als Textfeld an.</translation>
    </message>
    <message>
        <source>The price &apos;%1&apos; is empty: the item has none.</source>
        <translation>Der Preis &apos;%1&apos; ist leer: der Eintrag erhält keinen.</translation>
    </message>
    <message>
        <source>The name &apos;%1&apos; is on line %2 as well.</source>
        <translation>Der Name &apos;%1&apos; steht auch in Zeile %2.</translation>
    </message>
    <message>
        <source>Column &apos;%1&apos; is no field yet: Import adds it as a field of text, which keeps &quot;%2&quot; as written.</source>
        <translation>Die Spalte &apos;%1&apos; ist noch kein Feld: Importieren legt sie als Textfeld an, das „%2“ so behält.</translation>
    </message>
</context>
<context>
    <name>LibraryDatabase</name>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Brand</source>
        <translation>Marke</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>Producer</source>
        <translation>Hersteller</translation>
    </message>
    <message>
        <source>Price Group</source>
        <translation>Preisgruppe</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>Standard Size</source>
        <translation>Standardgröße</translation>
    </message>
    <message>
        <source>In Stock</source>
        <translation>Auf Lager</translation>
    </message>
    <message>
        <source>Supplier</source>
        <translation>Lieferant</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>Mount</source>
        <translation>Einbauart</translation>
    </message>
    <message>
        <source>Verified</source>
        <translation>Geprüft</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Einheiten</translation>
    </message>
    <message>
        <source>Partner Selection</source>
        <translation>Partnerauswahl</translation>
    </message>
    <message>
        <source>CNC</source>
        <translation>CNC</translation>
    </message>
    <message>
        <source>Support material</source>
        <translation>Trägermaterial</translation>
    </message>
</context>
<context>
    <name>LibraryImportCsvDialog</name>
    <message>
        <source>Import CSV</source>
        <translation>CSV importieren</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <source>Reload file</source>
        <translation>Datei neu laden</translation>
    </message>
    <message>
        <source>Delimiter:</source>
        <translation>Trennzeichen:</translation>
    </message>
    <message>
        <source>Tab</source>
        <comment>tab character</comment>
        <translation>Tabulator</translation>
    </message>
    <message>
        <source>Semicolon</source>
        <comment>semicolon character &apos;;&apos;</comment>
        <translation>Semikolon</translation>
    </message>
    <message>
        <source>Comma</source>
        <comment>comma character &apos;,&apos;</comment>
        <translation>Komma</translation>
    </message>
    <message>
        <source>Space</source>
        <comment>space character &apos; &apos;</comment>
        <translation>Leerzeichen</translation>
    </message>
    <message>
        <source>Decimal symbol:</source>
        <translation>Dezimalzeichen:</translation>
    </message>
    <message>
        <source>New items:</source>
        <translation>Neue Einträge:</translation>
    </message>
    <message>
        <source>Existing items:</source>
        <translation>Vorhandene Einträge:</translation>
    </message>
    <message>
        <source>Add as new items</source>
        <translation>Als neue Einträge hinzufügen</translation>
    </message>
    <message>
        <source>Update existing items</source>
        <translation>Vorhandene Einträge aktualisieren</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Hinweise</translation>
    </message>
</context>
<context>
    <name>LibraryItemInfoWidget</name>
    <message>
        <source>Remove item</source>
        <translation>Artikel entfernen</translation>
    </message>
    <message>
        <source>Removes this item from the list.</source>
        <translation>Entfernt diesen Artikel aus der Liste.</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>Details anzeigen</translation>
    </message>
    <message>
        <source>Displays detailed information for this item.</source>
        <translation>Zeigt ausführliche Angaben zu diesem Artikel.</translation>
    </message>
</context>
<context>
    <name>LibraryModule::CatalogSettingsDialog</name>
    <message>
        <source>Catalog name</source>
        <translation>Katalogname</translation>
    </message>
    <message>
        <source>Active</source>
        <comment>Column heading: Is catalog active or not?</comment>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>(no name)</source>
        <comment>Placeholder to show that no name has been specified</comment>
        <translation>(ohne Namen)</translation>
    </message>
    <message>
        <source>Make at least one catalog active.</source>
        <translation>Aktivieren Sie mindestens einen Katalog.</translation>
    </message>
    <message>
        <source>Enter a unique name for each catalog.</source>
        <translation>Geben Sie jedem Katalog einen eindeutigen Namen.</translation>
    </message>
</context>
<context>
    <name>LibraryModule::ChangePricesDialog</name>
    <message>
        <source>Whole library</source>
        <translation>Gesamte Bibliothek</translation>
    </message>
    <message>
        <source>All active catalogs</source>
        <translation>Alle aktiven Kataloge</translation>
    </message>
    <message>
        <source>Catalog</source>
        <translation>Katalog</translation>
    </message>
    <message>
        <source>Catalog:</source>
        <translation>Katalog:</translation>
    </message>
    <message>
        <source>E.g. %1 will become %2.</source>
        <translation>Z. B. wird %1 zu %2.</translation>
    </message>
    <message>
        <source>Invalid number</source>
        <translation>Ungültige Zahl</translation>
    </message>
    <message>
        <source>Invalid input</source>
        <translation>Ungültige Eingabe</translation>
    </message>
    <message>
        <source>Enter a number.</source>
        <translation>Geben Sie eine Zahl ein.</translation>
    </message>
    <message>
        <source>Enter a number &gt; 0.</source>
        <translation>Geben Sie eine Zahl &gt; 0 ein.</translation>
    </message>
    <message>
        <source>Enter a number up to %1.</source>
        <translation>Geben Sie eine Zahl bis %1 ein.</translation>
    </message>
    <message>
        <source>Select one or more fields.</source>
        <translation>Wählen Sie ein oder mehrere Felder.</translation>
    </message>
</context>
<context>
    <name>LibraryModule::CuttingToolItemDelegate</name>
    <message>
        <source>Radius: </source>
        <translation>Radius: </translation>
    </message>
    <message>
        <source>Thickness: %1, Radius: %2, Tilt: %3, Extra cut depth: %4</source>
        <translation>Stärke: %1, Radius: %2, Neigung: %3, Zusätzliche Schnitttiefe: %4</translation>
    </message>
</context>
<context>
    <name>LibraryModule::CuttingToolTypeFilterWidget</name>
    <message>
        <source>Mill</source>
        <translation>Fräser</translation>
    </message>
    <message>
        <source>Saw</source>
        <translation>Säge</translation>
    </message>
</context>
<context>
    <name>LibraryModule::CuttingToolWidget</name>
    <message>
        <source>Select either Mill or Saw.</source>
        <translation>Wählen Sie Fräser oder Säge.</translation>
    </message>
</context>
<context>
    <name>LibraryModule::EditCuttingToolDialog</name>
    <message>
        <source>Edit Tool</source>
        <translation>Werkzeug bearbeiten</translation>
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
    <name>LibraryModule::EditProfileStyleDialog</name>
    <message>
        <source>Invalid dash pattern format.</source>
        <translation>Ungültiges Format der Strichelung.</translation>
    </message>
</context>
<context>
    <name>LibraryModule::FieldSettingsDialog</name>
    <message>
        <source>Invalid input</source>
        <translation>Ungültige Eingabe</translation>
    </message>
</context>
<context>
    <name>LibraryModule::ImportDialog</name>
    <message>
        <source>Import from &apos;%1&apos;</source>
        <translation>Aus &apos;%1&apos; importieren</translation>
    </message>
    <message>
        <source>Fixed: %1</source>
        <translation>Fest: %1</translation>
    </message>
    <message>
        <source>No change</source>
        <translation>Keine Änderung</translation>
    </message>
    <message>
        <source>Imported values may loose precision.</source>
        <translation>Importierte Werte können an Genauigkeit verlieren.</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Feld</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>1 item will be added.</source>
        <translation>1 Eintrag wird hinzugefügt.</translation>
    </message>
    <message>
        <source>%1 items will be added.</source>
        <translation>%1 Einträge werden hinzugefügt.</translation>
    </message>
    <message>
        <source>1 item will be updated.</source>
        <translation>1 Eintrag wird aktualisiert.</translation>
    </message>
    <message>
        <source>%1 items will be updated.</source>
        <translation>%1 Einträge werden aktualisiert.</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <comment>e.g. USD to EUR</comment>
        <translation>%1 zu %2</translation>
    </message>
    <message>
        <source>Invalid input</source>
        <translation>Ungültige Eingabe</translation>
    </message>
    <message>
        <source>Enter a value.</source>
        <translation>Geben Sie einen Wert ein.</translation>
    </message>
    <message>
        <source>Enter a value &gt; 0.</source>
        <translation>Geben Sie einen Wert &gt; 0 ein.</translation>
    </message>
    <message>
        <source>Change value</source>
        <translation>Wert ändern</translation>
    </message>
    <message>
        <source>Field:</source>
        <translation>Feld:</translation>
    </message>
    <message>
        <source>Don&apos;t change value</source>
        <translation>Wert nicht ändern</translation>
    </message>
    <message>
        <source>Import value from:</source>
        <translation>Wert importieren aus:</translation>
    </message>
    <message>
        <source>Fixed value:</source>
        <translation>Fester Wert:</translation>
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
        <source>Select a field to import from.</source>
        <translation>Wählen Sie ein Feld, aus dem importiert wird.</translation>
    </message>
    <message>
        <source>Enter a number.</source>
        <translation>Geben Sie eine Zahl ein.</translation>
    </message>
    <message>
        <source>Enter a number &gt; 0.</source>
        <translation>Geben Sie eine Zahl &gt; 0 ein.</translation>
    </message>
    <message>
        <source>Enter a value in the format &apos;%1&apos;.</source>
        <translation>Geben Sie einen Wert im Format „%1“ ein.</translation>
    </message>
    <message>
        <source>the import brings no cutting operations for it to name</source>
        <translation>der Import bringt keine Bearbeitungen mit, die es nennen könnte</translation>
    </message>
    <message>
        <source>another field of the file of that name goes into the library&apos;s field &apos;%1&apos;</source>
        <translation>ein anderes Feld der Datei mit diesem Namen geht in das Feld &apos;%1&apos; der Bibliothek</translation>
    </message>
    <message>
        <source>the library&apos;s field of that name holds values of another kind</source>
        <translation>das Feld der Bibliothek mit diesem Namen enthält Werte anderer Art</translation>
    </message>
    <message>
        <source>the file has another field of that name</source>
        <translation>die Datei hat ein weiteres Feld mit diesem Namen</translation>
    </message>
    <message>
        <source>The fields of the file cannot be added to &apos;%1&apos;.</source>
        <translation>Die Felder der Datei können nicht zu &apos;%1&apos; hinzugefügt werden.</translation>
    </message>
    <message>
        <source>New field, imported from &apos;%1&apos;</source>
        <translation>Neues Feld, aus &apos;%1&apos; importiert</translation>
    </message>
    <message>
        <source>Not imported</source>
        <translation>Nicht importiert</translation>
    </message>
    <message>
        <source>New field, fixed: %1</source>
        <translation>Neues Feld, fest: %1</translation>
    </message>
    <message>
        <source>New fields, which the import adds to the library: %1.</source>
        <translation>Neue Felder, die der Import der Bibliothek hinzufügt: %1.</translation>
    </message>
    <message>
        <source>Not imported: &apos;%1&apos;: %2.</source>
        <translation>Nicht importiert: &apos;%1&apos;: %2.</translation>
    </message>
    <message>
        <source>The file&apos;s cutting operations (%1) are not imported.</source>
        <translation>Die Bearbeitungen der Datei (%1) werden nicht importiert.</translation>
    </message>
</context>
<context>
    <name>LibraryModule::ItemUsers</name>
    <message>
        <source>&apos;%1&apos; is used in:</source>
        <translation>&apos;%1&apos; wird verwendet in:</translation>
    </message>
    <message>
        <source>Items to be removed are used in:</source>
        <translation>Zu entfernende Einträge werden verwendet in:</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <source>Those files keep it, but the library can no longer price it there. Remove it anyway?</source>
        <translation>Diese Dateien behalten den Eintrag, aber die Bibliothek kann ihn dort nicht mehr bepreisen. Trotzdem entfernen?</translation>
    </message>
    <message>
        <source>Those files keep them, but the library can no longer price them there. Remove them anyway?</source>
        <translation>Diese Dateien behalten die Einträge, aber die Bibliothek kann sie dort nicht mehr bepreisen. Trotzdem entfernen?</translation>
    </message>
    <message>
        <source>These could not be read and may use it too:</source>
        <translation>Diese konnten nicht gelesen werden und verwenden ihn vielleicht auch:</translation>
    </message>
    <message>
        <source>These could not be read and may use them too:</source>
        <translation>Diese konnten nicht gelesen werden und verwenden sie vielleicht auch:</translation>
    </message>
    <message>
        <source>Whether &apos;%1&apos; is used is not known: these could not be read and may use it:</source>
        <translation>Ob &apos;%1&apos; verwendet wird, ist nicht bekannt: Diese konnten nicht gelesen werden und verwenden ihn vielleicht:</translation>
    </message>
    <message>
        <source>Whether the items to be removed are used is not known: these could not be read and may use them:</source>
        <translation>Ob die zu entfernenden Einträge verwendet werden, ist nicht bekannt: Diese konnten nicht gelesen werden und verwenden sie vielleicht:</translation>
    </message>
</context>
<context>
    <name>LibraryModule::LibraryFrame</name>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Cutout</source>
        <translation>Ausschnitt</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Miscellaneous</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>Cutting operation</source>
        <translation>Bearbeitung</translation>
    </message>
    <message>
        <source>Materials</source>
        <translation>Materialien</translation>
    </message>
    <message>
        <source>Cutouts</source>
        <translation>Ausschnitte</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Cutting operations</source>
        <translation>Bearbeitungen</translation>
    </message>
    <message>
        <source>Add New Material</source>
        <translation>Neues Material hinzufügen</translation>
    </message>
    <message>
        <source>Clone Material</source>
        <translation>Material duplizieren</translation>
    </message>
    <message>
        <source>Add New Cutout</source>
        <translation>Neuen Ausschnitt hinzufügen</translation>
    </message>
    <message>
        <source>Clone Cutout</source>
        <translation>Ausschnitt duplizieren</translation>
    </message>
    <message>
        <source>Add New Profile</source>
        <translation>Neues Profil hinzufügen</translation>
    </message>
    <message>
        <source>Clone Profile</source>
        <translation>Profil duplizieren</translation>
    </message>
    <message>
        <source>Add New Custom Item</source>
        <translation>Neuen sonstigen Artikel hinzufügen</translation>
    </message>
    <message>
        <source>Clone Custom Item</source>
        <translation>Sonstigen Artikel duplizieren</translation>
    </message>
    <message>
        <source>Add New Cutting Operation</source>
        <translation>Neue Bearbeitung hinzufügen</translation>
    </message>
    <message>
        <source>Clone Cutting Operation</source>
        <translation>Bearbeitung duplizieren</translation>
    </message>
    <message>
        <source>Library</source>
        <comment>Module name</comment>
        <translation>Bibliothek</translation>
    </message>
    <message>
        <source>The library has been updated externally.</source>
        <translation>Die Bibliothek wurde an anderer Stelle geändert.</translation>
    </message>
    <message>
        <source>Connection to the remote location has been lost.
You will not be notified of changes to the library.</source>
        <translation>Die Verbindung zum entfernten Speicherort ist unterbrochen.
Sie werden über Änderungen der Bibliothek nicht benachrichtigt.</translation>
    </message>
    <message>
        <source>Enables you to make changes to the library. No one else can make changes until you either save or revert.</source>
        <translation>Erlaubt Ihnen, die Bibliothek zu ändern. Niemand sonst kann Änderungen vornehmen, bis Sie speichern oder verwerfen.</translation>
    </message>
    <message>
        <source>Would you like to save your changes?</source>
        <translation>Möchten Sie Ihre Änderungen speichern?</translation>
    </message>
    <message>
        <source>Cannot open database.</source>
        <translation>Die Datenbank kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Sharing conflict</source>
        <translation>Freigabekonflikt</translation>
    </message>
    <message>
        <source>Cannot edit the library, because someone else is editing it.</source>
        <translation>Die Bibliothek kann nicht bearbeitet werden, da sie gerade von jemand anderem bearbeitet wird.</translation>
    </message>
    <message>
        <source>The &apos;%1&apos; table contains entries with a missing &apos;%2&apos;.</source>
        <translation>Die Tabelle &apos;%1&apos; enthält Einträge ohne &apos;%2&apos;.</translation>
    </message>
    <message>
        <source>The &apos;%1&apos; table uses cutting operations that have been removed.</source>
        <translation>Die Tabelle &apos;%1&apos; verwendet Bearbeitungen, die entfernt wurden.</translation>
    </message>
    <message>
        <source>Cannot overwrite database file.</source>
        <translation>Die Datenbankdatei kann nicht überschrieben werden.</translation>
    </message>
    <message>
        <source>Cannot write to database folder.</source>
        <translation>In den Datenbankordner kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Cannot connect to remote location.</source>
        <translation>Keine Verbindung zum entfernten Speicherort.</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Wird angehalten...</translation>
    </message>
    <message>
        <source>Updating prices...</source>
        <translation>Preise werden aktualisiert...</translation>
    </message>
    <message>
        <source>An error occurred while updating the prices.
Nothing was changed.</source>
        <translation>Beim Aktualisieren der Preise ist ein Fehler aufgetreten.
Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>Whole library</source>
        <translation>Gesamte Bibliothek</translation>
    </message>
    <message>
        <source>Catalog</source>
        <translation>Katalog</translation>
    </message>
    <message>
        <source>Updating profiles...</source>
        <translation>Profile werden aktualisiert...</translation>
    </message>
    <message>
        <source>An error occurred while updating the profiles.
Nothing was changed.</source>
        <translation>Beim Aktualisieren der Profile ist ein Fehler aufgetreten.
Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>Select image/shape files</source>
        <translation>Bild- oder Formdateien auswählen</translation>
    </message>
    <message>
        <source>Files not loaded</source>
        <translation>Nicht geladene Dateien</translation>
    </message>
    <message>
        <source>The catalogs could not be changed.</source>
        <translation>Die Kataloge konnten nicht geändert werden.</translation>
    </message>
    <message>
        <source>Imported and exported items keep the values of their source. Check prices and pictures before you use them.</source>
        <translation>Importierte und exportierte Einträge behalten die Werte ihrer Quelle. Prüfen Sie Preise und Bilder, bevor Sie sie verwenden.</translation>
    </message>
    <message>
        <source>Converting library...</source>
        <translation>Bibliothek wird umgewandelt...</translation>
    </message>
    <message>
        <source>Import Library</source>
        <translation>Bibliothek importieren</translation>
    </message>
    <message>
        <source>Cannot convert the ZUvi Library to the new Library.
Details:</source>
        <translation>Die ZUvi-Bibliothek kann nicht in die neue Bibliothek umgewandelt werden.
Details:</translation>
    </message>
    <message>
        <source>Cannot open file &apos;%1&apos;.</source>
        <translation>Die Datei &apos;%1&apos; kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Cannot create temporary file.</source>
        <translation>Die temporäre Datei kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Cannot read file &apos;%1&apos;.</source>
        <translation>Die Datei &apos;%1&apos; kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Import library</source>
        <translation>Bibliothek importieren</translation>
    </message>
    <message>
        <source>Library files</source>
        <translation>Bibliotheksdateien</translation>
    </message>
    <message>
        <source>Importing library...
When importing a large library this can take several minutes.</source>
        <translation>Bibliothek wird importiert...
Bei einer großen Bibliothek kann das einige Minuten dauern.</translation>
    </message>
    <message>
        <source>An error occurred while importing the selected library.
You may want to revert the changes.</source>
        <translation>Beim Importieren der gewählten Bibliothek ist ein Fehler aufgetreten.
Sie können die Änderungen verwerfen.</translation>
    </message>
    <message>
        <source>Cannot export library.</source>
        <translation>Die Bibliothek kann nicht exportiert werden.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>Wird abgebrochen...</translation>
    </message>
    <message>
        <source>Exporting library...</source>
        <translation>Bibliothek wird exportiert...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Add one</source>
        <translation>Einzeln hinzufügen</translation>
    </message>
    <message>
        <source>Add
one</source>
        <translation>Einzeln
anlegen</translation>
    </message>
    <message>
        <source>Add one material, cutout or profile at a time</source>
        <translation>Jeweils ein Material, einen Ausschnitt oder ein Profil hinzufügen</translation>
    </message>
    <message>
        <source>Add many</source>
        <translation>Mehrere hinzufügen</translation>
    </message>
    <message>
        <source>Add
many</source>
        <translation>Mehrere
anlegen</translation>
    </message>
    <message>
        <source>Add many materials, cutouts or profiles simultaneously</source>
        <translation>Mehrere Materialien, Ausschnitte oder Profile auf einmal hinzufügen</translation>
    </message>
    <message>
        <source>Remove selected</source>
        <translation>Ausgewählte entfernen</translation>
    </message>
    <message>
        <source>Remove
selected</source>
        <translation>Auswahl
entfernen</translation>
    </message>
    <message>
        <source>Remove the selected material, cutout or profile from the library</source>
        <translation>Das ausgewählte Material, den Ausschnitt oder das Profil aus der Bibliothek entfernen</translation>
    </message>
    <message>
        <source>Remove all visible</source>
        <translation>Alle sichtbaren entfernen</translation>
    </message>
    <message>
        <source>Remove
all visible</source>
        <translation>Sichtbare
entfernen</translation>
    </message>
    <message>
        <source>Remove all visible materials, cutouts or profiles from the library</source>
        <translation>Alle sichtbaren Materialien, Ausschnitte oder Profile aus der Bibliothek entfernen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Saves all changes made to the library</source>
        <translation>Speichert alle Änderungen an der Bibliothek</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Reverts all changes made since the last save</source>
        <translation>Verwirft alle Änderungen seit dem letzten Speichern</translation>
    </message>
    <message>
        <source>Select all visible</source>
        <translation>Alle sichtbaren auswählen</translation>
    </message>
    <message>
        <source>Select
all visible</source>
        <translation>Sichtbare
wählen</translation>
    </message>
    <message>
        <source>Include all visible materials, cutouts or profiles in one or more active catalogs</source>
        <translation>Alle sichtbaren Materialien, Ausschnitte oder Profile in einen oder mehrere aktive Kataloge aufnehmen</translation>
    </message>
    <message>
        <source>Deselect all visible</source>
        <translation>Alle sichtbaren abwählen</translation>
    </message>
    <message>
        <source>Deselect
all visible</source>
        <translation>Sichtbare
abwählen</translation>
    </message>
    <message>
        <source>Remove all visible materials, cutouts or profiles from one or more active catalogs</source>
        <translation>Alle sichtbaren Materialien, Ausschnitte oder Profile aus einem oder mehreren aktiven Katalogen entfernen</translation>
    </message>
    <message>
        <source>Clone selected</source>
        <translation>Ausgewählte duplizieren</translation>
    </message>
    <message>
        <source>Clone
selected</source>
        <translation>Auswahl
klonen</translation>
    </message>
    <message>
        <source>Clone the selected material, cutout or profile</source>
        <translation>Das ausgewählte Material, den Ausschnitt oder das Profil duplizieren</translation>
    </message>
    <message>
        <source>Manage catalogs</source>
        <translation>Kataloge verwalten</translation>
    </message>
    <message>
        <source>Manage
catalogs</source>
        <translation>Kataloge
verwalten</translation>
    </message>
    <message>
        <source>Change which catalogs are used</source>
        <translation>Festlegen, welche Kataloge verwendet werden</translation>
    </message>
    <message>
        <source>Manage fields</source>
        <translation>Felder verwalten</translation>
    </message>
    <message>
        <source>Manage
fields</source>
        <translation>Felder
verwalten</translation>
    </message>
    <message>
        <source>Change the table columns</source>
        <translation>Die Tabellenspalten ändern</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Import a library</source>
        <translation>Eine Bibliothek importieren</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Export the library or a catalog</source>
        <translation>Die Bibliothek oder einen Katalog exportieren</translation>
    </message>
    <message>
        <source>Change
prices</source>
        <translation>Preise
ändern</translation>
    </message>
    <message>
        <source>Change all prices by a specified rate</source>
        <translation>Alle Preise um einen angegebenen Faktor ändern</translation>
    </message>
    <message>
        <source>Update
profiles</source>
        <translation>Profile
aktualisieren</translation>
    </message>
    <message>
        <source>Update the profiles used in cutouts</source>
        <translation>Die in Ausschnitten verwendeten Profile aktualisieren</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Make changes to the library</source>
        <translation>Änderungen an der Bibliothek vornehmen</translation>
    </message>
    <message>
        <source>Import
CSV</source>
        <translation>CSV-
Import</translation>
    </message>
    <message>
        <source>Import items from a text file</source>
        <translation>Einträge aus einer Textdatei importieren</translation>
    </message>
    <message>
        <source>Cannot load image &apos;%1&apos;.</source>
        <translation>Das Bild &apos;%1&apos; kann nicht geladen werden.</translation>
    </message>
    <message>
        <source>Cannot add record to database.</source>
        <translation>Der Eintrag kann nicht zur Datenbank hinzugefügt werden.</translation>
    </message>
    <message>
        <source>Cannot read the units from file &quot;%1&quot;.</source>
        <translation>Die Einheiten der Datei „%1“ können nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Please select the units used by the DXF.</source>
        <translation>Bitte wählen Sie die Einheiten der DXF-Datei.</translation>
    </message>
    <message>
        <source>Apply to all files</source>
        <translation>Für alle Dateien übernehmen</translation>
    </message>
    <message>
        <source>Inches</source>
        <translation>Zoll</translation>
    </message>
    <message>
        <source>Millimeters</source>
        <translation>Millimeter</translation>
    </message>
    <message>
        <source>Image files</source>
        <translation>Bilddateien</translation>
    </message>
    <message>
        <source>Shape files</source>
        <translation>Formdateien</translation>
    </message>
    <message>
        <source>Supported files</source>
        <translation>Unterstützte Dateien</translation>
    </message>
    <message>
        <source>The following files cannot be loaded:</source>
        <translation>Die folgenden Dateien können nicht geladen werden:</translation>
    </message>
    <message>
        <source>Cannot edit the library, because its folder &quot;%1&quot; cannot be written.</source>
        <translation>Die Bibliothek kann nicht bearbeitet werden, da in ihren Ordner „%1“ nicht geschrieben werden kann.</translation>
    </message>
    <message>
        <source>The next item number of this table is in use already: the library&apos;s numbering is damaged.</source>
        <translation>Die nächste Eintragsnummer dieser Tabelle ist bereits vergeben: die Nummerierung der Bibliothek ist beschädigt.</translation>
    </message>
    <message>
        <source>The library copy cannot be written.</source>
        <translation>Die Kopie der Bibliothek kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>Der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>Another program is using the library copy.</source>
        <translation>Ein anderes Programm verwendet die Kopie der Bibliothek.</translation>
    </message>
    <message>
        <source>The library copy cannot be written to the disk.</source>
        <translation>Die Kopie der Bibliothek kann nicht auf den Datenträger geschrieben werden.</translation>
    </message>
    <message>
        <source>The library has no identity of its own.</source>
        <translation>Die Bibliothek hat keine eigene Kennung.</translation>
    </message>
    <message>
        <source>The table has no item number left.</source>
        <translation>Die Tabelle hat keine freie Eintragsnummer mehr.</translation>
    </message>
    <message>
        <source>The library was exported to &quot;%1&quot;. The file holds:</source>
        <translation>Die Bibliothek wurde nach „%1“ exportiert. Die Datei enthält:</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Pictures: %1</source>
        <translation>Bilder: %1</translation>
    </message>
    <message>
        <source>The catalogs of the items could not be changed.</source>
        <translation>Die Kataloge der Einträge konnten nicht geändert werden.</translation>
    </message>
    <message>
        <source>The item could not be removed.</source>
        <translation>Der Eintrag konnte nicht entfernt werden.</translation>
    </message>
    <message>
        <source>The items could not be removed.</source>
        <translation>Die Einträge konnten nicht entfernt werden.</translation>
    </message>
    <message>
        <source>The fields of the file were added to the library: %1.</source>
        <translation>Die Felder der Datei wurden der Bibliothek hinzugefügt: %1.</translation>
    </message>
    <message>
        <source>The library&apos;s folder &quot;%1&quot; is read-only.</source>
        <translation>Der Ordner „%1“ der Bibliothek ist schreibgeschützt.</translation>
    </message>
</context>
<context>
    <name>LibraryModule::LibraryImportCsvDialog</name>
    <message>
        <source>Text files</source>
        <translation>Textdateien</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>Select CSV File</source>
        <translation>CSV-Datei wählen</translation>
    </message>
    <message>
        <source>Cannot open file</source>
        <translation>Die Datei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Select a file.</source>
        <translation>Wählen Sie eine Datei.</translation>
    </message>
    <message>
        <source>Fix the errors and reload the file.</source>
        <translation>Beheben Sie die Fehler und laden Sie die Datei neu.</translation>
    </message>
    <message>
        <source>The file contains no items.</source>
        <translation>Die Datei enthält keine Einträge.</translation>
    </message>
    <message>
        <source>Cannot update existing items.
The file contains duplicate names.</source>
        <translation>Vorhandene Einträge können nicht aktualisiert werden.
Die Datei enthält doppelte Namen.</translation>
    </message>
    <message>
        <source>The following images could not be copied:</source>
        <translation>Die folgenden Bilder konnten nicht kopiert werden:</translation>
    </message>
    <message>
        <source>Cannot write the imported items.</source>
        <translation>Die importierten Einträge können nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The file is not a CSV text file.</source>
        <translation>Die Datei ist keine CSV-Textdatei.</translation>
    </message>
    <message>
        <source>Line %1:</source>
        <translation>Zeile %1:</translation>
    </message>
    <message>
        <source>Items of the file that the library holds already (by name): %1 of %2.</source>
        <translation>Einträge der Datei, die die Bibliothek schon enthält (nach Namen): %1 von %2.</translation>
    </message>
    <message>
        <source>Update those items, or add every row as a new item?</source>
        <translation>Diese Einträge aktualisieren oder jede Zeile als neuen Eintrag hinzufügen?</translation>
    </message>
    <message>
        <source>Update existing items</source>
        <translation>Vorhandene Einträge aktualisieren</translation>
    </message>
    <message>
        <source>Add as new items</source>
        <translation>Als neue Einträge hinzufügen</translation>
    </message>
    <message>
        <source>The fields of the file&apos;s new columns cannot be added.</source>
        <translation>Die Felder der neuen Spalten der Datei können nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The fields of the file&apos;s new columns were added to the library: %1.</source>
        <translation>Die Felder der neuen Spalten der Datei wurden der Bibliothek hinzugefügt: %1.</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <source>Not updated, because the library holds each of these names more than once:</source>
        <translation>Nicht aktualisiert, weil die Bibliothek jeden dieser Namen mehrfach enthält:</translation>
    </message>
</context>
<context>
    <name>LibraryModule::LibrarySettingsWidget</name>
    <message>
        <source>Settings cannot be changed, because the library is being edited.</source>
        <translation>Die Einstellungen können nicht geändert werden, weil die Bibliothek gerade bearbeitet wird.</translation>
    </message>
    <message>
        <source>Limit selection to:</source>
        <translation>Auswahl beschränken auf:</translation>
    </message>
    <message>
        <source>The library items available in other modules will be limited to the selected catalog.</source>
        <translation>Die in anderen Modulen verfügbaren Bibliothekseinträge werden auf den gewählten Katalog beschränkt.</translation>
    </message>
    <message>
        <source>Whole library</source>
        <translation>Ganze Bibliothek</translation>
    </message>
    <message>
        <source>All active catalogs</source>
        <translation>Alle aktiven Kataloge</translation>
    </message>
    <message>
        <source>(no name)</source>
        <comment>Placeholder to show that no name has been specified</comment>
        <translation>(ohne Namen)</translation>
    </message>
    <message>
        <source>Catalog:</source>
        <translation>Katalog:</translation>
    </message>
</context>
<context>
    <name>LibraryModule::LibraryTabWidget</name>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>* Required field</source>
        <translation>* Pflichtfeld</translation>
    </message>
    <message>
        <source>In catalog</source>
        <translation>Im Katalog</translation>
    </message>
    <message>
        <source>(use default)</source>
        <comment>placeholder to indicate that default cutting operation is associated with a profile</comment>
        <translation>(Standard verwenden)</translation>
    </message>
</context>
<context>
    <name>LibraryModule::LibraryTableModel</name>
    <message>
        <source>(not found)</source>
        <comment>placeholder to indicate that cutting operation is not found</comment>
        <translation>(nicht gefunden)</translation>
    </message>
    <message>
        <source>(use default)</source>
        <comment>placeholder to indicate that default cutting operation is associated with a profile</comment>
        <translation>(Standard verwenden)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a value for &apos;%2&apos;.</source>
        <translation>„%1“ ist kein Wert für &apos;%2&apos;.</translation>
    </message>
</context>
<context>
    <name>LibraryModule::Module</name>
    <message>
        <source>Library</source>
        <translation>Bibliothek</translation>
    </message>
    <message>
        <source>The library could not be copied to &apos;%1&apos;. The library stays where it was.</source>
        <translation>Die Bibliothek konnte nicht nach „%1“ kopiert werden. Die Bibliothek bleibt, wo sie war.</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
</context>
<context>
    <name>LibraryModule::Numbers</name>
    <message>
        <source>Write the number with &quot;,&quot; as the decimal sign, for example 1.234,50.</source>
        <translation>Schreiben Sie die Zahl mit „,“ als Dezimalzeichen, zum Beispiel 1.234,50.</translation>
    </message>
    <message>
        <source>Write the number with &quot;.&quot; as the decimal sign, for example 1,234.50.</source>
        <translation>Schreiben Sie die Zahl mit „.“ als Dezimalzeichen, zum Beispiel 1,234.50.</translation>
    </message>
</context>
<context>
    <name>LibraryModule::ProfileStyleComboBox</name>
    <message>
        <source>&lt;custom&gt;</source>
        <comment>placeholder for custom profile style</comment>
        <translation>&lt;benutzerdefiniert&gt;</translation>
    </message>
</context>
<context>
    <name>LibraryModule::RemoteLibraryWarningWidget</name>
    <message>
        <source>Reload</source>
        <translation>Neu laden</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>Neu verbinden</translation>
    </message>
</context>
<context>
    <name>LibraryModule::SelectCatalogsDialog</name>
    <message>
        <source>Select catalogs</source>
        <translation>Kataloge auswählen</translation>
    </message>
    <message>
        <source>Select one or more catalogs:</source>
        <translation>Wählen Sie einen oder mehrere Kataloge:</translation>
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
        <source>Invalid selection</source>
        <translation>Ungültige Auswahl</translation>
    </message>
    <message>
        <source>Select at least one catalog.</source>
        <translation>Wählen Sie mindestens einen Katalog.</translation>
    </message>
</context>
<context>
    <name>LibraryModule::SelectLibraryItemDialog</name>
    <message>
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Shapes</source>
        <translation>Formen</translation>
    </message>
    <message>
        <source>The library has been updated externally.</source>
        <translation>Die Bibliothek wurde von außerhalb geändert.</translation>
    </message>
    <message>
        <source>Connection to the remote location has been lost.
You will not be notified of changes to the library.</source>
        <translation>Die Verbindung zum entfernten Ort ist unterbrochen.
Sie werden nicht über Änderungen an der Bibliothek benachrichtigt.</translation>
    </message>
    <message>
        <source>No library is available.</source>
        <translation>Es ist keine Bibliothek verfügbar.</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Show:</source>
        <translation>Anzeigen:</translation>
    </message>
    <message>
        <source>Select wether to display images or shapes.</source>
        <translation>Wählen Sie, ob Bilder oder Formen angezeigt werden.</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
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
        <source>Invalid selection</source>
        <translation>Ungültige Auswahl</translation>
    </message>
    <message>
        <source>Please select an item.</source>
        <translation>Bitte wählen Sie einen Eintrag.</translation>
    </message>
    <message>
        <source>Cannot connect to remote location.</source>
        <translation>Keine Verbindung zum entfernten Ort möglich.</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
</context>
<context>
    <name>LibraryModule::SelectMaterialWidget</name>
    <message>
        <source>Select Material</source>
        <translation>Material auswählen</translation>
    </message>
</context>
<context>
    <name>MasterDataModel::headerData</name>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Drehung</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Winkel</translation>
    </message>
</context>
<context>
    <name>MaterialItemInfoWidget</name>
    <message>
        <source>Not in the library (any more): the name and prices shown are the drawing&apos;s own.</source>
        <translation>Nicht (mehr) in der Bibliothek: Name und Preise stammen aus der Zeichnung.</translation>
    </message>
    <message>
        <source>The library names it &quot;%1&quot; now.</source>
        <translation>Die Bibliothek nennt es jetzt „%1“.</translation>
    </message>
    <message>
        <source>The library&apos;s unit price is %1 now.</source>
        <translation>Der Stückpreis der Bibliothek beträgt jetzt %1.</translation>
    </message>
    <message>
        <source>The library has no unit price for it now.</source>
        <translation>Die Bibliothek hat jetzt keinen Stückpreis dafür.</translation>
    </message>
    <message>
        <source>The library&apos;s area price is %1 now.</source>
        <translation>Der Flächenpreis der Bibliothek beträgt jetzt %1.</translation>
    </message>
    <message>
        <source>The library has no area price for it now.</source>
        <translation>Die Bibliothek hat jetzt keinen Flächenpreis dafür.</translation>
    </message>
    <message>
        <source>No closed outline</source>
        <translation>Keine geschlossene Kontur</translation>
    </message>
    <message>
        <source>No closed outline: %1</source>
        <translation>Keine geschlossene Kontur: %1</translation>
    </message>
    <message>
        <source>Change material</source>
        <translation>Material ändern</translation>
    </message>
    <message>
        <source>Opens a dialog where you can select a material from the Library module.</source>
        <translation>Öffnet einen Dialog, in dem Sie ein Material aus dem Modul Bibliothek auswählen.</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>Details anzeigen</translation>
    </message>
    <message>
        <source>Displays detailed information for this material.</source>
        <translation>Zeigt ausführliche Angaben zu diesem Material.</translation>
    </message>
    <message>
        <source>Material:</source>
        <translation>Material:</translation>
    </message>
    <message>
        <source>(none)</source>
        <comment>no material</comment>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>Unit price:</source>
        <translation>Stückpreis:</translation>
    </message>
    <message>
        <source>Price:</source>
        <translation>Preis:</translation>
    </message>
    <message>
        <source>Area price:</source>
        <translation>Flächenpreis:</translation>
    </message>
    <message>
        <source>Area:</source>
        <translation>Fläche:</translation>
    </message>
    <message>
        <source>The quote prices the stone without taking away the openings of library cutouts (sinks, hobs): it sells those as cutouts.</source>
        <translation>Das Angebot berechnet den Stein, ohne die Öffnungen der Bibliotheksausschnitte (Spülen, Kochfelder) abzuziehen: Diese werden als Ausschnitte berechnet.</translation>
    </message>
    <message>
        <source>(shape)</source>
        <comment>shape area</comment>
        <translation>(Form)</translation>
    </message>
    <message>
        <source>(bounding box)</source>
        <comment>bounding box area</comment>
        <translation>(umschl. Rechteck)</translation>
    </message>
</context>
<context>
    <name>MeasurementPdfSettingsWidget</name>
    <message>
        <source>Position of project / file details</source>
        <translation>Position der Projekt- / Dateiangaben</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>Repeat project / file details</source>
        <translation>Projekt- / Dateiangaben wiederholen</translation>
    </message>
    <message>
        <source>Only on overview page</source>
        <translation>Nur auf der Übersichtsseite</translation>
    </message>
    <message>
        <source>Repeat on each page</source>
        <translation>Auf jeder Seite wiederholen</translation>
    </message>
</context>
<context>
    <name>MirrorState</name>
    <message>
        <source>Pick the first point of the reflection line.</source>
        <translation>Wählen Sie den ersten Punkt der Spiegelachse.</translation>
    </message>
    <message>
        <source>Pick the second point of the reflection line to confirm.</source>
        <translation>Wählen Sie den zweiten Punkt der Spiegelachse, um zu bestätigen.</translation>
    </message>
</context>
<context>
    <name>ModelDxfSettingsWidgetClass</name>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Measurement:</source>
        <translation>Messung:</translation>
    </message>
    <message>
        <source>Extra:</source>
        <translation>Zusätzlich:</translation>
    </message>
    <message>
        <source>Contours</source>
        <translation>Konturen</translation>
    </message>
    <message>
        <source>Raw Lines</source>
        <translation>Rohlinien</translation>
    </message>
    <message>
        <source>IPT points</source>
        <translation>IPT-Punkte</translation>
    </message>
    <message>
        <source>Sampling points</source>
        <translation>Abtastpunkte</translation>
    </message>
    <message>
        <source>Machine Origin</source>
        <translation>Maschinennullpunkt</translation>
    </message>
    <message>
        <source>Draw Z-coordinates</source>
        <translation>Z-Koordinaten zeichnen</translation>
    </message>
    <message>
        <source>Level Symbol</source>
        <translation>Höhensymbol</translation>
    </message>
    <message>
        <source>Leap Points</source>
        <translation>Sprungpunkte</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Lines and arcs</source>
        <translation>Linien und Bögen</translation>
    </message>
    <message>
        <source>2D Polylines</source>
        <translation>2D-Polylinien</translation>
    </message>
    <message>
        <source>3D Polylines</source>
        <translation>3D-Polylinien</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Compatibility (2D only)</source>
        <translation>Kompatibilität (nur 2D)</translation>
    </message>
    <message>
        <source>Reverse Extrusion Direction</source>
        <translation>Extrusionsrichtung umkehren</translation>
    </message>
    <message>
        <source>LF</source>
        <translation>LF</translation>
    </message>
    <message>
        <source>CR LF</source>
        <translation>CR LF</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Line Indent:</source>
        <translation>Zeileneinzug:</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Advanced Format</source>
        <translation>Erweitertes Format</translation>
    </message>
    <message>
        <source>Decimals:</source>
        <translation>Dezimalstellen:</translation>
    </message>
    <message>
        <source>New Lines:</source>
        <translation>Zeilenenden:</translation>
    </message>
    <message>
        <source>Group Codes</source>
        <translation>Gruppencodes</translation>
    </message>
    <message>
        <source>Alignment:</source>
        <translation>Ausrichtung:</translation>
    </message>
    <message>
        <source>Show advanced</source>
        <translation>Erweitert anzeigen</translation>
    </message>
</context>
<context>
    <name>MoveSelectionInputWidget</name>
    <message>
        <source>Align line...</source>
        <translation>Linie ausrichten...</translation>
    </message>
    <message>
        <source>Snap point...</source>
        <translation>Punkt ausrichten...</translation>
    </message>
</context>
<context>
    <name>Nesting</name>
    <message>
        <source>offset</source>
        <translation>Versatz</translation>
    </message>
</context>
<context>
    <name>NestingAlignState</name>
    <message>
        <source>Pick a line to use for alignment.</source>
        <translation>Wählen Sie eine Linie, nach der ausgerichtet wird.</translation>
    </message>
    <message>
        <source>Pick a line to align to.</source>
        <translation>Wählen Sie die Linie, an der ausgerichtet wird.</translation>
    </message>
</context>
<context>
    <name>NestingDxfSettingsWidgetClass</name>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Piece contour</source>
        <translation>Teilekontur</translation>
    </message>
    <message>
        <source>Slab contour</source>
        <translation>Plattenkontur</translation>
    </message>
    <message>
        <source>Cut center lines</source>
        <translation>Schnittmittellinien</translation>
    </message>
    <message>
        <source>Slab defects</source>
        <translation>Plattenfehlstellen</translation>
    </message>
    <message>
        <source>Slab working area</source>
        <translation>Arbeitsbereich der Platte</translation>
    </message>
    <message>
        <source>Slab reference points</source>
        <translation>Referenzpunkte der Platte</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Create a separate file per slab.</source>
        <translation>Eine eigene Datei je Platte erstellen.</translation>
    </message>
    <message>
        <source>Create one file containing all slabs.</source>
        <translation>Eine Datei mit allen Platten erstellen.</translation>
    </message>
    <message>
        <source>Layer structure</source>
        <translation>Layerstruktur</translation>
    </message>
    <message>
        <source>Preserve original layers.</source>
        <translation>Ursprüngliche Layer beibehalten.</translation>
    </message>
    <message>
        <source>Create a layer per piece (will remove the profiles).</source>
        <translation>Einen Layer je Teil erstellen (entfernt die Profile).</translation>
    </message>
    <message>
        <source>Create one layer for everything (will remove the profiles).</source>
        <translation>Einen Layer für alles erstellen (entfernt die Profile).</translation>
    </message>
    <message>
        <source>Layer name:</source>
        <translation>Layername:</translation>
    </message>
    <message>
        <source>The DXF settings of the sketch will be used!</source>
        <translation>Die DXF-Einstellungen der Skizze werden verwendet!</translation>
    </message>
</context>
<context>
    <name>NestingExporter</name>
    <message>
        <source>Defects</source>
        <comment>DXF layer, only use characters a-z, A-Z or &apos;_&apos;.</comment>
        <translation>Defekte</translation>
    </message>
    <message>
        <source>Working Area</source>
        <comment>DXF layer, only use characters a-z, A-Z or &apos;_&apos;.</comment>
        <translation>Arbeitsbereich</translation>
    </message>
    <message>
        <source>Reference</source>
        <comment>DXF layer, only use characters a-z, A-Z or &apos;_&apos;.</comment>
        <translation>Referenz</translation>
    </message>
    <message>
        <source>centerLines</source>
        <comment>center lines of cutting operation. Part of DXF layer name, only use characters a-z, A-Z or &apos;_&apos;.</comment>
        <translation>Mittellinien</translation>
    </message>
    <message>
        <source>Cannot create a DXF file for:
Nesting:</source>
        <translation>DXF-Datei kann nicht erstellt werden für:
Verschachtelung:</translation>
    </message>
    <message>
        <source>Slab:</source>
        <translation>Platte:</translation>
    </message>
    <message>
        <source>Export nesting failed</source>
        <translation>Export der Verschachtelung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Slab_%1</source>
        <translation>Platte_%1</translation>
    </message>
    <message>
        <source>Piece &quot;%1&quot;: the cutout %2 has no edge profile and is not in the DXF; the machine does not cut it.</source>
        <translation>Teil „%1“: Der Ausschnitt %2 hat kein Kantenprofil und ist nicht in der DXF-Datei; die Maschine schneidet ihn nicht.</translation>
    </message>
    <message>
        <source>Piece &quot;%1&quot;: the cutouts %2 have no edge profile and are not in the DXF; the machine does not cut them.</source>
        <translation>Teil „%1“: Die Ausschnitte %2 haben kein Kantenprofil und sind nicht in der DXF-Datei; die Maschine schneidet sie nicht.</translation>
    </message>
</context>
<context>
    <name>NestingFrame</name>
    <message>
        <source>Cut center lines</source>
        <comment>DXF layer, only use characters a-z, A-Z or &apos;_&apos;.</comment>
        <translation>Schnittmittellinien</translation>
    </message>
</context>
<context>
    <name>NestingModule::AddNestingItemDialog</name>
    <message>
        <source>Insert whole drawing as one piece</source>
        <translation>Ganze Zeichnung als ein Werkstück einfügen</translation>
    </message>
    <message>
        <source>Insert each layer as a separate piece</source>
        <translation>Jede Ebene als eigenes Werkstück einfügen</translation>
    </message>
    <message>
        <source>Insert each sketch as a separate piece</source>
        <translation>Jede Skizze als eigenes Werkstück einfügen</translation>
    </message>
    <message>
        <source>Insert production pieces</source>
        <translation>Fertigungsteile einfügen</translation>
    </message>
    <message>
        <source>Insert each drawing as a separate piece</source>
        <translation>Jede Zeichnung als eigenes Werkstück einfügen</translation>
    </message>
    <message>
        <source>File contains no data for this mode.</source>
        <translation>Die Datei enthält keine Daten für diesen Modus.</translation>
    </message>
    <message>
        <source>(unspecified)</source>
        <comment>no material selected</comment>
        <translation>(nicht angegeben)</translation>
    </message>
    <message>
        <source>Select the pieces to add.</source>
        <translation>Wählen Sie die Werkstücke, die hinzugefügt werden sollen.</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;.</source>
        <translation>Die Datei &quot;%1&quot; kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>File contains no data.</source>
        <translation>Die Datei enthält keine Daten.</translation>
    </message>
    <message>
        <source>Cannot open file.</source>
        <translation>Die Datei kann nicht geöffnet werden.</translation>
    </message>
</context>
<context>
    <name>NestingModule::CreateMaterialDialog</name>
    <message>
        <source>Invalid Length</source>
        <translation>Ungültige Länge</translation>
    </message>
    <message>
        <source>Length has to be at least 1 %1.</source>
        <translation>Die Länge muss mindestens 1 %1 betragen.</translation>
    </message>
    <message>
        <source>Invalid Width</source>
        <translation>Ungültige Breite</translation>
    </message>
    <message>
        <source>Width has to be at least 1 %1.</source>
        <translation>Die Breite muss mindestens 1 %1 betragen.</translation>
    </message>
    <message>
        <source>Unnamed</source>
        <translation>Unbenannt</translation>
    </message>
</context>
<context>
    <name>NestingModule::CuttingGui::CuttingGui</name>
    <message>
        <source>(none)</source>
        <comment>placeholder for &apos;no cutting tool&apos;</comment>
        <translation>(keine)</translation>
    </message>
</context>
<context>
    <name>NestingModule::EditCuttingAreaDialog</name>
    <message>
        <source>Edit Cutting Area</source>
        <translation>Schnittbereich bearbeiten</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Reset shape</source>
        <translation>Form zurücksetzen</translation>
    </message>
    <message>
        <source>Cutting operation</source>
        <translation>Schnittoperation</translation>
    </message>
    <message>
        <source>Cutting area</source>
        <translation>Schnittbereich</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Cutting area cannot be generated for all shapes.</source>
        <translation>Der Schnittbereich kann nicht für alle Formen erzeugt werden.</translation>
    </message>
    <message>
        <source>Edit cutting operation...</source>
        <translation>Schnittoperation bearbeiten...</translation>
    </message>
    <message>
        <source>Would you like to save the changes you have made?</source>
        <translation>Möchten Sie Ihre Änderungen speichern?</translation>
    </message>
</context>
<context>
    <name>NestingModule::EditNestingDesignDialog</name>
    <message>
        <source>Files / Pieces</source>
        <translation>Dateien / Werkstücke</translation>
    </message>
    <message>
        <source>Edit Design</source>
        <translation>Design bearbeiten</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Reverts the last change you made.</source>
        <translation>Macht die letzte Änderung rückgängig.</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Reapplies the last change you reverted.</source>
        <translation>Stellt die zuletzt rückgängig gemachte Änderung wieder her.</translation>
    </message>
    <message>
        <source>Note:
A file cannot belong to multiple designs. Adding a file to this design will remove it from the other design.</source>
        <translation>Hinweis:
Eine Datei kann nicht zu mehreren Designs gehören. Wird eine Datei diesem Design hinzugefügt, wird sie aus dem anderen Design entfernt.</translation>
    </message>
    <message>
        <source>Drag to move pieces. Hold Ctrl and drag to rotate.
Hold Shift to move freely.</source>
        <translation>Ziehen, um Werkstücke zu verschieben. Mit gedrückter Strg-Taste ziehen, um sie zu drehen.
Mit gedrückter Umschalttaste frei verschieben.</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Would you like to save the changes you have made?</source>
        <translation>Möchten Sie Ihre Änderungen speichern?</translation>
    </message>
    <message>
        <source>Enter a name.</source>
        <translation>Geben Sie einen Namen ein.</translation>
    </message>
    <message>
        <source>Select at least one file for the design.</source>
        <translation>Wählen Sie mindestens eine Datei für das Design aus.</translation>
    </message>
</context>
<context>
    <name>NestingModule::ImportItemsTableModel</name>
    <message>
        <source>Piece name</source>
        <translation>Name des Werkstücks</translation>
    </message>
    <message>
        <source>Cutting operation</source>
        <translation>Schnittoperation</translation>
    </message>
    <message>
        <source>(multiple)</source>
        <comment>placeholder to indicate that multiple cutting operations are selected</comment>
        <translation>(mehrere)</translation>
    </message>
    <message>
        <source>Some shapes cannot be cut</source>
        <translation>Einige Formen können nicht geschnitten werden</translation>
    </message>
</context>
<context>
    <name>NestingModule::NestedPieces</name>
    <message>
        <source>&quot;%1&quot; in &apos;%2&apos;: %3</source>
        <translation>&quot;%1&quot; in &apos;%2&apos;: %3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has been changed in its drawing &apos;%2&apos; since it was nested.</source>
        <translation>&quot;%1&quot; wurde in seiner Zeichnung &apos;%2&apos; geändert, seit es verschachtelt wurde.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no longer in its drawing &apos;%2&apos;.</source>
        <translation>&quot;%1&quot; ist nicht mehr in seiner Zeichnung &apos;%2&apos;.</translation>
    </message>
</context>
<context>
    <name>NestingModule::NestingDesignsWidget</name>
    <message>
        <source>Double click to rename</source>
        <translation>Zum Umbenennen doppelklicken</translation>
    </message>
    <message>
        <source>Edit design</source>
        <translation>Design bearbeiten</translation>
    </message>
    <message>
        <source>Remove design</source>
        <translation>Design entfernen</translation>
    </message>
    <message>
        <source>Remove file</source>
        <translation>Datei entfernen</translation>
    </message>
    <message>
        <source>Edit cutting area</source>
        <translation>Schnittbereich bearbeiten</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
</context>
<context>
    <name>NestingModule::NestingFrame</name>
    <message>
        <source>Saw layouts of %1</source>
        <translation>Sägepläne von %1</translation>
    </message>
    <message>
        <source>Cannot read the status of the following slabs.</source>
        <translation>Der Status der folgenden Platten kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The following slabs have been deleted.</source>
        <translation>Die folgenden Platten wurden gelöscht.</translation>
    </message>
    <message>
        <source>The following slabs are no longer available.</source>
        <translation>Die folgenden Platten sind nicht mehr verfügbar.</translation>
    </message>
    <message>
        <source>Select the pieces to align.</source>
        <translation>Wählen Sie die auszurichtenden Teile.</translation>
    </message>
    <message>
        <source>Select the pieces to move.</source>
        <translation>Wählen Sie die zu verschiebenden Teile.</translation>
    </message>
    <message>
        <source>Select the pieces to rotate.</source>
        <translation>Wählen Sie die zu drehenden Teile.</translation>
    </message>
    <message>
        <source>Cannot update slab statuses.
The slab list is inaccessible.</source>
        <translation>Plattenstatus können nicht aktualisiert werden.
Die Plattenliste ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>Match</source>
        <comment>Module name</comment>
        <translation>Match</translation>
    </message>
    <message>
        <source>Select / move</source>
        <translation>Auswählen / verschieben</translation>
    </message>
    <message>
        <source>Select this tool to be able to select, move and rotate pieces.</source>
        <translation>Wählen Sie dieses Werkzeug, um Teile auszuwählen, zu verschieben und zu drehen.</translation>
    </message>
    <message>
        <source>Align pieces</source>
        <translation>Teile ausrichten</translation>
    </message>
    <message>
        <source>Select this tool to align the selected pieces to another piece or a slab.</source>
        <translation>Wählen Sie dieses Werkzeug, um die ausgewählten Teile an einem anderen Teil oder einer Platte auszurichten.</translation>
    </message>
    <message>
        <source>Move pieces</source>
        <translation>Teile verschieben</translation>
    </message>
    <message>
        <source>Select this tool to move the selected pieces with a specified distance.</source>
        <translation>Wählen Sie dieses Werkzeug, um die ausgewählten Teile um einen angegebenen Abstand zu verschieben.</translation>
    </message>
    <message>
        <source>Rotate pieces</source>
        <translation>Teile drehen</translation>
    </message>
    <message>
        <source>Select this tool to rotate the selected pieces with a specified angle.</source>
        <translation>Wählen Sie dieses Werkzeug, um die ausgewählten Teile um einen angegebenen Winkel zu drehen.</translation>
    </message>
    <message>
        <source>Designs</source>
        <translation>Designs</translation>
    </message>
    <message>
        <source>Slabs</source>
        <translation>Platten</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Create new nesting</source>
        <translation>Neue Verschachtelung erstellen</translation>
    </message>
    <message>
        <source>Create a new nesting.</source>
        <translation>Erstellt eine neue Verschachtelung.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Open existing nesting</source>
        <translation>Vorhandene Verschachtelung öffnen</translation>
    </message>
    <message>
        <source>Open an exising nesting from the Zezadod Ozuz.</source>
        <translation>Öffnet eine vorhandene Verschachtelung aus dem Zezadod Ozuz.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save nesting</source>
        <translation>Verschachtelung speichern</translation>
    </message>
    <message>
        <source>Save the nesting to the Zezadod Ozuz.</source>
        <translation>Speichert die Verschachtelung im Zezadod Ozuz.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Undo last action</source>
        <translation>Letzte Aktion rückgängig machen</translation>
    </message>
    <message>
        <source>Revert the last change you made.</source>
        <translation>Macht Ihre letzte Änderung rückgängig.</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Redo last action</source>
        <translation>Letzte Aktion wiederholen</translation>
    </message>
    <message>
        <source>Reapply the last change you reverted.</source>
        <translation>Wendet die zuletzt rückgängig gemachte Änderung erneut an.</translation>
    </message>
    <message>
        <source>Add
Slab</source>
        <translation>Platte
hinzufügen</translation>
    </message>
    <message>
        <source>Add new slab to nesting</source>
        <translation>Neue Platte zur Verschachtelung hinzufügen</translation>
    </message>
    <message>
        <source>Add a new slab to the nesting.</source>
        <translation>Fügt der Verschachtelung eine neue Platte hinzu.</translation>
    </message>
    <message>
        <source>Replace
Slab</source>
        <translation>Platte
ersetzen</translation>
    </message>
    <message>
        <source>Replace selected slab</source>
        <translation>Ausgewählte Platte ersetzen</translation>
    </message>
    <message>
        <source>Replace the selected slab with a different one. The layout of the pieces on the slab will remain.</source>
        <translation>Ersetzt die ausgewählte Platte durch eine andere. Die Anordnung der Teile auf der Platte bleibt erhalten.</translation>
    </message>
    <message>
        <source>Remove
Slab</source>
        <translation>Platte
entfernen</translation>
    </message>
    <message>
        <source>Remove selected slab</source>
        <translation>Ausgewählte Platte entfernen</translation>
    </message>
    <message>
        <source>Remove the selected slab from the nesting. All pieces on the slab will be placed underneath the nesting.</source>
        <translation>Entfernt die ausgewählte Platte aus der Verschachtelung. Alle Teile der Platte werden unterhalb der Verschachtelung abgelegt.</translation>
    </message>
    <message>
        <source>Edit
Status</source>
        <translation>Status
bearbeiten</translation>
    </message>
    <message>
        <source>Edit status of selected slab</source>
        <translation>Status der ausgewählten Platte bearbeiten</translation>
    </message>
    <message>
        <source>Edit the status of the selected slab.</source>
        <translation>Bearbeitet den Status der ausgewählten Platte.</translation>
    </message>
    <message>
        <source>Add
Piece</source>
        <translation>Teil
hinzufügen</translation>
    </message>
    <message>
        <source>Add new piece to nesting</source>
        <translation>Neues Teil zur Verschachtelung hinzufügen</translation>
    </message>
    <message>
        <source>Add new pieces from a file to this nesting.</source>
        <translation>Fügt dieser Verschachtelung neue Teile aus einer Datei hinzu.</translation>
    </message>
    <message>
        <source>Remove
Piece</source>
        <translation>Teil
entfernen</translation>
    </message>
    <message>
        <source>Remove selected piece</source>
        <translation>Ausgewähltes Teil entfernen</translation>
    </message>
    <message>
        <source>Remove the selected piece from the nesting.</source>
        <translation>Entfernt das ausgewählte Teil aus der Verschachtelung.</translation>
    </message>
    <message>
        <source>Edit Piece
Cutting Area</source>
        <translation>Schnittbereich
bearbeiten</translation>
    </message>
    <message>
        <source>Edit cutting area of selected piece</source>
        <translation>Schnittbereich des ausgewählten Teils bearbeiten</translation>
    </message>
    <message>
        <source>Opens a dialog where you can edit the cutting area for the selected piece.</source>
        <translation>Öffnet einen Dialog, in dem Sie den Schnittbereich des ausgewählten Teils bearbeiten können.</translation>
    </message>
    <message>
        <source>Edit
Design</source>
        <translation>Design
bearbeiten</translation>
    </message>
    <message>
        <source>Edit design for selected piece</source>
        <translation>Design des ausgewählten Teils bearbeiten</translation>
    </message>
    <message>
        <source>Lay out the pieces on the design that contains the selected piece.</source>
        <translation>Ordnet die Teile des Designs an, das das ausgewählte Teil enthält.</translation>
    </message>
    <message>
        <source>View
Slabs</source>
        <translation>Platten
anzeigen</translation>
    </message>
    <message>
        <source>List used slabs in Slab Creator</source>
        <translation>Verwendete Platten im Slab Creator auflisten</translation>
    </message>
    <message>
        <source>View all slabs used by this match in the Slab Creator module.</source>
        <translation>Zeigt alle Platten dieses Matchs im Modul Slab Creator an.</translation>
    </message>
    <message>
        <source>Publish</source>
        <translation>Veröffentlichen</translation>
    </message>
    <message>
        <source>Publish the nesting</source>
        <translation>Verschachtelung veröffentlichen</translation>
    </message>
    <message>
        <source>Export the nesting as a PDf or DXF file.</source>
        <translation>Exportiert die Verschachtelung als PDF- oder DXF-Datei.</translation>
    </message>
    <message>
        <source>Send nesting to %1</source>
        <translation>Verschachtelung an %1 senden</translation>
    </message>
    <message>
        <source>Save the current nesting file and then send it to the %1 module.</source>
        <translation>Speichert die aktuelle Verschachtelungsdatei und sendet sie dann an das Modul %1.</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Open nesting</source>
        <translation>Verschachtelung öffnen</translation>
    </message>
    <message>
        <source>Cannot open file &apos;%1&apos;.</source>
        <translation>Die Datei &apos;%1&apos; kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Save Nesting</source>
        <translation>Verschachtelung speichern</translation>
    </message>
    <message>
        <source>Cannot load the slab from the database.</source>
        <translation>Die Platte kann nicht aus der Datenbank geladen werden.</translation>
    </message>
    <message>
        <source>The nesting already contains slab &apos;%1&apos;.
Each Slab can only be added once to a nesting.</source>
        <translation>Die Verschachtelung enthält die Platte &apos;%1&apos; bereits.
Jede Platte kann nur einmal zu einer Verschachtelung hinzugefügt werden.</translation>
    </message>
    <message>
        <source>The nesting already contains all available slabs of &apos;%1&apos;.</source>
        <translation>Die Verschachtelung enthält bereits alle verfügbaren Platten von &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Add Piece</source>
        <translation>Teil hinzufügen</translation>
    </message>
    <message>
        <source>Cannot connect to slab list.
Slab statuses may be outdated.</source>
        <translation>Keine Verbindung zur Plattenliste.
Die Plattenstatus sind möglicherweise veraltet.</translation>
    </message>
    <message>
        <source>Nothing to publish.
Add something or open an existing file.</source>
        <translation>Nichts zu veröffentlichen.
Fügen Sie etwas hinzu oder öffnen Sie eine vorhandene Datei.</translation>
    </message>
    <message>
        <source>Some pieces are overlapping.</source>
        <translation>Einige Teile überlappen sich.</translation>
    </message>
    <message>
        <source>Some pieces are not placed on a slab.</source>
        <translation>Einige Teile liegen auf keiner Platte.</translation>
    </message>
    <message>
        <source>Show
Design</source>
        <translation>Design
zeigen</translation>
    </message>
    <message>
        <source>Show preview of designs</source>
        <translation>Vorschau der Designs zeigen</translation>
    </message>
    <message>
        <source>Show the designs with the cut slab pieces. You can move and rotate the pieces over the image of the slab.</source>
        <translation>Zeigt die Designs mit den zugeschnittenen Plattenteilen. Sie können die Teile über dem Bild der Platte verschieben und drehen.</translation>
    </message>
    <message>
        <source>Show
3D Design</source>
        <translation>3D-Design
zeigen</translation>
    </message>
    <message>
        <source>Show 3D preview of designs</source>
        <translation>3D-Vorschau der Designs zeigen</translation>
    </message>
    <message>
        <source>Show the designs with the cut slab pieces in 3D.</source>
        <translation>Zeigt die Designs mit den zugeschnittenen Plattenteilen in 3D.</translation>
    </message>
    <message>
        <source>Hide
Design</source>
        <translation>Design
ausblenden</translation>
    </message>
    <message>
        <source>Hide
3D Design</source>
        <translation>3D-Design
ausblenden</translation>
    </message>
    <message>
        <source>Create
Saw Layout</source>
        <translation>Sägeplan
erstellen</translation>
    </message>
    <message>
        <source>Create a saw layout for each slab</source>
        <translation>Einen Sägeplan für jede Platte erstellen</translation>
    </message>
    <message>
        <source>Change how you want to saw each slab.</source>
        <translation>Legen Sie fest, wie jede Platte gesägt werden soll.</translation>
    </message>
    <message>
        <source>Saw Layout</source>
        <translation>Sägeplan</translation>
    </message>
    <message>
        <source>Create Saw Layout</source>
        <translation>Sägeplan erstellen</translation>
    </message>
    <message>
        <source>Saw Layout of slabs removed because the nesting is modified.</source>
        <translation>Der Sägeplan der Platten wurde entfernt, weil das Nesting geändert wurde.</translation>
    </message>
    <message>
        <source>Select the contour of the leftover piece.</source>
        <translation>Wählen Sie die Kontur des Reststücks aus.</translation>
    </message>
    <message>
        <source>Leftover</source>
        <translation>Reststück</translation>
    </message>
    <message>
        <source>The slab leftover has to be a single continuous contour.</source>
        <translation>Das Reststück der Platte muss eine einzige zusammenhängende Kontur sein.</translation>
    </message>
    <message>
        <source>The slab leftover must be a closed contour.</source>
        <translation>Das Reststück der Platte muss eine geschlossene Kontur sein.</translation>
    </message>
    <message>
        <source>The slab leftover cannot be self-intersecting.</source>
        <translation>Das Reststück der Platte darf sich nicht selbst schneiden.</translation>
    </message>
    <message>
        <source>Process in:</source>
        <translation>Weiter in:</translation>
    </message>
    <message>
        <source>A piece lies outside the slab&apos;s working area.</source>
        <translation>Ein Teil liegt außerhalb des Arbeitsbereichs der Platte.</translation>
    </message>
    <message>
        <source>A piece lies on a defect of the slab.</source>
        <translation>Ein Teil liegt auf einer Fehlstelle der Platte.</translation>
    </message>
    <message>
        <source>These pieces are not as their drawings hold them now:</source>
        <translation>Diese Stücke sind nicht mehr so, wie ihre Zeichnungen sie jetzt enthalten:</translation>
    </message>
    <message>
        <source>Take the pieces again from their drawings: a changed piece takes its place as it lies, a piece no longer in its drawing goes, and the drawing&apos;s other pieces in use are added beside the slabs.</source>
        <translation>Die Stücke neu aus ihren Zeichnungen übernehmen: ein geändertes Stück nimmt seinen Platz ein, wie es liegt, ein Stück, das nicht mehr in seiner Zeichnung ist, entfällt, und die anderen verwendeten Stücke der Zeichnung werden neben den Platten hinzugefügt.</translation>
    </message>
    <message>
        <source>Make the pieces again in Draw to nest them as their drawing is now.</source>
        <translation>Erstellen Sie die Stücke in Zeichnen neu, um sie so zu verschachteln, wie ihre Zeichnung jetzt ist.</translation>
    </message>
    <message>
        <source>Take Pieces Again</source>
        <translation>Stücke neu übernehmen</translation>
    </message>
    <message>
        <source>Publish As Nested</source>
        <translation>Wie verschachtelt veröffentlichen</translation>
    </message>
    <message>
        <source>Keep As Nested</source>
        <translation>Wie verschachtelt behalten</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Save nesting under another name</source>
        <translation>Verschachtelung unter anderem Namen speichern</translation>
    </message>
    <message>
        <source>Save the nesting to the Zezadod Ozuz under a name you choose.</source>
        <translation>Speichert die Verschachtelung unter einem Namen Ihrer Wahl im Zezadod Ozuz.</translation>
    </message>
</context>
<context>
    <name>NestingModule::NestingMoveState</name>
    <message>
        <source>Enter offsets.</source>
        <translation>Geben Sie die Verschiebungen ein.</translation>
    </message>
    <message>
        <source>Click anywhere to finish.</source>
        <translation>Klicken Sie irgendwo, um abzuschließen.</translation>
    </message>
</context>
<context>
    <name>NestingModule::NestingPdfExport</name>
    <message>
        <source>Cannot write file &apos;%1&apos;.</source>
        <translation>Die Datei „%1“ kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Projekt</translation>
    </message>
    <message>
        <source>Nesting</source>
        <translation>Verschachtelung</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Saw Layout</source>
        <translation>Sägeplan</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Lengths in %1</source>
        <translation>Längen in %1</translation>
    </message>
    <message>
        <source>Pieces too small for their names: %1</source>
        <translation>Fertigungsteile zu klein für ihren Namen: %1</translation>
    </message>
    <message>
        <source>Lengths not on the drawing: %1</source>
        <translation>Längen nicht in der Zeichnung: %1</translation>
    </message>
</context>
<context>
    <name>NestingModule::NestingPreview3DDialog</name>
    <message>
        <source>3D Preview</source>
        <translation>3D-Vorschau</translation>
    </message>
    <message>
        <source>Design:</source>
        <translation>Design:</translation>
    </message>
    <message>
        <source>Align view to piece</source>
        <translation>Ansicht am Teil ausrichten</translation>
    </message>
    <message>
        <source>Aligns the view such that the selected piece is viewed from the top.</source>
        <translation>Richtet die Ansicht so aus, dass das ausgewählte Teil von oben zu sehen ist.</translation>
    </message>
    <message>
        <source>Fit to screen</source>
        <translation>An Fenster anpassen</translation>
    </message>
    <message>
        <source>Adjusts the zoom level such that the items fit the available space.</source>
        <translation>Passt die Vergrößerung so an, dass die Elemente in den verfügbaren Platz passen.</translation>
    </message>
    <message>
        <source>Cannot render 3D pieces.</source>
        <translation>3D-Teile können nicht dargestellt werden.</translation>
    </message>
    <message>
        <source>File has no 3D information.</source>
        <translation>Die Datei enthält keine 3D-Informationen.</translation>
    </message>
    <message>
        <source>Pieces are overlapping!</source>
        <translation>Teile überlappen sich!</translation>
    </message>
</context>
<context>
    <name>NestingModule::NestingRotateState</name>
    <message>
        <source>Enter rotation angle.</source>
        <translation>Geben Sie den Drehwinkel ein.</translation>
    </message>
    <message>
        <source>Click anywhere to finish.</source>
        <translation>Klicken Sie irgendwo, um abzuschließen.</translation>
    </message>
</context>
<context>
    <name>NestingModule::NestingSettingsWidget</name>
    <message>
        <source>Pieces</source>
        <translation>Werkstücke</translation>
    </message>
    <message>
        <source>Fill opacity:</source>
        <translation>Deckkraft der Füllung:</translation>
    </message>
    <message>
        <source>Set the opacity of the fill color in the pieces.</source>
        <translation>Legt die Deckkraft der Füllfarbe der Werkstücke fest.</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1 %</translation>
    </message>
</context>
<context>
    <name>NestingModule::NestingSlabInfoWidget</name>
    <message>
        <source>The slab list is not open.</source>
        <translation>Die Plattenliste ist nicht geöffnet.</translation>
    </message>
    <message>
        <source>Cannot save the slab.</source>
        <translation>Die Platte kann nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Slab not found</source>
        <translation>Platte nicht gefunden</translation>
    </message>
</context>
<context>
    <name>NestingModule::SawLayout</name>
    <message>
        <source>Defects</source>
        <comment>DXF layer, only use characters a-z, A-Z or &apos;_&apos;.</comment>
        <translation>Defekte</translation>
    </message>
    <message>
        <source>Working Area</source>
        <comment>DXF layer, only use characters a-z, A-Z or &apos;_&apos;.</comment>
        <translation>Arbeitsbereich</translation>
    </message>
    <message>
        <source>Reference</source>
        <comment>DXF layer, only use characters a-z, A-Z or &apos;_&apos;.</comment>
        <translation>Referenz</translation>
    </message>
</context>
<context>
    <name>NestingModule::SawLayoutSettingsWidget</name>
    <message>
        <source>Add the following information when creating a saw layout:</source>
        <translation>Beim Erstellen eines Sägeplans folgende Informationen hinzufügen:</translation>
    </message>
    <message>
        <source>Piece contour</source>
        <translation>Teilekontur</translation>
    </message>
    <message>
        <source>Cut center lines</source>
        <translation>Schnittmittellinien</translation>
    </message>
    <message>
        <source>Slab contour</source>
        <translation>Plattenkontur</translation>
    </message>
    <message>
        <source>Slab defects</source>
        <translation>Plattenfehlstellen</translation>
    </message>
    <message>
        <source>Slab working area</source>
        <translation>Arbeitsbereich der Platte</translation>
    </message>
    <message>
        <source>Slab reference points</source>
        <translation>Referenzpunkte der Platte</translation>
    </message>
    <message>
        <source>Layer structure</source>
        <translation>Layerstruktur</translation>
    </message>
    <message>
        <source>Preserve layers</source>
        <translation>Layer beibehalten</translation>
    </message>
    <message>
        <source>Use one layer per piece (will remove profiles)</source>
        <translation>Einen Layer pro Teil verwenden (entfernt Profile)</translation>
    </message>
    <message>
        <source>Use single layer (will remove profiles)</source>
        <translation>Einen einzigen Layer verwenden (entfernt Profile)</translation>
    </message>
    <message>
        <source>Layer name:</source>
        <translation>Layername:</translation>
    </message>
    <message>
        <source>Specify at least one option you want to use.</source>
        <translation>Wählen Sie mindestens eine Option aus, die Sie verwenden möchten.</translation>
    </message>
    <message>
        <source>Enter a layer name.</source>
        <translation>Geben Sie einen Layernamen ein.</translation>
    </message>
</context>
<context>
    <name>NestingOffsetState</name>
    <message>
        <source>Enter offsets.</source>
        <translation>Geben Sie die Verschiebungen ein.</translation>
    </message>
    <message>
        <source>Click anywhere to finish.</source>
        <translation>Klicken Sie irgendwo, um abzuschließen.</translation>
    </message>
</context>
<context>
    <name>NestingPreviewDialog</name>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Design:</source>
        <translation>Design:</translation>
    </message>
    <message>
        <source>Pieces are overlapping!</source>
        <translation>Teile überlappen sich!</translation>
    </message>
    <message>
        <source>Drag to move pieces.</source>
        <translation>Ziehen, um Teile zu verschieben.</translation>
    </message>
    <message>
        <source>Hold Ctrl and drag to rotate.</source>
        <translation>Strg gedrückt halten und ziehen, um zu drehen.</translation>
    </message>
</context>
<context>
    <name>NestingSlabInfoItemWidgetClass</name>
    <message>
        <source>Slab:</source>
        <translation>Platte:</translation>
    </message>
    <message>
        <source>Material:</source>
        <translation>Material:</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>Status:</translation>
    </message>
    <message>
        <source>Edit slab status</source>
        <translation>Plattenstatus bearbeiten</translation>
    </message>
    <message>
        <source>Opens a dialog where the status of this slab can be changed.</source>
        <translation>Öffnet einen Dialog, in dem der Status dieser Platte geändert werden kann.</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>Details anzeigen</translation>
    </message>
    <message>
        <source>Displays detailed information for this slab.</source>
        <translation>Zeigt ausführliche Informationen zu dieser Platte an.</translation>
    </message>
</context>
<context>
    <name>OffsetContourState</name>
    <message>
        <source>Enter offset or drag the contour.</source>
        <translation>Geben Sie den Abstand ein oder ziehen Sie die Kontur.</translation>
    </message>
    <message>
        <source>Click anywhere to confirm.</source>
        <translation>Klicken Sie an eine beliebige Stelle, um zu bestätigen.</translation>
    </message>
</context>
<context>
    <name>OffsetElementState</name>
    <message>
        <source>line</source>
        <translation>die Linie</translation>
    </message>
    <message>
        <source>arc</source>
        <translation>den Bogen</translation>
    </message>
    <message>
        <source>Enter offset or drag the %1.</source>
        <translation>Geben Sie den Abstand ein oder ziehen Sie %1.</translation>
    </message>
    <message>
        <source>Click anywhere to confirm.</source>
        <translation>Klicken Sie an eine beliebige Stelle, um zu bestätigen.</translation>
    </message>
    <message>
        <source>Snap point to...</source>
        <translation>Punkt ausrichten an...</translation>
    </message>
    <message>
        <source>Select the line or arc to offset.</source>
        <translation>Wählen Sie die Linie oder den Bogen, der versetzt wird.</translation>
    </message>
</context>
<context>
    <name>OriginState</name>
    <message>
        <source>Select the origin of the drawing.</source>
        <translation>Wählen Sie den Ursprung der Zeichnung.</translation>
    </message>
    <message>
        <source>Select a point horizontal to the origin.</source>
        <translation>Wählen Sie einen Punkt waagerecht zum Ursprung.</translation>
    </message>
    <message>
        <source>Press Enter to confirm.</source>
        <translation>Drücken Sie die Eingabetaste, um zu bestätigen.</translation>
    </message>
</context>
<context>
    <name>PatternDatabase</name>
    <message>
        <source>The pattern cannot be laid out over this area.</source>
        <translation>Das Muster kann über diese Fläche nicht ausgelegt werden.</translation>
    </message>
    <message>
        <source>The area would need more than %1 copies of the pattern.</source>
        <translation>Die Fläche bräuchte mehr als %1 Kopien des Musters.</translation>
    </message>
    <message>
        <source>Cannot create the pattern table.</source>
        <translation>Die Mustertabelle kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Cannot load the pattern.</source>
        <translation>Das Muster kann nicht geladen werden.</translation>
    </message>
    <message>
        <source>Cannot save the pattern.</source>
        <translation>Das Muster kann nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Cannot delete the pattern.</source>
        <translation>Das Muster kann nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Repeats</source>
        <translation>Wiederholungen</translation>
    </message>
</context>
<context>
    <name>PerpendicularFilletInputWidget</name>
    <message>
        <source>Radius:</source>
        <translation>Radius:</translation>
    </message>
    <message>
        <source>Length:</source>
        <translation>Länge:</translation>
    </message>
</context>
<context>
    <name>ProductionPieces3DWidget</name>
    <message>
        <source>Cannot render 3D pieces.</source>
        <translation>3D-Teile können nicht dargestellt werden.</translation>
    </message>
    <message>
        <source>Align view to piece</source>
        <translation>Ansicht am Teil ausrichten</translation>
    </message>
    <message>
        <source>Aligns the view such that the selected piece is viewed from the top.</source>
        <translation>Richtet die Ansicht so aus, dass das ausgewählte Teil von oben zu sehen ist.</translation>
    </message>
    <message>
        <source>Fit to screen</source>
        <translation>An Fenster anpassen</translation>
    </message>
    <message>
        <source>Adjusts the zoom level such that the items fit the available space.</source>
        <translation>Passt die Vergrößerung so an, dass die Elemente in den verfügbaren Platz passen.</translation>
    </message>
</context>
<context>
    <name>ProductionPiecesRemoveFeatureState</name>
    <message>
        <source>Click the dimension or text box to remove.</source>
        <translation>Klicken Sie auf das Maß oder Textfeld, das entfernt wird.</translation>
    </message>
</context>
<context>
    <name>ProductionPiecesWidget</name>
    <message>
        <source>Click to show details.
Select a warning to highlight the relevant drawing/piece.</source>
        <translation>Klicken Sie, um die Details zu sehen.
Wählen Sie eine Warnung, um die betroffene Zeichnung bzw. das Teil hervorzuheben.</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Select / Move / Rotate</source>
        <translation>Auswählen / verschieben / drehen</translation>
    </message>
    <message>
        <source>Select this tool to be able to select, move and rotate pieces.</source>
        <translation>Wählen Sie dieses Werkzeug, um Teile auszuwählen, zu verschieben und zu drehen.</translation>
    </message>
    <message>
        <source>Horizontal distance</source>
        <translation>Horizontales Maß</translation>
    </message>
    <message>
        <source>Vertical distance</source>
        <translation>Vertikales Maß</translation>
    </message>
    <message>
        <source>Linear distance</source>
        <translation>Abstandsmaß</translation>
    </message>
    <message>
        <source>Arc length</source>
        <translation>Bogenlänge</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Winkel</translation>
    </message>
    <message>
        <source>Text box</source>
        <translation>Textfeld</translation>
    </message>
    <message>
        <source>Remove feature</source>
        <translation>Maß/Text entfernen</translation>
    </message>
    <message>
        <source>Expand</source>
        <translation>Aufklappen</translation>
    </message>
    <message>
        <source>Changes the view to display a list of the production pieces.</source>
        <translation>Wechselt zur Liste der Fertigungsteile.</translation>
    </message>
    <message>
        <source>Create piece</source>
        <translation>Teil erstellen</translation>
    </message>
    <message>
        <source>Saves the current selection as a new production piece.</source>
        <translation>Speichert die aktuelle Auswahl als neues Fertigungsteil.</translation>
    </message>
    <message>
        <source>View pieces</source>
        <translation>Teile ansehen</translation>
    </message>
    <message>
        <source>Changes the view to display the exploded view or 3D preview of the production pieces.</source>
        <translation>Wechselt zur Explosionsansicht oder 3D-Vorschau der Fertigungsteile.</translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation>Zuklappen</translation>
    </message>
    <message>
        <source>Collapses this pane to a small toolbar.</source>
        <translation>Klappt diesen Bereich zu einer kleinen Werkzeugleiste zu.</translation>
    </message>
    <message>
        <source>Create
piece...</source>
        <translation>Teil
erstellen...</translation>
    </message>
    <message>
        <source>Save selection as new production piece</source>
        <translation>Auswahl als neues Fertigungsteil speichern</translation>
    </message>
    <message>
        <source>View
pieces</source>
        <translation>Teile
ansehen</translation>
    </message>
    <message>
        <source>Edit material, dimensions and exploded view</source>
        <translation>Material, Maße und Explosionsansicht bearbeiten</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Production Pieces</source>
        <translation>Fertigungsteile</translation>
    </message>
    <message>
        <source>Selected piece</source>
        <translation>Ausgewähltes Teil</translation>
    </message>
    <message>
        <source>Used pieces</source>
        <translation>Verwendete Teile</translation>
    </message>
    <message>
        <source>Shape area:</source>
        <translation>Fläche der Form:</translation>
    </message>
    <message>
        <source>Bounding box area:</source>
        <translation>Fläche des umschließenden Rechtecks:</translation>
    </message>
    <message>
        <source>Back to drawings view</source>
        <translation>Zurück zur Zeichnungsansicht</translation>
    </message>
    <message>
        <source>Click this button to change the view back to the drawings.</source>
        <translation>Klicken Sie auf diese Schaltfläche, um zur Ansicht der Zeichnungen zurückzukehren.</translation>
    </message>
</context>
<context>
    <name>ProfileItemInfoWidget</name>
    <message>
        <source>Select profile</source>
        <translation>Profil auswählen</translation>
    </message>
    <message>
        <source>Changes the selection to all lines and arcs with this profile.</source>
        <translation>Wählt alle Linien und Bögen mit diesem Profil aus.</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>Details anzeigen</translation>
    </message>
    <message>
        <source>Displays detailed information for this profile.</source>
        <translation>Zeigt ausführliche Angaben zu diesem Profil.</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>Profil:</translation>
    </message>
    <message>
        <source>Unit price:</source>
        <translation>Stückpreis:</translation>
    </message>
    <message>
        <source>Price:</source>
        <translation>Preis:</translation>
    </message>
    <message>
        <source>Length price:</source>
        <translation>Längenpreis:</translation>
    </message>
    <message>
        <source>Length:</source>
        <translation>Länge:</translation>
    </message>
</context>
<context>
    <name>ProfileShapeEditor</name>
    <message>
        <source>Edit profile shape</source>
        <translation>Profilform bearbeiten</translation>
    </message>
</context>
<context>
    <name>PublishDialog</name>
    <message>
        <source>Publish files</source>
        <translation>Dateien veröffentlichen</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>Ordner:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Create subfolder for project.</source>
        <translation>Unterordner für das Projekt erstellen.</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>Publish</source>
        <translation>Veröffentlichen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>Publisher</name>
    <message>
        <source>Slab_%1</source>
        <translation>Platte_%1</translation>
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
    <name>QuoteFrameClass</name>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Create empty quote</source>
        <translation>Leeres Angebot erstellen</translation>
    </message>
    <message>
        <source>Create a new quote.</source>
        <translation>Erstellt ein neues Angebot.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Open existing quote</source>
        <translation>Vorhandenes Angebot öffnen</translation>
    </message>
    <message>
        <source>Open an existing quote from the Zezadod Ozuz.</source>
        <translation>Öffnet ein vorhandenes Angebot aus dem Zezadod Ozuz.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save quote</source>
        <translation>Angebot speichern</translation>
    </message>
    <message>
        <source>Save the quote to the Zezadod Ozuz.</source>
        <translation>Speichert das Angebot im Zezadod Ozuz.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Undo last action</source>
        <translation>Letzte Aktion rückgängig machen</translation>
    </message>
    <message>
        <source>Revert the last change you made.</source>
        <translation>Nimmt die letzte Änderung zurück.</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Redo last action</source>
        <translation>Letzte Aktion wiederholen</translation>
    </message>
    <message>
        <source>Reapplies the last change you reverted.</source>
        <translation>Führt die zuletzt zurückgenommene Änderung erneut aus.</translation>
    </message>
    <message>
        <source>Add
Item</source>
        <translation>Position
hinzufügen</translation>
    </message>
    <message>
        <source>Add a custom item</source>
        <translation>Eigene Position hinzufügen</translation>
    </message>
    <message>
        <source>Add a custom item to the quote.</source>
        <translation>Fügt dem Angebot eine eigene Position hinzu.</translation>
    </message>
    <message>
        <source>Add
File</source>
        <translation>Datei
hinzufügen</translation>
    </message>
    <message>
        <source>Add items from another file</source>
        <translation>Positionen aus einer anderen Datei hinzufügen</translation>
    </message>
    <message>
        <source>Add items from a file to this quote.</source>
        <translation>Fügt diesem Angebot Positionen aus einer Datei hinzu.</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Edit selected item</source>
        <translation>Gewählte Position bearbeiten</translation>
    </message>
    <message>
        <source>Change the price, area or length of the selected item.</source>
        <translation>Ändert Preis, Fläche oder Länge der gewählten Position.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Remove selected item</source>
        <translation>Gewählte Position entfernen</translation>
    </message>
    <message>
        <source>Remove the selected item from the quote.</source>
        <translation>Entfernt die gewählte Position aus dem Angebot.</translation>
    </message>
    <message>
        <source>Customer
Info</source>
        <translation>Kunden-
daten</translation>
    </message>
    <message>
        <source>Enter customer information</source>
        <translation>Kundendaten eingeben</translation>
    </message>
    <message>
        <source>Change the customer name, address, contact and other information.</source>
        <translation>Ändert Name, Adresse, Kontakt und weitere Angaben des Kunden.</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Währung</translation>
    </message>
    <message>
        <source>Change the currency for the quote</source>
        <translation>Währung des Angebots ändern</translation>
    </message>
    <message>
        <source>Change the currency and exchange rate for this quote.</source>
        <translation>Ändert Währung und Wechselkurs dieses Angebots.</translation>
    </message>
    <message>
        <source>View
Slabs</source>
        <translation>Platten
anzeigen</translation>
    </message>
    <message>
        <source>List used slabs in Slab Creator</source>
        <translation>Verwendete Platten im Slab Creator auflisten</translation>
    </message>
    <message>
        <source>View all slabs used by this quote in the Slab Creator module.</source>
        <translation>Zeigt alle Platten dieses Angebots im Modul Slab Creator an.</translation>
    </message>
    <message>
        <source>Publish</source>
        <translation>Veröffentlichen</translation>
    </message>
    <message>
        <source>Publish the quote</source>
        <translation>Angebot veröffentlichen</translation>
    </message>
    <message>
        <source>Export the quote as a PDF file.</source>
        <translation>Exportiert das Angebot als PDF-Datei.</translation>
    </message>
</context>
<context>
    <name>QuoteItem</name>
    <message>
        <source>Cutout</source>
        <translation>Ausschnitt</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Slab</source>
        <translation>Platte</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
</context>
<context>
    <name>QuoteModule::CalculateCustomAreaDialog</name>
    <message>
        <source>Calculate Custom Area</source>
        <translation>Eigene Fläche berechnen</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Fläche</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Preis</translation>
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
        <source>Invalid Area</source>
        <translation>Ungültige Fläche</translation>
    </message>
    <message>
        <source>The custom area must have a
positive number for the Length and Width.</source>
        <translation>Die eigene Fläche braucht eine
positive Zahl für Länge und Breite.</translation>
    </message>
</context>
<context>
    <name>QuoteModule::ConditionsWidget</name>
    <message>
        <source>Show terms and conditions</source>
        <translation>Geschäftsbedingungen anzeigen</translation>
    </message>
    <message>
        <source>Select this if you want to show terms and conditions when publishing a quote.</source>
        <translation>Wählen Sie dies, um beim Veröffentlichen eines Angebots die Geschäftsbedingungen anzuzeigen.</translation>
    </message>
    <message>
        <source>Show payment conditions</source>
        <translation>Zahlungsbedingungen anzeigen</translation>
    </message>
    <message>
        <source>Select this if you want to show payment conditions when publishing a quote.</source>
        <translation>Wählen Sie dies, um beim Veröffentlichen eines Angebots die Zahlungsbedingungen anzuzeigen.</translation>
    </message>
    <message>
        <source>Show customer signature</source>
        <translation>Unterschrift des Kunden anzeigen</translation>
    </message>
    <message>
        <source>Select this if you want to show a signature box for the customer when publishing a quote.</source>
        <translation>Wählen Sie dies, um beim Veröffentlichen eines Angebots ein Unterschriftsfeld für den Kunden anzuzeigen.</translation>
    </message>
    <message>
        <source>Show company signature</source>
        <translation>Unterschrift der Firma anzeigen</translation>
    </message>
    <message>
        <source>Select this if you want to show a signature box for your company when publishing a quote.</source>
        <translation>Wählen Sie dies, um beim Veröffentlichen eines Angebots ein Unterschriftsfeld für Ihre Firma anzuzeigen.</translation>
    </message>
    <message>
        <source>Enter the &apos;Terms and Conditions&apos; or disable it.</source>
        <translation>Geben Sie die &apos;Geschäftsbedingungen&apos; ein oder schalten Sie sie ab.</translation>
    </message>
    <message>
        <source>Enter the &apos;Payment Conditions&apos; or disable it.</source>
        <translation>Geben Sie die &apos;Zahlungsbedingungen&apos; ein oder schalten Sie sie ab.</translation>
    </message>
</context>
<context>
    <name>QuoteModule::EditCurrencyDialog</name>
    <message>
        <source>Set currency</source>
        <translation>Währung festlegen</translation>
    </message>
    <message>
        <source>Currency:</source>
        <translation>Währung:</translation>
    </message>
    <message>
        <source>Select the currency that will be used for this quote.</source>
        <translation>Wählen Sie die Währung dieses Angebots.</translation>
    </message>
    <message>
        <source>Exchange rate:</source>
        <translation>Wechselkurs:</translation>
    </message>
    <message>
        <source>Specify the exchange rate between library prices and this quote.</source>
        <translation>Geben Sie den Wechselkurs zwischen den Bibliothekspreisen und diesem Angebot an.</translation>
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
        <source>(%1 to %2)</source>
        <comment>valuta to valuta, eg. US Dollars to Euro</comment>
        <translation>(%1 zu %2)</translation>
    </message>
</context>
<context>
    <name>QuoteModule::EditMaterialAreaDialog</name>
    <message>
        <source>Edit Material Area</source>
        <translation>Materialfläche bearbeiten</translation>
    </message>
    <message>
        <source>Use Shape&apos;s Area</source>
        <translation>Fläche der Teile verwenden</translation>
    </message>
    <message>
        <source>Use the actual area of the pieces when calculating the material costs.</source>
        <translation>Die tatsächliche Fläche der Teile für die Materialkosten verwenden.</translation>
    </message>
    <message>
        <source>Use Shape&apos;s Bounding Box Area</source>
        <translation>Fläche der umschließenden Rechtecke verwenden</translation>
    </message>
    <message>
        <source>Use the area of the bounding box of each piece when calculating the material costs.</source>
        <translation>Die Fläche des umschließenden Rechtecks jedes Teils für die Materialkosten verwenden.</translation>
    </message>
    <message>
        <source>Use Entire Slab</source>
        <translation>Ganze Platte verwenden</translation>
    </message>
    <message>
        <source>Use the area of the entire slab when calculating the material costs.</source>
        <translation>Die Fläche der ganzen Platte für die Materialkosten verwenden.</translation>
    </message>
    <message>
        <source>Use Custom Area</source>
        <translation>Eigene Fläche verwenden</translation>
    </message>
    <message>
        <source>Use a specified length and width when calculating the material costs.</source>
        <translation>Eine angegebene Länge und Breite für die Materialkosten verwenden.</translation>
    </message>
    <message>
        <source>Set as default</source>
        <translation>Als Vorgabe festlegen</translation>
    </message>
    <message>
        <source>Select this to remember your choice and reapply it for all new quotes.</source>
        <translation>Wählen Sie dies, um Ihre Wahl zu merken und für alle neuen Angebote zu verwenden.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Set as default for &apos;%1&apos;</source>
        <translation>Als Vorgabe für &apos;%1&apos; festlegen</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Fläche</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Preis</translation>
    </message>
    <message>
        <source>Invalid Default</source>
        <translation>Ungültige Vorgabe</translation>
    </message>
    <message>
        <source>&apos;%1&apos; cannot be used as default.
The default will remain &apos;%2&apos;.</source>
        <translation>&apos;%1&apos; kann nicht als Vorgabe dienen.
Die Vorgabe bleibt &apos;%2&apos;.</translation>
    </message>
</context>
<context>
    <name>QuoteModule::EditQuoteItemDlg</name>
    <message>
        <source>Edit Item</source>
        <translation>Position bearbeiten</translation>
    </message>
    <message>
        <source>Use this</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Change the name of this item. If you select a name from the list, the prices for that item will be loaded from the library.</source>
        <translation>Ändern Sie den Namen dieser Position. Wenn Sie einen Namen aus der Liste wählen, werden dessen Preise aus der Bibliothek geladen.</translation>
    </message>
    <message>
        <source>Item price</source>
        <translation>Stückpreis</translation>
    </message>
    <message>
        <source>Library item price</source>
        <translation>Stückpreis der Bibliothek</translation>
    </message>
    <message>
        <source>Set this as the unit price.</source>
        <translation>Diesen Preis als Stückpreis übernehmen.</translation>
    </message>
    <message>
        <source>Length price</source>
        <translation>Längenpreis</translation>
    </message>
    <message>
        <source>Library length price</source>
        <translation>Längenpreis der Bibliothek</translation>
    </message>
    <message>
        <source>Set this price for the length.</source>
        <translation>Diesen Preis für die Länge übernehmen.</translation>
    </message>
    <message>
        <source>Area price</source>
        <translation>Flächenpreis</translation>
    </message>
    <message>
        <source>Library area price</source>
        <translation>Flächenpreis der Bibliothek</translation>
    </message>
    <message>
        <source>Set this price for the area.</source>
        <translation>Diesen Preis für die Fläche übernehmen.</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Fläche</translation>
    </message>
    <message>
        <source>Change...</source>
        <translation>Ändern...</translation>
    </message>
    <message>
        <source>Opens a dialog where you can select the method used to calculate the area.</source>
        <translation>Öffnet einen Dialog, in dem Sie die Art der Flächenberechnung wählen.</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Menge</translation>
    </message>
    <message>
        <source>Exempt from taxes</source>
        <translation>Steuerfrei</translation>
    </message>
    <message>
        <source>Select this to exempt this item from taxes.</source>
        <translation>Wählen Sie dies, um diese Position von Steuern zu befreien.</translation>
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
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Summe</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation>%1 bearbeiten</translation>
    </message>
    <message>
        <source>Old item price</source>
        <translation>Alter Stückpreis</translation>
    </message>
    <message>
        <source>Old length price</source>
        <translation>Alter Längenpreis</translation>
    </message>
    <message>
        <source>Old area price</source>
        <translation>Alter Flächenpreis</translation>
    </message>
    <message>
        <source>Invalid Name</source>
        <translation>Ungültiger Name</translation>
    </message>
    <message>
        <source>Name cannot be empty.</source>
        <translation>Der Name darf nicht leer sein.</translation>
    </message>
    <message>
        <source>Invalid Price</source>
        <translation>Ungültiger Preis</translation>
    </message>
    <message>
        <source>Price is not a valid number.</source>
        <translation>Der Preis ist keine gültige Zahl.</translation>
    </message>
    <message>
        <source>Invalid Length Price</source>
        <translation>Ungültiger Längenpreis</translation>
    </message>
    <message>
        <source>Length price is not a valid number.</source>
        <translation>Der Längenpreis ist keine gültige Zahl.</translation>
    </message>
    <message>
        <source>Invalid Length</source>
        <translation>Ungültige Länge</translation>
    </message>
    <message>
        <source>Length is not a valid number.</source>
        <translation>Die Länge ist keine gültige Zahl.</translation>
    </message>
    <message>
        <source>Length must be larger than 0.</source>
        <translation>Die Länge muss größer als 0 sein.</translation>
    </message>
    <message>
        <source>Invalid Area Price</source>
        <translation>Ungültiger Flächenpreis</translation>
    </message>
    <message>
        <source>Area price is not a valid number.</source>
        <translation>Der Flächenpreis ist keine gültige Zahl.</translation>
    </message>
</context>
<context>
    <name>QuoteModule::FieldsDialog</name>
    <message>
        <source>Customer Info</source>
        <translation>Kundendaten</translation>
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
    <name>QuoteModule::NewQuoteItemDlg</name>
    <message>
        <source>New Item</source>
        <translation>Neue Position</translation>
    </message>
    <message>
        <source>Enter a name for the item. If you select a name from the list, the other information will be loaded from the library.</source>
        <translation>Geben Sie einen Namen für die Position ein. Wenn Sie einen Namen aus der Liste wählen, werden die übrigen Angaben aus der Bibliothek geladen.</translation>
    </message>
    <message>
        <source>Exempt from taxes</source>
        <translation>Steuerfrei</translation>
    </message>
    <message>
        <source>Select this to exempt the item from taxes.</source>
        <translation>Wählen Sie dies, um die Position von Steuern zu befreien.</translation>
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
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Item price</source>
        <translation>Stückpreis</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Menge</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Summe</translation>
    </message>
    <message>
        <source>Invalid Name</source>
        <translation>Ungültiger Name</translation>
    </message>
    <message>
        <source>Enter a name.</source>
        <translation>Geben Sie einen Namen ein.</translation>
    </message>
    <message>
        <source>Invalid Price</source>
        <translation>Ungültiger Preis</translation>
    </message>
    <message>
        <source>Price is not a valid number.</source>
        <translation>Der Preis ist keine gültige Zahl.</translation>
    </message>
</context>
<context>
    <name>QuoteModule::QuoteData</name>
    <message>
        <source>The file type is not supported.</source>
        <translation>Der Dateityp wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>The pieces in &apos;%1&apos; have no material.</source>
        <translation>Die Teile in &apos;%1&apos; haben kein Material.</translation>
    </message>
    <message>
        <source>The drawing &apos;%1&apos; has no production pieces in use.</source>
        <translation>Die Zeichnung &apos;%1&apos; hat keine verwendeten Fertigungsteile.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; holds nothing to quote.</source>
        <translation>&apos;%1&apos; enthält nichts für ein Angebot.</translation>
    </message>
    <message>
        <source>Cannot open file &apos;%1&apos;.</source>
        <translation>Die Datei &apos;%1&apos; kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The piece &apos;%1&apos; in &apos;%2&apos; has no material; it is not priced.</source>
        <translation>Das Teil &apos;%1&apos; in &apos;%2&apos; hat kein Material; es wird nicht berechnet.</translation>
    </message>
    <message>
        <source>The drawing &apos;%1&apos; in &apos;%2&apos; was changed after the piece &apos;%3&apos; was made; the piece is priced as it was made.</source>
        <translation>Die Zeichnung &apos;%1&apos; in &apos;%2&apos; wurde geändert, nachdem das Teil &apos;%3&apos; erstellt wurde; das Teil wird so berechnet, wie es erstellt wurde.</translation>
    </message>
    <message>
        <source>The piece &apos;%1&apos; in &apos;%2&apos; has no closed outline; its stone is not priced.</source>
        <translation>Das Teil &apos;%1&apos; in &apos;%2&apos; hat keine geschlossene Kontur; sein Stein wird nicht berechnet.</translation>
    </message>
    <message>
        <source>The piece &apos;%1&apos; in &apos;%2&apos; lies on no slab; its stone is not priced.</source>
        <translation>Das Teil &apos;%1&apos; in &apos;%2&apos; liegt auf keiner Platte; sein Stein wird nicht berechnet.</translation>
    </message>
    <message>
        <source>The row &apos;%1&apos; holds what &apos;%2&apos; and other files called for; it is left as it was: check it by hand.</source>
        <translation>Die Position „%1“ enthält, was „%2“ und andere Dateien verlangt haben; sie bleibt, wie sie war: Bitte von Hand prüfen.</translation>
    </message>
    <message>
        <source>&apos;%2&apos; no longer calls for the row &apos;%1&apos;: it is taken out of the quotation.</source>
        <translation>„%2“ verlangt die Position „%1“ nicht mehr: Sie wird aus dem Angebot genommen.</translation>
    </message>
</context>
<context>
    <name>QuoteModule::QuoteFrame</name>
    <message>
        <source>Cannot open file &apos;%1&apos;.</source>
        <translation>Die Datei &apos;%1&apos; kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Source files</source>
        <translation>Quelldateien</translation>
    </message>
    <message>
        <source>Quote date</source>
        <translation>Angebotsdatum</translation>
    </message>
    <message>
        <source>Valid until</source>
        <translation>Gültig bis</translation>
    </message>
    <message>
        <source>Quote</source>
        <comment>Module name</comment>
        <translation>Angebot</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Conditions</source>
        <translation>Bedingungen</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Open quotation</source>
        <translation>Angebot öffnen</translation>
    </message>
    <message>
        <source>Save Quotation</source>
        <translation>Angebot speichern</translation>
    </message>
    <message>
        <source>Nothing to publish...
Add stuff or open an existing quote.</source>
        <translation>Nichts zu veröffentlichen...
Fügen Sie Positionen hinzu oder öffnen Sie ein vorhandenes Angebot.</translation>
    </message>
    <message>
        <source>You have not specified any customer info.
Continue anyway?</source>
        <translation>Sie haben keine Kundendaten angegeben.
Trotzdem fortfahren?</translation>
    </message>
    <message>
        <source>The exchange rate must be greater than 0.</source>
        <translation>Der Wechselkurs muss größer als 0 sein.</translation>
    </message>
    <message>
        <source>The following items in this quotation have been removed from the library.</source>
        <translation>Die folgenden Positionen dieses Angebots wurden aus der Bibliothek entfernt.</translation>
    </message>
    <message>
        <source>Update all</source>
        <translation>Alle aktualisieren</translation>
    </message>
    <message>
        <source>Update manually</source>
        <translation>Manuell aktualisieren</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorieren</translation>
    </message>
    <message>
        <source>Remove these notes</source>
        <translation>Diese Hinweise entfernen</translation>
    </message>
    <message>
        <source>This quotation already holds items from &apos;%1&apos;.

Click &apos;Yes&apos; to replace what came from it with what it holds now; the items of other files and the items typed in stay as they are.
Click &apos;No&apos; to add its items once more.</source>
        <translation>Dieses Angebot enthält bereits Positionen aus „%1“.

Klicken Sie auf „Ja“, um das, was daraus stammt, durch den jetzigen Inhalt zu ersetzen; die Positionen anderer Dateien und die eingegebenen Positionen bleiben, wie sie sind.
Klicken Sie auf „Nein“, um seine Positionen noch einmal hinzuzufügen.</translation>
    </message>
    <message>
        <source>This quotation was made with taxes at %1%; the settings now say %2%.

Click &apos;Yes&apos; to use %2% for this quotation, &apos;No&apos; to keep %1%.</source>
        <translation>Dieses Angebot wurde mit %1 % Steuern erstellt; die Einstellungen nennen jetzt %2 %.

Klicken Sie auf „Ja“, um für dieses Angebot %2 % zu verwenden, auf „Nein“, um %1 % zu behalten.</translation>
    </message>
    <message>
        <source>One or more items in this quotation have a price or a name that differs from the current library.

Click &apos;Update all&apos; to automatically update all prices and names in this quotation.
Click &apos;Update manually&apos; to manually update the items in this quotation.
Click &apos;Ignore&apos; to continue without updating them.</source>
        <translation>Eine oder mehrere Positionen dieses Angebots haben einen anderen Preis oder Namen als in der aktuellen Bibliothek.

Klicken Sie auf &apos;Alle aktualisieren&apos;, um alle Preise und Namen dieses Angebots automatisch zu aktualisieren.
Klicken Sie auf &apos;Manuell aktualisieren&apos;, um die Positionen dieses Angebots von Hand zu aktualisieren.
Klicken Sie auf &apos;Ignorieren&apos;, um ohne Aktualisierung fortzufahren.</translation>
    </message>
</context>
<context>
    <name>QuoteModule::QuotePdfExport</name>
    <message>
        <source>Cannot write file &apos;%1&apos;.</source>
        <translation>Die Datei „%1“ kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>and</source>
        <comment>e.g. Materials and Slabs</comment>
        <translation>und</translation>
    </message>
    <message>
        <source>Terms and Conditions</source>
        <translation>Allgemeine Geschäftsbedingungen</translation>
    </message>
    <message>
        <source>Payment Conditions</source>
        <translation>Zahlungsbedingungen</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>Unterschrift</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>Kunde</translation>
    </message>
    <message>
        <source>Company</source>
        <translation>Firma</translation>
    </message>
    <message>
        <source>The template does not contain a Quote Page.</source>
        <translation>Die Vorlage enthält keine Angebotsseite.</translation>
    </message>
</context>
<context>
    <name>QuoteModule::QuoteSettingsWidget</name>
    <message>
        <source>Use shape&apos;s area</source>
        <translation>Fläche der Teile</translation>
    </message>
    <message>
        <source>Use shape&apos;s bounding box</source>
        <translation>Umschließendes Rechteck</translation>
    </message>
    <message>
        <source>Use entire slab</source>
        <translation>Ganze Platte</translation>
    </message>
    <message>
        <source>Enter a tax percentage &gt; 0.</source>
        <translation>Geben Sie einen Steuersatz &gt; 0 ein.</translation>
    </message>
    <message>
        <source>Select a custom PDF template.</source>
        <translation>Wählen Sie eine eigene PDF-Vorlage.</translation>
    </message>
    <message>
        <source>Invalid Template</source>
        <translation>Ungültige Vorlage</translation>
    </message>
    <message>
        <source>The template does not contain a Quote Page.</source>
        <translation>Die Vorlage enthält keine Angebotsseite.</translation>
    </message>
    <message>
        <source>Select PDF Template</source>
        <translation>PDF-Vorlage wählen</translation>
    </message>
    <message>
        <source>PDF Templates</source>
        <translation>PDF-Vorlagen</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>XML Template Failed</source>
        <translation>XML-Vorlage fehlgeschlagen</translation>
    </message>
    <message>
        <source>Replace Template</source>
        <translation>Vorlage ersetzen</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; already exists.
Do you want to replace it?</source>
        <translation>Die Datei &apos;%1&apos; gibt es schon.
Möchten Sie sie ersetzen?</translation>
    </message>
    <message>
        <source>Cannot store the new template.</source>
        <translation>Die neue Vorlage kann nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>PDF Template Failed</source>
        <translation>PDF-Vorlage fehlgeschlagen</translation>
    </message>
    <message>
        <source>File is inaccessable or corrupt.</source>
        <translation>Die Datei ist nicht lesbar oder beschädigt.</translation>
    </message>
    <message>
        <source>Invalid File</source>
        <translation>Ungültige Datei</translation>
    </message>
    <message>
        <source>The file type is not supported.</source>
        <translation>Der Dateityp wird nicht unterstützt.</translation>
    </message>
</context>
<context>
    <name>QuoteModule::QuoteTableModel</name>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Length price</source>
        <translation>Preis pro Länge</translation>
    </message>
    <message>
        <source>Length (%1)</source>
        <translation>Länge (%1)</translation>
    </message>
    <message>
        <source>Area price</source>
        <translation>Preis pro Fläche</translation>
    </message>
    <message>
        <source>Area (%1)</source>
        <translation>Fläche (%1)</translation>
    </message>
    <message>
        <source>Item price</source>
        <translation>Stückpreis</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Menge</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Summe</translation>
    </message>
    <message>
        <source>Library total</source>
        <translation>Summe laut Bibliothek</translation>
    </message>
    <message>
        <source>Remarks</source>
        <translation>Bemerkungen</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>Verfügbar</translation>
    </message>
    <message>
        <source>Reserved</source>
        <translation>Reserviert</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>Nicht verfügbar</translation>
    </message>
    <message>
        <source>No length!</source>
        <translation>Keine Länge!</translation>
    </message>
    <message>
        <source>No area!</source>
        <translation>Keine Fläche!</translation>
    </message>
    <message>
        <source>Different library price!</source>
        <translation>Abweichender Bibliothekspreis!</translation>
    </message>
    <message>
        <source>Not in library!</source>
        <translation>Nicht in der Bibliothek!</translation>
    </message>
    <message>
        <source>Subtotal (without taxes)</source>
        <translation>Zwischensumme (ohne Steuern)</translation>
    </message>
    <message>
        <source>Taxes at %1%</source>
        <translation>Steuern zu %1%</translation>
    </message>
    <message>
        <source>Subtotal (with taxes)</source>
        <translation>Zwischensumme (mit Steuern)</translation>
    </message>
    <message>
        <source>TOTAL</source>
        <translation>GESAMT</translation>
    </message>
    <message>
        <source>%1: the pieces&apos; outlines. The openings of cutouts from the library (sinks, hobs) are not taken away: they are sold as cutouts of their own.</source>
        <translation>%1: die Umrisse der Teile. Die Öffnungen von Ausschnitten aus der Bibliothek (Spülen, Kochfelder) werden nicht abgezogen: Sie werden als eigene Ausschnitte verkauft.</translation>
    </message>
    <message>
        <source>Different library name!</source>
        <translation>Abweichender Bibliotheksname!</translation>
    </message>
    <message>
        <source>Row totals are worked out from the exact prices, lengths and areas and rounded to the cent.</source>
        <translation>Die Summen der Positionen werden aus den genauen Preisen, Längen und Flächen berechnet und auf zwei Nachkommastellen gerundet.</translation>
    </message>
</context>
<context>
    <name>QuoteModule::generateXml</name>
    <message>
        <source>Cannot write to file &apos;%1&apos;.</source>
        <translation>In die Datei &apos;%1&apos; kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Cannot create the XML.
Details:</source>
        <translation>Das XML kann nicht erstellt werden.
Einzelheiten:</translation>
    </message>
</context>
<context>
    <name>QuoteSettings</name>
    <message>
        <source>Estimate Proposal</source>
        <translation>Kostenvoranschlag</translation>
    </message>
</context>
<context>
    <name>QuoteSettingsWidgetClass</name>
    <message>
        <source>Specify the tax percentage used for all quotes (including existing quotes).</source>
        <translation>Geben Sie den Steuersatz für alle Angebote an (auch für bestehende).</translation>
    </message>
    <message>
        <source>Enter the number of days customers have to pay.
The &apos;Valid until&apos; date in the quote will automatically be set this many days into the future when a quote is created. You can still change the date when you save a quote.</source>
        <translation>Geben Sie die Zahl der Tage ein, die Kunden zum Zahlen haben.
Das Datum &apos;Gültig bis&apos; eines neuen Angebots wird so viele Tage in die Zukunft gesetzt. Sie können das Datum beim Speichern noch ändern.</translation>
    </message>
    <message>
        <source>Select the method used to calculate the area of materials in new quotes. You can change the method for each item in a quote afterwards.
Existing quotes are unaffected by this option.</source>
        <translation>Wählen Sie die Flächenberechnung für Materialien in neuen Angeboten. Sie können sie danach für jede Position ändern.
Bestehende Angebote bleiben unverändert.</translation>
    </message>
    <message>
        <source>Select the method used to calculate the area of slab in new quotes. You can change the method for each item in a quote afterwards.
Existing quotes are unaffected by this option.</source>
        <translation>Wählen Sie die Flächenberechnung für Platten in neuen Angeboten. Sie können sie danach für jede Position ändern.
Bestehende Angebote bleiben unverändert.</translation>
    </message>
    <message>
        <source>Use custom PDF template</source>
        <translation>Eigene PDF-Vorlage verwenden</translation>
    </message>
    <message>
        <source>Tax percentage:</source>
        <translation>Steuersatz:</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Payment days:</source>
        <translation>Zahlungsfrist (Tage):</translation>
    </message>
    <message>
        <source>Material area calculation:</source>
        <translation>Flächenberechnung Material:</translation>
    </message>
    <message>
        <source>Slab area calculation:</source>
        <translation>Flächenberechnung Platten:</translation>
    </message>
    <message>
        <source>Quote PDF title:</source>
        <translation>Titel des Angebots-PDF:</translation>
    </message>
</context>
<context>
    <name>QuoteTemplate</name>
    <message>
        <source>Customer</source>
        <translation>Kunde</translation>
    </message>
    <message>
        <source>Quote details</source>
        <translation>Angebotsdaten</translation>
    </message>
    <message>
        <source>Materials and edges</source>
        <translation>Materialien und Kanten</translation>
    </message>
</context>
<context>
    <name>Reference2PointsState</name>
    <message>
        <source>Pick the selection&apos;s origin.</source>
        <translation>Wählen Sie den Ursprung der Auswahl.</translation>
    </message>
    <message>
        <source>Pick the selection&apos;s direction.</source>
        <translation>Wählen Sie die Richtung der Auswahl.</translation>
    </message>
    <message>
        <source>Pick the target origin.</source>
        <translation>Wählen Sie den Zielursprung.</translation>
    </message>
    <message>
        <source>Pick the target direction.</source>
        <translation>Wählen Sie die Zielrichtung.</translation>
    </message>
    <message>
        <source>Enter offsets or click anywhere to confirm.</source>
        <translation>Geben Sie die Abstände ein oder klicken Sie an eine beliebige Stelle, um zu bestätigen.</translation>
    </message>
</context>
<context>
    <name>SelectCuttingOperationDialog</name>
    <message>
        <source>Select Cutting Operation</source>
        <translation>Schnittoperation wählen</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Enter a name</source>
        <translation>Namen eingeben</translation>
    </message>
    <message>
        <source>Piece thickness:</source>
        <translation>Dicke des Werkstücks:</translation>
    </message>
    <message>
        <source>Cut depth:</source>
        <translation>Schnitttiefe:</translation>
    </message>
    <message>
        <source>Apply to selection</source>
        <translation>Auf Auswahl anwenden</translation>
    </message>
    <message>
        <source>Apply to all</source>
        <translation>Auf alle anwenden</translation>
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
        <source>Enter a name.</source>
        <translation>Geben Sie einen Namen ein.</translation>
    </message>
</context>
<context>
    <name>SelectSlabDialogClass</name>
    <message>
        <source>Select Slab</source>
        <translation>Platte wählen</translation>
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
        <source>Select the slab you want to import.</source>
        <translation>Wählen Sie die Platte, die importiert werden soll.</translation>
    </message>
    <message>
        <source>The slab is not available anymore.</source>
        <translation>Die Platte ist nicht mehr verfügbar.</translation>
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
    <message>
        <source>Cannot check for updates: no certificate of the update server is installed.
The certificate belongs in the file &quot;%1&quot;; your dealer can give it to you.</source>
        <translation>Die Suche nach Updates ist nicht möglich: Es ist kein Zertifikat des Update-Servers installiert.
Das Zertifikat gehört in die Datei „%1“; Sie erhalten es bei Ihrem Händler.</translation>
    </message>
    <message>
        <source>Cannot check for updates: the update server&apos;s certificate cannot be verified (%1).
The certificate installed for it in &quot;%2&quot; may be out of date; your dealer can give you the current one.</source>
        <translation>Die Suche nach Updates ist nicht möglich: Das Zertifikat des Update-Servers kann nicht geprüft werden (%1).
Das dafür in „%2“ installierte Zertifikat ist vielleicht veraltet; das aktuelle erhalten Sie bei Ihrem Händler.</translation>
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
    <name>ShapeWidget</name>
    <message>
        <source>Profiles</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Load...</source>
        <translation>Laden…</translation>
    </message>
    <message>
        <source>Profiles...</source>
        <translation>Profile…</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Bearbeiten…</translation>
    </message>
    <message>
        <source>Select shape file</source>
        <translation>Formdatei auswählen</translation>
    </message>
    <message>
        <source>%1 (*.dxf *.tqn8)</source>
        <translation>%1 (*.dxf *.tqn8)</translation>
    </message>
    <message>
        <source>Shape files</source>
        <translation>Formdateien</translation>
    </message>
    <message>
        <source>Size: %1</source>
        <translation>Größe: %1</translation>
    </message>
</context>
<context>
    <name>Shapes2DZoomWidget</name>
    <message>
        <source>Show/hide rulers</source>
        <translation>Lineale ein-/ausblenden</translation>
    </message>
    <message>
        <source>Show rulers on the left and top side of the drawing.</source>
        <translation>Zeigt Lineale links und oberhalb der Zeichnung.</translation>
    </message>
    <message>
        <source>Snap to grid</source>
        <translation>Am Raster ausrichten</translation>
    </message>
    <message>
        <source>Displays a grid behind the drawing. Points in the drawing will snap to the grid when you drag them.
Click the arrow to select the grid size.</source>
        <translation>Zeigt ein Raster hinter der Zeichnung. Punkte der Zeichnung rasten beim Ziehen am Raster ein.
Klicken Sie auf den Pfeil, um die Rastergröße zu wählen.</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Adjust the zoom level by dragging the slider.</source>
        <translation>Ändern Sie die Vergrößerung durch Ziehen des Schiebereglers.</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Fit to screen</source>
        <translation>An Fenster anpassen</translation>
    </message>
    <message>
        <source>Adjusts the zoom level such that the drawing fits the available space.</source>
        <translation>Passt die Vergrößerung so an, dass die Zeichnung den verfügbaren Platz ausfüllt.</translation>
    </message>
    <message>
        <source>(auto)</source>
        <translation>(automatisch)</translation>
    </message>
</context>
<context>
    <name>SketchCamDxfSettingsWidget</name>
    <message>
        <source>CW</source>
        <comment>Clockwise</comment>
        <translation>UZS</translation>
    </message>
    <message>
        <source>CCW</source>
        <comment>Counter Clockwise</comment>
        <translation>GUZS</translation>
    </message>
    <message>
        <source>N/A</source>
        <comment>Not Applicable</comment>
        <translation>k. A.</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>%1 (DXF layer %2)</source>
        <translation>%1 (DXF-Layer %2)</translation>
    </message>
</context>
<context>
    <name>SketchCamDxfSettingsWidgetClass</name>
    <message>
        <source>Configuration</source>
        <translation>Konfiguration</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importieren…</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Machine Macro</source>
        <translation>Maschinenmakro</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>Toolside</source>
        <translation>Werkzeugseite</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>The DXF settings of the sketch will be used!</source>
        <translation>Die DXF-Einstellungen der Skizze werden verwendet!</translation>
    </message>
</context>
<context>
    <name>SketchDxfSettingsWidgetClass</name>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Sketch:</source>
        <translation>Skizze:</translation>
    </message>
    <message>
        <source>Extra:</source>
        <translation>Zusätzlich:</translation>
    </message>
    <message>
        <source>Contours/Profiles</source>
        <translation>Konturen/Profile</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Bemaßung</translation>
    </message>
    <message>
        <source>Text Labels</source>
        <translation>Textbeschriftungen</translation>
    </message>
    <message>
        <source>Free-hand Drawings</source>
        <translation>Freihandzeichnungen</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Lines and arcs</source>
        <translation>Linien und Bögen</translation>
    </message>
    <message>
        <source>Polylines</source>
        <translation>Polylinien</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>Layer</translation>
    </message>
    <message>
        <source>Force one layer:</source>
        <translation>Einen Layer erzwingen:</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Compatibility (2D only)</source>
        <translation>Kompatibilität (nur 2D)</translation>
    </message>
    <message>
        <source>Advanced Format</source>
        <translation>Erweitertes Format</translation>
    </message>
    <message>
        <source>Reverse Extrusion Direction</source>
        <translation>Extrusionsrichtung umkehren</translation>
    </message>
    <message>
        <source>Decimals:</source>
        <translation>Dezimalstellen:</translation>
    </message>
    <message>
        <source>Text Size:</source>
        <translation>Textgröße:</translation>
    </message>
    <message>
        <source>LF</source>
        <translation>LF</translation>
    </message>
    <message>
        <source>CR LF</source>
        <translation>CR LF</translation>
    </message>
    <message>
        <source>New Lines:</source>
        <translation>Zeilenenden:</translation>
    </message>
    <message>
        <source>Group Codes</source>
        <translation>Gruppencodes</translation>
    </message>
    <message>
        <source>Alignment:</source>
        <translation>Ausrichtung:</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Line Indent:</source>
        <translation>Zeileneinzug:</translation>
    </message>
    <message>
        <source>Show advanced</source>
        <translation>Erweitert anzeigen</translation>
    </message>
</context>
<context>
    <name>SlabInventoryFrame</name>
    <message>
        <source>Cannot generate the PDF.</source>
        <translation>Das PDF kann nicht erzeugt werden.</translation>
    </message>
    <message>
        <source>The picture of the slab &quot;%1&quot; would be too large; it is not exported.</source>
        <translation>Das Bild der Platte &quot;%1&quot; wäre zu groß; es wird nicht exportiert.</translation>
    </message>
    <message>
        <source>Do you want to overwrite &quot;%1&quot;?</source>
        <translation>Möchten Sie &quot;%1&quot; überschreiben?</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;.
Retry?</source>
        <translation>Die Datei &quot;%1&quot; kann nicht geschrieben werden.
Erneut versuchen?</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>Wird abgebrochen...</translation>
    </message>
    <message>
        <source>Generating PDF...</source>
        <translation>PDF wird erzeugt...</translation>
    </message>
    <message>
        <source>Exporting vantry library...</source>
        <translation>Vantry-Bibliothek wird exportiert...</translation>
    </message>
    <message>
        <source>Aborting...</source>
        <translation>Wird abgebrochen...</translation>
    </message>
    <message>
        <source>Exporting images...</source>
        <translation>Bilder werden exportiert...</translation>
    </message>
</context>
<context>
    <name>SlabInventoryFrameClass</name>
    <message>
        <source>Delete
selected</source>
        <translation>Auswahl
löschen</translation>
    </message>
    <message>
        <source>Delete the selected slab</source>
        <translation>Die ausgewählte Platte löschen</translation>
    </message>
    <message>
        <source>Delete the selected slab.</source>
        <translation>Löscht die ausgewählte Platte.</translation>
    </message>
    <message>
        <source>Delete
all visible</source>
        <translation>Alle sichtbaren
löschen</translation>
    </message>
    <message>
        <source>Delete all visible slabs</source>
        <translation>Alle sichtbaren Platten löschen</translation>
    </message>
    <message>
        <source>Delete all visible slabs.</source>
        <translation>Löscht alle sichtbaren Platten.</translation>
    </message>
    <message>
        <source>Manage
fields</source>
        <translation>Felder
verwalten</translation>
    </message>
    <message>
        <source>Change the table fields</source>
        <translation>Die Tabellenfelder ändern</translation>
    </message>
    <message>
        <source>Add new fields or change name, type and other settings of your existing fields.</source>
        <translation>Fügen Sie neue Felder hinzu oder ändern Sie Name, Typ und andere Einstellungen Ihrer vorhandenen Felder.</translation>
    </message>
    <message>
        <source>Print
QR code</source>
        <translation>QR-Code
drucken</translation>
    </message>
    <message>
        <source>Create a PDF with QR codes to identify each slab</source>
        <translation>Ein PDF mit QR-Codes zur Kennzeichnung jeder Platte erstellen</translation>
    </message>
    <message>
        <source>Create a PDF document with QR codes and information for each slab. The printed codes can be scanned with a smartphone to retrieve information about the slab.</source>
        <translation>Ein PDF-Dokument mit QR-Codes und Angaben zu jeder Platte erstellen. Die gedruckten Codes lassen sich mit einem Smartphone scannen, um die Angaben zur Platte abzurufen.</translation>
    </message>
    <message>
        <source>Export Vantry
library</source>
        <translation>Vantry-Bibliothek
exportieren</translation>
    </message>
    <message>
        <source>Export the Slab library for use on a smartphone</source>
        <translation>Die Plattenbibliothek für ein Smartphone exportieren</translation>
    </message>
    <message>
        <source>Export the Slab library to a file that can be copied to a smartphone. The information for a slab can then be displayed on the smartphone by scanning a printed QR code.</source>
        <translation>Die Plattenbibliothek in eine Datei exportieren, die auf ein Smartphone kopiert werden kann. Die Angaben zu einer Platte werden dann auf dem Smartphone angezeigt, wenn ein gedruckter QR-Code gescannt wird.</translation>
    </message>
    <message>
        <source>Export
slab images</source>
        <translation>Plattenbilder
exportieren</translation>
    </message>
    <message>
        <source>Export the slab images</source>
        <translation>Die Plattenbilder exportieren</translation>
    </message>
    <message>
        <source>Export the slab images of the current view or all slabs. The images are scaled to a fixed scale or size.</source>
        <translation>Die Plattenbilder der aktuellen Ansicht oder aller Platten exportieren. Die Bilder werden auf einen festen Maßstab oder eine feste Größe skaliert.</translation>
    </message>
    <message>
        <source>Add slab
(Dimensions)</source>
        <translation>Platte hinzufügen
(Abmessungen)</translation>
    </message>
    <message>
        <source>Create a new slab from dimensions</source>
        <translation>Neue Platte aus Abmessungen erstellen</translation>
    </message>
    <message>
        <source>Create a new slab with a fixed width and height.</source>
        <translation>Eine neue Platte mit fester Breite und Höhe erstellen.</translation>
    </message>
    <message>
        <source>Clone</source>
        <translation>Klonen</translation>
    </message>
    <message>
        <source>Create a copy</source>
        <translation>Eine Kopie erstellen</translation>
    </message>
    <message>
        <source>Create a copy of the selected slab.</source>
        <translation>Eine Kopie der ausgewählten Platte erstellen.</translation>
    </message>
    <message>
        <source>Add slab
(Measurement)</source>
        <translation>Platte hinzufügen
(Messung)</translation>
    </message>
    <message>
        <source>Create a new slab from Tracelon Measurement</source>
        <translation>Neue Platte aus einer Tracelon-Messung erstellen</translation>
    </message>
    <message>
        <source>Create a new slab where you have measured the outline of the slab with a Tracelon.</source>
        <translation>Eine neue Platte erstellen, deren Umriss Sie mit einem Tracelon gemessen haben.</translation>
    </message>
    <message>
        <source>Add slab
(Setup)</source>
        <translation>Platte hinzufügen
(Aufbau)</translation>
    </message>
    <message>
        <source>Create a new slab from a setup</source>
        <translation>Neue Platte aus einem Aufbau erstellen</translation>
    </message>
    <message>
        <source>Create a new slab where you have placed the slab in your setup.</source>
        <translation>Eine neue Platte erstellen, die Sie in Ihren Aufbau gelegt haben.</translation>
    </message>
    <message>
        <source>Add
leftover</source>
        <translation>Reststück
hinzufügen</translation>
    </message>
    <message>
        <source>Add leftover from a nesting file</source>
        <translation>Reststück aus einer Nesting-Datei hinzufügen</translation>
    </message>
    <message>
        <source>Add slab
(Image)</source>
        <translation>Platte hinzufügen
(Bild)</translation>
    </message>
    <message>
        <source>Create a new slab from an image.</source>
        <translation>Neue Platte aus einem Bild erstellen.</translation>
    </message>
    <message>
        <source>Create a new slab where you have an image made by a slab scanner.</source>
        <translation>Eine neue Platte aus dem Bild eines Plattenscanners erstellen.</translation>
    </message>
    <message>
        <source>Add slab
(Pattern)</source>
        <translation>Platte hinzufügen
(Muster)</translation>
    </message>
    <message>
        <source>Create a new slab from a pattern image.</source>
        <translation>Neue Platte aus einem Musterbild erstellen.</translation>
    </message>
    <message>
        <source>Create a new slab where you have an image that represents a pattern.</source>
        <translation>Eine neue Platte aus einem Bild erstellen, das ein Muster darstellt.</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::AddSlabLeftoverDialog</name>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Add leftover</source>
        <translation>Reststück hinzufügen</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Select nesting file</source>
        <translation>Nesting-Datei auswählen</translation>
    </message>
    <message>
        <source>Select a nesting file.</source>
        <translation>Wählen Sie eine Nesting-Datei aus.</translation>
    </message>
    <message>
        <source>Cannot load file.</source>
        <translation>Die Datei kann nicht geladen werden.</translation>
    </message>
    <message>
        <source>Left out, since their outline is not one closed contour without self-crossing: %1</source>
        <translation>Ausgelassen, da ihr Umriss keine geschlossene Kontur ohne Selbstüberschneidung ist: %1</translation>
    </message>
    <message>
        <source>The file does not contain any slab leftovers.</source>
        <translation>Die Datei enthält keine Plattenreststücke.</translation>
    </message>
    <message>
        <source>The slab list is not open.</source>
        <translation>Die Plattenliste ist nicht geöffnet.</translation>
    </message>
    <message>
        <source>Select a nesting file that contains slab leftovers.</source>
        <translation>Wählen Sie eine Nesting-Datei aus, die Plattenreststücke enthält.</translation>
    </message>
    <message>
        <source>leftover</source>
        <translation>Reststück</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not in a root folder of the Zezadod Ozuz.</source>
        <translation>&quot;%1&quot; liegt in keinem Stammordner des Zezadod Ozuz.</translation>
    </message>
    <message>
        <source>Left out, since the slab list holds them already: %1</source>
        <translation>Ausgelassen, da die Plattenliste sie bereits enthält: %1</translation>
    </message>
    <message>
        <source>The slab list holds a leftover &quot;%1&quot; with the outline, material and name of &quot;%2&quot;, added before leftovers named the slab they were cut from: it may be this leftover, or the rest of another slab of the same bundle.

Is it this leftover? Yes leaves &quot;%2&quot; out, No adds it.</source>
        <translation>Die Plattenliste enthält ein Reststück „%1“ mit Kontur, Material und Name von „%2“, hinzugefügt, bevor Reststücke die Platte nannten, aus der sie geschnitten wurden: Es kann dieses Reststück sein oder der Rest einer anderen Platte desselben Bündels.

Ist es dieses Reststück? Ja lässt „%2“ aus, Nein fügt es hinzu.</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::BrowseImageWidget</name>
    <message>
        <source>Select Image</source>
        <translation>Bild auswählen</translation>
    </message>
    <message>
        <source>Image files</source>
        <translation>Bilddateien</translation>
    </message>
    <message>
        <source>Cannot read image file &apos;%1&apos;.</source>
        <translation>Die Bilddatei &apos;%1&apos; kann nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::CloneSlabDialog</name>
    <message>
        <source>Clone slab</source>
        <translation>Platte klonen</translation>
    </message>
    <message>
        <source>Mirror slab (will remove reference points)</source>
        <translation>Platte spiegeln (entfernt die Referenzpunkte)</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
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
    <name>SlabInventoryModule::CorrectImageDialog</name>
    <message>
        <source>mm</source>
        <comment>abbreviation for millimeters</comment>
        <translation>mm</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::CreatePatternSlabPage</name>
    <message>
        <source>Process slab image</source>
        <translation>Plattenbild bearbeiten</translation>
    </message>
    <message>
        <source>Length:</source>
        <translation>Länge:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Image:</source>
        <translation>Bild:</translation>
    </message>
    <message>
        <source>Fit to slab</source>
        <translation>An Platte anpassen</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>From dimensions...</source>
        <translation>Aus Abmessungen...</translation>
    </message>
    <message>
        <source>Scale:</source>
        <translation>Maßstab:</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Enter Scale</source>
        <translation>Maßstab eingeben</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::CreateRectangularSlabPage</name>
    <message>
        <source>Specify the size of the slab</source>
        <translation>Geben Sie die Größe der Platte an</translation>
    </message>
    <message>
        <source>Length:</source>
        <translation>Länge:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::CreateSlabDialog</name>
    <message>
        <source>Add Slab</source>
        <translation>Platte hinzufügen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Process image</source>
        <translation>Bild bearbeiten</translation>
    </message>
    <message>
        <source>Create shape</source>
        <translation>Form erstellen</translation>
    </message>
    <message>
        <source>Select measurement</source>
        <translation>Messung auswählen</translation>
    </message>
    <message>
        <source>Select setup</source>
        <translation>Aufbau auswählen</translation>
    </message>
    <message>
        <source>Define working area</source>
        <translation>Arbeitsbereich festlegen</translation>
    </message>
    <message>
        <source>Mark defects</source>
        <translation>Fehlstellen markieren</translation>
    </message>
    <message>
        <source>Select reference points</source>
        <translation>Referenzpunkte auswählen</translation>
    </message>
    <message>
        <source>Add information</source>
        <translation>Informationen hinzufügen</translation>
    </message>
    <message>
        <source>Discard the new slab?
Everything entered and drawn for it will be lost.</source>
        <translation>Die neue Platte verwerfen?
Alles, was Sie dafür eingegeben und gezeichnet haben, geht verloren.</translation>
    </message>
    <message>
        <source>The slab list already holds a slab named &quot;%1&quot;.
Add another slab of that name?</source>
        <translation>Die Plattenliste enthält bereits eine Platte namens „%1“.
Eine weitere Platte dieses Namens hinzufügen?</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::CreateWorkingAreaPage</name>
    <message>
        <source>Define the working area on the slab</source>
        <translation>Nutzfläche auf der Platte festlegen</translation>
    </message>
    <message>
        <source>Working area:</source>
        <translation>Nutzfläche:</translation>
    </message>
    <message>
        <source>Opens a drop-down list where you can select the contour to use as working area.</source>
        <translation>Öffnet eine Liste, in der Sie die Kontur wählen, die als Nutzfläche dient.</translation>
    </message>
    <message>
        <source>Draw rectangle</source>
        <translation>Rechteck zeichnen</translation>
    </message>
    <message>
        <source>Select this tool to draw a rectangular working area. First click in a corner, then click in the opposite corner.</source>
        <translation>Wählen Sie dieses Werkzeug, um eine rechteckige Nutzfläche zu zeichnen. Klicken Sie zuerst in eine Ecke, dann in die gegenüberliegende Ecke.</translation>
    </message>
    <message>
        <source>Draw polygon</source>
        <translation>Polygon zeichnen</translation>
    </message>
    <message>
        <source>Select this tool to draw a closed shape as working area. Press and hold the left mouse for free hand drawing.</source>
        <translation>Wählen Sie dieses Werkzeug, um eine geschlossene Form als Nutzfläche zu zeichnen. Halten Sie die linke Maustaste gedrückt, um freihändig zu zeichnen.</translation>
    </message>
    <message>
        <source>User drawn</source>
        <translation>Selbst gezeichnet</translation>
    </message>
    <message>
        <source>Slab outline</source>
        <translation>Plattenumriss</translation>
    </message>
    <message>
        <source>Use one of the tools to define the working area on the slab.</source>
        <translation>Legen Sie die Nutzfläche auf der Platte mit einem der Werkzeuge fest.</translation>
    </message>
    <message>
        <source>Click to draw connected lines or drag for free-form drawing. Close the shape to finish.</source>
        <translation>Klicken Sie, um verbundene Linien zu zeichnen, oder ziehen Sie, um frei zu zeichnen. Schließen Sie die Form, um fertig zu werden.</translation>
    </message>
    <message>
        <source>Click on two opposing corners to draw a rectangle.</source>
        <translation>Klicken Sie auf zwei gegenüberliegende Ecken, um ein Rechteck zu zeichnen.</translation>
    </message>
    <message>
        <source>Enter size/offset or drag an edge.</source>
        <translation>Geben Sie Größe/Abstand ein oder ziehen Sie eine Kante.</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::DrawSlabDefectsWidget</name>
    <message>
        <source>Draw rectangular defects</source>
        <translation>Rechteckige Fehlstellen zeichnen</translation>
    </message>
    <message>
        <source>Select this tool to mark a defect with a rectangle. First click in a corner, then click in the opposite corner.</source>
        <translation>Wählen Sie dieses Werkzeug, um eine Fehlstelle mit einem Rechteck zu markieren. Klicken Sie zuerst in eine Ecke, dann in die gegenüberliegende Ecke.</translation>
    </message>
    <message>
        <source>Draw free hand defects</source>
        <translation>Fehlstellen freihändig zeichnen</translation>
    </message>
    <message>
        <source>Select this tool to mark a defect with a closed shape. Press and hold the left mouse for free hand drawing.</source>
        <translation>Wählen Sie dieses Werkzeug, um eine Fehlstelle mit einer geschlossenen Form zu markieren. Halten Sie die linke Maustaste gedrückt, um freihändig zu zeichnen.</translation>
    </message>
    <message>
        <source>Remove defects</source>
        <translation>Fehlstellen entfernen</translation>
    </message>
    <message>
        <source>Select this tool to remove a defect by clicking on it.</source>
        <translation>Wählen Sie dieses Werkzeug, um eine Fehlstelle durch Anklicken zu entfernen.</translation>
    </message>
    <message>
        <source>Draw a rectangle by clicking on two opposite corners.</source>
        <translation>Zeichnen Sie ein Rechteck, indem Sie auf zwei gegenüberliegende Ecken klicken.</translation>
    </message>
    <message>
        <source>Draw a free shape, click to draw a straight line from last point, press and hold for free hand drawing.</source>
        <translation>Zeichnen Sie eine freie Form: Klicken Sie für eine gerade Linie vom letzten Punkt, halten Sie gedrückt, um freihändig zu zeichnen.</translation>
    </message>
    <message>
        <source>Click on a shape to remove it.</source>
        <translation>Klicken Sie auf eine Form, um sie zu entfernen.</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::EditQrCodePageLayoutDialog</name>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Orientation:</source>
        <translation>Ausrichtung:</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Hochformat</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Querformat</translation>
    </message>
    <message>
        <source>Paper size</source>
        <translation>Papierformat</translation>
    </message>
    <message>
        <source>A4</source>
        <translation>A4</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>Letter</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>Page margins (%1)</source>
        <translation>Seitenränder (%1)</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>Oben:</translation>
    </message>
    <message>
        <source>Bottom:</source>
        <translation>Unten:</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>Links:</translation>
    </message>
    <message>
        <source>Right:</source>
        <translation>Rechts:</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Schriftart:</translation>
    </message>
    <message>
        <source>Font size:</source>
        <translation>Schriftgröße:</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papier</translation>
    </message>
    <message>
        <source>Columns per page:</source>
        <translation>Spalten pro Seite:</translation>
    </message>
    <message>
        <source>Rows per page:</source>
        <translation>Zeilen pro Seite:</translation>
    </message>
    <message>
        <source>Spacing between columns:</source>
        <translation>Abstand zwischen Spalten:</translation>
    </message>
    <message>
        <source>Spacing between rows:</source>
        <translation>Abstand zwischen Zeilen:</translation>
    </message>
    <message>
        <source>Sticker margins (%1)</source>
        <translation>Etikettenränder (%1)</translation>
    </message>
    <message>
        <source>Sticker</source>
        <translation>Etikett</translation>
    </message>
    <message>
        <source>Position:</source>
        <translation>Position:</translation>
    </message>
    <message>
        <source>Top left</source>
        <translation>Oben links</translation>
    </message>
    <message>
        <source>Top right</source>
        <translation>Oben rechts</translation>
    </message>
    <message>
        <source>Bottom left</source>
        <translation>Unten links</translation>
    </message>
    <message>
        <source>Bottom right</source>
        <translation>Unten rechts</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>QR code</source>
        <translation>QR-Code</translation>
    </message>
    <message>
        <source>Print field headings</source>
        <translation>Feldüberschriften drucken</translation>
    </message>
    <message>
        <source>Fields to print:</source>
        <translation>Zu druckende Felder:</translation>
    </message>
    <message>
        <source>Fields</source>
        <translation>Felder</translation>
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
        <source>indeterminate</source>
        <translation>unbestimmt</translation>
    </message>
    <message>
        <source>Enter a name.</source>
        <translation>Geben Sie einen Namen ein.</translation>
    </message>
    <message>
        <source>The name &apos;%1&apos; is already used.</source>
        <translation>Der Name &apos;%1&apos; wird bereits verwendet.</translation>
    </message>
    <message>
        <source>Paper width has to be larger than 0.</source>
        <translation>Die Papierbreite muss größer als 0 sein.</translation>
    </message>
    <message>
        <source>Paper height has to be larger than 0.</source>
        <translation>Die Papierhöhe muss größer als 0 sein.</translation>
    </message>
    <message>
        <source>Left page margin has to be at least 0.</source>
        <translation>Der linke Seitenrand muss mindestens 0 sein.</translation>
    </message>
    <message>
        <source>Right page margin has to be at least 0.</source>
        <translation>Der rechte Seitenrand muss mindestens 0 sein.</translation>
    </message>
    <message>
        <source>Top page margin has to be at least 0.</source>
        <translation>Der obere Seitenrand muss mindestens 0 sein.</translation>
    </message>
    <message>
        <source>Bottom page margin has to be at least 0.</source>
        <translation>Der untere Seitenrand muss mindestens 0 sein.</translation>
    </message>
    <message>
        <source>Spacing between columns has to be at least 0.</source>
        <translation>Der Abstand zwischen Spalten muss mindestens 0 sein.</translation>
    </message>
    <message>
        <source>Spacing between rows has to be at least 0.</source>
        <translation>Der Abstand zwischen Zeilen muss mindestens 0 sein.</translation>
    </message>
    <message>
        <source>Left sticker margin has to be at least 0.</source>
        <translation>Der linke Etikettenrand muss mindestens 0 sein.</translation>
    </message>
    <message>
        <source>Right sticker margin has to be at least 0.</source>
        <translation>Der rechte Etikettenrand muss mindestens 0 sein.</translation>
    </message>
    <message>
        <source>Top sticker margin has to be at least 0.</source>
        <translation>Der obere Etikettenrand muss mindestens 0 sein.</translation>
    </message>
    <message>
        <source>Bottom sticker margin has to be at least 0.</source>
        <translation>Der untere Etikettenrand muss mindestens 0 sein.</translation>
    </message>
    <message>
        <source>QR code size has to be larger than 0.</source>
        <translation>Die Größe des QR-Codes muss größer als 0 sein.</translation>
    </message>
    <message>
        <source>The combined left and right page margin cannot be larger than the paper width.</source>
        <translation>Linker und rechter Seitenrand zusammen dürfen nicht größer als die Papierbreite sein.</translation>
    </message>
    <message>
        <source>The combined top and bottom page margin cannot be larger than the paper height.</source>
        <translation>Oberer und unterer Seitenrand zusammen dürfen nicht größer als die Papierhöhe sein.</translation>
    </message>
    <message>
        <source>The total column spacing cannot be larger than the page width.</source>
        <translation>Die Spaltenabstände zusammen dürfen nicht größer als die Seitenbreite sein.</translation>
    </message>
    <message>
        <source>The total row spacing cannot be larger than the page height.</source>
        <translation>Die Zeilenabstände zusammen dürfen nicht größer als die Seitenhöhe sein.</translation>
    </message>
    <message>
        <source>The combined left and right sticker margin cannot be larger than the sticker width.</source>
        <translation>Linker und rechter Etikettenrand zusammen dürfen nicht größer als die Etikettenbreite sein.</translation>
    </message>
    <message>
        <source>The combined top and bottom sticker margin cannot be larger than the sticker height.</source>
        <translation>Oberer und unterer Etikettenrand zusammen dürfen nicht größer als die Etikettenhöhe sein.</translation>
    </message>
    <message>
        <source>The QR code size is larger than the available space.</source>
        <translation>Der QR-Code ist größer als der verfügbare Platz.</translation>
    </message>
    <message>
        <source>The QR code size is smaller than the recommended minimum size.</source>
        <translation>Der QR-Code ist kleiner als die empfohlene Mindestgröße.</translation>
    </message>
    <message>
        <source>Are you sure you want to continue?</source>
        <translation>Möchten Sie wirklich fortfahren?</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Fortfahren</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::EditSlabDefectsDialog</name>
    <message>
        <source>Edit defects</source>
        <translation>Fehlstellen bearbeiten</translation>
    </message>
    <message>
        <source>The defects have been modified.
Do you want to save the changes?</source>
        <translation>Die Fehlstellen wurden geändert.
Möchten Sie die Änderungen speichern?</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::EditSlabInfoWidget</name>
    <message>
        <source>Quantity</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>The field &apos;Material&apos; is required.</source>
        <translation>Das Feld &apos;Material&apos; ist erforderlich.</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::EditSlabPropertiesDialog</name>
    <message>
        <source>Edit Slab Details</source>
        <translation>Plattendetails bearbeiten</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>* Required fields</source>
        <translation>* Pflichtfelder</translation>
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
    <name>SlabInventoryModule::EditSlabSetupDialog</name>
    <message>
        <source>Fixed camera setup done.</source>
        <translation>Die fest montierte Kamera ist kalibriert.</translation>
    </message>
    <message>
        <source>Select Measurement</source>
        <translation>Messung auswählen</translation>
    </message>
    <message>
        <source>Tracelon Measurements</source>
        <translation>Tracelon-Messungen</translation>
    </message>
    <message>
        <source>Cannot read file &apos;%1&apos;.</source>
        <translation>Die Datei &apos;%1&apos; kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The measurement does not contain any Setup points.
Measure the 4 corners of your setup in one contour.
Start at the top left corner and work clockwise.</source>
        <translation>Die Messung enthält keine Punkte eines Aufbaus.
Messen Sie die 4 Ecken Ihres Aufbaus in einer Kontur.
Beginnen Sie in der Ecke oben links und messen Sie im Uhrzeigersinn.</translation>
    </message>
    <message>
        <source>Enter a setup name.</source>
        <translation>Geben Sie einen Namen für den Aufbau ein.</translation>
    </message>
    <message>
        <source>The setup name is already used.</source>
        <translation>Der Name des Aufbaus ist bereits vergeben.</translation>
    </message>
    <message>
        <source>Select an image for fixed camera setup.</source>
        <translation>Wählen Sie ein Bild für die fest montierte Kamera.</translation>
    </message>
    <message>
        <source>Perspective correction is not specified.</source>
        <translation>Die Perspektivkorrektur ist nicht festgelegt.</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::EditSlabStatusDialog</name>
    <message>
        <source>Edit Slab Status</source>
        <translation>Plattenstatus bearbeiten</translation>
    </message>
    <message>
        <source>Slab:</source>
        <translation>Platte:</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>Verfügbar</translation>
    </message>
    <message>
        <source>Reserved</source>
        <translation>Reserviert</translation>
    </message>
    <message>
        <source>Sold</source>
        <translation>Verkauft</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <source>Available:</source>
        <translation>Verfügbar:</translation>
    </message>
    <message>
        <source>Reserved:</source>
        <translation>Reserviert:</translation>
    </message>
    <message>
        <source>Sold:</source>
        <translation>Verkauft:</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Gesamt:</translation>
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
        <source>At least 1 slab has to remain.</source>
        <translation>Mindestens 1 Platte muss übrig bleiben.</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::ExportSlabImagesDialog</name>
    <message>
        <source>Export Slab Images</source>
        <translation>Plattenbilder exportieren</translation>
    </message>
    <message>
        <source>Export current view (%1 slabs)</source>
        <translation>Aktuelle Ansicht exportieren (%1 Platten)</translation>
    </message>
    <message>
        <source>Export all (%1 slabs)</source>
        <translation>Alle exportieren (%1 Platten)</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>Ordner:</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>Joint Photographic Experts Group</source>
        <translation>Joint Photographic Experts Group</translation>
    </message>
    <message>
        <source>Portable Network Graphics</source>
        <translation>Portable Network Graphics</translation>
    </message>
    <message>
        <source>Image size</source>
        <translation>Bildgröße</translation>
    </message>
    <message>
        <source>Fixed scale:</source>
        <translation>Fester Maßstab:</translation>
    </message>
    <message>
        <source>mm/pixel</source>
        <translation>mm/Pixel</translation>
    </message>
    <message>
        <source>Fixed size:</source>
        <translation>Feste Größe:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>pixels</source>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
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
        <source>Slab images</source>
        <translation>Plattenbilder</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>Select a folder.</source>
        <translation>Wählen Sie einen Ordner.</translation>
    </message>
    <message>
        <source>Fixed width must be at least %1 pixels.</source>
        <translation>Die feste Breite muss mindestens %1 Pixel betragen.</translation>
    </message>
    <message>
        <source>Fixed height must be at least %1 pixels.</source>
        <translation>Die feste Höhe muss mindestens %1 Pixel betragen.</translation>
    </message>
    <message>
        <source>The image size can be at most %1 pixels.</source>
        <translation>Die Bildgröße darf höchstens %1 Pixel betragen.</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::ExportVantryLibraryDialog</name>
    <message>
        <source>Export Vantry library</source>
        <translation>Vantry-Bibliothek exportieren</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <source>What would you like to export?</source>
        <translation>Was möchten Sie exportieren?</translation>
    </message>
    <message>
        <source>Current view (%1 slabs)</source>
        <translation>Aktuelle Ansicht (%1 Platten)</translation>
    </message>
    <message>
        <source>Whole library (%1 slabs)</source>
        <translation>Ganze Bibliothek (%1 Platten)</translation>
    </message>
    <message>
        <source>What fields should be shown in the app?</source>
        <translation>Welche Felder soll die App zeigen?</translation>
    </message>
    <message>
        <source>Only the visible fields</source>
        <translation>Nur die sichtbaren Felder</translation>
    </message>
    <message>
        <source>All fields</source>
        <translation>Alle Felder</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Vantry library files</source>
        <translation>Vantry-Bibliotheksdateien</translation>
    </message>
    <message>
        <source>Select a file.</source>
        <translation>Wählen Sie eine Datei.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; already exists.
Do you want to overwrite it?</source>
        <translation>&apos;%1&apos; ist bereits vorhanden.
Möchten Sie die Datei überschreiben?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Cannot create path &apos;%1&apos;.</source>
        <translation>Der Pfad &apos;%1&apos; kann nicht angelegt werden.</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::ImageCorrectionWidget</name>
    <message>
        <source>Select top left target.</source>
        <translation>Wählen Sie das Ziel oben links.</translation>
    </message>
    <message>
        <source>Select top right target.</source>
        <translation>Wählen Sie das Ziel oben rechts.</translation>
    </message>
    <message>
        <source>Select bottom right target.</source>
        <translation>Wählen Sie das Ziel unten rechts.</translation>
    </message>
    <message>
        <source>Select bottom left target.</source>
        <translation>Wählen Sie das Ziel unten links.</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::LensCorrection</name>
    <message>
        <source>mm</source>
        <comment>abbreviation for millimeters</comment>
        <translation>mm</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::LoadedImage</name>
    <message>
        <source>The file ends before its picture does: it was cut short when it was copied or saved.</source>
        <translation>Die Datei endet vor ihrem Bild: Sie wurde beim Kopieren oder Speichern abgeschnitten.</translation>
    </message>
    <message>
        <source>The picture has only %1 x %2 pixels; a slab photograph needs at least %3 pixels on its shorter side.</source>
        <translation>Das Bild hat nur %1 x %2 Pixel; ein Plattenfoto braucht mindestens %3 Pixel an seiner kürzeren Seite.</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::ManageQrCodePageLayoutDialog</name>
    <message>
        <source>Manage Page Layouts</source>
        <translation>Seitenlayouts verwalten</translation>
    </message>
    <message>
        <source>New...</source>
        <translation>Neu...</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Bearbeiten...</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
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
        <source>New Page Layout</source>
        <translation>Neues Seitenlayout</translation>
    </message>
    <message>
        <source>Edit Page Layout</source>
        <translation>Seitenlayout bearbeiten</translation>
    </message>
    <message>
        <source>copy</source>
        <translation>Kopie</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::MarkSlabDefectsPage</name>
    <message>
        <source>Mark the defects on the slab</source>
        <translation>Fehlstellen auf der Platte markieren</translation>
    </message>
    <message>
        <source>Measured contours:</source>
        <translation>Gemessene Konturen:</translation>
    </message>
    <message>
        <source>Lists the measured contours that can be used as defects. You can add or remove contours from this list as defects by selecting or deselecting them, respectively.</source>
        <translation>Listet die gemessenen Konturen, die als Fehlstellen dienen können. Durch Ankreuzen fügen Sie eine Kontur als Fehlstelle hinzu, durch Abwählen entfernen Sie sie wieder.</translation>
    </message>
    <message>
        <source>The defect lies outside the slab: it is not kept.</source>
        <translation>Die Fehlstelle liegt außerhalb der Platte: Sie wird nicht übernommen.</translation>
    </message>
    <message>
        <source>The contour &quot;%1&quot; lies outside the slab: it is not taken as a defect.</source>
        <translation>Die Kontur „%1“ liegt außerhalb der Platte: Sie wird nicht als Fehlstelle übernommen.</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::Module</name>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Stopping</source>
        <translation>Wird angehalten</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>The slab list has changed.</source>
        <translation>Die Plattenliste hat sich geändert.</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::PrintSlabQrCodeDialog</name>
    <message>
        <source>Print QR Code</source>
        <translation>QR-Code drucken</translation>
    </message>
    <message>
        <source>Print QR code for:</source>
        <translation>QR-Code drucken für:</translation>
    </message>
    <message>
        <source>Selected slab</source>
        <translation>Ausgewählte Platte</translation>
    </message>
    <message>
        <source>Current view (%1 slabs)</source>
        <translation>Aktuelle Ansicht (%1 Platten)</translation>
    </message>
    <message>
        <source>Whole library (%1 slabs)</source>
        <translation>Ganze Bibliothek (%1 Platten)</translation>
    </message>
    <message>
        <source>Create a QR code for each slab instance.</source>
        <translation>Einen QR-Code für jedes Stück der Platte erstellen.</translation>
    </message>
    <message>
        <source>Page layout:</source>
        <translation>Seitenlayout:</translation>
    </message>
    <message>
        <source>Manage...</source>
        <translation>Verwalten...</translation>
    </message>
    <message>
        <source>Numbers of stickers to leave blank on the first page:</source>
        <translation>Anzahl der Etiketten, die auf der ersten Seite leer bleiben:</translation>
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
        <source>default</source>
        <translation>Standard</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::SelectMeasuredSlabPage</name>
    <message>
        <source>Millimetres</source>
        <translation>Millimeter</translation>
    </message>
    <message>
        <source>Inches</source>
        <translation>Zoll</translation>
    </message>
    <message>
        <source>(none)</source>
        <comment>Option indicating &apos;no contour&apos;</comment>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>Load the measurement of the slab</source>
        <translation>Messung der Platte laden</translation>
    </message>
    <message>
        <source>Measurement:</source>
        <translation>Messung:</translation>
    </message>
    <message>
        <source>Slab outline:</source>
        <translation>Plattenumriss:</translation>
    </message>
    <message>
        <source>Select the layer which contains the outline/contour of the slab.</source>
        <translation>Wählen Sie den Layer, der den Umriss bzw. die Kontur der Platte enthält.</translation>
    </message>
    <message>
        <source>The contour must be closed and non-intersecting.</source>
        <translation>Die Kontur muss geschlossen und überschneidungsfrei sein.</translation>
    </message>
    <message>
        <source>Target points:</source>
        <translation>Zielpunkte:</translation>
    </message>
    <message>
        <source>Select the layer which contains the 4 target points of the slab.</source>
        <translation>Wählen Sie den Layer, der die 4 Zielpunkte der Platte enthält.</translation>
    </message>
    <message>
        <source>The contour must have exactly %1 points.</source>
        <translation>Die Kontur muss genau %1 Punkte haben.</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Tracelon files</source>
        <translation>Tracelon-Dateien</translation>
    </message>
    <message>
        <source>DXF files</source>
        <translation>DXF-Dateien</translation>
    </message>
    <message>
        <source>Select measurement</source>
        <translation>Messung wählen</translation>
    </message>
    <message>
        <source>Cannot read the file.</source>
        <translation>Die Datei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Select a measurement containing the slab.</source>
        <translation>Wählen Sie eine Messung, die die Platte enthält.</translation>
    </message>
    <message>
        <source>The measurement does not contain any data.</source>
        <translation>Die Messung enthält keine Daten.</translation>
    </message>
    <message>
        <source>The slab outline has to be a closed, non-intersecting contour.</source>
        <translation>Der Plattenumriss muss eine geschlossene, überschneidungsfreie Kontur sein.</translation>
    </message>
    <message>
        <source>The target points contour has to have exactly %1 points.</source>
        <translation>Die Kontur der Zielpunkte muss genau %1 Punkte haben.</translation>
    </message>
    <message>
        <source>Specify the slab outline or the target points.</source>
        <translation>Geben Sie den Plattenumriss oder die Zielpunkte an.</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;.</source>
        <translation>Die Datei &quot;%1&quot; kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The file type is not supported.</source>
        <translation>Der Dateityp wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>The file contains no data.</source>
        <translation>Die Datei enthält keine Daten.</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::SelectReferencePointsPage</name>
    <message>
        <source>Select reference points</source>
        <translation>Referenzpunkte wählen</translation>
    </message>
    <message>
        <source>Use measured layer:</source>
        <translation>Gemessenen Layer verwenden:</translation>
    </message>
    <message>
        <source>Pick point</source>
        <translation>Punkt wählen</translation>
    </message>
    <message>
        <source>Select this tool to add a reference point by picking a point on the screen.</source>
        <translation>Wählen Sie dieses Werkzeug, um einen Referenzpunkt durch Anklicken auf dem Bildschirm hinzuzufügen.</translation>
    </message>
    <message>
        <source>Remove point</source>
        <translation>Punkt entfernen</translation>
    </message>
    <message>
        <source>Select this tool to remove a point.</source>
        <translation>Wählen Sie dieses Werkzeug, um einen Punkt zu entfernen.</translation>
    </message>
    <message>
        <source>(none)</source>
        <comment>Option indicating &apos;no layer&apos;</comment>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>Click on the slab to insert a reference point.</source>
        <translation>Klicken Sie auf die Platte, um einen Referenzpunkt einzufügen.</translation>
    </message>
    <message>
        <source>Click on a reference point to remove it.</source>
        <translation>Klicken Sie auf einen Referenzpunkt, um ihn zu entfernen.</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::SelectScannedSlabImagePage</name>
    <message>
        <source>Drag the border to crop the image.</source>
        <translation>Ziehen Sie den Rand, um das Bild zuzuschneiden.</translation>
    </message>
    <message>
        <source>Process slab image</source>
        <translation>Plattenbild bearbeiten</translation>
    </message>
    <message>
        <source>Image:</source>
        <translation>Bild:</translation>
    </message>
    <message>
        <source>Correct lens...</source>
        <translation>Objektiv korrigieren...</translation>
    </message>
    <message>
        <source>Scale:</source>
        <translation>Maßstab:</translation>
    </message>
    <message>
        <source>From dimensions...</source>
        <translation>Aus Abmessungen...</translation>
    </message>
    <message>
        <source>Select an image of the slab.</source>
        <translation>Wählen Sie ein Bild der Platte.</translation>
    </message>
    <message>
        <source>Enter Scale</source>
        <translation>Maßstab eingeben</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::SelectSlabImagePage</name>
    <message>
        <source>Process slab image</source>
        <translation>Plattenbild bearbeiten</translation>
    </message>
    <message>
        <source>Select an image of the slab.</source>
        <translation>Wählen Sie ein Bild der Platte.</translation>
    </message>
    <message>
        <source>Select the %1 target points on the image.</source>
        <translation>Wählen Sie die %1 Zielpunkte auf dem Bild.</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::SelectSlabSetupPage</name>
    <message>
        <source>Setup 1</source>
        <translation>Aufbau 1</translation>
    </message>
    <message>
        <source>Select the used setup</source>
        <translation>Verwendeten Aufbau auswählen</translation>
    </message>
    <message>
        <source>Click the green check mark to select a setup.</source>
        <translation>Klicken Sie auf das grüne Häkchen, um einen Aufbau auszuwählen.</translation>
    </message>
    <message>
        <source>Add setup</source>
        <translation>Aufbau hinzufügen</translation>
    </message>
    <message>
        <source>Opens a dialog where you can add a new setup.</source>
        <translation>Öffnet einen Dialog, in dem Sie einen neuen Aufbau hinzufügen können.</translation>
    </message>
    <message>
        <source>No setup is selected.
Select the setup you want to use.</source>
        <translation>Es ist kein Aufbau ausgewählt.
Wählen Sie den Aufbau, den Sie verwenden möchten.</translation>
    </message>
    <message>
        <source>Add Setup</source>
        <translation>Aufbau hinzufügen</translation>
    </message>
    <message>
        <source>Recalibrate Setup</source>
        <translation>Aufbau neu kalibrieren</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this setup?</source>
        <translation>Möchten Sie diesen Aufbau wirklich löschen?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::SetSlabInfoPage</name>
    <message>
        <source>Add information about the slab</source>
        <translation>Angaben zur Platte hinzufügen</translation>
    </message>
    <message>
        <source>* Required field</source>
        <translation>* Pflichtfeld</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>At most %1 slabs can be added at once.</source>
        <translation>Es können höchstens %1 Platten auf einmal hinzugefügt werden.</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::SlabDatabase</name>
    <message>
        <source>Cannot edit slab. It is from another slab list.</source>
        <translation>Die Platte kann nicht bearbeitet werden. Sie gehört zu einer anderen Plattenliste.</translation>
    </message>
    <message>
        <source>Cannot edit slab. The folder is mounted without shared locks.</source>
        <translation>Die Platte kann nicht bearbeitet werden. Der Ordner ist ohne gemeinsame Sperren eingebunden.</translation>
    </message>
    <message>
        <source>Cannot edit slab. Someone else is editing it.</source>
        <translation>Die Platte kann nicht bearbeitet werden. Jemand anderes bearbeitet sie gerade.</translation>
    </message>
    <message>
        <source>Cannot edit slab. It has been deleted.</source>
        <translation>Die Platte kann nicht bearbeitet werden. Sie wurde gelöscht.</translation>
    </message>
    <message>
        <source>Cannot edit slab. The remote folder is inaccessible.</source>
        <translation>Die Platte kann nicht bearbeitet werden. Der entfernte Ordner ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>Cannot read slab.</source>
        <translation>Die Platte kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Cannot save the slab.</source>
        <translation>Die Platte kann nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Cannot create image file.</source>
        <translation>Die Bilddatei kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Cannot create slab file.</source>
        <translation>Die Plattendatei kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Cannot edit the fields.
The folder is mounted without shared locks.</source>
        <translation>Die Felder können nicht bearbeitet werden.
Der Ordner ist ohne gemeinsame Sperren eingebunden.</translation>
    </message>
    <message>
        <source>Cannot read the fields.
The settings file may be corrupted.</source>
        <translation>Die Felder können nicht gelesen werden.
Die Einstellungsdatei ist möglicherweise beschädigt.</translation>
    </message>
    <message>
        <source>Cannot edit the fields.
Someone else is editing them.</source>
        <translation>Die Felder können nicht bearbeitet werden.
Jemand anderes bearbeitet sie gerade.</translation>
    </message>
    <message>
        <source>Cannot edit the fields.
The remote folder is inaccessible.</source>
        <translation>Die Felder können nicht bearbeitet werden.
Der entfernte Ordner ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>Cannot save the fields.</source>
        <translation>Die Felder können nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Updating slab list.
Please wait...</source>
        <translation>Die Plattenliste wird aktualisiert.
Bitte warten...</translation>
    </message>
    <message>
        <source>Cannot edit slab. The slab folder &quot;%1&quot; is read-only.</source>
        <translation>Die Platte kann nicht bearbeitet werden. Der Plattenordner „%1“ ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>Cannot edit slab. Its file &quot;%1&quot; is read-only.</source>
        <translation>Die Platte kann nicht bearbeitet werden. Ihre Datei „%1“ ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>The slab folder &quot;%1&quot; is read-only.</source>
        <translation>Der Plattenordner „%1“ ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>Cannot edit the fields.
The slab folder &quot;%1&quot; is read-only.</source>
        <translation>Die Felder können nicht bearbeitet werden.
Der Plattenordner „%1“ ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>Cannot edit the fields.
Their file &quot;%1&quot; is read-only.</source>
        <translation>Die Felder können nicht bearbeitet werden.
Ihre Datei „%1“ ist schreibgeschützt.</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::SlabDetailsWidget</name>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Edit details...</source>
        <translation>Details bearbeiten...</translation>
    </message>
    <message>
        <source>Opens a dialog where you can change the details of this slab.</source>
        <translation>Öffnet einen Dialog, in dem Sie die Details dieser Platte ändern können.</translation>
    </message>
    <message>
        <source>Edit defects...</source>
        <translation>Fehlstellen bearbeiten...</translation>
    </message>
    <message>
        <source>Opens a dialog where you can mark defects on this slab.</source>
        <translation>Öffnet einen Dialog, in dem Sie Fehlstellen auf dieser Platte markieren können.</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Show in Zezadod Ozuz</source>
        <translation>In Zezadod Ozuz zeigen</translation>
    </message>
    <message>
        <source>List all files that use this slab in the Zezadod Ozuz.</source>
        <translation>Listet im Zezadod Ozuz alle Dateien auf, die diese Platte verwenden.</translation>
    </message>
    <message>
        <source>Show used in files in Zezadod Ozuz</source>
        <translation>Verwendende Dateien in Zezadod Ozuz zeigen</translation>
    </message>
    <message>
        <source>Used in %1 files</source>
        <translation>In %1 Dateien verwendet</translation>
    </message>
    <message>
        <source>Used in 1 file</source>
        <translation>In 1 Datei verwendet</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::SlabFieldSettingsDialog</name>
    <message>
        <source>Manage Fields</source>
        <translation>Felder verwalten</translation>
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
        <source>Invalid input</source>
        <translation>Ungültige Eingabe</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::SlabInventoryFrame</name>
    <message>
        <source>The slab list already holds a slab named &apos;%1&apos;.
Slabs of one name can only be told apart by their number.

Create the clone under this name anyway?</source>
        <translation>Die Plattenliste enthält bereits eine Platte namens „%1“.
Platten gleichen Namens lassen sich nur an ihrer Nummer unterscheiden.

Den Klon trotzdem unter diesem Namen anlegen?</translation>
    </message>
    <message>
        <source>Those files will plan slabs that no longer exist.</source>
        <translation>Diese Dateien planen dann Platten, die es nicht mehr gibt.</translation>
    </message>
    <message>
        <source>Slab Creator</source>
        <comment>Module name</comment>
        <translation>Plattenerstellung</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected slab?</source>
        <translation>Möchten Sie die ausgewählte Platte wirklich löschen?</translation>
    </message>
    <message>
        <source>Cannot delete the selected slab.</source>
        <translation>Die ausgewählte Platte kann nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all slabs in the current view?</source>
        <translation>Möchten Sie wirklich alle Platten der aktuellen Ansicht löschen?</translation>
    </message>
    <message>
        <source>%1 slabs will be deleted.</source>
        <translation>%1 Platten werden gelöscht.</translation>
    </message>
    <message>
        <source>Some slabs could not be removed.</source>
        <translation>Einige Platten konnten nicht entfernt werden.</translation>
    </message>
    <message>
        <source>Cannot save the fields.</source>
        <translation>Die Felder können nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>Ein unerwarteter Fehler ist aufgetreten.</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Als PDF speichern</translation>
    </message>
    <message>
        <source>PDF Files</source>
        <translation>PDF-Dateien</translation>
    </message>
    <message>
        <source>Export Vantry Library</source>
        <translation>Vantry-Bibliothek exportieren</translation>
    </message>
    <message>
        <source>Nothing to export.
The Slab library does not contain any slabs.</source>
        <translation>Nichts zu exportieren.
Die Plattenbibliothek enthält keine Platten.</translation>
    </message>
    <message>
        <source>Cannot create the library.</source>
        <translation>Die Bibliothek kann nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Cannot create the output folder.
The path is inaccessible or you have no write permission.</source>
        <translation>Der Zielordner kann nicht angelegt werden.
Der Pfad ist nicht erreichbar, oder Sie haben keine Schreibrechte.</translation>
    </message>
    <message>
        <source>The slab list is not open.</source>
        <translation>Die Plattenliste ist nicht geöffnet.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; already exists.
Do you want to replace it?</source>
        <translation>„%1“ ist bereits vorhanden.
Möchten Sie die Datei ersetzen?</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::SlabListWidget</name>
    <message>
        <source>Export View</source>
        <translation>Ansicht exportieren</translation>
    </message>
    <message>
        <source>Tab Separated Values (Excel)</source>
        <translation>Tabulatorgetrennte Werte (Excel)</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Search for a phrase in the slab name.</source>
        <translation>Sucht nach einem Begriff im Plattennamen.</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Clear the search field.</source>
        <translation>Leert das Suchfeld.</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Small Images</source>
        <translation>Kleine Bilder</translation>
    </message>
    <message>
        <source>Large Images</source>
        <translation>Große Bilder</translation>
    </message>
    <message>
        <source>Change the way your slabs are displayed. You can either show the image of each slab or show a table with all information about each slab.</source>
        <translation>Ändert die Darstellung Ihrer Platten. Sie können entweder das Bild jeder Platte zeigen oder eine Tabelle mit allen Angaben zu jeder Platte.</translation>
    </message>
    <message>
        <source>Export view</source>
        <translation>Ansicht exportieren</translation>
    </message>
    <message>
        <source>Export a list of all slabs which are shown with the current filter to a file.</source>
        <translation>Exportiert eine Liste aller Platten, die mit dem aktuellen Filter gezeigt werden, in eine Datei.</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>Slabs</source>
        <translation>Platten</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Fläche</translation>
    </message>
    <message>
        <source>Area price</source>
        <translation>Flächenpreis</translation>
    </message>
    <message>
        <source>Unit price</source>
        <translation>Stückpreis</translation>
    </message>
    <message>
        <source>Cannot open the file.
Make sure the file is currently not used and that you have read and write access to it.</source>
        <translation>Die Datei kann nicht geöffnet werden.
Stellen Sie sicher, dass die Datei gerade nicht verwendet wird und Sie Lese- und Schreibrechte dafür haben.</translation>
    </message>
    <message>
        <source>Cannot write the file.</source>
        <translation>Die Datei kann nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::SlabPictures</name>
    <message>
        <source>The picture has %1 x %2 pixels; a slab picture may have at most %3 megapixels.</source>
        <translation>Das Bild hat %1 x %2 Pixel; ein Plattenbild darf höchstens %3 Megapixel haben.</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::SlabPreviewFrame</name>
    <message>
        <source>Click or press ESC to exit from fullscreen</source>
        <translation>Klicken oder ESC drücken, um die Vollbildanzeige zu verlassen</translation>
    </message>
    <message>
        <source>Show the preview of the slab in fullscreen.</source>
        <translation>Zeigt die Vorschau der Platte im Vollbild.</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::SlabSetup</name>
    <message>
        <source>All corner points must be unique.</source>
        <translation>Alle Eckpunkte müssen verschieden sein.</translation>
    </message>
    <message>
        <source>Incorrect order of corner points.</source>
        <translation>Falsche Reihenfolge der Eckpunkte.</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::SlabSetupItemWidget</name>
    <message>
        <source>Setup:</source>
        <translation>Aufbau:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>Fixed camera:</source>
        <translation>Feste Kamera:</translation>
    </message>
    <message>
        <source>Lens correction:</source>
        <translation>Objektivkorrektur:</translation>
    </message>
    <message>
        <source>Select setup</source>
        <translation>Aufbau auswählen</translation>
    </message>
    <message>
        <source>Selects this setup as the one used to take a picture of the slab.</source>
        <translation>Wählt diesen Aufbau als den, mit dem die Platte fotografiert wurde.</translation>
    </message>
    <message>
        <source>Recalibrate setup</source>
        <translation>Aufbau neu kalibrieren</translation>
    </message>
    <message>
        <source>Opens a window where you can adjust the corners and camera position of this setup.</source>
        <translation>Öffnet ein Fenster, in dem Sie die Ecken und die Kameraposition dieses Aufbaus anpassen können.</translation>
    </message>
    <message>
        <source>Delete setup</source>
        <translation>Aufbau löschen</translation>
    </message>
    <message>
        <source>Permanently deletes this setup.</source>
        <translation>Löscht diesen Aufbau endgültig.</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::SlabTableItemDelegate</name>
    <message>
        <source>&lt;Advanced&gt;</source>
        <translation>&lt;Erweitert&gt;</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::SlabUsers</name>
    <message>
        <source>Slab &apos;%1&apos; is already planned in:</source>
        <translation>Die Platte „%1“ ist bereits verplant in:</translation>
    </message>
    <message>
        <source>Slab &apos;%1&apos; is used in:</source>
        <translation>Die Platte „%1“ wird verwendet in:</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weiteren</translation>
    </message>
    <message>
        <source>Plan it in this nesting too?</source>
        <translation>Auch in dieser Verschachtelung verplanen?</translation>
    </message>
    <message>
        <source>Those files will plan a slab that no longer exists. Delete it anyway?</source>
        <translation>Diese Dateien planen dann eine Platte, die es nicht mehr gibt. Trotzdem löschen?</translation>
    </message>
    <message>
        <source>Mark it as sold anyway?</source>
        <translation>Trotzdem als verkauft markieren?</translation>
    </message>
    <message>
        <source>%1 more slabs are used in project files.</source>
        <translation>%1 weitere Platten werden in Projektdateien verwendet.</translation>
    </message>
</context>
<context>
    <name>SlabInventoryModule::SlabWarningWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>The list of slabs may be outdated.</source>
        <translation>Die Plattenliste ist möglicherweise veraltet.</translation>
    </message>
    <message>
        <source>Connection to the remote location has been lost.</source>
        <translation>Die Verbindung zum entfernten Speicherort ist unterbrochen.</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>Neu verbinden</translation>
    </message>
    <message>
        <source>The fields have changed and the connection is dropped.</source>
        <translation>Die Felder wurden geändert und die Verbindung ist getrennt.</translation>
    </message>
    <message>
        <source>Not all slabs are up to date.</source>
        <translation>Nicht alle Platten sind aktuell.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Some slabs are corrupted.</source>
        <translation>Einige Platten sind beschädigt.</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Cannot connect to &quot;%1&quot;.</source>
        <translation>Keine Verbindung zu &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Corrupted Slabs</source>
        <translation>Beschädigte Platten</translation>
    </message>
    <message>
        <source>The following slab files are corrupted.</source>
        <translation>Die folgenden Plattendateien sind beschädigt.</translation>
    </message>
    <message>
        <source>In folder &quot;%1&quot;:</source>
        <translation>Im Ordner &quot;%1&quot;:</translation>
    </message>
</context>
<context>
    <name>SlabListPathWidget</name>
    <message>
        <source>Use my own slab list (not shared)</source>
        <translation>Eigene Plattenliste verwenden (nicht gemeinsam)</translation>
    </message>
    <message>
        <source>Use the following shared slab list:</source>
        <translation>Folgende gemeinsame Plattenliste verwenden:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>The local slabs and images will be removed.
To preserve your changes, make a copy before proceeding.</source>
        <translation>Die lokalen Platten und Bilder werden entfernt.
Um Ihre Änderungen zu erhalten, legen Sie vorher eine Kopie an.</translation>
    </message>
    <message>
        <source>The slab list will be stored on this computer and cannot be shared with other people.</source>
        <translation>Die Plattenliste wird auf diesem Computer gespeichert und kann nicht mit anderen geteilt werden.</translation>
    </message>
    <message>
        <source>The slab list will be stored in the specified location and can be shared by multiple people. Only one person at a time can make changes to the slab list.</source>
        <translation>Die Plattenliste wird am angegebenen Ort gespeichert und kann von mehreren Personen gemeinsam genutzt werden. Nur jeweils eine Person kann die Plattenliste ändern.</translation>
    </message>
    <message>
        <source>Shared folder</source>
        <translation>Gemeinsamer Ordner</translation>
    </message>
    <message>
        <source>The folder where to store the shared slab list.</source>
        <translation>Der Ordner, in dem die gemeinsame Plattenliste gespeichert wird.</translation>
    </message>
    <message>
        <source>Browse for the folder where to store the shared slab list.</source>
        <translation>Den Ordner für die gemeinsame Plattenliste suchen.</translation>
    </message>
    <message>
        <source>Please select a valid location.</source>
        <translation>Bitte wählen Sie einen gültigen Ort.</translation>
    </message>
    <message>
        <source>Select Slab Folder</source>
        <translation>Plattenordner auswählen</translation>
    </message>
    <message>
        <source>The selected folder is not allowed.</source>
        <translation>Der ausgewählte Ordner ist nicht zulässig.</translation>
    </message>
    <message>
        <source>Would you like to copy your slabs to the selected folder?</source>
        <translation>Möchten Sie Ihre Platten in den ausgewählten Ordner kopieren?</translation>
    </message>
    <message>
        <source>Copy slabs</source>
        <translation>Platten kopieren</translation>
    </message>
    <message>
        <source>Don&apos;t copy slabs</source>
        <translation>Platten nicht kopieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Stopping</source>
        <translation>Wird angehalten</translation>
    </message>
    <message>
        <source>Cannot copy file &quot;%1&quot;
from	&quot;%2&quot;
to	&quot;%3&quot;.</source>
        <translation>Die Datei „%1“ kann nicht
von	„%2“
nach	„%3“ kopiert werden.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Skip file</source>
        <translation>Datei überspringen</translation>
    </message>
    <message>
        <source>Copying slabs...</source>
        <translation>Platten werden kopiert...</translation>
    </message>
</context>
<context>
    <name>SlabTableModel</name>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>Ein unerwarteter Fehler ist aufgetreten.</translation>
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
    <name>SplitElementState</name>
    <message>
        <source>Enter offset or drag the split point.</source>
        <translation>Geben Sie den Abstand ein oder ziehen Sie den Teilungspunkt.</translation>
    </message>
    <message>
        <source>Click anywhere to confirm.</source>
        <translation>Klicken Sie an eine beliebige Stelle, um zu bestätigen.</translation>
    </message>
    <message>
        <source>Snap point to...</source>
        <translation>Punkt ausrichten an...</translation>
    </message>
    <message>
        <source>Select the line or arc to split.</source>
        <translation>Wählen Sie die Linie oder den Bogen, der geteilt wird.</translation>
    </message>
</context>
<context>
    <name>Tqn::Failure</name>
    <message>
        <source>The file is damaged or incomplete.</source>
        <translation>Die Datei ist beschädigt oder unvollständig.</translation>
    </message>
    <message>
        <source>The file is empty (0 bytes).</source>
        <translation>Die Datei ist leer (0 Byte).</translation>
    </message>
</context>
<context>
    <name>Tqn::FilterBoolWidget</name>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>Tqn::FilterCheckListWidget</name>
    <message>
        <source>(empty)</source>
        <comment>indicates an empty text item</comment>
        <translation>(leer)</translation>
    </message>
</context>
<context>
    <name>Tqn::InputDimensionEdit</name>
    <message>
        <source>&quot;%1&quot; is not a number or a calculation such as 1200/3+15.</source>
        <translation>„%1“ ist keine Zahl und keine Rechnung wie 1200/3+15.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too large a value.</source>
        <translation>„%1“ ist ein zu großer Wert.</translation>
    </message>
</context>
<context>
    <name>Tqn::Nesting</name>
    <message>
        <source>Piece %1 is incomplete</source>
        <translation>Teil %1 ist unvollständig</translation>
    </message>
    <message>
        <source>Piece %1 is placed by a value that is not a number</source>
        <translation>Teil %1 ist durch einen Wert platziert, der keine Zahl ist</translation>
    </message>
    <message>
        <source>Slab %1 is incomplete</source>
        <translation>Platte %1 ist unvollständig</translation>
    </message>
    <message>
        <source>Slab %1 is placed by a value that is not a number</source>
        <translation>Platte %1 ist durch einen Wert platziert, der keine Zahl ist</translation>
    </message>
    <message>
        <source>Design</source>
        <translation>Entwurf</translation>
    </message>
    <message>
        <source>Missing element %1</source>
        <translation>Element %1 fehlt</translation>
    </message>
    <message>
        <source>Missing attribute %1</source>
        <translation>Attribut %1 fehlt</translation>
    </message>
    <message>
        <source>Element %1 needs a newer program (version %2)</source>
        <translation>Element %1 braucht ein neueres Programm (Version %2)</translation>
    </message>
    <message>
        <source>Malformed %1</source>
        <translation>%1 ist fehlerhaft</translation>
    </message>
    <message>
        <source> (expected %1)</source>
        <translation> (erwartet: %1)</translation>
    </message>
</context>
<context>
    <name>Tqn::ShapeSize</name>
    <message>
        <source>%1 x %2</source>
        <comment>width x height of a shape</comment>
        <translation>%1 x %2</translation>
    </message>
</context>
<context>
    <name>Tqn::SketchPreviewWidget</name>
    <message>
        <source>Legend</source>
        <translation>Legende</translation>
    </message>
    <message>
        <source>Open end</source>
        <translation>Offenes Ende</translation>
    </message>
    <message>
        <source>Bounding box</source>
        <translation>Umschließendes Rechteck</translation>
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
<context>
    <name>TracelonModule::AbstractFtpTask</name>
    <message>
        <source>Tracelon %1: %2</source>
        <translation>Tracelon %1: %2</translation>
    </message>
</context>
<context>
    <name>TracelonModule::AddProjectDlg</name>
    <message>
        <source>Searching for Projects...</source>
        <translation>Projekte werden gesucht...</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Add Projects</source>
        <translation>Projekte hinzufügen</translation>
    </message>
    <message>
        <source>Invalid Project Directory</source>
        <translation>Ungültiges Projektverzeichnis</translation>
    </message>
    <message>
        <source>The Project Directory on the computer is invalid.</source>
        <translation>Das Projektverzeichnis auf dem Computer ist ungültig.</translation>
    </message>
    <message>
        <source>Select root or project directory</source>
        <translation>Stamm- oder Projektverzeichnis wählen</translation>
    </message>
    <message>
        <source>Importing %1 Projects (%2 files)...</source>
        <translation>%1 Projekte werden importiert (%2 Dateien)...</translation>
    </message>
    <message>
        <source>These files were not copied, since a folder of the same name was imported before:
%1</source>
        <translation>Diese Dateien wurden nicht kopiert, weil zuvor ein Ordner gleichen Namens importiert wurde:
%1</translation>
    </message>
    <message>
        <source>Invalid Path</source>
        <translation>Ungültiger Pfad</translation>
    </message>
    <message>
        <source>Cannot import projects from the Project Folder.</source>
        <translation>Aus dem Projektordner können keine Projekte importiert werden.</translation>
    </message>
    <message>
        <source>Project Invalid</source>
        <translation>Ungültiges Projekt</translation>
    </message>
    <message>
        <source>Directory &apos;%1&apos; is invalid.</source>
        <translation>Das Verzeichnis „%1“ ist ungültig.</translation>
    </message>
    <message>
        <source>Import Failed</source>
        <translation>Import fehlgeschlagen</translation>
    </message>
    <message>
        <source>Could not copy &apos;%1&apos;.</source>
        <translation>„%1“ konnte nicht kopiert werden.</translation>
    </message>
    <message>
        <source>No measurement files were found in &apos;%1&apos;.</source>
        <translation>In „%1“ wurden keine Messdateien gefunden.</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <source>%1 files of %2 projects were copied into &apos;%3&apos;, where the Tracelon App lists them:
%4</source>
        <translation>%1 Dateien aus %2 Projekten wurden nach „%3“ kopiert, wo die Tracelon App sie anzeigt:
%4</translation>
    </message>
    <message>
        <source>Confirm Import</source>
        <translation>Import bestätigen</translation>
    </message>
    <message>
        <source>No files were copied into &apos;%1&apos;.</source>
        <translation>Es wurden keine Dateien nach „%1“ kopiert.</translation>
    </message>
    <message>
        <source>1 file of 1 project was copied into &apos;%1&apos;, where the Tracelon App lists it:
%2</source>
        <translation>1 Datei aus 1 Projekt wurde nach „%1“ kopiert, wo die Tracelon App es anzeigt:
%2</translation>
    </message>
    <message>
        <source>%1 files of 1 project were copied into &apos;%2&apos;, where the Tracelon App lists it:
%3</source>
        <translation>%1 Dateien aus 1 Projekt wurden nach „%2“ kopiert, wo die Tracelon App es anzeigt:
%3</translation>
    </message>
    <message>
        <source>Replaced on the device by the computer&apos;s copy:
%1</source>
        <translation>Auf dem Gerät durch die Kopie des Computers ersetzt:
%1</translation>
    </message>
    <message>
        <source>Not copied, the device&apos;s copy is kept:
%1</source>
        <translation>Nicht kopiert, die Kopie auf dem Gerät bleibt erhalten:
%1</translation>
    </message>
    <message>
        <source>The device&apos;s copy is newer (changed %1) than the computer&apos;s (%2).</source>
        <translation>Die Kopie auf dem Gerät ist neuer (geändert %1) als die des Computers (%2).</translation>
    </message>
    <message>
        <source>The computer&apos;s copy is newer (changed %1) than the device&apos;s (%2).</source>
        <translation>Die Kopie des Computers ist neuer (geändert %1) als die auf dem Gerät (%2).</translation>
    </message>
    <message>
        <source>Both copies were last changed %1.</source>
        <translation>Beide Kopien wurden zuletzt %1 geändert.</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; of project &quot;%2&quot; already exists.
%3
Do you want to replace it?</source>
        <translation>Die Datei „%1“ im Projekt „%2“ ist bereits vorhanden.
%3
Möchten Sie sie ersetzen?</translation>
    </message>
    <message>
        <source>Not copied, the device holds the same file already:
%1</source>
        <translation>Nicht kopiert, das Gerät enthält dieselbe Datei bereits:
%1</translation>
    </message>
</context>
<context>
    <name>TracelonModule::DaemonThread</name>
    <message>
        <source>App Invalid</source>
        <translation>Ungültige App</translation>
    </message>
    <message>
        <source>The %1 App could not be located.%2</source>
        <translation>Die App %1 wurde nicht gefunden.%2</translation>
    </message>
    <message>
        <source>Please install the device programs again, or contact your dealer for help.</source>
        <translation>Bitte installieren Sie die Geräteprogramme erneut oder wenden Sie sich an Ihren Händler.</translation>
    </message>
</context>
<context>
    <name>TracelonModule::FtpTaskGet</name>
    <message>
        <source>Could not open file &apos;%1&apos;.</source>
        <translation>Die Datei „%1“ konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Could not write file &apos;%1&apos;.</source>
        <translation>Die Datei „%1“ konnte nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>TracelonModule::ImportDlg</name>
    <message>
        <source>Tracelon Login</source>
        <translation>Tracelon-Anmeldung</translation>
    </message>
    <message>
        <source>Remember</source>
        <translation>Merken</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Benutzer:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Kennwort:</translation>
    </message>
    <message>
        <source>Import Tracelon Files</source>
        <translation>Tracelon-Dateien importieren</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Tracelon</source>
        <translation>Tracelon</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>Projekte</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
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
        <source>The password could not be stored safely; it is asked for again next time.</source>
        <translation>Das Kennwort konnte nicht sicher gespeichert werden; es wird beim nächsten Mal erneut abgefragt.</translation>
    </message>
    <message>
        <source>Synchronizing with Tracelon...</source>
        <translation>Abgleich mit dem Tracelon...</translation>
    </message>
    <message>
        <source>No Connection</source>
        <translation>Keine Verbindung</translation>
    </message>
    <message>
        <source>Connect a Tracelon first.</source>
        <translation>Verbinden Sie zuerst ein Tracelon.</translation>
    </message>
    <message>
        <source>All projects are synchronized.</source>
        <translation>Alle Projekte sind abgeglichen.</translation>
    </message>
    <message>
        <source>Download Failed</source>
        <translation>Herunterladen fehlgeschlagen</translation>
    </message>
    <message>
        <source>No connection with a Tracelon or
The file could not be downloaded.</source>
        <translation>Keine Verbindung mit einem Tracelon oder
die Datei konnte nicht heruntergeladen werden.</translation>
    </message>
    <message>
        <source>Downloading from Tracelon...</source>
        <translation>Herunterladen vom Tracelon...</translation>
    </message>
    <message>
        <source>All files are downloaded.</source>
        <translation>Alle Dateien sind heruntergeladen.</translation>
    </message>
    <message>
        <source>Ftp Timeout</source>
        <translation>FTP-Zeitüberschreitung</translation>
    </message>
    <message>
        <source>The Tracelon has not responded for %1 seconds.
Abort import?</source>
        <translation>Das Tracelon hat seit %1 Sekunden nicht geantwortet.
Import abbrechen?</translation>
    </message>
</context>
<context>
    <name>TracelonModule::Module</name>
    <message>
        <source>&quot;%1&quot; is not a valid file name.</source>
        <translation>„%1“ ist kein gültiger Dateiname.</translation>
    </message>
    <message>
        <source>The measurement does not lie in a project; it cannot be saved there.</source>
        <translation>Die Messung liegt in keinem Projekt; sie kann dort nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>TracelonModule::TqnRemoteNet</name>
    <message>
        <source>Tracelon %1: %2</source>
        <translation>Tracelon %1: %2</translation>
    </message>
    <message>
        <source>No Tracelon connected.</source>
        <translation>Kein Tracelon verbunden.</translation>
    </message>
    <message>
        <source>Connecting to Tracelon...</source>
        <translation>Verbindung zum Tracelon wird hergestellt...</translation>
    </message>
    <message>
        <source>Tracelon is connected.</source>
        <translation>Tracelon ist verbunden.</translation>
    </message>
    <message>
        <source>Closing connection with Tracelon...</source>
        <translation>Verbindung zum Tracelon wird getrennt...</translation>
    </message>
    <message>
        <source>Unknown response received.</source>
        <translation>Unbekannte Antwort erhalten.</translation>
    </message>
    <message>
        <source>Names not usable on this computer were skipped: %1</source>
        <translation>Auf diesem Computer unbrauchbare Namen wurden übersprungen: %1</translation>
    </message>
    <message>
        <source>Confirm Import</source>
        <translation>Import bestätigen</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; of project &quot;%2&quot; already exists.
Do you want to replace it?</source>
        <translation>Die Datei „%1“ im Projekt „%2“ ist bereits vorhanden.
Möchten Sie sie ersetzen?</translation>
    </message>
</context>
<context>
    <name>TracelonModule::TracelonEditDialog</name>
    <message>
        <source>Starting Tracelon Edit...</source>
        <translation>Tracelon Edit wird gestartet...</translation>
    </message>
    <message>
        <source>Cannot start the Tracelon Edit.</source>
        <translation>Tracelon Edit kann nicht gestartet werden.</translation>
    </message>
    <message>
        <source>The Tracelon Edit terminated unexpectedly.</source>
        <translation>Tracelon Edit wurde unerwartet beendet.</translation>
    </message>
</context>
<context>
    <name>TracelonModule::TracelonSDFrame</name>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Ridid EV</source>
        <translation>Ridid EV</translation>
    </message>
    <message>
        <source>Zevev OR</source>
        <translation>Zevev OR</translation>
    </message>
    <message>
        <source>TubeCheck</source>
        <translation>TubeCheck</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Measure</source>
        <comment>Module name</comment>
        <translation>Messen</translation>
    </message>
    <message>
        <source>Add Local Folder</source>
        <translation>Lokalen Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Add Files from Computer</source>
        <translation>Dateien vom Computer hinzufügen</translation>
    </message>
    <message>
        <source>Import from Tracelon</source>
        <translation>Vom Tracelon importieren</translation>
    </message>
    <message>
        <source>Import Files from Tracelon</source>
        <translation>Dateien vom Tracelon importieren</translation>
    </message>
    <message>
        <source>Manager</source>
        <translation>Manager</translation>
    </message>
    <message>
        <source>Start the Manager software</source>
        <translation>Die Manager-Software starten</translation>
    </message>
    <message>
        <source>Tracelon</source>
        <translation>Tracelon</translation>
    </message>
    <message>
        <source>Start the Tracelon software</source>
        <translation>Die Tracelon-Software starten</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Stop the active software</source>
        <translation>Die laufende Software beenden</translation>
    </message>
    <message>
        <source>Tracelon Door</source>
        <translation>Tracelon Door</translation>
    </message>
    <message>
        <source>Start the Tracelon Door software</source>
        <translation>Die Tracelon-Door-Software starten</translation>
    </message>
    <message>
        <source>Add Local
Folder</source>
        <translation>Lokalen
Ordner hinzufügen</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>The Tracelon software can not be started.</source>
        <translation>Die Tracelon-Software kann nicht gestartet werden.</translation>
    </message>
    <message>
        <source>The program is loaded in a separate window.</source>
        <translation>Das Programm ist in einem eigenen Fenster geladen.</translation>
    </message>
    <message>
        <source>Select a program in &quot;Simulator&quot;.</source>
        <translation>Wählen Sie ein Programm in „Simulator“.</translation>
    </message>
    <message>
        <source>Could not load %1</source>
        <translation>%1 konnte nicht geladen werden</translation>
    </message>
    <message>
        <source>Close the %1 App first.</source>
        <translation>Schließen Sie zuerst die App %1.</translation>
    </message>
    <message>
        <source>The %1 App is not installed.</source>
        <translation>Die App %1 ist nicht installiert.</translation>
    </message>
    <message>
        <source>Initialization failed</source>
        <translation>Initialisierung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Cannot copy default configuration files for %1.
Continue anyway?</source>
        <translation>Die Standard-Konfigurationsdateien für %1 können nicht kopiert werden.
Trotzdem fortfahren?</translation>
    </message>
    <message>
        <source>No measuring arm works through this page: measuring needs the arm&apos;s own device host.</source>
        <translation>Über diese Seite misst kein Messarm: Messen braucht den eigenen Gerätehost des Arms.</translation>
    </message>
    <message>
        <source>Measurements it saves are in &apos;%1&apos;.</source>
        <translation>Messungen, die es speichert, liegen in „%1“.</translation>
    </message>
</context>
<context>
    <name>TracelonModule::TracelonSettingsWidget</name>
    <message>
        <source>Tracelon configuration:</source>
        <translation>Tracelon-Konfiguration:</translation>
    </message>
    <message>
        <source>Project folder:</source>
        <translation>Projektordner:</translation>
    </message>
    <message>
        <source>USB folder:</source>
        <translation>USB-Ordner:</translation>
    </message>
    <message>
        <source>Select Project Folder</source>
        <translation>Projektordner auswählen</translation>
    </message>
    <message>
        <source>Select USB Folder</source>
        <translation>USB-Ordner auswählen</translation>
    </message>
</context>
<context>
    <name>TransferSettingsDlgClass</name>
    <message>
        <source>Publish Settings</source>
        <translation>Veröffentlichungseinstellungen</translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation>Standardwerte wiederherstellen</translation>
    </message>
    <message>
        <source>Measurement DXF</source>
        <translation>Aufmaß-DXF</translation>
    </message>
    <message>
        <source>Sketch DXF</source>
        <translation>Skizzen-DXF</translation>
    </message>
    <message>
        <source>Sketch DXF Morvek</source>
        <translation>Skizzen-DXF Morvek</translation>
    </message>
    <message>
        <source>Sketch DXF Intermac</source>
        <translation>Skizzen-DXF Intermac</translation>
    </message>
    <message>
        <source>Nesting DXF</source>
        <translation>Verschachtelungs-DXF</translation>
    </message>
    <message>
        <source>Nesting DXF Morvek</source>
        <translation>Verschachtelungs-DXF Morvek</translation>
    </message>
    <message>
        <source>Measurement / Drawing PDF</source>
        <translation>Aufmaß- / Zeichnungs-PDF</translation>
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
    <name>TubeCheck::ImportTubeDlg</name>
    <message>
        <source>The file cannot be opened.</source>
        <translation>Die Datei kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The file holds more lines and arcs than the view can show.</source>
        <translation>Die Datei enthält mehr Linien und Bögen, als die Ansicht zeigen kann.</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>Die Datei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Invalid selection</source>
        <translation>Ungültige Auswahl</translation>
    </message>
    <message>
        <source>Please select two or more points.</source>
        <translation>Bitte wählen Sie zwei oder mehr Punkte.</translation>
    </message>
    <message>
        <source>Please select an even number of points.</source>
        <translation>Bitte wählen Sie eine gerade Anzahl von Punkten.</translation>
    </message>
</context>
<context>
    <name>TubeCheck::TubeCheckDataDlg</name>
    <message>
        <source>Data does not model a valid tube.</source>
        <translation>Die Daten beschreiben kein gültiges Rohr.</translation>
    </message>
    <message>
        <source>Data contains invalid values.</source>
        <translation>Die Daten enthalten ungültige Werte.</translation>
    </message>
    <message>
        <source>Invalid input</source>
        <translation>Ungültige Eingabe</translation>
    </message>
    <message>
        <source>Discard changes?</source>
        <translation>Änderungen verwerfen?</translation>
    </message>
    <message>
        <source>Please enter a diameter.</source>
        <translation>Bitte geben Sie einen Durchmesser ein.</translation>
    </message>
    <message>
        <source>Please enter a diameter &gt; 0.</source>
        <translation>Bitte geben Sie einen Durchmesser &gt; 0 ein.</translation>
    </message>
    <message>
        <source>Please enter a wall size.</source>
        <translation>Bitte geben Sie eine Wandstärke ein.</translation>
    </message>
    <message>
        <source>Please enter a wall size &gt; 0.</source>
        <translation>Bitte geben Sie eine Wandstärke &gt; 0 ein.</translation>
    </message>
    <message>
        <source>Please enter a start offset.</source>
        <translation>Bitte geben Sie einen Anfangsversatz ein.</translation>
    </message>
    <message>
        <source>Please enter an end offset.</source>
        <translation>Bitte geben Sie einen Endversatz ein.</translation>
    </message>
    <message>
        <source>Please enter a default bend radius or leave empty.</source>
        <translation>Bitte geben Sie einen Standard-Biegeradius ein oder lassen Sie das Feld leer.</translation>
    </message>
    <message>
        <source>Please enter a default bend radius &gt; 0 or leave empty.</source>
        <translation>Bitte geben Sie einen Standard-Biegeradius &gt; 0 ein oder lassen Sie das Feld leer.</translation>
    </message>
    <message>
        <source>Please enter master data.</source>
        <translation>Bitte geben Sie Masterdaten ein.</translation>
    </message>
    <message>
        <source>Please select 3 or more alignment points.</source>
        <translation>Bitte wählen Sie 3 oder mehr Ausrichtungspunkte.</translation>
    </message>
    <message>
        <source>Conflicting tolerance specified for &apos;%1&apos;.</source>
        <translation>Widersprüchliche Toleranz für &apos;%1&apos; angegeben.</translation>
    </message>
    <message>
        <source>Applies to</source>
        <translation>Gilt für</translation>
    </message>
    <message>
        <source>Section(s)</source>
        <translation>Abschnitt(e)</translation>
    </message>
    <message>
        <source>Negative tolerance</source>
        <translation>Negative Toleranz</translation>
    </message>
    <message>
        <source>Positive tolerance</source>
        <translation>Positive Toleranz</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Supported files</source>
        <translation>Unterstützte Dateien</translation>
    </message>
    <message>
        <source>Tracelon8 files</source>
        <translation>Tracelon8-Dateien</translation>
    </message>
    <message>
        <source>DXF files</source>
        <translation>DXF-Dateien</translation>
    </message>
    <message>
        <source>Import master data file</source>
        <translation>Masterdatendatei importieren</translation>
    </message>
    <message>
        <source>Invalid file format</source>
        <translation>Ungültiges Dateiformat</translation>
    </message>
    <message>
        <source>Cannot open file &apos;%1&apos;.</source>
        <translation>Die Datei &apos;%1&apos; kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>File format is not supported.</source>
        <translation>Das Dateiformat wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>Invalid selection</source>
        <translation>Ungültige Auswahl</translation>
    </message>
    <message>
        <source>Selected points do not model a valid tube.</source>
        <translation>Die gewählten Punkte beschreiben kein gültiges Rohr.</translation>
    </message>
</context>
<context>
    <name>TubeCheck::TubeSectionSelectComboBox</name>
    <message>
        <source>Select all</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Select none</source>
        <translation>Keine auswählen</translation>
    </message>
    <message>
        <source>select...</source>
        <translation>auswählen…</translation>
    </message>
</context>
<context>
    <name>TubeCheckDataDlg</name>
    <message>
        <source>Tube Check data...</source>
        <translation>Rohrprüfungsdaten…</translation>
    </message>
</context>
<context>
    <name>TubeCheckDataDlgClass</name>
    <message>
        <source>Tube Check data</source>
        <translation>Rohrprüfungsdaten</translation>
    </message>
    <message>
        <source>Diameter:</source>
        <translation>Durchmesser:</translation>
    </message>
    <message>
        <source>Wall:</source>
        <translation>Wandstärke:</translation>
    </message>
    <message>
        <source>Default bend radius:</source>
        <translation>Standard-Biegeradius:</translation>
    </message>
    <message>
        <source>(optional)</source>
        <translation>(optional)</translation>
    </message>
    <message>
        <source>Start offset:</source>
        <translation>Anfangsversatz:</translation>
    </message>
    <message>
        <source>End offset:</source>
        <translation>Endversatz:</translation>
    </message>
    <message>
        <source>Tube information</source>
        <translation>Rohrinformationen</translation>
    </message>
    <message>
        <source>Data format:</source>
        <translation>Datenformat:</translation>
    </message>
    <message>
        <source>XYZ tangent</source>
        <translation>XYZ Tangente</translation>
    </message>
    <message>
        <source>XYZ intersect</source>
        <translation>XYZ Schnittpunkt</translation>
    </message>
    <message>
        <source>LRA tangent</source>
        <translation>LRA Tangente</translation>
    </message>
    <message>
        <source>LRA intersect</source>
        <translation>LRA Schnittpunkt</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importieren…</translation>
    </message>
    <message>
        <source>Master data</source>
        <translation>Masterdaten</translation>
    </message>
    <message>
        <source>Select the alignment points.</source>
        <translation>Wählen Sie die Ausrichtungspunkte.</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Pan</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Drehen</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Ausrichtung</translation>
    </message>
    <message>
        <source>Tolerances</source>
        <translation>Toleranzen</translation>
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
    <name>TypedText</name>
    <message>
        <source>&quot;%1&quot; is not a number. Write it as %2 or %3.</source>
        <translation>„%1“ ist keine Zahl. Schreiben Sie sie als %2 oder %3.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a length in inches. Write it as %2, 97 1/2 or 97-1/2.</source>
        <translation>„%1“ ist keine Länge in Zoll. Schreiben Sie sie als %2, 97 1/2 oder 97-1/2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: the number below the fraction&apos;s line must be greater than 0.</source>
        <translation>„%1“: Die Zahl unter dem Bruchstrich muss größer als 0 sein.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: the fraction after the whole inches must be less than 1, as in 97 1/2.</source>
        <translation>„%1“: Der Bruch nach den ganzen Zoll muss kleiner als 1 sein, wie in 97 1/2.</translation>
    </message>
</context>
<context>
    <name>Tqn::ValueEdit</name>
    <message>
        <source>Enter a value of at least %1.</source>
        <translation>Geben Sie einen Wert von mindestens %1 ein.</translation>
    </message>
    <message>
        <source>Enter a value larger than %1.</source>
        <translation>Geben Sie einen Wert größer als %1 ein.</translation>
    </message>
    <message>
        <source>Enter a value of at most %1.</source>
        <translation>Geben Sie einen Wert von höchstens %1 ein.</translation>
    </message>
    <message>
        <source>Enter a value smaller than %1.</source>
        <translation>Geben Sie einen Wert kleiner als %1 ein.</translation>
    </message>
    <message>
        <source>Enter a value.</source>
        <translation>Geben Sie einen Wert ein.</translation>
    </message>
    <message>
        <source>Value must be at least %1.</source>
        <translation>Der Wert muss mindestens %1 sein.</translation>
    </message>
    <message>
        <source>Value must be larger than %1.</source>
        <translation>Der Wert muss größer als %1 sein.</translation>
    </message>
    <message>
        <source>Value must be at most %1.</source>
        <translation>Der Wert darf höchstens %1 sein.</translation>
    </message>
    <message>
        <source>Value must be smaller than %1.</source>
        <translation>Der Wert muss kleiner als %1 sein.</translation>
    </message>
</context>
<context>
    <name>VerticalPlaneInputWidget</name>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>Up from front surface</source>
        <translation>Nach oben von der Vorderseite</translation>
    </message>
    <message>
        <source>Up from back surface</source>
        <translation>Nach oben von der Rückseite</translation>
    </message>
    <message>
        <source>Down from front surface</source>
        <translation>Nach unten von der Vorderseite</translation>
    </message>
    <message>
        <source>Down from back surface</source>
        <translation>Nach unten von der Rückseite</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Angle:</source>
        <translation>Winkel:</translation>
    </message>
    <message>
        <source>Flip front</source>
        <translation>Vorderseite wenden</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Fertigstellen</translation>
    </message>
</context>
<context>
    <name>WaitDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>Workshop::BrowseExternalFileWidget</name>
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
    <name>Workshop::CompanyInfoWidget</name>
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
    <name>Workshop::FileModuleFrame</name>
    <message>
        <source>Would you like to save the changes you have made to &quot;%1&quot;?</source>
        <translation>Möchten Sie die Änderungen an „%1“ speichern?</translation>
    </message>
</context>
<context>
    <name>Workshop::GeneralSettingsWidget</name>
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
    <name>Workshop::HelpDialog</name>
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
    <name>Workshop::HelpSearchResultsTableModel</name>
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
    <name>Workshop::HostApplication</name>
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
    <name>Workshop::LibraryPathWidget</name>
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
    <name>Workshop::PasswordDialog</name>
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
    <name>Workshop::SettingsDialog</name>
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
    <name>Workshop::TracelonHost</name>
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
    <name>Workshop::createInfoConfig</name>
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
    <name>Workshop::toProperties</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
</context>
<context>
    <name>ZUviLibConverter</name>
    <message>
        <source>Cannot open library.</source>
        <translation>Die Bibliothek kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Supplier</source>
        <translation>Lieferant</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Thickness</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>Article Code</source>
        <translation>Artikelnummer</translation>
    </message>
    <message>
        <source>Area price</source>
        <translation>Flächenpreis</translation>
    </message>
    <message>
        <source>Line Width</source>
        <translation>Linienbreite</translation>
    </message>
    <message>
        <source>A profile is required for the cutouts.</source>
        <translation>Für die Ausschnitte ist ein Profil nötig.</translation>
    </message>
    <message>
        <source>Cannot create the new Library.</source>
        <translation>Die neue Bibliothek kann nicht angelegt werden.</translation>
    </message>
</context>
<context>
    <name>ZUviLibConverter::getCutoutProfile</name>
    <message>
        <source>Import ReduvavIde library</source>
        <translation>ReduvavIde-Bibliothek importieren</translation>
    </message>
    <message>
        <source>In order to convert your ReduvavIde library we need some additional information.</source>
        <translation>Um Ihre ReduvavIde-Bibliothek umzuwandeln, brauchen wir einige zusätzliche Angaben.</translation>
    </message>
    <message>
        <source>What profile do you wish to use for the cutting lines in your cutouts?</source>
        <translation>Welches Profil sollen die Schnittlinien Ihrer Ausschnitte erhalten?</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>Profil:</translation>
    </message>
    <message>
        <source>No profile (cutting lines will be marked in blue)</source>
        <translation>Kein Profil (Schnittlinien werden blau markiert)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>getCustomItemPropertyName</name>
    <message>
        <source>Unit price</source>
        <translation>Stückpreis</translation>
    </message>
    <message>
        <source>Type</source>
        <comment>User specified category name of a custom quote item</comment>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Tax exempt</source>
        <translation>Steuerfrei</translation>
    </message>
    <message>
        <source>Automatically add</source>
        <comment>Should this item automatically be added to a new file or not?</comment>
        <translation>Automatisch hinzufügen</translation>
    </message>
</context>
<context>
    <name>getCutoutPropertyName</name>
    <message>
        <source>Image</source>
        <comment>Small picture</comment>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Shape</source>
        <comment>Drawing of the shape of a cutout</comment>
        <translation>Form</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Preis</translation>
    </message>
</context>
<context>
    <name>getCuttingOperationPropertyName</name>
    <message>
        <source>Tool</source>
        <translation>Werkzeug</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
</context>
<context>
    <name>getMaterialPropertyName</name>
    <message>
        <source>Image</source>
        <comment>Small picture</comment>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Unit price</source>
        <translation>Stückpreis</translation>
    </message>
    <message>
        <source>Area price</source>
        <translation>Flächenpreis</translation>
    </message>
</context>
<context>
    <name>getProfilePropertyName</name>
    <message>
        <source>Image</source>
        <comment>Small picture</comment>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Shape</source>
        <comment>Outline of cross-section of a profile</comment>
        <translation>Querschnitt</translation>
    </message>
    <message>
        <source>Unit price</source>
        <translation>Stückpreis</translation>
    </message>
    <message>
        <source>Length price</source>
        <translation>Längenpreis</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>Cutting operation</source>
        <translation>Bearbeitung</translation>
    </message>
</context>
<context>
    <name>getPropertyName</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Abbreviation</source>
        <translation>Kürzel</translation>
    </message>
</context>
<context>
    <name>getSlabPropertyName</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Fläche</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Thickness</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>Slab Price</source>
        <translation>Plattenpreis</translation>
    </message>
    <message>
        <source>Area Price</source>
        <translation>Flächenpreis</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
</context>
<context>
    <name>getSlabStatusString</name>
    <message>
        <source>Available</source>
        <translation>Verfügbar</translation>
    </message>
    <message>
        <source>Reserved</source>
        <translation>Reserviert</translation>
    </message>
    <message>
        <source>Sold</source>
        <translation>Verkauft</translation>
    </message>
</context>
<context>
    <name>getToleranceDescriptions</name>
    <message>
        <source>Total tube length</source>
        <translation>Gesamtrohrlänge</translation>
    </message>
    <message>
        <source>A-Z distance</source>
        <translation>A-Z-Abstand</translation>
    </message>
    <message>
        <source>Tangent point</source>
        <translation>Tangentenpunkt</translation>
    </message>
    <message>
        <source>Intersection point</source>
        <translation>Schnittpunkt</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Intersection length</source>
        <translation>Schnittpunktlänge</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Drehung</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Winkel</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
</context>
<context>
    <name>getTypeText</name>
    <message>
        <source>Shape&apos;s Area</source>
        <translation>Fläche der Form</translation>
    </message>
    <message>
        <source>Shape&apos;s Bounding Box Area</source>
        <translation>Fläche des umschließenden Rechtecks der Form</translation>
    </message>
    <message>
        <source>Entire Slab</source>
        <translation>Ganze Platte</translation>
    </message>
    <message>
        <source>Custom Area</source>
        <translation>Eigene Fläche</translation>
    </message>
</context>
<context>
    <name>showLibraryItemDetails</name>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
</context>
</TS>
