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
    <name>AddAngleState</name>
    <message>
        <source>Select the first line.</source>
        <translation>Επιλέξτε την πρώτη γραμμή.</translation>
    </message>
    <message>
        <source>Select the second line.</source>
        <translation>Επιλέξτε τη δεύτερη γραμμή.</translation>
    </message>
    <message>
        <source>Select the text position.</source>
        <translation>Επιλέξτε τη θέση του κειμένου.</translation>
    </message>
</context>
<context>
    <name>AddDimensionState</name>
    <message>
        <source>Select the first point.</source>
        <translation>Επιλέξτε το πρώτο σημείο.</translation>
    </message>
    <message>
        <source>Select the second point.</source>
        <translation>Επιλέξτε το δεύτερο σημείο.</translation>
    </message>
    <message>
        <source>Select the text position.</source>
        <translation>Επιλέξτε τη θέση του κειμένου.</translation>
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
    <name>AppTableFrameClass</name>
    <message>
        <source>Applications</source>
        <translation>Εφαρμογές</translation>
    </message>
</context>
<context>
    <name>AppTableModel</name>
    <message>
        <source>Application</source>
        <translation>Εφαρμογή</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Γλώσσα</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Μονάδες</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Έκδοση</translation>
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
    <name>BlueToothCfgFrameClass</name>
    <message>
        <source>BlueTooth</source>
        <translation>BlueTooth</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Αναζήτηση</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Κλείσιμο</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Συσκευή</translation>
    </message>
    <message>
        <source>Link to Pen</source>
        <translation>Σύνδεση με γραφίδα</translation>
    </message>
    <message>
        <source>Pair</source>
        <translation>Σύζευξη</translation>
    </message>
    <message>
        <source>Paired With:</source>
        <translation>Σε σύζευξη με:</translation>
    </message>
    <message>
        <source>Pen</source>
        <translation>Γραφίδα</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Τύπος</translation>
    </message>
    <message>
        <source>Unpair</source>
        <translation>Κατάργηση σύζευξης</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Ενημέρωση</translation>
    </message>
</context>
<context>
    <name>CalibFileDlg</name>
    <message>
        <source>A file with this name already exists
on the usb device. Overwrite file?</source>
        <translation>Υπάρχει ήδη αρχείο με αυτό το όνομα
στη συσκευή USB. Αντικατάσταση;</translation>
    </message>
    <message>
        <source>Cannot Mount Disk</source>
        <translation>Αδύνατη η προσάρτηση δίσκου</translation>
    </message>
    <message>
        <source>Could not open the file:
%1</source>
        <translation>Αδύνατο το άνοιγμα του αρχείου:
%1</translation>
    </message>
    <message>
        <source>Could not read the file:
%1
Not a valid calibration file</source>
        <translation>Αδύνατη η ανάγνωση του αρχείου:
%1
Δεν είναι έγκυρο αρχείο βαθμονόμησης</translation>
    </message>
    <message>
        <source>Could not write to the file:
%1</source>
        <translation>Αδύνατη η εγγραφή στο αρχείο:
%1</translation>
    </message>
    <message>
        <source>Error opening file</source>
        <translation>Σφάλμα ανοίγματος αρχείου</translation>
    </message>
    <message>
        <source>Error reading file</source>
        <translation>Σφάλμα ανάγνωσης αρχείου</translation>
    </message>
    <message>
        <source>Error writing file</source>
        <translation>Σφάλμα εγγραφής αρχείου</translation>
    </message>
    <message>
        <source>File Exists</source>
        <translation>Το αρχείο υπάρχει</translation>
    </message>
    <message>
        <source>Invalid Filename</source>
        <translation>Μη έγκυρο όνομα αρχείου</translation>
    </message>
    <message>
        <source>The USB disk is not accessible</source>
        <translation>Ο δίσκος USB δεν είναι προσβάσιμος</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; cannot be used for a file.</source>
        <translation>Το όνομα &quot;%1&quot; δεν μπορεί να χρησιμοποιηθεί για αρχείο.</translation>
    </message>
</context>
<context>
    <name>CalibFileDlgClass</name>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Όνομα αρχείου</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Φόρτωση</translation>
    </message>
    <message>
        <source>Load Calibration File</source>
        <translation>Φόρτωση αρχείου βαθμονόμησης</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Αποθήκευση</translation>
    </message>
    <message>
        <source>Save Calibration File</source>
        <translation>Αποθήκευση αρχείου βαθμονόμησης</translation>
    </message>
</context>
<context>
    <name>CalibGravOrientClass</name>
    <message>
        <source>Cannot activate the gravity sensors.</source>
        <translation>Οι αισθητήρες βαρύτητας δεν ενεργοποιούνται.</translation>
    </message>
    <message>
        <source>Gravity Sensors</source>
        <translation>Αισθητήρες βαρύτητας</translation>
    </message>
    <message>
        <source>Inconsistent Data</source>
        <translation>Ασυνεπή δεδομένα</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Προσανατολισμός</translation>
    </message>
    <message>
        <source>Orientation (%1/6)</source>
        <translation>Προσανατολισμός (%1/6)</translation>
    </message>
    <message>
        <source>Place the Tracelon in the displayed position.</source>
        <translation>Τοποθετήστε το Tracelon στη θέση που φαίνεται.</translation>
    </message>
    <message>
        <source>Press Ok to store the calibration.</source>
        <translation>Πατήστε Ok για αποθήκευση της βαθμονόμησης.</translation>
    </message>
    <message>
        <source>The registered data is inconsistent.
Please perform this calibration again</source>
        <translation>Τα καταγεγραμμένα δεδομένα είναι ασυνεπή.
Επαναλάβετε αυτή τη βαθμονόμηση</translation>
    </message>
    <message>
        <source>Then press Remote Button 1 or Capture.</source>
        <translation>Έπειτα πατήστε το πλήκτρο 1 του τηλεχειριστηρίου ή Λήψη.</translation>
    </message>
</context>
<context>
    <name>CalibGravPlaneClass</name>
    <message>
        <source>Calibration Failed</source>
        <translation>Η βαθμονόμηση απέτυχε</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Cannot read the encoder position.</source>
        <translation>Αδύνατη η ανάγνωση της θέσης των κωδικοποιητών.</translation>
    </message>
    <message>
        <source>Cannot read the gravity sensors.</source>
        <translation>Αδύνατη η ανάγνωση των αισθητήρων βαρύτητας.</translation>
    </message>
    <message>
        <source>Encoder Error</source>
        <translation>Σφάλμα κωδικοποιητή</translation>
    </message>
    <message>
        <source>Hardware Error</source>
        <translation>Σφάλμα υλικού</translation>
    </message>
    <message>
        <source>Inaccurate Plane</source>
        <translation>Ανακριβές επίπεδο</translation>
    </message>
    <message>
        <source>Invalid Plane</source>
        <translation>Μη έγκυρο επίπεδο</translation>
    </message>
    <message>
        <source>Measure plane point %1/12.</source>
        <translation>Μετρήστε το σημείο επιπέδου %1/12.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Plane Definition</source>
        <translation>Ορισμός επιπέδου</translation>
    </message>
    <message>
        <source>Press Ok to store the calibration data.</source>
        <translation>Πατήστε Ok για αποθήκευση των δεδομένων βαθμονόμησης.</translation>
    </message>
    <message>
        <source>The direction of sensor channel %1 cannot be computed.
Nothing was stored.</source>
        <translation>Η κατεύθυνση του καναλιού αισθητήρα %1 δεν υπολογίζεται.
Τίποτα δεν αποθηκεύτηκε.</translation>
    </message>
    <message>
        <source>The last 4 points deviate &gt; 1 mm from a plane.
The maximum devation is: %1
Continue anyway?</source>
        <translation>Τα τελευταία 4 σημεία αποκλίνουν &gt; 1 mm από επίπεδο.
Η μέγιστη απόκλιση είναι: %1
Συνέχεια παρόλα αυτά;</translation>
    </message>
    <message>
        <source>The last 4 points do not define a plane.</source>
        <translation>Τα τελευταία 4 σημεία δεν ορίζουν επίπεδο.</translation>
    </message>
</context>
<context>
    <name>CalibInclinoCheckClass</name>
    <message>
        <source>Back</source>
        <translation>Πίσω</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>Λήψη</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Κλείσιμο</translation>
    </message>
    <message>
        <source>Deviation</source>
        <translation>Απόκλιση</translation>
    </message>
    <message>
        <source>Inclinometer check</source>
        <translation>Έλεγχος κλισιόμετρου</translation>
    </message>
    <message>
        <source>Maximum:</source>
        <translation>Μέγιστο:</translation>
    </message>
    <message>
        <source>Measure plane point %1/12.</source>
        <translation>Μετρήστε το σημείο επιπέδου %1/12.</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Στατιστικά</translation>
    </message>
    <message>
        <source>Std. dev:</source>
        <comment>Standard deviation</comment>
        <translation>Τυπ. απόκλιση:</translation>
    </message>
    <message>
        <source>Values</source>
        <translation>Τιμές</translation>
    </message>
    <message>
        <source>Values given  in %1</source>
        <translation>Τιμές σε  %1</translation>
    </message>
</context>
<context>
    <name>CalibrateUserPenDlgClass</name>
    <message>
        <source>A new minimum radius cannot be calculated.
Please try again.</source>
        <translation>Δεν μπορεί να υπολογιστεί νέα ελάχιστη ακτίνα.
Δοκιμάστε ξανά.</translation>
    </message>
    <message>
        <source>Calibrate Pen</source>
        <translation>Βαθμονόμηση γραφίδας</translation>
    </message>
    <message>
        <source>Calibration Modified</source>
        <translation>Η βαθμονόμηση άλλαξε</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Cannot restore the factory calibration.</source>
        <translation>Αδύνατη η επαναφορά της εργοστασιακής βαθμονόμησης.</translation>
    </message>
    <message>
        <source>Factory Calibration</source>
        <translation>Εργοστασιακή βαθμονόμηση</translation>
    </message>
    <message>
        <source>Factory Settings</source>
        <translation>Εργοστασιακές ρυθμίσεις</translation>
    </message>
    <message>
        <source>Measure Point: %1/%2</source>
        <translation>Μετρήστε το σημείο: %1/%2</translation>
    </message>
    <message>
        <source>Missing Nominal Distance</source>
        <translation>Λείπει η ονομαστική απόσταση</translation>
    </message>
    <message>
        <source>Nominal Distance 1-2</source>
        <translation>Ονομαστική απόσταση 1-2</translation>
    </message>
    <message>
        <source>Please fill out the nominal distance first.</source>
        <translation>Συμπληρώστε πρώτα την ονομαστική απόσταση.</translation>
    </message>
    <message>
        <source>Poor Point Locations</source>
        <translation>Κακές θέσεις σημείων</translation>
    </message>
    <message>
        <source>Press Save to store the
new calibration value.</source>
        <translation>Πατήστε Αποθήκευση για αποθήκευση
της νέας τιμής βαθμονόμησης.</translation>
    </message>
    <message>
        <source>Press start to begin.</source>
        <translation>Πατήστε Έναρξη για να ξεκινήσετε.</translation>
    </message>
    <message>
        <source>Recalibration Failed</source>
        <translation>Η επαναβαθμονόμηση απέτυχε</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Επανεκκίνηση</translation>
    </message>
    <message>
        <source>Restore the factory calibration?</source>
        <translation>Επαναφορά της εργοστασιακής βαθμονόμησης;</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Αποθήκευση</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Έναρξη</translation>
    </message>
    <message>
        <source>The calibration has not been saved.
Cancel anyway?</source>
        <translation>Η βαθμονόμηση δεν αποθηκεύτηκε.
Ακύρωση παρόλα αυτά;</translation>
    </message>
    <message>
        <source>The head of the Tracelon must be roughly
halfway between the two points.</source>
        <translation>Η κεφαλή του Tracelon πρέπει να είναι περίπου
στη μέση μεταξύ των δύο σημείων.</translation>
    </message>
</context>
<context>
    <name>CalibrateUserPenLengthDlgClass</name>
    <message>
        <source>Calibrate Pen Length</source>
        <translation>Βαθμονόμηση μήκους γραφίδας</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Measure the point with the back of the pen.</source>
        <translation>Μετρήστε το σημείο με το πίσω άκρο της γραφίδας.</translation>
    </message>
    <message>
        <source>Measure the point with the front of the pen.</source>
        <translation>Μετρήστε το σημείο με το μπροστινό άκρο της γραφίδας.</translation>
    </message>
    <message>
        <source>Press Save to store the calibration.</source>
        <translation>Πατήστε Αποθήκευση για αποθήκευση της βαθμονόμησης.</translation>
    </message>
    <message>
        <source>Press start to begin.</source>
        <translation>Πατήστε Έναρξη για να ξεκινήσετε.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Αποθήκευση</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Έναρξη</translation>
    </message>
</context>
<context>
    <name>CalibrationDlg</name>
    <message>
        <source>Bitmap Image</source>
        <translation>Εικόνα Bitmap</translation>
    </message>
    <message>
        <source>Copy Failed</source>
        <translation>Η αντιγραφή απέτυχε</translation>
    </message>
    <message>
        <source>Copying files...</source>
        <translation>Αντιγραφή αρχείων...</translation>
    </message>
    <message>
        <source>Could not copy the logo to the Tracelon.</source>
        <translation>Το λογότυπο δεν αντιγράφηκε στο Tracelon.</translation>
    </message>
    <message>
        <source>Could not delete the old logo.</source>
        <translation>Το παλιό λογότυπο δεν διαγράφηκε.</translation>
    </message>
    <message>
        <source>Could not locate the logo folder.</source>
        <translation>Ο φάκελος λογοτύπων δεν βρέθηκε.</translation>
    </message>
    <message>
        <source>Delete Failed</source>
        <translation>Η διαγραφή απέτυχε</translation>
    </message>
    <message>
        <source>Filename &quot;custom.logo&quot; is not allowed.</source>
        <translation>Το όνομα αρχείου &quot;custom.logo&quot; δεν επιτρέπεται.</translation>
    </message>
    <message>
        <source>Icon Size</source>
        <translation>Μέγεθος εικονιδίου</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>Εσωτερικό σφάλμα</translation>
    </message>
    <message>
        <source>Invalid Filename</source>
        <translation>Μη έγκυρο όνομα αρχείου</translation>
    </message>
    <message>
        <source>Invalid Icon Format</source>
        <translation>Μη έγκυρη μορφή εικονιδίου</translation>
    </message>
    <message>
        <source>JPEG Image</source>
        <translation>Εικόνα JPEG</translation>
    </message>
    <message>
        <source>JPG Image</source>
        <translation>Εικόνα JPG</translation>
    </message>
    <message>
        <source>Log already has been reset.</source>
        <translation>Το αρχείο καταγραφής έχει ήδη μηδενιστεί.</translation>
    </message>
    <message>
        <source>Log already saved.</source>
        <translation>Το αρχείο καταγραφής έχει ήδη αποθηκευτεί.</translation>
    </message>
    <message>
        <source>Log doesn't exist.</source>
        <translation>Το αρχείο καταγραφής δεν υπάρχει.</translation>
    </message>
    <message>
        <source>Log reset success.</source>
        <translation>Το αρχείο καταγραφής μηδενίστηκε.</translation>
    </message>
    <message>
        <source>Log successfully saved.</source>
        <translation>Το αρχείο καταγραφής αποθηκεύτηκε.</translation>
    </message>
    <message>
        <source>Logo Exists</source>
        <translation>Το λογότυπο υπάρχει</translation>
    </message>
    <message>
        <source>PNG Image</source>
        <translation>Εικόνα PNG</translation>
    </message>
    <message>
        <source>Please insert USB-stick.</source>
        <translation>Τοποθετήστε στικάκι USB.</translation>
    </message>
    <message>
        <source>Previous log cannot be saved.</source>
        <translation>Το προηγούμενο αρχείο καταγραφής δεν μπορεί να αποθηκευτεί.</translation>
    </message>
    <message>
        <source>Reset log</source>
        <translation>Μηδενισμός καταγραφής</translation>
    </message>
    <message>
        <source>Save log</source>
        <translation>Αποθήκευση καταγραφής</translation>
    </message>
    <message>
        <source>Select custom logo</source>
        <translation>Επιλογή λογοτύπου πελάτη</translation>
    </message>
    <message>
        <source>The icon size is %1 x %2 pixels.
Ideally it should not exceed 600 x 400 pixels.
Import it anyway?</source>
        <translation>Το μέγεθος του εικονιδίου είναι %1 x %2 εικονοστοιχεία.
Ιδανικά δεν πρέπει να υπερβαίνει τα 600 x 400.
Εισαγωγή παρόλα αυτά;</translation>
    </message>
    <message>
        <source>The logo is corrupt or has an unknown format.</source>
        <translation>Το λογότυπο είναι κατεστραμμένο ή άγνωστης μορφής.</translation>
    </message>
    <message>
        <source>The serial number cannot name a folder.</source>
        <translation>Ο αριθμός σειράς δεν μπορεί να ονομάσει φάκελο.</translation>
    </message>
    <message>
        <source>There is already a logo with the name %1
Do you want to replace it?</source>
        <translation>Υπάρχει ήδη λογότυπο με το όνομα %1
Θέλετε να το αντικαταστήσετε;</translation>
    </message>
    <message>
        <source>Tracelon Logo</source>
        <translation>Λογότυπο Tracelon</translation>
    </message>
</context>
<context>
    <name>CalibrationDlgClass</name>
    <message>
        <source>%1 is not a number.</source>
        <translation>Το %1 δεν είναι αριθμός.</translation>
    </message>
    <message>
        <source>%1 must be greater than 0.</source>
        <translation>Το %1 πρέπει να είναι μεγαλύτερο από 0.</translation>
    </message>
    <message>
        <source>%1 must not be 0.</source>
        <translation>Το %1 δεν πρέπει να είναι 0.</translation>
    </message>
    <message>
        <source>A/D Units</source>
        <translation>Μονάδες A/D</translation>
    </message>
    <message>
        <source>ADC Units</source>
        <translation>Μονάδες ADC</translation>
    </message>
    <message>
        <source>All values will be set to their default.
Really reset all calibration values?</source>
        <translation>Όλες οι τιμές θα επανέλθουν στις προεπιλογές.
Να γίνει επαναφορά όλων των τιμών βαθμονόμησης;</translation>
    </message>
    <message>
        <source>Attn: Pens &quot;Pointer&quot; and &quot;Scanner&quot;</source>
        <translation>Προσοχή: οι γραφίδες &quot;Pointer&quot; και &quot;Scanner&quot;</translation>
    </message>
    <message>
        <source>Battery Full level must be greater than Battery Warn level</source>
        <translation>Η στάθμη πλήρους μπαταρίας πρέπει να είναι μεγαλύτερη από τη στάθμη προειδοποίησης</translation>
    </message>
    <message>
        <source>Battery Shutdown level must be greater than zero</source>
        <translation>Η στάθμη απενεργοποίησης πρέπει να είναι μεγαλύτερη από μηδέν</translation>
    </message>
    <message>
        <source>Battery Warn level must be greater than Battery Shutdown level</source>
        <translation>Η στάθμη προειδοποίησης πρέπει να είναι μεγαλύτερη από τη στάθμη απενεργοποίησης</translation>
    </message>
    <message>
        <source>Calibration Data</source>
        <translation>Δεδομένα βαθμονόμησης</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Cannot save the calibration data!</source>
        <translation>Αδύνατη η αποθήκευση των δεδομένων βαθμονόμησης!</translation>
    </message>
    <message>
        <source>Cannot save the custom logo.
Contact your dealer for support.</source>
        <translation>Αδύνατη η αποθήκευση του λογοτύπου.
Επικοινωνήστε με τον αντιπρόσωπό σας.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Κλείσιμο</translation>
    </message>
    <message>
        <source>Custom Logo</source>
        <translation>Λογότυπο πελάτη</translation>
    </message>
    <message>
        <source>Delete Pen</source>
        <translation>Διαγραφή γραφίδας</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>Διαγνωστικά</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Απόσταση</translation>
    </message>
    <message>
        <source>Dravik</source>
        <translation>Dravik</translation>
    </message>
    <message>
        <source>Drum Circumference</source>
        <translation>Περιφέρεια τυμπάνου</translation>
    </message>
    <message>
        <source>Enable Alarm</source>
        <translation>Ενεργοποίηση συναγερμού</translation>
    </message>
    <message>
        <source>Enable Max. Alarm</source>
        <translation>Ενεργοποίηση μέγ. συναγερμού</translation>
    </message>
    <message>
        <source>Enable Min. Alarm</source>
        <translation>Ενεργοποίηση ελάχ. συναγερμού</translation>
    </message>
    <message>
        <source>Fill in a valid nominal value</source>
        <translation>Συμπληρώστε έγκυρη ονομαστική τιμή</translation>
    </message>
    <message>
        <source>Inclinometer hardware not present.</source>
        <translation>Δεν υπάρχει κλισιόμετρο.</translation>
    </message>
    <message>
        <source>Inclinometer not calibrated</source>
        <translation>Το κλισιόμετρο δεν έχει βαθμονομηθεί</translation>
    </message>
    <message>
        <source>Invalid Battery Levels</source>
        <translation>Μη έγκυρες στάθμες μπαταρίας</translation>
    </message>
    <message>
        <source>Ip Address</source>
        <translation>Διεύθυνση IP</translation>
    </message>
    <message>
        <source>Measure Point %1/%2</source>
        <translation>Μετρήστε το σημείο %1/%2</translation>
    </message>
    <message>
        <source>Measure Point %1/%2 (%3 of %4)</source>
        <translation>Μετρήστε το σημείο %1/%2 (%3 από %4)</translation>
    </message>
    <message>
        <source>Measure the first point</source>
        <translation>Μετρήστε το πρώτο σημείο</translation>
    </message>
    <message>
        <source>Measure the next point</source>
        <translation>Μετρήστε το επόμενο σημείο</translation>
    </message>
    <message>
        <source>Missing Custom Logo</source>
        <translation>Λείπει το λογότυπο πελάτη</translation>
    </message>
    <message>
        <source>No Host</source>
        <translation>Χωρίς κεντρικό υπολογιστή</translation>
    </message>
    <message>
        <source>No Solution</source>
        <translation>Καμία λύση</translation>
    </message>
    <message>
        <source>One Time User Login</source>
        <translation>Εφάπαξ σύνδεση χρήστη</translation>
    </message>
    <message>
        <source>Pen</source>
        <translation>Γραφίδα</translation>
    </message>
    <message>
        <source>Points Too Close</source>
        <translation>Σημεία πολύ κοντά</translation>
    </message>
    <message>
        <source>Program Exit</source>
        <translation>Έξοδος προγράμματος</translation>
    </message>
    <message>
        <source>Program Logos</source>
        <translation>Λογότυπα προγράμματος</translation>
    </message>
    <message>
        <source>Raw</source>
        <translation>Ακατέργαστο</translation>
    </message>
    <message>
        <source>Real</source>
        <translation>Πραγματικό</translation>
    </message>
    <message>
        <source>Really exit the program?</source>
        <translation>Έξοδος από το πρόγραμμα;</translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation>Επαναφορά όλων</translation>
    </message>
    <message>
        <source>Save as factory calibration too</source>
        <translation>Αποθήκευση και ως εργοστασιακή βαθμονόμηση</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Συντήρηση</translation>
    </message>
    <message>
        <source>Set Elevation Zero</source>
        <translation>Ορισμός μηδενικού ανύψωσης</translation>
    </message>
    <message>
        <source>Set Zero Pos to %1?</source>
        <translation>Ορισμός μηδενικής θέσης σε %1;</translation>
    </message>
    <message>
        <source>Signals below will only update while the arm is being moved!</source>
        <translation>Τα παρακάτω σήματα ενημερώνονται μόνο όσο κινείται ο βραχίονας!</translation>
    </message>
    <message>
        <source>Stonewright</source>
        <translation>Stonewright</translation>
    </message>
    <message>
        <source>The calculation of the drum diameter has failed.</source>
        <translation>Ο υπολογισμός της διαμέτρου τυμπάνου απέτυχε.</translation>
    </message>
    <message>
        <source>The calculation of the horizontal
position has failed.</source>
        <translation>Ο υπολογισμός της οριζόντιας
θέσης απέτυχε.</translation>
    </message>
    <message>
        <source>The calculation of the pen offset has failed.</source>
        <translation>Ο υπολογισμός της μετατόπισης γραφίδας απέτυχε.</translation>
    </message>
    <message>
        <source>The calibration data has been changed!
Save the data before closing?</source>
        <translation>Τα δεδομένα βαθμονόμησης άλλαξαν!
Αποθήκευση πριν το κλείσιμο;</translation>
    </message>
    <message>
        <source>The head of the Tracelon must be
about halfway between the two points!</source>
        <translation>Η κεφαλή του Tracelon πρέπει να είναι
περίπου στη μέση μεταξύ των δύο σημείων!</translation>
    </message>
    <message>
        <source>The head of the Tracelon must be
on the line connecting the two points!
See the image above</source>
        <translation>Η κεφαλή του Tracelon πρέπει να είναι
στη γραμμή που ενώνει τα δύο σημεία!
Δείτε την εικόνα επάνω</translation>
    </message>
    <message>
        <source>The program logos have been changed.
Apply the change?</source>
        <translation>Τα λογότυπα προγράμματος άλλαξαν.
Εφαρμογή της αλλαγής;</translation>
    </message>
    <message>
        <source>The two points are too close to each other.</source>
        <translation>Τα δύο σημεία είναι πολύ κοντά μεταξύ τους.</translation>
    </message>
    <message>
        <source>This will delete pen:
%1
Are you sure?</source>
        <translation>Θα διαγραφεί η γραφίδα:
%1
Είστε βέβαιοι;</translation>
    </message>
    <message>
        <source>Volt</source>
        <translation>Volt</translation>
    </message>
    <message>
        <source>Wrong Number</source>
        <translation>Λάθος αριθμός</translation>
    </message>
    <message>
        <source>Wrong Tracelon Position</source>
        <translation>Λάθος θέση Tracelon</translation>
    </message>
    <message>
        <source>You have forgotten to load the custom logo.
Continue anyway?</source>
        <translation>Ξεχάσατε να φορτώσετε το λογότυπο πελάτη.
Συνέχεια παρόλα αυτά;</translation>
    </message>
    <message>
        <source>always have identical Min. Radius.</source>
        <translation>έχουν πάντα την ίδια ελάχ. ακτίνα.</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
</context>
<context>
    <name>ChangeCompDlgClass</name>
    <message>
        <source>All Layers</source>
        <translation>Όλα τα επίπεδα</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Εφαρμογή</translation>
    </message>
    <message>
        <source>Apply To:</source>
        <translation>Εφαρμογή σε:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Contour</source>
        <translation>Περίγραμμα</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Επίπεδο</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Αριστερά</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Καμία</translation>
    </message>
    <message>
        <source>Pen Compensation</source>
        <translation>Αντιστάθμιση γραφίδας</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Δεξιά</translation>
    </message>
</context>
<context>
    <name>ChangeLayerDlgClass</name>
    <message>
        <source>Apply</source>
        <translation>Εφαρμογή</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Change color too</source>
        <translation>Αλλαγή και του χρώματος</translation>
    </message>
    <message>
        <source>Layer Name</source>
        <translation>Όνομα επιπέδου</translation>
    </message>
</context>
<context>
    <name>ChangeTolDlgClass</name>
    <message>
        <source>All Layers</source>
        <translation>Όλα τα επίπεδα</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Εφαρμογή</translation>
    </message>
    <message>
        <source>Apply To:</source>
        <translation>Εφαρμογή σε:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Contour</source>
        <translation>Περίγραμμα</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Επίπεδο</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>Ανοχή</translation>
    </message>
</context>
<context>
    <name>DiagnosticsDlgClass</name>
    <message>
        <source>%1 MB used by %2 libraries</source>
        <translation>%1 MB χρησιμοποιούνται από %2 βιβλιοθήκες</translation>
    </message>
    <message>
        <source>%1 MB used by %2 measurements</source>
        <translation>%1 MB χρησιμοποιούνται από %2 μετρήσεις</translation>
    </message>
    <message>
        <source>A timeout occurred during programming of remote control.
Remote control programming was NOT successful</source>
        <translation>Λήξη χρόνου κατά τον προγραμματισμό του τηλεχειριστηρίου.
Ο προγραμματισμός του τηλεχειριστηρίου ΔΕΝ πέτυχε</translation>
    </message>
    <message>
        <source>Alarms</source>
        <translation>Συναγερμοί</translation>
    </message>
    <message>
        <source>Battery Alarm</source>
        <translation>Συναγερμός μπαταρίας</translation>
    </message>
    <message>
        <source>Beeps</source>
        <translation>Ήχοι</translation>
    </message>
    <message>
        <source>Button %1</source>
        <translation>Πλήκτρο %1</translation>
    </message>
    <message>
        <source>Button press received.</source>
        <translation>Λήφθηκε πάτημα πλήκτρου.</translation>
    </message>
    <message>
        <source>Buttons</source>
        <translation>Πλήκτρα</translation>
    </message>
    <message>
        <source>Calculating...</source>
        <translation>Υπολογισμός...</translation>
    </message>
    <message>
        <source>Calibrate the sensors to level.</source>
        <translation>Βαθμονομήστε τους αισθητήρες στο οριζόντιο.</translation>
    </message>
    <message>
        <source>Check inclinometer</source>
        <translation>Έλεγχος κλισιόμετρου</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Κλείσιμο</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Επιβεβαίωση</translation>
    </message>
    <message>
        <source>Could not initialize encoders</source>
        <translation>Αδύνατη η αρχικοποίηση των κωδικοποιητών</translation>
    </message>
    <message>
        <source>Could not initialize the pair.
Is this a RiZu ZigBee coordinator?</source>
        <translation>Αδύνατη η έναρξη σύζευξης.
Είναι αυτός συντονιστής RiZu ZigBee;</translation>
    </message>
    <message>
        <source>Could not store the calibration.
All changes have been lost</source>
        <translation>Η βαθμονόμηση δεν αποθηκεύτηκε.
Όλες οι αλλαγές χάθηκαν</translation>
    </message>
    <message>
        <source>Determine the orientation of the sensors.</source>
        <translation>Προσδιορίστε τον προσανατολισμό των αισθητήρων.</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>Διαγνωστικά</translation>
    </message>
    <message>
        <source>Direct</source>
        <translation>Άμεσα</translation>
    </message>
    <message>
        <source>Encoder Position</source>
        <translation>Θέση κωδικοποιητών</translation>
    </message>
    <message>
        <source>Encoder error</source>
        <translation>Σφάλμα κωδικοποιητή</translation>
    </message>
    <message>
        <source>Encoders</source>
        <translation>Κωδικοποιητές</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Σφάλμα</translation>
    </message>
    <message>
        <source>Finalizing</source>
        <translation>Ολοκλήρωση</translation>
    </message>
    <message>
        <source>Free space</source>
        <translation>Ελεύθερος χώρος</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Οριζόντια</translation>
    </message>
    <message>
        <source>Index Search</source>
        <translation>Αναζήτηση αφετηρίας</translation>
    </message>
    <message>
        <source>Leveling</source>
        <translation>Οριζοντίωση</translation>
    </message>
    <message>
        <source>Not Mounted</source>
        <translation>Μη προσαρτημένο</translation>
    </message>
    <message>
        <source>Pair</source>
        <translation>Σύζευξη</translation>
    </message>
    <message>
        <source>Pair Failed</source>
        <translation>Η σύζευξη απέτυχε</translation>
    </message>
    <message>
        <source>Paired with remote: %1</source>
        <translation>Σε σύζευξη με το τηλεχειριστήριο: %1</translation>
    </message>
    <message>
        <source>Performing reset of remote receiver... Please wait.</source>
        <translation>Επαναφορά του δέκτη τηλεχειρισμού... Παρακαλώ περιμένετε.</translation>
    </message>
    <message>
        <source>Phase 1: Locate sensors</source>
        <translation>Φάση 1: Εντοπισμός αισθητήρων</translation>
    </message>
    <message>
        <source>Phase 2: Calibrate sensors</source>
        <translation>Φάση 2: Βαθμονόμηση αισθητήρων</translation>
    </message>
    <message>
        <source>Please mount the USB Zigbee device.</source>
        <translation>Συνδέστε τη συσκευή USB Zigbee.</translation>
    </message>
    <message>
        <source>Please press button %1 on the remote</source>
        <translation>Πατήστε το πλήκτρο %1 του τηλεχειριστηρίου</translation>
    </message>
    <message>
        <source>Prepare a perfectly levelled horizontal surface and press Start.</source>
        <translation>Προετοιμάστε μια απόλυτα οριζόντια επιφάνεια και πατήστε Έναρξη.</translation>
    </message>
    <message>
        <source>Press and hold button 1 and 4 on the remote until the beep (can take up to 30 seconds).</source>
        <translation>Κρατήστε πατημένα τα πλήκτρα 1 και 4 του τηλεχειριστηρίου μέχρι τον ήχο (έως 30 δευτερόλεπτα).</translation>
    </message>
    <message>
        <source>Pressed Long</source>
        <translation>Παρατεταμένο πάτημα</translation>
    </message>
    <message>
        <source>Program Remote</source>
        <translation>Προγραμματισμός</translation>
    </message>
    <message>
        <source>Programming Complete</source>
        <translation>Ο προγραμματισμός ολοκληρώθηκε</translation>
    </message>
    <message>
        <source>Programming of remote control timed out</source>
        <translation>Λήξη χρόνου προγραμματισμού τηλεχειριστηρίου</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>Ακτινικά</translation>
    </message>
    <message>
        <source>Regular Alarm</source>
        <translation>Κανονικός συναγερμός</translation>
    </message>
    <message>
        <source>Remote</source>
        <translation>Τηλεχειριστήριο</translation>
    </message>
    <message>
        <source>Remote Control Setup Failed</source>
        <translation>Η ρύθμιση του τηλεχειριστηρίου απέτυχε</translation>
    </message>
    <message>
        <source>Save Failed</source>
        <translation>Η αποθήκευση απέτυχε</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Ήχος</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Έναρξη</translation>
    </message>
    <message>
        <source>Start reprogramming</source>
        <translation>Έναρξη επαναπρογραμματισμού</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>Μνήμη</translation>
    </message>
    <message>
        <source>Stream Mode</source>
        <translation>Συνεχής λειτουργία</translation>
    </message>
    <message>
        <source>The USB ZigBee device is not mounted.</source>
        <translation>Η συσκευή USB ZigBee δεν είναι συνδεδεμένη.</translation>
    </message>
    <message>
        <source>Toggle</source>
        <translation>Εναλλαγή</translation>
    </message>
    <message>
        <source>Turn Off</source>
        <translation>Απενεργοποίηση</translation>
    </message>
    <message>
        <source>Turn On</source>
        <translation>Ενεργοποίηση</translation>
    </message>
    <message>
        <source>USB ZigBee device is mounted.</source>
        <translation>Η συσκευή USB ZigBee είναι συνδεδεμένη.</translation>
    </message>
    <message>
        <source>Used space</source>
        <translation>Χρησιμοποιούμενος χώρος</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Κατακόρυφα</translation>
    </message>
    <message>
        <source>Warn</source>
        <translation>Προειδοποίηση</translation>
    </message>
    <message>
        <source>ZigBee Remote</source>
        <translation>Τηλεχειριστήριο ZigBee</translation>
    </message>
    <message>
        <source>mm/degrees</source>
        <translation>mm/μοίρες</translation>
    </message>
    <message>
        <source>ticks</source>
        <translation>βήματα</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>άγνωστο</translation>
    </message>
</context>
<context>
    <name>DoorSettingsWidgetClass</name>
    <message>
        <source>American</source>
        <translation>Αμερικανική</translation>
    </message>
    <message>
        <source>European</source>
        <translation>Ευρωπαϊκή</translation>
    </message>
    <message>
        <source>Example: Left Handing</source>
        <translation>Παράδειγμα: αριστερή φορά</translation>
    </message>
    <message>
        <source>Handing Definition</source>
        <translation>Ορισμός φοράς</translation>
    </message>
    <message>
        <source>In corner</source>
        <translation>Στη γωνία</translation>
    </message>
    <message>
        <source>Out of corner</source>
        <translation>Εκτός γωνίας</translation>
    </message>
    <message>
        <source>Type of Measurement</source>
        <translation>Τύπος μέτρησης</translation>
    </message>
</context>
<context>
    <name>DrawingInfoFrameClass</name>
    <message>
        <source>Created on:</source>
        <translation>Δημιουργήθηκε:</translation>
    </message>
    <message>
        <source>Cutouts:</source>
        <translation>Ανοίγματα:</translation>
    </message>
    <message>
        <source>Materials:</source>
        <translation>Υλικά:</translation>
    </message>
    <message>
        <source>Measurement:</source>
        <translation>Μέτρηση:</translation>
    </message>
    <message>
        <source>Modified on:</source>
        <translation>Τροποποιήθηκε:</translation>
    </message>
    <message>
        <source>Profiles:</source>
        <translation>Προφίλ:</translation>
    </message>
    <message>
        <source>Project:</source>
        <translation>Έργο:</translation>
    </message>
</context>
<context>
    <name>DrawingInfoRowWdg</name>
    <message>
        <source>Details</source>
        <translation>Λεπτομέρειες</translation>
    </message>
</context>
<context>
    <name>EditLayerPropertiesDlg</name>
    <message>
        <source>%1 is already in use.</source>
        <translation>Το %1 χρησιμοποιείται ήδη.</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Προσθήκη</translation>
    </message>
    <message>
        <source>Delete Entire List</source>
        <translation>Διαγραφή ολόκληρης λίστας</translation>
    </message>
    <message>
        <source>Invalid List Name</source>
        <translation>Μη έγκυρο όνομα λίστας</translation>
    </message>
    <message>
        <source>Invalid Name</source>
        <translation>Μη έγκυρο όνομα</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Όνομα:</translation>
    </message>
    <message>
        <source>New Layer Property</source>
        <translation>Νέα ιδιότητα στρώσης</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Αφαίρεση</translation>
    </message>
    <message>
        <source>Remove Layer Property</source>
        <translation>Αφαίρεση ιδιότητας στρώσης</translation>
    </message>
    <message>
        <source>The entire layer list will be deleted.</source>
        <translation>Θα διαγραφεί ολόκληρη η λίστα στρώσεων.</translation>
    </message>
    <message>
        <source>The following item will be deleted:
%1</source>
        <translation>Το ακόλουθο στοιχείο θα διαγραφεί:
%1</translation>
    </message>
    <message>
        <source>The name cannot be empty.</source>
        <translation>Το όνομα δεν μπορεί να είναι κενό.</translation>
    </message>
    <message>
        <source>The name for the layer list cannot be empty.</source>
        <translation>Το όνομα της λίστας στρώσεων δεν μπορεί να είναι κενό.</translation>
    </message>
    <message>
        <source>The name for the layer list is already in use.</source>
        <translation>Το όνομα της λίστας στρώσεων χρησιμοποιείται ήδη.</translation>
    </message>
