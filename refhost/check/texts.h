/*
 * Holds the check's wording as constant pairs, German first and English second. Say picks one by
 * language and puts the caller's values in the places {1}, {2} and so on, so both languages must
 * give a number the same meaning, whatever order the places stand in. A Counted holds two such
 * pairs, for one and for more than one. Some texts are whole sentences and others are fragments
 * that fill a place in another text, which decides their first letter, their grammar and whether
 * they end in a period. The bytes here are Windows-1252 while callers pass the result of Say on as
 * UTF-8, so a text goes to the output through Say.
 */
#pragma once

#include "refhost/check/language.h"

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
// A hex escape takes in every hex digit that follows it. Unsplit, \xFC before "cksetzen" would be
// read as \xFCc, which does not fit a char. Letters such as s, g, r or t are no hex digits, so
// "Anschl\xFCsse" can stay whole, while a to f, in either case, and digits need the split.
inline constexpr Phrase kCheckReset{
    "Zur\xFC"
    "cksetzen und Archivkopien",
    "reset and archive copies"};
inline constexpr Phrase kCheckLimit{"Zeilengrenze", "line limit"};
inline constexpr Phrase kCheckWindow{"Anzeigefenster", "display window"};
// This one asks about the folder and not about the module. Its result is what lets a later failure
// with a shared file be put down to one or the other, as kCauseModule and kCauseFolder word it.
inline constexpr Phrase kCheckSharing{"Ordner h\xE4lt andere Prozesse von einer gehaltenen Datei fern",
                                      "the folder keeps other processes out of a held file"};
inline constexpr Phrase kCheckReadOnly{"schreibgesch\xFCtzte Datei", "read-only file"};
inline constexpr Phrase kCheckDevice{"Ger\xE4tename als Pfad abgewiesen", "device name as path refused"};
// A pair with kCheckLongHold: a hold of 100 ms is to be waited out without a message, one of 1 s
// is to be reported. The times are part of the words, so they must change together with the holds
// the checks use.
inline constexpr Phrase kCheckShortHold{"Datei 100 ms von einem anderen Programm gehalten: abgewartet",
                                        "file held 100 ms by another program: waited out"};
inline constexpr Phrase kCheckLongHold{"Datei 1 s gehalten: gemeldet", "file held 1 s: reported"};
inline constexpr Phrase kCheckTwoWriters{"zwei Prozesse schreiben in eine Datei", "two processes write one file"};
inline constexpr Phrase kCheckThreeWriters{"drei Prozesse schreiben in eine Datei", "three processes write one file"};
inline constexpr Phrase kCheckTwoAtLimit{"zwei Prozesse an der Zeilengrenze", "two processes at the line limit"};
inline constexpr Phrase kCheckThreeAtLimit{"drei Prozesse an der Zeilengrenze", "three processes at the line limit"};
// Windows' classic limit MAX_PATH is 260 characters with the closing null, so 259 is the longest
// path within it, and 400 lies well beyond.
inline constexpr Phrase kCheckLongPath{"Pfade von 259 und 400 Zeichen", "paths of 259 and 400 characters"};
inline constexpr Phrase kCheckLeftover{
    "Rest eines abgebrochenen Schreibers \xFC"
    "bernommen",
    "leftover of a killed writer taken over"};
// Not one of AllChecks: RunChecks does it itself after the others, which is why its total is the
// number of checks plus one, and ListChecks adds its line by hand. It fails when the work folder
// cannot be removed, and that failure counts in the summary and the exit status like any other.
inline constexpr Phrase kCheckRemoved{"Arbeitsordner entfernt", "work folder removed"};

// The header.
inline constexpr Phrase kTitle{
    "Pr\xFC"
    "fung von Merkzeilenbank_t {1}",
    "Merkzeilenbank_t check {1}"};
// The labels of the header. Header measures all of them in the chosen language and starts every
// value two columns after the widest, so a longer label moves the whole column. In English the
// widest has 11 characters ("date format"), so "module" is followed by 7 blanks; in German
// "Datumsformat" has 12, so "Modul" is followed by 9.
inline constexpr Phrase kModule{"Modul", "module"};
inline constexpr Phrase kVersion{"Version", "version"};
// Stands in place of the version when the file gives none. A missing SHA-256 shows as "-" and
// needs no text.
inline constexpr Phrase kNoVersion{"keine", "none"};
inline constexpr Phrase kSha256{"SHA-256", "SHA-256"};
inline constexpr Phrase kPackage{"Paket", "package"};
inline constexpr Phrase kPackagesOwn{"die DLL des Pakets {1}", "the DLL of package {1}"};
// {1} is the version of the package, not of the module, and {2} the reason from the module's
// identity. The reason follows a colon, so it has to be a fragment without a period.
inline constexpr Phrase kNotPackagesOwn{"nicht die DLL des Pakets {1}: {2}", "not the DLL of package {1}: {2}"};
// {1} is the version that was found and {2} the one that belongs there; swapped, the sentence
// would still read well and say the opposite.
inline constexpr Phrase kOtherVersion{"Version {1} statt {2}", "version {1} instead of {2}"};
// With no version found, the only value is the expected one, so here {1} is what {2} is in
// kOtherVersion.
inline constexpr Phrase kNoVersionInstead{"ohne Versionsangabe statt Version {1}", "no version instead of version {1}"};
inline constexpr Phrase kOtherBytes{
    "dieselbe Version, aber eine andere SHA-256 (eine andere Fassung oder besch\xE4"
    "digt)",
    "the same version but another SHA-256 (another build, or damaged)"};
// {1} is the package's version and {2} the folder the module lies in. Header prints it under the
// title and Summary prints it again at the end, there in place of every other remedy: failures of
// some other DLL are no reason to send a report or to change the folder.
inline constexpr Phrase kNotThePackagesDll{
    "Das ist nicht die DLL des Pakets {1}: Kopieren Sie die Merkzeilenbank_t.dll des Pakets nach {2}, und "
    "pr\xFC"
    "fen Sie noch einmal.",
    "This is not the DLL of package {1}: copy the package's Merkzeilenbank_t.dll to {2} and run the check "
    "again."};
