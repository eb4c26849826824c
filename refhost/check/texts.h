#pragma once

#include "language.h"

// Every text the check prints, German and English (Windows-1252 bytes; a
// literal is split after an escape so that no letter is read into it).
namespace mzb::check::texts {

// The checks, in the order they run.
inline constexpr Phrase kCheckExports{"Exporte und Modulname", "exports and module name"};
inline constexpr Phrase kCheckPins{"Anschl\xFCsse", "pins"};
inline constexpr Phrase kCheckContract{"Aufrufvertrag (Register, Stapel, x87, Speicher des Hosts)",
                                       "calling contract (registers, stack, x87, host memory)"};
inline constexpr Phrase kCheckStartUp{"Start und erste Datei", "start-up and the first file"};
inline constexpr Phrase kCheckStamps{"Eintr\xE4ge mit Wochentag, Datum und Zeit",
                                     "entries with weekday, date and time"};
inline constexpr Phrase kCheckRemove{"Entfernen", "removing entries"};
inline constexpr Phrase kCheckReset{
    "Zur\xFC"
    "cksetzen und Archivkopien",
    "reset and archive copies"};
inline constexpr Phrase kCheckLimit{"Zeilengrenze", "line limit"};
inline constexpr Phrase kCheckWindow{"Anzeigefenster", "display window"};
inline constexpr Phrase kCheckSharing{"Ordner h\xE4lt andere Prozesse von einer gehaltenen Datei fern",
                                      "the folder keeps other processes out of a held file"};
inline constexpr Phrase kCheckReadOnly{"schreibgesch\xFCtzte Datei", "read-only file"};
inline constexpr Phrase kCheckDevice{"Ger\xE4tename als Pfad abgewiesen", "device name as path refused"};
inline constexpr Phrase kCheckShortHold{"Datei 100 ms von einem anderen Programm gehalten: abgewartet",
                                        "file held 100 ms by another program: waited out"};
inline constexpr Phrase kCheckLongHold{"Datei 1 s gehalten: gemeldet", "file held 1 s: reported"};
inline constexpr Phrase kCheckTwoWriters{"zwei Prozesse schreiben in eine Datei", "two processes write one file"};
inline constexpr Phrase kCheckThreeWriters{"drei Prozesse schreiben in eine Datei", "three processes write one file"};
inline constexpr Phrase kCheckTwoAtLimit{"zwei Prozesse an der Zeilengrenze", "two processes at the line limit"};
inline constexpr Phrase kCheckThreeAtLimit{"drei Prozesse an der Zeilengrenze", "three processes at the line limit"};
inline constexpr Phrase kCheckLongPath{"Pfade von 259 und 400 Zeichen", "paths of 259 and 400 characters"};
inline constexpr Phrase kCheckLeftover{
    "Rest eines abgebrochenen Schreibers \xFC"
    "bernommen",
    "leftover of a killed writer taken over"};
inline constexpr Phrase kCheckRemoved{"Arbeitsordner entfernt", "work folder removed"};

// The header.
inline constexpr Phrase kTitle{
    "Pr\xFC"
    "fung von Merkzeilenbank_t {1}",
    "Merkzeilenbank_t check {1}"};
inline constexpr Phrase kModule{"Modul", "module"};
inline constexpr Phrase kVersion{"Version", "version"};
inline constexpr Phrase kNoVersion{"keine", "none"};
inline constexpr Phrase kSha256{"SHA-256", "SHA-256"};
inline constexpr Phrase kPackage{"Paket", "package"};
inline constexpr Phrase kPackagesOwn{"die DLL des Pakets {1}", "the DLL of package {1}"};
inline constexpr Phrase kNotPackagesOwn{"nicht die DLL des Pakets {1}: {2}", "not the DLL of package {1}: {2}"};
inline constexpr Phrase kOtherVersion{"Version {1} statt {2}", "version {1} instead of {2}"};
inline constexpr Phrase kNoVersionInstead{"ohne Versionsangabe statt Version {1}", "no version instead of version {1}"};
inline constexpr Phrase kOtherBytes{
    "dieselbe Version, aber eine andere SHA-256 (eine andere Fassung oder besch\xE4"
    "digt)",
    "the same version but another SHA-256 (another build, or damaged)"};
inline constexpr Phrase kNotThePackagesDll{
    "Das ist nicht die DLL des Pakets {1}: Kopieren Sie die Merkzeilenbank_t.dll des Pakets nach {2}",
    "This is not the DLL of package {1}: copy the package's Merkzeilenbank_t.dll to {2}"};
inline constexpr Phrase kWindows{"Windows", "Windows"};
inline constexpr Phrase kCodePages{"Codepages", "code pages"};
inline constexpr Phrase kLanguages{"Sprache", "language"};
inline constexpr Phrase kLanguageValue{
    "Oberfl\xE4"
    "che {1}, Regionseinstellungen {2}",
    "interface {1}, regional settings {2}"};
inline constexpr Phrase kDateFormat{"Datumsformat", "date format"};
inline constexpr Phrase kTimeFormat{"Zeitformat", "time format"};
inline constexpr Phrase kFormatValue{"{1} (z. B. {2})", "{1} (e.g. {2})"};
inline constexpr Phrase kFolder{"Ordner", "folder"};
inline constexpr Phrase kFileSystem{"Dateisystem", "file system"};
inline constexpr Phrase kLocal{"{1} auf {2}, lokal", "{1} on {2}, local"};
inline constexpr Phrase kNetwork{"{1} auf {2}, Netzwerkpfad", "{1} on {2}, network path"};
inline constexpr Phrase kUnknown{"unbekannt", "unknown"};
inline constexpr Phrase kUnknownRoot{"unbekannt", "unknown"};
inline constexpr Phrase kReport{"Bericht", "report"};

// While a check runs (on the console; elsewhere a line each).
inline constexpr Phrase kRunning{"{1}/{2} {3} \x85", "{1}/{2} {3} \x85"};
inline constexpr Phrase kStillRunning{"{1}/{2} {3} \x85 {4} s", "{1}/{2} {3} \x85 {4} s"};

// The end.
inline constexpr Phrase kSummary{"{1} bestanden, {2} fehlgeschlagen", "{1} passed, {2} failed"};
inline constexpr Phrase kSummaryNotChecked{
    "{1} bestanden, {2} fehlgeschlagen, {3} nicht gepr\xFC"
    "ft",
    "{1} passed, {2} failed, {3} not checked"};
inline constexpr Phrase kSendReport{
    "Schicken Sie diesen Bericht mit dem Namen und der Version des Simulationsprogramms an {1}.",
    "Send this report, with the name and version of the simulation program, to {1}."};
// The same words stand in the package's texts without a setting (scripts/package/user_text.py).
inline constexpr Phrase kReportToDefault{"die Stelle, von der Sie das Paket haben", "whoever gave you the package"};
inline constexpr Phrase kPressEnter{
    "Zum Schlie\xDF"
    "en die Eingabetaste dr\xFC"
    "cken.",
    "Press Enter to close."};
inline constexpr Phrase kCannotWriteReport{"Der Bericht {1} kann nicht geschrieben werden: {2}.",
                                           "Cannot write the report {1}: {2}."};

// What a check found.
inline constexpr Phrase kTimes{"({1}-mal)", "({1} times)"};
inline constexpr Phrase kMore{"und {1} weitere", "and {1} more"};
inline constexpr Phrase kExpected{"erwartet:", "expected:"};
inline constexpr Phrase kCame{
    "tats\xE4"
    "chlich:",
    "actual:"};
inline constexpr Phrase kNotChecked{
    "nicht gepr\xFC"
    "ft: {1}",
    "not checked: {1}"};
inline constexpr Phrase kCouldNotRun{
    "die Pr\xFC"
    "fung lief nicht zu Ende: {1}",
    "the check did not run to its end: {1}"};
inline constexpr Phrase kHostSaw{"der Host sah: {1}", "the host saw: {1}"};
inline constexpr Phrase kCannotLoad{
    "Windows l\xE4"
    "dt das Modul nicht: {1} (Fehler {2})",
    "Windows does not load the module: {1} (error {2})"};
inline constexpr Phrase kCannotHold{"{1} kann nicht gehalten werden: {2}", "cannot hold {1}: {2}"};
inline constexpr Phrase kCannotStartCopy{
    "keine Kopie der Pr\xFC"
    "fung startet: {1}",
    "no copy of the check starts: {1}"};
inline constexpr Phrase kModuleErrors{"Fehlermeldungen des Moduls", "the module's error messages"};
inline constexpr Phrase kFileMissing{"{1} fehlt", "{1} is missing"};
inline constexpr Phrase kFileLine{"{1}, Zeile {2}", "{1}, line {2}"};
inline constexpr Phrase kNoSuchLine{"(keine Zeile)", "(no line)"};
inline constexpr Phrase kNoMessage{"(keine)", "(none)"};
inline constexpr Phrase kLineCount{"istZeilen", "istZeilen"};
inline constexpr Phrase kShownLine{"$LN{1}", "$LN{1}"};
inline constexpr Phrase kFolderHolds{"Inhalt von {1}", "what {1} holds"};
inline constexpr Phrase kPinCounts{"Eing\xE4nge / Ausg\xE4nge", "inputs / outputs"};
inline constexpr Phrase kInputName{"Name von Eingang {1}", "name of input {1}"};
inline constexpr Phrase kOutputName{"Name von Ausgang {1}", "name of output {1}"};
inline constexpr Phrase kUnderConditions{"gesehen unter x87-Steuerwort/Stapel modulo 16: {1}",
                                         "seen under x87 control word/stack modulo 16: {1}"};
inline constexpr Phrase kMadeTooEarly{"die Datei ist schon nach Schritt {1} da, vor dem ersten Schritt",
                                      "the file is there after step {1}, before the first step"};
inline constexpr Phrase kReadyAfter{"FileReadOK vier Schritte nach dem ersten",
                                    "FileReadOK four steps after the first"};
inline constexpr Counted kLost{{"1 Eintrag fehlt: {2}", "1 entry lost: {2}"},
                               {"{1} Eintr\xE4ge fehlen, zuerst {2}", "{1} entries lost, the first {2}"}};
inline constexpr Counted kDoubled{{"1 Eintrag steht doppelt: {2}", "1 entry twice: {2}"},
                                  {"{1} Eintr\xE4ge stehen doppelt, zuerst {2}", "{1} entries twice, the first {2}"}};
inline constexpr Counted kForeign{
    {"1 Zeile, die keine Kopie schrieb: {2}", "1 line no copy wrote: {2}"},
    {"{1} Zeilen, die keine Kopie schrieb, zuerst {2}", "{1} lines no copy wrote, the first {2}"}};
inline constexpr Counted kOutOfOrder{
    {"1 Eintrag nicht in der Reihenfolge seiner Kopie: {2}", "1 entry out of its copy's order: {2}"},
    {"{1} Eintr\xE4ge nicht in der Reihenfolge ihrer Kopie, zuerst {2}",
     "{1} entries out of their copy's order, the first {2}"}};
inline constexpr Phrase kNotTogether{"die Kopien liefen nicht gleichzeitig: ihre Eintr\xE4ge wechseln sich nie ab",
                                     "the copies did not run at the same time: their entries never alternate"};
inline constexpr Phrase kAtLimit{"bei maxZeilen {1}: {2}", "at maxZeilen {1}: {2}"};
inline constexpr Phrase kCopySaw{"Kopie {1}: {2}", "copy {1}: {2}"};
inline constexpr Counted kAddsFailedAlone{
    {"Kopie {2}: 1 Eintrag mit Fehler, w\xE4hrend keine andere Kopie die Datei hielt: {3}",
     "copy {2}: 1 add failed while no other copy held the file: {3}"},
    {"Kopie {2}: {1} Eintr\xE4ge mit Fehler, w\xE4hrend keine andere Kopie die Datei hielt, zuerst {3}",
     "copy {2}: {1} adds failed while no other copy held the file, the first {3}"}};
inline constexpr Counted kAddsPassed{
    {"Kopie {2}: 1 Eintrag mit Fehler, immer wieder von Kopie {3} \xFC"
     "berholt ({4} ihrer Eintr\xE4ge begannen sp\xE4ter und "
     "endeten fr\xFCher): {5}",
     "copy {2}: 1 add failed, passed again and again by copy {3} ({4} of its adds began later and ended first): {5}"},
    {"Kopie {2}: {1} Eintr\xE4ge mit Fehler, immer wieder von Kopie {3} \xFC"
     "berholt ({4} ihrer Eintr\xE4ge begannen sp\xE4ter "
     "und endeten fr\xFCher), zuerst {5}",
     "copy {2}: {1} adds failed, passed again and again by copy {3} ({4} of its adds began later and ended first), "
     "the first {5}"}};
inline constexpr Counted kAddsWaitedOut{
    {"1 Eintrag wartete l\xE4nger als 0,5 s hinter denen der anderen Kopien (jeder bis {2} ms) und schlug mit seiner "
     "Meldung fehl, wie es auf einem ausgelasteten Computer sein muss",
     "1 add waited longer than 0.5 s behind the other copies' adds (each up to {2} ms) and failed with its "
     "message, as it must on a busy computer"},
    {"{1} Eintr\xE4ge warteten l\xE4nger als 0,5 s hinter denen der anderen Kopien (jeder bis {2} ms) und schlugen mit "
     "ihrer Meldung fehl, wie es auf einem ausgelasteten Computer sein muss",
     "{1} adds waited longer than 0.5 s behind the other copies' adds (each up to {2} ms) and failed with their "
     "message, as they must on a busy computer"}};
inline constexpr Phrase kArchiveCopies{"Archivkopien", "archive copies"};
inline constexpr Phrase kNotWhole{"{1} ist nicht Titelzeile und ganze Zeilen",
                                  "{1} is not a title line and whole lines"};
inline constexpr Phrase kCopyHolds{"Eintr\xE4ge in {1}", "entries in {1}"};
inline constexpr Phrase kCopiesWithoutLimit{"Archivkopien ohne Zeilengrenze", "archive copies without a line limit"};
inline constexpr Phrase kFolderTooLong{
    "der Ordner ist zu lang: Die Zeilendateien dieser Pr\xFC"
    "fung l\xE4gen in einem Ordner von {1} Zeichen, das Bauteil nimmt "
    "Ordner bis {2} Zeichen",
    "the folder is too long: this check's line files would lie in a folder of {1} characters, the component takes "
    "folders of up to {2}"};
inline constexpr Phrase kFolderLongerThanPath{"der Ordner ist schon l\xE4nger als ein Pfad von {1} Zeichen",
                                              "the folder alone is longer than a path of {1} characters"};
inline constexpr Phrase kAtLength{"Pfad von {1} Zeichen: {2}", "path of {1} characters: {2}"};
inline constexpr Phrase kNoLeftover{"die abgebrochene Kopie hinterlie\xDF {1} nicht",
                                    "the killed copy did not leave {1}"};
inline constexpr Phrase kOpenWhileHeld{
    "Fehlercode eines anderen Prozesses, der die ohne Freigabe offene Datei \xF6"
    "ffnet",
    "error code of another process opening the file held open sharing nothing"};
inline constexpr Phrase kOpenWhenFree{
    "Fehlercode eines anderen Prozesses, der die geschlossene Datei \xF6"
    "ffnet",
    "error code of another process opening the file once closed"};
inline constexpr Phrase kNotRemoved{"{1} bleibt: {2}", "{1} is left: {2}"};

// What went wrong with a copy of the check.
inline constexpr Phrase kCopyNotReady{"wurde nicht innerhalb von {1} s bereit", "was not ready within {1} s"};
inline constexpr Phrase kCopyDidNotEnd{"endete nicht innerhalb von {1} s", "did not end within {1} s"};
inline constexpr Phrase kCopyExitStatus{"endete mit dem Status {1}", "ended with exit status {1}"};
inline constexpr Phrase kCopyEndedEarly{"endete vor ihrem letzten Eintrag", "ended before its last add"};
inline constexpr Phrase kCopySaidNothing{"sagte nicht, was sie tat: {1}", "said nothing of what it did: {1}"};
inline constexpr Phrase kFirstStep{"der erste Schritt: {1}", "the first step: {1}"};

// A check that did not end, or ended early.
inline constexpr Phrase kTimedOut{"kein Ende nach {1} s, abgebrochen; zuletzt wartete sie {2} s auf: {3}",
                                  "no end after {1} s, stopped; last it waited {2} s for: {3}"};
inline constexpr Phrase kTimedOutUnsaid{"kein Ende nach {1} s, abgebrochen", "no end after {1} s, stopped"};
inline constexpr Phrase kEndedEarly{
    "die Pr\xFC"
    "fung endete vorzeitig (Status {1}); zuletzt: {2}",
    "the check ended early (exit status {1}); last: {2}"};
inline constexpr Phrase kNothingSaid{"(nichts)", "(nothing)"};
inline constexpr Phrase kAfterHangs{
    "das Modul kehrte schon in zwei Pr\xFC"
    "fungen nicht zur\xFC"
    "ck",
    "the module did not return in two checks already"};

// What a check is doing, as a time limit names it.
inline constexpr Phrase kDoingLoad{"das Laden des Moduls", "loading the module"};
inline constexpr Phrase kDoingPins{"die Abfrage der Anschl\xFCsse", "asking for the pins"};
inline constexpr Phrase kDoingStart{"den Start einer Instanz auf {1}", "starting an instance on {1}"};
inline constexpr Phrase kDoingAdd{"den Eintrag {1} in {2}", "adding {1} to {2}"};
inline constexpr Phrase kDoingRemove{"das Entfernen des letzten Eintrags von {1}", "removing the last entry of {1}"};
inline constexpr Phrase kDoingReset{
    "das Zur\xFC"
    "cksetzen von {1}",
    "resetting {1}"};
inline constexpr Phrase kDoingClock{"einen Takt des Fensters von {1}", "a clock pulse of {1}"};
inline constexpr Phrase kDoingStep{"einen Schritt der Instanz auf {1}", "a step of the instance on {1}"};
inline constexpr Phrase kDoingSimStop{"SimStop", "SimStop"};
inline constexpr Phrase kDoingWriters{"{1} schreibende Kopien an {2}", "{1} writing copies at {2}"};
inline constexpr Phrase kDoingCopy{
    "eine Kopie der Pr\xFC"
    "fung",
    "a copy of the check"};

// What a failure comes from.
inline constexpr Phrase kCauseModule{"Ursache: das Modul, nicht der Ordner (der h\xE4lt andere Prozesse fern)",
                                     "cause: the module, not the folder (which keeps other processes out)"};
inline constexpr Phrase kCauseFolder{
    "Ursache: wohl der Ordner, der andere Prozesse nicht von einer gehaltenen Datei fernh\xE4lt (etwa ein Sync-Ordner)",
    "cause: probably the folder, which does not keep other processes out of a held file (such as a sync folder)"};

// Before any check: the command line, the folder and the module.
inline constexpr Phrase kUsage{
    "Aufruf: Merkzeilenbank_t-check [ORDNER] [--dll PFAD] [--lang de|en]\n"
    "Pr\xFC"
    "ft Merkzeilenbank_t.dll (die DLL neben diesem Programm, oder PFAD: eine DLL oder\n"
    "ein Ordner mit Merkzeilenbank_t.dll) in einem neuen Ordner, den es in ORDNER anlegt\n"
    "(Vorgabe: der Ordner f\xFCr tempor\xE4re Dateien), und entfernt danach alles, was es\n"
    "angelegt hat. Der Bericht steht in ORDNER\\Merkzeilenbank_t-check.txt.\n"
    "R\xFC"
    "ckgabewert:\n"
    "  0  jede Pr\xFC"
    "fung bestanden\n"
    "  1  mindestens eine Pr\xFC"
    "fung fehlgeschlagen\n"
    "  2  die Pr\xFC"
    "fung konnte nicht laufen (Aufruf, ORDNER oder DLL; sie sagt, warum)\n"
    "  3  keine fehlgeschlagen, aber einige nicht gepr\xFC"
    "ft: ORDNER ist zu lang f\xFCr sie",
    "usage: Merkzeilenbank_t-check [FOLDER] [--dll PATH] [--lang de|en]\n"
    "Checks Merkzeilenbank_t.dll (the DLL beside this program, or PATH: a DLL or a\n"
    "folder holding Merkzeilenbank_t.dll) in a new folder that it makes inside FOLDER\n"
    "(default: the folder for temporary files), and removes everything it made\n"
    "afterwards. The report is written to FOLDER\\Merkzeilenbank_t-check.txt.\n"
    "Exit status:\n"
    "  0  every check passed\n"
    "  1  at least one check failed\n"
    "  2  the check could not run (command line, FOLDER or DLL; it says why)\n"
    "  3  none failed, but some were not checked: FOLDER is too long for them"};
inline constexpr Phrase kNeedsPath{"{1} braucht einen Pfad", "{1} needs a path"};
inline constexpr Phrase kNeedsLanguage{"--lang braucht de oder en", "--lang needs de or en"};
inline constexpr Phrase kWrongLanguage{"--lang nimmt de oder en, nicht {1}", "--lang takes de or en, not {1}"};
inline constexpr Phrase kUnknownOption{"unbekannte Option {1}", "unknown option {1}"};
inline constexpr Phrase kOneFolder{"nur ein Ordner, nicht auch {1}", "one folder only, not also {1}"};
inline constexpr Phrase kNoFolder{"Es gibt keinen Ordner {1}.", "There is no folder {1}."};
inline constexpr Phrase kNotAnsi{
    "Das Bauteil kann den Ordner {1} nicht benutzen: Das Simulationsprogramm gibt ihm Pfade in der ANSI-Codepage "
    "des Systems ({2}), und darin gibt es das Zeichen \x84{3}\x93 nicht. W\xE4hlen Sie einen Ordner, dessen Pfad nur "
    "Zeichen dieser Codepage enth\xE4lt.",
    "The component cannot use the folder {1}: the simulation program hands it paths in the system's ANSI code "
    "page ({2}), which has no character \x93{3}\x94. Choose a folder whose path holds characters of that code page "
    "alone."};
inline constexpr Phrase kTemporaryNotAnsi{
    "Die Pr\xFC"
    "fung kann in Ihrem Ordner f\xFCr tempor\xE4re Dateien, {1}, nicht arbeiten: Das Bauteil bekommt Pfade in der "
    "ANSI-Codepage des Systems ({2}), und darin gibt es das Zeichen \x84{3}\x93 nicht. Geben Sie den Ordner der "
    "Zeilendateien an, etwa: Merkzeilenbank_t-check.exe C:\\Simulation\\Data",
    "The check cannot work in your folder for temporary files, {1}: the component gets paths in the system's ANSI "
    "code page ({2}), which has no character \x93{3}\x94. Name the folder of the line files, for instance: "
    "Merkzeilenbank_t-check.exe C:\\Simulation\\Data"};
inline constexpr Phrase kProgramNotAnsi{
    "Die Pr\xFC"
    "fung kann {1} nicht benutzen: Der Pfad enth\xE4lt das Zeichen \x84{3}\x93, das es in der ANSI-Codepage des "
    "Systems ({2}) nicht gibt. Legen Sie die Datei in einen Ordner wie C:\\Merkzeilenbank_t.",
    "The check cannot use {1}: its path holds the character \x93{3}\x94, which the system's ANSI code page ({2}) does "
    "not have. Put the file into a folder such as C:\\Merkzeilenbank_t."};
inline constexpr Phrase kNoModule{"Es gibt kein Bauteil {1} (mit --dll ein anderes angeben).",
                                  "There is no component {1} (name another with --dll)."};
inline constexpr Phrase kNotAModule{"{1} ist keine DLL, die ein 32-Bit-Simulationsprogramm laden kann: {2}. {3}",
                                    "{1} is no DLL that a 32-bit simulation program can load: {2}. {3}"};
inline constexpr Phrase kEmptyFile{"die Datei ist leer (0 Bytes)", "the file is empty (0 bytes)"};
inline constexpr Phrase kNoProgramFile{"sie ist keine Windows-Programmdatei", "it is no Windows program file"};
inline constexpr Phrase kOtherMachine{"sie ist f\xFCr {1}, nicht f\xFCr 32-Bit-x86",
                                      "it is for {1}, not for 32-bit x86"};
inline constexpr Phrase kNoDll{"sie ist ein Programm, keine DLL", "it is a program, not a DLL"};
inline constexpr Phrase kUnreadable{"sie kann nicht gelesen werden: {1}", "it cannot be read: {1}"};
inline constexpr Phrase kDoesNotLoad{
    "Windows l\xE4"
    "dt sie nicht: {1} (Fehler {2})",
    "Windows does not load it: {1} (error {2})"};
inline constexpr Phrase kLoadDoesNotEnd{"ihr Laden endete nicht in {1} s", "loading it did not end within {1} s"};
inline constexpr Phrase kCopyPackagesDll{"Kopieren Sie die Merkzeilenbank_t.dll des Pakets dorthin.",
                                         "Copy the package's Merkzeilenbank_t.dll there."};
inline constexpr Phrase kNotWritable{
    "In {1} d\xFCrfen Sie nicht schreiben ({2}). Dort kann die Pr\xFC"
    "fung nicht arbeiten, und das Bauteil kann dort keine "
    "Zeilendateien anlegen: Jeder Schritt meldet dann, dass die Datei nicht erstellt werden kann (\xE4ltere "
    "Programme leitet Windows ohne Meldung nach %LOCALAPPDATA%\\VirtualStore um). Lassen Sie sich das Recht "
    "\x84\xC4ndern\x93 f\xFCr den Ordner geben, oder w\xE4hlen Sie einen Ordner, in dem Sie schreiben d\xFCrfen.",
    "You may not write in {1} ({2}). The check cannot work there, and the component cannot make line files "
    "there: every step then reports that the file cannot be created (older programs Windows redirects to "
    "%LOCALAPPDATA%\\VirtualStore without a word). Have the permission \"Modify\" on the folder given to you, or "
    "choose a folder in which you may write."};
inline constexpr Phrase kNoWorkFolder{"In {1} kann kein Ordner angelegt werden: {2}.",
                                      "Cannot make a folder in {1}: {2}."};

}  // namespace mzb::check::texts