</context>
<context>
    <name>EditLayerPropertiesDlgClass</name>
    <message>
        <source>Cancel</source>
        <translation>Ακύρωση</translation>
    </message>
    <message>
        <source>Edit Layer List</source>
        <translation>Επεξεργασία λίστας στρώσεων</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Όνομα:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Αφαίρεση</translation>
    </message>
</context>
<context>
    <name>EditProfileCifsDlg</name>
    <message>
        <source>A connection with that name already exists.</source>
        <translation>Υπάρχει ήδη σύνδεση με αυτό το όνομα.</translation>
    </message>
    <message>
        <source>A field cannot contain control characters.</source>
        <translation>Ένα πεδίο δεν μπορεί να περιέχει χαρακτήρες ελέγχου.</translation>
    </message>
    <message>
        <source>A login name cannot contain a comma.</source>
        <translation>Το όνομα σύνδεσης δεν μπορεί να περιέχει κόμμα.</translation>
    </message>
    <message>
        <source>A password cannot contain a comma.</source>
        <translation>Ο κωδικός δεν μπορεί να περιέχει κόμμα.</translation>
    </message>
    <message>
        <source>Connection Name</source>
        <translation>Όνομα σύνδεσης</translation>
    </message>
    <message>
        <source>Existing Connection</source>
        <translation>Υπάρχουσα σύνδεση</translation>
    </message>
    <message>
        <source>Invalid Character</source>
        <translation>Μη έγκυρος χαρακτήρας</translation>
    </message>
    <message>
        <source>Invalid Connection</source>
        <translation>Μη έγκυρη σύνδεση</translation>
    </message>
    <message>
        <source>Invalid Directory</source>
        <translation>Μη έγκυρος κατάλογος</translation>
    </message>
    <message>
        <source>Invalid Login Name</source>
        <translation>Μη έγκυρο όνομα σύνδεσης</translation>
    </message>
    <message>
        <source>Invalid Password</source>
        <translation>Μη έγκυρος κωδικός</translation>
    </message>
    <message>
        <source>Invalid Server</source>
        <translation>Μη έγκυρος διακομιστής</translation>
    </message>
    <message>
        <source>Invalid Share</source>
        <translation>Μη έγκυρος κοινόχρηστος φάκελος</translation>
    </message>
    <message>
        <source>Login Missing</source>
        <translation>Λείπει το όνομα σύνδεσης</translation>
    </message>
    <message>
        <source>Password Missing</source>
        <translation>Λείπει ο κωδικός</translation>
    </message>
    <message>
        <source>Please specify a login name.</source>
        <translation>Δώστε όνομα σύνδεσης.</translation>
    </message>
    <message>
        <source>Please specify a password.</source>
        <translation>Δώστε κωδικό.</translation>
    </message>
    <message>
        <source>Please specify the name of a share.</source>
        <translation>Δώστε το όνομα ενός κοινόχρηστου φακέλου.</translation>
    </message>
    <message>
        <source>Server Missing</source>
        <translation>Λείπει ο διακομιστής</translation>
    </message>
    <message>
        <source>Share Missing</source>
        <translation>Λείπει ο κοινόχρηστος φάκελος</translation>
    </message>
    <message>
        <source>The connection cannot be used as it is.</source>
        <translation>Η σύνδεση δεν μπορεί να χρησιμοποιηθεί όπως είναι.</translation>
    </message>
    <message>
        <source>The connection must have a name.</source>
        <translation>Η σύνδεση πρέπει να έχει όνομα.</translation>
    </message>
    <message>
        <source>The directory specified is invalid.</source>
        <translation>Ο κατάλογος που δόθηκε δεν είναι έγκυρος.</translation>
    </message>
    <message>
        <source>The server field cannot be empty.</source>
        <translation>Το πεδίο διακομιστή δεν μπορεί να είναι κενό.</translation>
    </message>
    <message>
        <source>This is not a valid name of a share.</source>
        <translation>Αυτό δεν είναι έγκυρο όνομα κοινόχρηστου φακέλου.</translation>
    </message>
    <message>
        <source>This is not a valid server name.
Specify a computer name, a full domain name
or an IP address.</source>
        <translation>Αυτό δεν είναι έγκυρο όνομα διακομιστή.
Δώστε όνομα υπολογιστή, πλήρες όνομα τομέα
ή διεύθυνση IP.</translation>
    </message>
</context>
<context>
    <name>EditProfileCifsDlgClass</name>
    <message>
        <source>(Computer or DNS Name, or IP address)</source>
        <translation>(Όνομα υπολογιστή ή DNS, ή διεύθυνση IP)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Cifs Connection</source>
        <translation>Σύνδεση Cifs</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>Κατάλογος</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Σύνδεση</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Όνομα</translation>
    </message>
    <message>
        <source>New Cifs Connection</source>
        <translation>Νέα σύνδεση Cifs</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Εντάξει</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Κωδικός</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Διακομιστής</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Κοινόχρηστος</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Δοκιμή</translation>
    </message>
</context>
<context>
    <name>EditUserPenDlgClass</name>
    <message>
        <source>IPT Max. Error</source>
        <translation>Μέγ. σφάλμα IPT</translation>
    </message>
    <message>
        <source>IPT Min. Spread</source>
        <translation>Ελάχ. διασπορά IPT</translation>
    </message>
    <message>
        <source>IPT Min. Spread 2</source>
        <translation>Ελάχ. διασπορά IPT 2</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Μήκος</translation>
    </message>
    <message>
        <source>Min. Radius</source>
        <translation>Ελάχ. ακτίνα</translation>
    </message>
    <message>
        <source>A Laser Pen cannot be calibrated.</source>
        <translation>Μια γραφίδα λέιζερ δεν μπορεί να βαθμονομηθεί.</translation>
    </message>
    <message>
        <source>Based on</source>
        <translation>Βάσει</translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation>Βαθμονόμηση</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Cannot Calibrate Pen</source>
        <translation>Αδύνατη η βαθμονόμηση γραφίδας</translation>
    </message>
    <message>
        <source>Cannot Remove Pen</source>
        <translation>Αδύνατη η αφαίρεση γραφίδας</translation>
    </message>
    <message>
        <source>Create pen</source>
        <translation>Νέα γραφίδα</translation>
    </message>
    <message>
        <source>Edit Pen</source>
        <translation>Επεξεργασία γραφίδας</translation>
    </message>
    <message>
        <source>Edit pen</source>
        <translation>Επεξεργασία γραφίδας</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Ενεργό</translation>
    </message>
    <message>
        <source>IPT Max. Error must be &gt; 0.</source>
        <translation>Το μέγ. σφάλμα IPT πρέπει να είναι &gt; 0.</translation>
    </message>
    <message>
        <source>Invalid IPT Max. Error</source>
        <translation>Μη έγκυρο μέγ. σφάλμα IPT</translation>
    </message>
    <message>
        <source>Invalid Length</source>
        <translation>Μη έγκυρο μήκος</translation>
    </message>
    <message>
        <source>Invalid Name</source>
        <translation>Μη έγκυρο όνομα</translation>
    </message>
    <message>
        <source>Invalid Type</source>
        <translation>Μη έγκυρος τύπος</translation>
    </message>
    <message>
        <source>Length has to be &gt; 1.</source>
        <translation>Το μήκος πρέπει να είναι &gt; 1.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Όνομα</translation>
    </message>
    <message>
        <source>Name already in use.</source>
        <translation>Το όνομα χρησιμοποιείται ήδη.</translation>
    </message>
    <message>
        <source>Name cannot be empty.</source>
        <translation>Το όνομα δεν μπορεί να είναι κενό.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Only IPT Pens can be calibrated.</source>
        <translation>Μόνο γραφίδες IPT μπορούν να βαθμονομηθούν.</translation>
    </message>
    <message>
        <source>Remove Pen</source>
        <translation>Αφαίρεση γραφίδας</translation>
    </message>
    <message>
        <source>Standard Pens cannot be removed.</source>
        <translation>Οι τυπικές γραφίδες δεν μπορούν να αφαιρεθούν.</translation>
    </message>
    <message>
        <source>The following pen will be removed:
  %1</source>
        <translation>Η παρακάτω γραφίδα θα αφαιρεθεί:
  %1</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Τύπος</translation>
    </message>
    <message>
        <source>Type cannot be empty.</source>
        <translation>Ο τύπος δεν μπορεί να είναι κενός.</translation>
    </message>
</context>
<context>
    <name>Field::GeneralSettingsWidget</name>
    <message>
        <source>Invalid Realtime Position</source>
        <translation>Μη έγκυρη θέση σε πραγματικό χρόνο</translation>
    </message>
    <message>
        <source>Save Failed</source>
        <translation>Η αποθήκευση απέτυχε</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The elevation alarms could not be stored in the device calibration.</source>
        <translation>Οι ειδοποιήσεις ανύψωσης δεν αποθηκεύτηκαν στη βαθμονόμηση της συσκευής.</translation>
    </message>
</context>
<context>
    <name>Field::SetupFrame</name>
    <message>
        <source>Save changes before closing?</source>
        <translation>Αποθήκευση αλλαγών πριν το κλείσιμο;</translation>
    </message>
    <message>
        <source>Save changes?</source>
        <translation>Αποθήκευση αλλαγών;</translation>
    </message>
    <message>
        <source>Settings modified</source>
        <translation>Οι ρυθμίσεις άλλαξαν</translation>
    </message>
</context>
<context>
    <name>FieldCommands::ChangeCompDlg</name>
    <message>
        <source>No Offset</source>
        <translation>Χωρίς αντιστάθμιση</translation>
    </message>
    <message>
        <source>Select the pen compensation.</source>
        <translation>Επιλέξτε την αντιστάθμιση γραφίδας.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::ChangeLayerDlg</name>
    <message>
        <source>A layer with that name already exists.
Continue anyway?</source>
        <translation>Υπάρχει ήδη επίπεδο με αυτό το όνομα.
Συνέχεια παρ’ όλα αυτά;</translation>
    </message>
    <message>
        <source>Name Exists</source>
        <translation>Το όνομα υπάρχει</translation>
    </message>
</context>
<context>
    <name>FieldCommands::ChangeTolDlg</name>
    <message>
        <source>Invalid Number</source>
        <translation>Μη έγκυρος αριθμός</translation>
    </message>
    <message>
        <source>The specified tolerance is invalid</source>
        <translation>Η καθορισμένη ανοχή δεν είναι έγκυρη</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandAdjRadius</name>
    <message>
        <source>Invalid Element</source>
        <translation>Μη έγκυρο στοιχείο</translation>
    </message>
    <message>
        <source>Select arc or circle for radius change</source>
        <translation>Επιλέξτε τόξο ή κύκλο για αλλαγή ακτίνας</translation>
    </message>
    <message>
        <source>The selected element is not a circle nor an arc</source>
        <translation>Το επιλεγμένο στοιχείο δεν είναι ούτε κύκλος ούτε τόξο</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandApproxCircle</name>
    <message>
        <source>Failed to approximate a circle
through the selected points</source>
        <translation>Δεν ήταν δυνατή η προσέγγιση κύκλου
μέσω των επιλεγμένων σημείων</translation>
    </message>
    <message>
        <source>No Solution</source>
        <translation>Καμία λύση</translation>
    </message>
    <message>
        <source>Select contour for circle approximation</source>
        <translation>Επιλέξτε περίγραμμα για προσέγγιση κύκλου</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandArc</name>
    <message>
        <source>Apply</source>
        <translation>Εφαρμογή</translation>
    </message>
    <message>
        <source>Draw center</source>
        <translation>Σχεδίαση κέντρου</translation>
    </message>
    <message>
        <source>Illegal Points</source>
        <translation>Μη έγκυρα σημεία</translation>
    </message>
    <message>
        <source>Need at least 3 points</source>
        <translation>Απαιτούνται τουλάχιστον 3 σημεία</translation>
    </message>
    <message>
        <source>New contour</source>
        <translation>Νέο περίγραμμα</translation>
    </message>
    <message>
        <source>Select end point for the arc</source>
        <translation>Επιλέξτε το τελικό σημείο του τόξου</translation>
    </message>
    <message>
        <source>Select start point for the arc</source>
        <translation>Επιλέξτε το αρχικό σημείο του τόξου</translation>
    </message>
    <message>
        <source>Select the points for the arc</source>
        <translation>Επιλέξτε τα σημεία του τόξου</translation>
    </message>
    <message>
        <source>Single Layer Only</source>
        <translation>Μόνο ένα επίπεδο</translation>
    </message>
    <message>
        <source>The elements must belong to the same layer.</source>
        <translation>Τα στοιχεία πρέπει να ανήκουν στο ίδιο επίπεδο.</translation>
    </message>
    <message>
        <source>Unable to compute a circle between
the specified points</source>
        <translation>Δεν είναι δυνατός ο υπολογισμός κύκλου μεταξύ
των καθορισμένων σημείων</translation>
    </message>
    <message>
        <source>Unable to compute an arc between
the specified points</source>
        <translation>Δεν είναι δυνατός ο υπολογισμός τόξου μεταξύ
των καθορισμένων σημείων</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandBreak</name>
    <message>
        <source>No Intersection</source>
        <translation>Χωρίς τομή</translation>
    </message>
    <message>
        <source>Select the first element for break</source>
        <translation>Επιλέξτε το πρώτο στοιχείο για διάσπαση</translation>
    </message>
    <message>
        <source>Select the second element for break</source>
        <translation>Επιλέξτε το δεύτερο στοιχείο για διάσπαση</translation>
    </message>
    <message>
        <source>The elements do not intersect.</source>
        <translation>Τα στοιχεία δεν τέμνονται.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandCircle</name>
    <message>
        <source>Circle</source>
        <translation>Κύκλος</translation>
    </message>
    <message>
        <source>Could not create circle</source>
        <translation>Δεν ήταν δυνατή η δημιουργία κύκλου</translation>
    </message>
    <message>
        <source>New contour</source>
        <translation>Νέο περίγραμμα</translation>
    </message>
    <message>
        <source>Radius:</source>
        <translation>Ακτίνα:</translation>
    </message>
    <message>
        <source>Same Point</source>
        <translation>Ίδιο σημείο</translation>
    </message>
    <message>
        <source>Select a second point on the circle or type radius</source>
        <translation>Επιλέξτε δεύτερο σημείο του κύκλου ή πληκτρολογήστε ακτίνα</translation>
    </message>
    <message>
        <source>Select the center of the circle</source>
        <translation>Επιλέξτε το κέντρο του κύκλου</translation>
    </message>
    <message>
        <source>Single Layer Only</source>
        <translation>Μόνο ένα επίπεδο</translation>
    </message>
    <message>
        <source>The elements must belong to the same layer.</source>
        <translation>Τα στοιχεία πρέπει να ανήκουν στο ίδιο επίπεδο.</translation>
    </message>
    <message>
        <source>You have selected the same point again.</source>
        <translation>Επιλέξατε ξανά το ίδιο σημείο.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandColor</name>
    <message>
        <source>Select an element to change the color.</source>
        <translation>Επιλέξτε ένα στοιχείο για αλλαγή χρώματος.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandCompensation</name>
    <message>
        <source>Compensation can not be set for elements.</source>
        <translation>Η αντιστάθμιση δεν μπορεί να οριστεί για στοιχεία.</translation>
    </message>
    <message>
        <source>Compensation will only be set for contours and layers.</source>
        <translation>Η αντιστάθμιση θα οριστεί μόνο για περιγράμματα και επίπεδα.</translation>
    </message>
    <message>
        <source>Invalid Selection</source>
        <translation>Μη έγκυρη επιλογή</translation>
    </message>
    <message>
        <source>Select contour for pen compensation</source>
        <translation>Επιλέξτε περίγραμμα για αντιστάθμιση γραφίδας</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandExtend</name>
    <message>
        <source>Cannot extend to a point.</source>
        <translation>Δεν είναι δυνατή η επέκταση μέχρι σημείο.</translation>
    </message>
    <message>
        <source>Circles cannot be extended.</source>
        <translation>Οι κύκλοι δεν μπορούν να επεκταθούν.</translation>
    </message>
    <message>
        <source>Could not create an intersection.</source>
        <translation>Δεν ήταν δυνατή η δημιουργία τομής.</translation>
    </message>
    <message>
        <source>Create Intersection</source>
        <translation>Δημιουργία τομής</translation>
    </message>
    <message>
        <source>No Circles</source>
        <translation>Όχι κύκλοι</translation>
    </message>
    <message>
        <source>No Intersection</source>
        <translation>Χωρίς τομή</translation>
    </message>
    <message>
        <source>No Points</source>
        <translation>Όχι σημεία</translation>
    </message>
    <message>
        <source>Points cannot be extended.</source>
        <translation>Τα σημεία δεν μπορούν να επεκταθούν.</translation>
    </message>
    <message>
        <source>Select the element to extend</source>
        <translation>Επιλέξτε το στοιχείο προς επέκταση</translation>
    </message>
    <message>
        <source>Select the element to extend to</source>
        <translation>Επιλέξτε το στοιχείο μέχρι το οποίο θα γίνει η επέκταση</translation>
    </message>
    <message>
        <source>The elements have no intersection</source>
        <translation>Τα στοιχεία δεν τέμνονται</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandFillet</name>
    <message>
        <source>Fillet Radius</source>
        <translation>Ακτίνα στρογγύλευσης</translation>
    </message>
    <message>
        <source>No Fillet</source>
        <translation>Χωρίς στρογγύλευση</translation>
    </message>
    <message>
        <source>No Fillet Radius</source>
        <translation>Χωρίς ακτίνα στρογγύλευσης</translation>
    </message>
    <message>
        <source>No Intersection</source>
        <translation>Χωρίς τομή</translation>
    </message>
    <message>
        <source>Please specify a fillet Radius first (at the bottom)</source>
        <translation>Ορίστε πρώτα ακτίνα στρογγύλευσης (κάτω)</translation>
    </message>
    <message>
        <source>Same Element</source>
        <translation>Ίδιο στοιχείο</translation>
    </message>
    <message>
        <source>Select second element for fillet</source>
        <translation>Επιλέξτε το δεύτερο στοιχείο για στρογγύλευση</translation>
    </message>
    <message>
        <source>Select the first element for fillet</source>
        <translation>Επιλέξτε το πρώτο στοιχείο για στρογγύλευση</translation>
    </message>
    <message>
        <source>Single Layer Only</source>
        <translation>Μόνο ένα επίπεδο</translation>
    </message>
    <message>
        <source>The elements cannot be filleted</source>
        <translation>Τα στοιχεία δεν μπορούν να στρογγυλευτούν</translation>
    </message>
    <message>
        <source>The elements have no intersection</source>
        <translation>Τα στοιχεία δεν τέμνονται</translation>
    </message>
    <message>
        <source>The elements must belong to the same layer.</source>
        <translation>Τα στοιχεία πρέπει να ανήκουν στο ίδιο επίπεδο.</translation>
    </message>
    <message>
        <source>You have selected the same element again.</source>
        <translation>Επιλέξατε ξανά το ίδιο στοιχείο.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandGenRadius</name>
    <message>
        <source>Cannot Convert</source>
        <translation>Αδύνατη μετατροπή</translation>
    </message>
    <message>
        <source>Cannot convert these points/offset to an arc.</source>
        <translation>Δεν είναι δυνατή η μετατροπή αυτών των σημείων/μετατόπισης σε τόξο.</translation>
    </message>
    <message>
        <source>Cannot generate an arc with a
negative offset.
Please specify a larger offset.</source>
        <comment>MessageBox Text</comment>
        <translation>Δεν είναι δυνατή η δημιουργία τόξου με
αρνητική μετατόπιση.
Ορίστε μεγαλύτερη μετατόπιση.</translation>
    </message>
    <message>
        <source>Cannot generate an arc with a radius
less than %1.
Please specify a larger radius.</source>
        <comment>MessageBox Text</comment>
        <translation>Δεν είναι δυνατή η δημιουργία τόξου με ακτίνα
μικρότερη από %1.
Ορίστε μεγαλύτερη ακτίνα.</translation>
    </message>
    <message>
        <source>Click for the direction of the arc</source>
        <translation>Πατήστε για την κατεύθυνση του τόξου</translation>
    </message>
    <message>
        <source>Enter Offset</source>
        <comment>Button Text</comment>
        <translation>Εισαγωγή μετατόπισης</translation>
    </message>
    <message>
        <source>Enter Radius</source>
        <comment>Button Text</comment>
        <translation>Εισαγωγή ακτίνας</translation>
    </message>
    <message>
        <source>Offset Too Large</source>
        <comment>MessageBox Title</comment>
        <translation>Πολύ μεγάλη μετατόπιση</translation>
    </message>
    <message>
        <source>Offset Too Small</source>
        <comment>MessageBox Title</comment>
        <translation>Πολύ μικρή μετατόπιση</translation>
    </message>
    <message>
        <source>Offset:</source>
        <comment>Prompt Text</comment>
        <translation>Μετατόπιση:</translation>
    </message>
    <message>
        <source>Radius Too Small</source>
        <comment>MessageBox Title</comment>
        <translation>Πολύ μικρή ακτίνα</translation>
    </message>
    <message>
        <source>Radius:</source>
        <comment>Prompt Text</comment>
        <translation>Ακτίνα:</translation>
    </message>
    <message>
        <source>Same Point</source>
        <translation>Ίδιο σημείο</translation>
    </message>
    <message>
        <source>Select the first point for the arc</source>
        <translation>Επιλέξτε το πρώτο σημείο του τόξου</translation>
    </message>
    <message>
        <source>Select the second point for the arc</source>
        <translation>Επιλέξτε το δεύτερο σημείο του τόξου</translation>
    </message>
    <message>
        <source>Single Layer Only</source>
        <translation>Μόνο ένα επίπεδο</translation>
    </message>
    <message>
        <source>The elements must belong to the same layer.</source>
        <translation>Τα στοιχεία πρέπει να ανήκουν στο ίδιο επίπεδο.</translation>
    </message>
    <message>
        <source>The specified offset produces an arc
of more than 180 degrees.
Continue anyway?</source>
        <comment>MessageBox Text</comment>
        <translation>Η καθορισμένη μετατόπιση δίνει τόξο
μεγαλύτερο από 180 μοίρες.
Συνέχεια;</translation>
    </message>
    <message>
        <source>You have selected the same point again.</source>
        <translation>Επιλέξατε ξανά το ίδιο σημείο.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandGravHorLine</name>
    <message>
        <source>No Gravity Direction</source>
        <translation>Χωρίς διεύθυνση βαρύτητας</translation>
    </message>
    <message>
        <source>No Suitable Layer</source>
        <translation>Κανένα κατάλληλο επίπεδο</translation>
    </message>
    <message>
        <source>No layer is properly aligned with the screen.
Rotate the view first.</source>
        <translation>Κανένα επίπεδο δεν είναι σωστά ευθυγραμμισμένο με την οθόνη.
Περιστρέψτε πρώτα την προβολή.</translation>
    </message>
    <message>
        <source>Select the first point for the line</source>
        <translation>Επιλέξτε το πρώτο σημείο της γραμμής</translation>
    </message>
    <message>
        <source>Select the second point for the line</source>
        <translation>Επιλέξτε το δεύτερο σημείο της γραμμής</translation>
    </message>
    <message>
        <source>Short Line</source>
        <translation>Κοντή γραμμή</translation>
    </message>
    <message>
        <source>The horizontal line would be very short.</source>
        <translation>Η οριζόντια γραμμή θα ήταν πολύ κοντή.</translation>
    </message>
    <message>
        <source>This measurement does not have a gravity direction.</source>
        <translation>Αυτή η μέτρηση δεν έχει διεύθυνση βαρύτητας.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandImperfectTrim</name>
    <message>
        <source>Cannot create an imperfect trim.</source>
        <translation>Αδύνατη η δημιουργία ατελούς κοπής.</translation>
    </message>
    <message>
        <source>Element Types</source>
        <translation>Τύποι στοιχείων</translation>
    </message>
    <message>
        <source>Imperfect Trim</source>
        <translation>Ατελής κοπή</translation>
    </message>
    <message>
        <source>Select the first element for imperfect trim</source>
        <translation>Επιλέξτε το πρώτο στοιχείο για ατελή κοπή</translation>
    </message>
    <message>
        <source>Select the second element for imperfect trim</source>
        <translation>Επιλέξτε το δεύτερο στοιχείο για ατελή κοπή</translation>
    </message>
    <message>
        <source>Single Layer Only</source>
        <translation>Μόνο ένα επίπεδο</translation>
    </message>
    <message>
        <source>The elements cannot both be a line.</source>
        <translation>Τα στοιχεία δεν μπορούν να είναι και τα δύο γραμμές.</translation>
    </message>
    <message>
        <source>The elements must belong to the same layer.</source>
        <translation>Τα στοιχεία πρέπει να ανήκουν στο ίδιο επίπεδο.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandLayer</name>
    <message>
        <source>Select a layer to change its name</source>
        <translation>Επιλέξτε επίπεδο για αλλαγή ονόματος</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandLine</name>
    <message>
        <source>Distance:</source>
        <translation>Απόσταση:</translation>
    </message>
    <message>
        <source>New contour</source>
        <translation>Νέο περίγραμμα</translation>
    </message>
    <message>
        <source>Select the first point for the line</source>
        <translation>Επιλέξτε το πρώτο σημείο της γραμμής</translation>
    </message>
    <message>
        <source>Select the second point for the line</source>
        <translation>Επιλέξτε το δεύτερο σημείο της γραμμής</translation>
    </message>
    <message>
        <source>Short Line</source>
        <translation>Κοντή γραμμή</translation>
    </message>
    <message>
        <source>The line is too short.</source>
        <translation>Η γραμμή είναι πολύ κοντή.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandLineAngle</name>
    <message>
        <source>Angle</source>
        <translation>Γωνία</translation>
    </message>
    <message>
        <source>Degrees</source>
        <translation>Μοίρες</translation>
    </message>
    <message>
        <source>No Suitable Layer</source>
        <translation>Κανένα κατάλληλο επίπεδο</translation>
    </message>
    <message>
        <source>No layer is properly aligned with the screen.
Rotate the view first.</source>
        <translation>Κανένα επίπεδο δεν είναι σωστά ευθυγραμμισμένο με την οθόνη.
Περιστρέψτε πρώτα την προβολή.</translation>
    </message>
    <message>
        <source>Not A Line</source>
        <translation>Δεν είναι γραμμή</translation>
    </message>
    <message>
        <source>Pick a reference line</source>
        <translation>Επιλέξτε γραμμή αναφοράς</translation>
    </message>
    <message>
        <source>Please select a line.</source>
        <translation>Επιλέξτε μια γραμμή.</translation>
    </message>
    <message>
        <source>Relative Angle</source>
        <translation>Σχετική γωνία</translation>
    </message>
    <message>
        <source>Select the first point for the line</source>
        <translation>Επιλέξτε το πρώτο σημείο της γραμμής</translation>
    </message>
    <message>
        <source>Select the second point for the line</source>
        <translation>Επιλέξτε το δεύτερο σημείο της γραμμής</translation>
    </message>
    <message>
        <source>Short Line</source>
        <translation>Κοντή γραμμή</translation>
    </message>
    <message>
        <source>Single Layer Only</source>
        <translation>Μόνο ένα επίπεδο</translation>
    </message>
    <message>
        <source>The elements must belong to the same layer.</source>
        <translation>Τα στοιχεία πρέπει να ανήκουν στο ίδιο επίπεδο.</translation>
    </message>
    <message>
        <source>The reference line and the first point
must belong to the same layer.</source>
        <translation>Η γραμμή αναφοράς και το πρώτο σημείο
πρέπει να ανήκουν στο ίδιο επίπεδο.</translation>
    </message>
    <message>
        <source>The reference line and the second point
must belong to the same layer.</source>
        <translation>Η γραμμή αναφοράς και το δεύτερο σημείο
πρέπει να ανήκουν στο ίδιο επίπεδο.</translation>
    </message>
    <message>
        <source>The resulting line would be very short.</source>
        <translation>Η γραμμή που προκύπτει θα ήταν πολύ κοντή.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandLinePerp</name>
    <message>
        <source>Line does not intersect with last element.</source>
        <translation>Η γραμμή δεν τέμνει το τελευταίο στοιχείο.</translation>
    </message>
    <message>
        <source>No Intersection</source>
        <translation>Χωρίς τομή</translation>
    </message>
    <message>
        <source>Not Perpendicular</source>
        <translation>Όχι κάθετη</translation>
    </message>
    <message>
        <source>Point can not be projected
perpendicular onto second element.</source>
        <translation>Το σημείο δεν μπορεί να προβληθεί
κάθετα στο δεύτερο στοιχείο.</translation>
    </message>
    <message>
        <source>Same Element</source>
        <translation>Ίδιο στοιχείο</translation>
    </message>
    <message>
        <source>Select the line start point</source>
        <translation>Επιλέξτε το σημείο αρχής της γραμμής</translation>
    </message>
    <message>
        <source>Select the second element for the line</source>
        <translation>Επιλέξτε το δεύτερο στοιχείο για τη γραμμή</translation>
    </message>
    <message>
        <source>Select the third element</source>
        <translation>Επιλέξτε το τρίτο στοιχείο</translation>
    </message>
    <message>
        <source>Single Plane Only</source>
        <translation>Μόνο ένα επίπεδο προβολής</translation>
    </message>
    <message>
        <source>The elements must lie in the same plane.</source>
        <translation>Τα στοιχεία πρέπει να βρίσκονται στο ίδιο επίπεδο προβολής.</translation>
    </message>
    <message>
        <source>You have selected the same element again.</source>
        <translation>Επιλέξατε ξανά το ίδιο στοιχείο.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandOffset</name>
    <message>
        <source>Cannot offset a non-contiguous range</source>
        <translation>Δεν είναι δυνατή η μετατόπιση μη συνεχούς περιοχής</translation>
    </message>
    <message>
        <source>Keep old</source>
        <translation>Διατήρηση παλαιών</translation>
    </message>
    <message>
        <source>New contour</source>
        <translation>Νέο περίγραμμα</translation>
    </message>
    <message>
        <source>No Offset Value</source>
        <translation>Χωρίς τιμή μετατόπισης</translation>
    </message>
    <message>
        <source>Not Contiguous</source>
        <translation>Μη συνεχές</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Μετατόπιση</translation>
    </message>
    <message>
        <source>Offset Failed</source>
        <translation>Η μετατόπιση απέτυχε</translation>
    </message>
    <message>
        <source>Please specify an offset value first (at the bottom)</source>
        <translation>Ορίστε πρώτα τιμή μετατόπισης (κάτω)</translation>
    </message>
    <message>
        <source>Select first element to offset</source>
        <translation>Επιλέξτε το πρώτο στοιχείο για μετατόπιση</translation>
    </message>
    <message>
        <source>Select last element to offset</source>
        <translation>Επιλέξτε το τελευταίο στοιχείο για μετατόπιση</translation>
    </message>
    <message>
        <source>Single Layer Only</source>
        <translation>Μόνο ένα επίπεδο</translation>
    </message>
    <message>
        <source>The element(s) cannot be offset</source>
        <translation>Το στοιχείο ή τα στοιχεία δεν μπορούν να μετατοπιστούν</translation>
    </message>
    <message>
        <source>The elements must belong to the same layer.</source>
        <translation>Τα στοιχεία πρέπει να ανήκουν στο ίδιο επίπεδο.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandOrigin</name>
    <message>
        <source>Cannot Move Origin</source>
        <translation>Αδύνατη μετακίνηση αρχής</translation>
    </message>
    <message>
        <source>Cannot change the origin of a 3D layer.</source>
        <translation>Δεν μπορεί να αλλάξει η αρχή ενός τρισδιάστατου επιπέδου.</translation>
    </message>
    <message>
        <source>Invalid layer selection</source>
        <translation>Μη έγκυρη επιλογή επιπέδου</translation>
    </message>
    <message>
        <source>Move of origin failed</source>
        <translation>Η μετακίνηση της αρχής απέτυχε</translation>
    </message>
    <message>
        <source>Same Point</source>
        <translation>Ίδιο σημείο</translation>
    </message>
    <message>
        <source>Select end point for X-axis direction</source>
        <translation>Επιλέξτε τελικό σημείο για την κατεύθυνση του άξονα X</translation>
    </message>
    <message>
        <source>Select point for new origin</source>
        <translation>Επιλέξτε σημείο για τη νέα αρχή</translation>
    </message>
    <message>
        <source>The points should belong to the same layer.</source>
        <translation>Τα σημεία πρέπει να ανήκουν στο ίδιο επίπεδο.</translation>
    </message>
    <message>
        <source>You have selected the same point again</source>
        <translation>Επιλέξατε ξανά το ίδιο σημείο</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandProjection</name>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Changing the projection mode will destroy all modifications.</source>
        <translation>Η αλλαγή του τρόπου προβολής θα καταστρέψει όλες τις τροποποιήσεις.</translation>
    </message>
    <message>
        <source>Continue anyway?</source>
        <translation>Συνέχεια παρ' όλα αυτά;</translation>
    </message>
    <message>
        <source>Discard modifications</source>
        <translation>Απόρριψη τροποποιήσεων</translation>
    </message>
    <message>
        <source>Invalid selection</source>
        <translation>Μη έγκυρη επιλογή</translation>
    </message>
    <message>
        <source>No Layers</source>
        <translation>Χωρίς επίπεδα</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Select a point along the x-axis (bottom-right).</source>
        <translation>Επιλέξτε σημείο κατά μήκος του άξονα x (κάτω δεξιά).</translation>
    </message>
    <message>
        <source>Select a point along the y-axis (top-left).</source>
        <translation>Επιλέξτε σημείο κατά μήκος του άξονα y (πάνω αριστερά).</translation>
    </message>
    <message>
        <source>Select a point for the origin (bottom-left).</source>
        <translation>Επιλέξτε σημείο για την αρχή (κάτω αριστερά).</translation>
    </message>
    <message>
        <source>Select all layers</source>
        <translation>Επιλογή όλων των επιπέδων</translation>
    </message>
    <message>
        <source>Select raw points</source>
        <translation>Επιλογή ακατέργαστων σημείων</translation>
    </message>
    <message>
        <source>Select the layers for which to change the projection.</source>
        <translation>Επιλέξτε τα επίπεδα των οποίων θα αλλάξει η προβολή.</translation>
    </message>
    <message>
        <source>The point you selected is too close to the x-axis.</source>
        <translation>Το σημείο που επιλέξατε είναι πολύ κοντά στον άξονα x.</translation>
    </message>
    <message>
        <source>There are no layers to change to projection for.</source>
        <translation>Δεν υπάρχουν επίπεδα για αλλαγή προβολής.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandSelPlane</name>
    <message>
        <source>Select a layer</source>
        <translation>Επιλέξτε ένα επίπεδο</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandSplit</name>
    <message>
        <source>Could not split element</source>
        <translation>Δεν ήταν δυνατός ο διαχωρισμός του στοιχείου</translation>
    </message>
    <message>
        <source>Indicate the element to split</source>
        <translation>Υποδείξτε το στοιχείο προς διαχωρισμό</translation>
    </message>
    <message>
        <source>No Split Count</source>
        <translation>Χωρίς πλήθος διαχωρισμών</translation>
    </message>
    <message>
        <source>Please specify the number of parts
 to split into (at the bottom)</source>
        <translation>Ορίστε τον αριθμό των τμημάτων
 για τον διαχωρισμό (κάτω)</translation>
    </message>
    <message>
        <source>Split Points</source>
        <translation>Σημεία διαχωρισμού</translation>
    </message>
    <message>
        <source>Unable To Split</source>
        <translation>Αδύνατος διαχωρισμός</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandSplitPos</name>
    <message>
        <source>Indicate the element to split</source>
        <translation>Υποδείξτε το στοιχείο προς διαχωρισμό</translation>
    </message>
    <message>
        <source>Please specify an offset.</source>
        <translation>Ορίστε μια απόσταση.</translation>
    </message>
    <message>
        <source>Split Offset Value</source>
        <translation>Απόσταση διαχωρισμού</translation>
    </message>
    <message>
        <source>Split offset from point</source>
        <translation>Απόσταση διαχωρισμού από το σημείο</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandTangentFillet</name>
    <message>
        <source>Cannot fillet a circle.</source>
        <translation>Ένας κύκλος δεν μπορεί να στρογγυλευτεί.</translation>
    </message>
    <message>
        <source>Cannot find a pair of elements to fillet.</source>
        <translation>Δεν βρέθηκε ζεύγος στοιχείων για στρογγύλευση.</translation>
    </message>
    <message>
        <source>Fillet</source>
        <translation>Στρογγύλευση</translation>
    </message>
    <message>
        <source>Max. Deviation</source>
        <translation>Μέγ. απόκλιση</translation>
    </message>
    <message>
        <source>Select contour point to fillet</source>
        <translation>Επιλέξτε σημείο περιγράμματος για στρογγύλευση</translation>
    </message>
    <message>
        <source>The contour is already tangential at the indicated point.</source>
        <translation>Το περίγραμμα είναι ήδη εφαπτόμενο στο υποδεικνυόμενο σημείο.</translation>
    </message>
    <message>
        <source>The contour is not connected at the indicated point.</source>
        <translation>Το περίγραμμα δεν είναι συνδεδεμένο στο υποδεικνυόμενο σημείο.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandTolerance</name>
    <message>
        <source>Select contour for interpolation tolerance change</source>
        <translation>Επιλέξτε περίγραμμα για αλλαγή ανοχής παρεμβολής</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandTrim</name>
    <message>
        <source>No Intersection</source>
        <translation>Χωρίς τομή</translation>
    </message>
    <message>
        <source>Select second element for trimming</source>
        <translation>Επιλέξτε το δεύτερο στοιχείο για κοπή</translation>
    </message>
    <message>
        <source>Select the first element for trimming</source>
        <translation>Επιλέξτε το πρώτο στοιχείο για κοπή</translation>
    </message>
    <message>
        <source>The elements have no intersection</source>
        <translation>Τα στοιχεία δεν τέμνονται</translation>
    </message>
</context>
<context>
    <name>FieldCommands::DrawingCommand</name>
    <message>
        <source>Command Failed</source>
        <translation>Αποτυχία εντολής</translation>
    </message>
    <message>
        <source>The command stopped on an internal error.
The measurement was left as it was.
%1</source>
        <translation>Η εντολή σταμάτησε λόγω εσωτερικού σφάλματος.
Η μέτρηση έμεινε όπως ήταν.
%1</translation>
    </message>
</context>
<context>
    <name>FieldCommands::LineStepCommand</name>
    <message>
        <source>No Suitable Layer</source>
        <translation>Κανένα κατάλληλο επίπεδο</translation>
    </message>
    <message>
        <source>No layer is properly aligned with the screen.
