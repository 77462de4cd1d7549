<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="el">
<context>
    <name>AddAbbreviationPrompt</name>
    <message>
        <source>Change text</source>
        <translation>Αλλαγή κειμένου</translation>
    </message>
    <message>
        <source>Click anywhere to insert</source>
        <translation>Πατήστε οπουδήποτε για εισαγωγή</translation>
    </message>
    <message>
        <source>Select a Profile or Cutout from the sketch or choose a miscellaneous text:</source>
        <translation>Επιλέξτε προφίλ ή άνοιγμα από το σκαρίφημα ή ένα διάφορο κείμενο:</translation>
    </message>
    <message>
        <source>Select a Profile or Cutout from the sketch.</source>
        <translation>Επιλέξτε προφίλ ή άνοιγμα από το σκαρίφημα.</translation>
    </message>
</context>
<context>
    <name>AddAbbreviationState</name>
    <message>
        <source>Insert abbreviation</source>
        <translation>Εισαγωγή συντομογραφίας</translation>
    </message>
    <message>
        <source>No abbreviation found for %1.</source>
        <translation>Δεν βρέθηκε συντομογραφία για %1.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>AddTextState</name>
    <message>
        <source>Draw the text rectangle.</source>
        <translation>Σχεδιάστε το πλαίσιο κειμένου.</translation>
    </message>
    <message>
        <source>Enter text</source>
        <translation>Εισαγωγή κειμένου</translation>
    </message>
</context>
<context>
    <name>ApplyToSketchDialogClass</name>
    <message>
        <source>Apply to all sketches.</source>
        <translation>Εφαρμογή σε όλα τα σκαριφήματα.</translation>
    </message>
    <message>
        <source>Apply to current sketch.</source>
        <translation>Εφαρμογή στο τρέχον σκαρίφημα.</translation>
    </message>
    <message>
        <source>Apply to...</source>
        <translation>Εφαρμογή σε...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ArcRadiusState</name>
    <message>
        <source>Select an arc.</source>
        <translation>Επιλέξτε ένα τόξο.</translation>
    </message>
    <message>
        <source>Select the text position.</source>
        <translation>Επιλέξτε τη θέση του κειμένου.</translation>
    </message>
</context>
<context>
    <name>FieldCore::TotalsPanel</name>
    <message>
        <source>Left</source>
        <comment>Pen compensation left</comment>
        <translation>Αριστερά</translation>
    </message>
    <message>
        <source>Right</source>
        <comment>Pen compensation right</comment>
        <translation>Δεξιά</translation>
    </message>
    <message>
        <source>None</source>
        <comment>Pen compensation none</comment>
        <translation>Καμία</translation>
    </message>
</context>
<context>
    <name>Kit::BrowseDlg</name>
    <message>
        <source>Supported Files</source>
        <translation>Υποστηριζόμενα αρχεία</translation>
    </message>
</context>
<context>
    <name>Calculator</name>
    <message>
        <source>Error</source>
        <translation>Σφάλμα</translation>
    </message>
</context>
<context>
    <name>CalculatorClass</name>
    <message>
        <source>*</source>
        <translation>*</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>+/-</source>
        <translation>+/-</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <source>/</source>
        <translation>/</translation>
    </message>
    <message>
        <source>=</source>
        <translation>=</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>Αριθμομηχανή</translation>
    </message>
    <message>
        <source>M+</source>
        <translation>M+</translation>
    </message>
    <message>
        <source>M-</source>
        <translation>M-</translation>
    </message>
    <message>
        <source>MC</source>
        <translation>MC</translation>
    </message>
    <message>
        <source>MR</source>
        <translation>MR</translation>
    </message>
</context>
<context>
    <name>ColorPickerDlgClass</name>
    <message>
        <source>Blue</source>
        <translation>Μπλε</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Choose Color</source>
        <translation>Επιλογή χρώματος</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Πράσινο</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Pick</source>
        <translation>Επιλογή</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Κόκκινο</translation>
    </message>
</context>
<context>
    <name>DeleteState</name>
    <message>
        <source>Select the element to remove.</source>
        <translation>Επιλέξτε το στοιχείο προς αφαίρεση.</translation>
    </message>
</context>
<context>
    <name>Dialog</name>
    <message>
        <source>indeterminate</source>
        <translation>ακαθόριστο</translation>
    </message>
</context>
<context>
    <name>DisclaimerDlgClass</name>
    <message>
        <source>Accept</source>
        <translation>Αποδοχή</translation>
    </message>
    <message>
        <source>Decline</source>
        <translation>Απόρριψη</translation>
    </message>
    <message>
        <source>Do not show again.</source>
        <translation>Να μην εμφανιστεί ξανά.</translation>
    </message>
    <message>
        <source>Tracelon License Agreement</source>
        <translation>Άδεια χρήσης Tracelon</translation>
    </message>
</context>
<context>
    <name>DisclaimerFrameClass</name>
    <message>
        <source>Disclaimer</source>
        <translation>Αποποίηση ευθύνης</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>FileOperations</name>
    <message>
        <source>Cannot remove the file.</source>
        <translation>Αδύνατη η διαγραφή του αρχείου.</translation>
    </message>
    <message>
        <source>The file is write protected.</source>
        <translation>Το αρχείο προστατεύεται από εγγραφή.</translation>
    </message>
    <message>
        <source>Cannot create the project directory.</source>
        <translation>Αδύνατη η δημιουργία του φακέλου του έργου.</translation>
    </message>
    <message>
        <source>Cannot write to the file.</source>
        <translation>Αδύνατη η εγγραφή στο αρχείο.</translation>
    </message>
    <message>
        <source>The project name is not valid.</source>
        <translation>Το όνομα του έργου δεν είναι έγκυρο.</translation>
    </message>
</context>
<context>
    <name>IndexDlg</name>
    <message>
        <source>Cannot connect to the laser.</source>
        <translation>Αδύνατη η σύνδεση με το λέιζερ.</translation>
    </message>
    <message>
        <source>Cannot connect to the laser.
Please wait for 30 seconds and retry.

If it is still not working:
 - Make sure the Bluetooth dongle is in the Tracelon.
 - The Dravik Laser is on.
 - The Dravik Laser is paired to the selected pen.</source>
        <translation>Αδύνατη η σύνδεση με το λέιζερ.
Περιμένετε 30 δευτερόλεπτα και δοκιμάστε ξανά.