inline constexpr Phrase kWindows{"Windows", "Windows"};
inline constexpr Phrase kCodePages{"Codepages", "code pages"};
inline constexpr Phrase kLanguages{"Sprache", "language"};
inline constexpr Phrase kLanguageValue{
    "Oberfl\xE4"
    "che {1}, Regionseinstellungen {2}",
    "interface {1}, regional settings {2}"};
inline constexpr Phrase kDateFormat{"Datumsformat", "date format"};
inline constexpr Phrase kTimeFormat{"Zeitformat", "time format"};
// {1} is the pattern from the regional settings and {2} a sample written with it. Date and time
// use the same sample moment, so the two lines of the header belong together.
inline constexpr Phrase kFormatValue{"{1} (z. B. {2})", "{1} (e.g. {2})"};
// The value is the work folder that the check has made, not the folder the user named; the file
// system line describes that same work folder. The folder the user named shows in the path of the
// report.
inline constexpr Phrase kFolder{"Ordner", "folder"};
inline constexpr Phrase kFileSystem{"Dateisystem", "file system"};
inline constexpr Phrase kLocal{"{1} auf {2}, lokal", "{1} on {2}, local"};
inline constexpr Phrase kNetwork{"{1} auf {2}, Netzwerkpfad", "{1} on {2}, network path"};
inline constexpr Phrase kUnknown{"unbekannt", "unknown"};
inline constexpr Phrase kUnknownRoot{"unbekannt", "unknown"};
inline constexpr Phrase kReport{"Bericht", "report"};

// While a check runs (on the console; elsewhere a line each).
inline constexpr Phrase kRunning{"{1}/{2} {3} \x85", "{1}/{2} {3} \x85"};
// Same as kRunning with the seconds added, so the line on a console seems to count up in place:
// "3/20 removing entries … 7 s". The byte \x85 is the ellipsis in Windows-1252. {2} includes the
// last check, the removal of the work folder.
inline constexpr Phrase kStillRunning{"{1}/{2} {3} \x85 {4} s", "{1}/{2} {3} \x85 {4} s"};

// The end: the summary and what to do.
inline constexpr Phrase kSummary{"{1} bestanden, {2} fehlgeschlagen", "{1} passed, {2} failed"};
// Added to kSummary only when the count is above 0, hence the comma and blank at its start. With
// 17 passed, 1 failed and 2 limits the line reads "17 passed, 1 failed, 2 with a known limit".
// kSummaryNotChecked follows by the same rule.
inline constexpr Phrase kSummaryLimits{", {1} mit bekannter Grenze", ", {1} with a known limit"};
inline constexpr Phrase kSummaryNotChecked{
    ", {1} nicht gepr\xFC"
    "ft",
    ", {1} not checked"};
// {1} comes from package::ReportTo and stands right after "an" and "to", so it must be worded to
// fit there in both languages. Summary prints this for a failure put down to the module, and only
// when the module is the package's own.
inline constexpr Phrase kSendReport{
    "Schicken Sie diesen Bericht mit dem Namen und der Version des Simulationsprogramms an {1}.",
    "Send this report, with the name and version of the simulation program, to {1}."};
// {1} is the folder the user named, not the work folder inside it, which is gone by then. It can
// follow kSendReport in the same summary, since module, folder and machine are noted independently
// of each other.
inline constexpr Phrase kFolderRemedy{
    "Der Ordner {1} h\xE4lt Programme, die zugleich in eine Datei schreiben, nicht auseinander: Legen Sie die "
    "Zeilendateien in einen Ordner auf Ihrem Rechner oder auf die Freigabe eines Dateiservers, und pr\xFC"
    "fen Sie diesen Ordner.",
    "The folder {1} does not keep apart programs that write to one file at the same time: put the line files "
    "into a folder on your computer or on a file server's share, and check that folder."};
// Takes no values: the trouble lies with starting processes on this computer, so neither the
// folder nor the module is named as something to replace.
inline constexpr Phrase kMachineRemedy{
    "Auf diesem Rechner kann die Pr\xFC"
    "fung keine Kopien von sich starten. H\xE4lt ein Virenschutz sie an, lassen Sie "
    "Merkzeilenbank_t-check.exe und die DLL darin zu, und pr\xFC"
    "fen Sie noch einmal.",
    "On this computer the check cannot start copies of itself. If antivirus software holds them back, allow "
    "Merkzeilenbank_t-check.exe and the DLL in it, and run the check again."};
// The same words stand in the package's texts without a setting (scripts/package/user_text.py).
inline constexpr Phrase kReportToDefault{"die Stelle, von der Sie das Paket haben", "whoever gave you the package"};
// Printed only when the check has a console of its own. KeepWindowOpen then reads up to the line
// end or the end of input, so other keys typed before Enter do not close the window.
inline constexpr Phrase kPressEnter{
    "Zum Schlie\xDF"
    "en die Eingabetaste dr\xFC"
    "cken.",
    "Press Enter to close."};
// {2} is a text from SystemErrorText, which has had its final period cut off; the period here
// closes the sentence. The same holds for the other texts that end in a value and a period.
inline constexpr Phrase kCannotWriteReport{"Der Bericht {1} kann nicht geschrieben werden: {2}.",
                                           "The report {1} cannot be written: {2}."};
// Said after a refusal whose own report could not be saved although an older one lay there. The
// old file was removed so that nobody takes its verdicts for those of this run.
inline constexpr Phrase kOldReportRemoved{
    "Der Bericht {1} einer fr\xFC"
    "heren Pr\xFC"
    "fung ist entfernt.",
    "The report {1} of an earlier run has been removed."};