Rotate the view first.</source>
        <translation>Κανένα επίπεδο δεν είναι σωστά ευθυγραμμισμένο με την οθόνη.
Περιστρέψτε πρώτα την προβολή.</translation>
    </message>
    <message>
        <source>Same Point</source>
        <translation>Ίδιο σημείο</translation>
    </message>
    <message>
        <source>Single Plane Only</source>
        <translation>Μόνο ένα επίπεδο προβολής</translation>
    </message>
    <message>
        <source>The elements must lie in the same plane.</source>
        <translation>Τα στοιχεία πρέπει να βρίσκονται στο ίδιο επίπεδο προβολής.</translation>
    </message>
    <message>
        <source>You have selected the same point again.</source>
        <translation>Επιλέξατε ξανά το ίδιο σημείο.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::PairPickCommand</name>
    <message>
        <source>Same Element</source>
        <translation>Ίδιο στοιχείο</translation>
    </message>
    <message>
        <source>Single Plane Only</source>
        <translation>Μόνο ένα επίπεδο προβολής</translation>
    </message>
    <message>
        <source>The elements must lie in the same plane.</source>
        <translation>Τα στοιχεία πρέπει να βρίσκονται στο ίδιο επίπεδο προβολής.</translation>
    </message>
    <message>
        <source>You have selected the same element again.</source>
        <translation>Επιλέξατε ξανά το ίδιο στοιχείο.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::RadiusEditCommand</name>
    <message>
        <source>New Radius</source>
        <translation>Νέα ακτίνα</translation>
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
    <name>TotalsPanelClass</name>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>Αρχή</translation>
    </message>
    <message>
        <source>MSR</source>
        <translation>ΜΕΤ</translation>
    </message>
    <message>
        <source>LAYER</source>
        <translation>ΕΠΙΠ</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Αρχείο</translation>
    </message>
    <message>
        <source>Contour</source>
        <translation>Περίγραμμα</translation>
    </message>
    <message>
        <source>Pen</source>
        <translation>Δείκτης</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Επίπεδο</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>Σημείο</translation>
    </message>
    <message>
        <source>Compensation</source>
        <translation>Αντιστάθμιση</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::LeapPickFrames</name>
    <message>
        <source>All points picked.</source>
        <translation>Όλα τα σημεία επιλέχθηκαν.</translation>
    </message>
    <message>
        <source>Pick point %1/%2</source>
        <translation>Επιλέξτε σημείο %1/%2</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::RangeEdit</name>
    <message>
        <source>Range</source>
        <translation>Εύρος</translation>
    </message>
</context>
<context>
    <name>GeneralSettingsWidget</name>
    <message>
        <source>AutoTrim</source>
        <translation>Αυτόματη περικοπή</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Απενεργοποιημένο</translation>
    </message>
    <message>
        <source>Display Measured Point</source>
        <translation>Εμφάνιση μετρημένου σημείου</translation>
    </message>
    <message>
        <source>Elevation Alarm</source>
        <translation>Ειδοποίηση ανύψωσης</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Ενεργοποιημένο</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>Αναλαμπή</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Κρυφή</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Γλώσσα</translation>
    </message>
    <message>
        <source>Layer List</source>
        <translation>Λίστα στρώσεων</translation>
    </message>
    <message>
        <source>Max. Alarm</source>
        <translation>Μέγ. ειδοποίηση</translation>
    </message>
    <message>
        <source>Min. Alarm</source>
        <translation>Ελάχ. ειδοποίηση</translation>
    </message>
    <message>
        <source>Mirrored Plane Warning</source>
        <translation>Προειδοποίηση κατοπτρισμένου επιπέδου</translation>
    </message>
    <message>
        <source>Realtime Refresh Rate</source>
        <translation>Ρυθμός ανανέωσης σε πραγματικό χρόνο</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Οθόνη</translation>
    </message>
    <message>
        <source>Show Realtime Position</source>
        <translation>Εμφάνιση θέσης σε πραγματικό χρόνο</translation>
    </message>
    <message>
        <source>Show warning when plane is mirrored</source>
        <translation>Προειδοποίηση για κατοπτρισμένο επίπεδο</translation>
    </message>
    <message>
        <source>Sound Volume</source>
        <translation>Ένταση ήχου</translation>
    </message>
    <message>
        <source>The &quot;Display Measured Point&quot; has to be between 50 and 10000 ms.</source>
        <translation>Η τιμή &quot;Εμφάνιση μετρημένου σημείου&quot; πρέπει να είναι μεταξύ 50 και 10000 ms.</translation>
    </message>
    <message>
        <source>The &quot;Realtime Refresh Rate&quot; has to be between 50 and 10000 ms.</source>
        <translation>Η τιμή &quot;Ρυθμός ανανέωσης σε πραγματικό χρόνο&quot; πρέπει να είναι μεταξύ 50 και 10000 ms.</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Μονάδες</translation>
    </message>
    <message>
        <source>VNC Support</source>
        <translation>Υποστήριξη VNC</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Ορατή</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Αγγλικά</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Ελληνικά</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Ρωσικά</translation>
    </message>
</context>
<context>
    <name>HexLoader</name>
    <message>
        <source>Checksum Error</source>
        <translation>Σφάλμα αθροίσματος ελέγχου</translation>
    </message>
    <message>
        <source>Format Error</source>
        <translation>Σφάλμα μορφής</translation>
    </message>
    <message>
        <source>Found overlapping data at address: 0x%1, line: %2.</source>
        <translation>Βρέθηκαν επικαλυπτόμενα δεδομένα στη διεύθυνση: 0x%1, γραμμή: %2.</translation>
    </message>
    <message>
        <source>Hex Code Error</source>
        <translation>Σφάλμα κώδικα Hex</translation>
    </message>
    <message>
        <source>Illegal RecordType: %1 found, line: %2.</source>
        <translation>Μη επιτρεπτός τύπος εγγραφής: %1, γραμμή: %2.</translation>
    </message>
</context>
<context>
    <name>InfoSettingsWidget</name>
    <message>
        <source>%1 Template</source>
        <translation>Πρότυπο %1</translation>
    </message>
    <message>
        <source>A %1 Template with the name
&quot;%2&quot; already exists.
Replace it?</source>
        <translation>Υπάρχει ήδη πρότυπο %1 με το όνομα
&quot;%2&quot;.
Να αντικατασταθεί;</translation>
    </message>
    <message>
        <source>A Logo with the name
&quot;%2&quot; already exists.
Replace it?</source>
        <translation>Υπάρχει ήδη λογότυπο με το όνομα
&quot;%2&quot;.
Να αντικατασταθεί;</translation>
    </message>
    <message>
        <source>A Pdf Template with the name
&quot;%2&quot; already exists.
Replace it?</source>
        <translation>Υπάρχει ήδη πρότυπο PDF με το όνομα
&quot;%2&quot;.
Να αντικατασταθεί;</translation>
    </message>
    <message>
        <source>Cannot remove the current %1.
Reason:</source>
        <translation>Δεν είναι δυνατή η αφαίρεση του τρέχοντος: %1.
Αιτία:</translation>
    </message>
    <message>
        <source>Could not import the %1 Template.</source>
        <translation>Δεν ήταν δυνατή η εισαγωγή του προτύπου %1.</translation>
    </message>
    <message>
        <source>Could not import the Logo.</source>
        <translation>Δεν ήταν δυνατή η εισαγωγή του λογότυπου.</translation>
    </message>
    <message>
        <source>Could not import the Pdf Template.</source>
        <translation>Δεν ήταν δυνατή η εισαγωγή του προτύπου PDF.</translation>
    </message>
    <message>
        <source>Import Failed</source>
        <translation>Η εισαγωγή απέτυχε</translation>
    </message>
    <message>
        <source>Import Logo</source>
        <translation>Εισαγωγή λογότυπου</translation>
    </message>
    <message>
        <source>Import Template</source>
        <translation>Εισαγωγή προτύπου</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>Λογότυπο</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Μέτρησης</translation>
    </message>
    <message>
        <source>Pdf Template</source>
        <translation>Πρότυπο PDF</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Έργου</translation>
    </message>
    <message>
        <source>%1 Import Failed</source>
        <translation>Η εισαγωγή %1 απέτυχε</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>Το %1 υπάρχει ήδη.
Θέλετε να το αντικαταστήσετε;</translation>
    </message>
    <message>
        <source>A Configuration with the name
&quot;%1&quot; already exists.
Replace it?</source>
        <translation>Μια διαμόρφωση με το όνομα
&quot;%1&quot; υπάρχει ήδη.
Αντικατάσταση;</translation>
    </message>
    <message>
        <source>BMP Picture</source>
        <translation>Εικόνα BMP</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Αναζήτηση</translation>
    </message>
    <message>
        <source>Cannot load the image.
Presumably the image is too large, try reducing its size on a computer.</source>
        <translation>Δεν είναι δυνατή η φόρτωση της εικόνας.
Πιθανώς η εικόνα είναι πολύ μεγάλη, δοκιμάστε να μειώσετε το μέγεθός της σε υπολογιστή.</translation>
    </message>
    <message>
        <source>Cannot remove the file.</source>
        <translation>Δεν είναι δυνατή η διαγραφή του αρχείου.</translation>
    </message>
    <message>
        <source>Configuration Exists</source>
        <translation>Η διαμόρφωση υπάρχει</translation>
    </message>
    <message>
        <source>Configuration Files</source>
        <translation>Αρχεία διαμόρφωσης</translation>
    </message>
    <message>
        <source>Configuration file %1 already exists on the USB disk.
Ok to overwrite?</source>
        <translation>Το αρχείο διαμόρφωσης %1 υπάρχει ήδη στον δίσκο USB.
Αντικατάσταση;</translation>
    </message>
    <message>
        <source>Confirm overwrite</source>
        <translation>Επιβεβαίωση αντικατάστασης</translation>
    </message>
    <message>
        <source>Could not copy the file.</source>
        <translation>Δεν ήταν δυνατή η αντιγραφή του αρχείου.</translation>
    </message>
    <message>
        <source>Could not export the Info Configuration.</source>
        <translation>Δεν ήταν δυνατή η εξαγωγή της διαμόρφωσης πληροφοριών.</translation>
    </message>
    <message>
        <source>Could not import file to Tracelon.</source>
        <translation>Δεν ήταν δυνατή η εισαγωγή του αρχείου στο Tracelon.</translation>
    </message>
    <message>
        <source>Could not import the Configuration file.</source>
        <translation>Δεν ήταν δυνατή η εισαγωγή του αρχείου διαμόρφωσης.</translation>
    </message>
    <message>
        <source>Could not import the file.</source>
        <translation>Δεν ήταν δυνατή η εισαγωγή του αρχείου.</translation>
    </message>
    <message>
        <source>Could not load the Logo.</source>
        <translation>Δεν ήταν δυνατή η φόρτωση του λογότυπου.</translation>
    </message>
    <message>
        <source>Could not load the Measurement Template.</source>
        <translation>Δεν ήταν δυνατή η φόρτωση του προτύπου μέτρησης.</translation>
    </message>
    <message>
        <source>Could not load the PDF Template File.</source>
        <translation>Δεν ήταν δυνατή η φόρτωση του αρχείου προτύπου PDF.</translation>
    </message>
    <message>
        <source>Could not load the Pdf Template.</source>
        <translation>Δεν ήταν δυνατή η φόρτωση του προτύπου PDF.</translation>
    </message>
    <message>
        <source>Could not load the Project Template.</source>
        <translation>Δεν ήταν δυνατή η φόρτωση του προτύπου έργου.</translation>
    </message>
    <message>
        <source>Could not locate Info Configuration.</source>
        <translation>Δεν βρέθηκε η διαμόρφωση πληροφοριών.</translation>
    </message>
    <message>
        <source>Could not locate the Info Configuration.</source>
        <translation>Δεν βρέθηκε η διαμόρφωση πληροφοριών.</translation>
    </message>
    <message>
        <source>Could not locate the template.</source>
        <translation>Δεν βρέθηκε το πρότυπο.</translation>
    </message>
    <message>
        <source>Could not remove the old file.
Reason:</source>
        <translation>Δεν ήταν δυνατή η διαγραφή του παλιού αρχείου.
Αιτία:</translation>
    </message>
    <message>
        <source>Could not set &quot;%1&quot; as default for the Tracelon.

The following fields are missing or invalid:%2</source>
        <translation>Δεν ήταν δυνατός ο ορισμός του &quot;%1&quot; ως προεπιλογής για το Tracelon.

Τα ακόλουθα πεδία λείπουν ή δεν είναι έγκυρα:%2</translation>
    </message>
    <message>
        <source>Could not store the following configurations:</source>
        <translation>Δεν ήταν δυνατή η αποθήκευση των ακόλουθων διαμορφώσεων:</translation>
    </message>
    <message>
        <source>Could not store the new Template.</source>
        <translation>Δεν ήταν δυνατή η αποθήκευση του νέου προτύπου.</translation>
    </message>
    <message>
        <source>Edit Template</source>
        <translation>Επεξεργασία προτύπου</translation>
    </message>
    <message>
        <source>Existing Configuration</source>
        <translation>Υπάρχουσα διαμόρφωση</translation>
    </message>
    <message>
        <source>Export Completed</source>
        <translation>Η εξαγωγή ολοκληρώθηκε</translation>
    </message>
    <message>
        <source>Export Failed</source>
        <translation>Η εξαγωγή απέτυχε</translation>
    </message>
    <message>
        <source>File extension &quot;%1&quot; is not supported.</source>
        <translation>Η επέκταση αρχείου &quot;%1&quot; δεν υποστηρίζεται.</translation>
    </message>
    <message>
        <source>File is inaccessible or corrupt.</source>
        <translation>Το αρχείο δεν είναι προσβάσιμο ή είναι κατεστραμμένο.</translation>
    </message>
    <message>
        <source>HTML File</source>
        <translation>Αρχείο HTML</translation>
    </message>
    <message>
        <source>Import Configuration</source>
        <translation>Εισαγωγή διαμόρφωσης</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>Εσωτερικό σφάλμα</translation>
    </message>
    <message>
        <source>Invalid File Type: %1</source>
        <translation>Μη έγκυρος τύπος αρχείου: %1</translation>
    </message>
    <message>
        <source>Invalid Image</source>
        <translation>Μη έγκυρη εικόνα</translation>
    </message>
    <message>
        <source>Invalid Name</source>
        <translation>Μη έγκυρο όνομα</translation>
    </message>
    <message>
        <source>Measurement Template</source>
        <translation>Πρότυπο μέτρησης</translation>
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
        <source>Name is already in use.</source>
        <translation>Το όνομα χρησιμοποιείται ήδη.</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Νέο</translation>
    </message>
    <message>
        <source>New Template</source>
        <translation>Νέο πρότυπο</translation>
    </message>
    <message>
        <source>No File</source>
        <translation>Κανένα αρχείο</translation>
    </message>
    <message>
        <source>PDF Template</source>
        <translation>Πρότυπο PDF</translation>
    </message>
    <message>
        <source>PNG Picture</source>
        <translation>Εικόνα PNG</translation>
    </message>
    <message>
        <source>Project Template</source>
        <translation>Πρότυπο έργου</translation>
    </message>
    <message>
        <source>Save Failed</source>
        <translation>Η αποθήκευση απέτυχε</translation>
    </message>
    <message>
        <source>Select Image</source>
        <translation>Επιλογή εικόνας</translation>
    </message>
    <message>
        <source>Select Info Configuration</source>
        <translation>Επιλογή διαμόρφωσης πληροφοριών</translation>
    </message>
    <message>
        <source>Select Pdf Template</source>
        <translation>Επιλογή προτύπου PDF</translation>
    </message>
    <message>
        <source>Select Template for %1 Info</source>
        <translation>Επιλογή προτύπου για πληροφορίες %1</translation>
    </message>
    <message>
        <source>The configuration has been
exported as: %1.</source>
        <translation>Η διαμόρφωση εξήχθη
ως: %1.</translation>
    </message>
    <message>
        <source>The file %1 is not accessible.</source>
        <translation>Το αρχείο %1 δεν είναι προσβάσιμο.</translation>
    </message>
    <message>
        <source>The file does not exists.</source>
        <translation>Το αρχείο δεν υπάρχει.</translation>
    </message>
    <message>
        <source>The file is not accessible or corrupt.</source>
        <translation>Το αρχείο δεν είναι προσβάσιμο ή είναι κατεστραμμένο.</translation>
    </message>
    <message>
        <source>The name is not a valid file name.</source>
        <translation>Το όνομα δεν είναι έγκυρο όνομα αρχείου.</translation>
    </message>
    <message>
        <source>Tracelon Attribute Definition</source>
        <translation>Ορισμός χαρακτηριστικών Tracelon</translation>
    </message>
    <message>
        <source>Update Failed</source>
        <translation>Η ενημέρωση απέτυχε</translation>
    </message>
    <message>
        <source>XML File</source>
        <translation>Αρχείο XML</translation>
    </message>
    <message>
        <source>XML Import Failed</source>
        <translation>Η εισαγωγή XML απέτυχε</translation>
    </message>
    <message>
        <source>default</source>
        <translation>προεπιλογή</translation>
    </message>
</context>
<context>
    <name>Kit::BrowseDlg</name>
    <message>
        <source>Supported Files</source>
        <translation>Υποστηριζόμενα αρχεία</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>Το %1 υπάρχει ήδη.
Θέλετε να το αντικαταστήσετε;</translation>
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
    <message>
        <source>The arm&apos;s calibration file cannot be read: it is damaged or incomplete.
The arm measures with its factory calibration until a calibration is loaded or the arm is calibrated in the device manager.</source>
        <translation>Το αρχείο βαθμονόμησης του βραχίονα δεν διαβάζεται: είναι κατεστραμμένο ή ελλιπές.
Ο βραχίονας μετρά με την εργοστασιακή βαθμονόμηση, μέχρι να φορτωθεί βαθμονόμηση ή να βαθμονομηθεί ο βραχίονας στη διαχείριση συσκευής.</translation>
    </message>
    <message>
        <source>The arm&apos;s calibration file cannot be read: it is damaged or incomplete, and there is no factory calibration to measure with in its place.
Measuring is not possible: the points would be wrong. Load a calibration or calibrate the arm in the device manager.</source>
        <translation>Το αρχείο βαθμονόμησης του βραχίονα δεν διαβάζεται: είναι κατεστραμμένο ή ελλιπές, και δεν υπάρχει εργοστασιακή βαθμονόμηση για να χρησιμοποιηθεί στη θέση του.
Η μέτρηση δεν είναι δυνατή: τα σημεία θα ήταν λάθος. Φορτώστε βαθμονόμηση ή βαθμονομήστε τον βραχίονα στη διαχείριση συσκευής.</translation>
    </message>
    <message>
        <source>The arm&apos;s calibration file cannot be read: it is damaged or incomplete, and there is no factory calibration to measure with in its place.
Points measured now would be wrong. Load a calibration or calibrate the arm in the device manager.</source>
        <translation>Το αρχείο βαθμονόμησης του βραχίονα δεν διαβάζεται: είναι κατεστραμμένο ή ελλιπές, και δεν υπάρχει εργοστασιακή βαθμονόμηση για να χρησιμοποιηθεί στη θέση του.
Σημεία που μετρώνται τώρα θα ήταν λάθος. Φορτώστε βαθμονόμηση ή βαθμονομήστε τον βραχίονα στη διαχείριση συσκευής.</translation>
    </message>
    <message>
        <source>The arm&apos;s calibration file is missing.
The arm measures with its factory calibration until a calibration is loaded or the arm is calibrated in the device manager.</source>
        <translation>Το αρχείο βαθμονόμησης του βραχίονα λείπει.
Ο βραχίονας μετρά με την εργοστασιακή βαθμονόμηση, μέχρι να φορτωθεί βαθμονόμηση ή να βαθμονομηθεί ο βραχίονας στη διαχείριση συσκευής.</translation>
    </message>
    <message>
        <source>The arm&apos;s calibration file is missing, and its factory calibration cannot be read: it is damaged or incomplete.
Measuring is not possible: the points would be wrong. Load a calibration or calibrate the arm in the device manager.</source>
        <translation>Το αρχείο βαθμονόμησης του βραχίονα λείπει, και η εργοστασιακή βαθμονόμηση δεν διαβάζεται: είναι κατεστραμμένη ή ελλιπής.
Η μέτρηση δεν είναι δυνατή: τα σημεία θα ήταν λάθος. Φορτώστε βαθμονόμηση ή βαθμονομήστε τον βραχίονα στη διαχείριση συσκευής.</translation>
    </message>
    <message>
        <source>The arm&apos;s calibration file is missing, and its factory calibration cannot be read: it is damaged or incomplete.
Points measured now would be wrong. Load a calibration or calibrate the arm in the device manager.</source>
        <translation>Το αρχείο βαθμονόμησης του βραχίονα λείπει, και η εργοστασιακή βαθμονόμηση δεν διαβάζεται: είναι κατεστραμμένη ή ελλιπής.
Σημεία που μετρώνται τώρα θα ήταν λάθος. Φορτώστε βαθμονόμηση ή βαθμονομήστε τον βραχίονα στη διαχείριση συσκευής.</translation>
    </message>
    <message>
        <source>Calibration Unreadable</source>
        <translation>Μη αναγνώσιμη βαθμονόμηση</translation>
    </message>
    <message>
        <source>The arm does not answer.
Check that it is switched on and that its cable is plugged in.</source>
        <translation>Ο βραχίονας δεν απαντά.
Ελέγξτε ότι είναι ενεργοποιημένος και ότι το καλώδιό του είναι συνδεδεμένο.</translation>
    </message>
    <message>
        <source>Not Indexed</source>
        <translation>Χωρίς δείκτες</translation>
    </message>
    <message>
        <source>The index search was skipped before the arm found its marks: this measuring page takes no points.
Close it and start measuring again to run the index search.</source>
        <translation>Η αναζήτηση δεικτών παραλείφθηκε πριν ο βραχίονας βρει τα σημάδια του: αυτή η σελίδα μέτρησης δεν δέχεται σημεία.
Κλείστε την και ξεκινήστε ξανά τη μέτρηση για να γίνει η αναζήτηση δεικτών.</translation>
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
        <translation>Esc</translation>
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
    <name>LibraryItemDetailsDialog</name>
    <message>
        <source>Name:</source>
        <translation>Όνομα:</translation>
    </message>
</context>
<context>
    <name>LibraryItemDetailsDialogClass</name>
    <message>
        <source>Close</source>
        <translation>Κλείσιμο</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Εικόνα</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Σχήμα</translation>
    </message>
    <message>
        <source>View Details</source>
        <translation>Προβολή λεπτομερειών</translation>
    </message>
</context>
<context>
    <name>LibrarySettingsWidget</name>
    <message>
        <source>Are you sure you want to permanently delete the library &quot;%1&quot;?</source>
        <translation>Θέλετε σίγουρα να διαγράψετε οριστικά τη βιβλιοθήκη &quot;%1&quot;;</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Ακύρωση</translation>
    </message>
    <message>
        <source>Cannot copy file. It may be too big.</source>
        <translation>Δεν είναι δυνατή η αντιγραφή του αρχείου. Ίσως είναι πολύ μεγάλο.</translation>
    </message>
    <message>
        <source>Copying file. Please wait...</source>
        <translation>Αντιγραφή αρχείου. Παρακαλώ περιμένετε...</translation>
    </message>
    <message>
        <source>Custom Items</source>
        <translation>Προσαρμοσμένα είδη</translation>
    </message>
    <message>
        <source>Cutouts</source>
        <translation>Ανοίγματα</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Διαγραφή</translation>
    </message>
    <message>
        <source>Delete library</source>
        <translation>Διαγραφή βιβλιοθήκης</translation>
    </message>
    <message>
        <source>Export the library without images to reduce its size.</source>
        <translation>Εξαγάγετε τη βιβλιοθήκη χωρίς εικόνες για να μειώσετε το μέγεθός της.</translation>
    </message>
    <message>
        <source>Import anyway</source>
        <translation>Εισαγωγή παρ' όλα αυτά</translation>
    </message>
    <message>
        <source>Import library</source>
        <translation>Εισαγωγή βιβλιοθήκης</translation>
    </message>
    <message>
        <source>Large libraries may cause performance issues.</source>
        <translation>Οι μεγάλες βιβλιοθήκες μπορεί να επιβραδύνουν το πρόγραμμα.</translation>
    </message>
    <message>
        <source>Libraries</source>
        <translation>Βιβλιοθήκες</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Βιβλιοθήκη</translation>
    </message>
    <message>
        <source>Materials</source>
        <translation>Υλικά</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Προφίλ</translation>
    </message>
    <message>
        <source>Select a valid active library.</source>
        <translation>Επιλέξτε μια έγκυρη ενεργή βιβλιοθήκη.</translation>
    </message>
    <message>
        <source>The library &quot;%1&quot; already exists.</source>
        <translation>Η βιβλιοθήκη &quot;%1&quot; υπάρχει ήδη.</translation>
    </message>
    <message>
        <source>The name of the selected file cannot be used for a library.</source>
        <translation>Το όνομα του επιλεγμένου αρχείου δεν μπορεί να χρησιμοποιηθεί για βιβλιοθήκη.</translation>
    </message>
    <message>
        <source>The size of the selected library is %1 MB.</source>
        <translation>Το μέγεθος της επιλεγμένης βιβλιοθήκης είναι %1 MB.</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Προβολή</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Καμία</translation>
    </message>
</context>
<context>
    <name>LibrarySettingsWidgetClass</name>
    <message>
        <source>Active Library:</source>
        <translation>Ενεργή βιβλιοθήκη:</translation>
    </message>
    <message>
        <source>Always show all fields</source>
        <translation>Εμφάνιση πάντα όλων των πεδίων</translation>
    </message>
    <message>
        <source>Cannot load selected library.</source>
        <translation>Δεν είναι δυνατή η φόρτωση της επιλεγμένης βιβλιοθήκης.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Διαγραφή</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Εισαγωγή...</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Είδη</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Όνομα</translation>
    </message>
    <message>
        <source>Show warning when using an example library</source>
        <translation>Προειδοποίηση για βιβλιοθήκη παραδείγματος</translation>
    </message>
</context>
<context>
    <name>Manager::BlueToothCfgFrame</name>
    <message>
        <source>An error occurred while browsing.</source>
        <translation>Παρουσιάστηκε σφάλμα κατά την αναζήτηση.</translation>
    </message>
    <message>
        <source>BlueTooth Browsing</source>
        <translation>Αναζήτηση BlueTooth</translation>
    </message>
    <message>
        <source>Browsing</source>
        <translation>Αναζήτηση</translation>
    </message>
    <message>
        <source>Cannot start a browsing operation.</source>
        <translation>Αδύνατη η έναρξη αναζήτησης.</translation>
    </message>
    <message>
        <source>Laser</source>
        <translation>Λέιζερ</translation>
    </message>
    <message>
        <source>No Selection</source>
        <translation>Καμία επιλογή</translation>
    </message>
    <message>
        <source>No such device: &quot;%1&quot;.</source>
        <translation>Δεν υπάρχει τέτοια συσκευή: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Paired with:</source>
        <translation>Σε σύζευξη με:</translation>
    </message>
    <message>
        <source>Pen Link Failed</source>
        <translation>Η σύνδεση γραφίδας απέτυχε</translation>
    </message>
    <message>
        <source>Please insert the USB Bluetooth dongle.</source>
        <translation>Τοποθετήστε τον προσαρμογέα USB Bluetooth.</translation>
    </message>
    <message>
        <source>Select a bluetooth device first.</source>
        <translation>Επιλέξτε πρώτα συσκευή bluetooth.</translation>
    </message>
    <message>
        <source>Smartpen</source>
        <translation>Smartpen</translation>
    </message>
    <message>
        <source>Stopping, please wait (or reinsert USB Bluetooth dongle).</source>
        <translation>Διακοπή, περιμένετε (ή επανατοποθετήστε τον προσαρμογέα USB Bluetooth).</translation>
    </message>
    <message>
        <source>Try again in a minute or reinsert the USB Bluetooth dongle.</source>
        <translation>Δοκιμάστε ξανά σε ένα λεπτό ή επανατοποθετήστε τον προσαρμογέα USB Bluetooth.</translation>
    </message>
</context>
<context>
    <name>Manager::PackageListModel</name>
    <message>
        <source>Installed</source>
        <translation>Εγκατεστημένο</translation>
    </message>
    <message>
        <source>Package</source>
        <translation>Πακέτο</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Έκδοση</translation>
    </message>
</context>
<context>
    <name>Manager::SmartPenUpdateFileDlg</name>
    <message>
        <source>Cannot Mount Disk</source>
        <translation>Αδύνατη η προσάρτηση δίσκου</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;, no access.</source>
        <translation>Αδύνατη η ανάγνωση του αρχείου &quot;%1&quot;, χωρίς πρόσβαση.</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; is too big.</source>
        <translation>Το αρχείο &quot;%1&quot; είναι πολύ μεγάλο.</translation>
    </message>
    <message>
        <source>Illegal File Size</source>
        <translation>Μη επιτρεπτό μέγεθος αρχείου</translation>
    </message>
    <message>
        <source>Mounting USB disk.</source>
        <translation>Προσάρτηση δίσκου USB.</translation>
    </message>
    <message>
        <source>No Access</source>
        <translation>Χωρίς πρόσβαση</translation>
    </message>
    <message>
        <source>No SmartPen software packages.</source>
        <translation>Δεν υπάρχουν πακέτα λογισμικού SmartPen.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Please insert a USB disk.</source>
        <translation>Τοποθετήστε δίσκο USB.</translation>
    </message>
    <message>
        <source>Select a SmartPen software package.</source>
        <translation>Επιλέξτε πακέτο λογισμικού SmartPen.</translation>
    </message>
    <message>
        <source>The USB disk is not accessible</source>
        <translation>Ο δίσκος USB δεν είναι προσβάσιμος</translation>
    </message>
</context>
<context>
    <name>Manager::SmartPenUpdateFrame</name>
    <message>
        <source>Cannot Connect</source>
        <translation>Αδύνατη η σύνδεση</translation>
    </message>
    <message>
        <source>Cannot connect to SmartPen &quot;%1&quot;.</source>
        <translation>Αδύνατη η σύνδεση με το SmartPen &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Σύνδεση</translation>
    </message>
    <message>
        <source>Connecting to SmartPen.</source>
        <translation>Σύνδεση με το SmartPen.</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Αποσύνδεση</translation>
    </message>
    <message>
        <source>Flashing block: %1/%2.</source>
        <translation>Εγγραφή μπλοκ: %1/%2.</translation>
    </message>
    <message>
        <source>New Smartpen name?</source>
        <translation>Νέο όνομα Smartpen;</translation>
    </message>
    <message>
        <source>No Response</source>
        <translation>Καμία απόκριση</translation>
    </message>
    <message>
        <source>Please mount/enable the BlueTooth device.</source>
        <translation>Συνδέστε/ενεργοποιήστε τη συσκευή BlueTooth.</translation>
    </message>
    <message>
        <source>Reading block: %1/%2.</source>
        <translation>Ανάγνωση μπλοκ: %1/%2.</translation>
    </message>
    <message>
        <source>Reading code</source>
        <translation>Ανάγνωση κώδικα</translation>
    </message>
    <message>
        <source>Rename Smartpen</source>
        <translation>Μετονομασία Smartpen</translation>
    </message>
    <message>
        <source>SmartPen is connected.</source>
        <translation>Το SmartPen είναι συνδεδεμένο.</translation>
    </message>
    <message>
        <source>SmartPen not connected.</source>
        <translation>Το SmartPen δεν είναι συνδεδεμένο.</translation>
    </message>
    <message>
        <source>The SmartPen update is complete.</source>
        <translation>Η ενημέρωση του SmartPen ολοκληρώθηκε.</translation>
    </message>
    <message>
        <source>The Smartpen is not responding.
Is the pen in pair mode?</source>
        <translation>Το Smartpen δεν αποκρίνεται.
Είναι η γραφίδα σε λειτουργία σύζευξης;</translation>
    </message>
    <message>
        <source>The Smartpen update is complete</source>
        <translation>Η ενημέρωση του Smartpen ολοκληρώθηκε</translation>
    </message>
    <message>
        <source>Update Complete</source>
        <translation>Η ενημέρωση ολοκληρώθηκε</translation>
    </message>
    <message>
        <source>Uploading new code.</source>
        <translation>Αποστολή νέου κώδικα.</translation>
    </message>
    <message>
        <source>Writing new code.</source>
        <translation>Εγγραφή νέου κώδικα.</translation>
    </message>
</context>
<context>
    <name>Manager::UpdateFrame</name>
    <message>
        <source>A reboot is required.</source>
        <translation>Απαιτείται επανεκκίνηση.</translation>
    </message>
    <message>
        <source>A reboot is required.
Please remove the USB disk first.</source>
        <translation>Απαιτείται επανεκκίνηση.
Αφαιρέστε πρώτα τον δίσκο USB.</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Πίσω</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Cannot install more than one version of package %1.</source>
        <translation>Δεν μπορούν να εγκατασταθούν περισσότερες από μία εκδόσεις του πακέτου %1.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Κλείσιμο</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Εγκατάσταση</translation>
    </message>
    <message>
        <source>Install aborted.</source>
        <translation>Η εγκατάσταση διακόπηκε.</translation>
    </message>
    <message>
        <source>Installed Packages</source>
        <translation>Εγκατεστημένα πακέτα</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Package %1 conflicts with %2 %3.</source>
        <translation>Το πακέτο %1 συγκρούεται με το %2 %3.</translation>
    </message>
    <message>
        <source>Package %1 is required by %2 %3.</source>
        <translation>Το πακέτο %1 απαιτείται από το %2 %3.</translation>
    </message>
    <message>
        <source>Package %1 is required by %2.</source>
        <translation>Το πακέτο %1 απαιτείται από το %2.</translation>
    </message>
    <message>
        <source>Package %1 %2 is installed already.</source>
        <translation>Το πακέτο %1 %2 είναι ήδη εγκατεστημένο.</translation>
    </message>
    <message>
        <source>Package %1 %2 is older than the installed version %3.</source>
        <translation>Το πακέτο %1 %2 είναι παλαιότερο από την εγκατεστημένη έκδοση %3.</translation>
    </message>
    <message>
        <source>Package Read Error</source>
        <translation>Σφάλμα ανάγνωσης πακέτου</translation>
    </message>
    <message>
        <source>Package: %1 is damaged.</source>
        <translation>Το πακέτο: %1 είναι κατεστραμμένο.</translation>
    </message>
    <message>
        <source>Proceed?</source>
        <translation>Συνέχεια;</translation>
    </message>
    <message>
        <source>Reboot Required</source>
        <translation>Απαιτείται επανεκκίνηση</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Αφαίρεση</translation>
    </message>
    <message>
        <source>Remove aborted.</source>
        <translation>Η αφαίρεση διακόπηκε.</translation>
    </message>
    <message>
        <source>Software to be updated:</source>
        <translation>Λογισμικό προς ενημέρωση:</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Ενημέρωση</translation>
    </message>
</context>
<context>
    <name>Manager::UsbUpdateDlg</name>
    <message>
        <source>No Package Files</source>
        <translation>Δεν υπάρχουν αρχεία πακέτων</translation>
    </message>
</context>
<context>
    <name>MeasureTubePanelClass</name>
    <message>
        <source>Tube Check</source>
        <translation>Έλεγχος σωλήνα</translation>
    </message>
    <message>
        <source>Tube diameter:</source>
        <translation>Διάμετρος σωλήνα:</translation>
    </message>
    <message>
        <source>Bend radius:</source>
        <translation>Ακτίνα κάμψης:</translation>
    </message>
    <message>
        <source>Advanced settings...</source>
        <translation>Προηγμένες ρυθμίσεις...</translation>
    </message>
</context>
<context>
    <name>MeasureTubeSettingsDlg</name>
    <message>
        <source>Bend</source>
        <translation>Κάμψη</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Παράλειψη</translation>
    </message>
    <message>
        <source>Force radius</source>
        <translation>Επιβολή ακτίνας</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Ακτίνα</translation>
    </message>
</context>
<context>
    <name>MeasureTubeSettingsDlgClass</name>
    <message>
        <source>Tube setup</source>
        <translation>Ρύθμιση σωλήνα</translation>
    </message>
    <message>
        <source>Number of straights:</source>
        <translation>Αριθμός ευθύγραμμων τμημάτων:</translation>
    </message>
    <message>
        <source>Tube diameter:</source>
        <translation>Διάμετρος σωλήνα:</translation>
    </message>
    <message>
        <source>Tube wall:</source>
        <translation>Τοίχωμα σωλήνα:</translation>
    </message>
    <message>
        <source>Start point offset:</source>
        <translation>Μετατόπιση σημείου αρχής:</translation>
    </message>
    <message>
        <source>End point offset:</source>
        <translation>Μετατόπιση σημείου τέλους:</translation>
    </message>
    <message>
        <source>Single bend radius:</source>
        <translation>Ενιαία ακτίνα κάμψης:</translation>
    </message>
    <message>
        <source>Multiple bend radii</source>
        <translation>Πολλαπλές ακτίνες κάμψης</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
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
    <name>MsrSettingsWidget</name>
    <message>
        <source>Could not load the Layer List.</source>
        <translation>Δεν ήταν δυνατή η φόρτωση της λίστας στρώσεων.</translation>
    </message>
    <message>
        <source>Create Layer List Failed</source>
        <translation>Η δημιουργία λίστας στρώσεων απέτυχε</translation>
    </message>
    <message>
        <source>Delete Layer List</source>
        <translation>Διαγραφή λίστας στρώσεων</translation>
    </message>
    <message>
        <source>Invalid Interpolation</source>
        <translation>Μη έγκυρη παρεμβολή</translation>
    </message>
    <message>
        <source>Invalid Name</source>
        <translation>Μη έγκυρο όνομα</translation>
    </message>
    <message>
        <source>Load Layer List Failed</source>
        <translation>Η φόρτωση λίστας στρώσεων απέτυχε</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Όνομα:</translation>
    </message>
    <message>
        <source>New Layer List</source>
        <translation>Νέα λίστα στρώσεων</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Store Layer List</source>
        <translation>Αποθήκευση λίστας στρώσεων</translation>
    </message>
    <message>
        <source>The &quot;Max. Arc Radius&quot; has to be a number greater than 0.</source>
        <translation>Η τιμή &quot;Μέγ. ακτίνα τόξου&quot; πρέπει να είναι αριθμός μεγαλύτερος από 0.</translation>
    </message>
    <message>
        <source>The &quot;Tolerance&quot; has to be a number greater than 0.</source>
        <translation>Η τιμή &quot;Ανοχή&quot; πρέπει να είναι αριθμός μεγαλύτερος από 0.</translation>
    </message>
    <message>
        <source>The name cannot be empty.</source>
        <translation>Το όνομα δεν μπορεί να είναι κενό.</translation>
    </message>
    <message>
        <source>The name is already in use.</source>
        <translation>Το όνομα χρησιμοποιείται ήδη.</translation>
    </message>