Αν εξακολουθεί να μη λειτουργεί:
 - Βεβαιωθείτε ότι ο προσαρμογέας Bluetooth είναι στο Tracelon.
 - Το Dravik Laser είναι αναμμένο.
 - Το Dravik Laser είναι συζευγμένο με την επιλεγμένη γραφίδα.</translation>
    </message>
    <message>
        <source>Connecting to the laser.</source>
        <translation>Σύνδεση με το λέιζερ.</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>Η σύνδεση απέτυχε</translation>
    </message>
    <message>
        <source>Could not initialize encoders</source>
        <translation>Αδύνατη η προετοιμασία των κωδικοποιητών</translation>
    </message>
    <message>
        <source>Encoder error</source>
        <translation>Σφάλμα κωδικοποιητή</translation>
    </message>
    <message>
        <source>Move the laser in the indicated direction(s)</source>
        <translation>Μετακινήστε το λέιζερ προς την ένδειξη</translation>
    </message>
    <message>
        <source>No Laser</source>
        <translation>Χωρίς λέιζερ</translation>
    </message>
    <message>
        <source>Please enable or mount a BlueTooth device.</source>
        <translation>Ενεργοποιήστε ή προσαρτήστε μια συσκευή BlueTooth.</translation>
    </message>
    <message>
        <source>Reading inclinometer. Please wait...</source>
        <translation>Ανάγνωση κλισιόμετρου. Περιμένετε...</translation>
    </message>
    <message>
        <source>The laser is disconnected.</source>
        <translation>Το λέιζερ αποσυνδέθηκε.</translation>
    </message>
</context>
<context>
    <name>IndexDlgClass</name>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Do not move the device afterwards.</source>
        <translation>Μη μετακινείτε τη συσκευή μετά.</translation>
    </message>
    <message>
        <source>Index Search</source>
        <translation>Αναζήτηση δείκτη</translation>
    </message>
    <message>
        <source>Move the arm slowly, &lt;b&gt;without pulling the wire&lt;/b&gt;.</source>
        <translation>Μετακινήστε τον βραχίονα αργά, &lt;b&gt;χωρίς να τραβάτε το καλώδιο&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Παράλειψη</translation>
    </message>
</context>
<context>
    <name>KeyboardAllDlgClass</name>
    <message>
        <source>BS</source>
        <translation>Διαγρ.←</translation>
    </message>
    <message>
        <source>Caps</source>
        <translation>Κεφαλ.</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Διαγρ.</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Τέλος</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Εισαγ.</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Έξοδος</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Κεφ.</translation>
    </message>
</context>
<context>
    <name>KeyboardDlgClass</name>
    <message>
        <source>BS</source>
        <translation>Διαγρ.←</translation>
    </message>
    <message>
        <source>Caps</source>
        <translation>Κεφαλ.</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Διαγρ.</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Τέλος</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Εισαγ.</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Έξοδος</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Κεφ.</translation>
    </message>
</context>
<context>
    <name>KeypadDlgClass</name>
    <message>
        <source>Clr</source>
        <translation>Καθ.</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Έξοδος</translation>
    </message>
</context>
<context>
    <name>Kit::MsgBox</name>
    <message>
        <source>Abort</source>
        <translation>Ματαίωση</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Παράβλεψη</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Όχι</translation>
    </message>
    <message>
        <source>No to all</source>
        <translation>Όχι σε όλα</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Εντάξει</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Επανάληψη</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ναι</translation>
    </message>
    <message>
        <source>Yes to all</source>
        <translation>Ναι σε όλα</translation>
    </message>
</context>
<context>
    <name>MsgBoxClass</name>
    <message>
        <source>Text</source>
        <translation>Κείμενο</translation>
    </message>
    <message>
        <source>bt0</source>
        <translation>bt0</translation>
    </message>
    <message>
        <source>bt1</source>
        <translation>bt1</translation>
    </message>
    <message>
        <source>bt2</source>
        <translation>bt2</translation>
    </message>
    <message>
        <source>bt3</source>
        <translation>bt3</translation>
    </message>
</context>
<context>
    <name>Kit::NewAttrDefDlg</name>
    <message>
        <source>Could not add the new Info Item.</source>
        <translation>Αδύνατη η προσθήκη του νέου στοιχείου πληροφοριών.</translation>
    </message>
    <message>
        <source>Create Failed</source>
        <translation>Η δημιουργία απέτυχε</translation>
    </message>
    <message>
        <source>Invalid Name</source>
        <translation>Μη έγκυρο όνομα</translation>
    </message>
    <message>
        <source>The Name cannot be empty.</source>
        <translation>Το όνομα δεν μπορεί να είναι κενό.</translation>
    </message>
    <message>
        <source>The Name is already in use.</source>
        <translation>Το όνομα χρησιμοποιείται ήδη.</translation>
    </message>
</context>
<context>
    <name>NewAttrDefDlgClass</name>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Name already in use.</source>
        <translation>Το όνομα χρησιμοποιείται ήδη.</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Όνομα:</translation>
    </message>
    <message>
        <source>New Info Item</source>
        <translation>Νέο στοιχείο πληροφοριών</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>PromptDlgClass</name>
    <message>
        <source>Question</source>
        <translation>Ερώτηση</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Τίτλος</translation>
    </message>
</context>
<context>
    <name>ReportSketchFrame</name>
    <message>
        <source>(no material)</source>
        <translation>(χωρίς υλικό)</translation>
    </message>
    <message>
        <source>Expl
View</source>
        <translation>Αναπτ.
Προβολή</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Εξαγωγή</translation>
    </message>
    <message>
        <source>New sketch name</source>
        <translation>Νέο όνομα σκαριφήματος</translation>
    </message>
    <message>
        <source>No sketches selected for exploded view.</source>
        <translation>Δεν επιλέχθηκαν σκαριφήματα για αναπτυγμένη προβολή.</translation>
    </message>
    <message>
        <source>No sketches, you can create them in the Edit screen.</source>
        <translation>Δεν υπάρχουν σκαριφήματα· δημιουργήστε τα στην οθόνη Επεξεργασίας.</translation>
    </message>
    <message>
        <source>PDF
page</source>
        <translation>Σελίδα
PDF</translation>
    </message>
    <message>
        <source>Rename failed</source>
        <translation>Η μετονομασία απέτυχε</translation>
    </message>
    <message>
        <source>Rename sketch</source>
        <translation>Μετονομασία σκαριφήματος</translation>
    </message>
    <message>
        <source>Selected sketch: %1</source>
        <translation>Επιλεγμένο σκαρίφημα: %1</translation>
    </message>
    <message>
        <source>Sketch</source>
        <translation>Σκαρίφημα</translation>
    </message>
    <message>
        <source>The name is already used.</source>
        <translation>Το όνομα χρησιμοποιείται ήδη.</translation>
    </message>
</context>
<context>
    <name>ReportSketchFrameClass</name>
    <message>
        <source>Change selection...</source>
        <translation>Αλλαγή επιλογής...</translation>
    </message>
    <message>
        <source>Exploded view</source>
        <translation>Αναπτυγμένη προβολή</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Πληροφορίες</translation>
    </message>
    <message>
        <source>Material...</source>
        <translation>Υλικό...</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Αφαίρεση όλων</translation>
    </message>
    <message>
        <source>Sketches</source>
        <translation>Σκαριφήματα</translation>
    </message>