// The worse case of the same refusal: the old report could be neither replaced nor removed. {2}
// gives the error from writing the new report, not the one from the attempt to remove the old.
inline constexpr Phrase kOldReportStays{
    "Der Bericht {1} stammt von einer fr\xFC"
    "heren Pr\xFC"
    "fung und l\xE4sst sich nicht ersetzen ({2}): Schicken Sie ihn nicht.",
    "The report {1} is from an earlier run and cannot be replaced ({2}): do not send it."};

// A known limit of the component: the check's line for it, and what the
// guides' "Known limits" say of it (the sentence stands there word for
// word) and what it means for the user.
struct KnownLimitTexts {
    // Fills {1} of kKnownLimit and kKnownLimitAgain after a colon, so it is a fragment without a
    // period.
    Phrase name;
    // Printed the first time a limit of this kind is met in a run, right under the name. A change
    // of wording here has to be made in the guides too.
    Phrase sentence;
    // Comes last, after the line with what the component and Windows really wrote, and also only
    // the first time.
    Phrase meaning;
};
inline constexpr Phrase kKnownLimit{"bekannte Grenze: {1}", "known limit: {1}"};
// Used from the second check on that meets the same kind of limit. "See above" holds because
// ShowLimits keeps its list of kinds already shown for the whole run and not for one check.
inline constexpr Phrase kKnownLimitAgain{"bekannte Grenze: {1} (siehe oben)", "known limit: {1} (see above)"};
// {1} is what the component wrote and {2} what Windows writes. It shows every time, also under
// kKnownLimitAgain, because the values can differ from check to check while the explanation stays
// the same.
inline constexpr Phrase kLimitWrites{"Hier schreibt das Bauteil {1}, wo Windows {2} schreibt.",
                                     "Here the component writes {1} where Windows writes {2}."};
// LimitTexts picks this one for LimitKind::TimeFormat. The advice names a format built only from
// parts that the component reads from the settings, so that both ways of forming the time can
// agree.
inline constexpr KnownLimitTexts kLimitTimeFormat{
    {"eigenes Zeitformat", "a time format of your own"},
    {"Die Uhrzeit bildet das Bauteil aus den Einstellungen 12 oder 24 Stunden und f\xFChrende Null (bei 12 "
     "Stunden auch aus AM, PM und ihrer Stellung), nicht aus dem Zeitformat selbst.",
     "The component builds the time from the settings for a 12 or 24-hour clock and a leading zero (on a "
     "12-hour clock also from AM, PM and where they go), not from the time format itself."},
    {"Das Bauteil arbeitet trotzdem. Sollen seine Zeitstempel Windows gleichen, w\xE4hlen Sie ein Zeitformat "
     "nur aus Stunden, Minuten und Sekunden (bei 12 Stunden mit AM/PM), etwa HH:mm:ss.",
     "The component works all the same. For stamps that match Windows, choose a time format of hours, minutes "
     "and seconds alone (with AM/PM on a 12-hour clock), such as HH:mm:ss."}};
// LimitTexts returns this for every kind but TimeFormat, so a new kind of limit would appear under
// these words until it gets a branch of its own there.
inline constexpr KnownLimitTexts kLimitNames{
    {"Monats- und Tagesnamen", "month and day names"},
    {"Das Bauteil schreibt Monats- und Tagesnamen im Datum so, wie die Regionseinstellungen sie auff\xFChren, "
     "auch wo Windows in einem Datum eine andere Form des Namens schreibt.",
     "The component writes month and day names in a date as the regional settings list them, also where "
     "Windows writes another form of the name within a date."},
    {"Das Bauteil arbeitet trotzdem und verliert nichts; seine Zeitstempel und die Namen seiner Archivkopien "
     "zeigen die Namen in dieser Form. Sollen sie Windows gleichen, w\xE4hlen Sie ein Datumsformat mit dem "
     "Monat als Zahl, etwa dd.MM.yyyy.",
     "The component works all the same and loses nothing; its stamps and the names of its archive copies show "
     "the names in that form. To have them match Windows, choose a date format with the month as a number, "
     "such as dd.MM.yyyy."}};
// The guides' sentence of the known limit of paths in the ANSI code page.
inline constexpr Phrase kLimitCodePage{
    "Das Simulationsprogramm gibt dem Bauteil seine Pfade in der ANSI-Codepage des Systems (Windows-1252 in "
    "Westeuropa und Amerika).",
    "The simulation program hands the component its paths in the system's ANSI code page (Windows-1252 in "
    "Western Europe and the Americas)."};

// What a check found.
inline constexpr Phrase kTimes{"({1}-mal)", "({1} times)"};
// Closes a list that was cut after 12 entries. {1} is the rest: 15 different failures show 12 and
// then "and 3 more". Repeats of one failure do not count here, as they are gathered in kTimes.
inline constexpr Phrase kMore{"und {1} weitere", "and {1} more"};
inline constexpr Phrase kExpected{"erwartet:", "expected:"};
inline constexpr Phrase kCame{
    "tats\xE4"
    "chlich:",
    "actual:"};
// {1} is a reason and follows a colon, so reasons are fragments. The line is printed whenever an
// outcome has a reason, whatever the verdict, so a check that passed in part can show it under its
// "ok".
inline constexpr Phrase kNotChecked{
    "nicht gepr\xFC"
    "ft: {1}",
    "not checked: {1}"};
inline constexpr Phrase kCouldNotRun{
    "die Pr\xFC"
    "fung lief nicht zu Ende: {1}",
    "the check did not run to its end: {1}"};
inline constexpr Phrase kHostSaw{"der Host sah: {1}", "the host saw: {1}"};
// Gives both the system's text and the number. The text depends on the language of Windows and can
// be missing, while the number can be looked up in any case.
inline constexpr Phrase kCannotLoad{
    "Windows l\xE4"
    "dt das Modul nicht: {1} (Fehler {2})",
    "Windows does not load the module: {1} (error {2})"};
inline constexpr Phrase kCannotHold{"{1} kann nicht gehalten werden: {2}", "{1} cannot be held open: {2}"};
inline constexpr Phrase kCannotStartCopy{
    "keine Kopie der Pr\xFC"
    "fung startet: {1}",
    "no copy of the check starts: {1}"};