</context>
<context>
    <name>MsrSettingsWidgetClass</name>
    <message>
        <source>Add</source>
        <translation>Προσθήκη</translation>
    </message>
    <message>
        <source>Automatic apply while measuring.</source>
        <translation>Αυτόματη εφαρμογή κατά τη μέτρηση.</translation>
    </message>
    <message>
        <source>Axis direction</source>
        <translation>Κατεύθυνση άξονα</translation>
    </message>
    <message>
        <source>Default Layer Properties</source>
        <translation>Προεπιλεγμένες ιδιότητες στρώσεων</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Επεξεργασία</translation>
    </message>
    <message>
        <source>First line is Y-Axis</source>
        <translation>Η πρώτη γραμμή είναι ο άξονας Y</translation>
    </message>
    <message>
        <source>Hit detection</source>
        <translation>Ανίχνευση κρούσης</translation>
    </message>
    <message>
        <source>Inclination change</source>
        <translation>Αλλαγή κλίσης</translation>
    </message>
    <message>
        <source>Interpolation</source>
        <translation>Παρεμβολή</translation>
    </message>
    <message>
        <source>Max. Arc Radius</source>
        <translation>Μέγ. ακτίνα τόξου</translation>
    </message>
    <message>
        <source>Motion detection</source>
        <translation>Ανίχνευση κίνησης</translation>
    </message>
    <message>
        <source>On-screen Remote Controls</source>
        <translation>Τηλεχειριστήριο οθόνης</translation>
    </message>
    <message>
        <source>Projection Check</source>
        <translation>Έλεγχος προβολής</translation>
    </message>
    <message>
        <source>Sampling mode tolerance level</source>
        <translation>Επίπεδο ανοχής λειτουργίας δειγματοληψίας</translation>
    </message>
    <message>
        <source>Show On-screen Remote Controls</source>
        <translation>Εμφάνιση τηλεχειριστηρίου οθόνης</translation>
    </message>
    <message>
        <source>Show warning when projection can be inaccurate.</source>
        <translation>Προειδοποίηση για ανακριβή προβολή.</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Τυπική</translation>
    </message>
    <message>
        <source>Tangential</source>
        <translation>Εφαπτομενική</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>Ανοχή</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
</context>
<context>
    <name>NetworkFrame</name>
    <message>
        <source>Cannot read network profiles.</source>
        <translation>Δεν είναι δυνατή η ανάγνωση των προφίλ δικτύου.</translation>
    </message>
    <message>
        <source>Connection List Changed</source>
        <translation>Η λίστα συνδέσεων άλλαξε</translation>
    </message>
    <message>
        <source>No Network Profiles</source>
        <translation>Δεν υπάρχουν προφίλ δικτύου</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Εντάξει</translation>
    </message>
    <message>
        <source>Really remove connection: %1?</source>
        <translation>Να αφαιρεθεί πράγματι η σύνδεση: %1;</translation>
    </message>
    <message>
        <source>Remove Connection</source>
        <translation>Αφαίρεση σύνδεσης</translation>
    </message>
    <message>
        <source>The connection list has been changed.
Cancel anyway?</source>
        <translation>Η λίστα συνδέσεων άλλαξε.
Ακύρωση παρ' όλα αυτά;</translation>
    </message>
</context>
<context>
    <name>NetworkFrameClass</name>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Επεξεργασία</translation>
    </message>
    <message>
        <source>Network Connections</source>
        <translation>Συνδέσεις δικτύου</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Νέα</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Αφαίρεση</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Αποθήκευση</translation>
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
    <name>NewPenDlgClass</name>
    <message>
        <source>A Pen with that name already exists:
%1</source>
        <translation>Υπάρχει ήδη γραφίδα με αυτό το όνομα:
%1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Edit Pen</source>
        <translation>Επεξεργασία γραφίδας</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Ενεργό</translation>
    </message>
    <message>
        <source>New Pen</source>
        <translation>Νέα γραφίδα</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Pen already exists</source>
        <translation>Η γραφίδα υπάρχει ήδη</translation>
    </message>
    <message>
        <source>Spherical</source>
        <translation>Σφαιρική</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Τύπος</translation>
    </message>
</context>
<context>
    <name>NewSketchDlg</name>
    <message>
        <source>Enter a name for the sketch.</source>
        <translation>Εισαγάγετε όνομα για το σκαρίφημα.</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; is already used.</source>
        <translation>Το όνομα &quot;%1&quot; χρησιμοποιείται ήδη.</translation>
    </message>
</context>
<context>
    <name>NewSketchDlgClass</name>
    <message>
        <source>Create Sketch</source>
        <translation>Δημιουργία σκαριφήματος</translation>
    </message>
    <message>
        <source>The sketch does not contain any data.</source>
        <translation>Το σκαρίφημα δεν περιέχει δεδομένα.</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>Όνομα: </translation>
    </message>
    <message>
        <source>Use only profiles</source>
        <translation>Μόνο προφίλ</translation>
    </message>
    <message>
        <source>Use contours and profiles</source>
        <translation>Περιγράμματα και προφίλ</translation>
    </message>
    <message>
        <source>Open shapes detected!</source>
        <translation>Εντοπίστηκαν ανοιχτά σχήματα!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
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
    <name>QcRelativePositionReportDlg</name>
    <message>
        <source>Angle</source>
        <translation>Γωνία</translation>
    </message>
    <message>
        <source>CSV files</source>
        <translation>Αρχεία CSV</translation>
    </message>
    <message>
        <source>Cannot open file</source>
        <translation>Αδυναμία ανοίγματος αρχείου</translation>
    </message>
    <message>
        <source>Cannot open file '%1'.</source>
        <translation>Δεν είναι δυνατό το άνοιγμα του αρχείου '%1'.</translation>
    </message>
    <message>
        <source>Cannot read file '%1'.
The format is invalid.</source>
        <translation>Δεν είναι δυνατή η ανάγνωση του αρχείου '%1'.
Η μορφή δεν είναι έγκυρη.</translation>
    </message>
    <message>
        <source>Cannot save file</source>
        <translation>Αδυναμία αποθήκευσης αρχείου</translation>
    </message>
    <message>
        <source>Cannot write to file '%1'.</source>
        <translation>Δεν είναι δυνατή η εγγραφή στο αρχείο '%1'.</translation>
    </message>
    <message>
        <source>Deviation</source>
        <translation>Απόκλιση</translation>
    </message>
    <message>
        <source>Export table</source>
        <translation>Εξαγωγή πίνακα</translation>
    </message>
    <message>
        <source>Import master data file</source>
        <translation>Εισαγωγή αρχείου δεδομένων αναφοράς</translation>
    </message>
    <message>
        <source>Invalid file</source>
        <translation>Μη έγκυρο αρχείο</translation>
    </message>
    <message>
        <source>Invalid reference</source>
        <translation>Μη έγκυρη αναφορά</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Μήκος</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Μέτρηση</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Ακτίνα</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>Αναφορά</translation>
    </message>
    <message>
        <source>Reference points are too close together.</source>
        <translation>Τα σημεία αναφοράς είναι πολύ κοντά μεταξύ τους.</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Περιστροφή</translation>
    </message>
    <message>
        <source>Text files</source>
        <translation>Αρχεία κειμένου</translation>
    </message>
</context>
<context>
    <name>QcRelativePositionReportDlgClass</name>
    <message>
        <source>Bends</source>
        <translation>Καμπές</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Κλείσιμο</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Εξαγωγή CSV</translation>
    </message>
    <message>
        <source>Fit to reference</source>
        <translation>Προσαρμογή στην αναφορά</translation>
    </message>
    <message>
        <source>Import CSV...</source>
        <translation>Εισαγωγή CSV...</translation>
    </message>
    <message>
        <source>Quality check</source>
        <translation>Έλεγχος ποιότητας</translation>
    </message>
    <message>
        <source>Relative position</source>
        <translation>Σχετική θέση</translation>
    </message>
</context>
<context>
    <name>RangeDlgClass</name>
    <message>
        <source>Minimum:</source>
        <translation>Ελάχιστο:</translation>
    </message>
    <message>
        <source>Maximum:</source>
        <translation>Μέγιστο:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
</context>
<context>
    <name>RemoteListener</name>
    <message>
        <source>Cannot initialize encoder hardware</source>
        <translation>Δεν είναι δυνατή η αρχικοποίηση του υλικού των κωδικοποιητών</translation>
    </message>
    <message>
        <source>Encoder Hardware</source>
        <translation>Υλικό κωδικοποιητών</translation>
    </message>
</context>
<context>
    <name>RemoteOpClass</name>
    <message>
        <source>Disconnect</source>
        <translation>Αποσύνδεση</translation>
    </message>
    <message>
        <source>Remote Operation</source>
        <translation>Απομακρυσμένος χειρισμός</translation>
    </message>
    <message>
        <source>The Tracelon is being operated remotely.</source>
        <translation>Το Tracelon χειρίζεται απομακρυσμένα.</translation>
    </message>
</context>
<context>
    <name>ReportInfoFrameClass</name>
    <message>
        <source>Details</source>
        <translation>Λεπτομέρειες</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Έργο</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Μέτρηση</translation>
    </message>
    <message>
        <source>Custom Info</source>
        <translation>Πρόσθετες πληροφορίες</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>Υπογραφή</translation>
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
    <name>ReportTextBlockWidget</name>
    <message>
        <source>Text Block</source>
        <translation>Μπλοκ κειμένου</translation>
    </message>
</context>
<context>
    <name>ReportTextBlockWidgetClass</name>
    <message>
        <source>Header:</source>
        <translation>Επικεφαλίδα:</translation>
    </message>
</context>
<context>
    <name>ReportTextPageWidget</name>
    <message>
        <source>Settings Stored</source>
        <translation>Οι ρυθμίσεις αποθηκεύτηκαν</translation>
    </message>
    <message>
        <source>Custom Info is stored as a template.</source>
        <translation>Οι πρόσθετες πληροφορίες αποθηκεύτηκαν ως πρότυπο.</translation>
    </message>
    <message>
        <source>Store Failed</source>
        <translation>Η αποθήκευση απέτυχε</translation>
    </message>
    <message>
        <source>Could not store the Custom Info as a default.</source>
        <translation>Δεν ήταν δυνατή η αποθήκευση των πρόσθετων πληροφοριών ως προεπιλογή.</translation>
    </message>
</context>
<context>
    <name>ReportTextPageWidgetClass</name>
    <message>
        <source>Save as default</source>
        <translation>Αποθήκευση ως προεπιλογή</translation>
    </message>
    <message>
        <source>Add Text Table</source>
        <translation>Προσθήκη πίνακα κειμένου</translation>
    </message>
    <message>
        <source>Add Text Block</source>
        <translation>Προσθήκη μπλοκ κειμένου</translation>
    </message>
</context>
<context>
    <name>ReportTextTableWidget</name>
    <message>
        <source>Text Table</source>
        <translation>Πίνακας κειμένου</translation>
    </message>
</context>
<context>
    <name>ReportTextTableWidgetClass</name>
    <message>
        <source>Header:</source>
        <translation>Επικεφαλίδα:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Προσθήκη</translation>
    </message>
</context>
<context>
    <name>SelectCalibDlgClass</name>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Laser</source>
        <translation>Λέιζερ</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Select Calib</source>
        <translation>Επιλογή βαθμονόμησης</translation>
    </message>
    <message>
        <source>Wire (standard)</source>
        <translation>Σύρμα (τυπικό)</translation>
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
        <source>Size</source>
        <translation>Μέγεθος</translation>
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
    <message>
        <source>Close</source>
        <translation>Κλείσιμο</translation>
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
    <name>SetupFrameClass</name>
    <message>
        <source>Back</source>
        <translation>Πίσω</translation>
    </message>
    <message>
        <source>Calibrate Screen</source>
        <translation>Βαθμονόμηση οθόνης</translation>
    </message>
    <message>
        <source>Calibration Data</source>
        <translation>Δεδομένα βαθμονόμησης</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Cannot save the calibration data!</source>
        <translation>Αδύνατη η αποθήκευση των δεδομένων βαθμονόμησης!</translation>
    </message>
    <message>
        <source>Celsius</source>
        <translation>Κελσίου</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Κλείσιμο</translation>
    </message>
    <message>
        <source>DD-MM-YYYY</source>
        <translation>ΗΗ-ΜΜ-ΕΕΕΕ</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Ημερομηνία/Ώρα</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>Διαγνωστικά</translation>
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
        <source>Elevation alarm</source>
        <translation>Συναγερμός ανύψωσης</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Ενεργό</translation>
    </message>
    <message>
        <source>Fahrenheit</source>
        <translation>Φαρενάιτ</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>Αναλαμπή</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Γενικά</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Στοιχεία</translation>
    </message>
    <message>
        <source>Libraries</source>
        <translation>Βιβλιοθήκες</translation>
    </message>
    <message>
        <source>MM/DD/YYYY</source>
        <translation>ΜΜ/ΗΗ/ΕΕΕΕ</translation>
    </message>
    <message>
        <source>Max. Alarm</source>
        <translation>Μέγ. συναγερμός</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Μέτρηση</translation>
    </message>
    <message>
        <source>Min. Alarm</source>
        <translation>Ελάχ. συναγερμός</translation>
    </message>
    <message>
        <source>New Pen</source>
        <translation>Νέα γραφίδα</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Pens</source>
        <translation>Γραφίδες</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Αποθήκευση</translation>
    </message>
    <message>
        <source>Save Changes</source>
        <translation>Αποθήκευση αλλαγών</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Οθόνη</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Ορισμός</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Ρυθμίσεις</translation>
    </message>
    <message>
        <source>Stairs</source>
        <translation>Σκάλες</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Θερμοκρασία</translation>
    </message>
    <message>
        <source>The settings have been modified.
Cancel anyway?</source>
        <translation>Οι ρυθμίσεις άλλαξαν.
Ακύρωση παρόλα αυτά;</translation>
    </message>
    <message>
        <source>The settings have been modified.
Save the settings?</source>
        <translation>Οι ρυθμίσεις άλλαξαν.
Αποθήκευση των ρυθμίσεων;</translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation>Μεταφορά</translation>
    </message>
    <message>
        <source>Tube</source>
        <translation>Σωλήνας</translation>
    </message>
    <message>
        <source>VNC Support</source>
        <translation>Υποστήριξη VNC</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Ένταση</translation>
    </message>
    <message>
        <source>°C</source>
        <translation>°C</translation>
    </message>
    <message>
        <source>°F</source>
        <translation>°F</translation>
    </message>
</context>
<context>
    <name>SignatureFrameClass</name>
    <message>
        <source>Disclaimer:</source>
        <translation>Δήλωση αποποίησης:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Όνομα:</translation>
    </message>
    <message>
        <source>Signature:</source>
        <translation>Υπογραφή:</translation>
    </message>
    <message>
        <source>Clear Signature</source>
        <translation>Διαγραφή υπογραφής</translation>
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
    <name>SmartPenUpdateFileDlgClass</name>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>SmartPen Software Update File</source>
        <translation>Αρχείο ενημέρωσης λογισμικού SmartPen</translation>
    </message>
    <message>
        <source>Usb Disk</source>
        <translation>Δίσκος USB</translation>
    </message>
</context>
<context>
    <name>SmartPenUpdateFrameClass</name>
    <message>
        <source>Close</source>
        <translation>Κλείσιμο</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Αρχείο</translation>
    </message>
    <message>
        <source>FileName</source>
        <translation>Όνομα αρχείου</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Αδρανές</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Φόρτωση</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Όνομα</translation>
    </message>
    <message>
        <source>Not Connected</source>
        <translation>Μη συνδεδεμένο</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Πρόοδος</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Μετονομασία</translation>
    </message>
    <message>
        <source>SmartPen</source>
        <translation>SmartPen</translation>
    </message>
    <message>
        <source>SmartPen Update</source>
        <translation>Ενημέρωση SmartPen</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Κατάσταση</translation>
    </message>
    <message>
        <source>System Version</source>
        <translation>Έκδοση συστήματος</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Ενημέρωση</translation>
    </message>
</context>
<context>
    <name>TestProfileCifsDlg</name>
    <message>
        <source>Authenticating to network.</source>
        <translation>Πιστοποίηση στο δίκτυο.</translation>
    </message>
    <message>
        <source>Authentication failed, check login/password.</source>
        <translation>Η πιστοποίηση απέτυχε, ελέγξτε όνομα/κωδικό.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Cannot contact a DNS server.</source>
        <translation>Δεν υπάρχει επαφή με διακομιστή DNS.</translation>
    </message>
    <message>
        <source>Cannot create &quot;%1&quot; in share &quot;%2&quot;.</source>
        <translation>Δεν είναι δυνατή η δημιουργία του &quot;%1&quot; στον κοινόχρηστο &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Cannot find server: %1.</source>
        <translation>Δεν βρέθηκε ο διακομιστής: %1.</translation>
    </message>
    <message>
        <source>Cifs Connection Test</source>
        <translation>Δοκιμή σύνδεσης Cifs</translation>
    </message>
    <message>
        <source>Connect a network.</source>
        <translation>Συνδέστε ένα δίκτυο.</translation>
    </message>
    <message>
        <source>Connecting to network.</source>
        <translation>Σύνδεση στο δίκτυο.</translation>
    </message>
    <message>
        <source>Connection refused by server &quot;%1&quot;.</source>
        <translation>Ο διακομιστής &quot;%1&quot; αρνήθηκε τη σύνδεση.</translation>
    </message>
    <message>
        <source>Finding server: %1.</source>
        <translation>Αναζήτηση διακομιστή: %1.</translation>
    </message>
    <message>
        <source>Internal error (mnt event).</source>
        <translation>Εσωτερικό σφάλμα (συμβάν προσάρτησης).</translation>
    </message>
    <message>
        <source>Internal error: %1.</source>
        <translation>Εσωτερικό σφάλμα: %1.</translation>
    </message>
    <message>
        <source>Mount SUCCEEDED.</source>
        <translation>Η προσάρτηση ΠΕΤΥΧΕ.</translation>
    </message>
    <message>
        <source>Mount cancelled.</source>
        <translation>Η προσάρτηση ακυρώθηκε.</translation>
    </message>
    <message>
        <source>Mounting . . .</source>
        <translation>Προσάρτηση . . .</translation>
    </message>
    <message>
        <source>Mounting Share: %1.</source>
        <translation>Προσάρτηση κοινόχρηστου: %1.</translation>
    </message>
    <message>
        <source>Network connected.</source>
        <translation>Το δίκτυο συνδέθηκε.</translation>
    </message>
    <message>
        <source>Network connection lost.</source>
        <translation>Η σύνδεση δικτύου χάθηκε.</translation>
    </message>
    <message>
        <source>Network is not connected.</source>
        <translation>Το δίκτυο δεν είναι συνδεδεμένο.</translation>
    </message>
    <message>
        <source>No network connection.</source>
        <translation>Δεν υπάρχει σύνδεση δικτύου.</translation>
    </message>
    <message>
        <source>No response from server &quot;%1&quot;, timeout.</source>
        <translation>Καμία απάντηση από τον διακομιστή &quot;%1&quot;, λήξη χρόνου.</translation>
    </message>
    <message>
        <source>No such profile: &quot;%1&quot;.</source>
        <translation>Δεν υπάρχει τέτοιο προφίλ: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>No such share exists on server &quot;%1&quot;.</source>
        <translation>Δεν υπάρχει τέτοιος κοινόχρηστος στον διακομιστή &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Εντάξει</translation>
    </message>
    <message>
        <source>Server &quot;%1&quot; is unreachable.</source>
        <translation>Ο διακομιστής &quot;%1&quot; δεν είναι προσβάσιμος.</translation>
    </message>
    <message>
        <source>Share &quot;%1&quot; found, but no write access.</source>
        <translation>Ο κοινόχρηστος &quot;%1&quot; βρέθηκε, αλλά χωρίς δικαίωμα εγγραφής.</translation>
    </message>
    <message>
        <source>Share &quot;%1&quot; is already mounted.</source>
        <translation>Ο κοινόχρηστος &quot;%1&quot; είναι ήδη προσαρτημένος.</translation>
    </message>
    <message>
        <source>Share &quot;%1&quot; unmounted.</source>
        <translation>Ο κοινόχρηστος &quot;%1&quot; αποπροσαρτήθηκε.</translation>
    </message>
    <message>
        <source>Share &quot;%1&quot;is not mounted.</source>
        <translation>Ο κοινόχρηστος &quot;%1&quot; δεν είναι προσαρτημένος.</translation>
    </message>
    <message>
        <source>System error %1, (malformed IP address?).</source>
        <translation>Σφάλμα συστήματος %1, (λανθασμένη διεύθυνση IP;).</translation>
    </message>
    <message>
        <source>The program that mounts network shares (mount.cifs) cannot be started (system error %1). Contact your dealer.</source>
        <translation>Το πρόγραμμα προσάρτησης κοινόχρηστων φακέλων δικτύου (mount.cifs) δεν μπορεί να ξεκινήσει (σφάλμα συστήματος %1). Επικοινωνήστε με τον αντιπρόσωπό σας.</translation>
    </message>
    <message>
        <source>The program that mounts network shares (mount.cifs) is not installed on this device. Contact your dealer.</source>
        <translation>Το πρόγραμμα προσάρτησης κοινόχρηστων φακέλων δικτύου (mount.cifs) δεν είναι εγκατεστημένο σε αυτή τη συσκευή. Επικοινωνήστε με τον αντιπρόσωπό σας.</translation>
    </message>
    <message>
        <source>The share is already (being) mounted.</source>
        <translation>Ο κοινόχρηστος είναι ήδη (ή γίνεται) προσαρτημένος.</translation>
    </message>
    <message>
        <source>Unknown error: %1, contact your dealer.</source>
        <translation>Άγνωστο σφάλμα: %1, επικοινωνήστε με τον αντιπρόσωπό σας.</translation>
    </message>
    <message>
        <source>Unmounting . . .</source>
        <translation>Αποπροσάρτηση . . .</translation>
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
    <name>TracelonConfig</name>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
</context>
<context>
    <name>TracelonConfigClass</name>
    <message>
        <source>About</source>
        <translation>Πληροφορίες</translation>
    </message>
    <message>
        <source>BlueTooth</source>
        <translation>BlueTooth</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Έξοδος</translation>
    </message>
    <message>
        <source>Manager</source>
        <translation>Manager</translation>
    </message>
    <message>
        <source>Manager:</source>
        <translation>Manager:</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Δίκτυο</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Ρυθμίσεις</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Ενημέρωση</translation>
    </message>
</context>
<context>
    <name>UpdateFrameClass</name>
    <message>
        <source>Close</source>
        <translation>Κλείσιμο</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Εγκατάσταση</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Εγκατεστημένο</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Κανένα</translation>
    </message>
    <message>
        <source>Programs</source>
        <translation>Προγράμματα</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Αφαίρεση</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Προέλευση</translation>
    </message>
    <message>
        <source>Usb Disk</source>
        <translation>Δίσκος USB</translation>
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
    <name>UsbUpdateDlgClass</name>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Select Source Directory</source>
        <translation>Επιλογή φακέλου προέλευσης</translation>
    </message>
</context>
<context>
    <name>UserCalibResultDlgClass</name>
    <message>
        <source>Average</source>
        <translation>Μέτρια</translation>
    </message>
    <message>
        <source>Bad</source>
        <translation>Κακή</translation>
    </message>
    <message>
        <source>Calibration result</source>
        <translation>Αποτέλεσμα βαθμονόμησης</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>Καλή</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Poor</source>
        <translation>Ανεπαρκής</translation>
    </message>
    <message>
        <source>Superb</source>
        <translation>Εξαιρετική</translation>
    </message>
    <message>
        <source>The Calibration was</source>
        <translation>Η βαθμονόμηση ήταν</translation>
    </message>
</context>
<context>
    <name>ViewModeFrameClass</name>
    <message>
        <source>Display</source>
        <translation>Εμφάνιση</translation>
    </message>
    <message>
        <source>Line Thickness</source>
        <translation>Πάχος γραμμής</translation>
    </message>
    <message>
        <source>Contour</source>
        <translation>Περίγραμμα</translation>
    </message>
    <message>
        <source>Element Ends</source>
        <translation>Άκρα στοιχείων</translation>
    </message>
    <message>
        <source>Open Contour Ends</source>
        <translation>Ανοιχτά άκρα περιγράμματος</translation>
    </message>
    <message>
        <source>Raw Points</source>
        <translation>Ακατέργαστα σημεία</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Διαστάσεις</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Χρώμα</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Γραμματοσειρά</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>Βέλος</translation>
    </message>
    <message>
        <source>Decimals</source>
        <translation>Δεκαδικά</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Προφίλ</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>Αρχή</translation>
    </message>
    <message>
        <source>Machine Origin</source>
        <translation>Αρχή μηχανής</translation>
    </message>
    <message>
        <source>Zero Plane</source>
        <translation>Μηδενικό επίπεδο</translation>
    </message>
    <message>
        <source>Z-Lines</source>
        <translation>Γραμμές Z</translation>
    </message>
    <message>
        <source>Identify First Contour</source>
        <translation>Αναγνώριση πρώτου περιγράμματος</translation>
    </message>
    <message>
        <source>Show Leapfrog</source>
        <translation>Εμφάνιση άλματος</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Fractions</source>
        <translation>Κλάσματα</translation>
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
        <source>%1 Manager Version:</source>
        <translation>Έκδοση %1 Manager:</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Πληροφορίες</translation>
    </message>
    <message>
        <source>Copyright (c) %1. All rights reserved.</source>
        <translation>Copyright (c) %1. Με την επιφύλαξη παντός δικαιώματος.</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>Διεύθυνση IP:</translation>
    </message>
    <message>
        <source>Serial Nr:</source>
        <translation>Αρ. σειράς:</translation>
    </message>
    <message>
        <source>Supervisor Version:</source>
        <translation>Έκδοση Supervisor:</translation>
    </message>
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
        <source>Save As</source>
        <translation>Αποθήκευση ως</translation>
    </message>
    <message>
        <source>Error loading file</source>
        <translation>Σφάλμα φόρτωσης αρχείου</translation>
    </message>
    <message>
        <source>Cannot load file:
%1</source>
        <translation>Δεν είναι δυνατή η φόρτωση του αρχείου:
%1</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Έξοδος</translation>
    </message>
    <message>
        <source>Exit the Tracelon?</source>
        <translation>Έξοδος από το Tracelon;</translation>
    </message>
    <message>
        <source>Model Modified</source>
        <translation>Η μέτρηση τροποποιήθηκε</translation>
    </message>
    <message>
        <source>The measurement has not been saved.
Save it now?</source>
        <translation>Η μέτρηση δεν έχει αποθηκευτεί.
Να αποθηκευτεί τώρα;</translation>
    </message>
    <message>
        <source>Cannot change Projection</source>
        <translation>Δεν είναι δυνατή η αλλαγή της προβολής</translation>
    </message>
    <message>
        <source>Cannot change Compensation</source>
        <translation>Δεν είναι δυνατή η αλλαγή της αντιστάθμισης</translation>
    </message>
    <message>
        <source>Cannot change Tolerance</source>
        <translation>Δεν είναι δυνατή η αλλαγή της ανοχής</translation>
    </message>
    <message>
        <source>Cannot check Z Lines</source>
        <translation>Δεν είναι δυνατός ο έλεγχος των γραμμών Z</translation>
    </message>
    <message>
        <source>Cannot check Flatness</source>
        <translation>Δεν είναι δυνατός ο έλεγχος της επιπεδότητας</translation>
    </message>
    <message>
        <source>Cannot open measurement '%1'.</source>
        <translation>Δεν είναι δυνατό το άνοιγμα της μέτρησης '%1'.</translation>
    </message>
    <message>
        <source>Continue in Draw</source>
        <translation>Συνέχεια στο σχέδιο</translation>
    </message>
    <message>
        <source>Load Failed</source>
        <translation>Αποτυχία φόρτωσης</translation>
    </message>
    <message>
        <source>The measurement cannot be written.</source>
        <translation>Η μέτρηση δεν μπορεί να γραφτεί.</translation>
    </message>
    <message>
        <source>The workshop application does not answer.</source>
        <translation>Η εφαρμογή του εργαστηρίου δεν απαντά.</translation>
    </message>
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
    <!-- the window's smart pen -->
    <message>
        <source>No Smartpen</source>
        <translation>Κανένα Smartpen</translation>
    </message>
    <message>
        <source>Not a Smartpen</source>
        <translation>Δεν είναι Smartpen</translation>
    </message>
    <message>
        <source>Smartpen has not been paired.
Please pair the device first (use the Manager program).</source>
        <translation>Το Smartpen δεν έχει συζευχθεί.
Συζεύξτε πρώτα τη συσκευή (με το πρόγραμμα Manager).</translation>
    </message>
    <message>
        <source>This device is not a Smartpen.</source>
        <translation>Αυτή η συσκευή δεν είναι Smartpen.</translation>
    </message>
    <message>
        <source>The selection has been saved.</source>
        <translation>Η επιλογή αποθηκεύτηκε.</translation>
    </message>
    <message>
        <source>The measurement has been saved.</source>
        <translation>Η μέτρηση αποθηκεύτηκε.</translation>
    </message>
    <message>
        <source>Select at least one element.</source>
        <translation>Επιλέξτε τουλάχιστον ένα στοιχείο.</translation>
    </message>
    <message>
        <source>Save Selection</source>
        <translation>Αποθήκευση επιλογής</translation>
    </message>
    <message>
        <source>Save Measurement</source>
        <translation>Αποθήκευση μέτρησης</translation>
    </message>
    <message>
        <source>Save File As</source>
        <translation>Αποθήκευση ως</translation>
    </message>
    <message>
        <source>Save Failed</source>
        <translation>Η αποθήκευση απέτυχε</translation>
    </message>
    <message>
        <source>Nothing selected.</source>
        <translation>Δεν έχει επιλεγεί τίποτα.</translation>
    </message>
    <message>
        <source>No Selection</source>
        <translation>Καμία επιλογή</translation>
    </message>
    <message>
        <source>Copy Failed</source>
        <translation>Η αντιγραφή απέτυχε</translation>
    </message>
    <message>
        <source>Contact your dealer if the problem persists.</source>
        <translation>Επικοινωνήστε με τον αντιπρόσωπό σας αν το πρόβλημα παραμένει.</translation>
    </message>
    <message>
        <source>Cannot remove the existing file.</source>
        <translation>Δεν είναι δυνατή η διαγραφή του υπάρχοντος αρχείου.</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>Το %1 υπάρχει ήδη.
Θέλετε να το αντικαταστήσετε;</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Αποθήκευση αλλαγών</translation>
    </message>
    <message>
        <source>Would you like to save the changes you have made to the finished model?</source>
        <translation>Θέλετε να αποθηκεύσετε τις αλλαγές που κάνατε στο τελικό μοντέλο;</translation>
    </message>
    <message>
        <source>Device Host Stopped</source>
        <translation>Ο διακομιστής συσκευής σταμάτησε</translation>
    </message>
    <message>
        <source>No measurement was open.</source>
        <translation>Δεν ήταν ανοιχτή καμία μέτρηση.</translation>
    </message>
    <message>
        <source>Stopped Save</source>
        <translation>Διακοπείσα αποθήκευση</translation>
    </message>
    <message>
        <source>The changes to the measurement &quot;%1&quot; since its last save could not be saved.</source>
        <translation>Οι αλλαγές στη μέτρηση &quot;%1&quot; από την τελευταία αποθήκευση δεν ήταν δυνατό να αποθηκευτούν.</translation>
    </message>
    <message>
        <source>The connection to the Tracelon arm has been lost.
Save measurement before closing?</source>
        <translation>Η σύνδεση με τον βραχίονα Tracelon χάθηκε.
Αποθήκευση της μέτρησης πριν το κλείσιμο;</translation>
    </message>
    <message>
        <source>The device host has stopped: the arm can no longer be read.</source>
        <translation>Ο διακομιστής συσκευής σταμάτησε: ο βραχίονας δεν μπορεί πλέον να διαβαστεί.</translation>
    </message>
    <message>
        <source>The measurement &quot;%1&quot; is saved as it stands.</source>
        <translation>Η μέτρηση &quot;%1&quot; είναι αποθηκευμένη όπως είναι.</translation>
    </message>
    <message>
        <source>The measurement &quot;%1&quot; was saved with everything measured.</source>
        <translation>Η μέτρηση &quot;%1&quot; αποθηκεύτηκε με όλα όσα μετρήθηκαν.</translation>
    </message>
    <message>
        <source>The program ends now; start it again once the device has restarted.</source>
        <translation>Το πρόγραμμα τερματίζεται τώρα· ξεκινήστε το ξανά όταν επανεκκινηθεί η συσκευή.</translation>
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
    <name>FieldProjects::MeasurementSaving</name>
    <message>
        <source>Cannot create project directory.</source>
        <translation>Δεν είναι δυνατή η δημιουργία του φακέλου έργου.</translation>
    </message>
    <message>
        <source>Cannot save the measurement.</source>
        <translation>Δεν είναι δυνατή η αποθήκευση της μέτρησης.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed on the device since this measurement was opened: it holds the measurement saved %2, this one is of %3.</source>
        <translation>Το &quot;%1&quot; άλλαξε στη συσκευή μετά το άνοιγμα αυτής της μέτρησης: περιέχει τη μέτρηση που αποθηκεύτηκε %2, ενώ αυτή είναι της %3.</translation>
    </message>
    <message>
        <source>The transferred copy of &quot;%1&quot; is newer (saved %2) than this measurement (%3); saving removes it.</source>
        <translation>Το μεταφερμένο αντίγραφο του &quot;%1&quot; είναι νεότερο (αποθηκεύτηκε %2) από αυτή τη μέτρηση (%3)· η αποθήκευση το αφαιρεί.</translation>
    </message>
    <message>
        <source>Save this measurement in its place?
No keeps the device's file; Save As saves this measurement under another name.</source>
        <translation>Αποθήκευση αυτής της μέτρησης στη θέση του;
Το «Όχι» κρατά το αρχείο της συσκευής· η «Αποθήκευση ως» αποθηκεύει αυτή τη μέτρηση με άλλο όνομα.</translation>
    </message>
    <message>
        <source>The measurement was not saved: the device holds a newer or another copy of it.</source>
        <translation>Η μέτρηση δεν αποθηκεύτηκε: η συσκευή έχει νεότερο ή άλλο αντίγραφό της.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed on the device (written %2) since this measurement was opened or last saved.</source>
        <translation>Το &quot;%1&quot; άλλαξε στη συσκευή (γράφτηκε %2) μετά το άνοιγμα ή την τελευταία αποθήκευση αυτής της μέτρησης.</translation>
    </message>
    <message>
        <source>The transferred copy of &quot;%1&quot; (written %2) is not the one this measurement was opened from; saving removes it.</source>
        <translation>Το μεταφερμένο αντίγραφο του &quot;%1&quot; (γράφτηκε %2) δεν είναι αυτό από το οποίο άνοιξε αυτή η μέτρηση· η αποθήκευση το αφαιρεί.</translation>
    </message>
    <message>
        <source>Save this measurement in its place?
No keeps the device's file.</source>
        <translation>Αποθήκευση αυτής της μέτρησης στη θέση του;
Το «Όχι» κρατά το αρχείο της συσκευής.</translation>
    </message>