</context>
<context>
    <name>Kit::ScreenCalib</name>
    <message>
        <source>Press the indicated cross before the timer runs out</source>
        <translation>Πατήστε τον σταυρό της ένδειξης πριν λήξει ο χρόνος</translation>
    </message>
    <message>
        <source>The calibration will be cancelled if the timer reaches zero</source>
        <translation>Η βαθμονόμηση ακυρώνεται αν ο χρόνος μηδενιστεί</translation>
    </message>
</context>
<context>
    <name>FieldDrawing::SeamPromptPanel</name>
    <message>
        <source>Direction:</source>
        <translation>Κατεύθυνση:</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Τέλος</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Αριστερά</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Μέση</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Κανένα</translation>
    </message>
    <message>
        <source>Offset:</source>
        <translation>Μετατόπιση:</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Δεξιά</translation>
    </message>
    <message>
        <source>Specify the offset.</source>
        <translation>Ορίστε τη μετατόπιση.</translation>
    </message>
</context>
<context>
    <name>SelectLibraryItemDialog</name>
    <message>
        <source>Details</source>
        <translation>Λεπτομέρειες</translation>
    </message>
    <message>
        <source>Do not show this again.</source>
        <translation>Να μην εμφανιστεί ξανά αυτό.</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Εικόνες</translation>
    </message>
    <message>
        <source>Invalid selection</source>
        <translation>Μη έγκυρη επιλογή</translation>
    </message>
    <message>
        <source>No Cutout</source>
        <translation>Χωρίς άνοιγμα</translation>
    </message>
    <message>
        <source>No Materials</source>
        <translation>Χωρίς υλικά</translation>
    </message>
    <message>
        <source>No Profile</source>
        <translation>Χωρίς προφίλ</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Please contact Dravik for more information.</source>
        <translation>Επικοινωνήστε με την Dravik για περισσότερες πληροφορίες.</translation>
    </message>
    <message>
        <source>Please select an item.</source>
        <translation>Επιλέξτε ένα στοιχείο.</translation>
    </message>
    <message>
        <source>Sample library</source>
        <translation>Δείγμα βιβλιοθήκης</translation>
    </message>
    <message>
        <source>Select Cutout</source>
        <translation>Επιλογή ανοίγματος</translation>
    </message>
    <message>
        <source>Select Material</source>
        <translation>Επιλογή υλικού</translation>
    </message>
    <message>
        <source>Select Profile</source>
        <translation>Επιλογή προφίλ</translation>
    </message>
    <message>
        <source>Shapes</source>
        <translation>Σχήματα</translation>
    </message>
    <message>
        <source>The current library has no cutouts.
Please check your settings.</source>
        <translation>Η τρέχουσα βιβλιοθήκη δεν έχει ανοίγματα.
Ελέγξτε τις ρυθμίσεις σας.</translation>
    </message>
    <message>
        <source>The current library has no materials.
Please check your settings.</source>
        <translation>Η τρέχουσα βιβλιοθήκη δεν έχει υλικά.
Ελέγξτε τις ρυθμίσεις σας.</translation>
    </message>
    <message>
        <source>The current library has no profiles.
Please check your settings.</source>
        <translation>Η τρέχουσα βιβλιοθήκη δεν έχει προφίλ.
Ελέγξτε τις ρυθμίσεις σας.</translation>
    </message>
    <message>
        <source>You are using a sample CT library.</source>
        <translation>Χρησιμοποιείτε ένα δείγμα βιβλιοθήκης CT.</translation>
    </message>
    <message>
        <source>You can make your own CT library using the Dravik Corvane software on your PC.</source>
        <translation>Μπορείτε να φτιάξετε δική σας βιβλιοθήκη CT με το λογισμικό Dravik Corvane στον υπολογιστή σας.</translation>
    </message>
</context>
<context>
    <name>SelectLibraryItemDialogClass</name>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Καθαρισμός</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Λεπτομέρειες</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Φίλτρο</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Αναζήτηση</translation>
    </message>
    <message>
        <source>Select Item</source>
        <translation>Επιλογή στοιχείου</translation>
    </message>
    <message>
        <source>Select wether to display images or shapes.</source>
        <translation>Επιλέξτε εμφάνιση εικόνων ή σχημάτων.</translation>
    </message>
</context>
<context>
    <name>FieldDrawing::SelectSeamTypeDialog</name>
    <message>
        <source>(none)</source>
        <translation>(κανένα)</translation>
    </message>
    <message>
        <source>Arc radius must be at least 0.</source>
        <translation>Η ακτίνα τόξου πρέπει να είναι τουλάχιστον 0.</translation>
    </message>
    <message>
        <source>Arc radius:</source>
        <translation>Ακτίνα τόξου:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Euro/French miter</source>
        <translation>Ευρωπαϊκή/γαλλική φαλτσογωνία</translation>
    </message>
    <message>
        <source>Extend line</source>
        <translation>Προέκταση γραμμής</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Perpendicular from line</source>
        <translation>Κάθετη από γραμμή</translation>
    </message>
    <message>
        <source>Point to point</source>
        <translation>Σημείο προς σημείο</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>Προφίλ:</translation>
    </message>
    <message>
        <source>Seam Type</source>
        <translation>Τύπος ραφής</translation>
    </message>
    <message>
        <source>Specify line length and/or arc radius.</source>
        <translation>Ορίστε μήκος γραμμής ή/και ακτίνα τόξου.</translation>
    </message>
    <message>
        <source>Starting line length must be at least 0.</source>
        <translation>Το αρχικό μήκος γραμμής πρέπει να είναι τουλάχιστον 0.</translation>
    </message>
    <message>
        <source>Starting line length:</source>
        <translation>Αρχικό μήκος γραμμής:</translation>
    </message>
</context>
<context>
    <name>SetDateTimeDlg</name>
    <message>
        <source>Date/Time</source>
        <translation>Ημερομηνία/Ώρα</translation>
    </message>
    <message>
        <source>The clock could not be set.</source>
        <translation>Αδύνατη η ρύθμιση του ρολογιού.</translation>
    </message>
    <message>
        <source>en</source>
        <comment>Set to correct ISO country code</comment>
        <translation>el</translation>
    </message>
</context>
<context>
    <name>SetDateTimeDlgClass</name>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Ημερομηνία/Ώρα</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Ώρες</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Λεπτά</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Δευτερόλεπτα</translation>
    </message>
    <message>
        <source>dd-mm-yyyy</source>
        <translation>ηη-μμ-εεεε</translation>
    </message>
    <message>
        <source>mm/dd/yyyy</source>
        <translation>μμ/ηη/εεεε</translation>
    </message>