inline constexpr Phrase kModuleErrors{"Fehlermeldungen des Moduls", "the module's error messages"};
inline constexpr Phrase kFileMissing{"{1} fehlt", "{1} is missing"};
inline constexpr Phrase kFileLine{"{1}, Zeile {2}", "{1}, line {2}"};
inline constexpr Phrase kNoSuchLine{"(keine Zeile)", "(no line)"};
inline constexpr Phrase kNoMessage{"(keine)", "(none)"};
// The same in both languages, because it is the name of a value and not a word of the sentence;
// translating it would name something that does not exist. The same goes for "$LN{1}" and
// "SimStop".
inline constexpr Phrase kLineCount{"istZeilen", "istZeilen"};
inline constexpr Phrase kShownLine{"$LN{1}", "$LN{1}"};
inline constexpr Phrase kFolderHolds{"Inhalt von {1}", "contents of {1}"};
// One label for two numbers, with inputs before outputs; the values shown under it have to keep
// that order.
inline constexpr Phrase kPinCounts{"Eing\xE4nge / Ausg\xE4nge", "inputs / outputs"};
inline constexpr Phrase kInputName{"Name von Eingang {1}", "name of input {1}"};
inline constexpr Phrase kOutputName{"Name von Ausgang {1}", "name of output {1}"};
// {1} names the conditions under which a failure was seen: the x87 control word, a slash, and the
// stack pointer's remainder modulo 16. The slash in the label matches the one between the values.
inline constexpr Phrase kUnderConditions{"gesehen unter x87-Steuerwort/Stapel modulo 16: {1}",
                                         "seen under x87 control word/stack modulo 16: {1}"};
inline constexpr Phrase kMadeTooEarly{"die Datei ist schon nach Schritt {1} da, vor dem ersten Schritt",
                                      "the file is there after step {1}, before the first step"};
// The number of steps is written out in both languages and not passed as a value, so it must be
// changed here if the check waits for another number.
inline constexpr Phrase kReadyAfter{"FileReadOK vier Schritte nach dem ersten",
                                    "FileReadOK four steps after the first"};
// {1} is the count and {2} the entry named as an example. The form for one spells out "1" and
// leaves {1} unused, but keeps the example at {2}, so both forms take the same list of values. The
// three texts after this one follow the same numbering.
inline constexpr Counted kLost{{"1 Eintrag fehlt: {2}", "1 entry lost: {2}"},
                               {"{1} Eintr\xE4ge fehlen, zuerst {2}", "{1} entries lost, the first {2}"}};
inline constexpr Counted kDoubled{
    {"1 Eintrag steht doppelt: {2}", "1 entry stands twice: {2}"},
    {"{1} Eintr\xE4ge stehen doppelt, zuerst {2}", "{1} entries stand twice, the first {2}"}};
// For lines that do not match anything the writing copies put there, such as pieces of two entries
// run together.
inline constexpr Counted kForeign{
    {"1 Zeile, die keine Kopie schrieb: {2}", "1 line that no copy wrote: {2}"},
    {"{1} Zeilen, die keine Kopie schrieb, zuerst {2}", "{1} lines that no copy wrote, the first {2}"}};
// Only the order within one copy is judged. Between copies any order is right, since they write at
// the same time.
inline constexpr Counted kOutOfOrder{
    {"1 Eintrag nicht in der Reihenfolge seiner Kopie: {2}", "1 entry out of its copy's order: {2}"},
    {"{1} Eintr\xE4ge nicht in der Reihenfolge ihrer Kopie, zuerst {2}",
     "{1} entries out of their copy's order, the first {2}"}};
// A check with several writers shows something about sharing only if they really overlapped.
// Entries that never alternate mean that one copy finished before the next began, so an intact
// file would prove nothing.
inline constexpr Phrase kNotTogether{"die Kopien liefen nicht gleichzeitig: ihre Eintr\xE4ge wechseln sich nie ab",
                                     "the copies did not run at the same time: their entries never alternate"};
// Puts a limit in front of a finding, so that the same finding at different limits can be told
// apart. {2} is a fragment, as in kCopySaw and kAtLength, which do the same for a copy and a path
// length.
inline constexpr Phrase kAtLimit{"bei maxZeilen {1}: {2}", "at maxZeilen {1}: {2}"};
inline constexpr Phrase kCopySaw{"Kopie {1}: {2}", "copy {1}: {2}"};
// From here on a copy has to be named as well: {1} is still the count, {2} the copy and {3} the
// first entry concerned. An add that fails while no other copy holds the file cannot be excused by
// waiting.
inline constexpr Counted kAddsFailedAlone{
    {"Kopie {2}: 1 Eintrag mit Fehler, w\xE4hrend keine andere Kopie die Datei hielt: {3}",
     "copy {2}: 1 add failed while no other copy held the file: {3}"},
    {"Kopie {2}: {1} Eintr\xE4ge mit Fehler, w\xE4hrend keine andere Kopie die Datei hielt, zuerst {3}",
     "copy {2}: {1} adds failed while no other copy held the file, the first {3}"}};
// {1} counts the failed adds of copy {2}; {4} counts adds of the other copy, {3}, that began later
// and still ended first. The two numbers are independent, and {5} is the first add that failed.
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
// {3}: the wait bound of a step, in seconds.
inline constexpr Counted kAddsWaitedOut{
    {"1 Eintrag wartete l\xE4nger als {3} hinter denen der anderen Kopien (jeder bis {2} ms) und schlug mit seiner "
     "Meldung fehl, wie es auf einem ausgelasteten Computer sein muss",
     "1 add waited longer than {3} behind the other copies' adds (each up to {2} ms) and failed with its "
     "message, as it must on a busy computer"},
    {"{1} Eintr\xE4ge warteten l\xE4nger als {3} hinter denen der anderen Kopien (jeder bis {2} ms) und schlugen mit "
     "ihrer Meldung fehl, wie es auf einem ausgelasteten Computer sein muss",
     "{1} adds waited longer than {3} behind the other copies' adds (each up to {2} ms) and failed with their "
     "message, as they must on a busy computer"}};