</context>
<context>
    <name>MsrFile</name>
    <message>
        <source>Cannot write measurement file '%1': %2</source>
        <translation>Δεν είναι δυνατή η εγγραφή του αρχείου μέτρησης '%1': %2</translation>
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
        <source>Could not find the project directory.</source>
        <translation>Δεν βρέθηκε ο φάκελος του έργου.</translation>
    </message>
    <message>
        <source>Directory Creation Failed</source>
        <translation>Η δημιουργία φακέλου απέτυχε</translation>
    </message>
    <message>
        <source>Existing File</source>
        <translation>Το αρχείο υπάρχει</translation>
    </message>
    <message>
        <source>Invalid Filename</source>
        <translation>Μη έγκυρο όνομα αρχείου</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Αριστερά</translation>
    </message>
    <message>
        <source>Measurement Info</source>
        <translation>Πληροφορίες μέτρησης</translation>
    </message>
    <message>
        <source>No Filename</source>
        <translation>Χωρίς όνομα αρχείου</translation>
    </message>
    <message>
        <source>No Project</source>
        <translation>Χωρίς έργο</translation>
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
        <source>Project Info</source>
        <translation>Πληροφορίες έργου</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Δεξιά</translation>
    </message>
    <message>
        <source>Save Failed</source>
        <translation>Η αποθήκευση απέτυχε</translation>
    </message>
    <message>
        <source>Unable To Locate Project</source>
        <translation>Δεν βρέθηκε το έργο</translation>
    </message>
    <message>
        <source>Unable to create the project directory.</source>
        <translation>Αδύνατη η δημιουργία του φακέλου του έργου.</translation>
    </message>
    <message>
        <source>Unable to save the file.</source>
        <translation>Αδύνατη η αποθήκευση του αρχείου.</translation>
    </message>
    <message>
        <source>Unable to save the project info.</source>
        <translation>Αδύνατη η αποθήκευση των πληροφοριών του έργου.</translation>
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
        <source>Invalid Name</source>
        <translation>Μη έγκυρο όνομα</translation>
    </message>
    <message>
        <source>No Name Entered</source>
        <translation>Δεν δόθηκε όνομα</translation>
    </message>
    <message>
        <source>Please enter a name for the new project.</source>
        <translation>Πληκτρολογήστε ένα όνομα για το νέο έργο.</translation>
    </message>
    <message>
        <source>Project Already Exists</source>
        <translation>Το έργο υπάρχει ήδη</translation>
    </message>
    <message>
        <source>The specified project name already exists.</source>
        <translation>Υπάρχει ήδη έργο με αυτό το όνομα.</translation>
    </message>
    <message>
        <source>Unable To Create Project</source>
        <translation>Αδύνατη η δημιουργία έργου</translation>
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
        <translation>Κανονική</translation>
    </message>
    <message>
        <source>Sampling mode</source>
        <translation>Δειγματοληψία</translation>
    </message>
    <message>
        <source>Tolerance exceeded for last measured point.</source>
        <translation>Υπέρβαση ανοχής στο τελευταίο σημείο.</translation>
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
<context>
    <name>FieldMeasuring::AddContinueLayerDlg</name>
    <message>
        <source>Cancel</source>
        <translation>Ακύρωση</translation>
    </message>
    <message>
        <source>Layer already exists</source>
        <translation>Το επίπεδο υπάρχει ήδη</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Όνομα:</translation>
    </message>
    <message>
        <source>New Layer</source>
        <translation>Νέο επίπεδο</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Select Layer</source>
        <translation>Επιλογή επιπέδου</translation>
    </message>
    <message>
        <source>Use Last Layer</source>
        <translation>Χρήση τελευταίου επιπέδου</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::ChangeProjectionDlg</name>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Ακύρωση</translation>
    </message>
    <message>
        <source>In horizontal or vertical projection mode, the final accuracy will depend on the inclinometer's precision.</source>
        <translation>Σε οριζόντια ή κατακόρυφη προβολή η τελική ακρίβεια εξαρτάται από την ακρίβεια του κλισιόμετρου.</translation>
    </message>
    <message>
        <source>Multiple planes</source>
        <translation>Πολλαπλά επίπεδα</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Plane definition:</source>
        <translation>Ορισμός επιπέδου:</translation>
    </message>
    <message>
        <source>Please select a plane definition.</source>
        <translation>Επιλέξτε ορισμό επιπέδου.</translation>
    </message>
    <message>
        <source>Please select whether to offset the plane.</source>
        <translation>Επιλέξτε αν θα μετατοπιστεί το επίπεδο.</translation>
    </message>
    <message>
        <source>Selected points</source>
        <translation>Επιλεγμένα σημεία</translation>
    </message>
    <message>
        <source>Single plane</source>
        <translation>Ενιαίο επίπεδο</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::ConnectLeapFrame</name>
    <message>
        <source>All points measured.</source>
        <translation>Όλα τα σημεία μετρήθηκαν.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Ακύρωση</translation>
    </message>
    <message>
        <source>Cannot Connect To Leap</source>
        <translation>Αδύνατη σύνδεση με το άλμα</translation>
    </message>
    <message>
        <source>Cannot calculate a leap position!</source>
        <translation>Δεν είναι δυνατός ο υπολογισμός θέσης άλματος!</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Σύνδεση</translation>
    </message>
    <message>
        <source>Error while connecting to leap</source>
        <translation>Σφάλμα κατά τη σύνδεση με το άλμα</translation>
    </message>
    <message>
        <source>Leap Name</source>
        <translation>Όνομα άλματος</translation>
    </message>
    <message>
        <source>Leap: Connect Points</source>
        <translation>Άλμα: Σύνδεση σημείων</translation>
    </message>
    <message>
        <source>Measure point %1/%2</source>
        <translation>Μετρήστε το σημείο %1/%2</translation>
    </message>
    <message>
        <source>Mismatch distance: %1 %2</source>
        <translation>Απόσταση απόκλισης: %1 %2</translation>
    </message>
    <message>
        <source>Point %1</source>
        <translation>Σημείο %1</translation>
    </message>
    <message>
        <source>This is more than %1 %2: points measured after this leap would be off by up to the mismatch. Restart and measure the four points again, each exactly on its mark.</source>
        <translation>Αυτό είναι περισσότερο από %1 %2: τα σημεία που μετρώνται μετά από αυτό το άλμα θα απέχουν έως και όσο η απόκλιση. Πατήστε «Επανεκκίνηση» και μετρήστε ξανά τα τέσσερα σημεία, το καθένα ακριβώς στο σημάδι του.</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::LeapFrame</name>
    <message>
        <source>Cancel</source>
        <translation>Ακύρωση</translation>
    </message>
    <message>
        <source>Cannot connect to this leap.</source>
        <translation>Δεν είναι δυνατή η σύνδεση με αυτό το άλμα.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Κλείσιμο</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Σύνδεση</translation>
    </message>
    <message>
        <source>Connect by Picking</source>
        <translation>Σύνδεση με επιλογή</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Συνέχεια</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Διαγραφή</translation>
    </message>
    <message>
        <source>Delete Leap</source>
        <translation>Διαγραφή άλματος</translation>
    </message>
    <message>
        <source>Leap</source>
        <translation>Άλμα</translation>
    </message>
    <message>
        <source>Leap Connect</source>
        <translation>Σύνδεση άλματος</translation>
    </message>
    <message>
        <source>Leap: Select Leap</source>
        <translation>Άλμα: Επιλογή άλματος</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Νέο</translation>
    </message>
    <message>
        <source>New by Picking</source>
        <translation>Νέο με επιλογή</translation>
    </message>
    <message>
        <source>Position the Tracelon in the new position.</source>
        <translation>Τοποθετήστε το Tracelon στη νέα θέση.</translation>
    </message>
    <message>
        <source>The following leap will be deleted:
  %1</source>
        <translation>Θα διαγραφεί το εξής άλμα:
  %1</translation>
    </message>
    <message>
        <source>The leap was made with pen '%1', which is not the current pen.</source>
        <translation>Το άλμα έγινε με τη γραφίδα '%1', που δεν είναι η τρέχουσα.</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::LeapPointsFrame</name>
    <message>
        <source>Add point</source>
        <translation>Προσθήκη σημείου</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Αναίρεση</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::LeapResultDlg</name>
    <message>
        <source>Cancel</source>
        <translation>Ακύρωση</translation>
    </message>
    <message>
        <source>Leap Result</source>
        <translation>Αποτέλεσμα άλματος</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Επανεκκίνηση</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::NewLeapFrame</name>
    <message>
        <source>A leap with this name is already defined</source>
        <translation>Υπάρχει ήδη άλμα με αυτό το όνομα</translation>
    </message>
    <message>
        <source>All points measured.</source>
        <translation>Όλα τα σημεία μετρήθηκαν.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Ακύρωση</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Δημιουργία</translation>
    </message>
    <message>
        <source>Leap Name</source>
        <translation>Όνομα άλματος</translation>
    </message>
    <message>
        <source>Leap already exists</source>
        <translation>Το άλμα υπάρχει ήδη</translation>
    </message>
    <message>
        <source>Leap has been approved.</source>
        <translation>Το άλμα εγκρίθηκε.</translation>
    </message>
    <message>
        <source>Leap%1</source>
        <translation>Άλμα%1</translation>
    </message>
    <message>
        <source>Leap: Define Points</source>
        <translation>Άλμα: Ορισμός σημείων</translation>
    </message>
    <message>
        <source>Measure point %1/%2</source>
        <translation>Μετρήστε το σημείο %1/%2</translation>
    </message>
    <message>
        <source>Measure the first point.</source>
        <translation>Μετρήστε το πρώτο σημείο.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Όνομα</translation>
    </message>
    <message>
        <source>No name specified</source>
        <translation>Δεν δόθηκε όνομα</translation>
    </message>
    <message>
        <source>Please specify a name for this leap</source>
        <translation>Δώστε όνομα για αυτό το άλμα</translation>
    </message>
    <message>
        <source>Point %1</source>
        <translation>Σημείο %1</translation>
    </message>
    <message>
        <source>Points are (almost) on a line.
The leapfrog may be inaccurate.
Create it anyway?</source>
        <translation>Τα σημεία είναι (σχεδόν) σε ευθεία.
Το άλμα μπορεί να είναι ανακριβές.
Να δημιουργηθεί παρ' όλα αυτά;</translation>
    </message>
    <message>
        <source>The distance between the points is quite small.
The leapfrog may be inaccurate.
Create it anyway?</source>
        <translation>Η απόσταση μεταξύ των σημείων είναι μικρή.
Το άλμα μπορεί να είναι ανακριβές.
Να δημιουργηθεί παρ' όλα αυτά;</translation>
    </message>
    <message>
        <source>The points are too regular.
Connection will be possible in more than one way.
Create anyway?</source>
        <translation>Τα σημεία είναι πολύ κανονικά.
Η σύνδεση θα είναι δυνατή με περισσότερους τρόπους.
Να δημιουργηθεί παρ' όλα αυτά;</translation>
    </message>
</context>
<context>
    <name>ProjectionGroupForm</name>
    <message>
        <source>2nd contour for level</source>
        <translation>2ο περίγραμμα για το ύψος</translation>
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
        <source>Offset plane</source>
        <translation>Μετατόπιση επιπέδου</translation>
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
        <source>Vertical</source>
        <translation>Κατακόρυφα</translation>
    </message>
</context>
<context>
    <name>BluetoothService</name>
    <message>
        <source>Tracelon Survey</source>
        <translation>Tracelon Survey</translation>
    </message>
    <message>
        <source>Tracelon File Transfer</source>
        <translation>Tracelon File Transfer</translation>
    </message>
    <message>
        <source>Tracelon Remote Control</source>
        <translation>Tracelon Remote Control</translation>
    </message>
</context>
<context>
    <name>BluetoothConnectDialog</name>
    <message>
        <source>Bluetooth Connection</source>
        <translation>Σύνδεση Bluetooth</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Ανανέωση</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Σύνδεση</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Insert Bluetooth dongle.</source>
        <translation>Τοποθετήστε τον προσαρμογέα Bluetooth.</translation>
    </message>
    <message>
        <source>Press 'Refresh' to scan for devices.</source>
        <translation>Πατήστε «Ανανέωση» για αναζήτηση συσκευών.</translation>
    </message>
    <message>
        <source>Select the device to connect with.</source>
        <translation>Επιλέξτε τη συσκευή για σύνδεση.</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Διακοπή...</translation>
    </message>
    <message>
        <source>Error. Reinsert Bluetooth dongle.</source>
        <translation>Σφάλμα. Τοποθετήστε ξανά τον προσαρμογέα Bluetooth.</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Αναζήτηση...</translation>
    </message>
    <message>
        <source>Cannot scan for devices.</source>
        <translation>Δεν είναι δυνατή η αναζήτηση συσκευών.</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Σύνδεση...</translation>
    </message>
    <message>
        <source>Cannot connect to device '%1'.</source>
        <translation>Δεν είναι δυνατή η σύνδεση με τη συσκευή '%1'.</translation>
    </message>
    <message>
        <source>Make sure the %1 app is running on the device before you connect.</source>
        <translation>Βεβαιωθείτε ότι η εφαρμογή %1 εκτελείται στη συσκευή πριν συνδεθείτε.</translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>Ακύρωση...</translation>
    </message>
</context>
<context>
    <name>ExportMediumDialog</name>
    <message>
        <source>Choose Export Medium</source>
        <translation>Επιλογή μέσου εξαγωγής</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Δίκτυο</translation>
    </message>
    <message>
        <source>Bluetooth</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
</context>
<context>
    <name>NetworkTableModel</name>
    <message>
        <source>Type</source>
        <translation>Τύπος</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Όνομα</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Διακομιστής</translation>
    </message>
</context>
<context>
    <name>NetworkConnectDialog</name>
    <message>
        <source>Connect Network Share</source>
        <translation>Σύνδεση κοινόχρηστου φακέλου δικτύου</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Σύνδεση</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Share &quot;%1&quot; unmounted.</source>
        <translation>Ο κοινόχρηστος φάκελος &quot;%1&quot; αποσυνδέθηκε.</translation>
    </message>
    <message>
        <source>Share &quot;%1&quot; is already mounted.</source>
        <translation>Ο κοινόχρηστος φάκελος &quot;%1&quot; είναι ήδη συνδεδεμένος.</translation>
    </message>
    <message>
        <source>Network is not connected.</source>
        <translation>Το δίκτυο δεν είναι συνδεδεμένο.</translation>
    </message>
    <message>
        <source>Share &quot;%1&quot;is not mounted.</source>
        <translation>Ο κοινόχρηστος φάκελος &quot;%1&quot; δεν είναι συνδεδεμένος.</translation>
    </message>
    <message>
        <source>No such profile: &quot;%1&quot;.</source>
        <translation>Δεν υπάρχει τέτοιο προφίλ: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Cannot contact a DNS server.</source>
        <translation>Δεν είναι δυνατή η επικοινωνία με διακομιστή DNS.</translation>
    </message>
    <message>
        <source>Cannot find server: %1.</source>
        <translation>Δεν βρέθηκε ο διακομιστής: %1.</translation>
    </message>
    <message>
        <source>Server &quot;%1&quot; is unreachable.</source>
        <translation>Ο διακομιστής &quot;%1&quot; δεν είναι προσβάσιμος.</translation>
    </message>
    <message>
        <source>Connection refused by server &quot;%1&quot;.</source>
        <translation>Ο διακομιστής &quot;%1&quot; αρνήθηκε τη σύνδεση.</translation>
    </message>
    <message>
        <source>Authentication failed, check login/password.</source>
        <translation>Η ταυτοποίηση απέτυχε, ελέγξτε όνομα χρήστη/κωδικό.</translation>
    </message>
    <message>
        <source>No such share exists on server &quot;%1&quot;.</source>
        <translation>Δεν υπάρχει τέτοιος κοινόχρηστος φάκελος στον διακομιστή &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Share &quot;%1&quot; found, but no write access.</source>
        <translation>Ο κοινόχρηστος φάκελος &quot;%1&quot; βρέθηκε, αλλά χωρίς δικαίωμα εγγραφής.</translation>
    </message>
    <message>
        <source>Cannot create &quot;%1&quot; in share &quot;%2&quot;.</source>
        <translation>Δεν είναι δυνατή η δημιουργία του &quot;%1&quot; στον κοινόχρηστο φάκελο &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>No response from server &quot;%1&quot;, timeout.</source>
        <translation>Καμία απόκριση από τον διακομιστή &quot;%1&quot;, λήξη χρόνου.</translation>
    </message>
    <message>
        <source>The program that mounts network shares (mount.cifs) cannot be started (system error %1). Contact your dealer.</source>
        <translation>Το πρόγραμμα προσάρτησης κοινόχρηστων φακέλων δικτύου (mount.cifs) δεν μπορεί να ξεκινήσει (σφάλμα συστήματος %1). Επικοινωνήστε με τον αντιπρόσωπό σας.</translation>
    </message>
    <message>
        <source>The program that mounts network shares (mount.cifs) is not installed on this device. Contact your dealer.</source>
        <translation>Το πρόγραμμα προσάρτησης κοινόχρηστων φακέλων δικτύου (mount.cifs) δεν είναι εγκατεστημένο σε αυτή τη συσκευή. Επικοινωνήστε με τον αντιπρόσωπό σας.</translation>
    </message>
    <message>
        <source>System error %1, (malformed IP address?).</source>
        <translation>Σφάλμα συστήματος %1, (λανθασμένη διεύθυνση IP;).</translation>
    </message>
    <message>
        <source>Unknown error: %1, contact your dealer.</source>
        <translation>Άγνωστο σφάλμα: %1, επικοινωνήστε με τον αντιπρόσωπό σας.</translation>
    </message>
    <message>
        <source>No network connections defined.
First define a network connection in Manager.</source>
        <translation>Δεν έχουν οριστεί συνδέσεις δικτύου.
Ορίστε πρώτα μια σύνδεση δικτύου στο Manager.</translation>
    </message>
    <message>
        <source>Network connected.</source>
        <translation>Το δίκτυο συνδέθηκε.</translation>
    </message>
    <message>
        <source>Connect a network.</source>
        <translation>Συνδέστε ένα δίκτυο.</translation>
    </message>
    <message>
        <source>Mounting...</source>
        <translation>Σύνδεση φακέλου...</translation>
    </message>
    <message>
        <source>The share is already (being) mounted.</source>
        <translation>Ο κοινόχρηστος φάκελος είναι ήδη συνδεδεμένος (ή συνδέεται).</translation>
    </message>
    <message>
        <source>Internal error: %1.</source>
        <translation>Εσωτερικό σφάλμα: %1.</translation>
    </message>
    <message>
        <source>Connecting to network.</source>
        <translation>Σύνδεση στο δίκτυο.</translation>
    </message>
    <message>
        <source>Authenticating to network.</source>
        <translation>Ταυτοποίηση στο δίκτυο.</translation>
    </message>
    <message>
        <source>Network connection lost.</source>
        <translation>Η σύνδεση δικτύου χάθηκε.</translation>
    </message>
    <message>
        <source>Finding server: %1.</source>
        <translation>Αναζήτηση διακομιστή: %1.</translation>
    </message>
    <message>
        <source>Mounting Share: %1.</source>
        <translation>Σύνδεση κοινόχρηστου φακέλου: %1.</translation>
    </message>
    <message>
        <source>Mount completed.</source>
        <translation>Η σύνδεση ολοκληρώθηκε.</translation>
    </message>
    <message>
        <source>Unmounting...</source>
        <translation>Αποσύνδεση...</translation>
    </message>
    <message>
        <source>Internal error (mnt event).</source>
        <translation>Εσωτερικό σφάλμα (συμβάν σύνδεσης).</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::ChangeLayerFrame</name>
    <message>
        <source>** Unknown Pen **</source>
        <translation>** Άγνωστος δείκτης **</translation>
    </message>
    <message>
        <source>3D</source>
        <comment>3-dimensional</comment>
        <translation>3D</translation>
    </message>
    <message>
        <source>A layer with that name already exists.</source>
        <translation>Υπάρχει ήδη επίπεδο με αυτό το όνομα.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Changing the projection mode will destroy all modifications.
Continue anyway?</source>
        <translation>Η αλλαγή της προβολής θα καταστρέψει όλες τις τροποποιήσεις.
Συνέχεια παρ’ όλα αυτά;</translation>
    </message>
    <message>
        <source>Color...</source>
        <translation>Χρώμα...</translation>
    </message>
    <message>
        <source>Compensation</source>
        <translation>Αντιστάθμιση</translation>
    </message>
    <message>
        <source>Current plane definition:</source>
        <translation>Τρέχων ορισμός επιπέδου:</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Προσαρμοσμένο</translation>
    </message>
    <message>
        <source>Discard modifications</source>
        <translation>Απόρριψη τροποποιήσεων</translation>
    </message>
    <message>
        <source>In horizontal or vertical projection mode, the final accuracy will depend on the inclinometer's precision.</source>
        <translation>Στην οριζόντια ή κατακόρυφη προβολή, η τελική ακρίβεια εξαρτάται από την ακρίβεια του κλισιόμετρου.</translation>
    </message>
    <message>
        <source>Invalid name</source>
        <translation>Μη έγκυρο όνομα</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Επίπεδο</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Αριστερά</translation>
    </message>
    <message>
        <source>Multiple planes</source>
        <translation>Πολλαπλά επίπεδα</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Καμία</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Pen</source>
        <translation>Γραφίδα</translation>
    </message>
    <message>
        <source>Please select a plane definition.</source>
        <translation>Επιλέξτε ορισμό επιπέδου.</translation>
    </message>
    <message>
        <source>Please specify a layer name.</source>
        <translation>Δώστε όνομα επιπέδου.</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Δεξιά</translation>
    </message>
    <message>
        <source>Select a valid pen.</source>
        <translation>Επιλέξτε έγκυρο δείκτη.</translation>
    </message>
    <message>
        <source>Single plane</source>
        <translation>Ενιαίο επίπεδο</translation>
    </message>
    <message>
        <source>The selected projection is not allowed.</source>
        <translation>Η επιλεγμένη προβολή δεν επιτρέπεται.</translation>
    </message>
</context>
<context>
    <name>FieldProjects::SaveNameDialog</name>
    <message>
        <source>A project or file name must not hold any of the characters \ / : * ? &quot; &lt; &gt; |.</source>
        <translation>Ένα όνομα έργου ή αρχείου δεν πρέπει να περιέχει κανέναν από τους χαρακτήρες \ / : * ? &quot; &lt; &gt; |.</translation>
    </message>
    <message>
        <source>Invalid Name</source>
        <translation>Μη έγκυρο όνομα</translation>
    </message>
</context>
<context>
    <name>SaveAsDlgClass</name>
    <message>
        <source>Save File As</source>
        <translation>Αποθήκευση ως</translation>
    </message>
    <message>
        <source>Project Name:</source>
        <translation>Όνομα έργου:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>File Name:</source>
        <translation>Όνομα αρχείου:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
</context>
<context>
    <name>SaveSelectionDlgClass</name>
    <message>
        <source>Warning: Some dimensions could not be copied!</source>
        <translation>Προειδοποίηση: Ορισμένες διαστάσεις δεν αντιγράφηκαν!</translation>
    </message>
    <message>
        <source>Save Selection</source>
        <translation>Αποθήκευση επιλογής</translation>
    </message>
    <message>
        <source>Project Name:</source>
        <translation>Όνομα έργου:</translation>
    </message>
    <message>
        <source>Only the selected contour data will be saved.
Raw data will not be saved!</source>
        <translation>Θα αποθηκευτούν μόνο τα επιλεγμένα δεδομένα περιγράμματος.
Τα ακατέργαστα δεδομένα δεν θα αποθηκευτούν!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>File Name:</source>
        <translation>Όνομα αρχείου:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
</context>
<context>
    <name>SaveToHostDialog</name>
    <message>
        <source>Only the selected contour data will be saved.
Raw data will not be saved!</source>
        <translation>Θα αποθηκευτούν μόνο τα επιλεγμένα δεδομένα περιγράμματος.
Τα ακατέργαστα δεδομένα δεν θα αποθηκευτούν!</translation>
    </message>
    <message>
        <source>Project:</source>
        <translation>Έργο:</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Αρχείο:</translation>
    </message>
    <message>
        <source>Not all dimensions will be copied.</source>
        <translation>Δεν θα αντιγραφούν όλες οι διαστάσεις.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Saving measurement...</source>
        <translation>Αποθήκευση μέτρησης...</translation>
    </message>
    <message>
        <source>Enter a file name.</source>
        <translation>Εισαγάγετε ένα όνομα αρχείου.</translation>
    </message>
    <message>
        <source>A file name must not hold any of the characters \ / : * ? &quot; &lt; &gt; |.</source>
        <translation>Ένα όνομα αρχείου δεν πρέπει να περιέχει κανέναν από τους χαρακτήρες \ / : * ? &quot; &lt; &gt; |.</translation>
    </message>
    <message>
        <source>The measurement cannot be written.</source>
        <translation>Η μέτρηση δεν μπορεί να γραφτεί.</translation>
    </message>
    <message>
        <source>The workshop application does not answer.</source>
        <translation>Η εφαρμογή του εργαστηρίου δεν απαντά.</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; already exists.
Do you want to replace it?</source>
        <translation>Το αρχείο &quot;%1&quot; υπάρχει ήδη.
Θέλετε να το αντικαταστήσετε;</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Αντικατάσταση</translation>
    </message>
</context>
<context>
    <name>FieldProjects::OpenFileFrame</name>
    <message>
        <source>The file type is not supported.</source>
        <translation>Ο τύπος αρχείου δεν υποστηρίζεται.</translation>
    </message>
    <message>
        <source>Error opening file</source>
        <translation>Σφάλμα ανοίγματος αρχείου</translation>
    </message>
    <message>
        <source>Error loading file</source>
        <translation>Σφάλμα φόρτωσης αρχείου</translation>
    </message>
    <message>
        <source>Cannot open file for reading:
%1</source>
        <translation>Δεν είναι δυνατό το άνοιγμα του αρχείου για ανάγνωση:
%1</translation>
    </message>
    <message>
        <source>Cannot load file:
%1</source>
        <translation>Δεν είναι δυνατή η φόρτωση του αρχείου:
%1</translation>
    </message>
    <message>
        <source> - copy</source>
        <translation> - αντίγραφο</translation>
    </message>
    <message>
        <source>%1 files are imported.</source>
        <translation>Εισήχθησαν %1 αρχεία.</translation>
    </message>
    <message>
        <source>%1 is imported.</source>
        <translation>Το %1 εισήχθη.</translation>
    </message>
    <message>
        <source>Confirm Import</source>
        <translation>Επιβεβαίωση εισαγωγής</translation>
    </message>
    <message>
        <source>Could not copy file:
 %1 -&gt; %2</source>
        <translation>Δεν ήταν δυνατή η αντιγραφή του αρχείου:
 %1 -&gt; %2</translation>
    </message>
    <message>
        <source>Could not copy the file &quot;%1&quot;.</source>
        <translation>Δεν ήταν δυνατή η αντιγραφή του αρχείου &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Could not create the project.</source>
        <translation>Δεν ήταν δυνατή η δημιουργία του έργου.</translation>
    </message>
    <message>
        <source>Could not delete all files of project
%1</source>
        <translation>Δεν ήταν δυνατή η διαγραφή όλων των αρχείων του έργου
%1</translation>
    </message>
    <message>
        <source>Could not import measurement &quot;%1&quot;.</source>
        <translation>Δεν ήταν δυνατή η εισαγωγή της μέτρησης &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Could not import the Project Info.</source>
        <translation>Δεν ήταν δυνατή η εισαγωγή των πληροφοριών έργου.</translation>
    </message>
    <message>
        <source>Could not import the file.</source>
        <translation>Δεν ήταν δυνατή η εισαγωγή του αρχείου.</translation>
    </message>
    <message>
        <source>Could not load the project.</source>
        <translation>Δεν ήταν δυνατή η φόρτωση του έργου.</translation>
    </message>
    <message>
        <source>Could not remove all local contents of project &quot;%1&quot;.</source>
        <translation>Δεν ήταν δυνατή η αφαίρεση όλου του τοπικού περιεχομένου του έργου &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Could not remove file
%1</source>
        <translation>Δεν ήταν δυνατή η αφαίρεση του αρχείου
%1</translation>
    </message>
    <message>
        <source>Could not rename file:
 %1 -&gt; %2</source>
        <translation>Δεν ήταν δυνατή η μετονομασία του αρχείου:
 %1 -&gt; %2</translation>
    </message>
    <message>
        <source>Could not rename project:
 %1 -&gt; %2</source>
        <translation>Δεν ήταν δυνατή η μετονομασία του έργου:
 %1 -&gt; %2</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>Διαγραφή: %1</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>Διαγραφή αρχείων</translation>
    </message>
    <message>
        <source>Error copying file</source>
        <translation>Σφάλμα αντιγραφής αρχείου</translation>
    </message>
    <message>
        <source>Error copying project</source>
        <translation>Σφάλμα αντιγραφής έργου</translation>
    </message>
    <message>
        <source>Error removing file</source>
        <translation>Σφάλμα αφαίρεσης αρχείου</translation>
    </message>
    <message>
        <source>Error removing project</source>
        <translation>Σφάλμα αφαίρεσης έργου</translation>
    </message>
    <message>
        <source>Error renaming file</source>
        <translation>Σφάλμα μετονομασίας αρχείου</translation>
    </message>
    <message>
        <source>Error renaming project</source>
        <translation>Σφάλμα μετονομασίας έργου</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; of project &quot;%2&quot; already exists.
Do you want to replace it?</source>
        <translation>Το αρχείο &quot;%1&quot; του έργου &quot;%2&quot; υπάρχει ήδη.
Θέλετε να το αντικαταστήσετε;</translation>
    </message>
    <message>
        <source>File Import</source>
        <translation>Εισαγωγή αρχείου</translation>
    </message>
    <message>
        <source>File already exists:
 %1</source>
        <translation>Το αρχείο υπάρχει ήδη:
 %1</translation>
    </message>
    <message>
        <source>Import Completed</source>
        <translation>Η εισαγωγή ολοκληρώθηκε</translation>
    </message>
    <message>
        <source>Import File</source>
        <translation>Εισαγωγή αρχείου</translation>
    </message>
    <message>
        <source>Import Project</source>
        <translation>Εισαγωγή έργου</translation>
    </message>
    <message>
        <source>Import Project Info</source>
        <translation>Εισαγωγή πληροφοριών έργου</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>Εσωτερικό σφάλμα</translation>
    </message>
    <message>
        <source>New File Name</source>
        <translation>Νέο όνομα αρχείου</translation>
    </message>
    <message>
        <source>New Project Name</source>
        <translation>Νέο όνομα έργου</translation>
    </message>
    <message>
        <source>No files were imported.</source>
        <translation>Δεν εισήχθη κανένα αρχείο.</translation>
    </message>
    <message>
        <source>Only Tracelon Files (%1) and
Project Files (%2) can be imported.</source>
        <translation>Μόνο αρχεία Tracelon (%1) και
αρχεία έργου (%2) μπορούν να εισαχθούν.</translation>
    </message>
    <message>
        <source>Please provide a valid project name.</source>
        <translation>Δώστε ένα έγκυρο όνομα έργου.</translation>
    </message>
    <message>
        <source>Project &quot;%1&quot; already exists.
Do you want to replace it?</source>
        <translation>Το έργο &quot;%1&quot; υπάρχει ήδη.
Θέλετε να το αντικαταστήσετε;</translation>
    </message>
    <message>
        <source>Project already exists:
 %1</source>
        <translation>Το έργο υπάρχει ήδη:
 %1</translation>
    </message>
    <message>
        <source>Rename File</source>
        <translation>Μετονομασία αρχείου</translation>
    </message>
    <message>
        <source>Rename Project</source>
        <translation>Μετονομασία έργου</translation>
    </message>
    <message>
        <source>The following %1 will be deleted:%2</source>
        <translation>Θα διαγραφούν τα εξής (%1):%2</translation>
    </message>
    <message>
        <source>The following files will be deleted:</source>
        <translation>Θα διαγραφούν τα εξής αρχεία:</translation>
    </message>
    <message>
        <source>project</source>
        <translation>έργο</translation>
    </message>
    <message>
        <source>projects</source>
        <translation>έργα</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Could not load the Dxf file.</source>
        <translation>Δεν ήταν δυνατή η φόρτωση του αρχείου Dxf.</translation>
    </message>
    <message>
        <source>Dxf Import Failed</source>
        <translation>Αποτυχία εισαγωγής Dxf</translation>
    </message>
    <message>
        <source>Open anyway</source>
        <translation>Άνοιγμα παρ' όλα αυτά</translation>
    </message>
    <message>
        <source>Performance may suffer when opening this file.</source>
        <translation>Η απόδοση μπορεί να μειωθεί κατά το άνοιγμα αυτού του αρχείου.</translation>
    </message>
    <message>
        <source>Open Drawing</source>
        <translation>Άνοιγμα σχεδίου</translation>
    </message>
    <message>
        <source>The size of the selected file is %1 MB.</source>
        <translation>Το μέγεθος του επιλεγμένου αρχείου είναι %1 MB.</translation>
    </message>
</context>
<context>
    <name>OpenFileFrameClass</name>
    <message>
        <source>Rename</source>
        <translation>Μετονομασία</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Έργο</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Άνοιγμα</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Εισαγωγή</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Φάκελος</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Αρχείο</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Διαγραφή</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Αντιγραφή</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
</context>
<context>
    <name>DoorSettingsDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Pen:</source>
        <translation>Ακίδα:</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ρυθμίσεις</translation>
    </message>
</context>
<context>
    <name>DoubleDoorSettingsDlg</name>
    <message>
        <source>Invalid Data</source>
        <translation>Μη έγκυρα δεδομένα</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Αριστερά</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Δεξιά</translation>
    </message>
    <message>
        <source>Specify a valid astragal.</source>
        <translation>Δώστε έγκυρο αρμοκάλυπτρο.</translation>
    </message>
    <message>
        <source>Specify a valid split.</source>
        <translation>Δώστε έγκυρο διαχωρισμό.</translation>
    </message>
    <message>
        <source>Symmetrical</source>
        <translation>Συμμετρική</translation>
    </message>
</context>
<context>
    <name>DoubleDoorSettingsDlgClass</name>
    <message>
        <source>Astragal</source>
        <translation>Αρμοκάλυπτρο</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Double Door Settings</source>
        <translation>Ρυθμίσεις δίφυλλης πόρτας</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>Διαχωρισμός</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Τύπος</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::MsrDoorFrame</name>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Cannot store the measurement:
No write access.
Contact your dealer if the problem persists.</source>
        <translation>Δεν είναι δυνατή η αποθήκευση της μέτρησης:
Δεν υπάρχει δικαίωμα εγγραφής.
Επικοινωνήστε με τον αντιπρόσωπό σας αν το πρόβλημα παραμένει.</translation>
    </message>
    <message>
        <source>Change pen</source>
        <translation>Αλλαγή ακίδας</translation>
    </message>
    <message>
        <source>Changing the data will erase the measurement.
Continue anyway?</source>
        <translation>Η αλλαγή των δεδομένων θα διαγράψει τη μέτρηση.
Συνέχεια παρ' όλα αυτά;</translation>
    </message>
    <message>
        <source>Could not remove the old file.</source>
        <translation>Δεν ήταν δυνατή η διαγραφή του παλιού αρχείου.</translation>
    </message>
    <message>
        <source>Door Modified</source>
        <translation>Η πόρτα τροποποιήθηκε</translation>
    </message>
    <message>
        <source>Incompatible data</source>
        <translation>Ασύμβατα δεδομένα</translation>
    </message>
    <message>
        <source>Incompatible pen</source>
        <translation>Ασύμβατη ακίδα</translation>
    </message>
    <message>
        <source>Invalid Data</source>
        <translation>Μη έγκυρα δεδομένα</translation>
    </message>
    <message>
        <source>Measurement exists</source>
        <translation>Η μέτρηση υπάρχει</translation>
    </message>
    <message>
        <source>Measuring again erases the points measured so far.
Measure the door again?</source>
        <translation>Η νέα μέτρηση διαγράφει τα σημεία που έχουν μετρηθεί μέχρι τώρα.
Να μετρηθεί ξανά η πόρτα;</translation>
    </message>
    <message>
        <source>No Write Access</source>
        <translation>Χωρίς δικαίωμα εγγραφής</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Pen '%1' cannot be used to measure a door.</source>
        <translation>Η ακίδα '%1' δεν μπορεί να μετρήσει πόρτα.</translation>
    </message>
    <message>
        <source>Remove Failed</source>
        <translation>Αποτυχία διαγραφής</translation>
    </message>
    <message>
        <source>Specify a floor reveal.</source>
        <translation>Δώστε το κενό δαπέδου.</translation>
    </message>
    <message>
        <source>Specify a valid around reveal.</source>
        <translation>Δώστε έγκυρο περιμετρικό κενό.</translation>
    </message>
    <message>
        <source>Specify a valid floor offset.</source>
        <translation>Δώστε έγκυρη απόσταση δαπέδου.</translation>
    </message>
    <message>
        <source>Specify number of hinges.</source>
        <translation>Δώστε τον αριθμό των μεντεσέδων.</translation>
    </message>
    <message>
        <source>Specify number of locks.</source>
        <translation>Δώστε τον αριθμό των κλειδαριών.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Έναρξη</translation>
    </message>
    <message>
        <source>The measurement has been modified.
Save it?</source>
        <translation>Η μέτρηση τροποποιήθηκε.
Να αποθηκευτεί;</translation>
    </message>
    <message>
        <source>Use existing measurement?</source>
        <translation>Χρήση της υπάρχουσας μέτρησης;</translation>
    </message>
    <message>
        <source>Save Measurement</source>
        <translation>Αποθήκευση μέτρησης</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::MsrDoorMsrWidget</name>
    <message>
        <source>Could not initialize encoders.</source>
        <translation>Δεν ήταν δυνατή η αρχικοποίηση των κωδικοποιητών.</translation>
    </message>
    <message>
        <source>Encoders Failed</source>
        <translation>Σφάλμα κωδικοποιητών</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
</context>
<context>
    <name>FieldMeasuring::MsrDoorProcessor</name>
    <message>
        <source>%1
Approve anyway?</source>
        <translation>%1
Έγκριση παρ' όλα αυτά;</translation>
    </message>
    <message>
        <source>%1.
Approve anyway?</source>
        <translation>%1.
Έγκριση παρ' όλα αυτά;</translation>
    </message>
    <message>
        <source>Cannot create a suitable blank door</source>
        <translation>Δεν είναι δυνατή η δημιουργία κατάλληλου φύλλου πόρτας</translation>
    </message>
    <message>
        <source>Cannot create a suitable blank for the active door</source>
        <translation>Δεν είναι δυνατή η δημιουργία κατάλληλου φύλλου για την ενεργή πόρτα</translation>
    </message>
    <message>
        <source>Cannot create a suitable blank for the passive door.
Approve anyway?</source>
        <translation>Δεν είναι δυνατή η δημιουργία κατάλληλου φύλλου για την παθητική πόρτα.
Έγκριση παρ' όλα αυτά;</translation>
    </message>
    <message>
        <source>Could not determine minimum blank door.
Continue anyway?</source>
        <translation>Δεν ήταν δυνατός ο προσδιορισμός του ελάχιστου φύλλου πόρτας.
Συνέχεια παρ' όλα αυτά;</translation>
    </message>
    <message>
        <source>Door Tolerance (Active)</source>
        <translation>Ανοχή πόρτας (ενεργή)</translation>
    </message>
    <message>
        <source>Door Tolerance (Passive)</source>
        <translation>Ανοχή πόρτας (παθητική)</translation>
    </message>
    <message>
        <source>Minimum Blank</source>
        <translation>Ελάχιστο φύλλο</translation>
    </message>
    <message>
        <source>No Blank</source>
        <translation>Χωρίς φύλλο</translation>
    </message>
    <message>
        <source>Opening Error</source>
        <translation>Σφάλμα ανοίγματος</translation>
    </message>
</context>
<context>
    <name>MsrDoorFrameClass</name>
    <message>
        <source>Around:</source>
        <translation>Περιμετρικά:</translation>
    </message>
    <message>
        <source>Floor Offset:</source>
        <translation>Απόσταση δαπέδου:</translation>
    </message>
    <message>
        <source>Floor:</source>
        <translation>Δάπεδο:</translation>
    </message>
    <message>
        <source>Hinges:</source>
        <translation>Μεντεσέδες:</translation>
    </message>
    <message>
        <source>Locks:</source>
        <translation>Κλειδαριές:</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Μέτρηση</translation>
    </message>
    <message>
        <source>Quantities</source>
        <translation>Ποσότητες</translation>
    </message>
    <message>
        <source>Reveal</source>
        <translation>Κενό</translation>
    </message>
    <message>
        <source>Situation</source>
        <translation>Θέση</translation>
    </message>
</context>
<context>
    <name>FieldModes::StairsIdentifyDlg</name>
    <message>
        <source>Index must be &gt; 0.</source>
        <translation>Ο δείκτης πρέπει να είναι &gt; 0.</translation>
    </message>
    <message>
        <source>Invalid input</source>
        <translation>Μη έγκυρη εισαγωγή</translation>
    </message>
    <message>
        <source>Please enter an index.</source>
        <translation>Εισαγάγετε έναν δείκτη.</translation>
    </message>
    <message>
        <source>Please select a type of element.</source>
        <translation>Επιλέξτε έναν τύπο στοιχείου.</translation>
    </message>
</context>
<context>
    <name>StairsFrame</name>
    <message>
        <source>
Press 'Identify' to fix.</source>
        <translation>
Πατήστε 'Αναγνώριση' για διόρθωση.</translation>
    </message>
    <message>
        <source>Fitting line does not intersect the front of step %1.</source>
        <translation>Η γραμμή προσαρμογής δεν τέμνει το μέτωπο του σκαλοπατιού %1.</translation>
    </message>
    <message>
        <source>Fitting line missing</source>
        <translation>Λείπει η γραμμή προσαρμογής</translation>
    </message>
    <message>
        <source>Invalid fitting line</source>
        <translation>Μη έγκυρη γραμμή προσαρμογής</translation>
    </message>
    <message>
        <source>Invalid measurement</source>
        <translation>Μη έγκυρη μέτρηση</translation>
    </message>
    <message>
        <source>Jagged fitting line</source>
        <comment>Not smooth fitting line</comment>
        <translation>Οδοντωτή γραμμή προσαρμογής</translation>
    </message>
    <message>
        <source>Missing measurement for %1.