</context>
<context>
    <name>SketchInfoDialog</name>
    <message>
        <source>Area</source>
        <translation>Εμβαδόν</translation>
    </message>
    <message>
        <source>Bounding box area:</source>
        <translation>Εμβαδόν περιγράμματος:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Κλείσιμο</translation>
    </message>
    <message>
        <source>Cutouts</source>
        <translation>Ανοίγματα</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Υλικό</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Προφίλ</translation>
    </message>
    <message>
        <source>Shape area:</source>
        <translation>Εμβαδόν σχήματος:</translation>
    </message>
    <message>
        <source>Sketch Info</source>
        <translation>Πληροφορίες σκαριφήματος</translation>
    </message>
</context>
<context>
    <name>SketchOverviewSelectionDlgClass</name>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Change selection</source>
        <translation>Αλλαγή επιλογής</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>SketchSelectionDialog</name>
    <message>
        <source>None</source>
        <translation>Κανένα</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Επιλογή</translation>
    </message>
</context>
<context>
    <name>FieldDrawing::SketchWidget</name>
    <message>
        <source>Edit text</source>
        <translation>Επεξεργασία κειμένου</translation>
    </message>
</context>
<context>
    <name>SketchWidget::DrawState</name>
    <message>
        <source>Freehand drawing</source>
        <translation>Ελεύθερο σχέδιο</translation>
    </message>
</context>
<context>
    <name>SketchWidget::PanState</name>
    <message>
        <source>Drag to pan the view.</source>
        <translation>Σύρετε για μετακίνηση της προβολής.</translation>
    </message>
</context>
<context>
    <name>SketchWidget::ZoomState</name>
    <message>
        <source>Drag down to zoom in; drag up to zoom out.</source>
        <translation>Σύρετε προς τα κάτω για μεγέθυνση, προς τα πάνω για σμίκρυνση.</translation>
    </message>
</context>
<context>
    <name>Kit::SmartPenConnDlg</name>
    <message>
        <source>BlueTooth Connection</source>
        <translation>Σύνδεση BlueTooth</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Cannot Connect</source>
        <translation>Αδύνατη σύνδεση</translation>
    </message>
    <message>
        <source>Cannot connect to %1.</source>
        <translation>Αδύνατη η σύνδεση με %1.</translation>
    </message>
    <message>
        <source>Cannot initiate a BlueTooth connection.</source>
        <translation>Αδύνατη η έναρξη σύνδεσης BlueTooth.</translation>
    </message>
    <message>
        <source>Connecting  . . .</source>
        <translation>Σύνδεση  . . .</translation>
    </message>
    <message>
        <source>Connecting to %1 . . .</source>
        <translation>Σύνδεση με %1 . . .</translation>
    </message>
    <message>
        <source>Device Unmounted</source>
        <translation>Η συσκευή αποπροσαρτήθηκε</translation>
    </message>
    <message>
        <source>No BlueTooth</source>
        <translation>Χωρίς BlueTooth</translation>
    </message>
    <message>
        <source>Please insert a BlueTooth device.</source>
        <translation>Συνδέστε μια συσκευή BlueTooth.</translation>
    </message>
    <message>
        <source>The BlueTooth device has been unmounted.</source>
        <translation>Η συσκευή BlueTooth αποπροσαρτήθηκε.</translation>
    </message>
</context>
<context>
    <name>TextEditModal</name>
    <message>
        <source>Edit text</source>
        <translation>Επεξεργασία κειμένου</translation>
    </message>
</context>
<context>
    <name>Tracelon8_3D</name>
    <message>
        <source>Provide a name for the list.</source>
        <translation>Δώστε ένα όνομα για τη λίστα.</translation>
    </message>
    <message>
        <source>Invalid Name</source>
        <translation>Μη έγκυρο όνομα</translation>
    </message>
    <message>
        <source>Cannot write to the file.</source>
        <translation>Δεν είναι δυνατή η εγγραφή στο αρχείο.</translation>
    </message>
</context>
<context>
    <name>TracelonApp</name>
    <message>
        <source>Tracelon Error</source>
        <translation>Σφάλμα Tracelon</translation>
    </message>
</context>
<context>
    <name>Kit::TracelonApplication::MainWindow</name>
    <message>
        <source>Cannot flip the screen while Vnc support is active.</source>
        <translation>Η οθόνη δεν αναστρέφεται όσο είναι ενεργή η υποστήριξη Vnc.</translation>
    </message>
    <message>
        <source>Flip Screen</source>
        <translation>Αναστροφή οθόνης</translation>
    </message>
</context>
<context>
    <name>Kit::TracelonApplication::TracelonApp</name>
    <message>
        <source>Details: </source>
        <translation>Λεπτομέρειες: </translation>
    </message>
    <message>
        <source>Exception: </source>
        <translation>Εξαίρεση: </translation>
    </message>
    <message>
        <source>If the problem persists please contact your dealer and supply the information above.</source>
        <translation>Αν το πρόβλημα παραμένει, επικοινωνήστε με τον αντιπρόσωπό σας δίνοντας τις παραπάνω πληροφορίες.</translation>
    </message>
    <message>
        <source>Tracelon has experienced an unexpected error.</source>
        <translation>Στο Tracelon προέκυψε απρόσμενο σφάλμα.</translation>
    </message>
    <message>
        <source>We are sorry for any inconvenience.</source>
        <translation>Ζητούμε συγγνώμη για την ταλαιπωρία.</translation>
    </message>
</context>
<context>
    <name>UsbMountDlg</name>
    <message>
        <source>Mount Failed</source>
        <translation>Η προσάρτηση απέτυχε</translation>
    </message>
    <message>
        <source>Mounting USB disk.</source>
        <translation>Προσάρτηση δίσκου USB.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The USB disk is not accessible.</source>
        <translation>Ο δίσκος USB δεν είναι προσβάσιμος.</translation>
    </message>
</context>
<context>
    <name>UsbMountDlgClass</name>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Mount USB Disk</source>
        <translation>Προσάρτηση δίσκου USB</translation>
    </message>
    <message>
        <source>Please insert a USB disk.</source>
        <translation>Συνδέστε έναν δίσκο USB.</translation>
    </message>
</context>
<context>
    <name>Kit::UserFieldsDlg</name>
    <message>
        <source>A template name cannot contain &quot;/&quot;, &quot;\&quot;, &quot;..&quot; or control characters.</source>
        <translation>Το όνομα προτύπου δεν μπορεί να περιέχει &quot;/&quot;, &quot;\&quot;, &quot;..&quot; ή χαρακτήρες ελέγχου.</translation>
    </message>
    <message>
        <source>A template with the name
&quot;%1&quot; already exists.
Replace it?</source>
        <translation>Υπάρχει ήδη πρότυπο με όνομα