// Brings the unit with the number. kAddsWaitedOut writes "ms" after its {2} but nothing after its
// {3}, so the value given for {3} must already contain its unit.
inline constexpr Phrase kSeconds{"{1} s", "{1} s"};
inline constexpr Phrase kArchiveCopies{"Archivkopien", "archive copies"};
// {1} is the name of the file. A copy cut off in the middle of a line falls under this as well as
// one without its title.
inline constexpr Phrase kNotWhole{"{1} ist nicht Titelzeile und ganze Zeilen",
                                  "{1} does not hold a title line and whole lines"};
inline constexpr Phrase kArchiveName{"Name der Archivkopie", "name of the archive copy"};
inline constexpr Phrase kCopyHolds{"Eintr\xE4ge in {1}", "entries in {1}"};
inline constexpr Phrase kCopiesWithoutLimit{"Archivkopien ohne Zeilengrenze", "archive copies without a line limit"};
// {1} is the length of the folder the files would have and {2} the longest the component takes. It
// is a reason for a check that was left out and not a failure of the module, so it closes without
// a period.
inline constexpr Phrase kFolderTooLong{
    "der Ordner ist zu lang: Die Zeilendateien dieser Pr\xFC"
    "fung l\xE4gen in einem Ordner von {1} Zeichen, das Bauteil nimmt "
    "Ordner bis {2} Zeichen",
    "the folder is too long: this check's line files would lie in a folder of {1} characters; the component takes "
    "folders of up to {2}"};
// {1} is the length of the whole path the check wanted, while {2} is the length of its folder
// alone. The path cannot be made because the folder leaves no room for a file name; {3} says by
// how much the folder would have to be shorter.
inline constexpr Phrase kPathNotChecked{
    "Pfad von {1} Zeichen: Der Ordner der Pr\xFC"
    "fung daf\xFCr hat schon {2} Zeichen, {3} zu viele, um Platz f\xFCr den Namen einer Zeilendatei zu lassen",
    "path of {1} characters: the check's folder for it has {2} characters already, {3} too many to leave room "
    "for the name of a line file"};
inline constexpr Phrase kPathChecked{
    "gepr\xFC"
    "ft ist der Pfad von {1} Zeichen",
    "the path of {1} characters was checked"};
inline constexpr Phrase kAtLength{"Pfad von {1} Zeichen: {2}", "path of {1} characters: {2}"};
// The check needs the remains of a killed writer to begin with. If the copy left none, there is
// nothing to take over and the check cannot judge the module.
inline constexpr Phrase kNoLeftover{"die abgebrochene Kopie hinterlie\xDF {1} nicht",
                                    "the killed copy did not leave {1}"};
// The label of an error number. With a file opened without sharing, Windows refuses a second open
// with 32 (ERROR_SHARING_VIOLATION); an open that succeeds here means the folder does not enforce
// the hold.
inline constexpr Phrase kOpenWhileHeld{
    "Fehlercode eines anderen Prozesses, der die ohne Freigabe offene Datei \xF6"
    "ffnet",
    "error code of another process that opens the file while it is held open, sharing nothing"};
// The counterpart to kOpenWhileHeld: once the file is closed, the same open has to work. Without
// it, a folder that refuses every open would look like one that keeps a hold.
inline constexpr Phrase kOpenWhenFree{
    "Fehlercode eines anderen Prozesses, der die geschlossene Datei \xF6"
    "ffnet",
    "error code of another process that opens the file once it is closed"};
// {1} is the work folder and {2} the system's text for the error that Remove returned. It is the
// only failure text of the last check.
inline constexpr Phrase kNotRemoved{"{1} bleibt: {2}", "{1} is still there: {2}"};

// What went wrong with a copy of the check.
inline constexpr Phrase kCopyNotReady{"wurde nicht innerhalb von {1} s bereit", "was not ready within {1} s"};
// This text and the ones around it are verbs without a subject: they are to follow the name of a
// copy and a colon, as in "copy 2: did not end within 30 s".
inline constexpr Phrase kCopyDidNotEnd{"endete nicht innerhalb von {1} s", "did not end within {1} s"};
inline constexpr Phrase kCopyExitStatus{"endete mit dem Status {1}", "ended with exit status {1}"};
inline constexpr Phrase kCopyEndedEarly{"endete vor ihrem letzten Eintrag", "ended before its last add"};
inline constexpr Phrase kCopySaidNothing{"gab eine unerwartete Zeile aus: {1}", "printed an unexpected line: {1}"};
// Puts the step in front of what went wrong in it, for a copy that did not get past its start.
inline constexpr Phrase kFirstStep{"der erste Schritt: {1}", "the first step: {1}"};

// A check that did not end, or ended early.
inline constexpr Phrase kTimedOut{"kein Ende nach {1} s, abgebrochen; zuletzt wartete sie {2} s auf: {3}",
                                  "no end after {1} s, stopped; for its last {2} s it was busy with: {3}"};
// The shorter form of kTimedOut, for when it is not known what the check was busy with. It takes
// the time limit alone, so the other two values must not be needed.
inline constexpr Phrase kTimedOutUnsaid{"kein Ende nach {1} s, abgebrochen", "no end after {1} s, stopped"};
// For a check whose process ended by itself before its result was in, unlike kTimedOut, where it
// had to be stopped. {1} is the exit status and {2} the last thing it had said it was doing.
inline constexpr Phrase kEndedEarly{
    "die Pr\xFC"
    "fung endete vorzeitig (Status {1}); zuletzt: {2}",
    "the check ended early (exit status {1}); the last thing it did: {2}"};