Press 'Identify' to fix.</source>
        <translation>Λείπει η μέτρηση για %1.
Πατήστε 'Αναγνώριση' για διόρθωση.</translation>
    </message>
    <message>
        <source>Missing measurement for front of step %1.
Press 'Identify' to fix.</source>
        <translation>Λείπει η μέτρηση για το μέτωπο του σκαλοπατιού %1.
Πατήστε 'Αναγνώριση' για διόρθωση.</translation>
    </message>
    <message>
        <source>Missing measurement for top of last step.
Press 'Identify' to fix.</source>
        <translation>Λείπει η μέτρηση για την πάνω επιφάνεια του τελευταίου σκαλοπατιού.
Πατήστε 'Αναγνώριση' για διόρθωση.</translation>
    </message>
    <message>
        <source>No fitting line is defined.
Press 'Fitting line' or change settings to fix.</source>
        <translation>Δεν έχει οριστεί γραμμή προσαρμογής.
Πατήστε 'Γραμμή προσαρμογής' ή αλλάξτε τις ρυθμίσεις για διόρθωση.</translation>
    </message>
    <message>
        <source>The fitting line is not smooth (contains angles).
Fitting the stairs may give bad results.</source>
        <translation>Η γραμμή προσαρμογής δεν είναι ομαλή (περιέχει γωνίες).
Η προσαρμογή της σκάλας μπορεί να δώσει κακά αποτελέσματα.</translation>
    </message>
    <message>
        <source>The front of step %1 has an invalid shape.</source>
        <translation>Το μέτωπο του σκαλοπατιού %1 έχει μη έγκυρο σχήμα.</translation>
    </message>
    <message>
        <source>The measurement has no steps.</source>
        <translation>Η μέτρηση δεν έχει σκαλοπάτια.</translation>
    </message>
    <message>
        <source>The measurement has only one step.</source>
        <translation>Η μέτρηση έχει μόνο ένα σκαλοπάτι.</translation>
    </message>
    <message>
        <source>The staircase cannot be computed from this measurement (%1).</source>
        <translation>Η σκάλα δεν μπορεί να υπολογιστεί από αυτή τη μέτρηση (%1).</translation>
    </message>
    <message>
        <source>side A</source>
        <translation>πλευρά A</translation>
    </message>
    <message>
        <source>side B</source>
        <translation>πλευρά B</translation>
    </message>
    <message>
        <source>Rise</source>
        <translation>Ύψος βαθμίδας</translation>
    </message>
    <message>
        <source>Going</source>
        <translation>Πάτημα</translation>
    </message>
    <message>
        <source>Slope</source>
        <translation>Κλίση</translation>
    </message>
    <message>
        <source>Step length</source>
        <translation>Μήκος βήματος</translation>
    </message>
    <message>
        <source>%1 is less than the allowed minimum of %2.
</source>
        <translation>Το %1 είναι μικρότερο από το επιτρεπόμενο ελάχιστο %2.
</translation>
    </message>
    <message>
        <source>%1 is larger than the allowed maximum of %2.
</source>
        <translation>Το %1 είναι μεγαλύτερο από το επιτρεπόμενο μέγιστο %2.
</translation>
    </message>
    <message>
        <source>Illegal dimensions</source>
        <translation>Μη επιτρεπτές διαστάσεις</translation>
    </message>
    <message>
        <source>Cannot save treads</source>
        <translation>Δεν είναι δυνατή η αποθήκευση των πατημάτων</translation>
    </message>
    <message>
        <source>There are no treads to save.</source>
        <translation>Δεν υπάρχουν πατήματα για αποθήκευση.</translation>
    </message>
    <message>
        <source>The measurement has no project folder to keep its treads in.</source>
        <translation>Η μέτρηση δεν έχει φάκελο έργου για να φυλάξει τα πατήματά της.</translation>
    </message>
    <message>
        <source>Cannot build stairs</source>
        <translation>Δεν είναι δυνατή η κατασκευή της σκάλας</translation>
    </message>
    <message>
        <source>Only 1 step</source>
        <translation>Μόνο 1 σκαλοπάτι</translation>
    </message>
    <message>
        <source>Missing measurement for front of step %1.</source>
        <translation>Λείπει η μέτρηση του μετώπου του σκαλοπατιού %1.</translation>
    </message>
    <message>
        <source>Cannot find a step that intersects with both sides.</source>
        <translation>Δεν βρέθηκε σκαλοπάτι που να τέμνει και τις δύο πλευρές.</translation>
    </message>
    <message>
        <source>Riser(s) %1 cannot be extended to both sides.</source>
        <translation>Τα ρίχτια %1 δεν μπορούν να επεκταθούν και στις δύο πλευρές.</translation>
    </message>
    <message>
        <source>Tread(s) %1 cannot be extended to both sides.</source>
        <translation>Τα πατήματα %1 δεν μπορούν να επεκταθούν και στις δύο πλευρές.</translation>
    </message>
    <message>
        <source>Tread(s) %1 are open or self-intersecting.</source>
        <translation>Τα πατήματα %1 είναι ανοιχτά ή αυτοτεμνόμενα.</translation>
    </message>
    <message>
        <source>Press 'Finish' to manually alter the shapes.</source>
        <translation>Πατήστε 'Τέλος' για να αλλάξετε τα σχήματα με το χέρι.</translation>
    </message>
    <message>
        <source>Model failed</source>
        <translation>Αποτυχία μοντέλου</translation>
    </message>
    <message>
        <source>Measured
step height</source>
        <translation>Μετρημένο
ύψος σκαλοπατιού</translation>
    </message>
    <message>
        <source>   Rise   </source>
        <translation>   Ύψος   </translation>
    </message>
    <message>
        <source>Tread
thickness</source>
        <translation>Πάχος
πατήματος</translation>
    </message>
    <message>
        <source>Tread
glue margin</source>
        <translation>Περιθώριο κόλλας
πατήματος</translation>
    </message>
    <message>
        <source>Don't fit</source>
        <translation>Χωρίς προσαρμογή</translation>
    </message>
    <message>
        <source>Measured
step depth</source>
        <translation>Μετρημένο
βάθος σκαλοπατιού</translation>
    </message>
    <message>
        <source>  Going  </source>
        <translation>  Πάτημα  </translation>
    </message>
    <message>
        <source>Riser
thickness</source>
        <translation>Πάχος
ρίχτι</translation>
    </message>
    <message>
        <source>Riser
glue margin</source>
        <translation>Περιθώριο κόλλας
ρίχτι</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Ακύρωση</translation>
    </message>
    <message>
        <source>Proceed anyway</source>
        <translation>Συνέχεια παρ' όλα αυτά</translation>
    </message>
    <message>
        <source>Dravik Stairs solution - Fitting information</source>
        <translation>Λύση σκάλας Dravik - Πληροφορίες προσαρμογής</translation>
    </message>
    <message>
        <source>Riser %1</source>
        <translation>Ρίχτι %1</translation>
    </message>
    <message>
        <source>Riser %1-%2</source>
        <translation>Ρίχτι %1-%2</translation>
    </message>
    <message>
        <source>Tread %1</source>
        <translation>Πάτημα %1</translation>
    </message>
    <message>
        <source>Stairs</source>
        <translation>Σκάλα</translation>
    </message>
    <message>
        <source>Step</source>
        <comment>Index of step</comment>
        <translation>Σκαλί</translation>
    </message>
    <message>
        <source>The measurement holds sketches that the stairs did not make: %1.
They are replaced by the tread and riser sketches. Replace them?</source>
        <translation>Η μέτρηση περιέχει σχέδια που δεν έφτιαξε η σκάλα: %1.
Αντικαθίστανται από τα σχέδια πατημάτων και ριχτιών. Να αντικατασταθούν;</translation>
    </message>
    <message>
        <source>The measurement holds tables that the stairs did not make: %1.
They are replaced by the fitting table. Replace them?</source>
        <translation>Η μέτρηση περιέχει πίνακες που δεν έφτιαξε η σκάλα: %1.
Αντικαθίστανται από τον πίνακα προσαρμογής. Να αντικατασταθούν;</translation>
    </message>
    <message>
        <source>Step %1: tread glue margin %2</source>
        <translation>Σκαλοπάτι %1: περιθώριο κόλλας πατήματος %2</translation>
    </message>
    <message>
        <source>Step %1: riser glue margin %2</source>
        <translation>Σκαλοπάτι %1: περιθώριο κόλλας ριχτιού %2</translation>
    </message>
    <message>
        <source>Stone inside the concrete</source>
        <translation>Πέτρα μέσα στο σκυρόδεμα</translation>
    </message>
    <message>
        <source>The stone lies inside the concrete where a glue margin is negative:
%1</source>
        <translation>Όπου το περιθώριο κόλλας είναι αρνητικό, η πέτρα βρίσκεται μέσα στο σκυρόδεμα:
%1</translation>
    </message>
    <message>
        <source>The going is %1, the going measured along the fitting line %2.</source>
        <translation>Το πάτημα είναι %1, το πάτημα που μετρήθηκε κατά μήκος της γραμμής προσαρμογής %2.</translation>
    </message>
    <message>
        <source>Use measured going</source>
        <translation>Χρήση μετρημένου πατήματος</translation>
    </message>
    <message>
        <source>Treads modified</source>
        <translation>Τα πατήματα τροποποιήθηκαν</translation>
    </message>
    <message>
        <source>The treads and risers no longer match the staircase and its settings and are built again.
The changes made to them since they were built will be lost.

Build them again?</source>
        <translation>Τα πατήματα και τα ρίχτια δεν ταιριάζουν πλέον με τη σκάλα και τις ρυθμίσεις της και κατασκευάζονται ξανά.
Οι αλλαγές που έγιναν σε αυτά από την κατασκευή τους θα χαθούν.

Να κατασκευαστούν ξανά;</translation>
    </message>
</context>
<context>
    <name>StairsIdentifyDlgClass</name>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Fitting line</source>
        <translation>Γραμμή προσαρμογής</translation>
    </message>
    <message>
        <source>Front of step</source>
        <translation>Μέτωπο σκαλοπατιού</translation>
    </message>
    <message>
        <source>Identify stairs element</source>
        <translation>Αναγνώριση στοιχείου σκάλας</translation>
    </message>
    <message>
        <source>Index:</source>
        <translation>Δείκτης:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Side A</source>
        <translation>Πλευρά A</translation>
    </message>
    <message>
        <source>Side B</source>
        <translation>Πλευρά B</translation>
    </message>
    <message>
        <source>Top of step</source>
        <translation>Πάνω επιφάνεια σκαλοπατιού</translation>
    </message>
</context>
<context>
    <name>StairsMeasurementState</name>
    <message>
        <source>
When finished press 'Edit' to finalize the sides.</source>
        <translation>
Όταν τελειώσετε πατήστε 'Επεξεργασία' για να ολοκληρώσετε τις πλευρές.</translation>
    </message>
    <message>
        <source>Measure 3 or more points on the floor.</source>
        <translation>Μετρήστε 3 ή περισσότερα σημεία στο δάπεδο.</translation>
    </message>
    <message>
        <source>Measure Z-level of the floor.</source>
        <translation>Μετρήστε το επίπεδο Z του δαπέδου.</translation>
    </message>
    <message>
        <source>Measure front of step %1.</source>
        <translation>Μετρήστε το μέτωπο του σκαλοπατιού %1.</translation>
    </message>
    <message>
        <source>Measure plane and level of the floor.</source>
        <translation>Μετρήστε το επίπεδο και τη στάθμη του δαπέδου.</translation>
    </message>
    <message>
        <source>Measure side A.</source>
        <translation>Μετρήστε την πλευρά A.</translation>
    </message>
    <message>
        <source>Measure side B.</source>
        <translation>Μετρήστε την πλευρά B.</translation>
    </message>
    <message>
        <source>Measure top of step %1.</source>
        <translation>Μετρήστε την πάνω επιφάνεια του σκαλοπατιού %1.</translation>
    </message>
</context>
<context>
    <name>FieldTransfer::TransferFileFrame</name>
    <message>
        <source>Abort</source>
        <translation>Διακοπή</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Ακύρωση</translation>
    </message>
    <message>
        <source>Cannot create Bluetooth directory.</source>
        <translation>Δεν είναι δυνατή η δημιουργία του φακέλου Bluetooth.</translation>
    </message>
    <message>
        <source>Could not load the Intermac DXF Configuration file.
Continue export without the Intermac DXF files?</source>
        <translation>Δεν ήταν δυνατή η φόρτωση του αρχείου διαμόρφωσης DXF Intermac.
Συνέχεια της εξαγωγής χωρίς τα αρχεία DXF Intermac;</translation>
    </message>
    <message>
        <source>Intermac DXF Configuration</source>
        <translation>Διαμόρφωση DXF Intermac</translation>
    </message>
    <message>
        <source>Cannot Copy File</source>
        <translation>Αδύνατη η αντιγραφή αρχείου</translation>
    </message>
    <message>
        <source>Cannot Load Measurement</source>
        <translation>Αδύνατη η φόρτωση μέτρησης</translation>
    </message>
    <message>
        <source>Cannot create a subfolder.</source>
        <translation>Δεν είναι δυνατή η δημιουργία υποφακέλου.</translation>
    </message>
    <message>
        <source>Cannot save project info for:
Project: %1</source>
        <translation>Δεν είναι δυνατή η αποθήκευση των πληροφοριών έργου για:
Έργο: %1</translation>
    </message>
    <message>
        <source>Cannot write to the USB disk.</source>
        <translation>Δεν είναι δυνατή η εγγραφή στον δίσκο USB.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Συνέχεια</translation>
    </message>
    <message>
        <source>Could not load the PDF template for:
Project: %1
File: %2</source>
        <translation>Δεν ήταν δυνατή η φόρτωση του προτύπου PDF για:
Έργο: %1
Αρχείο: %2</translation>
    </message>
    <message>
        <source>Error renaming file
%1</source>
        <translation>Σφάλμα μετονομασίας αρχείου
%1</translation>
    </message>
    <message>
        <source>Exploded View</source>
        <translation>Ανεπτυγμένη όψη</translation>
    </message>
    <message>
        <source>No Profile</source>
        <translation>Χωρίς προφίλ</translation>
    </message>
    <message>
        <source>No Write Access</source>
        <translation>Χωρίς δικαίωμα εγγραφής</translation>
    </message>
    <message>
        <source>No text output profile selected or
profile file does not exist

Continue anyway?</source>
        <translation>Δεν έχει επιλεγεί προφίλ εξόδου κειμένου ή
το αρχείο προφίλ δεν υπάρχει

Συνέχεια παρ' όλα αυτά;</translation>
    </message>
    <message>
        <source>Renaming file failed</source>
        <translation>Η μετονομασία αρχείου απέτυχε</translation>
    </message>
    <message>
        <source>The transfer was prematurely aborted</source>
        <translation>Η μεταφορά διακόπηκε πρόωρα</translation>
    </message>
    <message>
        <source>Transfer Aborted</source>
        <translation>Η μεταφορά διακόπηκε</translation>
    </message>
    <message>
        <source>Transfer Aborted.</source>
        <translation>Η μεταφορά διακόπηκε.</translation>
    </message>
    <message>
        <source>Transfer finished, but these files have no report:
%1</source>
        <translation>Η μεταφορά τελείωσε, αλλά αυτά τα αρχεία δεν έχουν αναφορά:
%1</translation>
    </message>
    <message>
        <source>and %1 more files</source>
        <translation>και %1 ακόμη αρχεία</translation>
    </message>
    <message>
        <source>These files have no report:
%1</source>
        <translation>Αυτά τα αρχεία δεν έχουν αναφορά:
%1</translation>
    </message>
    <message>
        <source>the report template has no page for it.</source>
        <translation>το πρότυπο αναφοράς δεν έχει σελίδα γι’ αυτό.</translation>
    </message>
    <message>
        <source>the measurement holds nothing to draw.</source>
        <translation>η μέτρηση δεν περιέχει τίποτα για σχεδίαση.</translation>
    </message>
    <message>
        <source>Transfer Complete</source>
        <translation>Η μεταφορά ολοκληρώθηκε</translation>
    </message>
    <message>
        <source>Transfer Failed.</source>
        <translation>Η μεταφορά απέτυχε.</translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation>Μεταφορά</translation>
    </message>
    <message>
        <source>Unable to copy file for:
Project: %1
File: %2</source>
        <translation>Αδύνατη η αντιγραφή αρχείου για:
Έργο: %1
Αρχείο: %2</translation>
    </message>
    <message>
        <source>Unable to generate DXF/TXT file for:
Project: %1
File: %2</source>
        <translation>Αδύνατη η δημιουργία αρχείου DXF/TXT για:
Έργο: %1
Αρχείο: %2</translation>
    </message>
    <message>
        <source>Unable to generate DXF/TXT file</source>
        <translation>Αδύνατη η δημιουργία αρχείου DXF/TXT</translation>
    </message>
    <message>
        <source>Unable to generate PDF file for:
Project: %1
File: %2</source>
        <translation>Αδύνατη η δημιουργία αρχείου PDF για:
Έργο: %1
Αρχείο: %2</translation>
    </message>
    <message>
        <source>Unable to generate PDF file</source>
        <translation>Αδύνατη η δημιουργία αρχείου PDF</translation>
    </message>
    <message>
        <source>Unable to generate TqnP file for:
Project: %1</source>
        <translation>Αδύνατη η δημιουργία αρχείου TqnP για:
Έργο: %1</translation>
    </message>
    <message>
        <source>Unable to generate TqnP file</source>
        <translation>Αδύνατη η δημιουργία αρχείου TqnP</translation>
    </message>
    <message>
        <source>Unable to load measurement:
  %1/%2</source>
        <translation>Αδύνατη η φόρτωση της μέτρησης:
  %1/%2</translation>
    </message>
    <message>
        <source>Transfer finished with problems</source>
        <translation>Η μεταφορά ολοκληρώθηκε με προβλήματα</translation>
    </message>
    <message>
        <source>These files were not transferred:
%1</source>
        <translation>Αυτά τα αρχεία δεν μεταφέρθηκαν:
%1</translation>
    </message>
    <message>
        <source>it cannot be loaded.</source>
        <translation>δεν είναι δυνατή η φόρτωσή του.</translation>
    </message>
    <message>
        <source>its copy cannot be written to the medium.</source>
        <translation>δεν είναι δυνατή η εγγραφή του αντιγράφου του στο μέσο.</translation>
    </message>
    <message>
        <source>its copy on the medium failed: %1</source>
        <translation>η αντιγραφή του στο μέσο απέτυχε: %1</translation>
    </message>
    <message>
        <source>the PDF template cannot be loaded.</source>
        <translation>δεν είναι δυνατή η φόρτωση του προτύπου PDF.</translation>
    </message>
    <message>
        <source>its PDF report cannot be written.</source>
        <translation>δεν είναι δυνατή η εγγραφή της αναφοράς PDF του.</translation>
    </message>
    <message>
        <source>a folder of that name is in the way.</source>
        <translation>υπάρχει ήδη φάκελος με αυτό το όνομα στη θέση του.</translation>
    </message>
    <message>
        <source>the medium is full.</source>
        <translation>το μέσο είναι γεμάτο.</translation>
    </message>
    <message>
        <source>it cannot be written to the medium.</source>
        <translation>δεν είναι δυνατή η εγγραφή του στο μέσο.</translation>
    </message>
    <message>
        <source>the sketch contains open shapes.</source>
        <translation>το σκαρίφημα περιέχει ανοιχτά σχήματα.</translation>
    </message>
    <message>
        <source>no macro is defined for profile '%1'.</source>
        <translation>δεν έχει οριστεί μακροεντολή για το προφίλ «%1».</translation>
    </message>
    <message>
        <source>the machine property '%1' has no value the machine takes.</source>
        <translation>η ιδιότητα μηχανής «%1» δεν έχει τιμή που δέχεται η μηχανή.</translation>
    </message>
    <message>
        <source>its content cannot be made from the measurement.</source>
        <translation>δεν είναι δυνατή η δημιουργία του περιεχομένου του από τη μέτρηση.</translation>
    </message>
    <message>
        <source>its content cannot be made from the project information.</source>
        <translation>δεν είναι δυνατή η δημιουργία του περιεχομένου του από τις πληροφορίες του έργου.</translation>
    </message>
    <message>
        <source>These outputs were not written:
%1</source>
        <translation>Αυτά τα αρχεία εξόδου δεν γράφτηκαν:
%1</translation>
    </message>
    <message>
        <source>its PDF report cannot be written: %1</source>
        <translation>δεν είναι δυνατή η εγγραφή της αναφοράς PDF του: %1</translation>
    </message>
    <message>
        <source>the measurement holds no measured points.</source>
        <translation>η μέτρηση δεν περιέχει μετρημένα σημεία.</translation>
    </message>
    <message>
        <source>no contour is made of the measurement&apos;s points yet (points measured: %1).</source>
        <translation>δεν έχει σχηματιστεί ακόμη περίγραμμα από τα σημεία της μέτρησης (μετρημένα σημεία: %1).</translation>
    </message>
    <message>
        <source>Project: %1
File: %2</source>
        <translation>Έργο: %1
Αρχείο: %2</translation>
    </message>
    <message>
        <source>the transfer stopped before it.</source>
        <translation>η μεταφορά σταμάτησε πριν φτάσει σε αυτό.</translation>
    </message>
</context>
<context>
    <name>TransferFileFrameClass</name>
    <message>
        <source>Close</source>
        <translation>Κλείσιμο</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Αρχείο</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Αντιστροφή</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Έργο</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Επιλογή όλων</translation>
    </message>
    <message>
        <source>Select New</source>
        <translation>Επιλογή νέων</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ρυθμίσεις</translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation>Μεταφορά</translation>
    </message>
</context>
<context>
    <name>InfoSettingsWidgetClass</name>
    <message>
        <source>Add</source>
        <translation>Προσθήκη</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Επεξεργασία</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Εξαγωγή</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Εισαγωγή</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>Λογότυπο</translation>
    </message>
    <message>
        <source>Measurement Template</source>
        <translation>Πρότυπο μέτρησης</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Όνομα</translation>
    </message>
    <message>
        <source>Pdf Template</source>
        <translation>Πρότυπο PDF</translation>
    </message>
    <message>
        <source>Project Template</source>
        <translation>Πρότυπο έργου</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Αφαίρεση</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>Πρότυπα</translation>
    </message>
</context>
<context>
    <name>NewInfoConfigDlgClass</name>
    <message>
        <source>Based on</source>
        <translation>Βάσει</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Όνομα</translation>
    </message>
    <message>
        <source>New Info Configuration</source>
        <translation>Νέα διαμόρφωση πληροφοριών</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>NewInfoConfigDlg</name>
    <message>
        <source>Invalid Name</source>
        <translation>Μη έγκυρο όνομα</translation>
    </message>
    <message>
        <source>Name cannot be empty.</source>
        <translation>Το όνομα δεν μπορεί να είναι κενό.</translation>
    </message>
    <message>
        <source>The name is already in use.</source>
        <translation>Το όνομα χρησιμοποιείται ήδη.</translation>
    </message>
</context>
<context>
    <name>RemarksDlgClass</name>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Edit Template</source>
        <translation>Επεξεργασία προτύπου</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Save as default</source>
        <translation>Αποθήκευση ως προεπιλογή</translation>
    </message>
</context>
<context>
    <name>RemarksDlg</name>
    <message>
        <source>Could not save the template as default.</source>
        <translation>Δεν ήταν δυνατή η αποθήκευση του προτύπου ως προεπιλογής.</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>Εσωτερικό σφάλμα</translation>
    </message>
</context>
<context>
    <name>MsrAttrFrameClass</name>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Edit Template</source>
        <translation>Επεξεργασία προτύπου</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Save as default</source>
        <translation>Αποθήκευση ως προεπιλογή</translation>
    </message>
</context>
<context>
    <name>MsrAttrFrame</name>
    <message>
        <source>Could not save the template as default.</source>
        <translation>Δεν ήταν δυνατή η αποθήκευση του προτύπου ως προεπιλογής.</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>Εσωτερικό σφάλμα</translation>
    </message>
    <message>
        <source>Project Info Modified</source>
        <translation>Οι πληροφορίες έργου άλλαξαν</translation>
    </message>
    <message>
        <source>Save Failed</source>
        <translation>Η αποθήκευση απέτυχε</translation>
    </message>
    <message>
        <source>The project info is modified.
Save the changes?</source>
        <translation>Οι πληροφορίες του έργου άλλαξαν.
Αποθήκευση των αλλαγών;</translation>
    </message>
    <message>
        <source>Unable to save the project info.</source>
        <translation>Αδύνατη η αποθήκευση των πληροφοριών του έργου.</translation>
    </message>
</context>
<context>
    <name>ModelDxfSettingsWidget</name>
    <message>
        <source>Hide Advanced</source>
        <translation>Απόκρυψη προχωρημένων</translation>
    </message>
    <message>
        <source>Line Indent:</source>
        <translation>Εσοχή γραμμής:</translation>
    </message>
    <message>
        <source>Show Advanced</source>
        <translation>Εμφάνιση προχωρημένων</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Πλάτος:</translation>
    </message>
</context>
<context>
    <name>ModelDxfSettingsWidgetClass</name>
    <message>
        <source>2D Polylines</source>
        <translation>Πολυγραμμές 2D</translation>
    </message>
    <message>
        <source>3D Polylines</source>
        <translation>Πολυγραμμές 3D</translation>
    </message>
    <message>
        <source>Advanced Format</source>
        <translation>Προχωρημένη μορφή</translation>
    </message>
    <message>
        <source>Alignment:</source>
        <translation>Στοίχιση:</translation>
    </message>
    <message>
        <source>Compatibility (2D only)</source>
        <translation>Συμβατότητα (μόνο 2D)</translation>
    </message>
    <message>
        <source>Contours</source>
        <translation>Περιγράμματα</translation>
    </message>
    <message>
        <source>Decimals:</source>
        <translation>Δεκαδικά:</translation>
    </message>
    <message>
        <source>Draw Z-coordinates</source>
        <translation>Σχεδίαση συντεταγμένων Z</translation>
    </message>
    <message>
        <source>Extra:</source>
        <translation>Επιπλέον:</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Μορφή</translation>
    </message>
    <message>
        <source>Group Codes</source>
        <translation>Κωδικοί ομάδων</translation>
    </message>
    <message>
        <source>IPT points</source>
        <translation>Σημεία IPT</translation>
    </message>
    <message>
        <source>Leap Points</source>
        <translation>Σημεία μετάβασης</translation>
    </message>
    <message>
        <source>Level Symbol</source>
        <translation>Σύμβολο στάθμης</translation>
    </message>
    <message>
        <source>Line Indent:</source>
        <translation>Εσοχή γραμμής:</translation>
    </message>
    <message>
        <source>Lines &amp;&amp; Arcs</source>
        <translation>Γραμμές &amp;&amp; τόξα</translation>
    </message>
    <message>
        <source>Machine Origin</source>
        <translation>Αρχή μηχανής</translation>
    </message>
    <message>
        <source>Measurement:</source>
        <translation>Μέτρηση:</translation>
    </message>
    <message>
        <source>New Lines:</source>
        <translation>Αλλαγές γραμμής:</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Έξοδος</translation>
    </message>
    <message>
        <source>Raw Lines</source>
        <translation>Ακατέργαστες γραμμές</translation>
    </message>
    <message>
        <source>Reverse Extrusion Direction</source>
        <translation>Αντίστροφη κατεύθυνση εξώθησης</translation>
    </message>
    <message>
        <source>Sampling points</source>
        <translation>Σημεία δειγματοληψίας</translation>
    </message>
    <message>
        <source>Show advanced</source>
        <translation>Εμφάνιση προχωρημένων</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Τυπικός</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Τύπος</translation>
    </message>
</context>
<context>
    <name>PdfSettingsDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>PDF Settings</source>
        <translation>Ρυθμίσεις PDF</translation>
    </message>
</context>
<context>
    <name>PdfSettingsWidget</name>
    <message>
        <source>Dashed</source>
        <translation>Διακεκομμένη</translation>
    </message>
    <message>
        <source>Dotted</source>
        <translation>Στικτή</translation>
    </message>
    <message>
        <source>Indicate profile ends</source>
        <translation>Σήμανση άκρων προφίλ</translation>
    </message>
    <message>
        <source>Line color:</source>
        <translation>Χρώμα γραμμής:</translation>
    </message>
    <message>
        <source>Line length:</source>
        <translation>Μήκος γραμμής:</translation>
    </message>
    <message>
        <source>Line type:</source>
        <translation>Τύπος γραμμής:</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>Συνεχής</translation>
    </message>
</context>
<context>
    <name>FieldTransfer::PrintPreviewFrame</name>
    <message>
        <source>Could not load the PDF Template.</source>
        <translation>Δεν ήταν δυνατή η φόρτωση του προτύπου PDF.</translation>
    </message>
    <message>
        <source>Please import a PDF Template.</source>
        <translation>Εισαγάγετε ένα πρότυπο PDF.</translation>
    </message>
    <message>
        <source>Template Error</source>
        <translation>Σφάλμα προτύπου</translation>
    </message>
</context>
<context>
    <name>FieldTransfer::PrintPreviewPdfWidget</name>
    <message>
        <source>Preview not available.
Create at least one sketch.</source>
        <translation>Η προεπισκόπηση δεν είναι διαθέσιμη.
Δημιουργήστε τουλάχιστον ένα σκαρίφημα.</translation>
    </message>
</context>
<context>
    <name>SketchDxfSettingsWidgetClass</name>
    <message>
        <source>Show advanced</source>
        <translation>Εμφάνιση προχωρημένων</translation>
    </message>
    <message>
        <source>Advanced Format</source>
        <translation>Προχωρημένη μορφή</translation>
    </message>
    <message>
        <source>Alignment:</source>
        <translation>Στοίχιση:</translation>
    </message>
    <message>
        <source>CR LF</source>
        <translation>CR LF</translation>
    </message>
    <message>
        <source>Compatibility (2D only)</source>
        <translation>Συμβατότητα (μόνο 2D)</translation>
    </message>
    <message>
        <source>Contours/Profiles</source>
        <translation>Περιγράμματα/Προφίλ</translation>
    </message>
    <message>
        <source>Decimals:</source>
        <translation>Δεκαδικά:</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Διαστάσεις</translation>
    </message>
    <message>
        <source>Extra:</source>
        <translation>Επιπλέον:</translation>
    </message>
    <message>
        <source>Force layer name:</source>
        <translation>Επιβολή ονόματος επιπέδου:</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Μορφή</translation>
    </message>
    <message>
        <source>Free-hand Drawings</source>
        <translation>Σχέδια με το χέρι</translation>
    </message>
    <message>
        <source>Group Codes</source>
        <translation>Κωδικοί ομάδων</translation>
    </message>
    <message>
        <source>LF</source>
        <translation>LF</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>Επίπεδα</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Αριστερά</translation>
    </message>
    <message>
        <source>Lines and arcs</source>
        <translation>Γραμμές και τόξα</translation>
    </message>
    <message>
        <source>New Lines:</source>
        <translation>Αλλαγές γραμμής:</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Έξοδος</translation>
    </message>
    <message>
        <source>Polylines</source>
        <translation>Πολυγραμμές</translation>
    </message>
    <message>
        <source>Reverse Extrusion Direction</source>
        <translation>Αντίστροφη κατεύθυνση εξώθησης</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Δεξιά</translation>
    </message>
    <message>
        <source>Sketch:</source>
        <translation>Σκαρίφημα:</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Κανονικός</translation>
    </message>
    <message>
        <source>Text Labels</source>
        <translation>Ετικέτες κειμένου</translation>
    </message>
    <message>
        <source>Text Size:</source>
        <translation>Μέγεθος κειμένου:</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Τύπος</translation>
    </message>
</context>
<context>
    <name>FieldTransfer::SketchDxfSettingsWidget</name>
    <message>
        <source>Hide Advanced</source>
        <translation>Απόκρυψη προχωρημένων</translation>
    </message>
    <message>
        <source>Line Indent:</source>
        <translation>Εσοχή γραμμής:</translation>
    </message>
    <message>
        <source>Show Advanced</source>
        <translation>Εμφάνιση προχωρημένων</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Πλάτος:</translation>
    </message>