&quot;%1&quot;.
Αντικατάσταση;</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Edit Fields</source>
        <translation>Επεξεργασία πεδίων</translation>
    </message>
    <message>
        <source>Invalid Name</source>
        <translation>Μη έγκυρο όνομα</translation>
    </message>
    <message>
        <source>Invalid Template</source>
        <translation>Μη έγκυρο πρότυπο</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Όνομα</translation>
    </message>
    <message>
        <source>Name cannot be empty.</source>
        <translation>Το όνομα δεν μπορεί να είναι κενό.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Αποθήκευση</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Αποθήκευση ως</translation>
    </message>
    <message>
        <source>Save Failed</source>
        <translation>Η αποθήκευση απέτυχε</translation>
    </message>
    <message>
        <source>Save Template As</source>
        <translation>Αποθήκευση προτύπου ως</translation>
    </message>
    <message>
        <source>Template &quot;%1&quot; is not accessible or corrupt.</source>
        <translation>Το πρότυπο &quot;%1&quot; δεν είναι προσβάσιμο ή είναι κατεστραμμένο.</translation>
    </message>
    <message>
        <source>Template Exists</source>
        <translation>Το πρότυπο υπάρχει</translation>
    </message>
    <message>
        <source>Template Locked</source>
        <translation>Το πρότυπο είναι κλειδωμένο</translation>
    </message>
    <message>
        <source>The template cannot be replaced.
It is write protected.</source>
        <translation>Το πρότυπο δεν αντικαθίσταται.
Προστατεύεται από εγγραφή.</translation>
    </message>
    <message>
        <source>This template is write protected.
Save with different name?</source>
        <translation>Το πρότυπο προστατεύεται από εγγραφή.
Αποθήκευση με άλλο όνομα;</translation>
    </message>
    <message>
        <source>Unable to save the template.</source>
        <translation>Αδύνατη η αποθήκευση του προτύπου.</translation>
    </message>
</context>
<context>
    <name>Kit::UserFieldsFrame</name>
    <message>
        <source>A maximum of %1 Info Items can be created.</source>
        <translation>Μπορούν να δημιουργηθούν έως %1 στοιχεία πληροφοριών.</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Προσθήκη</translation>
    </message>
    <message>
        <source>All fields must have a name.</source>
        <translation>Όλα τα πεδία πρέπει να έχουν όνομα.</translation>
    </message>
    <message>
        <source>Delete Failed</source>
        <translation>Η διαγραφή απέτυχε</translation>
    </message>
    <message>
        <source>Delete Info Item</source>
        <translation>Διαγραφή στοιχείου πληροφοριών</translation>
    </message>
    <message>
        <source>Field %1 must contain a number.</source>
        <translation>Το πεδίο %1 πρέπει να περιέχει αριθμό.</translation>
    </message>
    <message>
        <source>Field %1 must contain a value &lt;= %2.</source>
        <translation>Το πεδίο %1 πρέπει να περιέχει τιμή &lt;= %2.</translation>
    </message>
    <message>
        <source>Field %1 must contain a value &gt;= %2.</source>
        <translation>Το πεδίο %1 πρέπει να περιέχει τιμή &gt;= %2.</translation>
    </message>
    <message>
        <source>Field %1 must contain an integer value.</source>
        <translation>Το πεδίο %1 πρέπει να περιέχει ακέραιο.</translation>
    </message>
    <message>
        <source>Field %1 must not be empty.</source>
        <translation>Το πεδίο %1 δεν πρέπει να είναι κενό.</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>Εσωτερικό σφάλμα</translation>
    </message>
    <message>
        <source>Internal error while reading field %1.</source>
        <translation>Εσωτερικό σφάλμα κατά την ανάγνωση του πεδίου %1.</translation>
    </message>
    <message>
        <source>Invalid Field</source>
        <translation>Μη έγκυρο πεδίο</translation>
    </message>
    <message>
        <source>Invalid Name</source>
        <translation>Μη έγκυρο όνομα</translation>
    </message>
    <message>
        <source>Invalid Value</source>
        <translation>Μη έγκυρη τιμή</translation>
    </message>
    <message>
        <source>Maximum Reached</source>
        <translation>Συμπληρώθηκε το μέγιστο</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Αφαίρεση</translation>
    </message>
    <message>
        <source>Select a valid value for &quot;%1&quot;.</source>
        <translation>Επιλέξτε έγκυρη τιμή για &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The following item will be deleted:
 %1</source>
        <translation>Το ακόλουθο στοιχείο θα διαγραφεί:
 %1</translation>
    </message>
    <message>
        <source>The item could not be deleted.</source>
        <translation>Αδύνατη η διαγραφή του στοιχείου.</translation>
    </message>
</context>
<context>
    <name>getCustomItemPropertyName</name>
    <message>
        <source>Automatically add</source>
        <translation>Αυτόματη προσθήκη</translation>
    </message>
    <message>
        <source>Tax exempt</source>
        <translation>Απαλλαγή φόρου</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Τύπος</translation>
    </message>
    <message>
        <source>Unit price</source>
        <translation>Τιμή μονάδας</translation>
    </message>
</context>
<context>
    <name>getCutoutPropertyName</name>
    <message>
        <source>Image</source>
        <translation>Εικόνα</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Τιμή</translation>
    </message>
    <message>
        <source>Shape</source>
        <comment>Drawing of the shape of a cutout</comment>
        <translation>Σχήμα</translation>
    </message>
</context>
<context>
    <name>getMaterialPropertyName</name>
    <message>
        <source>Area price</source>
        <translation>Τιμή επιφάνειας</translation>
    </message>
    <message>
        <source>Image</source>
        <comment>Small picture</comment>
        <translation>Εικόνα</translation>
    </message>
    <message>
        <source>Unit price</source>
        <translation>Τιμή μονάδας</translation>
    </message>
</context>
<context>
    <name>getProfilePropertyName</name>
    <message>
        <source>Color</source>
        <translation>Χρώμα</translation>
    </message>
    <message>
        <source>Cutting operation</source>
        <translation>Εργασία κοπής</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Εικόνα</translation>
    </message>
    <message>
        <source>Length price</source>
        <translation>Τιμή μήκους</translation>
    </message>
    <message>
        <source>Shape</source>
        <comment>Outline of cross-section of a profile</comment>
        <translation>Σχήμα</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Στυλ</translation>
    </message>
    <message>
        <source>Unit price</source>
        <translation>Τιμή μονάδας</translation>
    </message>
</context>
<context>
    <name>getPropertyName</name>
    <message>
        <source>Abbreviation</source>
        <translation>Συντομογραφία</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Εικόνα</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Όνομα</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Σχήμα</translation>
    </message>