inline constexpr Phrase kNothingSaid{"(nichts)", "(nothing)"};
// The number two is written out here and has to agree with kMostTimeOuts in run_checks.cpp. After
// two time-outs RunAll gives this reason to each further check that has a time limit; checks with
// a limit of 0 never call the module and still run.
inline constexpr Phrase kAfterHangs{
    "das Modul kehrte schon in zwei Pr\xFC"
    "fungen nicht zur\xFC"
    "ck",
    "the module already failed to return in two checks"};

// What a check is doing, as a time limit names it.
inline constexpr Phrase kDoingLoad{"das Laden des Moduls", "loading the module"};
// These fill the last place of kTimedOut and kEndedEarly. In German they stand after "wartete
// auf", so they are in the accusative ("den Start", "einen Schritt"), and in English they are
// forms in "-ing" that follow "busy with". A new one has to fit both sentences and end without a
// period.
inline constexpr Phrase kDoingPins{"die Abfrage der Anschl\xFCsse", "asking for the pins"};
inline constexpr Phrase kDoingStart{"den Start einer Instanz auf {1}", "starting an instance on {1}"};
// {1} is the entry and {2} the file, in that order in both languages.
inline constexpr Phrase kDoingAdd{"den Eintrag {1} in {2}", "adding {1} to {2}"};
inline constexpr Phrase kDoingRemove{"das Entfernen des letzten Eintrags von {1}", "removing the last entry of {1}"};
inline constexpr Phrase kDoingReset{
    "das Zur\xFC"
    "cksetzen von {1}",
    "resetting {1}"};
inline constexpr Phrase kDoingClock{"einen Takt des Fensters von {1}", "a clock pulse of {1}"};
inline constexpr Phrase kDoingStep{"einen Schritt der Instanz auf {1}", "a step of the instance on {1}"};
inline constexpr Phrase kDoingSimStop{"SimStop", "SimStop"};
// Says how many copies write at once, since a wait here belongs to the copies together and not to
// one call of the module.
inline constexpr Phrase kDoingWriters{"{1} schreibende Kopien an {2}", "{1} writing copies at {2}"};

// What a failure comes from.
inline constexpr Phrase kCauseModule{"Ursache: das Modul, nicht der Ordner (der h\xE4lt andere Prozesse fern)",
                                     "cause: the module, not the folder (which keeps other processes out)"};
// Worded as a probability, because an open folder shows only that such a failure can come from
// there. The cause line is printed right under a failed check, before its list of failures.
inline constexpr Phrase kCauseFolder{
    "Ursache: wohl der Ordner, der andere Prozesse nicht von einer gehaltenen Datei fernh\xE4lt (etwa ein Sync-Ordner)",
    "cause: probably the folder, which does not keep other processes out of a held file (such as a sync folder)"};

// Before any check: the command line, the folder and the module. Each
// line of the usage fits the width; the rest is broken where it is printed.
inline constexpr Phrase kUsage{
    "Aufruf: Merkzeilenbank_t-check [ORDNER] [--dll PFAD] [--lang de|en] [--list]\n"
    "Pr\xFC"
    "ft Merkzeilenbank_t.dll (die DLL neben diesem Programm, oder PFAD: eine\n"
    "DLL oder ein Ordner mit Merkzeilenbank_t.dll) in einem neuen Ordner, den es\n"
    "in ORDNER anlegt (Vorgabe: der Ordner f\xFCr tempor\xE4re Dateien), und entfernt\n"
    "danach alles, was es angelegt hat. Der Bericht steht in\n"
    "ORDNER\\Merkzeilenbank_t-check.txt. --list zeigt die Pr\xFC"
    "fungen, --help dies.\n"
    "R\xFC"
    "ckgabewert:\n"
    "  0  jede Pr\xFC"
    "fung bestanden, manche vielleicht mit einer bekannten Grenze\n"
    "  1  mindestens eine Pr\xFC"
    "fung fehlgeschlagen\n"
    "  2  die Pr\xFC"
    "fung konnte nicht laufen (Aufruf, ORDNER oder DLL; sie sagt, warum)\n"
    "  3  keine fehlgeschlagen, aber einige nicht gepr\xFC"
    "ft: ORDNER ist zu lang",
    "usage: Merkzeilenbank_t-check [FOLDER] [--dll PATH] [--lang de|en] [--list]\n"
    "Checks Merkzeilenbank_t.dll (the DLL beside this program, or PATH: a DLL or\n"
    "a folder holding Merkzeilenbank_t.dll) in a new folder that it makes inside\n"
    "FOLDER (default: the folder for temporary files), and removes everything it\n"
    "made afterwards. The report is written to FOLDER\\Merkzeilenbank_t-check.txt.\n"
    "--list lists the checks, --help shows this.\n"
    "Exit status:\n"
    "  0  every check passed, some perhaps with a known limit of the component\n"
    "  1  at least one check failed\n"
    "  2  the check could not run (command line, FOLDER or DLL; it says why)\n"
    "  3  none failed, but some were not checked: FOLDER is too long for them"};
// {1} is the option as typed. The complaints about the command line are fragments without a
// period, unlike the refusals about the folder and the module further down, which are whole
// sentences.
inline constexpr Phrase kNeedsPath{"{1} braucht einen Pfad", "{1} needs a path"};
inline constexpr Phrase kNeedsLanguage{"--lang braucht de oder en", "--lang needs de or en"};
// {1} is the wrong word itself; kNeedsLanguage covers the case where no word follows the option.
inline constexpr Phrase kWrongLanguage{"--lang nimmt de oder en, nicht {1}", "--lang takes de or en, not {1}"};
inline constexpr Phrase kUnknownOption{"unbekannte Option {1}", "unknown option {1}"};
// {1} is the second folder. It is refused because the check works in one folder and writes one
// report there.
inline constexpr Phrase kOneFolder{"nur ein Ordner, nicht auch {1}", "one folder only, not also {1}"};
inline constexpr Phrase kNoFolder{"Es gibt keinen Ordner {1}.", "There is no folder {1}."};
// Follows from a path that exists but is no folder, so saying that there is no such folder would
// mislead the user.
inline constexpr Phrase kFolderIsFile{
    "{1} ist eine Datei, kein Ordner. Geben Sie den Ordner an, in dem die Zeilendateien liegen sollen.",
    "{1} is a file, not a folder. Name the folder in which the line files are to lie."};
