/*
 * Holds the check's wording as constants, each a German text followed by its English one. Values
 * go in at the numbered places {1}, {2} and so on; both languages of a phrase use the same numbers
 * for the same values, so a change to one has to be made in the other, and in the code that fills
 * them. As constexpr objects in a header they are separate in each source file that includes it,
 * so they need no definition elsewhere.
 */
#pragma once

#include "language.h"

// Every text the check prints, German and English (Windows-1252 bytes; a
// literal is split after an escape so that no letter is read into it).
namespace mzb::check::texts {

// The checks, in the order they run.
constexpr Phrase kCheckExports{"Exporte und Modulname", "exports and module name"};
constexpr Phrase kCheckPins{
    "Anschl\xFC"
    "sse",
    "pins"};
constexpr Phrase kCheckContract{"Aufrufvertrag (Register, Stapel, x87, Speicher des Hosts)",
                                "calling contract (registers, stack, x87, host memory)"};
constexpr Phrase kCheckStartUp{"Start und erste Datei", "start-up and the first file"};
constexpr Phrase kCheckStamps{
    "Eintr\xE4"
    "ge mit Wochentag, Datum und Zeit",
    "entries with weekday, date and time"};
constexpr Phrase kCheckRemove{"Entfernen", "removing entries"};
// Here the split is essential: c is a hex digit, so unsplit the escape would read as \xFCc, which
// does not fit a char.
constexpr Phrase kCheckReset{
    "Zur\xFC"
    "cksetzen und Archivkopien",
    "reset and archive copies"};
constexpr Phrase kCheckLimit{"Zeilengrenze", "line limit"};
constexpr Phrase kCheckWindow{"Anzeigefenster", "display window"};
// No split is needed here: t is not a hex digit and ends the escape by itself.
constexpr Phrase kCheckReadOnly{"schreibgesch\xFCtzte Datei", "read-only file"};
// Windows reserves names such as NUL and CON for devices, so a path can name something that is no
// file.
constexpr Phrase kCheckDevice{"Ger\xE4tename als Pfad abgewiesen", "device name as path refused"};
// This and the next check lie on either side of the 0.5 s named in kAddsWaitedOut: 100 ms is to be
// waited out, 1 s is to end in a message.
constexpr Phrase kCheckShortHold{"Datei 100 ms von einem anderen Programm gehalten: abgewartet",
                                 "file held 100 ms by another program: waited out"};
constexpr Phrase kCheckLongHold{"Datei 1 s gehalten: gemeldet", "file held 1 s: reported"};
constexpr Phrase kCheckTwoWriters{"zwei Prozesse schreiben in eine Datei", "two processes write one file"};
constexpr Phrase kCheckThreeWriters{"drei Prozesse schreiben in eine Datei", "three processes write one file"};
constexpr Phrase kCheckTwoAtLimit{"zwei Prozesse an der Zeilengrenze", "two processes at the line limit"};
constexpr Phrase kCheckThreeAtLimit{"drei Prozesse an der Zeilengrenze", "three processes at the line limit"};
// The classic Windows limit MAX_PATH is 260 with the terminating null, which leaves 259
// characters.
constexpr Phrase kCheckLongPath{"Pfad von 259 Zeichen", "path of 259 characters"};
constexpr Phrase kCheckLeftover{
    "Rest eines abgebrochenen Schreibers \xFC"
    "bernommen",
    "leftover of a killed writer taken over"};
// Concerns the folder's file system and not the module; kOpenWhileHeld and kOpenWhenFree name its
// two observations.
constexpr Phrase kCheckSharing{"Ordner h\xE4lt andere Prozesse von einer gehaltenen Datei fern",
                               "the folder keeps other processes out of a held file"};
constexpr Phrase kCheckRemoved{"Arbeitsordner entfernt", "work folder removed"};

// The header.
constexpr Phrase kTitle{
    "Pr\xFC"
    "fung von Merkzeilenbank_t {1}",
    "Merkzeilenbank_t check {1}"};
constexpr Phrase kModule{"Modul", "module"};
constexpr Phrase kVersion{"Version", "version"};
constexpr Phrase kNoVersion{"keine Versionsangabe", "no version resource"};
constexpr Phrase kSha256{"SHA-256", "SHA-256"};
constexpr Phrase kWindows{"Windows", "Windows"};
constexpr Phrase kCodePages{"Codepages", "code pages"};
constexpr Phrase kLanguages{"Sprache", "language"};
// {1} is the language of the interface, {2} that of the regional settings; the two can differ on
// one machine.
constexpr Phrase kLanguageValue{
    "Oberfl\xE4"
    "che {1}, Regionseinstellungen {2}",
    "interface {1}, regional settings {2}"};
constexpr Phrase kDateFormat{"Datumsformat", "date format"};
constexpr Phrase kTimeFormat{"Zeitformat", "time format"};
// {1} is the pattern and {2} an example of it, for the date as well as the time.
constexpr Phrase kFormatValue{"{1} (z. B. {2})", "{1} (e.g. {2})"};
constexpr Phrase kFolder{"Ordner", "folder"};
constexpr Phrase kFileSystem{"Dateisystem", "file system"};
// {1} is the file system and {2} the root, as in "NTFS on C:\, local". kNetwork takes the same
// values in the same order.
constexpr Phrase kLocal{"{1} auf {2}, lokal", "{1} on {2}, local"};
constexpr Phrase kNetwork{"{1} auf {2}, Netzwerkpfad", "{1} on {2}, network path"};
constexpr Phrase kUnknown{"unbekannt", "unknown"};
constexpr Phrase kReport{"Bericht", "report"};

// The end.
constexpr Phrase kSummary{"{1} bestanden, {2} fehlgeschlagen", "{1} passed, {2} failed"};
constexpr Phrase kPressEnter{
    "Zum Schlie\xDF"
    "en die Eingabetaste dr\xFC"
    "cken.",
    "Press Enter to close."};
// {2} is an error code, like 5 for access denied in Windows.
constexpr Phrase kCannotWriteReport{"Der Bericht {1} kann nicht geschrieben werden (Fehler {2}).",
                                    "Cannot write the report {1} (error {2})."};

// What a check found.
constexpr Phrase kTimes{"({1}-mal)", "({1} times)"};
constexpr Phrase kMore{"und {1} weitere", "and {1} more"};
constexpr Phrase kExpected{"erwartet:", "expected:"};
// The English text is padded to the nine characters of "expected:", so that the values after the
// two labels line up. The German labels have nine each without padding.
constexpr Phrase kCame{"gekommen:", "came:    "};
constexpr Phrase kCouldNotRun{
    "die Pr\xFC"
    "fung lief nicht zu Ende: {1}",
    "the check did not run to its end: {1}"};
constexpr Phrase kHostSaw{"der Host sah: {1}", "the host saw: {1}"};
constexpr Phrase kModuleErrors{"Fehlermeldungen des Moduls", "the module's error messages"};
constexpr Phrase kFileMissing{"{1} fehlt", "{1} is missing"};
constexpr Phrase kFileLine{"{1}, Zeile {2}", "{1}, line {2}"};
constexpr Phrase kNoSuchLine{"(keine Zeile)", "(no line)"};
// The same in both languages, like the $LN label below, so that neither is translated.
constexpr Phrase kLineCount{"istZeilen", "istZeilen"};
constexpr Phrase kShownLine{"$LN{1}", "$LN{1}"};
constexpr Phrase kFolderHolds{"Inhalt von {1}", "what {1} holds"};
constexpr Phrase kPinCounts{
    "Eing\xE4"
    "nge / Ausg\xE4"
    "nge",
    "inputs / outputs"};
constexpr Phrase kInputName{"Name von Eingang {1}", "name of input {1}"};
constexpr Phrase kOutputName{"Name von Ausgang {1}", "name of output {1}"};
// {1} lists the conditions of the call: the x87 control word, and the stack pointer's remainder
// when divided by 16.
constexpr Phrase kUnderConditions{"gesehen unter x87-Steuerwort/Stapel modulo 16: {1}",
                                  "seen under x87 control word/stack modulo 16: {1}"};
// Placed::Start runs three steps, two of delay and then the first real one, so a file present
// after step 1 or 2 came too early.
constexpr Phrase kMadeTooEarly{"die Datei ist schon nach Schritt {1} da, vor dem ersten Schritt",
                               "the file is there after step {1}, before the first step"};
constexpr Phrase kReadyAfter{"FileReadOK vier Schritte nach dem ersten", "FileReadOK four steps after the first"};
// This and the next three phrases tell apart how a file written by several copies can be wrong:
// entries missing, entries twice, lines from nobody, and entries out of order. Each gives the
// number in {1} and the first case in {2}.
constexpr Phrase kLost{
    "{1} Eintr\xE4"
    "ge fehlen, zuerst {2}",
    "{1} entries lost, the first {2}"};
constexpr Phrase kDoubled{
    "{1} Eintr\xE4"
    "ge doppelt, zuerst {2}",
    "{1} entries twice, the first {2}"};
constexpr Phrase kForeign{"{1} Zeilen, die keine Kopie schrieb, zuerst {2}", "{1} lines no copy wrote, the first {2}"};
// Order counts within one copy only; entries of different copies may mix.
constexpr Phrase kOutOfOrder{
    "{1} Eintr\xE4"
    "ge nicht in der Reihenfolge ihrer Kopie, zuerst {2}",
    "{1} entries out of their copy's order, the first {2}"};
// Without this, copies that ran one after the other would pass without having competed. Entries in
// the order A A B B never alternate, those in A B A B do.
constexpr Phrase kNotTogether{
    "die Kopien liefen nicht gleichzeitig: ihre Eintr\xE4"
    "ge wechseln sich nie ab",
    "the copies did not run at the same time: their entries never alternate"};
constexpr Phrase kCopySaw{"Kopie {1}: {2}", "copy {1}: {2}"};
// Failed adds are told apart by what the other copies did meanwhile. Here nobody held the file, so
// waiting does not explain the failure.
constexpr Phrase kAddsFailedAlone{
    "Kopie {1}: {2} Eintr\xE4"
    "ge mit Fehler, w\xE4"
    "hrend keine andere Kopie die Datei hielt, zuerst {3}",
    "copy {1}: {2} adds failed while no other copy held the file, the first {3}"};
// {1} is the copy that failed and {3} the one that overtook it. {4} counts the adds of copy {3}
// that began later yet ended first, and {5} is the first add that failed.
constexpr Phrase kAddsPassed{
    "Kopie {1}: {2} Eintr\xE4"
    "ge mit Fehler, immer wieder von Kopie {3} \xFC"
    "berholt ({4} ihrer Eintr\xE4"
    "ge begannen sp\xE4"
    "ter und endeten fr\xFC"
    "her), zuerst {5}",
    "copy {1}: {2} adds failed, passed again and again by copy {3} ({4} of its adds began later and ended "
    "first), the first {5}"};
// Describes failures that are expected: the wait went beyond 0.5 s, so the message is the right
// outcome. {2} is the longest wait in milliseconds.
constexpr Phrase kAddsWaitedOut{
    "{1} Eintr\xE4"
    "ge warteten l\xE4"
    "nger als 0,5 s hinter denen der anderen Kopien (jeder bis {2} ms) und schlugen mit ihrer Meldung fehl, "
    "wie es auf einem ausgelasteten Computer sein muss",
    "{1} adds waited longer than 0.5 s behind the other copies' adds (each up to {2} ms) and failed with "
    "their message, as they must on a busy computer"};
constexpr Phrase kArchiveCopies{"Archivkopien", "archive copies"};
constexpr Phrase kNotWhole{"{1} ist nicht Titelzeile und ganze Zeilen", "{1} is not a title line and whole lines"};
constexpr Phrase kCopyHolds{
    "Eintr\xE4"
    "ge in {1}",
    "entries in {1}"};
constexpr Phrase kCopiesWithoutLimit{"Archivkopien ohne Zeilengrenze", "archive copies without a line limit"};
constexpr Phrase kFolderTooLong{
    "der Ordner ist zu lang f\xFC"
    "r einen Pfad von {1} Zeichen",
    "the folder is too long for a path of {1} characters"};
// The leftover check depends on what the killed copy leaves behind; without {1} there is nothing
// to take over.
constexpr Phrase kNoLeftover{"die abgebrochene Kopie hinterlie\xDF {1} nicht", "the killed copy did not leave {1}"};
constexpr Phrase kOpenWhileHeld{
    "Fehlercode eines anderen Prozesses, der die ohne Freigabe offene Datei \xF6"
    "ffnet",
    "error code of another process opening the file held open sharing nothing"};
// The counterpart of kOpenWhileHeld: it shows that an error seen there came from the open file and
// not from something lasting.
constexpr Phrase kOpenWhenFree{
    "Fehlercode eines anderen Prozesses, der die geschlossene Datei \xF6"
    "ffnet",
    "error code of another process opening the file once closed"};
constexpr Phrase kNotRemoved{"{1} bleibt (Fehler {2})", "{1} is left (error {2})"};

// The command line.
constexpr Phrase kUsage{
    "Aufruf: Merkzeilenbank_t-check [ORDNER] [--dll PFAD] [--lang de|en]\n"
    "Pr\xFC"
    "ft Merkzeilenbank_t.dll (die DLL neben diesem Programm oder PFAD) in einem neuen\n"
    "Ordner, den es in ORDNER anlegt (Vorgabe: der Ordner f\xFC"
    "r tempor\xE4"
    "re Dateien), und\n"
    "entfernt danach alles, was es angelegt hat. Der Bericht steht in\n"
    "ORDNER\\Merkzeilenbank_t-check.txt. Ende mit 0, wenn jede Pr\xFC"
    "fung bestanden ist.",
    "usage: Merkzeilenbank_t-check [FOLDER] [--dll PATH] [--lang de|en]\n"
    "Checks Merkzeilenbank_t.dll (the DLL beside this program, or PATH) in a new\n"
    "folder that it makes inside FOLDER (default: the folder for temporary files),\n"
    "and removes everything it made afterwards. The report is written to\n"
    "FOLDER\\Merkzeilenbank_t-check.txt. Exit status 0 when every check passed."};
constexpr Phrase kNoFolder{"Es gibt keinen Ordner {1}.", "There is no folder {1}."};
// Names the option --dll, which has to stay spelled as in kUsage.
constexpr Phrase kNoModule{"Es gibt kein Bauteil {1} (mit --dll ein anderes angeben).",
                           "There is no component {1} (name another with --dll)."};
// {2} is the code that WorkArea::Make leaves in its error argument.
constexpr Phrase kNoWorkFolder{"In {1} kann kein Ordner angelegt werden (Fehler {2}).",
                               "Cannot make a folder in {1} (error {2})."};

}  // namespace mzb::check::texts