</context>
<context>
    <name>AboutFrameClass</name>
    <message>
        <source>%1 Version: %2</source>
        <translation>%1 Έκδοση: %2</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Έξοδος</translation>
    </message>
    <message>
        <source>IP Address = %1</source>
        <translation>Διεύθυνση IP = %1</translation>
    </message>
    <message>
        <source>Ip Address: %1</source>
        <translation>Διεύθυνση IP: %1</translation>
    </message>
    <message>
        <source>No Host</source>
        <translation>Χωρίς κεντρικό υπολογιστή</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Εντάξει</translation>
    </message>
    <message>
        <source>Serial Nr: %1</source>
        <translation>Αριθμός σειράς: %1</translation>
    </message>
    <message>
        <source>SerialNr: %1</source>
        <translation>Αρ. σειράς: %1</translation>
    </message>
    <message>
        <source>Tracelon</source>
        <translation>Tracelon</translation>
    </message>
    <message>
        <source>Tracelon %1</source>
        <translation>Tracelon %1</translation>
    </message>
</context>
<context>
    <name>FieldShell::Tracelon8_3D</name>
    <message>
        <source>About</source>
        <translation>Πληροφορίες</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Σύνδεση</translation>
    </message>
    <message>
        <source>Disclaimer</source>
        <translation>Αποποίηση ευθύνης</translation>
    </message>
    <message>
        <source>Door</source>
        <translation>Πόρτα</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Επεξεργασία</translation>
    </message>
    <message>
        <source>Edit:</source>
        <translation>Επεξεργασία:</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Πληροφορίες</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Επίπεδο</translation>
    </message>
    <message>
        <source>Leap</source>
        <translation>Άλμα</translation>
    </message>
    <message>
        <source>Leap:</source>
        <translation>Άλμα:</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Μέτρηση</translation>
    </message>
    <message>
        <source>Measure:</source>
        <translation>Μέτρηση:</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Νέο</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Άνοιγμα</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Προεπισκόπηση</translation>
    </message>
    <message>
        <source>Report:</source>
        <translation>Αναφορά:</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Επιλογή</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ρυθμίσεις</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Διαμόρφωση</translation>
    </message>
    <message>
        <source>Sketch</source>
        <translation>Σκαρίφημα</translation>
    </message>
    <message>
        <source>Stairs</source>
        <translation>Σκάλες</translation>
    </message>
    <message>
        <source>Survey QC</source>
        <translation>Έλεγχος αποτύπωσης</translation>
    </message>
    <message>
        <source>Tracelon</source>
        <translation>Tracelon</translation>
    </message>
    <message>
        <source>Tracelon:</source>
        <translation>Tracelon:</translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation>Μεταφορά</translation>
    </message>
    <message>
        <source>Tube Check</source>
        <translation>Έλεγχος σωλήνα</translation>
    </message>
    <message>
        <source>View Mode</source>
        <translation>Προβολή</translation>
    </message>
    <message>
        <source>No Suitable Pointer</source>
        <translation>Δεν υπάρχει κατάλληλος δείκτης</translation>
    </message>
    <message>
        <source>There is no current pointer defined.</source>
        <translation>Δεν έχει οριστεί τρέχων δείκτης.</translation>
    </message>
    <message>
        <source>No Raw Data</source>
        <translation>Χωρίς ακατέργαστα δεδομένα</translation>
    </message>
    <message>
        <source>%1.
Measurement has no raw data.</source>
        <translation>%1.
Η μέτρηση δεν έχει ακατέργαστα δεδομένα.</translation>
    </message>
    <message>
        <source>Activate all</source>
        <translation>Ενεργοποίηση όλων</translation>
    </message>
    <message>
        <source>Activate all</source>
        <comment>Activate all layers</comment>
        <translation>Ενεργοποίηση όλων</translation>
    </message>
    <message>
        <source>Deactivate all</source>
        <translation>Απενεργοποίηση όλων</translation>
    </message>
    <message>
        <source>Cannot disable sampling mode while sampling.</source>
        <translation>Η δειγματοληψία δεν απενεργοποιείται όσο εκτελείται.</translation>
    </message>
    <message>
        <source>Cannot enable sampling mode for this pen.</source>
        <translation>Η δειγματοληψία δεν ενεργοποιείται για αυτόν τον δείκτη.</translation>
    </message>
    <message>
        <source>Connection Lost</source>
        <translation>Η σύνδεση χάθηκε</translation>
    </message>
    <message>
        <source>Continue measuring will destroy all modifications.
Continue Anyway?</source>
        <translation>Η συνέχιση της μέτρησης θα καταστρέψει όλες τις αλλαγές.
Συνέχεια παρ' όλα αυτά;</translation>
    </message>
    <message>
        <source>Data Was Modified</source>
        <translation>Τα δεδομένα άλλαξαν</translation>
    </message>
    <message>
        <source>IPT Pen</source>
        <translation>Δείκτης IPT</translation>
    </message>
    <message>
        <source>IPT influences the overall measuring precision.
Use it properly and carefully to minimize loss of accuracy.</source>
        <translation>Ο IPT επηρεάζει τη συνολική ακρίβεια μέτρησης.
Χρησιμοποιήστε τον σωστά και προσεκτικά για ελάχιστη απώλεια ακρίβειας.</translation>
    </message>
    <message>
        <source>Measuring</source>
        <translation>Μέτρηση</translation>
    </message>
    <message>
        <source>Sampling Mode</source>
        <translation>Λειτουργία δειγματοληψίας</translation>
    </message>
    <message>
        <source>The connection to %1 has been lost.
Save measurement before closing?</source>
        <translation>Η σύνδεση με %1 χάθηκε.
Αποθήκευση της μέτρησης πριν το κλείσιμο;</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Άγνωστος</translation>
    </message>