// {1} stands in it twice, first as the file and then in the command line to type. The value
// therefore has to be the path in a form that still works as an argument.
inline constexpr Phrase kFolderIsModule{
    "{1} ist eine Datei, kein Ordner. Um diese DLL zu pr\xFC"
    "fen, nennen Sie sie mit --dll, und als ORDNER den Ordner, in dem die Zeilendateien liegen sollen: "
    "Merkzeilenbank_t-check.exe ORDNER --dll {1}",
    "{1} is a file, not a folder. To check this DLL, name it with --dll, and as FOLDER the folder in which the "
    "line files are to lie: Merkzeilenbank_t-check.exe FOLDER --dll {1}"};
// The known limit of the code page, under a refusal below.
inline constexpr Phrase kLimitOfCodePage{"Bekannte Grenze: Pfade in der ANSI-Codepage. {1}",
                                         "Known limit: paths in the ANSI code page. {1}"};
// {1} is the folder, {2} the code page and {3} the character that it lacks; the text names {3}
// before {2}. The two texts after this one number their values alike. The quotation marks are
// Windows-1252 bytes: \x84 and \x93 around the German word, \x93 and \x94 around the English one.
inline constexpr Phrase kNotAnsi{
    "Das Bauteil kann den Ordner {1} nicht benutzen: Sein Pfad enth\xE4lt das Zeichen \x84{3}\x93, das es in der "
    "ANSI-Codepage des Systems ({2}) nicht gibt, und so kann das Bauteil dort keine Zeilendateien anlegen. "
    "W\xE4hlen Sie einen Ordner, dessen Pfad nur Zeichen dieser Codepage enth\xE4lt.",
    "The component cannot use the folder {1}: its path holds the character \x93{3}\x94, which the system's ANSI "
    "code page ({2}) does not have, so the component cannot make line files there. Choose a folder whose path "
    "holds characters of that code page alone."};
// For the default folder, which the user did not choose and may not know of. That is why it shows
// a whole command line with a folder as an example instead of only asking for another folder.
inline constexpr Phrase kTemporaryNotAnsi{
    "Die Pr\xFC"
    "fung kann nicht in Ihrem Ordner f\xFCr tempor\xE4re Dateien arbeiten, {1}: Sein Pfad enth\xE4lt das Zeichen "
    "\x84{3}\x93, das es in der ANSI-Codepage des Systems ({2}) nicht gibt. Nennen Sie in einer "
    "Eingabeaufforderung den Ordner der Zeilendateien, etwa: Merkzeilenbank_t-check.exe C:\\Simulation\\Data",
    "The check cannot work in your folder for temporary files, {1}: its path holds the character \x93{3}\x94, "
    "which the system's ANSI code page ({2}) does not have. Name the folder of the line files in a command "
    "prompt, for instance: Merkzeilenbank_t-check.exe C:\\Simulation\\Data"};
// About the path of the DLL and not of the line files, so the remedy is to copy the DLL elsewhere
// and name the new place with --dll.
inline constexpr Phrase kModuleNotAnsi{
    "Ein Simulationsprogramm kann das Bauteil nicht aus {1} laden: Der Pfad enth\xE4lt das Zeichen \x84{3}\x93, "
    "das es in der ANSI-Codepage des Systems ({2}) nicht gibt. Kopieren Sie Merkzeilenbank_t.dll in einen "
    "Ordner, dessen Pfad nur Zeichen dieser Codepage enth\xE4lt, etwa den Bauteilordner des "
    "Simulationsprogramms, und nennen Sie ihn mit --dll.",
    "A simulation program cannot load the component from {1}: the path holds the character \x93{3}\x94, which "
    "the system's ANSI code page ({2}) does not have. Copy Merkzeilenbank_t.dll into a folder whose path holds "
    "characters of that code page alone, such as the simulation program's component folder, and name that "
    "folder with --dll."};
// The plain form, for a DLL that was named outright. The texts that follow say the same of other
// places, each with its own remedy, because a user who never typed a path would not know what to
// correct.
inline constexpr Phrase kNoModule{"Es gibt kein Bauteil {1}.", "There is no component {1}."};
// {1} is the full path of the DLL that was looked for, although the user named only the folder.
inline constexpr Phrase kNoModuleInFolder{
    "Es gibt kein Bauteil {1}: Der Ordner, den --dll nennt, enth\xE4lt keine Merkzeilenbank_t.dll.",
    "There is no component {1}: the folder that --dll names holds no Merkzeilenbank_t.dll."};
inline constexpr Phrase kNoModuleBeside{
    "Neben der Pr\xFC"
    "fung liegt kein Bauteil {1}. Legen Sie die Merkzeilenbank_t.dll des Pakets daneben, oder nennen Sie mit "
    "--dll die DLL oder ihren Ordner.",
    "There is no component {1} beside the check. Put the package's Merkzeilenbank_t.dll beside it, or name "
    "the DLL or its folder with --dll."};
// Leaves out --dll, which is of no use to somebody who started the check by a double-click and has
// no command line.
inline constexpr Phrase kNoModuleDoubleClicked{
    "Neben der Pr\xFC"
    "fung liegt kein Bauteil {1}. Legen Sie die Merkzeilenbank_t.dll des Pakets in denselben Ordner wie "
    "Merkzeilenbank_t-check.exe, und starten Sie die Pr\xFC"
    "fung noch einmal.",
    "There is no component {1} beside the check. Put the package's Merkzeilenbank_t.dll into the same folder "
    "as Merkzeilenbank_t-check.exe and start the check again."};