</context>
<context>
    <name>TextOutProfileFrameClass</name>
    <message>
        <source>(#p = project)</source>
        <translation>(#p = έργο)</translation>
    </message>
    <message>
        <source>Arc Ccw</source>
        <translation>Τόξο αριστερόστροφα</translation>
    </message>
    <message>
        <source>Arc Cw</source>
        <translation>Τόξο δεξιόστροφα</translation>
    </message>
    <message>
        <source>Arc Tol.</source>
        <translation>Ανοχή τόξου</translation>
    </message>
    <message>
        <source>Auto Append Linefeed</source>
        <translation>Αυτόματη προσθήκη αλλαγής γραμμής</translation>
    </message>
    <message>
        <source>CR+LF</source>
        <translation>CR+LF</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Κύκλος</translation>
    </message>
    <message>
        <source>Contour</source>
        <translation>Περίγραμμα</translation>
    </message>
    <message>
        <source>Footer</source>
        <translation>Υποσέλιδο</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Μορφή</translation>
    </message>
    <message>
        <source>Generate Aggregate Text File</source>
        <translation>Δημιουργία συγκεντρωτικού αρχείου κειμένου</translation>
    </message>
    <message>
        <source>Generate Arcs</source>
        <translation>Δημιουργία τόξων</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>Κεφαλίδα</translation>
    </message>
    <message>
        <source>LF only</source>
        <translation>Μόνο LF</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Επίπεδο</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Γραμμή</translation>
    </message>
    <message>
        <source>Line Number Increment</source>
        <translation>Βήμα αρίθμησης γραμμών</translation>
    </message>
    <message>
        <source>Linefeeds as:</source>
        <translation>Αλλαγές γραμμής ως:</translation>
    </message>
    <message>
        <source>Max. Arc Radius</source>
        <translation>Μέγ. ακτίνα τόξου</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Μετακίνηση</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Όνομα</translation>
    </message>
    <message>
        <source>Output Raw Data</source>
        <translation>Έξοδος ακατέργαστων δεδομένων</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>Σημείο</translation>
    </message>
    <message>
        <source>Specification</source>
        <translation>Προδιαγραφή</translation>
    </message>
    <message>
        <source>Split Arcs &gt;180°</source>
        <translation>Διαίρεση τόξων &gt;180°</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
</context>
<context>
    <name>FieldTransfer::TextOutProfileFrame</name>
    <message>
        <source>Abs Center X (2 dec)</source>
        <translation>Απόλ. κέντρο X (2 δεκ.)</translation>
    </message>
    <message>
        <source>Abs Center Y (2 dec)</source>
        <translation>Απόλ. κέντρο Y (2 δεκ.)</translation>
    </message>
    <message>
        <source>Abs X (2 dec)</source>
        <translation>Απόλ. X (2 δεκ.)</translation>
    </message>
    <message>
        <source>Abs X (3 dec)</source>
        <translation>Απόλ. X (3 δεκ.)</translation>
    </message>
    <message>
        <source>Abs Y (1 dec)</source>
        <translation>Απόλ. Y (1 δεκ.)</translation>
    </message>
    <message>
        <source>Abs Y (3 dec)</source>
        <translation>Απόλ. Y (3 δεκ.)</translation>
    </message>
    <message>
        <source>Abs Z (3 dec)</source>
        <translation>Απόλ. Z (3 δεκ.)</translation>
    </message>
    <message>
        <source>Cannot write profile file.</source>
        <translation>Δεν είναι δυνατή η εγγραφή του αρχείου προφίλ.</translation>
    </message>
    <message>
        <source>Carriage Return</source>
        <translation>Επιστροφή κεφαλής</translation>
    </message>
    <message>
        <source>Contour number</source>
        <translation>Αριθμός περιγράμματος</translation>
    </message>
    <message>
        <source>Could not create the new profile.</source>
        <translation>Δεν ήταν δυνατή η δημιουργία του νέου προφίλ.</translation>
    </message>
    <message>
        <source>Current date</source>
        <translation>Τρέχουσα ημερομηνία</translation>
    </message>
    <message>
        <source>Current time</source>
        <translation>Τρέχουσα ώρα</translation>
    </message>
    <message>
        <source>Date measured</source>
        <translation>Ημερομηνία μέτρησης</translation>
    </message>
    <message>
        <source>Error On Write</source>
        <translation>Σφάλμα εγγραφής</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Όνομα αρχείου</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>Εσωτερικό σφάλμα</translation>
    </message>
    <message>
        <source>Invalid Name</source>
        <translation>Μη έγκυρο όνομα</translation>
    </message>
    <message>
        <source>Layer name</source>
        <translation>Όνομα επιπέδου</translation>
    </message>
    <message>
        <source>Layer number</source>
        <translation>Αριθμός επιπέδου</translation>
    </message>
    <message>
        <source>Line number</source>
        <translation>Αριθμός γραμμής</translation>
    </message>
    <message>
        <source>New line</source>
        <translation>Νέα γραμμή</translation>
    </message>
    <message>
        <source>No Aggregate Name</source>
        <translation>Χωρίς όνομα συγκεντρωτικού αρχείου</translation>
    </message>
    <message>
        <source>No Name</source>
        <translation>Χωρίς όνομα</translation>
    </message>
    <message>
        <source>Project name</source>
        <translation>Όνομα έργου</translation>
    </message>
    <message>
        <source>Radius (4 dec)</source>
        <translation>Ακτίνα (4 δεκ.)</translation>
    </message>
    <message>
        <source>Rel Center X (2 dec)</source>
        <translation>Σχετ. κέντρο X (2 δεκ.)</translation>
    </message>
    <message>
        <source>Rel Center Y (2 dec)</source>
        <translation>Σχετ. κέντρο Y (2 δεκ.)</translation>
    </message>
    <message>
        <source>Rel Center Z (2 dec)</source>
        <translation>Σχετ. κέντρο Z (2 δεκ.)</translation>
    </message>
    <message>
        <source>Rel X (2 dec)</source>
        <translation>Σχετ. X (2 δεκ.)</translation>
    </message>
    <message>
        <source>Rel X (3 dec)</source>
        <translation>Σχετ. X (3 δεκ.)</translation>
    </message>
    <message>
        <source>Rel Y (1 dec)</source>
        <translation>Σχετ. Y (1 δεκ.)</translation>
    </message>
    <message>
        <source>Rel Y (3 dec)</source>
        <translation>Σχετ. Y (3 δεκ.)</translation>
    </message>
    <message>
        <source>Rel Z (3 dec)</source>
        <translation>Σχετ. Z (3 δεκ.)</translation>
    </message>
    <message>
        <source>The name cannot be empty.</source>
        <translation>Το όνομα δεν μπορεί να είναι κενό.</translation>
    </message>
    <message>
        <source>The name cannot be used as a file name.</source>
        <translation>Το όνομα δεν μπορεί να χρησιμοποιηθεί ως όνομα αρχείου.</translation>
    </message>
    <message>
        <source>The name is already in use.</source>
        <translation>Το όνομα χρησιμοποιείται ήδη.</translation>
    </message>
    <message>
        <source>Time measured</source>
        <translation>Ώρα μέτρησης</translation>
    </message>
    <message>
        <source>You have not specified a name for the aggregate text file.</source>
        <translation>Δεν έχετε δώσει όνομα για το συγκεντρωτικό αρχείο κειμένου.</translation>
    </message>
    <message>
        <source>You have not specified a name for this profile.</source>
        <translation>Δεν έχετε δώσει όνομα σε αυτό το προφίλ.</translation>
    </message>
    <message>
        <source>Invalid Value</source>
        <translation>Μη έγκυρη τιμή</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be a whole number.</source>
        <translation>Το «%1» πρέπει να είναι ακέραιος αριθμός.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be a number.</source>
        <translation>Το «%1» πρέπει να είναι αριθμός.</translation>
    </message>
    <message>
        <source>Invalid Separator</source>
        <translation>Μη έγκυρο διαχωριστικό</translation>
    </message>
    <message>
        <source>In &quot;%1&quot;, nothing stands between %2 and %3: their numbers would run together.
Put a blank or a comma between them.</source>
        <translation>Στο «%1», τίποτα δεν βρίσκεται ανάμεσα στα %2 και %3: οι αριθμοί τους θα ενώνονταν.
Βάλτε ένα κενό ή ένα κόμμα ανάμεσά τους.</translation>
    </message>
    <message>
        <source>In &quot;%1&quot;, only the decimal sign &quot;.&quot; stands between %2 and %3: their numbers would run together.
Put a blank or a comma between them.</source>
        <translation>Στο «%1», μόνο η υποδιαστολή «.» βρίσκεται ανάμεσα στα %2 και %3: οι αριθμοί τους θα ενώνονταν.
Βάλτε ένα κενό ή ένα κόμμα ανάμεσά τους.</translation>
    </message>
</context>
<context>
    <name>TransferSettingsWidgetClass</name>
    <message>
        <source>Add</source>
        <translation>Προσθήκη</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Διαμόρφωση</translation>
    </message>
    <message>
        <source>DXF</source>
        <translation>DXF</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Κατεύθυνση</translation>
    </message>
    <message>
        <source>Donatoni DXF</source>
        <translation>Donatoni DXF</translation>
    </message>
    <message>
        <source>Exploded view</source>
        <translation>Ανεπτυγμένη όψη</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Εισαγωγή</translation>
    </message>
    <message>
        <source>Intermac DXF</source>
        <translation>Intermac DXF</translation>
    </message>
    <message>
        <source>Machine Macro</source>
        <translation>Μακροεντολή μηχανής</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Μέτρηση</translation>
    </message>
    <message>
        <source>Measurement - DXF Settings</source>
        <translation>Μέτρηση - Ρυθμίσεις DXF</translation>
    </message>
    <message>
        <source>Measurement - TXT Settings</source>
        <translation>Μέτρηση - Ρυθμίσεις TXT</translation>
    </message>
    <message>
        <source>Morvek DXF</source>
        <translation>Morvek DXF</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Όνομα</translation>
    </message>
    <message>
        <source>Overall</source>
        <translation>Γενικά</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Παράμετροι</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Προφίλ</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Προφίλ</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Ιδιότητες</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Αφαίρεση</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Αναφορά</translation>
    </message>
    <message>
        <source>Report - PDF Settings</source>
        <translation>Αναφορά - Ρυθμίσεις PDF</translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation>Επαναφορά προεπιλογών</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ρυθμίσεις</translation>
    </message>
    <message>
        <source>Sketch</source>
        <translation>Σκαρίφημα</translation>
    </message>
    <message>
        <source>Sketch - DXF Morvek Settings</source>
        <translation>Σκαρίφημα - Ρυθμίσεις DXF Morvek</translation>
    </message>
    <message>
        <source>Sketch - DXF Settings</source>
        <translation>Σκαρίφημα - Ρυθμίσεις DXF</translation>
    </message>
    <message>
        <source>Sketch - Intermac DXF Settings</source>
        <translation>Σκαρίφημα - Ρυθμίσεις Intermac DXF</translation>
    </message>
    <message>
        <source>TXT</source>
        <translation>TXT</translation>
    </message>
    <message>
        <source>TXT Remarks</source>
        <translation>Παρατηρήσεις TXT</translation>
    </message>
    <message>
        <source>The DXF settings of the sketch will be used!</source>
        <translation>Θα χρησιμοποιηθούν οι ρυθμίσεις DXF του σκαριφήματος!</translation>
    </message>
    <message>
        <source>Toolside</source>
        <translation>Πλευρά εργαλείου</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Τιμή</translation>
    </message>
    <message>
        <source>XML Info</source>
        <translation>Πληροφορίες XML</translation>
    </message>
</context>
<context>
    <name>FieldTransfer::TransferSettingsWidget</name>
    <message>
        <source>Are you sure?</source>
        <translation>Είστε βέβαιοι;</translation>
    </message>
    <message>
        <source>CCW</source>
        <translation>Αριστερόστροφα</translation>
    </message>
    <message>
        <source>CW</source>
        <translation>Δεξιόστροφα</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Ακύρωση</translation>
    </message>
    <message>
        <source>Could not load the configuraton file.</source>
        <translation>Δεν ήταν δυνατή η φόρτωση του αρχείου διαμόρφωσης.</translation>
    </message>
    <message>
        <source>Could not load the profile file.</source>
        <translation>Δεν ήταν δυνατή η φόρτωση του αρχείου προφίλ.</translation>
    </message>
    <message>
        <source>Could not remove the configuration.</source>
        <translation>Δεν ήταν δυνατή η αφαίρεση της διαμόρφωσης.</translation>
    </message>
    <message>
        <source>Could not remove the old file, please try again.</source>
        <translation>Δεν ήταν δυνατή η αφαίρεση του παλιού αρχείου, δοκιμάστε ξανά.</translation>
    </message>
    <message>
        <source>Could not remove the profile.</source>
        <translation>Δεν ήταν δυνατή η αφαίρεση του προφίλ.</translation>
    </message>
    <message>
        <source>Could not store the configuration to the Tracelon.</source>
        <translation>Δεν ήταν δυνατή η αποθήκευση της διαμόρφωσης στο Tracelon.</translation>
    </message>
    <message>
        <source>Current settings will be lost if you restore the default Morvek DXF settings.</source>
        <translation>Οι τρέχουσες ρυθμίσεις θα χαθούν αν επαναφέρετε τις προεπιλεγμένες ρυθμίσεις DXF Morvek.</translation>
    </message>
    <message>
        <source>Import Intermac DXF Configuration</source>
        <translation>Εισαγωγή διαμόρφωσης Intermac DXF</translation>
    </message>
    <message>
        <source>Intermac DXF Configuration</source>
        <translation>Διαμόρφωση Intermac DXF</translation>
    </message>
    <message>
        <source>Intermac DXF Configurations</source>
        <translation>Διαμορφώσεις Intermac DXF</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>Εσωτερικό σφάλμα</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Αριστερά</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>Δ/Υ</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Όνομα:</translation>
    </message>
    <message>
        <source>New Text Profile</source>
        <translation>Νέο προφίλ κειμένου</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Αντικατάσταση</translation>
    </message>
    <message>
        <source>Profile Changed</source>
        <translation>Το προφίλ άλλαξε</translation>
    </message>
    <message>
        <source>Restore Morvek DXF Settings</source>
        <translation>Επαναφορά ρυθμίσεων DXF Morvek</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Δεξιά</translation>
    </message>
    <message>
        <source>Save changes to profile?</source>
        <translation>Αποθήκευση αλλαγών στο προφίλ;</translation>
    </message>
    <message>
        <source>Text Profile</source>
        <translation>Προφίλ κειμένου</translation>
    </message>
    <message>
        <source>The file name cannot be used as a configuration name.</source>
        <translation>Το όνομα του αρχείου δεν μπορεί να χρησιμοποιηθεί ως όνομα διαμόρφωσης.</translation>
    </message>
    <message>
        <source>The file type is not supported.</source>
        <translation>Ο τύπος αρχείου δεν υποστηρίζεται.</translation>
    </message>
    <message>
        <source>The following file will be removed:
  %1</source>
        <translation>Το ακόλουθο αρχείο θα αφαιρεθεί:
  %1</translation>
    </message>
    <message>
        <source>There is already a configuration with the name '%1'.
Do you want to overwrite it?</source>
        <translation>Υπάρχει ήδη διαμόρφωση με το όνομα '%1'.
Θέλετε να την αντικαταστήσετε;</translation>
    </message>
    <message>
        <source>XML Files</source>
        <translation>Αρχεία XML</translation>
    </message>
</context>
<context>
    <name>CommandInsertCutoutFromBaseline</name>
    <message>
        <source>Invalid Element</source>
        <translation>Μη έγκυρο στοιχείο</translation>
    </message>
    <message>
        <source>No Baseline Selected</source>
        <translation>Δεν επιλέχθηκε γραμμή βάσης</translation>
    </message>
    <message>
        <source>You have to select a line.</source>
        <translation>Πρέπει να επιλέξετε μια γραμμή.</translation>
    </message>
    <message>
        <source>You need to select the baseline where the cutout will be placed on.</source>
        <translation>Επιλέξτε τη γραμμή βάσης πάνω στην οποία θα τοποθετηθεί το άνοιγμα.</translation>
    </message>
</context>
<context>
    <name>CommandInsertCutoutFromCenterline</name>
    <message>
        <source>Apply</source>
        <translation>Εφαρμογή</translation>
    </message>
    <message>
        <source>Insert Cutout</source>
        <translation>Εισαγωγή ανοίγματος</translation>
    </message>
    <message>
        <source>Offset to baseline</source>
        <translation>Απόσταση από γραμμή βάσης</translation>
    </message>
    <message>
        <source>Please select a line.</source>
        <translation>Επιλέξτε μια γραμμή.</translation>
    </message>
    <message>
        <source>Rotate %1</source>
        <translation>Περιστροφή %1</translation>
    </message>
    <message>
        <source>Single Plane Only</source>
        <translation>Μόνο ένα επίπεδο</translation>
    </message>
    <message>
        <source>Step 1 / 3: Select the center line.</source>
        <translation>Βήμα 1 / 3: Επιλέξτε την κεντρική γραμμή.</translation>
    </message>
    <message>
        <source>Step 2 / 3: Select the base line.</source>
        <translation>Βήμα 2 / 3: Επιλέξτε τη γραμμή βάσης.</translation>
    </message>
    <message>
        <source>Step 3 / 3: Press 'Apply' or select center line.</source>
        <translation>Βήμα 3 / 3: Πατήστε 'Εφαρμογή' ή επιλέξτε κεντρική γραμμή.</translation>
    </message>
    <message>
        <source>The elements must lie in the same plane.</source>
        <translation>Τα στοιχεία πρέπει να βρίσκονται στο ίδιο επίπεδο.</translation>
    </message>
    <message>
        <source>You have selected the same element again.</source>
        <translation>Επιλέξατε ξανά το ίδιο στοιχείο.</translation>
    </message>
</context>
<context>
    <name>CommandInsertFile</name>
    <message>
        <source>No Reference Points</source>
        <translation>Χωρίς σημεία αναφοράς</translation>
    </message>
    <message>
        <source>Press 'Next' to confirm or reselect the first reference point.</source>
        <translation>Πατήστε 'Επόμενο' για επιβεβαίωση ή επιλέξτε ξανά το πρώτο σημείο αναφοράς.</translation>
    </message>
    <message>
        <source>Select the first reference point for location.</source>
        <translation>Επιλέξτε το πρώτο σημείο αναφοράς για τη θέση.</translation>
    </message>
    <message>
        <source>Select the second reference point for direction.</source>
        <translation>Επιλέξτε το δεύτερο σημείο αναφοράς για την κατεύθυνση.</translation>
    </message>
    <message>
        <source>Select the two reference points.</source>
        <translation>Επιλέξτε τα δύο σημεία αναφοράς.</translation>
    </message>
    <message>
        <source>Single Plane Only</source>
        <translation>Μόνο ένα επίπεδο</translation>
    </message>
    <message>
        <source>The elements must lie in the same plane.</source>
        <translation>Τα στοιχεία πρέπει να βρίσκονται στο ίδιο επίπεδο.</translation>
    </message>
</context>
<context>
    <name>CommandSeam</name>
    <message>
        <source>Cannot create a seam to the selected element.</source>
        <translation>Δεν είναι δυνατή η δημιουργία αρμού προς το επιλεγμένο στοιχείο.</translation>
    </message>
    <message>
        <source>Cannot offset the seam with the selected direction and length.</source>
        <translation>Δεν είναι δυνατή η μετατόπιση του αρμού με την επιλεγμένη κατεύθυνση και απόσταση.</translation>
    </message>
    <message>
        <source>Invalid Offset</source>
        <translation>Μη έγκυρη μετατόπιση</translation>
    </message>
    <message>
        <source>Invalid Selection</source>
        <translation>Μη έγκυρη επιλογή</translation>
    </message>
    <message>
        <source>Select the line or arc from which the seam must be created.</source>
        <translation>Επιλέξτε τη γραμμή ή το τόξο από το οποίο πρέπει να ξεκινά ο αρμός.</translation>
    </message>
    <message>
        <source>Select the point from which the seam must be created.</source>
        <translation>Επιλέξτε το σημείο από το οποίο πρέπει να ξεκινά ο αρμός.</translation>
    </message>
    <message>
        <source>Select until which line or arc the seam must be created.</source>
        <translation>Επιλέξτε τη γραμμή ή το τόξο μέχρι το οποίο πρέπει να φτάνει ο αρμός.</translation>
    </message>
    <message>
        <source>Select until which point the seam must be created.</source>
        <translation>Επιλέξτε το σημείο μέχρι το οποίο πρέπει να φτάνει ο αρμός.</translation>
    </message>
    <message>
        <source>The elements must lie in the same plane.</source>
        <translation>Τα στοιχεία πρέπει να βρίσκονται στο ίδιο επίπεδο.</translation>
    </message>
    <message>
        <source>You have selected the same element again.</source>
        <translation>Επιλέξατε ξανά το ίδιο στοιχείο.</translation>
    </message>
</context>
<context>
    <name>InsertCutoutPanelClass</name>
    <message>
        <source>Apply</source>
        <translation>Εφαρμογή</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Συνέχεια</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>Αναστροφή</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Αριστερά</translation>
    </message>
    <message>
        <source>Move:</source>
        <translation>Μετακίνηση:</translation>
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
        <source>Select a point to center the cutout on or move it manually.</source>
        <translation>Επιλέξτε ένα σημείο για το κέντρο του ανοίγματος ή μετακινήστε το χειροκίνητα.</translation>
    </message>
    <message>
        <source>Select the baseline for the cutout.</source>
        <translation>Επιλέξτε τη γραμμή βάσης για το άνοιγμα.</translation>
    </message>
</context>
<context>
    <name>InsertFileDialog</name>
    <message>
        <source>Not all of the file was imported</source>
        <translation>Δεν εισήχθη ολόκληρο το αρχείο</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Ακύρωση</translation>
    </message>
    <message>
        <source>Could not load the dxf file.
Most likely the file is corrupt.</source>
        <translation>Αδύνατη η φόρτωση του αρχείου dxf.
Το αρχείο είναι πιθανώς κατεστραμμένο.</translation>
    </message>
    <message>
        <source>DXF Files</source>
        <translation>Αρχεία DXF</translation>
    </message>
    <message>
        <source>Invalid File</source>
        <translation>Μη έγκυρο αρχείο</translation>
    </message>
    <message>
        <source>Loading the dxf file...</source>
        <translation>Φόρτωση του αρχείου dxf...</translation>
    </message>
    <message>
        <source>No reference points</source>
        <translation>Χωρίς σημεία αναφοράς</translation>
    </message>
    <message>
        <source>Nothing to import</source>
        <translation>Τίποτα για εισαγωγή</translation>
    </message>
    <message>
        <source>Only measurements with a single plane can be imported.</source>
        <translation>Μπορούν να εισαχθούν μόνο μετρήσεις με ένα επίπεδο.</translation>
    </message>
    <message>
        <source>Open anyway</source>
        <translation>Άνοιγμα παρ' όλα αυτά</translation>
    </message>
    <message>
        <source>Performance may suffer when opening this file.</source>
        <translation>Το άνοιγμα αυτού του αρχείου μπορεί να επιβραδύνει το πρόγραμμα.</translation>
    </message>
    <message>
        <source>Press 'ok' to continue or reselect the first point.</source>
        <translation>Πατήστε 'ok' για συνέχεια ή επιλέξτε ξανά το πρώτο σημείο.</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>Επιλογή αρχείου</translation>
    </message>
    <message>
        <source>Select the first reference point for location.</source>
        <translation>Επιλέξτε το πρώτο σημείο αναφοράς για τη θέση.</translation>
    </message>
    <message>
        <source>Select the second point for direction.</source>
        <translation>Επιλέξτε το δεύτερο σημείο για την κατεύθυνση.</translation>
    </message>
    <message>
        <source>Select the two reference points that are required
to insert the file in your measurement.</source>
        <translation>Επιλέξτε τα δύο σημεία αναφοράς που απαιτούνται
για την εισαγωγή του αρχείου στη μέτρησή σας.</translation>
    </message>
    <message>
        <source>The dxf file does not contain any data.</source>
        <translation>Το αρχείο dxf δεν περιέχει δεδομένα.</translation>
    </message>
    <message>
        <source>The file could not be opened.
Most likely the file is corrupt.</source>
        <translation>Αδύνατο το άνοιγμα του αρχείου.
Το αρχείο είναι πιθανώς κατεστραμμένο.</translation>
    </message>
    <message>
        <source>The file does not contain any data or
no data could be imported.</source>
        <translation>Το αρχείο δεν περιέχει δεδομένα ή
δεν ήταν δυνατή η εισαγωγή δεδομένων.</translation>
    </message>
    <message>
        <source>The file does not contain any data.</source>
        <translation>Το αρχείο δεν περιέχει δεδομένα.</translation>
    </message>
    <message>
        <source>The selected file does not contain any data.
Select a different file to import.</source>
        <translation>Το επιλεγμένο αρχείο δεν περιέχει δεδομένα.
Επιλέξτε άλλο αρχείο για εισαγωγή.</translation>
    </message>
    <message>
        <source>The size of the selected file is %1 MB.</source>
        <translation>Το μέγεθος του επιλεγμένου αρχείου είναι %1 MB.</translation>
    </message>
    <message>
        <source>Tracelon Files</source>
        <translation>Αρχεία Tracelon</translation>
    </message>
</context>
<context>
    <name>InsertFileDialogClass</name>
    <message>
        <source>Cancel</source>
        <translation>Ακύρωση</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Αρχείο:</translation>
    </message>
    <message>
        <source>Insert 2D File</source>
        <translation>Εισαγωγή αρχείου 2D</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>InsertFilePanelClass</name>
    <message>
        <source>Apply</source>
        <translation>Εφαρμογή</translation>
    </message>
    <message>
        <source>CCW</source>
        <translation>Αριστερόστροφα</translation>
    </message>
    <message>
        <source>CW</source>
        <translation>Δεξιόστροφα</translation>
    </message>
    <message>
        <source>Manually move the item, press Apply when done.</source>
        <translation>Μετακινήστε το στοιχείο χειροκίνητα και πατήστε Εφαρμογή στο τέλος.</translation>
    </message>
    <message>
        <source>Manually rotate the item, press Apply when done.</source>
        <translation>Περιστρέψτε το στοιχείο χειροκίνητα και πατήστε Εφαρμογή στο τέλος.</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Μετακίνηση</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Επόμενο</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Περιστροφή</translation>
    </message>
    <message>
        <source>Select the first reference point.</source>
        <translation>Επιλέξτε το πρώτο σημείο αναφοράς.</translation>
    </message>
</context>
<context>
    <name>QAbstractTableModel</name>
    <message>
        <source>Point</source>
        <translation>Σημείο</translation>
    </message>
    <message>
        <source>Section</source>
        <translation>Τμήμα</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Μήκος</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Περιστροφή</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Γωνία</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Ακτίνα</translation>
    </message>
    <message>
        <source>Msr x</source>
        <translation>Μετρ. x</translation>
    </message>
    <message>
        <source>Msr y</source>
        <translation>Μετρ. y</translation>
    </message>
    <message>
        <source>Msr z</source>
        <translation>Μετρ. z</translation>
    </message>
    <message>
        <source>Ref x</source>
        <translation>Αναφ. x</translation>
    </message>
    <message>
        <source>Ref y</source>
        <translation>Αναφ. y</translation>
    </message>
    <message>
        <source>Ref z</source>
        <translation>Αναφ. z</translation>
    </message>
    <message>
        <source>Dev x</source>
        <translation>Απόκλ. x</translation>
    </message>
    <message>
        <source>Dev y</source>
        <translation>Απόκλ. y</translation>
    </message>
    <message>
        <source>Dev z</source>
        <translation>Απόκλ. z</translation>
    </message>
    <message>
        <source>3D dev</source>
        <translation>Απόκλ. 3D</translation>
    </message>
    <message>
        <source>Measured x</source>
        <translation>Μετρημένο x</translation>
    </message>
    <message>
        <source>Measured y</source>
        <translation>Μετρημένο y</translation>
    </message>
    <message>
        <source>Measured z</source>
        <translation>Μετρημένο z</translation>
    </message>
    <message>
        <source>Reference x</source>
        <translation>Αναφορά x</translation>
    </message>
    <message>
        <source>Reference y</source>
        <translation>Αναφορά y</translation>
    </message>
    <message>
        <source>Reference z</source>
        <translation>Αναφορά z</translation>
    </message>
    <message>
        <source>Deviation x</source>
        <translation>Απόκλιση x</translation>
    </message>
    <message>
        <source>Deviation y</source>
        <translation>Απόκλιση y</translation>
    </message>
    <message>
        <source>Deviation z</source>
        <translation>Απόκλιση z</translation>
    </message>
    <message>
        <source>3D deviation</source>
        <translation>Απόκλιση 3D</translation>
    </message>
</context>
<context>
    <name>TubeCheckFrame</name>
    <message>
        <source>Total tube length</source>
        <translation>Συνολικό μήκος σωλήνα</translation>
    </message>
    <message>
        <source>A-Z distance</source>
        <comment>Straight-line distance from start point to end point</comment>
        <translation>Απόσταση A-Z</translation>
    </message>
    <message>
        <source>Tangent point</source>
        <comment>Position of tangent point</comment>
        <translation>Σημείο επαφής</translation>
    </message>
    <message>
        <source>Intersection point</source>
        <comment>Position of intersection point</comment>
        <translation>Σημείο τομής</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Μήκος</translation>
    </message>
    <message>
        <source>Intersection length</source>
        <translation>Μήκος τομής</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Περιστροφή</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Γωνία</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Ακτίνα</translation>
    </message>
    <message>
        <source>Cannot write to file '%1'.</source>
        <translation>Δεν είναι δυνατή η εγγραφή στο αρχείο '%1'.</translation>
    </message>
    <message>
        <source>3D deviation</source>
        <translation>Απόκλιση 3D</translation>
    </message>
    <message>
        <source>Angle
deviation</source>
        <translation>Απόκλιση
γωνίας</translation>
    </message>
    <message>
        <source>CSV files</source>
        <translation>Αρχεία CSV</translation>
    </message>
    <message>
        <source>Cannot save file</source>
        <translation>Δεν είναι δυνατή η αποθήκευση του αρχείου</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Έλεγχος</translation>
    </message>
    <message>
        <source>Deviation x</source>
        <translation>Απόκλιση x</translation>
    </message>
    <message>
        <source>Deviation y</source>
        <translation>Απόκλιση y</translation>
    </message>
    <message>
        <source>Deviation z</source>
        <translation>Απόκλιση z</translation>
    </message>
    <message>
        <source>Deviation</source>
        <translation>Απόκλιση</translation>
    </message>
    <message>
        <source>Dravik Tube solution - Bend check</source>
        <translation>Dravik Λύση σωλήνα - Έλεγχος καμπυλών</translation>
    </message>
    <message>
        <source>Dravik Tube solution - Bend information</source>
        <translation>Dravik Λύση σωλήνα - Στοιχεία καμπυλών</translation>
    </message>
    <message>
        <source>Dravik Tube solution - Intersection point check</source>
        <translation>Dravik Λύση σωλήνα - Έλεγχος σημείων τομής</translation>
    </message>
    <message>
        <source>Dravik Tube solution - Intersection points</source>
        <translation>Dravik Λύση σωλήνα - Σημεία τομής</translation>
    </message>
    <message>
        <source>Dravik Tube solution - Overall check</source>
        <translation>Dravik Λύση σωλήνα - Συνολικός έλεγχος</translation>
    </message>
    <message>
        <source>Dravik Tube solution - Tangent point check</source>
        <translation>Dravik Λύση σωλήνα - Έλεγχος σημείων επαφής</translation>
    </message>
    <message>
        <source>Dravik Tube solution - Tangent points</source>
        <translation>Dravik Λύση σωλήνα - Σημεία επαφής</translation>
    </message>
    <message>
        <source>Export tube comparison file</source>
        <translation>Εξαγωγή αρχείου σύγκρισης σωλήνα</translation>
    </message>
    <message>
        <source>Export tube data file</source>
        <translation>Εξαγωγή αρχείου δεδομένων σωλήνα</translation>
    </message>
    <message>
        <source>Fail</source>
        <translation>Απόρριψη</translation>
    </message>
    <message>
        <source>Pass</source>
        <translation>Επιτυχία</translation>
    </message>
    <message>
        <source>Intersection
length
deviation</source>
        <translation>Απόκλιση
μήκους
τομής</translation>
    </message>
    <message>
        <source>Length
deviation</source>
        <translation>Απόκλιση
μήκους</translation>
    </message>
    <message>
        <source>Rotation
deviation</source>
        <translation>Απόκλιση
περιστροφής</translation>
    </message>
    <message>
        <source>Radius
deviation</source>
        <translation>Απόκλιση
ακτίνας</translation>
    </message>
    <message>
        <source>Master x</source>
        <translation>Πρότυπο x</translation>
    </message>
    <message>
        <source>Master y</source>
        <translation>Πρότυπο y</translation>
    </message>
    <message>
        <source>Master z</source>
        <translation>Πρότυπο z</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>Πρότυπο</translation>
    </message>
    <message>
        <source>Master
angle</source>
        <translation>Γωνία
προτύπου</translation>
    </message>
    <message>
        <source>Master
intersection
length</source>
        <translation>Μήκος
τομής
προτύπου</translation>
    </message>
    <message>
        <source>Master
length</source>
        <translation>Μήκος
προτύπου</translation>
    </message>
    <message>
        <source>Master
radius</source>
        <translation>Ακτίνα
προτύπου</translation>
    </message>
    <message>
        <source>Master
rotation</source>
        <translation>Περιστροφή
προτύπου</translation>
    </message>
    <message>
        <source>Measured x</source>
        <translation>Μετρημένο x</translation>
    </message>
    <message>
        <source>Measured y</source>
        <translation>Μετρημένο y</translation>
    </message>
    <message>
        <source>Measured z</source>
        <translation>Μετρημένο z</translation>
    </message>
    <message>
        <source>Measured</source>
        <translation>Μετρημένο</translation>
    </message>
    <message>
        <source>Measured
angle</source>
        <translation>Μετρημένη
γωνία</translation>
    </message>
    <message>
        <source>Measured
intersection
length</source>
        <translation>Μετρημένο
μήκος
τομής</translation>
    </message>
    <message>
        <source>Measured
length</source>
        <translation>Μετρημένο
μήκος</translation>
    </message>
    <message>
        <source>Measured
radius</source>
        <translation>Μετρημένη
ακτίνα</translation>
    </message>
    <message>
        <source>Measured
rotation</source>
        <translation>Μετρημένη
περιστροφή</translation>
    </message>
    <message>
        <source>Overall check</source>
        <translation>Συνολικός έλεγχος</translation>
    </message>
    <message>
        <source>Text files</source>
        <translation>Αρχεία κειμένου</translation>
    </message>
    <message>
        <source>n.a.</source>
        <comment>not applicable</comment>
        <translation>δ.ε.</translation>
    </message>
</context>
<context>
    <name>TubeCheckFrameClass</name>
    <message>
        <source>Export...</source>
        <translation>Εξαγωγή...</translation>
    </message>
    <message>
        <source>Intersection XYZ</source>
        <translation>XYZ τομής</translation>
    </message>
    <message>
        <source>LRA</source>
        <comment>Length Rotation Angle</comment>
        <translation>LRA</translation>
    </message>
    <message>
        <source>Overall pass/fail:</source>
        <translation>Συνολικό αποτέλεσμα:</translation>
    </message>
    <message>
        <source>Overall</source>
        <translation>Συνολικά</translation>
    </message>
    <message>
        <source>Pass</source>
        <translation>Επιτυχία</translation>
    </message>
    <message>
        <source>Show intersections</source>
        <translation>Εμφάνιση τομών</translation>
    </message>
    <message>
        <source>Show tangents</source>
        <translation>Εμφάνιση επαφών</translation>
    </message>
    <message>
        <source>Tangent XYZ</source>
        <translation>XYZ επαφών</translation>
    </message>
    <message>
        <source>XYZ</source>
        <translation>XYZ</translation>
    </message>
</context>
<context>
    <name>TubeMeasurementState</name>
    <message>
        <source>Click 'Next' to proceed.</source>
        <translation>Πατήστε 'Επόμενο' για να συνεχίσετε.</translation>
    </message>
    <message>
        <source>Add point</source>
        <translation>Προσθήκη σημείου</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Clear contour</source>
        <translation>Διαγραφή περιγράμματος</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Συνέχεια</translation>
    </message>
    <message>
        <source>Insufficient sections</source>
        <translation>Ανεπαρκή τμήματα</translation>
    </message>
    <message>
        <source>Invalid number of sections</source>
        <translation>Μη έγκυρος αριθμός τμημάτων</translation>
    </message>
    <message>
        <source>Measure bend %1 or straight section %2.</source>
        <translation>Μετρήστε την καμπύλη %1 ή το ευθύγραμμο τμήμα %2.</translation>
    </message>
    <message>
        <source>Measure straight section %1.</source>
        <translation>Μετρήστε το ευθύγραμμο τμήμα %1.</translation>
    </message>
    <message>
        <source>Measure straight section 1.</source>
        <translation>Μετρήστε το ευθύγραμμο τμήμα 1.</translation>
    </message>
    <message>
        <source>Measure tube start point.</source>
        <translation>Μετρήστε το σημείο αρχής του σωλήνα.</translation>
    </message>
    <message>
        <source>Measured tube has %1 sections, master tube has %2.
Continue anyway?</source>
        <translation>Ο μετρημένος σωλήνας έχει %1 τμήματα, ο σωλήνας προτύπου έχει %2.
Συνέχεια παρ' όλα αυτά;</translation>
    </message>
    <message>
        <source>Measured tube needs at least two sections.</source>
        <translation>Ο μετρημένος σωλήνας χρειάζεται τουλάχιστον δύο τμήματα.</translation>
    </message>
    <message>
        <source>Next section</source>
        <translation>Επόμενο τμήμα</translation>
    </message>
    <message>
        <source>Stream off</source>
        <translation>Συνεχής ροή ανενεργή</translation>
    </message>
    <message>
        <source>Stream on</source>
        <translation>Συνεχής ροή ενεργή</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Αναίρεση</translation>
    </message>
    <message>
        <source>Straight Section Not Taken</source>
        <translation>Το ευθύγραμμο τμήμα δεν έγινε δεκτό</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The %1 points measured for straight section %2 do not lie on a tube of diameter %3 %4.
Type the tube&apos;s diameter and close the group again, or clear the points and measure the straight section again.</source>
        <translation>Τα σημεία του ευθύγραμμου τμήματος %2 (%1) δεν βρίσκονται σε σωλήνα διαμέτρου %3 %4.
Πληκτρολογήστε τη διάμετρο του σωλήνα και κλείστε ξανά την ομάδα ή διαγράψτε τα σημεία και μετρήστε ξανά το ευθύγραμμο τμήμα.</translation>
    </message>
</context>
<context>
    <name>TubeSettingsWidgetClass</name>
    <message>
        <source>Absolute</source>
        <translation>Απόλυτη</translation>
    </message>
    <message>
        <source>Clockwise</source>
        <translation>Δεξιόστροφα</translation>
    </message>
    <message>
        <source>Counter-clockwise</source>
        <translation>Αριστερόστροφα</translation>
    </message>
    <message>
        <source>Relative</source>
        <translation>Σχετική</translation>
    </message>
    <message>
        <source>Rotation settings</source>
        <translation>Ρυθμίσεις περιστροφής</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandMsrAngleLines</name>
    <message>
        <source>Angle:</source>
        <translation>Γωνία:</translation>
    </message>
    <message>
        <source>Lines Only</source>
        <translation>Μόνο γραμμές</translation>
    </message>
    <message>
        <source>Please select a line</source>
        <translation>Επιλέξτε μια γραμμή</translation>
    </message>
    <message>
        <source>Same Element</source>
        <translation>Ίδιο στοιχείο</translation>
    </message>
    <message>
        <source>Select second line</source>
        <translation>Επιλέξτε τη δεύτερη γραμμή</translation>
    </message>
    <message>
        <source>Select the first line</source>
        <translation>Επιλέξτε την πρώτη γραμμή</translation>
    </message>
    <message>
        <source>Single Plane Only</source>
        <translation>Μόνο ένα επίπεδο</translation>
    </message>
    <message>
        <source>The elements must lie in the same plane.</source>
        <translation>Τα στοιχεία πρέπει να βρίσκονται στο ίδιο επίπεδο.</translation>
    </message>
    <message>
        <source>You have selected the same line again</source>
        <translation>Επιλέξατε ξανά την ίδια γραμμή</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandMsrAnglePlanes</name>
    <message>
        <source>Angle:</source>
        <translation>Γωνία:</translation>
    </message>
    <message>
        <source>No Gravity Direction</source>
        <translation>Καμία διεύθυνση βαρύτητας</translation>
    </message>
    <message>
        <source>Same Layer</source>
        <translation>Ίδιο στρώμα</translation>
    </message>
    <message>
        <source>Select second layer</source>
        <translation>Επιλέξτε το δεύτερο στρώμα</translation>
    </message>
    <message>
        <source>Select the first layer</source>
        <translation>Επιλέξτε το πρώτο στρώμα</translation>
    </message>
    <message>
        <source>This measurement does not have a gravity direction.</source>
        <translation>Αυτή η μέτρηση δεν έχει διεύθυνση βαρύτητας.</translation>
    </message>
    <message>
        <source>You have selected the same layer again</source>
        <translation>Επιλέξατε ξανά το ίδιο στρώμα</translation>
    </message>
    <message>
        <source>Zero plane</source>
        <translation>Μηδενικό επίπεδο</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandMsrArea</name>
    <message>
        <source>Area</source>
        <translation>Εμβαδόν</translation>
    </message>
    <message>
        <source>Not Closed</source>
        <translation>Μη κλειστό</translation>
    </message>
    <message>
        <source>Select a closed contour</source>
        <translation>Επιλέξτε ένα κλειστό περίγραμμα</translation>
    </message>
    <message>
        <source>Self Intersecting</source>
        <translation>Αυτοτεμνόμενο</translation>
    </message>
    <message>
        <source>This contour intersects itself.</source>
        <translation>Αυτό το περίγραμμα τέμνει τον εαυτό του.</translation>
    </message>
    <message>
        <source>This contour is not closed.</source>
        <translation>Αυτό το περίγραμμα δεν είναι κλειστό.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandMsrDist</name>
    <message>
        <source>Distance:</source>
        <translation>Απόσταση:</translation>
    </message>
    <message>
        <source>Select the first point</source>
        <translation>Επιλέξτε το πρώτο σημείο</translation>
    </message>
    <message>
        <source>Select the second point</source>
        <translation>Επιλέξτε το δεύτερο σημείο</translation>
    </message>
    <message>
        <source>Single Plane Only</source>
        <translation>Μόνο ένα επίπεδο</translation>
    </message>
    <message>
        <source>The elements must lie in the same plane.</source>
        <translation>Τα στοιχεία πρέπει να βρίσκονται στο ίδιο επίπεδο.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandMsrLength</name>
    <message>
        <source>Length</source>
        <translation>Μήκος</translation>
    </message>
    <message>
        <source>No contiguous path between</source>
        <translation>Καμία συνεχής διαδρομή μεταξύ</translation>
    </message>
    <message>
        <source>No path</source>
        <translation>Καμία διαδρομή</translation>
    </message>
    <message>
        <source>Not same contour</source>
        <translation>Όχι το ίδιο περίγραμμα</translation>
    </message>
    <message>
        <source>Select the first element</source>
        <translation>Επιλέξτε το πρώτο στοιχείο</translation>
    </message>
    <message>
        <source>Select the second element</source>
        <translation>Επιλέξτε το δεύτερο στοιχείο</translation>
    </message>
    <message>
        <source>The elements must belong to the same contour</source>
        <translation>Τα στοιχεία πρέπει να ανήκουν στο ίδιο περίγραμμα</translation>
    </message>
    <message>
        <source>the two selected elements</source>
        <translation>των δύο επιλεγμένων στοιχείων</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandMsrRadius</name>
    <message>
        <source>Invalid Element</source>
        <translation>Μη έγκυρο στοιχείο</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Ακτίνα</translation>
    </message>
    <message>
        <source>Select arc or circle</source>
        <translation>Επιλέξτε τόξο ή κύκλο</translation>
    </message>
    <message>
        <source>The selected element is not a circle nor an arc</source>
        <translation>Το επιλεγμένο στοιχείο δεν είναι ούτε κύκλος ούτε τόξο</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandMsrZLine</name>
    <message>
        <source>Select a Z-Line</source>
        <translation>Επιλέξτε μια γραμμή Z</translation>
    </message>
    <message>
        <source>Z Value:</source>
        <translation>Τιμή Z:</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandQcFlatness</name>
    <message>
        <source>Flatness Check Failed</source>
        <translation>Ο έλεγχος επιπεδότητας απέτυχε</translation>
    </message>
    <message>
        <source>Press 'View' when all points are selected.</source>
        <translation>Πατήστε «Προβολή» όταν επιλεγούν όλα τα σημεία.</translation>
    </message>
    <message>
        <source>Select at least 3 points.</source>
        <translation>Επιλέξτε τουλάχιστον 3 σημεία.</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Προβολή</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandQcRelativePosition</name>
    <message>
        <source>Done</source>
        <translation>Ολοκλήρωση</translation>
    </message>
    <message>
        <source>Select 3 or more points for quality control.</source>
        <translation>Επιλέξτε 3 ή περισσότερα σημεία για τον ποιοτικό έλεγχο.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandReferenceSelectPoints</name>
    <message>
        <source>Finish</source>
        <translation>Τέλος</translation>
    </message>
    <message>
        <source>Invalid point</source>
        <translation>Μη έγκυρο σημείο</translation>
    </message>
    <message>
        <source>Point is too close to X-axis.</source>
        <translation>Το σημείο είναι πολύ κοντά στον άξονα X.</translation>
    </message>
    <message>
        <source>Point is too close to origin.</source>
        <translation>Το σημείο είναι πολύ κοντά στην αρχή.</translation>
    </message>
    <message>
        <source>Press 'Finish' to set custom coordinate system.</source>
        <translation>Πατήστε «Τέλος» για να ορίσετε το σύστημα συντεταγμένων χρήστη.</translation>
    </message>
    <message>
        <source>Select a point on the positive X-axis.</source>
        <translation>Επιλέξτε ένα σημείο στον θετικό άξονα X.</translation>
    </message>
    <message>
        <source>Select a point on the positive Y-axis.</source>
        <translation>Επιλέξτε ένα σημείο στον θετικό άξονα Y.</translation>
    </message>
    <message>
        <source>Select origin</source>
        <translation>Επιλέξτε την αρχή</translation>
    </message>
    <message>
        <source>The three points do not define a coordinate system.</source>
        <translation>Τα τρία σημεία δεν ορίζουν σύστημα συντεταγμένων.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandTransformLayer</name>
    <message>
        <source>A maximum of %1 points can be selected.</source>
        <translation>Μπορούν να επιλεγούν έως %1 σημεία.</translation>
    </message>
    <message>
        <source>A minimum of %1 points is required.</source>
        <translation>Απαιτούνται τουλάχιστον %1 σημεία.</translation>
    </message>
    <message>
        <source>All %1 points are selected.</source>
        <translation>Έχουν επιλεγεί και τα %1 σημεία.</translation>
    </message>
    <message>
        <source>Cannot calculate the position.</source>
        <translation>Δεν είναι δυνατός ο υπολογισμός της θέσης.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Συνέχεια</translation>
    </message>
    <message>
        <source>Maximum Reached</source>
        <translation>Μέγιστο όριο</translation>
    </message>
    <message>
        <source>Minimum Required</source>
        <translation>Απαιτείται ελάχιστος αριθμός</translation>
    </message>
    <message>
        <source>Press 'Continue' to calculate the transformation.</source>
        <translation>Πατήστε «Συνέχεια» για τον υπολογισμό του μετασχηματισμού.</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Αποτέλεσμα</translation>
    </message>
    <message>
        <source>Step 1 / 3 : Select 4 points for the first group.</source>
        <translation>Βήμα 1 / 3 : Επιλέξτε 4 σημεία για την πρώτη ομάδα.</translation>
    </message>
    <message>
        <source>Step 2 / 3 : Select %1 points for the second group.</source>
        <translation>Βήμα 2 / 3 : Επιλέξτε %1 σημεία για τη δεύτερη ομάδα.</translation>
    </message>
    <message>
        <source>Step 3 / 3 : Select the layers you want to transform.</source>
        <translation>Βήμα 3 / 3 : Επιλέξτε τα στρώματα που θέλετε να μετασχηματίσετε.</translation>
    </message>
    <message>
        <source>The deviation of the transformation is %1%2.
Continue?</source>
        <translation>Η απόκλιση του μετασχηματισμού είναι %1%2.
Συνέχεια;</translation>
    </message>
    <message>
        <source>Transformation Failed</source>
        <translation>Αποτυχία μετασχηματισμού</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandTwoRefPnts</name>
    <message>
        <source>Same Element</source>
        <translation>Ίδιο στοιχείο</translation>
    </message>
    <message>
        <source>Select first point for location</source>
        <translation>Επιλέξτε το πρώτο σημείο για τη θέση</translation>
    </message>
    <message>
        <source>Select second point for x direction</source>
        <translation>Επιλέξτε το δεύτερο σημείο για τη διεύθυνση x</translation>
    </message>
    <message>
        <source>You have selected the same element again.</source>
        <translation>Επιλέξατε ξανά το ίδιο στοιχείο.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::FlatnessCheckDlg</name>
    <message>
        <source>All values are in %1.</source>
        <translation>Όλες οι τιμές είναι σε %1.</translation>
    </message>
    <message>
        <source>Average:</source>
        <translation>Μέσος όρος:</translation>
    </message>
    <message>
        <source>CSV files</source>
        <translation>Αρχεία CSV</translation>
    </message>
    <message>
        <source>Cannot save file</source>
        <translation>Δεν είναι δυνατή η αποθήκευση του αρχείου</translation>
    </message>
    <message>
        <source>Cannot write to file '%1'.</source>
        <translation>Δεν είναι δυνατή η εγγραφή στο αρχείο '%1'.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Κλείσιμο</translation>
    </message>
    <message>
        <source>Deviation</source>
        <translation>Απόκλιση</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Εξαγωγή CSV</translation>
    </message>
    <message>
        <source>Export table</source>
        <translation>Εξαγωγή πίνακα</translation>
    </message>
    <message>
        <source>Flatness Check</source>
        <translation>Έλεγχος επιπεδότητας</translation>
    </message>
    <message>
        <source>Flatness Check Failed</source>
        <translation>Ο έλεγχος επιπεδότητας απέτυχε</translation>
    </message>
    <message>
        <source>Maximum:</source>
        <translation>Μέγιστο:</translation>
    </message>
    <message>
        <source>Select at least three points.</source>
        <translation>Επιλέξτε τουλάχιστον τρία σημεία.</translation>
    </message>
    <message>
        <source>Std. Dev:</source>
        <translation>Τυπ. απόκλ.:</translation>
    </message>
    <message>
        <source>Text files</source>
        <translation>Αρχεία κειμένου</translation>
    </message>
</context>
<context>
    <name>StairsSideViewWidget</name>
    <message>
        <source>Going:</source>
        <translation>Πάτημα:</translation>
    </message>
    <message>
        <source>Nosing extent:</source>
        <translation>Προεξοχή μύτης:</translation>
    </message>
    <message>
        <source>Rise:</source>
        <translation>Ύψος βαθμίδας:</translation>
    </message>
    <message>
        <source>Riser thickness:</source>
        <translation>Πάχος ρίχτι:</translation>
    </message>
    <message>
        <source>Corner margin:</source>
        <translation>Περιθώριο γωνίας:</translation>
    </message>
    <message>
        <source>Tread thickness:</source>
        <translation>Πάχος πατήματος:</translation>
    </message>
    <message>
        <source>Riser glue margin:</source>
        <translation>Περιθώριο κόλλας ρίχτι:</translation>
    </message>
    <message>
        <source>Tread glue margin:</source>
        <translation>Περιθώριο κόλλας πατήματος:</translation>
    </message>
    <message>
        <source>Riser glue margin</source>
        <translation>Περιθώριο κόλλας ρίχτι</translation>
    </message>
    <message>
        <source>Tread glue margin</source>
        <translation>Περιθώριο κόλλας πατήματος</translation>
    </message>
</context>
<context>
    <name>StairsTopViewWidgetClass</name>
    <message>
        <source>Side A</source>
        <translation>Πλευρά A</translation>
    </message>
    <message>
        <source>Side B</source>
        <translation>Πλευρά B</translation>
    </message>
    <message>
        <source>Riser</source>
        <translation>Ρίχτι</translation>
    </message>
    <message>
        <source>Tread</source>
        <translation>Πάτημα</translation>
    </message>
</context>
<context>
    <name>StairsOffsetDlgClass</name>
    <message>
        <source>Edit offset</source>
        <translation>Επεξεργασία μετατόπισης</translation>
    </message>
    <message>
        <source>Offset:</source>
        <translation>Μετατόπιση:</translation>
    </message>
    <message>
        <source>Direction:</source>
        <translation>Κατεύθυνση:</translation>
    </message>
    <message>
        <source>Inside</source>
        <translation>Μέσα</translation>
    </message>
    <message>
        <source>Outside</source>
        <translation>Έξω</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
</context>
<context>
    <name>StairsFrameClass</name>
    <message>
        <source>Stairs</source>
        <translation>Σκάλα</translation>
    </message>
    <message>
        <source>Average going:</source>
        <translation>Μέσο πάτημα:</translation>
    </message>
    <message>
        <source>Slope:</source>
        <translation>Κλίση:</translation>
    </message>
    <message>
        <source>Average rise:</source>
        <translation>Μέσο ύψος βαθμίδας:</translation>
    </message>
    <message>
        <source>Step length:</source>
        <translation>Μήκος βήματος:</translation>
    </message>
    <message>
        <source>Floor offset:</source>
        <translation>Μετατόπιση δαπέδου:</translation>
    </message>
    <message>
        <source>Tread inclination:</source>
        <translation>Κλίση πατήματος:</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>degrees</source>
        <translation>μοίρες</translation>
    </message>
    <message>
        <source>Riser position:</source>
        <translation>Θέση ρίχτι:</translation>
    </message>
    <message>
        <source>Side offsets:</source>
        <translation>Πλευρικές μετατοπίσεις:</translation>
    </message>
    <message>
        <source>Total height:</source>
        <translation>Συνολικό ύψος:</translation>
    </message>
    <message>
        <source>Default rise:</source>
        <translation>Προεπιλεγμένο ύψος βαθμίδας:</translation>
    </message>
    <message>
        <source>Default going:</source>
        <translation>Προεπιλεγμένο πάτημα:</translation>
    </message>
    <message>
        <source>on tread</source>
        <translation>στο πάτημα</translation>
    </message>
    <message>
        <source>on concrete</source>
        <translation>στο σκυρόδεμα</translation>
    </message>
    <message>
        <source>Side view</source>
        <translation>Πλάγια όψη</translation>
    </message>
    <message>
        <source>Top view</source>
        <translation>Κάτοψη</translation>
    </message>
    <message>
        <source>Tread margins</source>
        <translation>Περιθώρια πατημάτων</translation>
    </message>
    <message>
        <source>Riser margins</source>
        <translation>Περιθώρια ριχτιών</translation>
    </message>
</context>
<context>
    <name>StairsSettingsWidgetClass</name>
    <message>
        <source>Sketches</source>
        <translation>Σκαριφήματα</translation>
    </message>
    <message>
        <source>Tread front profile:</source>
        <translation>Προφίλ μετώπου πατήματος:</translation>
    </message>
    <message>
        <source>Generate sketches for risers</source>
        <translation>Σκαριφήματα για ρίχτια</translation>
    </message>
    <message>
        <source>Try to fit ideal staircase on top of measured stairs</source>
        <translation>Προσαρμογή ιδανικής σκάλας στη μέτρηση</translation>
    </message>
    <message>
        <source>Legal checks</source>
        <translation>Νομικοί έλεγχοι</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Ελάχιστο</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Μέγιστο</translation>
    </message>
    <message>
        <source>Going</source>
        <translation>Πάτημα</translation>
    </message>
    <message>
        <source>Rise</source>
        <translation>Ύψος βαθμίδας</translation>
    </message>
    <message>
        <source>Slope (rise / going)</source>
        <translation>Κλίση (ύψος / πάτημα)</translation>
    </message>
    <message>
        <source>Step length (stride)</source>
        <translation>Μήκος βήματος (διασκελισμός)</translation>
    </message>
    <message>
        <source>(none)</source>
        <comment>no profile selected</comment>
        <translation>(κανένα)</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>Point</source>
        <translation>Σημείο</translation>
    </message>
</context>
<context>
    <name>SurveyMode</name>
    <message>
        <source>Standard</source>
        <translation>Τυπική</translation>
    </message>
    <message>
        <source>Circle center</source>
        <translation>Κέντρο κύκλου</translation>
    </message>
    <message>
        <source>Offset compensation</source>
        <translation>Αντιστάθμιση μετατόπισης</translation>
    </message>
    <message>
        <source>No real-time position</source>
        <translation>Χωρίς θέση σε πραγματικό χρόνο</translation>
    </message>
    <message>
        <source>Real-time position is disabled.
Enable it in the General settings.</source>
        <translation>Η θέση σε πραγματικό χρόνο είναι απενεργοποιημένη.
Ενεργοποιήστε την στις Γενικές ρυθμίσεις.</translation>
    </message>
    <message>
        <source>Invalid projection</source>
        <translation>Μη έγκυρη προβολή</translation>
    </message>
    <message>
        <source>Cannot import reference model in single plane projection mode.
Change the projection mode to multiple planes.</source>
        <translation>Δεν είναι δυνατή η εισαγωγή μοντέλου αναφοράς σε προβολή ενός επιπέδου.
Αλλάξτε την προβολή σε πολλαπλά επίπεδα.</translation>
    </message>
    <message>
        <source>Remove layers</source>
        <translation>Αφαίρεση επιπέδων</translation>
    </message>
    <message>
        <source>All layers called '%1' will be removed.
Continue?</source>
        <translation>Όλα τα επίπεδα με όνομα '%1' θα αφαιρεθούν.
Συνέχεια;</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Επόμενο</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Αναφορά</translation>
    </message>
    <message>
        <source>All target points measured. Press '%1' to list deviations.</source>
        <translation>Όλα τα σημεία στόχου μετρήθηκαν. Πατήστε '%1' για τη λίστα αποκλίσεων.</translation>
    </message>
    <message>
        <source>Press '%1' on the Tracelon to save deviations.</source>
        <translation>Πατήστε '%1' στο Tracelon για αποθήκευση των αποκλίσεων.</translation>
    </message>
    <message>
        <source>Measure target point %1 / %2.</source>
        <translation>Μετρήστε το σημείο στόχου %1 / %2.</translation>
    </message>
    <message>
        <source>Select target point %1.</source>
        <translation>Επιλέξτε το σημείο στόχου %1.</translation>
    </message>
    <message>
        <source>Select target points on the Tracelon.</source>
        <translation>Επιλέξτε σημεία στόχου στο Tracelon.</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Τέλος</translation>
    </message>
    <message>
        <source>Measure reference points (%1 / %2).</source>
        <translation>Μετρήστε τα σημεία αναφοράς (%1 / %2).</translation>
    </message>
    <message>
        <source>Circle point %1 / 3</source>
        <translation>Σημείο κύκλου %1 / 3</translation>
    </message>
    <message>
        <source>Plane point %1 / 3</source>
        <translation>Σημείο επιπέδου %1 / 3</translation>
    </message>
    <message>
        <source>Mismatch: </source>
        <translation>Απόκλιση: </translation>
    </message>
    <message>
        <source>Press 'Accept' on the Tracelon to complete referencing.</source>
        <translation>Πατήστε 'Αποδοχή' στο Tracelon για να ολοκληρωθεί η αναφορά.</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Αποδοχή</translation>
    </message>
    <message>
        <source>Reference failed.</source>
        <translation>Η αναφορά απέτυχε.</translation>
    </message>
    <message>
        <source>Press remote button 4 to remove last point.</source>
        <translation>Πατήστε το κουμπί 4 του τηλεχειριστηρίου για αφαίρεση του τελευταίου σημείου.</translation>
    </message>
    <message>
        <source>Press 'Undo' to remove last point.</source>
        <translation>Πατήστε 'Αναίρεση' για αφαίρεση του τελευταίου σημείου.</translation>
    </message>
    <message>
        <source>Msr x</source>
        <translation>Μετρ. x</translation>
    </message>
    <message>
        <source>Msr y</source>
        <translation>Μετρ. y</translation>
    </message>
    <message>
        <source>Msr z</source>
        <translation>Μετρ. z</translation>
    </message>
    <message>
        <source>Ref x</source>
        <translation>Αναφ. x</translation>
    </message>
    <message>
        <source>Ref y</source>
        <translation>Αναφ. y</translation>
    </message>
    <message>
        <source>Ref z</source>
        <translation>Αναφ. z</translation>
    </message>
    <message>
        <source>Dev x</source>
        <translation>Απόκλ. x</translation>
    </message>
    <message>
        <source>Dev y</source>
        <translation>Απόκλ. y</translation>
    </message>
    <message>
        <source>Dev z</source>
        <translation>Απόκλ. z</translation>
    </message>
    <message>
        <source>3D dev</source>
        <translation>Απόκλ. 3D</translation>
    </message>
    <message>
        <source>target</source>
        <comment>as in target points</comment>
        <translation>στόχος</translation>
    </message>
    <message>
        <source>reference</source>
        <comment>as in reference points</comment>
        <translation>αναφορά</translation>
    </message>
    <message>
        <source>(no name)</source>
        <translation>(χωρίς όνομα)</translation>
    </message>
    <message>
        <source>Replace them? No keeps them beside the report.</source>
        <translation>Να αντικατασταθούν; Με το Όχι διατηρούνται δίπλα στην αναφορά.</translation>
    </message>
    <message>
        <source>Sketch: %1</source>
        <translation>Σκαρίφημα: %1</translation>
    </message>
    <message>
        <source>Survey report</source>
        <translation>Αναφορά αποτύπωσης</translation>
    </message>
    <message>
        <source>Table: %1</source>
        <translation>Πίνακας: %1</translation>
    </message>
    <message>
        <source>The survey report replaces these tables and sketches:</source>
        <translation>Η αναφορά αποτύπωσης αντικαθιστά αυτούς τους πίνακες και τα σκαριφήματα:</translation>
    </message>
</context>
<context>
    <name>SurveyPromptPanelClass</name>
    <message>
        <source>Details</source>
        <translation>Λεπτομέρειες</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Τέλος</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Επανάληψη</translation>
    </message>
    <message>
        <source>Measure method:</source>
        <translation>Μέθοδος μέτρησης:</translation>
    </message>
</context>
<context>
    <name>SurveyFrame</name>
    <message>
        <source>Target point deviations</source>
        <translation>Αποκλίσεις σημείων στόχου</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Εξαγωγή...</translation>
    </message>
</context>
<context>
    <name>TargetPointDeviationsDialog</name>
    <message>
        <source>Export...</source>
        <translation>Εξαγωγή...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Κλείσιμο</translation>
    </message>
</context>
<context>
    <name>TargetPointDeviationsWidget</name>
    <message>
        <source>Points</source>
        <translation>Σημεία</translation>
    </message>
    <message>
        <source>Deviations</source>
        <translation>Αποκλίσεις</translation>
    </message>
    <message>
        <source>Save deviations file</source>
        <translation>Αποθήκευση αρχείου αποκλίσεων</translation>
    </message>
    <message>
        <source>CSV files</source>
        <translation>Αρχεία CSV</translation>
    </message>
    <message>
        <source>Cannot write to file '%1'.</source>
        <translation>Δεν είναι δυνατή η εγγραφή στο αρχείο '%1'.</translation>
    </message>
    <message>
        <source>'%1' has been saved.</source>
        <translation>Το '%1' αποθηκεύτηκε.</translation>
    </message>
    <message>
        <source>No target point has been measured: there are no deviations to save.</source>
        <translation>Δεν έχει μετρηθεί κανένα σημείο-στόχος: δεν υπάρχουν αποκλίσεις για αποθήκευση.</translation>
    </message>
</context>
<context>
    <name>ReferenceMeasurementDialog</name>
    <message>
        <source>Reference measurement</source>
        <translation>Μέτρηση αναφοράς</translation>
    </message>
    <message>
        <source>Method:</source>
        <translation>Μέθοδος:</translation>
    </message>
    <message>
        <source>Reference model</source>
        <translation>Μοντέλο αναφοράς</translation>
    </message>
    <message>
        <source>Select points</source>
        <translation>Επιλογή σημείων</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Επόμενο</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
</context>
<context>
    <name>ReferenceModelDialog</name>
    <message>
        <source>(manual)</source>
        <comment>manual selection</comment>
        <translation>(χειροκίνητα)</translation>
    </message>
    <message>
        <source>(no name)</source>
        <translation>(χωρίς όνομα)</translation>
    </message>
    <message>
        <source>1. Select file</source>
        <translation>1. Επιλογή αρχείου</translation>
    </message>
    <message>
        <source>2. Reference points</source>
        <translation>2. Σημεία αναφοράς</translation>
    </message>
    <message>
        <source>3. Target points</source>
        <translation>3. Σημεία στόχου</translation>
    </message>
    <message>
        <source>4 points</source>
        <translation>4 σημεία</translation>
    </message>
    <message>
        <source>2 points and inclino</source>
        <translation>2 σημεία και κλισιόμετρο</translation>
    </message>
    <message>
        <source>3-2-1 alignment</source>
        <translation>Ευθυγράμμιση 3-2-1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Cannot open file.</source>
        <translation>Δεν είναι δυνατό το άνοιγμα του αρχείου.</translation>
    </message>
    <message>
        <source>DXF files</source>
        <translation>Αρχεία DXF</translation>
    </message>
    <message>
        <source>Invalid selection</source>
        <translation>Μη έγκυρη επιλογή</translation>
    </message>
    <message>
        <source>No reference model</source>
        <translation>Χωρίς μοντέλο αναφοράς</translation>
    </message>
    <message>
        <source>Open anyway</source>
        <translation>Άνοιγμα παρ' όλα αυτά</translation>
    </message>
    <message>
        <source>Performance may suffer when opening this file.</source>
        <translation>Η απόδοση ενδέχεται να μειωθεί κατά το άνοιγμα αυτού του αρχείου.</translation>
    </message>
    <message>
        <source>Please open a reference model.</source>
        <translation>Ανοίξτε ένα μοντέλο αναφοράς.</translation>
    </message>
    <message>
        <source>Please select %1 points.</source>
        <translation>Επιλέξτε %1 σημεία.</translation>
    </message>
    <message>
        <source>Please select at least 1 point.</source>
        <translation>Επιλέξτε τουλάχιστον 1 σημείο.</translation>
    </message>
    <message>
        <source>Select 2 reference points.</source>
        <translation>Επιλέξτε 2 σημεία αναφοράς.</translation>
    </message>
    <message>
        <source>Select 3 reference points.</source>
        <translation>Επιλέξτε 3 σημεία αναφοράς.</translation>
    </message>
    <message>
        <source>Select 4 reference points.</source>
        <translation>Επιλέξτε 4 σημεία αναφοράς.</translation>
    </message>
    <message>
        <source>Select a reference method.</source>
        <translation>Επιλέξτε μέθοδο αναφοράς.</translation>
    </message>
    <message>
        <source>Select reference model</source>
        <translation>Επιλογή μοντέλου αναφοράς</translation>
    </message>
    <message>
        <source>Select target points.</source>
        <translation>Επιλέξτε σημεία στόχου.</translation>
    </message>
    <message>
        <source>Selected points are too close together.</source>
        <translation>Τα επιλεγμένα σημεία είναι πολύ κοντά μεταξύ τους.</translation>
    </message>
    <message>
        <source>The size of the selected file is %1 MB.</source>
        <translation>Το μέγεθος του επιλεγμένου αρχείου είναι %1 MB.</translation>
    </message>
    <message>
        <source>Tracelon files</source>
        <translation>Αρχεία Tracelon</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was removed when the program started: it lay in a project folder where no measurement bears its name.
Put it there again under a name that holds the name of its measurement.</source>
        <translation>Το &quot;%1&quot; αφαιρέθηκε κατά την εκκίνηση του προγράμματος: βρισκόταν σε φάκελο έργου όπου καμία μέτρηση δεν φέρει το όνομά του.
Τοποθετήστε το ξανά εκεί με όνομα που περιέχει το όνομα της μέτρησής του.</translation>
    </message>
</context>
<context>
    <name>ReferenceModelDialogClass</name>
    <message>
        <source>Back</source>
        <translation>Πίσω</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Αρχείο:</translation>
    </message>
    <message>
        <source>Import model</source>
        <translation>Εισαγωγή μοντέλου</translation>
    </message>
    <message>
        <source>Method:</source>
        <translation>Μέθοδος:</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Επόμενο</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Selection:</source>
        <translation>Επιλογή:</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandDimAngle</name>
    <message>
        <source>Invalid Element</source>
        <translation>Μη έγκυρο στοιχείο</translation>
    </message>
    <message>
        <source>Location of dimension text?</source>
        <translation>Θέση του κειμένου διάστασης;</translation>
    </message>
    <message>
        <source>Select the first element</source>
        <translation>Επιλέξτε το πρώτο στοιχείο</translation>
    </message>
    <message>
        <source>Select the second element</source>
        <translation>Επιλέξτε το δεύτερο στοιχείο</translation>
    </message>
    <message>
        <source>Single Plane Only</source>
        <translation>Μόνο ένα επίπεδο</translation>
    </message>
    <message>
        <source>The elements must lie in the same plane.</source>
        <translation>Τα στοιχεία πρέπει να βρίσκονται στο ίδιο επίπεδο.</translation>
    </message>
    <message>
        <source>The selected element is a circle</source>
        <translation>Το επιλεγμένο στοιχείο είναι κύκλος</translation>
    </message>
    <message>
        <source>The selected element is a point.</source>
        <translation>Το επιλεγμένο στοιχείο είναι σημείο.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandDimLinear</name>
    <message>
        <source>Location of dimension text?</source>
        <translation>Θέση του κειμένου διάστασης;</translation>
    </message>
    <message>
        <source>Pick direction or place dimension text</source>
        <translation>Επιλέξτε κατεύθυνση ή τοποθετήστε το κείμενο διάστασης</translation>
    </message>
    <message>
        <source>Select the first dimension point</source>
        <translation>Επιλέξτε το πρώτο σημείο διάστασης</translation>
    </message>
    <message>
        <source>Select the second dimension point</source>
        <translation>Επιλέξτε το δεύτερο σημείο διάστασης</translation>
    </message>
    <message>
        <source>Single Plane Only</source>
        <translation>Μόνο ένα επίπεδο</translation>
    </message>
    <message>
        <source>The elements must lie in the same plane.</source>
        <translation>Τα στοιχεία πρέπει να βρίσκονται στο ίδιο επίπεδο.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandDimRadius</name>
    <message>
        <source>Invalid Element</source>
        <translation>Μη έγκυρο στοιχείο</translation>
    </message>
    <message>
        <source>Location of dimension text?</source>
        <translation>Θέση του κειμένου διάστασης;</translation>
    </message>
    <message>
        <source>Select an arc or circle</source>
        <translation>Επιλέξτε τόξο ή κύκλο</translation>
    </message>
    <message>
        <source>The selected element is not a circle nor an arc</source>
        <translation>Το επιλεγμένο στοιχείο δεν είναι ούτε κύκλος ούτε τόξο</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandMinRect</name>
    <message>
        <source>Bounding Rectangle</source>
        <translation>Περιβάλλον ορθογώνιο</translation>
    </message>
    <message>
        <source>Invalid Selection</source>
        <translation>Μη έγκυρη επιλογή</translation>
    </message>
    <message>
        <source>Minimum Rectangle cannot be used
on elements or dimensions.</source>
        <translation>Το ελάχιστο ορθογώνιο δεν μπορεί να χρησιμοποιηθεί
σε στοιχεία ή διαστάσεις.</translation>
    </message>
    <message>
        <source>Minimum Rectangle will only be set for
selected contours and layers.</source>
        <translation>Το ελάχιστο ορθογώνιο θα οριστεί μόνο για
επιλεγμένα περιγράμματα και επίπεδα.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandRect</name>
    <message>
        <source>Apply</source>
        <translation>Εφαρμογή</translation>
    </message>
    <message>
        <source>Create Rectangle</source>
        <translation>Δημιουργία ορθογωνίου</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Ύψος</translation>
    </message>
    <message>
        <source>Height must be &gt; 0.0</source>
        <translation>Το ύψος πρέπει να είναι &gt; 0.0</translation>
    </message>
    <message>
        <source>No Suitable Layer</source>
        <translation>Κανένα κατάλληλο επίπεδο</translation>
    </message>
    <message>
        <source>No layer is properly aligned with the screen.
Rotate the view first.</source>
        <translation>Κανένα επίπεδο δεν είναι σωστά ευθυγραμμισμένο με την οθόνη.
Περιστρέψτε πρώτα την προβολή.</translation>
    </message>
    <message>
        <source>Select the origin and direction of the rectangle.</source>
        <translation>Επιλέξτε την αρχή και την κατεύθυνση του ορθογωνίου.</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Πλάτος</translation>
    </message>
    <message>
        <source>Width must be &gt; 0.0</source>
        <translation>Το πλάτος πρέπει να είναι &gt; 0.0</translation>
    </message>
</context>
<context>
    <name>MinRectPropertiesDlgClass</name>
    <message>
        <source>Cancel</source>
        <translation>Άκυρο</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Χρώμα</translation>
    </message>
    <message>
        <source>Create New Layer</source>
        <translation>Δημιουργία νέου επιπέδου</translation>
    </message>
    <message>
        <source>Invalid Offset</source>
        <translation>Μη έγκυρη απόσταση</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Απόσταση</translation>
    </message>
    <message>
        <source>Offset has to be a positieve number.</source>
        <translation>Η απόσταση πρέπει να είναι θετικός αριθμός.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Εντάξει</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Ιδιότητες</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandConnectTubeSections</name>
    <message>
        <source>Bend radius:</source>
        <translation>Ακτίνα καμπύλης:</translation>
    </message>
    <message>
        <source>Tube radius:</source>
        <translation>Ακτίνα σωλήνα:</translation>
    </message>
    <message>
        <source>Force bend radius</source>
        <translation>Επιβολή ακτίνας καμπύλης</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Τέλος</translation>
    </message>
    <message>
        <source>Enter a tube radius &gt; 0.</source>
        <translation>Εισαγάγετε ακτίνα σωλήνα &gt; 0.</translation>
    </message>
    <message>
        <source>Select the first line to connect.</source>
        <translation>Επιλέξτε την πρώτη γραμμή για σύνδεση.</translation>
    </message>
    <message>
        <source>Select the second line to connect.</source>
        <translation>Επιλέξτε τη δεύτερη γραμμή για σύνδεση.</translation>
    </message>
    <message>
        <source>Click the 'Done' button to add the bend.</source>
        <translation>Πατήστε το κουμπί 'Τέλος' για να προστεθεί η καμπύλη.</translation>
    </message>
    <message>
        <source>Select two or more points on the bend.</source>
        <translation>Επιλέξτε δύο ή περισσότερα σημεία στην καμπύλη.</translation>
    </message>
    <message>
        <source>Calculation error</source>
        <translation>Σφάλμα υπολογισμού</translation>
    </message>
    <message>
        <source>The bend has no arc.</source>
        <translation>Η καμπύλη δεν έχει τόξο.</translation>
    </message>
    <message>
        <source>The bend layer cannot be added.</source>
        <translation>Το επίπεδο της καμπύλης δεν μπορεί να προστεθεί.</translation>
    </message>
    <message>
        <source>The section line is gone.</source>
        <translation>Η γραμμή του τμήματος δεν υπάρχει πια.</translation>
    </message>
    <message>
        <source>The section line lies in an unusable plane.</source>
        <translation>Η γραμμή του τμήματος βρίσκεται σε μη χρησιμοποιήσιμο επίπεδο.</translation>
    </message>
    <message>
        <source>The sections meet already.</source>
        <translation>Τα τμήματα συναντώνται ήδη.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandTubeCenterLine</name>
    <message>
        <source>Enter radius</source>
        <translation>Εισαγωγή ακτίνας</translation>
    </message>
    <message>
        <source>Tube radius:</source>
        <translation>Ακτίνα σωλήνα:</translation>
    </message>
    <message>
        <source>Not enough points</source>
        <translation>Ανεπαρκή σημεία</translation>
    </message>
    <message>
        <source>Too few points are selected to compute the center line.</source>
        <translation>Έχουν επιλεγεί πολύ λίγα σημεία για τον υπολογισμό του άξονα.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandTubeDelete</name>
    <message>
        <source>Select a layer to delete.</source>
        <translation>Επιλέξτε επίπεδο για διαγραφή.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandTubeOrder</name>
    <message>
        <source>Done</source>
        <translation>Τέλος</translation>
    </message>
    <message>
        <source>Select start point.</source>
        <translation>Επιλέξτε το αρχικό σημείο.</translation>
    </message>
    <message>
        <source>Select next section.</source>
        <translation>Επιλέξτε το επόμενο τμήμα.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandExtend3dLine</name>
    <message>
        <source>Select the line to extend.</source>
        <translation>Επιλέξτε τη γραμμή προς επέκταση.</translation>
    </message>
    <message>
        <source>Select the point to extend to.</source>
        <translation>Επιλέξτε το σημείο μέχρι το οποίο θα γίνει η επέκταση.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandStairsWalkline</name>
    <message>
        <source>Adjust the offset or press 'Done' to finish.</source>
        <translation>Ρυθμίστε τη μετατόπιση ή πατήστε 'Τέλος' για ολοκλήρωση.</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Τέλος</translation>
    </message>
    <message>
        <source>Indicate in which direction to offset.</source>
        <translation>Υποδείξτε προς ποια κατεύθυνση θα γίνει η μετατόπιση.</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Μετατόπιση</translation>
    </message>
    <message>
        <source>Select the inside wall.</source>
        <translation>Επιλέξτε τον εσωτερικό τοίχο.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandCaptureSketch</name>
    <message>
        <source>Invalid selection</source>
        <translation>Μη έγκυρη επιλογή</translation>
    </message>
    <message>
        <source>Cannot create a sketch from multiple planes.
Reduce your selection to one plane.</source>
        <translation>Δεν είναι δυνατή η δημιουργία σκαριφήματος από πολλά επίπεδα.
Περιορίστε την επιλογή σας σε ένα επίπεδο.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandCtBackSplash</name>
    <message>
        <source>Height:</source>
        <translation>Ύψος:</translation>
    </message>
    <message>
        <source>Invalid Height</source>
        <translation>Μη έγκυρο ύψος</translation>
    </message>
    <message>
        <source>Same Point</source>
        <translation>Ίδιο σημείο</translation>
    </message>
    <message>
        <source>Select the first backsplash point</source>
        <translation>Επιλέξτε το πρώτο σημείο της ποδιάς</translation>
    </message>
    <message>
        <source>Select the second backsplash point</source>
        <translation>Επιλέξτε το δεύτερο σημείο της ποδιάς</translation>
    </message>
    <message>
        <source>Single Layer Only</source>
        <translation>Μόνο ένα στρώμα</translation>
    </message>
    <message>
        <source>The backsplash height must be &gt;= 0.</source>
        <translation>Το ύψος της ποδιάς πρέπει να είναι &gt;= 0.</translation>
    </message>
    <message>
        <source>The points must be on the same layer.</source>
        <translation>Τα σημεία πρέπει να βρίσκονται στο ίδιο στρώμα.</translation>
    </message>
    <message>
        <source>You have selected the same point again.</source>
        <translation>Επιλέξατε ξανά το ίδιο σημείο.</translation>
    </message>
</context>
<context>
    <name>FieldCommands::CommandCtProfile</name>
    <message>
        <source>Profile</source>
        <translation>Προφίλ</translation>
    </message>
    <message>
        <source>Select an element to add the &quot;%1&quot; profile.</source>
        <translation>Επιλέξτε ένα στοιχείο για να προσθέσετε το προφίλ &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Άγνωστο</translation>
    </message>
</context>
<context>
    <name>Units</name>
    <message>
        <source>Millimeters</source>
        <translation>Χιλιοστά</translation>
    </message>
    <message>
        <source>Centimeters</source>
        <translation>Εκατοστά</translation>
    </message>
    <message>
        <source>Meters</source>
        <translation>Μέτρα</translation>
    </message>
    <message>
        <source>Inches</source>
        <translation>Ίντσες</translation>
    </message>
    <message>
        <source>Feet</source>
        <translation>Πόδια</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>ίντσες</translation>
    </message>
</context>
<context>
    <name>ManagerStartup</name>
    <message>
        <source>No Device Host</source>
        <translation>Χωρίς σύνδεση με τον κεντρικό υπολογιστή</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The device manager cannot reach the device host (%1).
Another program, such as Tracelon, may be using the device: close it, then start the device manager again.</source>
        <translation>Η διαχείριση συσκευής δεν μπορεί να συνδεθεί με τον κεντρικό υπολογιστή της συσκευής (%1).
Ίσως κάποιο άλλο πρόγραμμα, όπως το Tracelon, χρησιμοποιεί τη συσκευή: κλείστε το και ξεκινήστε ξανά τη διαχείριση συσκευής.</translation>
    </message>
</context>
<context>
    <name>StoreOnDefaults</name>
    <message>
        <source>Calibration Unreadable</source>
        <translation>Μη αναγνώσιμη βαθμονόμηση</translation>
    </message>
    <message>
        <source>The arm&apos;s calibration cannot be read: the arm measures with the built-in defaults.
Storing now makes these defaults, with your change, the arm&apos;s calibration, and the points measured with it would be wrong. Load a calibration or calibrate the arm instead.
Store anyway?</source>
        <translation>Η βαθμονόμηση του βραχίονα δεν διαβάζεται: ο βραχίονας μετρά με τις ενσωματωμένες προεπιλογές.
Η αποθήκευση τώρα κάνει αυτές τις προεπιλογές, μαζί με την αλλαγή σας, βαθμονόμηση του βραχίονα, και τα σημεία που μετρώνται με αυτήν θα ήταν λάθος. Φορτώστε βαθμονόμηση ή βαθμονομήστε τον βραχίονα.
Αποθήκευση παρ&apos; όλα αυτά;</translation>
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
    <name>FieldProjects::StoppedSaves</name>
    <message>
        <source>A measurement saved when the program stopped was found and put back in its project: %1.</source>
        <translation>Βρέθηκε μια μέτρηση που αποθηκευόταν όταν σταμάτησε το πρόγραμμα και επανήλθε στο έργο της: %1.</translation>
    </message>
    <message>
        <source>A save that the program could not finish is incomplete and was kept aside, not opened: %1
It is in the folder &quot;%2&quot;.</source>
        <translation>Μια αποθήκευση που το πρόγραμμα δεν ολοκλήρωσε είναι ελλιπής και φυλάχτηκε χωριστά, χωρίς να ανοιχτεί: %1
Βρίσκεται στον φάκελο &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Measurements saved when the program stopped were found and put back in their projects:</source>
        <translation>Βρέθηκαν μετρήσεις που αποθηκεύονταν όταν σταμάτησε το πρόγραμμα και επανήλθαν στα έργα τους:</translation>
    </message>
    <message>
        <source>These files of a stopped save were left where they are:</source>
        <translation>Αυτά τα αρχεία μιας διακοπείσας αποθήκευσης έμειναν όπου βρίσκονται:</translation>
    </message>
</context>
</TS>