</context>
<context>
    <name>Tracelon8_3DClass</name>
    <message>
        <source>2006-09-18 11:47</source>
        <translation>2006-09-18 11:47</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Πληροφορίες</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Πίσω</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Ακύρωση</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Έλεγχος</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Κλείσιμο</translation>
    </message>
    <message>
        <source>Compensation</source>
        <translation>Αντιστάθμιση</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Συνέχεια</translation>
    </message>
    <message>
        <source>Door</source>
        <translation>Πόρτα</translation>
    </message>
    <message>
        <source>Double</source>
        <translation>Διπλή</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Επεξεργασία</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Έξοδος</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Ολοκλήρωση</translation>
    </message>
    <message>
        <source>Fitting line</source>
        <translation>Γραμμή προσαρμογής</translation>
    </message>
    <message>
        <source>Identify</source>
        <translation>Αναγνώριση</translation>
    </message>
    <message>
        <source>Inspect</source>
        <translation>Επιθεώρηση</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>Επίπεδα</translation>
    </message>
    <message>
        <source>Leap</source>
        <translation>Άλμα</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Μέτρηση</translation>
    </message>
    <message>
        <source>Measuring disabled!</source>
        <translation>Η μέτρηση είναι απενεργοποιημένη!</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Μοντέλο</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Επόμενο</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Άνοιγμα</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>Αρχή</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>Αναφορά</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Αναφορά</translation>
    </message>
    <message>
        <source>Set order</source>
        <translation>Σειρά</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ρυθμίσεις</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Διαμόρφωση</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>Μονή</translation>
    </message>
    <message>
        <source>Stairs</source>
        <translation>Σκάλες</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Τυπική</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Έναρξη</translation>
    </message>
    <message>
        <source>Survey QC</source>
        <translation>Έλεγχος αποτύπωσης</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Στόχος</translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation>Μεταφορά</translation>
    </message>
    <message>
        <source>Tube</source>
        <translation>Σωλήνας</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandSelect</name>
    <message>
        <source>Clear</source>
        <translation>Καθαρισμός</translation>
    </message>
    <message>
        <source>Drag on screen to select elements</source>
        <translation>Σύρετε στην οθόνη για να επιλέξετε στοιχεία</translation>
    </message>
    <message>
        <source>Select contours</source>
        <translation>Επιλέξτε περιγράμματα</translation>
    </message>
    <message>
        <source>Select elements</source>
        <translation>Επιλέξτε στοιχεία</translation>
    </message>
    <message>
        <source>Select layers</source>
        <translation>Επιλέξτε στρώσεις</translation>
    </message>
</context>
<context>
    <name>CalcPopupMenuClass</name>
    <message>
        <source>Compensation</source>
        <translation>Αντιστάθμιση</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>Αρχή</translation>
    </message>
    <message>
        <source>Projection</source>
        <translation>Προβολή</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>Ανοχή</translation>
    </message>
</context>
<context>
    <name>ConnectMsrPopupMenuClass</name>
    <message>
        <source>Leap</source>
        <translation>Άλμα</translation>
    </message>
    <message>
        <source>Ref. Points</source>
        <translation>Σημ. αναφοράς</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::NewMsrFrame</name>
    <message>
        <source>** Unknown Pen **</source>
        <translation>** Άγνωστος δείκτης **</translation>
    </message>
    <message>
        <source>In horizontal or vertical projection mode, the final accuracy will depend on the inclinometer's precision.</source>
        <translation>Στην οριζόντια ή κατακόρυφη προβολή, η τελική ακρίβεια εξαρτάται από την ακρίβεια του κλισιόμετρου.</translation>
    </message>
    <message>
        <source>Please select a plane definition.</source>
        <translation>Επιλέξτε ορισμό επιπέδου.</translation>
    </message>
    <message>
        <source>Select a valid pen.</source>
        <translation>Επιλέξτε έγκυρο δείκτη.</translation>
    </message>
</context>
<context>
    <name>FieldProjects::NewFileFrame</name>
    <message>
        <source>A file name must not hold any of the characters \ / : * ? &quot; &lt; &gt; |.</source>
        <translation>Ένα όνομα αρχείου δεν μπορεί να περιέχει κανέναν από τους χαρακτήρες \ / : * ? &quot; &lt; &gt; |.</translation>
    </message>
    <message>
        <source>A file with this name already exists</source>
        <translation>Υπάρχει ήδη αρχείο με αυτό το όνομα</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Αριστερά</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Κανένα</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Όχι</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ναι</translation>
    </message>
    <message>
        <source>Please enter a valid filename first</source>
        <translation>Πληκτρολογήστε πρώτα ένα έγκυρο όνομα αρχείου</translation>
    </message>
    <message>
        <source>Please select a project first</source>
        <translation>Επιλέξτε πρώτα ένα έργο</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Δεξιά</translation>
    </message>
    <message>
        <source>Unable to create the project directory.</source>
        <translation>Αδύνατη η δημιουργία του φακέλου του έργου.</translation>
    </message>
    <message>
        <source>Unable to save the file.</source>
        <translation>Αδύνατη η αποθήκευση του αρχείου.</translation>
    </message>
</context>
<context>
    <name>FieldProjects::NewProjectDlg</name>
    <message>
        <source>A project name must not hold any of the characters \ / : * ? &quot; &lt; &gt; |.</source>
        <translation>Ένα όνομα έργου δεν μπορεί να περιέχει κανέναν από τους χαρακτήρες \ / : * ? &quot; &lt; &gt; |.</translation>
    </message>
    <message>
        <source>Cannot create the specified project directory:
%1</source>
        <translation>Αδύνατη η δημιουργία του φακέλου του έργου:
%1</translation>
    </message>
    <message>
        <source>Please enter a name for the new project.</source>
        <translation>Πληκτρολογήστε ένα όνομα για το νέο έργο.</translation>
    </message>
    <message>
        <source>The specified project name already exists.</source>
        <translation>Υπάρχει ήδη έργο με αυτό το όνομα.</translation>
    </message>
</context>
<context>
    <name>NewFileFrame</name>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>Multiple planes: 3D</source>
        <translation>Πολλά επίπεδα: 3D</translation>
    </message>
    <message>
        <source>Multiple planes: Average of all points</source>
        <translation>Πολλά επίπεδα: Μέσος όρος όλων των σημείων</translation>
    </message>
    <message>
        <source>Multiple planes: First contour</source>
        <translation>Πολλά επίπεδα: Πρώτο περίγραμμα</translation>
    </message>
    <message>
        <source>Multiple planes: First contour and height</source>
        <translation>Πολλά επίπεδα: Πρώτο περίγραμμα και ύψος</translation>
    </message>
    <message>
        <source>Multiple planes: Horizontal</source>
        <translation>Πολλά επίπεδα: Οριζόντια</translation>
    </message>
    <message>
        <source>Multiple planes: Vertical</source>
        <translation>Πολλά επίπεδα: Κατακόρυφα</translation>
    </message>
    <message>
        <source>Single plane: Average of all points</source>
        <translation>Ένα επίπεδο: Μέσος όρος όλων των σημείων</translation>
    </message>
    <message>
        <source>Single plane: First contour</source>
        <translation>Ένα επίπεδο: Πρώτο περίγραμμα</translation>
    </message>
    <message>
        <source>Single plane: First contour and height</source>
        <translation>Ένα επίπεδο: Πρώτο περίγραμμα και ύψος</translation>
    </message>
    <message>
        <source>Single plane: Horizontal</source>
        <translation>Ένα επίπεδο: Οριζόντια</translation>
    </message>
    <message>
        <source>Single plane: Vertical</source>
        <translation>Ένα επίπεδο: Κατακόρυφα</translation>
    </message>