// {1} is the folder into which Windows unpacked the program. Opening a program from within a zip
// file unpacks that one file, so copying the DLL beside it would help only until the next start;
// the remedy is to unpack everything.
inline constexpr Phrase kNoModuleInZip{
    "Die Pr\xFC"
    "fung l\xE4uft offenbar aus der zip-Datei heraus: Windows hat nur sie nach {1} entpackt, nicht die DLL. "
    "Entpacken Sie zuerst die ganze zip-Datei (rechte Maustaste, \x84"
    "Alle extrahieren\x85\x93), und starten Sie die Pr\xFC"
    "fung im entpackten Ordner.",
    "The check seems to run from within the zip file: Windows unpacked only the check, into {1}, and not the "
    "DLL. First unpack the whole zip file (right mouse button, \x93"
    "Extract All\x85\x94), then start the check in the unpacked folder."};
// {1} is the path, {2} the reason and {3} what to do. {2} is a clause about the file ("it is ...",
// in German "sie ...") and gets its period from here; {3} is a whole sentence that brings its own.
// kNotAComponent is built in the same way.
inline constexpr Phrase kNotAModule{"{1} ist keine DLL, die ein 32-Bit-Simulationsprogramm laden kann: {2}. {3}",
                                    "{1} is not a DLL that a 32-bit simulation program can load: {2}. {3}"};
inline constexpr Phrase kNotAComponent{"{1} ist kein Bauteil f\xFCr ein Simulationsprogramm: {2}. {3}",
                                       "{1} is not a component for a simulation program: {2}. {3}"};
inline constexpr Phrase kEmptyFile{"die Datei ist leer (0 Bytes)", "the file is empty (0 bytes)"};
inline constexpr Phrase kNoProgramFile{"sie ist keine Windows-Programmdatei", "it is not a Windows program file"};
// {1} is the name of the machine the file was built for. A 32-bit process cannot load a DLL made
// for another machine, even where Windows itself runs both.
inline constexpr Phrase kOtherMachine{"sie ist f\xFCr {1}, nicht f\xFCr 32-Bit-x86",
                                      "it is for {1}, not for 32-bit x86"};
inline constexpr Phrase kNoDll{"sie ist ein Programm, keine DLL", "it is a program, not a DLL"};
inline constexpr Phrase kUnreadable{"sie kann nicht gelesen werden: {1}", "it cannot be read: {1}"};
// Like kCannotLoad, but worded with "it", because the sentence around it has already named the
// file.
inline constexpr Phrase kDoesNotLoad{
    "Windows l\xE4"
    "dt sie nicht: {1} (Fehler {2})",
    "Windows does not load it: {1} (error {2})"};
// A whole sentence with a period of its own, since it is about the check and not about the DLL:
// nothing has been found out about the file yet, so it must not read as a fault of the DLL.
inline constexpr Phrase kLoaderDoesNotStart{
    "Die Pr\xFC"
    "fung kann keine Kopie von sich starten, die die DLL l\xE4"
    "dt: {1}.",
    "The check cannot start a copy of itself to load the DLL: {1}."};
// Loading runs code of the DLL, which may never return, hence the bound. {1} is that bound in
// seconds.
inline constexpr Phrase kLoadDoesNotEnd{"ihr Laden endete nicht in {1} s", "loading it did not end within {1} s"};
// {2} is the missing name, or the list of them. Neither form prints the count; it only chooses
// between them, and the form for several adds what these names are.
inline constexpr Counted kLacksExports{{"sie exportiert {2} nicht", "it does not export {2}"},
                                       {"sie exportiert {2} nicht, die Eintrittspunkte jedes solchen Bauteils",
                                        "it does not export {2}, the entry points of every such component"}};
// One of the sentences for {3} of kNotAModule and kNotAComponent. It fits when the wrong file lies
// where the package's DLL belongs, while kNamePackagesDll fits when the path itself was the
// mistake.
inline constexpr Phrase kCopyPackagesDll{"Kopieren Sie die Merkzeilenbank_t.dll des Pakets an ihre Stelle.",
                                         "Copy the package's Merkzeilenbank_t.dll in its place."};
inline constexpr Phrase kNamePackagesDll{
    "Nennen Sie mit --dll die Merkzeilenbank_t.dll des Pakets oder den Ordner, in dem sie liegt.",
    "Name the package's Merkzeilenbank_t.dll, or the folder it lies in, with --dll."};
// In place of a system text's "%1": the file it is about.
inline constexpr Phrase kTheFile{"die Datei", "the file"};
// {2} is the system's text and stands in brackets, so it must come without its period. The text
// tells what the user would meet with the component in that folder too, since choosing another
// folder only for the check would leave that trouble in place.
inline constexpr Phrase kNotWritable{
    "In {1} d\xFCrfen Sie nicht schreiben ({2}). Dort kann die Pr\xFC"
    "fung nicht arbeiten, und das Bauteil kann dort keine "
    "Zeilendateien anlegen: Jeder Schritt meldet dann, dass die Datei nicht erstellt werden kann (\xE4ltere "
    "Programme leitet Windows ohne Meldung nach %LOCALAPPDATA%\\VirtualStore um). Lassen Sie sich das Recht "
    "\x84\xC4ndern\x93 f\xFCr den Ordner geben, oder w\xE4hlen Sie einen Ordner, in dem Sie schreiben d\xFCrfen.",
    "You may not write in {1} ({2}). The check cannot work there, and the component cannot make line files "
    "there either: every step would report that the file cannot be created. (For some older programs, Windows "
    "silently redirects such writes to %LOCALAPPDATA%\\VirtualStore.) Ask for the permission \x93Modify\x94 on "
    "the folder, or choose a folder in which you may write."};
// For every other reason why the work folder cannot be made, such as a full disk. Missing
// permission has the longer text above, because there is a remedy to name.
inline constexpr Phrase kNoWorkFolder{"In {1} kann kein Ordner angelegt werden: {2}.",
                                      "No folder can be made in {1}: {2}."};

}  // namespace mzb::check::texts