</context>
<context>
    <name>NewFileFrameClass</name>
    <message>
        <source>#d = Date</source>
        <translation>#d = Ημερομηνία</translation>
    </message>
    <message>
        <source>#t = Time</source>
        <translation>#t = Ώρα</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Προσθήκη</translation>
    </message>
    <message>
        <source>Close Contours</source>
        <translation>Κλείσιμο περιγραμμάτων</translation>
    </message>
    <message>
        <source>Compensation</source>
        <translation>Αντιστάθμιση</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Αρχείο</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Πληροφορίες</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Νέο</translation>
    </message>
    <message>
        <source>Pen</source>
        <translation>Δείκτης</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Έργο</translation>
    </message>
    <message>
        <source>Projection</source>
        <translation>Προβολή</translation>
    </message>
</context>
<context>
    <name>NewMsrFrameClass</name>
    <message>
        <source>2nd contour for level</source>
        <translation>2ο περίγραμμα για το ύψος</translation>
    </message>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>3D (no plane)</source>
        <translation>3D (χωρίς επίπεδο)</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Μέσος όρος</translation>
    </message>
    <message>
        <source>Average (in layer)</source>
        <translation>Μέσος όρος (στο επίπεδο σχεδίου)</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>Κλειστό</translation>
    </message>
    <message>
        <source>Compensation</source>
        <translation>Αντιστάθμιση</translation>
    </message>
    <message>
        <source>Contour</source>
        <translation>Περίγραμμα</translation>
    </message>
    <message>
        <source>Don't offset plane</source>
        <translation>Χωρίς μετατόπιση επιπέδου</translation>
    </message>
    <message>
        <source>First contour</source>
        <translation>Πρώτο περίγραμμα</translation>
    </message>
    <message>
        <source>First contour (in layer)</source>
        <translation>Πρώτο περίγραμμα (στο επίπεδο σχεδίου)</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Οριζόντια</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Αριστερά</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Κανένα</translation>
    </message>
    <message>
        <source>Offset plane</source>
        <translation>Μετατόπιση επιπέδου</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ανοιχτό</translation>
    </message>
    <message>
        <source>Pen</source>
        <translation>Δείκτης</translation>
    </message>
    <message>
        <source>Plane definition:</source>
        <translation>Ορισμός επιπέδου:</translation>
    </message>
    <message>
        <source>Projection</source>
        <translation>Προβολή</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Δεξιά</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Κατακόρυφα</translation>
    </message>
</context>
<context>
    <name>NewProjectDlgClass</name>
    <message>
        <source>Name</source>
        <translation>Όνομα</translation>
    </message>
    <message>
        <source>New Project</source>
        <translation>Νέο έργο</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::DefaultMeasurementState</name>
    <message>
        <source>Add point</source>
        <translation>Προσθήκη σημείου</translation>
    </message>
    <message>
        <source>Auto-trim</source>
        <translation>Αυτόματη περικοπή</translation>
    </message>
    <message>
        <source>Clear contour</source>
        <translation>Διαγραφή περιγράμματος</translation>
    </message>
    <message>
        <source>End continuous mode</source>
        <translation>Τέλος συνεχούς λειτουργίας</translation>
    </message>
    <message>
        <source>New contour</source>
        <translation>Νέο περίγραμμα</translation>
    </message>
    <message>
        <source>New layer</source>
        <translation>Νέο επίπεδο</translation>
    </message>
    <message>
        <source>Start continuous mode</source>
        <translation>Έναρξη συνεχούς λειτουργίας</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Αναίρεση</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::InvertedPenMeasurementState</name>
    <message>
        <source>Add construction point</source>
        <translation>Προσθήκη βοηθητικού σημείου</translation>
    </message>
    <message>
        <source>Add point</source>
        <translation>Προσθήκη σημείου</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::MotionDetectionDialog</name>
    <message>
        <source>Continue</source>
        <translation>Συνέχεια</translation>
    </message>
    <message>
        <source>Hit detected</source>
        <translation>Εντοπίστηκε χτύπημα</translation>
    </message>
    <message>
        <source>Motion Detection</source>
        <translation>Ανίχνευση κίνησης</translation>
    </message>
    <message>
        <source>Sensitivity can be changed in the measurement settings.</source>
        <translation>Η ευαισθησία αλλάζει στις ρυθμίσεις μέτρησης.</translation>
    </message>
    <message>
        <source>Tracelon inclination changed</source>
        <translation>Η κλίση του Tracelon άλλαξε</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::PenSettingsBarWidget</name>
    <message>
        <source>Normal mode</source>
        <translation>Κανονική λειτουργία</translation>
    </message>
    <message>
        <source>Sampling mode</source>
        <translation>Λειτουργία δειγματοληψίας</translation>
    </message>
    <message>
        <source>Tolerance exceeded for last measured point.</source>
        <translation>Υπέρβαση ανοχής για το τελευταίο μετρημένο σημείο.</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::PlanesMirroredWarningWidget</name>
    <message>
        <source>Info...</source>
        <translation>Πληροφορίες...</translation>
    </message>
    <message>
        <source>Mirrored Planes</source>
        <translation>Κατοπτρισμένα επίπεδα</translation>
    </message>
    <message>
        <source>Plane mirroring occurs when the projection plane is measured entirely above the Tracelon head.
Please consider checking your compensation.
For more information, you can refer to the manual or to Dravik Help Desk.</source>
        <translation>Ο κατοπτρισμός επιπέδου συμβαίνει όταν το επίπεδο προβολής μετριέται ολόκληρο πάνω από την κεφαλή του Tracelon.
Ελέγξτε την αντιστάθμιση.
Για περισσότερες πληροφορίες δείτε το εγχειρίδιο ή την υποστήριξη της Dravik.</translation>
    </message>
    <message>
        <source>Some planes are mirrored.</source>
        <translation>Ορισμένα επίπεδα είναι κατοπτρισμένα.</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::WarningDialog</name>
    <message>
        <source>Don't show this warning again</source>
        <translation>Να μην εμφανιστεί ξανά αυτή η προειδοποίηση</translation>
    </message>
    <message>
        <source>Proceed anyway</source>
        <translation>Συνέχεια παρ' όλα αυτά</translation>
    </message>
    <message>
        <source>Projection Plane</source>
        <translation>Επίπεδο προβολής</translation>
    </message>
    <message>
        <source>Stay in same contour</source>
        <translation>Παραμονή στο ίδιο περίγραμμα</translation>
    </message>
    <message>
        <source>The points are quite close together.
The projection may be inaccurate.</source>
        <translation>Τα σημεία είναι αρκετά κοντά μεταξύ τους.
Η προβολή μπορεί να είναι ανακριβής.</translation>
    </message>
    <message>
        <source>You can re-enable this warning in the measurement settings.</source>
        <translation>Μπορείτε να ενεργοποιήσετε ξανά την προειδοποίηση στις ρυθμίσεις μέτρησης.</translation>
    </message>
</context>
<context>
    <name>FieldShell::RemoteCtrlDlg</name>
    <message>
        <source>Remote Control</source>
        <translation>Τηλεχειριστήριο</translation>
    </message>
</context>
</TS>
